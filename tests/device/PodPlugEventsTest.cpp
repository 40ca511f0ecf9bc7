// The pod arriving and leaving, through the fake USB notifier into the main window's handlers.
#include "support/PodFixture.h"

#include "device/MyMacUSBNotificationMBS.h"
#include "device/PodCommands.h"
#include "platform/usb/FakeUsbNotifier.h"

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::LogCapture;
using lanewise::testing::PodFixture;
using lanewise::testing::Statuses;

namespace {

// The pod's name stands in the middle, which is enough for a device name but would not do for a
// port name.
const QString kPodDevice = QStringLiteral("Lane-Wise VEZEZ3410 Pod");

// Drives arrivals and removals from the fake notifier through MyMacUSBNotificationMBS into the
// controller. The device's name and the port list are set apart from each other, so a test can
// make the two disagree.
class PodPlugEvents : public PodFixture {
protected:
    // The main window's notifier over a fake one; returns the fake.
    FakeUsbNotifier* makeNotifier(QStringList attached = {}) {
        auto fake = std::make_unique<FakeUsbNotifier>(std::move(attached));
        // Taken before the move, which hands ownership to plug. The pointer is good until plug is
        // replaced, so each call of makeNotifier ends the life of the fake returned before.
        FakeUsbNotifier* raw = fake.get();
        plug = std::make_unique<MyMacUSBNotificationMBS>(controller, std::move(fake));
        return raw;
    }
    std::unique_ptr<MyMacUSBNotificationMBS> plug;
};

// Building the notifier reports devices that are already there, so the connection step has run by
// the time makeNotifier returns. The keyboard listed first must not be taken for the pod: one
// CheckPod frame means one step.
TEST_F(PodPlugEvents, APodAttachedAtTheStartIsConnectedWhileTheNotifierIsBuilt) {
    makeNotifier({QStringLiteral("USB Keyboard"), kPodDevice});
    EXPECT_TRUE(plug->watching());
    ASSERT_GE(statuses.size(), 2);
    EXPECT_EQ(statuses[0], PodStatus::PodPlugged);
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 1);
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(state.PODCONNECT);
}

// An arrival starts the connection step only if the device's name is the pod's or the maker's and
// a pod port is listed. The last two rows each take away one of these: a pod without a port, then
// a mouse while a pod port is there.
TEST_F(PodPlugEvents, Arrivals) {
    struct Case {
        const char* name;
        QString device;
        QList<PortInfo> ports;
        bool connects;
    };
    const Case cases[] = {
        {"pod, its port listed", kPodDevice, {port(QStringLiteral("VEZEZ3410 Pod"))}, true},
        {"maker's name, three ports",
         QStringLiteral("Tessaline cradle"),
         {port(QStringLiteral("ttyS0")), port(QStringLiteral("ttyS1")),
          port(QStringLiteral("TessalinePod"))},
         true},
        {"pod, no serial port yet", kPodDevice, {}, false},
        {"another device", QStringLiteral("USB Mouse"), {port(QStringLiteral("VEZEZ3410"))}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeUsbNotifier* usb = makeNotifier();
        // Set after the notifier is built with nothing attached, so the list is first put to use
        // by the plug below.
        ports = c.ports;
        statuses.clear();
        pod.clearFrames();
        LogCapture log;
        usb->plug(c.device);
        // The line is logged for every arrival, also for those that are then passed over.
        EXPECT_EQ(log.count(QStringLiteral("deviceadded")), 1);
        EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), c.connects ? 1 : 0);
        EXPECT_EQ(statuses.count(PodStatus::PodPlugged), c.connects ? 1 : 0);
        if (!c.connects) {
            // An arrival that does not connect must stay silent, with no failure status for the
            // user to see.
            EXPECT_TRUE(statuses.isEmpty());
        }
    }
}

