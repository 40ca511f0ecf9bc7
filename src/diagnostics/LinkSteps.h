#pragma once
// Inside the diagnostics only: what their steps do to the pod's port beside the link's own
// commands (the RTS line, the serial control's reset, the count of waiting bytes), and the
// pause that ends early once an answer's worth of bytes is waiting.

#include "device/DeviceLink.h"

namespace lanewise::diagnostics {

// Sets RTS and resets the port (its buffers are emptied).
void setRtsAndReset(DeviceLink& link, bool on);
// Received bytes waiting; 0 without an open port.
qint64 bytesWaiting(DeviceLink& link);
// Turns the event loop until more than 7 bytes wait or limitMicros have passed; at least one
// turn. None of the bytes is read.
void pauseForBytes(DeviceLink& link, qint64 limitMicros);

}  // namespace lanewise::diagnostics
