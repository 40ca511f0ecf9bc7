/*
 * Forwards USB arrivals and removals from the notifier it owns to the pod: an arrival passes on
 * the device's name, a removal passes on nothing about the device.
 */
#include "device/MyMacUSBNotificationMBS.h"

namespace lanewise {

MyMacUSBNotificationMBS::MyMacUSBNotificationMBS(PodController& pod,
                                                 std::unique_ptr<UsbNotifier> notifier,
                                                 QObject* parent)
    : QObject(parent), pod_(pod), notifier_(std::move(notifier)) {
    if (!notifier_) {
        return;
    }
    connect(notifier_.get(), &UsbNotifier::DeviceAdded, this,
            &MyMacUSBNotificationMBS::Event_DeviceAdded);
    connect(notifier_.get(), &UsbNotifier::DeviceRemoved, this,
            &MyMacUSBNotificationMBS::Event_DeviceRemoved);
    // Both signals must be connected before this, since devices already attached are reported
    // while the notifier starts and would otherwise go unheard.
    watching_ = notifier_->start();
}

MyMacUSBNotificationMBS::MyMacUSBNotificationMBS(PodController& pod, QObject* parent)
    : MyMacUSBNotificationMBS(pod, createUsbNotifier(), parent) {}

void MyMacUSBNotificationMBS::Event_DeviceAdded(const UsbDevice& device) {
    pod_.DeviceAdded(device.DeviceName);
}

void MyMacUSBNotificationMBS::Event_DeviceRemoved(const UsbDevice&) {
    pod_.DeviceRemoved();
}

}  // namespace lanewise
