#pragma once
// The main window's USB notifier (MacPodPlug): a pod-like device arriving runs the connection
// step, and any device leaving while no pod port remains ends the connection. Built from the
// system's notifier, it reports the devices already attached before its constructor returns.

#include "device/PodController.h"
#include "platform/usb/UsbNotifier.h"

#include <QObject>
#include <memory>

namespace lanewise {

class MyMacUSBNotificationMBS : public QObject {
    Q_OBJECT
public:
    // The notifier's events go to the pod; neither outlives this object's use of it.
    MyMacUSBNotificationMBS(PodController& pod, std::unique_ptr<UsbNotifier> notifier,
                            QObject* parent = nullptr);
    // With the system's notifier.
    explicit MyMacUSBNotificationMBS(PodController& pod, QObject* parent = nullptr);

    void Event_DeviceAdded(const UsbDevice& device);
    void Event_DeviceRemoved(const UsbDevice& device);

    // False when the system gives no arrivals and removals (no udev): the pod is then only
    // found at the window's opening.
    bool watching() const { return watching_; }
    UsbNotifier* notifier() const { return notifier_.get(); }

private:
    PodController& pod_;
    std::unique_ptr<UsbNotifier> notifier_;
    bool watching_ = false;
};

}  // namespace lanewise
