// The charge loop tick by tick against the simulated pod: a watch taken out and put back, the
// counters' limits, heat, a full battery, a port that does not open, a busy link; and the two
// start-up timers.
#include "support/PodFixture.h"

#include "device/PodCommands.h"

#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::LogCapture;
using lanewise::testing::PodFixture;
using lanewise::testing::Statuses;

namespace {

// Raw ADC counts and what they read as.
constexpr qint32 kCool = 2048;        // 25 degrees
constexpr qint32 kHot = 1347;         // 45.01 degrees
constexpr qint32 kWarm = 1500;        // about 40 degrees: below 45, not below 35
constexpr qint32 kLow = 2662;         // 3.9 V
constexpr qint32 kFull = 2833;        // 4.151 V
constexpr qint32 kChargeLow = 300;    // channel 3: 0.22 V
constexpr qint32 kChargeHigh = 2100;  // channel 3: 1.54 V

class ChargeLoop : public PodFixture {
protected:
    // A new pod with a cool, low watch, charging after the connection step.
    void connectCharging() {
        connect();
        ASSERT_TRUE(state.Connected);
        ASSERT_TRUE(state.Charging);
        pod.clearFrames();
    }
};

TEST_F(ChargeLoop, WatchTakenOutWhileChargingAndPutBack) {
    connectCharging();
    state.datesetcounter = 2;
    pod.setSeated(false);
    tick();
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(state.PODCONNECT);
    EXPECT_TRUE(state.Charging);  // so that the loop sees the watch when it comes back
    EXPECT_EQ(state.datesetcounter, 2);
    EXPECT_FALSE(state.LWLive);  // no watch answers the settings read
    EXPECT_EQ(lastStatus(), PodStatus::ChargeNoWatch);

    tick();  // charging, no watch seen: still none
    EXPECT_FALSE(state.Connected);
    EXPECT_TRUE(state.Charging);

    pod.setSeated(true);
    tick();  // charging, no watch seen: finds it, decides charging; the watch charging follows;
             // then the clock
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_TRUE(state.LWLive);
    EXPECT_EQ(lastStatus(), PodStatus::ChargeCharging);
    EXPECT_EQ(state.datesetcounter, 3);
    EXPECT_EQ(pod.framesWithCode(podcmd::SetDateTime), 1);
    EXPECT_FALSE(state.Charging);  // the clock setting's bracket switched it off
}

TEST_F(ChargeLoop, WatchTakenOutWhileIdleResetsTheClockCount) {
    pod.setAdc(4, kFull);
    connect();
    ASSERT_TRUE(state.Connected);
    ASSERT_FALSE(state.Charging);
    state.datesetcounter = 3;
    pod.setSeated(false);
    tick();  // the watch seated, not charging
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(state.PODCONNECT);
    EXPECT_EQ(state.datesetcounter, 0);
    EXPECT_TRUE(state.Charging);
    EXPECT_TRUE(pod.charging());
    EXPECT_EQ(lastStatus(), PodStatus::ChargeNoWatch);
}

TEST_F(ChargeLoop, SeatingAWatchWhileIdle) {
    pod.setSeated(false);
    connect();                 // no watch: charging on
    state.ChargeCounter = 30;  // past the two minutes: charging without a watch switches off
    pod.setSeated(true);
    pod.setAdc(4, kFull);
    tick();  // finds it; full battery: charging stays off, then the seated watch's step
    EXPECT_TRUE(state.Connected);
    EXPECT_FALSE(state.Charging);
    EXPECT_EQ(pod.framesWithCode(podcmd::SetDateTime), 0);
    EXPECT_EQ(lastStatus(), PodStatus::ChargeWatchConnected);  // LWLive

    state.Connected = false;
    state.PODCONNECT = false;
    pod.setAdc(4, kLow);
    tick();  // idle, no watch seen: string 0, both flags, charging on; the watch charging in the
             // same tick
    ASSERT_GE(statuses.size(), 2);
    EXPECT_EQ(statuses.first(), PodStatus::ChargeWatchConnected);
    EXPECT_EQ(lastStatus(), PodStatus::ChargeCharging);
    EXPECT_TRUE(state.Connected);
    EXPECT_EQ(pod.framesWithCode(podcmd::SetDateTime), 1);
}

TEST_F(ChargeLoop, NoWatchChargesForTwoMinutes) {
    struct Case {
        quint32 before;  // the tick adds one first
        bool charging;
    };
    for (const Case c : {Case{23, true}, Case{24, false}}) {
        pod.setSeated(false);
        connect();
        state.ChargeCounter = c.before;
        tick();
        EXPECT_EQ(state.ChargeCounter, c.before + 1);
        EXPECT_EQ(state.Charging, c.charging) << c.before;
        EXPECT_EQ(lastStatus(), PodStatus::ChargeNoWatch);
    }
}

TEST_F(ChargeLoop, FourHourLimit) {
    struct Case {
        quint32 before;
        bool stopped;
    };
    for (const Case c : {Case{2879, false}, Case{2880, true}}) {
        connectCharging();
        state.ChargeCounter = c.before;
        state.datesetcounter = 4;  // no clock setting to switch charging off
        tick();
        EXPECT_EQ(statuses.contains(PodStatus::ChargeOff), c.stopped) << c.before;
        // The seated watch's step switches it on again at once: the tick ends charging.
        EXPECT_TRUE(state.Charging) << c.before;
        EXPECT_EQ(lastStatus(), PodStatus::ChargeCharging);
    }
}

TEST_F(ChargeLoop, HeatStopsChargingUntilTheWatchCools) {
    connectCharging();
    state.datesetcounter = 4;
    pod.setAdc(0, kHot);
    tick();  // the watch charging stops it, the seated watch agrees, cooling waits for 35 degrees
    EXPECT_TRUE(state.Hot);
    EXPECT_FALSE(state.Charging);
    EXPECT_EQ(lastStatus(), PodStatus::ChargeTooHot);

    pod.setAdc(0, kWarm);
    tick();  // the seated watch: below 45 and low: charging again, Hot stays
    EXPECT_TRUE(state.Charging);
    EXPECT_TRUE(state.Hot);
    EXPECT_EQ(lastStatus(), PodStatus::ChargeTooHot);

    // Only cooling clears Hot: not charging, below 4.1 V, below 35 degrees.
    pod.setSeated(false);
    tick();  // the watch charging: gone
    pod.setAdc(0, kCool);
    state.ChargeCounter = 100;  // past two minutes: charging without a watch stops, cooling runs
    tick();
    EXPECT_FALSE(state.Hot);
    EXPECT_TRUE(state.Charging);
}

TEST_F(ChargeLoop, FullBatteryStopsCharging) {
    struct Case {
        const char* name;
        qint32 adc0, adc3, adc4;
        const char* line;
    };
    const Case cases[] = {
        {"full and the charge current low", kCool, kChargeLow, kFull, "fully charged"},
        {"charge signal high and cool", kCool, kChargeHigh, kLow, "charge complete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pod.setAdc(0, kCool);
        pod.setAdc(3, kChargeLow);
        pod.setAdc(4, kLow);
        connectCharging();
        state.datesetcounter = 4;
        pod.setAdc(0, c.adc0);
        pod.setAdc(3, c.adc3);
        pod.setAdc(4, c.adc4);
        LogCapture log;
        tick();
        EXPECT_EQ(log.count(QString::fromLatin1(c.line)), 1);
        if (c.adc4 == kFull) {
            EXPECT_FALSE(state.Charging);  // the seated watch agrees: 4.1 V or more
        }
    }
}

TEST_F(ChargeLoop, ALostPortIsARemoval) {
    struct Case {
        const char* name;
        bool insideARead;
    };
    for (const Case c : {Case{"gone before the tick, and it does not open again", false},
                         Case{"gone inside the tick's first read", true}}) {
        SCOPED_TRACE(c.name);
        transport.setOpenFailure(TransportStatus::Ok);
        pod.setAdc(4, kFull);  // a full battery: the line says the watch is connected
        connect();
        tick();
        ASSERT_EQ(lastStatus(), PodStatus::ChargeWatchConnected);
        ASSERT_TRUE(chargeLoopOn);
        const int clockSettings = state.datesetcounter;
        const auto lose = [this] {
            transport.close();
            transport.setOpenFailure(TransportStatus::NoDevice);
        };
        if (c.insideARead) {
            QTimer::singleShot(0, lose);
        } else {
            lose();
        }
        tick();
        EXPECT_EQ(statuses, Statuses{PodStatus::PodRemoved});
        EXPECT_FALSE(state.Connected);
        EXPECT_FALSE(state.PODCONNECT);
        EXPECT_FALSE(state.Charging);
        EXPECT_FALSE(chargeLoopOn);
        EXPECT_EQ(state.datesetcounter, clockSettings);
        tick();  // one more tick, already queued: the line keeps the removal's words
        EXPECT_TRUE(statuses.isEmpty());
    }
}

TEST_F(ChargeLoop, ClockSetOnTheFirstFourChargingTicks) {
    connectCharging();  // the connection step set it once; the loop counts its own
    for (int i = 0; i < 6; ++i) {
        tick();
    }
    EXPECT_EQ(pod.framesWithCode(podcmd::SetDateTime), 4);
    EXPECT_EQ(state.datesetcounter, 6);
}

TEST_F(ChargeLoop, ATickInsideAnotherExchangeIsSkipped) {
    connectCharging();
    pod.setSeated(false);  // a reading now would take the watch for gone
    {
        const auto claim = link.claim();
        ASSERT_TRUE(claim.ok());
        QTimer::singleShot(0, [&] { tick(); });
        pause(1000);
    }
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(pod.frames().empty());
}

TEST_F(ChargeLoop, PodPulledOutDuringATick) {
    connectCharging();
    QTimer::singleShot(0, [&] {
        ports.clear();
        controller.DeviceRemoved();
    });
    tick();
    EXPECT_EQ(statuses, Statuses{PodStatus::PodRemoved});  // said once, and not overwritten
    EXPECT_FALSE(state.Charging);
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(chargeLoopOn);
}

TEST_F(ChargeLoop, LiveWatchWord) {
    connectCharging();
    state.datesetcounter = 4;
    for (const auto& [word, live] : {std::pair{301u, true}, std::pair{1302u, true},
                                     std::pair{3u, false}, std::pair{203u, false}}) {
        pod.watch().setWord(watchmap::BootLoaderVersion, word);
        tick();
        EXPECT_EQ(state.LWLive, live) << word;
    }
}

TEST_F(ChargeLoop, StartUpTimers) {
    controller.HrConnect_Action();
    EXPECT_EQ(statuses, Statuses{PodStatus::HrConnectSearching});
    EXPECT_FALSE(hrConnectOn);

    statuses.clear();
    hrConnectOn = true;
    state.PODCONNECT = true;
    controller.initialplugin_Action();
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_TRUE(hrConnectOn);

    state.PODCONNECT = false;
    controller.initialplugin_Action();
    EXPECT_EQ(statuses, Statuses{PodStatus::InitialPluginPlugPod});
    EXPECT_FALSE(hrConnectOn);
    EXPECT_FALSE(state.PODCONNECT);
}

}  // namespace
