#include "store/StoreRule.h"

#include "model/WatchLimits.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogWriter.h"

#include <cstddef>

namespace lanewise::storerule {

namespace {

using namespace watchlimits;

// The most lengths a log's own count holds (Bound::LogCount): an older pod's memory image
// counts them over a log's set records, as many as the header's set-count byte gives, each of
// fifteen bits.
constexpr double kPodSetRecords = 255;
constexpr double kPodSetLaps = 32767;
constexpr double kMostLogCount = kPodSetRecords * kPodSetLaps;

bool logCountFits(double count) {
    return count >= 0 && count <= kMostLogCount;
}

// Adds the bound to past when the way holds the log to it and the figure is not within it.
class Check {
public:
    explicit Check(Bounds which) : which_(which) {}

    bool holds(Bound bound) const { return which_.has(bound); }
    void within(Bound bound, bool inside) {
        if (!inside && which_.has(bound)) {
            past_ |= bound;
        }
    }
    Bounds past() const { return past_; }

private:
    Bounds which_;
    Bounds past_;
};

// A set's own figures; its lap records and samples alone are within the log's.
void checkSet(Check& check, const Set& set) {
    check.within(Bound::SetLengths, lengthsFit(set.Laps));
    check.within(Bound::Strokes, setStrokesFit(set.Strokes, set.LapDur.size()));
    if (check.holds(Bound::SetDuration)) {
        check.within(Bound::SetDuration, durationFits(set.Duration));
    }
    if (check.holds(Bound::RestTime)) {
        check.within(Bound::RestTime, restFits(set.RestTime));
    }
    if (check.holds(Bound::ClockTexts)) {
        check.within(Bound::ClockTexts, clockText(set.Duration) && clockText(set.RestTime));
    }
    check.within(Bound::LapRecords, set.LapDur.size() <= kMostLapRecords);
    check.within(Bound::HeartRateSamples, set.HeartRate.size() <= kMostHeartRateSamples);
    if (check.holds(Bound::LapTime) || check.holds(Bound::Strokes)) {
        for (const LapTimes& lap : set.LapDur) {
            check.within(Bound::LapTime, lapSecondsFit(lap.LapSecs));
            check.within(Bound::Strokes, strokesFit(lap.Strokes));
        }
    }
}

// A log's own figures, its sets aside.
void checkLog(Check& check, const Log& log) {
    if (check.holds(Bound::ClockTexts)) {
        check.within(Bound::ClockTexts,
                     logDurationFits(log.TotalDuration) && logDurationFits(log.OriginalDuration));
    }
    check.within(Bound::LogCount, logCountFits(log.TotalLengths));
}

// What a log's sets count together. The log's own count of its lengths is bounded apart
// (LogCount), not against them.
struct Totals {
    double lengths = 0;
    std::size_t lapRecords = 0;
    std::size_t samples = 0;

    explicit Totals(const Log& log) {
        forEachSet(log, [this](const Set& set) { add(set); });
    }
    void add(const Set& set) {
        lengths += set.Laps;
        lapRecords += set.LapDur.size();
        samples += set.HeartRate.size();
    }
    void check(Check& check) const {
        check.within(Bound::LogLengths, logLengthsFit(lengths));
        check.within(Bound::LapRecords, lapRecords <= kMostLapRecords);
        check.within(Bound::HeartRateSamples, samples <= kMostHeartRateSamples);
    }
};

// The writer numbers a log's sets from 1 on and the reader takes no row past the highest set
// number: a log of more sets has rows the next read leaves out.
bool setsNumbered(std::size_t sets) {
    return sets <= std::size_t(masterlog::kHighestSetNumber);
}

std::size_t setCount(const Log& log) {
    std::size_t sets = 0;
    forEachSet(log, [&sets](const Set&) { ++sets; });
    return sets;
}

}  // namespace

Bounds past(const Log& log, Bounds which) {
    Check check(which);
    if (!(which - Bound::Rows).empty()) {
        checkLog(check, log);
        forEachSet(log, [&check](const Set& set) { checkSet(check, set); });
        Totals(log).check(check);
    }
    if (which.has(Bound::Rows)) {
        check.within(Bound::Rows, setsNumbered(setCount(log)) && masterlog::rowsFit(log));
    }
    return check.past();
}

bool keeps(const Log& log, Way way) {
    return past(log, boundsOf(way)).empty();
}

bool keepsSet(const Set& set, Way way) {
    Check check(boundsOf(way));
    checkSet(check, set);
    return check.past().empty();
}

bool keepsJoining(const Log& log, const Set& set, Way way) {
    Check check(boundsOf(way));
    Totals totals(log);
    totals.add(set);
    totals.check(check);
    if (check.holds(Bound::Rows)) {
        check.within(Bound::Rows, setsNumbered(setCount(log) + 1) && masterlog::rowFits(log, set));
    }
    return check.past().empty();
}

bool keepsEdit(const Log& before, const Log& edited) {
    // Every bound of the ways in but the rows: a log an earlier build stored may hold a text no
    // clock writes, and a note must still be written into it.
    const Bounds pastBefore = past(before, boundsOf(Way::Taken) - Bound::Rows);
    return past(edited, boundsOf(Way::Taken) - pastBefore).empty();
}

bool withinWatch(const Log& log) {
    return past(log, kWatchBounds).empty();
}

}  // namespace lanewise::storerule
