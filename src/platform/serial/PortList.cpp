#include "platform/serial/PortList.h"

#include <QFileInfo>
#include <QSerialPortInfo>

namespace lanewise {

namespace {
PortListSource& portListSource() {
    static PortListSource source;
    return source;
}
}  // namespace

void setPortListSource(PortListSource source) {
    portListSource() = std::move(source);
}

QList<PortInfo> availablePorts() {
    if (portListSource()) {
        return portListSource()();
    }
    QList<PortInfo> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        port.location = info.systemLocation();
        port.name = port.description.isEmpty() ? info.portName() : port.description;
        ports.append(port);
    }
    const QString extra = qEnvironmentVariable("LANEWISE_EXTRA_PORTS");
    for (const QString& path : extra.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        PortInfo port;
        port.location = path;
        port.name = QFileInfo(path).fileName();
        ports.append(port);
    }
    return ports;
}

}  // namespace lanewise
