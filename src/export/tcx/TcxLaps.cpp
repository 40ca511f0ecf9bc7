// The laps of the three kinds of log. Every set gets an active lap and, when it has at least
// one second of rest, a resting lap after it: marked Resting, so that readers leave the rest
// out of the swim's active time. Every Track holds at least two track points, so the schema
// accepts it.
//
// A heart-rate sample is stamped at the start of its two-second slot and written in the lap
// that stamp falls in, once the log's lengths and rests have passed the end of its slot: a
// track runs forward in time, and a sample held back for a later lap would stand before that
// lap's start.
#include "export/tcx/TcxParts.h"

#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace lanewise::tcx::detail {

namespace {

// Metres per second of one length; a length without time has no speed.
double lengthSpeed(const Set& set, const LapTimes& lap) {
    return lap.LapSecs > 0.0 ? safeDiv(set.mPoolLength, lap.LapSecs) : 0.0;
}

double metresPerSecond(double metres, int seconds) {
    return seconds > 0 ? safeDiv(metres, seconds) : 0.0;
}

// A clock's moment as the debug lines show it: date and time to the second, without the
// stamp's marks.
QString sqlTime(const Clock& clock, double offset) {
    QString text = clock.stamp(offset);
    text[10] = QLatin1Char(' ');
    text.chop(1);
    return text;
}

// A resting lap at the lap clock, lasting rest seconds; its two track points carry the
// distance given, the samples stamped within the rest come between them.
void restLap(Xml& xml, LogState& state, LapHead head, std::optional<double> distance) {
    head.start = state.lapClock;
    head.resting = true;
    beginLap(xml, state, head);
    trackpoint(xml, state, {state.lapClock, distance, {}, {}, {}});
    const double end = state.lapClock + head.totalSeconds;
    samplesBefore(xml, state, end);
    state.lapClock = end;
    trackpoint(xml, state, {state.lapClock, distance, {}, {}, {}});
    endLap(xml, 0.0);
}

// The time a log's samples are reached by: its lengths and rests, or in a stopwatch log its
// sets' times and rests. A stored time that runs back does not take back what was reached.
double reachedTime(const Log& log, bool stopwatch) {
    double elapsed = 0.0;
    double reached = 0.0;
    const auto add = [&](double seconds) {
        elapsed += seconds;
        reached = std::max(reached, elapsed);
    };
    for (auto [n, set] : log.storedSets()) {
        if (stopwatch) {
            add(set->DurationSecs());
        } else {
            for (const LapTimes& lap : set->LapDur) {
                add(lap.LapSecs);
            }
        }
        if (set->RestSecs() > 0) {
            add(set->RestSecs());
        }
    }
    return reached;
}

}  // namespace

void beginLap(Xml& xml, LogState& state, const LapHead& head) {
    state.pointFloor = head.start;
    xml.start("Lap");
    xml.attribute("StartTime", state.clock.stamp(head.start));
    xml.element("TotalTimeSeconds", head.totalSeconds);
    xml.element("DistanceMeters", head.distance);
    if (head.maximumSpeed) {
        xml.element("MaximumSpeed", *head.maximumSpeed);
    }
    xml.element("Calories", head.calories);
    if (head.averageHeartRate) {
        xml.start("AverageHeartRateBpm");
        xml.element("Value", *head.averageHeartRate);
        xml.end();
    }
    if (head.maximumHeartRate) {
        xml.start("MaximumHeartRateBpm");
        xml.element("Value", *head.maximumHeartRate);
        xml.end();
    }
    xml.element("Intensity", head.resting ? QStringLiteral("Resting") : QStringLiteral("Active"));
    xml.element("TriggerMethod", QStringLiteral("Manual"));
    xml.start("Track");
}

void endLap(Xml& xml, double averageSpeed) {
    xml.end();  // Track
    xml.start("Extensions");
    xml.start("LX");
    xml.attribute("xmlns", QLatin1String(kActivityExtensionNamespace));
    xml.element("AvgSpeed", averageSpeed);
    xml.end();  // LX
    xml.end();  // Extensions
    xml.end();  // Lap
}

