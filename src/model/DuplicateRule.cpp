/*
 * Looks through one date's stored logs in order and stops at the first that the per-log test takes
 * for the watch log.
 */
#include "model/DuplicateRule.h"

#include "model/LogKinds.h"

namespace lanewise {

bool isStoredDuplicate(const Log& stored, const WatchLogKey& watch) {
    if (stored.User != watch.user || stored.OriginalDuration != watch.duration) {
        return false;
    }
    // User and first duration agree here. A start moved from 07:00:00 to 07:05:00 still matches
    // through its Edited status.
    return stored.LogTime == watch.start || hasStatus(stored, LogStatus::Edited) ||
           hasStatus(stored, LogStatus::Deleted);
}

std::optional<LogPlace> storedDuplicate(const Store& store, int year, int dayOfYear,
                                        const WatchLogKey& watch) {
    const Day* day = store.day(year, dayOfYear);
    if (day == nullptr) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < day->logentry.size(); ++i) {
        if (isStoredDuplicate(day->logentry[i], watch)) {
            return LogPlace{year, dayOfYear, static_cast<int>(i)};
        }
    }
    return std::nullopt;
}

}  // namespace lanewise
