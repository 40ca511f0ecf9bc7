/*
 * Splits a flat row into the store's two levels, a log and a set, which the caller joins.
 */
#include "model/LogEntry.h"

#include "model/Log.h"
#include "model/LogKinds.h"

namespace lanewise {

Log newLogFrom(const LogEntry& row, std::int32_t calories) {
    Log log;
    log.User = row.User;
    log.LogTime = row.LogTime;
    log.LogType = row.LogType;
    log.mPool = row.Pool;
    log.TotalDuration = row.TotalDuration;
    // Kept apart from TotalDuration, which may change later, because the duplicate test compares
    // this one with the watch's duration.
    log.OriginalDuration = row.TotalDuration;
    log.Calories = calories;
    log.TotalLengths = row.TotalLengths;
    log.Version = row.Version;
    log.Edited = word(LogStatus::New);
    return log;
}

Set newSetFrom(const LogEntry& row) {
    Set set;
    set.Duration = row.Duration;
    set.Strokes = row.Strokes;
    set.Laps = row.Laps;
    set.mPoolLength = row.Pool;
    return set;
}

}  // namespace lanewise
