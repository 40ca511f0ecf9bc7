/*
 * Reports USB devices through libudev. start() sets up the monitor, lists what is attached and
 * then has a socket notifier call readEvents() whenever events wait. Both paths pass over entries
 * that are not whole devices and build their report with describe(). They share attached_: the
 * listing and each arrival store the report under the device's system path, and a removal takes it
 * out again.
 */
#include "platform/usb/UdevUsbNotifier.h"

#include "platform/DebugLog.h"

#include <libudev.h>
#include <unistd.h>
#include <QSocketNotifier>

namespace lanewise {

namespace {

QString text(const char* s) {
    return s != nullptr ? QString::fromUtf8(s).trimmed() : QString();
}

QString sysattr(udev_device* device, const char* name) {
    return text(udev_device_get_sysattr_value(device, name));
}

QString udevProperty(udev_device* device, const char* name) {
    return text(udev_device_get_property_value(device, name));
}

// A USB device's interfaces belong to the same subsystem with another devtype. The listing matches
// by subsystem alone, so without this test one device would be reported several times.
bool isUsbDevice(udev_device* device) {
    return text(udev_device_get_devtype(device)) == QLatin1String("usb_device");
}

}  // namespace

UdevUsbNotifier::UdevUsbNotifier(QObject* parent) : UsbNotifier(parent) {}

UdevUsbNotifier::~UdevUsbNotifier() {
    // The notifier goes first, as it watches the descriptor that dropping the monitor closes.
    delete notifier_;
    if (monitor_ != nullptr) {
        udev_monitor_unref(monitor_);
    }
    if (udev_ != nullptr) {
        udev_unref(udev_);
    }
}

bool UdevUsbNotifier::start() {
    // A second call lists nothing again and repeats the first answer. After a failed udev_new()
    // the pointer is still null, so the next call tries afresh.
    if (udev_ != nullptr) {
        return monitor_ != nullptr;
    }
    udev_ = udev_new();
    if (udev_ == nullptr) {
        qCDebug(lcLanewise) << "no udev: USB devices are not watched";
        return false;
    }

    // The monitor is set up before the listing, so that a device arriving in between is not
    // missed. Events come from the udev daemon once it has named the device; where no daemon
    // runs, straight from the kernel.
    const bool daemon = ::access("/run/udev/control", F_OK) == 0;
    monitor_ = udev_monitor_new_from_netlink(udev_, daemon ? "udev" : "kernel");
    if (monitor_ != nullptr &&
        (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "usb", "usb_device") < 0 ||
         udev_monitor_enable_receiving(monitor_) < 0)) {
        // A monitor that cannot be filtered or enabled is dropped, so that a null monitor_ alone
        // means arrivals and removals are not watched.
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }

    if (udev_enumerate* list = udev_enumerate_new(udev_)) {
        udev_enumerate_add_match_subsystem(list, "usb");
        udev_enumerate_scan_devices(list);
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(list)) {
            udev_device* device =
                udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry));
            // The device may have left since the scan; its entry is passed over.
            if (device == nullptr) {
                continue;
            }
            if (isUsbDevice(device)) {
                const UsbDevice found = describe(device, false);
                // Stored before the signal, so that the removal can be reported with the same name
                // and properties.
                attached_.insert(text(udev_device_get_syspath(device)), found);
                emit DeviceAdded(found);
            }
            udev_device_unref(device);
        }
        udev_enumerate_unref(list);
    }

    if (monitor_ == nullptr) {
        qCDebug(lcLanewise) << "USB monitor unavailable: arrivals and removals are not watched";
        return false;
    }
    // Events that came in during the listing wait in the socket and are read once the event loop
    // runs.
    notifier_ = new QSocketNotifier(udev_monitor_get_fd(monitor_), QSocketNotifier::Read);
    QObject::connect(notifier_, &QSocketNotifier::activated, this, [this] { readEvents(); });
    return true;
}

void UdevUsbNotifier::readEvents() {
    // The monitor's socket does not block: read until it is empty.
    while (monitor_ != nullptr) {
        // Each device received carries a reference that the loop must drop at its end, also for
        // actions that are not reported. Null means that nothing more waits.
        udev_device* device = udev_monitor_receive_device(monitor_);
        if (device == nullptr) {
            return;
        }
        const QString action = text(udev_device_get_action(device));
        const QString path = text(udev_device_get_syspath(device));
        if (isUsbDevice(device)) {
            if (action == QLatin1String("add")) {
                const UsbDevice arrived = describe(device, true);
                attached_.insert(path, arrived);
                emit DeviceAdded(arrived);
            } else if (action == QLatin1String("remove")) {
                UsbDevice left = attached_.take(path);
                // take() gives an empty UsbDevice for a path that was never stored; the report is
                // then built from what the event itself still carries.
                if (left.DeviceName.isEmpty()) {
                    left = describe(device, true);
                }
                // A device from the listing was stored with false, but its removal is an event
                // after the start, so the flag is set here.
                left.NewDevice = true;
                emit DeviceRemoved(left);
            }
        }
        udev_device_unref(device);
    }
}

UsbDevice UdevUsbNotifier::describe(udev_device* device, bool newDevice) const {
    UsbDevice d;
    d.NewDevice = newDevice;
    d.ClassName = text(udev_device_get_devtype(device));
    for (udev_list_entry* e = udev_device_get_properties_list_entry(device); e != nullptr;
         e = udev_list_entry_get_next(e)) {
        d.properties.insert(text(udev_list_entry_get_name(e)), text(udev_list_entry_get_value(e)));
    }
    // The product string the device gives; failing that, what the hardware database or the
    // udev rules named it; failing that, its identifiers.
    d.DeviceName = sysattr(device, "product");
    if (d.DeviceName.isEmpty()) {
        d.DeviceName = udevProperty(device, "ID_MODEL_FROM_DATABASE");
    }
    if (d.DeviceName.isEmpty()) {
        d.DeviceName = udevProperty(device, "ID_MODEL");
    }
    if (d.DeviceName.isEmpty()) {
        // With idVendor 1234 and idProduct 5678 the name becomes "USB device 1234:5678".
        const QString vendor = sysattr(device, "idVendor");
        const QString product = sysattr(device, "idProduct");
        d.DeviceName = vendor.isEmpty() ? udevProperty(device, "PRODUCT")
                                        : QStringLiteral("USB device %1:%2").arg(vendor, product);
    }
    // The bus goes in the upper half and the device number in the lower: bus 1, device 5 gives
    // 65536 + 5 = 65541. An attribute that is missing counts as 0.
    const int bus = sysattr(device, "busnum").toInt();
    const int number = sysattr(device, "devnum").toInt();
    d.DeviceHandle = (bus << 16) | number;
    return d;
}

}  // namespace lanewise
