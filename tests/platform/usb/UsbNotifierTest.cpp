// The USB notifiers: the system's on udev, which must carry on where udev or a USB bus is
// missing, and the fake one the device tests drive.
#include "platform/usb/FakeUsbNotifier.h"
#include "platform/usb/UdevUsbNotifier.h"

#include <gtest/gtest.h>

#include <QList>

using namespace lanewise;

namespace {

struct Seen {
    QList<UsbDevice> added;
    QList<UsbDevice> removed;
    void watch(UsbNotifier& n) {
        QObject::connect(&n, &UsbNotifier::DeviceAdded,
                         [this](const UsbDevice& d) { added.append(d); });
        QObject::connect(&n, &UsbNotifier::DeviceRemoved,
                         [this](const UsbDevice& d) { removed.append(d); });
    }
};

TEST(UdevUsbNotifier, ReportsWhatIsAttachedAndCarriesOnWithoutUdev) {
    // On this machine there may be no udev daemon and no USB bus at all: the start must
    // neither fail hard nor report a device twice.
    UdevUsbNotifier notifier;
    Seen seen;
    seen.watch(notifier);
    const bool watching = notifier.start();
    for (const UsbDevice& d : seen.added) {
        EXPECT_FALSE(d.NewDevice);
        EXPECT_FALSE(d.DeviceName.isEmpty());
        EXPECT_EQ(d.ClassName, QStringLiteral("usb_device"));
    }
    const qsizetype listed = seen.added.size();
    EXPECT_EQ(notifier.start(), watching);
    EXPECT_EQ(seen.added.size(), listed);
    EXPECT_TRUE(seen.removed.isEmpty());
}

TEST(UsbNotifierFactory, TheSeamReplacesTheSystemNotifier) {
    setUsbNotifierFactory([](QObject* parent) {
        return std::make_unique<FakeUsbNotifier>(QStringList{QStringLiteral("VEZEZ3410")}, parent);
    });
    std::unique_ptr<UsbNotifier> made = createUsbNotifier();
    setUsbNotifierFactory({});
    ASSERT_NE(dynamic_cast<FakeUsbNotifier*>(made.get()), nullptr);
    EXPECT_NE(dynamic_cast<UdevUsbNotifier*>(createUsbNotifier().get()), nullptr);
}

TEST(FakeUsbNotifier, ArrivalsAndRemovalsAfterTheStart) {
    FakeUsbNotifier notifier({QStringLiteral("Hub")});
    Seen seen;
    seen.watch(notifier);
    notifier.plug(QStringLiteral("Early"));  // before the start: listed at the start
    ASSERT_TRUE(notifier.start());
    ASSERT_EQ(seen.added.size(), 2);
    EXPECT_FALSE(seen.added[1].NewDevice);
    notifier.plug(QStringLiteral("Pod"));
    notifier.unplug(QStringLiteral("Pod"));
    notifier.unplug(QStringLiteral("Never attached"));
    ASSERT_EQ(seen.added.size(), 3);
    EXPECT_TRUE(seen.added[2].NewDevice);
    ASSERT_EQ(seen.removed.size(), 1);
    EXPECT_EQ(seen.removed[0].DeviceName, QStringLiteral("Pod"));
}

}  // namespace
