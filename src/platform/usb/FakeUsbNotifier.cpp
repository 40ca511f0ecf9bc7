/*
 * Holds a list of device names and turns changes to it into the notifier's signals, emitted before
 * start(), plug() or unplug() returns.
 */
#include "platform/usb/FakeUsbNotifier.h"

namespace lanewise {

FakeUsbNotifier::FakeUsbNotifier(QStringList attached, QObject* parent)
    : UsbNotifier(parent), attached_(std::move(attached)) {}

bool FakeUsbNotifier::start() {
    if (!started_) {
        started_ = true;
        // A copy is walked, because a slot run by the emit may plug or unplug and so change
        // attached_.
        const QStringList present = attached_;
        for (const QString& name : present) {
            emit DeviceAdded(device(name, false));
        }
    }
    return true;
}

void FakeUsbNotifier::plug(const QString& name) {
    attached_.append(name);
    if (started_) {
        emit DeviceAdded(device(name, true));
    }
}

void FakeUsbNotifier::unplug(const QString& name) {
    if (attached_.removeOne(name) && started_) {
        emit DeviceRemoved(device(name, true));
    }
}

UsbDevice FakeUsbNotifier::device(const QString& name, bool newDevice) const {
    UsbDevice d;
    d.NewDevice = newDevice;
    d.ClassName = QStringLiteral("usb_device");
    d.DeviceName = name;
    // The mask clears the sign bit, so the handle is never negative.
    d.DeviceHandle = static_cast<qint32>(qHash(name) & 0x7FFFFFFF);
    return d;
}

}  // namespace lanewise