void trackpoint(Xml& xml, LogState& state, const Point& point) {
    // Points come in time order; only a stored length of negative time could step back.
    state.pointFloor = std::max(state.pointFloor, point.time);
    xml.plainStart("Trackpoint");
    xml.plainTime("Time", state.clock, state.pointFloor);
    if (point.distance) {
        xml.plainElement("DistanceMeters", *point.distance);
    }
    if (point.heartRate) {
        xml.plainStart("HeartRateBpm");
        xml.plainElement("Value", *point.heartRate);
        xml.plainEnd("HeartRateBpm");
    }
    if (point.cadence) {
        xml.plainElement("Cadence", *point.cadence);
    }
    if (point.speed) {
        xml.plainStart("Extensions");
        xml.plainStart("TPX", "xmlns", kActivityExtensionNamespace);
        xml.plainElement("Speed", *point.speed);
        xml.plainEnd("TPX");
        xml.plainEnd("Extensions");
    }
    xml.plainEnd("Trackpoint");
}

void samplesBefore(Xml& xml, LogState& state, double time) {
    while (state.sampleBefore(time)) {
        if (const auto bpm = heartRate(state.sample())) {
            trackpoint(xml, state, {state.sampleClock(), {}, bpm, {}, {}});
        }
        ++state.sampleIndex;
    }
}

void collectSamples(const Log& log, LogState& state, bool stopwatch) {
    if (!log.firstSetHasHeartRate()) {
        return;
    }
    for (auto [n, set] : log.storedSets()) {
        for (const HeartRate& sample : set->HeartRate) {
            state.samples.push_back(sample.HR);
        }
    }
    // Sample k's slot ends at 2k + 2 seconds.
    const double reached = reachedTime(log, stopwatch);
    const auto slotsEnded = reached >= 2.0 ? std::floor(reached / 2.0) : 0.0;
    state.placedSamples =
        static_cast<int>(std::min(slotsEnded, static_cast<double>(state.samples.size())));
}

void swimHrLaps(Xml& xml, const Log& log, const Request& request, LogState& state) {
    const bool firstSetHasSamples = log.firstSetHasHeartRate();
    // The selected-log style gives every lap the figures of the latest set that held samples.
    const bool carryFigures = request.style == Style::SelectedLog;
    int averageHr = 0;
    int maximumHr = 0;
    for (auto [n, set] : log.storedSets()) {
        // The set's time is settled to whole seconds after every length.
        int setTime = 0;
        double maximumSpeed = 0.0;
        for (const LapTimes& lap : set->LapDur) {
            setTime = toInt32(setTime + lap.LapSecs);
            qCDebug(lcLanewise) << "test time:" << setTime;
            qCDebug(lcLanewise) << "settotaltime:" << setTime;
            maximumSpeed = std::max(maximumSpeed, lengthSpeed(*set, lap));
        }
        if (setTime == 0) {
            setTime = set->DurationSecs();
        }
        const double distance = set->Laps * set->mPoolLength;
        const bool ownSamples = !set->HeartRate.empty();
        if (ownSamples) {
            averageHr = set->avgHR;
            maximumHr = set->maxHR;
        }
        LapHead head{.start = state.lapClock,
                     .totalSeconds = setTime,
                     .distance = distance,
                     .maximumSpeed = maximumSpeed,
                     .calories = calories(set->Calories())};
        if (carryFigures ? firstSetHasSamples : ownSamples) {
            head.averageHeartRate = heartRate(averageHr);
            head.maximumHeartRate = heartRate(maximumHr);
        }
        beginLap(xml, state, head);
        if (set->LapDur.empty()) {
            trackpoint(xml, state, {state.lapClock, state.distance, {}, {}, {}});
            const double end = state.lapClock + set->DurationSecs();
            samplesBefore(xml, state, end);
            state.lapClock = end;
            trackpoint(xml, state, {state.lapClock, state.distance, {}, {}, {}});
            // Without lengths the mean speed is the set's, in metres per second as every speed
            // here, not its pace.
            endLap(xml, metresPerSecond(distance, setTime));
        } else {
            double speedSum = 0.0;
            int timedLengths = 0;
            for (const LapTimes& lap : set->LapDur) {
                const double speed = lengthSpeed(*set, lap);
                if (lap.LapSecs > 0.0) {
                    speedSum += speed;
                    ++timedLengths;
                }
                const auto strokeRate = cadence(lap.StrokeRate(request.metric));
                const double end = state.lapClock + lap.LapSecs;
                qCDebug(lcLanewise).noquote() << QStringLiteral("cumtcxlaptimes: ") + Str(end);
                // Samples stamped within the length, at the distance where it began.
                while (state.sampleBefore(end)) {
                    trackpoint(xml, state,
                               {state.sampleClock(), state.distance, heartRate(state.sample()),
                                strokeRate, speed});
                    ++state.sampleIndex;
                }
                if (set->mPoolLength > 0.0) {
                    state.distance += set->mPoolLength;
                }
                state.lapClock = end;
                qCDebug(lcLanewise).noquote()
                    << QStringLiteral("startdatye = ") + sqlTime(state.clock, state.sampleClock()) +
                           QStringLiteral("LapDateTime = ") + sqlTime(state.clock, state.lapClock);
                Point point{state.lapClock, state.distance, {}, strokeRate, speed};
                // The length's end takes the next sample when both fall in the same second.
                if (state.hasSample() && std::floor(state.lapClock) == state.sampleClock()) {
                    point.heartRate = heartRate(state.sample());
                    ++state.sampleIndex;
                }
                trackpoint(xml, state, point);
            }
            endLap(xml, timedLengths > 0 ? speedSum / timedLengths : 0.0);
        }

        const int rest = set->RestSecs();
        if (rest <= 0) {
            continue;
        }
        LapHead restHead{.totalSeconds = rest, .maximumSpeed = 0.0};
        if (ownSamples) {
            // The rest's own figures: the samples its track holds.
            const double end = state.lapClock + rest;
            int maximum = 0;
            qint64 sum = 0;
            int count = 0;
            for (int k = state.sampleIndex; k < state.placedSamples && 2.0 * k < std::floor(end);
                 ++k) {
                const int bpm = state.samples[static_cast<std::size_t>(k)];
                maximum = std::max(maximum, bpm);
                sum += bpm;
                ++count;
            }
            if (count > 0) {
                restHead.averageHeartRate = heartRate(toInt32(double(sum) / count));
                restHead.maximumHeartRate = heartRate(maximum);
            }
        }
        // The samples stamped within the rest are written in it, whatever the set holds: the
        // next lap starts after them.
        restLap(xml, state, restHead, state.distance);
    }
}

