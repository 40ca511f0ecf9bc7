#pragma once
// A notifier whose devices a test plugs in and pulls out by name.

#include "platform/usb/UsbNotifier.h"

#include <QStringList>

namespace lanewise {

class FakeUsbNotifier : public UsbNotifier {
    Q_OBJECT
public:
    // Devices attached before the start, reported by start().
    explicit FakeUsbNotifier(QStringList attached = {}, QObject* parent = nullptr);

    bool start() override;
    bool started() const { return started_; }

    // An arrival and a removal, reported at once (nothing is reported before the start).
    void plug(const QString& name);
    void unplug(const QString& name);
    const QStringList& attached() const { return attached_; }

private:
    UsbDevice device(const QString& name, bool newDevice) const;

    QStringList attached_;
    bool started_ = false;
};

}  // namespace lanewise
