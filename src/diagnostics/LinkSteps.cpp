/*
 * Reaches past the link's commands to its transport for RTS, flushing and the count of waiting
 * bytes. Without an open port that count is 0, so a pause runs to its limit.
 */
#include "diagnostics/LinkSteps.h"

#include "platform/Waits.h"

namespace lanewise::diagnostics {

void setRtsAndReset(DeviceLink& link, bool on) {
    Transport* port = link.transport();
    if (port == nullptr) {
        return;
    }
    // A port without modem lines answers Unsupported and works on.
    port->setRts(on);
    // A closed port still gets its RTS setting; only the flush needs it open.
    if (port->isOpen()) {
        port->flush();
    }
}

qint64 bytesWaiting(DeviceLink& link) {
    Transport* port = link.transport();
    return port != nullptr && port->isOpen() ? port->bytesAvailable() : 0;
}

void pauseForBytes(DeviceLink& link, qint64 limitMicros) {
    waitUntil([&] { return bytesWaiting(link) > 7; }, limitMicros);
}

}  // namespace lanewise::diagnostics