void swimLaps(Xml& xml, const Log& log, LogState& state) {
    for (auto [n, set] : log.storedSets()) {
        const int duration = set->DurationSecs();
        const double distance = set->Laps * set->mPoolLength;
        // MaximumSpeed and AvgSpeed are metres per second to every reader: the set's pace in
        // seconds per 100 would read as a speed of that many metres a second.
        const double speed = metresPerSecond(distance, duration);
        beginLap(xml, state,
                 {.start = state.lapClock,
                  .totalSeconds = duration,
                  .distance = distance,
                  .maximumSpeed = speed,
                  .calories = calories(set->Calories())});
        // The track's distance is the distance swum since the start, as in the other logs: a
        // reader takes a point's distance so, and a set's own would run the track back.
        trackpoint(xml, state, {state.lapClock, state.distance, {}, {}, {}});
        state.lapClock += duration;
        if (distance > 0.0) {
            state.distance += distance;
        }
        trackpoint(xml, state, {state.lapClock, state.distance, {}, {}, {}});
        endLap(xml, speed);

        const int rest = set->RestSecs();
        if (rest > 0) {
            restLap(xml, state, {.totalSeconds = rest, .maximumSpeed = 0.0}, state.distance);
        }
    }
}

// A set's active lap lasts its time alone and its rest lap the rest, with no calories: a
// reader adds the laps up, and so counts the set's time and calories once.
void stopwatchLaps(Xml& xml, const Log& log, LogState& state) {
    for (auto [n, set] : log.storedSets()) {
        const int duration = set->DurationSecs();
        LapHead head{.start = state.lapClock,
                     .totalSeconds = duration,
                     .calories = calories(set->Calories())};
        if (!set->HeartRate.empty()) {
            head.averageHeartRate = heartRate(set->avgHR);
            head.maximumHeartRate = heartRate(set->maxHR);
        }
        beginLap(xml, state, head);
        trackpoint(xml, state, {state.lapClock, 0.0, {}, {}, {}});
        const double end = state.lapClock + duration;
        qCDebug(lcLanewise).noquote() << QStringLiteral("cumtcxlaptimes: ") + Str(end);
        samplesBefore(xml, state, end);
        state.lapClock = end;
        trackpoint(xml, state, {state.lapClock, 0.0, {}, {}, {}});
        endLap(xml, 0.0);

        const int rest = set->RestSecs();
        if (rest > 0) {
            restLap(xml, state, {.totalSeconds = rest}, 0.0);
        }
    }
}

}  // namespace lanewise::tcx::detail
