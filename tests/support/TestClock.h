#pragma once
// A test process runs at one fixed moment, so no test meets midnight or the turn of a month
// half-way, and what it sees does not hang on the day it runs. Tests read the time through
// the program's own clock (platform/Clock.h).

#include "platform/Clock.h"

namespace lanewise::testing {

inline void fixTheClock() {
    setClockSource([] { return QDateTime(QDate(2024, 3, 5), QTime(10, 30)); });
}

}  // namespace lanewise::testing
