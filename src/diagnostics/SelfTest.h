#pragma once
// The pod and watch self-test and the watch refresh: core steps on the device link that write
// what they find into a diagnostics report.
//
// Each holds the link from its start to its end, so a second operation started from a handler
// that runs inside one of its waits is refused (the result false) and neither touches the port
// nor the report. A report whose window begins to close ends the operation at its next step;
// the communication bracket is closed on every way out.

#include "device/DeviceLink.h"
#include "diagnostics/RunReport.h"

namespace lanewise::diagnostics {

// The self-test: the pod's link checks with RTS off and on, then, once the pod has passed its
// loopback and the watch answers, the analog readings, the log bitmap, write protection, the
// power-on test and clock offset, the versions and settings words and the three user records.
bool PodDiagnostics(DeviceLink& link, RunReport& report);

// One read of the application version word through its high alias, without retries: the
// bytes that came back and the answer's two words, or "CRC fail".
bool WatchRefresh(DeviceLink& link, RunReport& report);

// The word the refresh reads.
inline constexpr quint32 kRefreshAddress = 0x88080004;

}  // namespace lanewise::diagnostics
