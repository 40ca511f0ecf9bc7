/*
 * Walks one user's logs in store order and lets the caller's function end the walk early. Counting
 * runs the same walk with a function that never stops it, so both apply the same gates, but a
 * count goes stale once the store changes.
 */
#include "export/OnlineWalk.h"

#include "model/LogKinds.h"
#include "platform/Text.h"

namespace lanewise::exports {

bool passesGates(const Log& log, int userNumber, WalkGates gates) {
    if (log.User != userNumber || log.isDeleted()) {
        return false;
    }
    return gates == WalkGates::CurrentUser || !hasKind(log, LogKind::HRChrono);
}

bool walkLogs(const Store& store, int userNumber, WalkGates gates,
              const std::function<bool(const LogPlace&)>& visit) {
    for (int y = kFirstOnlineYear; y <= Store::kUpperBound; ++y) {
        for (int d = 0; store.year(y) && d <= Year::kUpperBound; ++d) {
            // There is no upper bound: the first missing log ends the day, so one appended during
            // visit is still reached.
            for (int i = 0;; ++i) {
                const Day* day = store.day(y, d);
                const Log* log = day ? day->log(i) : nullptr;
                if (!log) {
                    break;
                }
                if (passesGates(*log, userNumber, gates) && !visit({y, d, i})) {
                    return false;
                }
            }
        }
    }
    return true;
}

int countWalkedLogs(const Store& store, int userNumber, WalkGates gates) {
    int count = 0;
    walkLogs(store, userNumber, gates, [&count](const LogPlace&) {
        ++count;
        return true;
    });
    return count;
}

}  // namespace lanewise::exports