// A removal is judged by the ports that remain and not by the device that left. A port whose name
// starts as a pod's does keeps the connection, and then nothing may change. "USB Lane-Wise" would
// do for connecting but does not count here, so the connection ends.
TEST_F(PodPlugEvents, Removals) {
    struct Case {
        const char* name;
        QList<PortInfo> ports;
        bool ends;
    };
    const Case cases[] = {
        {"the pod's port is still listed", {port(QStringLiteral("TessalinePod 1"))}, false},
        {"only other ports", {port(QStringLiteral("ttyS0"))}, true},
        {"no serial port at all", {}, true},
        {"a Lane-Wise port does not keep it", {port(QStringLiteral("USB Lane-Wise"))}, true},
    };
    const QList<PortInfo> podPorts = ports;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row before leaves its own port list; building the notifier with the pod attached
        // needs the pod's port back in order to connect.
        ports = podPorts;
        FakeUsbNotifier* usb = makeNotifier({kPodDevice});
        // Without a live, charging connection the rows that end it would prove nothing, so the
        // test stops here if the set-up failed.
        ASSERT_TRUE(state.Connected);
        ASSERT_TRUE(state.Charging);
        // Changed only now, between connecting and unplugging, as the system's list would when a
        // device goes.
        ports = c.ports;
        statuses.clear();
        LogCapture log;
        usb->unplug(kPodDevice);
        EXPECT_EQ(log.count(QStringLiteral("different device removed")), c.ends ? 0 : 1);
        EXPECT_EQ(state.Connected, !c.ends);
        EXPECT_EQ(state.PODCONNECT, !c.ends);
        EXPECT_EQ(state.Charging, !c.ends);
        EXPECT_EQ(pod.charging(), !c.ends);
        EXPECT_EQ(chargeLoopOn, !c.ends);
        EXPECT_EQ(transport.isOpen(), !c.ends);
        EXPECT_EQ(statuses, c.ends ? Statuses{PodStatus::PodRemoved} : Statuses{});
        EXPECT_EQ(log.count(QStringLiteral("serial closed")), c.ends ? 1 : 0);
    }
}

// A mouse leaves, and no pod was ever connected, yet the handler reports PodRemoved: the port list
// holds no pod port, and that alone decides.
TEST_F(PodPlugEvents, AnyDeviceLeavingWithoutAPodPortEndsTheConnection) {
    FakeUsbNotifier* usb = makeNotifier({QStringLiteral("USB Mouse")});
    ports = {port(QStringLiteral("ttyS0"))};
    usb->unplug(QStringLiteral("USB Mouse"));
    EXPECT_EQ(statuses, Statuses{PodStatus::PodRemoved});
    EXPECT_FALSE(state.PODCONNECT);
    EXPECT_FALSE(chargeLoopOn);
}

// One notifier sees the pod go and come back. The removal must leave nothing behind that would
// stop the second connection, and the frames are cleared between the two so that the one CheckPod
// belongs to the return.
TEST_F(PodPlugEvents, PulledOutAndPluggedBackIn) {
    FakeUsbNotifier* usb = makeNotifier({kPodDevice});
    const QList<PortInfo> podPorts = ports;
    ports.clear();
    usb->unplug(kPodDevice);
    EXPECT_FALSE(state.Connected);
    EXPECT_FALSE(transport.isOpen());

    ports = podPorts;
    pod.clearFrames();
    usb->plug(kPodDevice);
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 1);
    EXPECT_TRUE(state.Connected);
    EXPECT_TRUE(state.PODCONNECT);
    EXPECT_TRUE(chargeLoopOn);
    EXPECT_TRUE(transport.isOpen());
}

// A notifier that can list nothing and watch nothing, as on a machine without udev.
class SilentNotifier : public UsbNotifier {
public:
    bool start() override { return false; }
};

// A notifier that fails to start leaves watching() false and reports no status; it must not get in
// the way of a connection step asked for directly.
TEST_F(PodPlugEvents, WithoutNotificationsTheProgramCarriesOn) {
    plug =
        std::make_unique<MyMacUSBNotificationMBS>(controller, std::make_unique<SilentNotifier>());
    EXPECT_FALSE(plug->watching());
    EXPECT_TRUE(statuses.isEmpty());
    connect();  // the window's own connection step still finds the pod
    EXPECT_TRUE(state.Connected);
}

}  // namespace
