// The connection step against the simulated pod: which pod, which watch, which battery, and
// the flags, statuses, port and timer it leaves; the clock command on the wire.
#include "support/PodFixture.h"

#include "device/PodCommands.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::LogCapture;
using lanewise::testing::PodFixture;
using lanewise::testing::Statuses;

namespace {

// One row of the connection table: the pod, the watch and the two battery readings go in, and the
// rest is what the step must leave. The statuses are compared whole, so their order counts and an
// extra one fails the row.
struct Outcome {
    const char* name;
    PodMode mode;
    bool seated;
    qint32 adc0;  // battery thermistor: 1347 reads 45.01 degrees, 1348 reads 44.98
    qint32 adc4;  // battery: 2798 reads 4.0996 V, 2799 reads 4.1011 V
    Statuses statuses;
    // True for the older pod as well as for a seated watch; only the new pod with an empty cradle
    // leaves it false.
    bool podconnect;
    bool connected;
    bool charging;
    bool hot;
    bool portOpen;
    bool loopOn;
    bool clockSet;
};

class PodConnection : public PodFixture {};

// Each row runs a whole connection step against one simulated pod, over the same fixture, so the
// loop has to undo what the row before left. The rows come in pairs around the limits: 2798 counts
// on ADC 4 still charge and 2799 count as charged; 1347 on ADC 0 is too hot and 1348 is not.
TEST_F(PodConnection, OutcomesByPodWatchAndBattery) {
    using enum PodStatus;
    const PodMode C = PodMode::Command;
    // clang-format off
    const Outcome cases[] = {
        // name, pod, watch seated, ADC 0, ADC 4, statuses;
        //   then PODCONNECT, Connected, Charging, Hot, port open, charge loop on, clock set
        {"older pod",                PodMode::MemoryImage, true, 2048, 2662, {HrConnectOlderPod},
             true,  false, false, false, false, false, false},
        {"new pod, no watch",        C, false, 2048, 2662, {HrConnectNoWatch},
             false, false, true,  false, true,  true,  false},
        {"watch low",                C, true,  2048, 2662, {HrConnectWatchFound, HrConnectCharging},
             true,  true,  true,  false, true,  true,  true},
        {"watch just below 4.1 V",   C, true,  2048, 2798, {HrConnectWatchFound, HrConnectCharging},
             true,  true,  true,  false, true,  true,  true},
        {"watch charged",            C, true,  2048, 2799, {HrConnectWatchFound, HrConnectCharged},
             true,  true,  false, false, true,  true,  true},
        {"watch hot",                C, true,  1347, 2662, {HrConnectWatchFound, HrConnectTooHot},
             true,  true,  false, true,  true,  true,  true},
        {"watch just cool enough",   C, true,  1348, 2662, {HrConnectWatchFound, HrConnectCharging},
             true,  true,  true,  false, true,  true,  true},
    };
    // clang-format on
    for (const Outcome& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags from an earlier connection that each outcome must set or keep.
        state.PODCONNECT = !c.podconnect;
        // Starting from the opposite of the expected value means that a step which forgot to write
        // the flag would fail the row.
        state.Connected = !c.connected;
        // Hot needs clearing by hand, because a cool battery does not lower it: without this the
        // row after "watch hot" would still see it raised.
        state.Hot = false;
        state.Charging = false;
        chargeLoopOn = false;
        // An empty clock makes clock.set tell of this row's clock command and not of an earlier
        // row's.
        pod.watch().clock = {};
        pod.setMode(c.mode);
        pod.setSeated(c.seated);
        pod.setAdc(0, c.adc0);
        pod.setAdc(4, c.adc4);

        connect();

        EXPECT_EQ(statuses, c.statuses);
        EXPECT_EQ(state.PODCONNECT, c.podconnect);
        EXPECT_EQ(state.Connected, c.connected);
        EXPECT_EQ(state.Charging, c.charging);
        // The program's flag and the pod's own view of the charge signal are checked apart, since
        // the flag alone would not show that the signal reached the pod.
        EXPECT_EQ(pod.charging(), c.charging);
        EXPECT_EQ(state.Hot, c.hot);
        EXPECT_EQ(transport.isOpen(), c.portOpen);
        EXPECT_EQ(chargeLoopOn, c.loopOn);
        EXPECT_EQ(pod.watch().clock.set, c.clockSet);
        // The line settings and RTS mean something only on a port left open, so the older pod's
        // row, which ends with the port closed, skips them.
        if (c.portOpen) {
            EXPECT_EQ(transport.settings(), kCommandLine);
            EXPECT_TRUE(pod.rts());
        }
    }
}

// Without a port that carries a pod's name, the step must end before it sends a frame. It is tried
// with no ports at all and with two foreign ones. Both flags start raised to show that the step
// lowers PODCONNECT but does not touch Connected.
TEST_F(PodConnection, NoPodPort) {
    const QList<QList<PortInfo>> lists = {
        {},
        {port(QStringLiteral("ttyS0")), port(QStringLiteral("USB-Serial Controller"))},
    };
    for (const QList<PortInfo>& list : lists) {
        ports = list;
        state.PODCONNECT = true;
        state.Connected = true;
        pod.clearFrames();
        LogCapture log;
        connect();
        EXPECT_EQ(statuses, Statuses{PodStatus::HrConnectNoPod});
        EXPECT_FALSE(state.PODCONNECT);
        EXPECT_TRUE(state.Connected);  // kept
        EXPECT_TRUE(pod.frames().empty());
        EXPECT_EQ(log.count(QStringLiteral("Plug Pod HrConnect")), 1);
    }
}

// The choice goes by name and list order: "ttyS0" is passed over, "second" is the first match and
// "third" must stay untouched. The transport reports the location, the second argument of port(),
// so that is what the checks compare.
TEST_F(PodConnection, TheFirstMatchingPortIsTheOnlyOneTried) {
    ports = {port(QStringLiteral("ttyS0"), QStringLiteral("first")),
             port(QStringLiteral("VEZEZ3410 A"), QStringLiteral("second")),
             port(QStringLiteral("VEZEZ3410 B"), QStringLiteral("third"))};
    connect();
    EXPECT_EQ(transport.portName(), QStringLiteral("second"));
    EXPECT_TRUE(state.Connected);

    // It does not open: no other port is tried, and the flags stay.
    transport.close();
    // The refusal applies when the port is next opened, hence the close before it. A step that
    // went on to the third port would leave "third" as the port name.
    transport.setOpenFailure(TransportStatus::NoDevice);
    pod.clearFrames();
    connect();
    EXPECT_EQ(statuses, Statuses{PodStatus::HrConnectPortNotOpened});
    EXPECT_EQ(transport.portName(), QStringLiteral("second"));
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_TRUE(pod.frames().empty());
}

// A lack of rights has its own status, apart from HrConnectPortNotOpened, which a missing device
// gives.
TEST_F(PodConnection, APortRefusedForLackOfRightsSaysSo) {
    transport.close();
    transport.setOpenFailure(TransportStatus::NoAccess);
    connect();
    // An assertion and not an expectation, because the next line indexes the list and an empty one
    // must end the test here.
    ASSERT_EQ(statuses.size(), 1);
    EXPECT_EQ(statuses[0], PodStatus::HrConnectNoAccess);
    EXPECT_FALSE(state.PODCONNECT);
    EXPECT_FALSE(chargeLoopOn);
}

// Connecting and removing judge a port by different rules. Both want the pod's name at the start,
// in upper or lower case, so "xVEZEZ3410" fails twice, as does a name one letter short. A name
// with "Lane-Wise" in it passes for connecting only. USB device names are looser again: there the
// pod's or the maker's name may stand anywhere.
TEST_F(PodConnection, PortNameTests) {
    struct Name {
        const char* name;
        bool connection;
        bool removal;
    };
    const Name names[] = {
        {"VEZEZ3410", true, true},
        {"vezez3410 pod", true, true},
        {"xVEZEZ3410", false, false},
        {"VEZEZ341", false, false},
        {"TessalinePodX", true, true},
        {"TessalinePo", false, false},
        {"USB Lane-Wise bridge", true, false},
        {"", false, false},
    };
    for (const Name& n : names) {
        EXPECT_EQ(isPodPortName(QString::fromLatin1(n.name)), n.connection) << n.name;
        EXPECT_EQ(isPodPortPrefix(QString::fromLatin1(n.name)), n.removal) << n.name;
    }
    EXPECT_TRUE(isPodDeviceName(QStringLiteral("Pod by Tessaline")));
    EXPECT_TRUE(isPodDeviceName(QStringLiteral("FT232R VEZEZ3410")));
    EXPECT_FALSE(isPodDeviceName(QStringLiteral("USB Keyboard")));
}

// The older pod answers with its memory image and not with command replies. One image sent, one
// "Old pod" line and a closed port show that the step recognised it and let it go.
TEST_F(PodConnection, TheOlderPodGetsItsPulseAtTheImageSpeed) {
    pod.setMode(PodMode::MemoryImage);
    LogCapture log;
    connect();
    EXPECT_EQ(pod.imagesSent(), 1);  // the opening at 115200 baud woke it
    EXPECT_EQ(log.count(QStringLiteral("Old pod")), 1);
    EXPECT_FALSE(transport.isOpen());
}

// The step raises Hot for a battery that is too warm but does not lower it for a cool one, and a
// raised Hot does not keep this step from charging.
TEST_F(PodConnection, ACoolBatteryLeavesHotAsItWas) {
    state.Hot = true;
    connect();
    EXPECT_TRUE(state.Hot);
    EXPECT_TRUE(state.Charging);
}

// Checks the clock frame byte by byte against the fixture's fixed time, 5 March 2014, 10:20:30.
// The words travel low byte first: 05 03 0E 00 is day 5, month 3, year 14, and 1E 14 0A 00 is 30
// seconds, 20 minutes, 10 hours.
TEST_F(PodConnection, ClockCommandOnTheWire) {
    pod.clearFrames();
    state.Charging = true;
    chargeLoopSwitches.clear();
    // The transport keeps all that was ever written, so the length beforehand marks where this
    // command's bytes begin.
    const qsizetype before = transport.written().size();
    controller.SetDateTime();
    const QByteArray expected = QByteArray::fromHex(
        "0000FFFFFFFF0107"
        "05030E00"
        "1E140A00"
        "0EA5EAA4");
    EXPECT_EQ(transport.written().mid(before), expected);
    EXPECT_TRUE(pod.watch().clock.set);
    EXPECT_EQ(pod.watch().clock.year, 14);
    EXPECT_EQ(pod.watch().clock.hour, 10);
    // The bracket paused the charge loop and left charging off.
    EXPECT_EQ(chargeLoopSwitches, (std::vector<bool>{false, true}));
    EXPECT_FALSE(state.Charging);
    EXPECT_FALSE(pod.charging());

    // The year goes in as two digits, so 2100 becomes 00 and leaves only 0C for month 12 and 1F
    // for day 31. In the time word, 17 3B 3B is 23, 59, 59.
    EXPECT_EQ(dateWord(QDate(2100, 12, 31)), 0x000C1Fu);
    EXPECT_EQ(timeWord(QTime(23, 59, 59)), 0x173B3Bu);
}

// A connection step that finds the link claimed must send nothing, remember that it was asked for,
// and run by itself once the claim ends.
TEST_F(PodConnection, AStepAskedForInsideAnotherExchangeRunsOnceTheLinkIsFree) {
    // Starts at -1 so that a handler that never ran cannot pass for one that saw no CheckPod
    // frame.
    int checksSeen = -1;
    {
        const auto claim = link.claim();
        ASSERT_TRUE(claim.ok());
        // Fires inside the pause below, while the claim is still held; the count is taken at once,
        // before the put-off step can run.
        QTimer::singleShot(0, [&] {
            connect();
            checksSeen = pod.framesWithCode(podcmd::CheckPod);
        });
        pause(1000);
        EXPECT_EQ(checksSeen, 0);
        EXPECT_TRUE(controller.connectionPutOff());
    }
    QElapsedTimer waited;
    waited.start();
    // The claim ended with the block above. Events have to be processed for the put-off step to
    // get its turn, and the five seconds keep a step that never comes from hanging the test.
    while (controller.connectionPutOff() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    EXPECT_FALSE(controller.connectionPutOff());
    // One frame in all: the first request sent none, and the put-off step ran once, not once for
    // each attempt.
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 1);
    EXPECT_TRUE(state.Connected);
}

TEST_F(PodConnection, PulledOutDuringTheSettle) {
    // The pod leaves while the step waits for it to settle: no verdict on a pod that is gone,
    // whether or not the USB notifier saw it leave.
    struct Case {
        const char* name;
        bool removalEvent;
    };
    for (const Case c : {Case{"with its removal event", true}, Case{"its port lost only", false}}) {
        SCOPED_TRACE(c.name);
        // The case before leaves an empty port list or a refusing transport, so both are put right
        // before the pod is pulled again.
        ports = {port(QStringLiteral("VEZEZ3410 Lane-Wise Pod"))};
        transport.setOpenFailure(TransportStatus::Ok);
        pod.clearFrames();
        // Queued before connect() but run only when the step waits and lets events through, which
        // places the removal in the middle of the step. Capturing c by reference is sound because
        // the timer fires before connect() returns.
        QTimer::singleShot(0, [&] {
            if (c.removalEvent) {
                ports.clear();
                controller.DeviceRemoved();
            } else {
                transport.close();
                transport.setOpenFailure(TransportStatus::NoDevice);
            }
        });
        connect();
        // PodRemoved must be the only status and no CheckPod may go out, so the step has to look
        // again after its wait before it talks to the pod.
        EXPECT_EQ(statuses, Statuses{PodStatus::PodRemoved});
        EXPECT_FALSE(state.PODCONNECT);
        EXPECT_FALSE(state.Charging);
        EXPECT_FALSE(chargeLoopOn);
        EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 0);
    }
}

}  // namespace
