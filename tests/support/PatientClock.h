#pragma once
// The wait clock for the tests that run the program against podsim-cli in real time. The
// simulator is a process of its own: on a loaded machine it may not run at all for longer
// than the program gives the pod to answer (tens of milliseconds), and such a late answer is
// no fault of the program. While this clock is in place, a wait of less than a second (an
// exchange's limits) passes many times slower than the wall clock, so the pod's answers are
// always in by its limit; longer waits (the connection step's settle) keep the wall clock's
// pace, so the tests take no longer than they did.

#include "platform/Waits.h"

#include <QElapsedTimer>
#include <map>

namespace lanewise::testing {

class PatientClock : public WaitClock {
public:
    // Puts itself in place of the process's wait clock until it goes.
    PatientClock();
    ~PatientClock() override;
    PatientClock(const PatientClock&) = delete;
    PatientClock& operator=(const PatientClock&) = delete;

    qint64 nowMicros() override;
    void idle(qint64 untilMicros) override;

    // How many times slower than the wall clock a short wait passes.
    static constexpr qint64 kSlowdown = 25;
    // Waits at least this long keep the wall clock's pace.
    static constexpr qint64 kLongWaitMicros = 1000000;

private:
    void setSlowdown(qint64 slowdown);

    QElapsedTimer wall_;
    qint64 wallAt_ = 0;  // wall-clock microseconds when the pace last changed
    qint64 timeAt_ = 0;  // this clock's time then
    qint64 slowdown_ = 1;
    // The pace of each wait, by its deadline: a wait that an event handler ran inside another
    // one hands the pace back when the outer one turns again.
    std::map<qint64, qint64> paceOfDeadline_;
};

}  // namespace lanewise::testing
