#pragma once
// USB notifications from udev: the devices under /sys listed at the start, then the monitor's
// events on a socket notifier. Without udev, or where the monitor cannot be made (a container
// without netlink), it reports what it can list and stays silent afterwards.

#include "platform/usb/UsbNotifier.h"

#include <QHash>

struct udev;
struct udev_device;
struct udev_monitor;
class QSocketNotifier;

namespace lanewise {

class UdevUsbNotifier : public UsbNotifier {
    Q_OBJECT
public:
    explicit UdevUsbNotifier(QObject* parent = nullptr);
    ~UdevUsbNotifier() override;

    bool start() override;

private:
    void readEvents();
    UsbDevice describe(udev_device* device, bool newDevice) const;

    udev* udev_ = nullptr;
    udev_monitor* monitor_ = nullptr;
    QSocketNotifier* notifier_ = nullptr;
    // What was reported of each attached device, by its system path: a removal event no
    // longer carries the product string.
    QHash<QString, UsbDevice> attached_;
};

}  // namespace lanewise
