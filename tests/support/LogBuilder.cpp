/*
 * Copies the named figures of a test into the model's sets and logs. Nothing is totalled or
 * checked: lap counts, durations and heart rates go in as given, so a test can build a log whose
 * figures disagree. makeLog builds its sets through makeSet, and addAt puts the finished log into
 * a store.
 */
#include "support/LogBuilder.h"

#include "platform/Numbers.h"

namespace lanewise::testing {

Set makeSet(const SetFigures& spec) {
    Set set;
    set.Laps = spec.laps;
    set.Duration = spec.duration;
    set.Strokes = spec.strokes;
    set.mPoolLength = spec.poolLength;
    for (const int hr : spec.samples) {
        set.HeartRate.push_back(HeartRate{hr});
    }
    set.maxHR = spec.maxHR;
    set.avgHR = spec.avgHR;
    set.minHR = spec.minHR;
    set.StrokeType = spec.stroke;
    set.Notes = spec.notes;
    set.RestTime = spec.rest;
    set.Calk = spec.calk;
    set.settype = spec.setType;
    set.dayofyear = spec.dayOfYear;
    set.year = spec.year;
    for (const LapFigures& lap : spec.lapTimes) {
        LapTimes times;
        times.LapSecs = lap.secs;
        times.Strokes = lap.strokes;
        // Only an absent value falls back, so a given 0 stays 0. A lap with 12 strokes in a 25.0
        // set gets an average of 12 and a pool of 25.
        times.AvgStrokes = lap.avgStrokes.value_or(lap.strokes);
        times.mPoolLength = lap.pool.value_or(toInt32(spec.poolLength));
        set.LapDur.push_back(times);
    }
    return set;
}

Log makeLog(const LogFigures& spec) {
    Log log;
    log.User = spec.user;
    log.LogType = spec.type;
    log.Edited = spec.edited;
    log.LogTime = spec.time;
    log.TotalDuration = spec.duration;
    log.mPool = spec.pool;
    log.TotalLengths = spec.lengths;
    log.Calories = spec.calories;
    log.Version = spec.version;
    log.OriginalDuration = spec.originalDuration;
    for (const SetFigures& set : spec.sets) {
        log.addSet(makeSet(set));
    }
    return log;
}

std::vector<int> risingSamples(int first, int count) {
    std::vector<int> samples;
    // First 120 and count 3 give 120, 121, 122; a count of 0 or less gives none.
    for (int i = 0; i < count; ++i) {
        samples.push_back(first + i);
    }
    return samples;
}

void addAt(Store& store, int year, int daySlot, const LogFigures& spec) {
    // Addresses the day by its raw slot instead of a QDate, so slots that match no date can be
    // filled.
    store.ensureDay(year, daySlot)->logentry.push_back(makeLog(spec));
}

}  // namespace lanewise::testing
