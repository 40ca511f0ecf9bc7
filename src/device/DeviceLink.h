#pragma once
// The command protocol of the pod: request frames with their CRC-32, the exchange of a frame
// (echo, status byte), the reply readers of the watch and pod commands, charging by the DTR
// line and the communication bracket around longer operations.
//
// Every wait keeps the event loop turning, so other handlers run inside an exchange. The link
// therefore serves one exchange at a time: a command started from a handler that runs inside
// another command's wait is refused (LinkStatus::Busy) and touches neither the frame buffer
// nor the port.

#include "device/DeviceLinkState.h"
#include "platform/Waits.h"
#include "platform/serial/Transport.h"

#include <QString>
#include <functional>
#include <initializer_list>
#include <optional>

namespace lanewise {

// How the last exchange or reply read ended.
enum class LinkStatus {
    Success,
    Timeout,     // nothing, or not all of it, arrived within the step's limit
    Protocol,    // a wrong echo, or a status byte other than 0
    DataFormat,  // a reply whose CRC does not match
    NoAccess,    // the port could not be opened for lack of permission
    NoDevice,    // no port, or it is closed
    Cancelled,   // the port was closed while the exchange waited
    Busy,        // another exchange is under way
};

LinkStatus linkStatusOf(TransportStatus status);

// How an exchange or a command ended. The text is the exchange's own account of it ("Success
// Response 0", "Timeout", "3 errors in data sent"...), for the trace and the firmware loader's
// notes; the status is what callers decide by.
struct LinkResult {
    LinkStatus status = LinkStatus::Success;
    QString text;
    bool ok() const { return status == LinkStatus::Success; }
};

// The texts of the exchange that ended well: a command's status byte 0, the pod check's echo.
inline const QString kSuccessResponse0 = QStringLiteral("Success Response 0");
inline const QString kPodCheckSuccess = QStringLiteral("Success");

// Where one link's requests differ from the main window's: the upload window's own copy of
// the protocol reads the pod's converter once, without retrying, and notes in the debug log
// the start of each frame it sends.
struct DeviceLinkOptions {
    quint32 adcTries = 3;
    bool commandStartLine = false;
};

class DeviceLink {
public:
    DeviceLink(DeviceLinkState& state, Transport* transport, DeviceLinkOptions options = {});

    DeviceLinkState& state() { return state_; }
    const DeviceLinkState& state() const { return state_; }
    Transport* transport() const { return transport_; }
    const DeviceLinkOptions& options() const { return options_; }
    void setTransport(Transport* transport) { transport_ = transport; }
    // What EnableComms and DisableComms do to the charge-loop timer.
    void setChargeLoopSwitch(std::function<void(bool enabled)> enable) {
        chargeLoopSwitch_ = std::move(enable);
    }

    // Request frame: initialise_command, add_command_byte (the code), add_word per word,
    // add_CRC; then send_command.
    void initialise_command();
    void add_command_byte(quint8 b);
    void add_word(quint32 w);
    void add_CRC();
    void Make_Table32();
    // CRC-32 of command[0..n): bit by bit, and with CRC32Table.
    quint32 check_CRC(quint16 n) const;
    quint32 check_CRCt(qint32 n) const;

    // Sends the frame in command[0..command_ptr), checks the echo and reads the status byte.
    LinkResult send_command();
    // Reads n waiting bytes into command[0..n); never waits.
    void read_cmd_bytes(quint16 n);
    // Ok when the pod echoed the check frame: a pod that answers commands.
    LinkResult check_pod();
    // How the last send_command, check_pod or command ended.
    LinkStatus lastStatus() const { return lastStatus_; }

    // Watch memory, log flash and write protection, each up to `tries` times: the result of
    // the try that succeeded, or of the last one. What was read lands in word_read, page and
    // LogHeaders.
    LinkResult WriteWord(quint32 address, quint32 value, quint32 tries);
    LinkResult ReadWord(quint32 address, quint32 tries);
    LinkResult read_flash_page(quint32 address, quint32 tries);
    LinkResult erase_flash_page(quint32 address, quint32 tries);
    LinkResult GetLogHeader(quint32 tries);
    quint32 CountLogs() const;
    LinkResult EnableWRP();
    LinkResult DisableWRP();
    // Command 10, one try: the write-protection state, when its reply passed the CRC. Without
    // it, lastStatus() tells a reply that failed its CRC (DataFormat) from none (Timeout).
    std::optional<quint32> readWriteProtection();

