#pragma once
// The serial ports the system lists, with the names the pod is found by.

#include <QList>
#include <QString>
#include <functional>

namespace lanewise {

struct PortInfo {
    // The name the pod is recognised by: the USB product name when the system knows it,
    // otherwise the port's own name ("ttyUSB0").
    QString name;
    // What the transport opens ("/dev/ttyUSB0").
    QString location;
    QString description;
    QString manufacturer;
    QString serialNumber;
};

// The folder whose entries stand for ports ahead of the system's: a link named like a pod
// port ("VEZEZ3410-sim") that points at a simulator's pseudo-terminal is found like a pod.
inline constexpr const char* kPortDirVariable = "LANEWISE_PORT_DIR";

// The entries of the folder named by LANEWISE_PORT_DIR, in name order, each named by its own
// file name (an entry whose target is gone is left out), then the system's ports in its order.
QList<PortInfo> availablePorts();

// Test seam: while set, availablePorts() returns what it gives.
using PortListSource = std::function<QList<PortInfo>()>;
void setPortListSource(PortListSource source);

}  // namespace lanewise
