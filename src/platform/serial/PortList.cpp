/*
 * Lists ports from scratch on each call. The only state kept is the replacement source, which,
 * while set, bypasses both the folder scan and the system query.
 */
#include "platform/serial/PortList.h"

#include <QDir>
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
    // An empty function turns the replacement off again, since availablePorts() tests it as a
    // bool.
    portListSource() = std::move(source);
}

QList<PortInfo> availablePorts() {
    if (portListSource()) {
        return portListSource()();
    }
    QList<PortInfo> ports;
    const QString folder = qEnvironmentVariable(kPortDirVariable);
    // Unset and empty are treated alike, because QDir with an empty path would scan the current
    // directory.
    if (!folder.isEmpty()) {
        const QDir dir(folder);
        const QFileInfoList entries =
            dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        for (const QFileInfo& entry : entries) {
            // A link left behind by a simulator that has ended would hide the real pod.
            if (entry.isDir() || !entry.exists()) {
                continue;
            }
            PortInfo port;
            port.location = entry.absoluteFilePath();
            port.name = entry.fileName();
            ports.append(port);
        }
    }
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        PortInfo port;
        port.description = info.description();
        port.manufacturer = info.manufacturer();
        port.serialNumber = info.serialNumber();
        port.location = info.systemLocation();
        port.name = port.description.isEmpty() ? info.portName() : port.description;
        ports.append(port);
    }
    return ports;
}

}  // namespace lanewise
