#pragma once
// The one shown day of the log view tests and a store of logs on it.

#include "model/Store.h"
#include "support/LogBuilder.h"

#include <QDate>
#include <QString>
#include <initializer_list>

namespace lanewise::testing {

inline const QDate kShownDay(2024, 3, 5);

inline Store storeWith(std::initializer_list<Log> logs, const QDate& day = kShownDay) {
    Store store;
    for (const Log& log : logs) {
        store.addLog(day, log);
    }
    return store;
}

}  // namespace lanewise::testing
