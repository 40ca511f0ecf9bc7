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

// The ports in the system's order. Paths named in the environment variable
// LANEWISE_EXTRA_PORTS (separated by ':') follow, each named by its file name, so that a
// simulator's pseudo-terminal link can stand in for the pod.
QList<PortInfo> availablePorts();

// Test seam: while set, availablePorts() returns what it gives.
using PortListSource = std::function<QList<PortInfo>()>;
void setPortListSource(PortListSource source);

}  // namespace lanewise
