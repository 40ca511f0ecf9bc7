// The pod arriving on and leaving the USB bus.
#include "device/PodController.h"
#include "device/PodDebug.h"

namespace lanewise {

void PodController::DeviceAdded(const QString& deviceName) {
    podDebug(QStringLiteral("deviceadded"));
    if (ports().isEmpty()) {
        return;
    }
    if (isPodDeviceName(deviceName)) {
        status(PodStatus::PodPlugged);
        podDebug(QStringLiteral("HrConnect enabled"));
        HrConnectMethod();
    }
}

void PodController::DeviceRemoved() {
    podDebug(QStringLiteral("device removed event"));
    // Which device left is not told by its name alone: while a pod port is listed, the pod
    // is still there.
    for (const PortInfo& port : ports()) {
        if (isPodPortPrefix(port.name)) {
            podDebug(QStringLiteral("different device removed"));
            return;
        }
    }
    podDebug(QStringLiteral("pod removed (device removed event)"));
    podRemoved();
}

void PodController::podRemoved() {
    podOpen_ = false;
    link_.ChargeOff();
    window_.chargeLoopTimer(false);
    status(PodStatus::PodRemoved);
    DeviceLinkState& s = link_.state();
    s.Connected = false;
    s.Charging = false;
    s.PODCONNECT = false;
    if (Transport* port = link_.transport();
        port != nullptr && port->open() == TransportStatus::Ok) {
        port->close();
        podDebug(QStringLiteral("serial closed"));
    }
    podDebug(QStringLiteral("Plug Pod Podremoved"));
}

}  // namespace lanewise
