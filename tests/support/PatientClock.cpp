/*
 * Turns wall time into the program's time by a straight line that starts anew at each change of
 * pace: wallAt_ and timeAt_ hold its start, slowdown_ its slope. A waiter hands its deadline to
 * idle, which sets that wait's pace and sleeps one short nap. Both calls read the same line.
 */
#include "support/PatientClock.h"

#include <QThread>
#include <algorithm>

namespace lanewise::testing {

namespace {
// The nap between two looks at a wait's condition, as the real clock takes it.
constexpr qint64 kNapMicros = 40;
}  // namespace

PatientClock::PatientClock() {
    wall_.start();
    setWaitClock(this);
}

PatientClock::~PatientClock() {
    setWaitClock(nullptr);
}

qint64 PatientClock::nowMicros() {
    return timeAt_ + (wall_.nsecsElapsed() / 1000 - wallAt_) / slowdown_;
}

void PatientClock::setSlowdown(qint64 slowdown) {
    if (slowdown == slowdown_) {
        return;
    }
    // Read at the old pace before the fields change, so the time neither jumps nor turns back.
    const qint64 now = nowMicros();
    wallAt_ = wall_.nsecsElapsed() / 1000;
    timeAt_ = now;
    slowdown_ = slowdown;
}

void PatientClock::idle(qint64 untilMicros) {
    const qint64 now = nowMicros();
    std::erase_if(paceOfDeadline_, [now](const auto& entry) { return entry.first < now; });
    auto pace = paceOfDeadline_.find(untilMicros);
    if (pace == paceOfDeadline_.end()) {
        const qint64 slowdown = untilMicros - now < kLongWaitMicros ? kSlowdown : 1;
        pace = paceOfDeadline_.emplace(untilMicros, slowdown).first;
    }
    setSlowdown(pace->second);
    const qint64 leftOnTheWall = (untilMicros - now) * slowdown_;
    if (leftOnTheWall > 0) {
        QThread::usleep(static_cast<unsigned long>(std::min(leftOnTheWall, kNapMicros)));
    }
}

}  // namespace lanewise::testing
