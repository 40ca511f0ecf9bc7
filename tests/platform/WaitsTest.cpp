// Waits that keep the event loop turning, on the simulated and the real clock.
#include "platform/Waits.h"

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

using namespace lanewise;

namespace {

class SimulatedWaits : public ::testing::Test {
protected:
    SimulatedWaits() { setWaitClock(&clock); }
    ~SimulatedWaits() override { setWaitClock(nullptr); }
    SimulatedClock clock;
};

TEST_F(SimulatedWaits, ALimitPassesWithoutRealTime) {
    // An hour of waiting: on the real clock this would outlast the test's time-out.
    constexpr qint64 kHour = 3600LL * 1000000;
    EXPECT_FALSE(waitUntil([] { return false; }, kHour));
    EXPECT_EQ(clock.nowMicros(), kHour);
    pause(20000);
    EXPECT_EQ(clock.nowMicros(), kHour + 20000);
}

TEST_F(SimulatedWaits, TheClockJumpsToTheNextWake) {
    const int id = clock.addWakeSource([] { return 1500; });
    EXPECT_TRUE(waitUntil([this] { return clock.nowMicros() >= 1500; }, 65000));
    EXPECT_EQ(clock.nowMicros(), 1500);
    clock.removeWakeSource(id);
    EXPECT_FALSE(waitUntil([] { return false; }, 1000));
    EXPECT_EQ(clock.nowMicros(), 2500);
}

TEST_F(SimulatedWaits, EventsRunInsideAWaitEvenWithNoTimeLeft) {
    int ran = 0;
    int nestingInside = -1;
    QTimer::singleShot(0, [&] {
        ++ran;
        nestingInside = eventNesting();
    });
    const int outside = eventNesting();
    pause(0);
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(nestingInside, outside + 1);
}

TEST_F(SimulatedWaits, ReentryGuardRefusesOnlyWhatComesFromInsideTheHoldersWaits) {
    ReentryGuard guard;
    bool inner = true;
    {
        const auto hold = guard.tryHold();
        ASSERT_TRUE(hold.ok());
        EXPECT_TRUE(guard.tryHold().ok());  // the holder nests its own holds
        QTimer::singleShot(0, [&] { inner = guard.tryHold().ok(); });
        pause(100);
        EXPECT_FALSE(inner);
    }
    EXPECT_FALSE(guard.held());
    QTimer::singleShot(0, [&] { inner = guard.tryHold().ok(); });
    pause(100);
    EXPECT_TRUE(inner);  // nobody held it
}

TEST(RealClockWaits, ALimitTakesItsRealTime) {
    QElapsedTimer real;
    real.start();
    const qint64 before = nowMicros();
    EXPECT_FALSE(waitUntil([] { return false; }, 3000));
    EXPECT_GE(nowMicros() - before, 3000);
    // The wait's clock counts whole microseconds, so its start may lie up to one after this
    // timer's; a wait that ends right at its deadline is then that much shorter here.
    EXPECT_GE(real.nsecsElapsed(), 3000000 - 1000);
}

// How often the calling thread has given its processor away of itself, sleeping or waiting.
long ownSleeps() {
    rusage usage{};
    getrusage(RUSAGE_THREAD, &usage);
    return usage.ru_nvcsw;
}

// The real clock, with the system's answer to whether a processor stands idle put in place.
class RealClockBeside {
public:
    explicit RealClockBeside(RealClock::IdleProbe probe) : clock_(probe) { setWaitClock(&clock_); }
    ~RealClockBeside() { setWaitClock(nullptr); }
    RealClockBeside(const RealClockBeside&) = delete;
    RealClockBeside& operator=(const RealClockBeside&) = delete;

private:
    RealClock clock_;
};

TEST(RealClockWaits, APauseOfLessThanAMillisecondNapsOnlyBesideAnIdleProcessor) {
    // With every processor taken a thread that sleeps waits its turn to run again, which can
    // take longer than the whole pause, so the pause keeps its processor; beside an idle one
    // it gives its own away between turns. A long wait naps either way.
    struct Case {
        const char* machine;
        RealClock::IdleProbe probe;
        bool naps;
    };
    for (const Case& c : {Case{"all processors taken", [] { return false; }, false},
                          Case{"a processor idle", [] { return true; }, true}}) {
        SCOPED_TRACE(c.machine);
        const RealClockBeside clock(c.probe);
        pause(0);
        const long before = ownSleeps();
        for (int i = 0; i < 4; ++i) {
            pause(500);
        }
        if (c.naps) {
            EXPECT_GT(ownSleeps() - before, 0);
        } else {
            EXPECT_EQ(ownSleeps() - before, 0);
        }
        const long beforeLong = ownSleeps();
        pause(5000);
        EXPECT_GT(ownSleeps() - beforeLong, 0);
    }
}

TEST(RealClockWaits, AConditionMetEndsTheWait) {
    // Hour-long limits: a wait that ran to its limit would outlast the test's time-out.
    constexpr qint64 kHour = 3600LL * 1000000;
    EXPECT_TRUE(waitUntil([] { return true; }, kHour));
    bool set = false;
    QTimer::singleShot(1, [&] { set = true; });
    EXPECT_TRUE(waitUntil([&] { return set; }, kHour));
}

}  // namespace
