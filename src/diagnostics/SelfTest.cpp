// The self-test's run: the bracket, the pod's two link checks, the watch gate and the order of
// the watch stages; and the watch refresh.
#include "diagnostics/SelfTest.h"

#include "device/PodCommands.h"
#include "diagnostics/LinkSteps.h"
#include "diagnostics/WatchStages.h"
#include "platform/Waits.h"

namespace lanewise::diagnostics {

namespace {
constexpr qint64 kSettleMicros = 3000000;
constexpr qint64 kRefreshReplyMicros = 20000;

quint32 commandWord(const DeviceLinkState& s, std::size_t at) {
    return static_cast<quint32>(s.command[at]) | (static_cast<quint32>(s.command[at + 1]) << 8) |
           (static_cast<quint32>(s.command[at + 2]) << 16) |
           (static_cast<quint32>(s.command[at + 3]) << 24);
}

// The run after the bracket has opened; it returns at the first step that finds the report's
// window closing.
void selfTest(DeviceLink& link, RunReport& report) {
    report.empty();

    // With RTS off a pod must not answer its link check.
    setRtsAndReset(link, false);
    report.reportLine(link.check_pod().text == kPodCheckSuccess ? QStringLiteral("Unconnect? ")
                                                                : QStringLiteral("Unconnect ok "));
    setRtsAndReset(link, true);
    if (report.closing()) {
        return;
    }
    pauseForBytes(link, kSettleMicros);
    if (report.closing()) {
        return;
    }

    if (link.check_pod().text != kPodCheckSuccess) {
        report.reportLine(QStringLiteral("Pod loopback? "));
        return;
    }
    report.reportLine(QStringLiteral("Pod loopback ok "));
    if (report.closing()) {
        return;
    }

    if (link.ReadADC(0).value_or(kAdcFailed) <= 0) {
        report.reportLine(QStringLiteral("Watch comms or no watch? "));
        return;
    }
    WatchStages stages(link, report);
    stages.run();
}
}  // namespace

bool PodDiagnostics(DeviceLink& link, RunReport& report) {
    const auto hold = link.claim();
    if (!hold) {
        return false;
    }
    CommsBracket bracket(link);
    selfTest(link, report);
    return true;
}

bool WatchRefresh(DeviceLink& link, RunReport& report) {
    const auto hold = link.claim();
    if (!hold) {
        return false;
    }
    CommsBracket bracket(link);
    link.initialise_command();
    link.add_command_byte(podcmd::ReadWord);
    link.add_word(kRefreshAddress);
    link.add_CRC();
    report.empty();
    link.send_command();
    if (report.closing()) {
        return true;
    }
    pauseForBytes(link, kRefreshReplyMicros);
    const qint64 waiting = bytesWaiting(link);
    report.addText(QStringLiteral("Bytesread %1 ").arg(waiting));
    if (bytesWaiting(link) != 8) {
        return true;  // a short or a long answer stays waiting, unread
    }
    link.read_cmd_bytes(8);
    const DeviceLinkState& s = link.state();
    const quint32 word = commandWord(s, 0);
    const quint32 crc = commandWord(s, 4);
    if (crc == link.check_CRC(4)) {
        report.addText(hexText(word) + QLatin1Char(' ') + hexText(crc));
    } else {
        report.addText(QStringLiteral("CRC fail"));
    }
    return true;
}

}  // namespace lanewise::diagnostics
