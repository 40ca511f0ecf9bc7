#pragma once
// Small stores for the calendar's tests.

#include "model/Store.h"

#include <QString>
#include <QStringList>

namespace lanewise::calendar::fixtures {

// A log of the given kind: pool length in metres, lengths, and whether set 1 carries
// heart-rate samples (no set at all when withSet is false).
inline Log makeLog(const QString& type, int user, double pool = 25.0, int lengths = 40,
                   bool heartRate = false, bool withSet = true, const QString& edited = "New") {
    Log log;
    log.LogType = type;
    log.User = user;
    log.mPool = pool;
    log.TotalLengths = lengths;
    log.Edited = edited;
    if (withSet) {
        Set& set = log.addSet();
        if (heartRate) {
            set.HeartRate.push_back(lanewise::HeartRate{120});
        }
    }
    return log;
}

}  // namespace lanewise::calendar::fixtures
