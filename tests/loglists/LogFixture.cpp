/*
 * Turns plain specs into model objects: addAt has makeLog build a log, which has makeSet build
 * each of its sets, and appends the result to a day that is created if needed.
 */
#include "LogFixture.h"

namespace lanewise::fixtures {

Set makeSet(const SetSpec& spec) {
    Set set;
    set.Laps = spec.laps;
    set.Duration = QString::fromLatin1(spec.duration);
    set.Strokes = spec.strokes;
    set.mPoolLength = spec.poolLength;
    for (const int hr : spec.samples) {
        set.HeartRate.push_back(HeartRate{hr});
    }
    // Stated by the spec and not worked out from the samples.
    set.maxHR = spec.maxHR;
    set.avgHR = spec.avgHR;
    return set;
}

Log makeLog(const LogSpec& spec) {
    Log log;
    log.User = spec.user;
    log.LogType = QString::fromLatin1(spec.type);
    log.Edited = QString::fromLatin1(spec.edited);
    log.LogTime = QString::fromLatin1(spec.time);
    log.TotalDuration = QString::fromLatin1(spec.duration);
    log.mPool = spec.pool;
    // Taken as given and not summed from the sets, so a spec may give lengths without any sets.
    log.TotalLengths = spec.lengths;
    log.Calories = spec.calories;
    for (const SetSpec& set : spec.sets) {
        log.addSet(makeSet(set));
    }
    return log;
}

void addAt(Store& store, int year, int daySlot, const LogSpec& spec) {
    store.ensureDay(year, daySlot)->logentry.push_back(makeLog(spec));
}

}  // namespace lanewise::fixtures
