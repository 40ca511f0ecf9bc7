#pragma once
// A table's next case on a pod and watch as they leave the factory: the fixture's simulator,
// link state and port are put back to their start, RTS on.

#include "device/DeviceLink.h"
#include "platform/serial/SimTransport.h"
#include "podsim/PodSimulator.h"

namespace lanewise::testing {

inline void freshPod(SimTransport& transport, podsim::PodSimulator& pod, DeviceLinkState& state,
                     DeviceLink& link) {
    transport.close();
    pod = podsim::PodSimulator();
    state = DeviceLinkState();
    link.Make_Table32();
    transport.setRts(true);
    transport.open();
}

}  // namespace lanewise::testing
