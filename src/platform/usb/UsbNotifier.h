#pragma once
// Notifications of USB devices arriving and leaving. A notifier first reports every device
// that is attached when it starts (NewDevice false), then each arrival and removal as an event
// of the event loop. Where the system gives no notifications the program carries on without.

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace lanewise {

struct UsbDevice {
    QVariantMap properties;  // what the system knows of the device, by its own keys
    bool NewDevice = false;  // false for the devices reported at the start
    QString ClassName;
    QString DeviceName;  // the USB product string, as the pod is recognised by
    qint32 DeviceHandle = 0;
};

class UsbNotifier : public QObject {
    Q_OBJECT
public:
    explicit UsbNotifier(QObject* parent = nullptr) : QObject(parent) {}

    // Reports the attached devices before it returns, then watches. False when arrivals and
    // removals cannot be watched here; what could be listed has been reported all the same.
    virtual bool start() = 0;

signals:
    void DeviceAdded(const lanewise::UsbDevice& device);
    void DeviceRemoved(const lanewise::UsbDevice& device);
};

// The system's notifier (libudev).
std::unique_ptr<UsbNotifier> createUsbNotifier(QObject* parent = nullptr);

// Test seam: while set, createUsbNotifier() returns what it makes.
using UsbNotifierFactory = std::function<std::unique_ptr<UsbNotifier>(QObject* parent)>;
void setUsbNotifierFactory(UsbNotifierFactory factory);

}  // namespace lanewise
