#pragma once
// The one shown day of the log view tests and a store of logs on it.

#include "LogBuilder.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <initializer_list>
#include <vector>

namespace lanewise::testing {

inline const QDate kShownDay(2024, 3, 5);

inline Store storeWith(std::initializer_list<Log> logs, const QDate& day = kShownDay) {
    Store store;
    for (const Log& log : logs) {
        store.addLog(day, log);
    }
    return store;
}

// User 1's day: a pool swim, an open-water heart-rate swim, a stopwatch log and a heart-rate
// stopwatch log in a pool of the given length, after a log of user 2 and a deleted one.
inline Store everyKindDay(double hrStopwatchPool) {
    const QString minute = QStringLiteral("00:01:00");
    return storeWith(
        {makeLog({.user = 2, .sets = {{.duration = minute}}}),
         makeLog({.type = "Chrono", .edited = "Deleted", .sets = {{.duration = minute}}}),
         makeLog({.sets = {{.laps = 4, .duration = minute, .stroke = ""},
                           {.laps = 2, .duration = minute, .stroke = "Fly"}}}),
         makeLog({.type = "SwimHR",
                  .pool = 1.0,
                  .sets = {{.laps = 400,
                            .duration = minute,
                            .poolLength = 1.0,
                            .samples = std::vector<int>(20),
                            .avgHR = 140}}}),
         makeLog({.type = "Chrono",
                  .edited = "Edited",
                  .pool = 0.0,
                  .sets = {{.duration = minute, .poolLength = 0.0},
                           {.duration = minute, .poolLength = 0.0, .notes = "kick"},
                           {.duration = minute, .poolLength = 0.0}}}),
         makeLog({.type = "HRChrono",
                  .pool = hrStopwatchPool,
                  .sets = {{.duration = minute,
                            .poolLength = hrStopwatchPool,
                            .samples = std::vector<int>(8),
                            .maxHR = 170,
                            .avgHR = 130,
                            .minHR = 95}}})});
}

}  // namespace lanewise::testing
