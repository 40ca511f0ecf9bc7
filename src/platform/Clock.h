#pragma once
// The program's one clock: every "now" and "today" comes from here, so that a test can fix
// the time instead of racing midnight.

#include <QDate>
#include <QDateTime>
#include <functional>

namespace lanewise {

// The computer's local date and time, or the time the clock source gives.
QDateTime now();
QDate today();

// Test seam: while set, now() is what the source returns; an empty source is the system
// clock. Returns the source it replaces, so a test can put that one back.
using ClockSource = std::function<QDateTime()>;
ClockSource setClockSource(ClockSource source);

}  // namespace lanewise
