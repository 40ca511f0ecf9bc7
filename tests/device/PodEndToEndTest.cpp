// End to end, in real time: the connection step finds podsim-cli through a link in the port
// folder, opens it with the real serial transport, tells the pod's kind, sets the watch clock,
// and the charge loop ticks over the same port. A pseudo-terminal has no modem lines, so
// nothing here depends on DTR or RTS.
#include "support/PatientClock.h"
#include "support/PodFixture.h"
#include "support/PodsimCli.h"

#include "device/PodCommands.h"
#include "platform/Clock.h"
#include "platform/serial/SerialTransport.h"

#include <QTemporaryDir>

using namespace lanewise;
using lanewise::testing::acceptedClockDate;
using lanewise::testing::LogCapture;
using lanewise::testing::PodsimCli;
using lanewise::testing::Statuses;

namespace {

class PodEndToEnd : public ::testing::Test {
protected:
    PodEndToEnd() { qputenv(kPortDirVariable, dir.path().toLocal8Bit()); }
    ~PodEndToEnd() override { qunsetenv(kPortDirVariable); }

    QString linkPath() const { return dir.filePath(QStringLiteral("VEZEZ3410-sim")); }

    lanewise::testing::PatientClock clock;
    QTemporaryDir dir;
    SerialTransport transport;
    DeviceLinkState state;
    DeviceLink link{state, &transport};
    Statuses statuses;
    bool chargeLoopOn = false;
    // The window as the pod sees it: the system's ports and clock, the status and the charge
    // loop's switch recorded.
    struct Window : PodWindow {
        explicit Window(PodEndToEnd& t) : t(t) {}
        void setStatus(PodStatus status) override { t.statuses.append(status); }
        void chargeLoopTimer(bool on) override { t.chargeLoopOn = on; }
        void hrConnectTimer(bool) override {}
        QList<PortInfo> ports() override { return availablePorts(); }
        QDateTime now() override { return lanewise::now(); }
        PodEndToEnd& t;
    };
    Window window{*this};
    PodController pod{link, window};
};

TEST_F(PodEndToEnd, FindsTheSimulatorAndSetsTheWatchClock) {
    PodsimCli sim({QStringLiteral("--link"), linkPath()});
    ASSERT_TRUE(sim.running());
    LogCapture log;

    pod.HrConnectMethod();

    EXPECT_EQ(statuses, (Statuses{PodStatus::HrConnectWatchFound, PodStatus::HrConnectCharging}));
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(chargeLoopOn);
    EXPECT_TRUE(transport.isOpen());
    EXPECT_EQ(transport.portName(), linkPath());
    EXPECT_EQ(log.count(QStringLiteral("New pod")), 1);
    const QByteArray date = acceptedClockDate(log.lines());
    ASSERT_EQ(date.size(), 3);
    EXPECT_EQ(QDate(2000 + static_cast<quint8>(date[2]), date[1], date[0]), today());

    statuses.clear();
    pod.ChargeLoopTimer_Action();
    EXPECT_TRUE(state.LWLive);  // the watch answered the settings read
    EXPECT_TRUE(state.Connected);
    EXPECT_EQ(statuses, Statuses{PodStatus::ChargeCharging});
    EXPECT_EQ(state.datesetcounter, 1);
}

TEST_F(PodEndToEnd, APulledPodIsARemovalWithoutItsUsbEvent) {
    PodsimCli sim({QStringLiteral("--link"), linkPath()});
    ASSERT_TRUE(sim.running());
    pod.HrConnectMethod();
    ASSERT_TRUE(state.Connected);
    ASSERT_TRUE(chargeLoopOn);

    sim.stop();
    statuses.clear();
    pod.ChargeLoopTimer_Action();
    EXPECT_EQ(statuses, Statuses{PodStatus::PodRemoved});
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(state.PODCONNECT);
    EXPECT_FALSE(chargeLoopOn);
    EXPECT_FALSE(transport.isOpen());
}

TEST_F(PodEndToEnd, AnOlderPod) {
    PodsimCli sim({QStringLiteral("--link"), linkPath(), QStringLiteral("--image")});
    ASSERT_TRUE(sim.running());
    pod.HrConnectMethod();
    EXPECT_EQ(statuses, Statuses{PodStatus::HrConnectOlderPod});
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(chargeLoopOn);
}

}  // namespace
