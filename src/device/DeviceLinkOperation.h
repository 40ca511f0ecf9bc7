#pragma once
// Inside the device link only: one command from start to end. It holds the link against a
// second exchange from a handler run inside its waits, and writes the hex trace of the last
// exchange when the outermost command ends.

#include "device/DeviceLink.h"

namespace lanewise {

class DeviceLink::Operation {
public:
    explicit Operation(DeviceLink& link) : link_(link), hold_(link.guard_.tryHold()) {
        if (hold_) {
            ++link_.operations_;
        }
    }
    ~Operation() {
        if (hold_ && --link_.operations_ == 0) {
            link_.emitTrace();
        }
    }
    Operation(const Operation&) = delete;
    Operation& operator=(const Operation&) = delete;
    explicit operator bool() const { return hold_.ok(); }

private:
    DeviceLink& link_;
    ReentryGuard::Hold hold_;
};

}  // namespace lanewise