    // Pod sensors, up to options().adcTries tries (three unless set): empty when no reply passed
    // its CRC or the port went away (lastStatus() tells which). A temperature is also empty for a
    // count of 0 or less (no watch seated), for a thermistor count above full scale (4095) and for
    // a channel without a sensor (only 0 and 2 have one). Volts of a count of 0 or less are the
    // count itself.
    std::optional<qint32> ReadADC(qint32 channel);
    std::optional<float> ReadTemperature(qint32 channel);
    std::optional<float> ReadVolts(qint32 channel);

    // Charging follows the DTR line; ChargeNormal gives its polarity.
    void ChargeOn();
    void ChargeOff();
    // The communication bracket: the charge loop pauses and charging is switched off for the
    // exchanges of a longer operation. Brackets nest; only the outermost DisableComms resumes.
    void EnableComms();
    void DisableComms();

    // Keeps the link for a sequence of commands: while the claim lives, commands started from
    // handlers that run inside its waits are refused. Test ok() before using the link.
    ReentryGuard::Hold claim() { return guard_.tryHold(); }
    bool busy() const { return guard_.held(); }

private:
    class Operation;
    enum class Lead { None, Optional, Always };

    // What one try of a command came to.
    enum class Try { Done, Again, Gone };
    // Runs a command as one operation, up to `tries` times: build makes the frame, judge reads
    // the exchange's result and may amend its status. Ends once judged done, when refused,
    // when the port went away, or after the last try. With kNoPause the next try follows at
    // once.
    static constexpr qint64 kNoPause = 0;
    LinkResult retried(quint32 tries, qint64 pauseMicros, const std::function<void()>& build,
                       const std::function<Try(LinkResult&)>& judge);
    // The judges: status 0 for commands that only answer with it; a reply that passes its CRC,
    // in command[0..n), for those that send data back.
    Try acknowledged(const LinkResult& r) const;
    Try replied(LinkResult& r, int n, qint64 limitMicros, Lead lead, bool bitwiseCheck);
    // The frame of a command with its words, CRC included.
    void buildFrame(quint8 code, std::initializer_list<quint32> words);
    // The head of a frame: two zeros and four bytes of fill; add_CRC puts in the word count.
    void startFrame(quint8 fill);
    // EnableWRP and DisableWRP: one try inside the communication bracket.
    LinkResult switchWRP(quint8 code);

    LinkResult exchange(bool podCheck);
    LinkResult refused();
    LinkResult finish(QString text, LinkStatus status);
    bool readReply(int n, qint64 limitMicros, Lead lead, bool bitwiseCheck);
    bool linkGone() const;
    void settleLine();
    qint64 waiting() const;
    bool waitForBytes(qint64 count, qint64 deadline);
    std::optional<quint8> takeByte();
    std::optional<quint8> takeByteBy(qint64 deadline);
    void startTrace(quint8 code);
    void noteReceived(quint8 byte);
    void emitTrace();
    void setDtrLevel(bool on);

    DeviceLinkState& state_;
    Transport* transport_;
    DeviceLinkOptions options_;
    std::function<void(bool)> chargeLoopSwitch_;
    ReentryGuard guard_;
    int operations_ = 0;
    LinkStatus lastStatus_ = LinkStatus::Success;
    bool cancelled_ = false;

    // The exchange being traced: what went out, what came back, how it ended.
    bool tracing_ = false;
    QByteArray traceSent_;
    QByteArray traceReceived_;
    QString traceResult_;
};

// Holds the communication bracket for a scope, closed whichever way the scope is left.
class CommsBracket {
public:
    explicit CommsBracket(DeviceLink& link) : link_(link) { link_.EnableComms(); }
    ~CommsBracket() { link_.DisableComms(); }
    CommsBracket(const CommsBracket&) = delete;
    CommsBracket& operator=(const CommsBracket&) = delete;

private:
    DeviceLink& link_;
};

}  // namespace lanewise
