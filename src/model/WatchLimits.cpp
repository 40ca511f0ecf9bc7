#include "model/WatchLimits.h"

#include "model/Durations.h"
#include "platform/Text.h"

#include <cmath>

namespace lanewise::watchlimits {

namespace {

bool within(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

// Whether that many more records of a kind (a set's member) keep the log's sets within most.
template <typename Records>
bool roomFor(const Log& log, Records Set::*records, std::size_t more, std::size_t most) {
    std::size_t total = 0;
    forEachSet(log, [&](const Set& set) { total += (set.*records).size(); });
    return more <= most && total <= most - more;
}

}  // namespace

bool lengthsFit(double lengths) {
    return within(lengths, kMostSetLengths);
}

bool logLengthsFit(double lengths) {
    return within(lengths, kMostLogLengths);
}

bool roomForLengths(const Log& log, double lengths) {
    double total = lengths;
    forEachSet(log, [&total](const Set& set) { total += set.Laps; });
    return within(lengths, kMostSetLengths) && within(total, kMostLogLengths);
}

bool strokesFit(double strokes) {
    return within(strokes, kMostStrokes);
}

bool lapSecondsFit(double seconds) {
    return within(seconds, kMostLapSeconds);
}

bool roomForLapRecords(const Log& log, std::size_t records) {
    return roomFor(log, &Set::LapDur, records, kMostLapRecords);
}

bool lapRecordsFit(const Log& log) {
    return roomForLapRecords(log, 0);
}

bool roomForHeartRateSamples(const Log& log, std::size_t samples) {
    return roomFor(log, &Set::HeartRate, samples, kMostHeartRateSamples);
}

bool heartRateSamplesFit(const Log& log) {
    return roomForHeartRateSamples(log, 0);
}

bool recordsFit(const Log& log) {
    return lapRecordsFit(log) && heartRateSamplesFit(log);
}

bool durationFits(const QString& text) {
    const QString trimmed = text.trimmed();
    const QStringList parts = Split(trimmed, durations::separatorOf(trimmed));
    // The store reads the first three parts and nothing after them.
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i) {
        if (!within(Val(parts.at(i)), kMostDurationPart)) {
            return false;
        }
    }
    return true;
}

bool clockTextFits(const QString& text) {
    const QString trimmed = text.trimmed();
    const QStringList parts = Split(trimmed, durations::separatorOf(trimmed));
    if (parts.size() > 3) {
        return false;
    }
    for (const QString& part : parts) {
        bool point = false;
        for (const QChar c : part.trimmed()) {
            if (c == QLatin1Char('.') && !point) {
                point = true;
            } else if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                return false;
            }
        }
    }
    return durationFits(trimmed);
}

bool setFits(const Set& set) {
    if (!lengthsFit(set.Laps) || !strokesFit(set.Strokes) || !durationFits(set.Duration) ||
        set.LapDur.size() > kMostLapRecords || set.HeartRate.size() > kMostHeartRateSamples) {
        return false;
    }
    for (const LapTimes& lap : set.LapDur) {
        if (!lapSecondsFit(lap.LapSecs) || !strokesFit(lap.Strokes)) {
            return false;
        }
    }
    return true;
}

}  // namespace lanewise::watchlimits
