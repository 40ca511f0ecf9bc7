#pragma once
// What the pod's status line says, as the device layer reports it; the main window puts each
// into the user's language.

namespace lanewise {

enum class PodStatus {
    // The charge loop, at the end of every tick.
    ChargeWatchConnected,
    ChargeNoWatch,
    ChargeTooHot,
    ChargeCharging,
    ChargeNotCharging,
    ChargeOff,  // the four-hour limit
    // The two start-up timers.
    HrConnectSearching,
    InitialPluginPlugPod,
    // The connection step's outcomes.
    HrConnectNoPod,
    HrConnectPortNotOpened,
    HrConnectNoAccess,
    HrConnectWatchFound,
    HrConnectCharging,
    HrConnectCharged,
    HrConnectTooHot,
    HrConnectNoWatch,
    HrConnectOlderPod,
    // The pod arriving and leaving; a port lost while in use counts as leaving.
    PodPlugged,
    PodRemoved,
    // The FTDI port query: the bridge's driver library is not installed. Kept last: the
    // status line's tests go through every status up to it.
    FtdiNotAvailable,
};

}  // namespace lanewise
