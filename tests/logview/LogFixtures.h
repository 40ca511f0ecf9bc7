#pragma once
// Small builders for the logs of one shown day.

#include "model/HeartRate.h"
#include "model/Log.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <initializer_list>

namespace lanewise::testing {

// A log of a kind and user; set 1 gets `samples` heart-rate samples when `sets` > 0.
inline Log makeLog(const QString& type, int user, const QString& edited = QStringLiteral("New"),
                   int samples = 0, int sets = 1, double pool = 25.0) {
    Log log;
    log.LogType = type;
    log.User = user;
    log.Edited = edited;
    log.mPool = pool;
    for (int n = 1; n <= sets; ++n) {
        Set s;
        s.Duration = QStringLiteral("00:01:00");
        s.mPoolLength = pool;
        if (n == 1) {
            s.HeartRate.resize(samples);
        }
        log.addSet(s);
    }
    return log;
}

inline const QDate kShownDay(2024, 3, 5);

inline Store storeWith(std::initializer_list<Log> logs, const QDate& day = kShownDay) {
    Store store;
    for (const Log& log : logs) {
        store.addLog(day, log);
    }
    return store;
}

}  // namespace lanewise::testing
