// Frames, the exchange of a frame and the pod check.
#include "device/DeviceLink.h"

#include "device/Crc32.h"
#include "device/DeviceLinkOperation.h"
#include "device/PodCommands.h"
#include "platform/DebugLog.h"

#include <algorithm>

namespace lanewise {

namespace {
constexpr qint64 kEchoLimitMicros = 65000;
constexpr qint64 kStatusLimitMicros = 20000;
constexpr qint64 kDrainMarginMicros = 50000;
constexpr qint64 kSettleLimitMicros = 20000;

QString hexBytes(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex(' ').toUpper());
}
}  // namespace

// The statuses that break out share the final NoDevice, as would a value outside the enum.
LinkStatus linkStatusOf(TransportStatus status) {
    switch (status) {
        case TransportStatus::Ok:
            return LinkStatus::Success;
        case TransportStatus::NoAccess:
        case TransportStatus::InUse:
            return LinkStatus::NoAccess;
        case TransportStatus::IoError:
            return LinkStatus::Protocol;
        case TransportStatus::NoDevice:
        case TransportStatus::Unsupported:
        case TransportStatus::NotOpen:
            break;
    }
    return LinkStatus::NoDevice;
}

DeviceLink::DeviceLink(DeviceLinkState& state, Transport* transport, DeviceLinkOptions options)
    : state_(state), transport_(transport), options_(options) {
    // The table must exist before any exchange can run.
    Make_Table32();
}

// ---- Frame -------------------------------------------------------------------------------

void DeviceLink::initialise_command() {
    // A refused hold leaves the frame untouched, so an exchange under way keeps the bytes it is
    // comparing its echo with.
    const auto hold = guard_.tryHold();
    if (!hold) {
        return;
    }
    startFrame(kFrameFill);
}

// The layout is two zero bytes, four fill bytes, byte 6 kept free for the word count, and the
// command code at byte 7. The count starts at -1, so byte 6 ends up one below the number of words:
// one word gives 0, three give 2.
void DeviceLink::startFrame(quint8 fill) {
    state_.command[0] = 0x00;
    state_.command[1] = 0x00;
    for (int i = 2; i <= 5; ++i) {
        state_.command[i] = fill;
    }
    state_.command_ptr = 7;
    state_.command_words = -1;
}

// The order is fixed, since add_CRC closes the frame over what has been added so far. A code with
// one word takes 7 + 1 + 4 + 4 = 16 bytes.
void DeviceLink::buildFrame(quint8 code, std::initializer_list<quint32> words) {
    initialise_command();
    add_command_byte(code);
    for (const quint32 w : words) {
        add_word(w);
    }
    add_CRC();
}

// Once the buffer is full a further byte is dropped without any report.
void DeviceLink::add_command_byte(quint8 b) {
    const auto hold = guard_.tryHold();
    if (!hold || state_.command_ptr < 0 ||
        state_.command_ptr >= static_cast<qint32>(state_.command.size())) {
        return;
    }
    state_.command[static_cast<std::size_t>(state_.command_ptr)] = b;
    ++state_.command_ptr;
}

void DeviceLink::add_word(quint32 w) {
    // add_command_byte takes its own hold while this one is in force, so the guard has to allow
    // nested holds.
    const auto hold = guard_.tryHold();
    if (!hold) {
        return;
    }
    // The least significant byte goes first: 0x12345678 is sent as 78 56 34 12.
    add_command_byte(static_cast<quint8>(w & 0xFF));
    add_command_byte(static_cast<quint8>((w >> 8) & 0xFF));
    add_command_byte(static_cast<quint8>((w >> 16) & 0xFF));
    add_command_byte(static_cast<quint8>((w >> 24) & 0xFF));
    ++state_.command_words;
}

void DeviceLink::add_CRC() {
    const auto hold = guard_.tryHold();
    if (!hold || state_.command_ptr < 7) {
        return;
    }
    // The count must be in place before the CRC is taken, because the CRC runs from byte 6. The
    // zeros and fill bytes in front are left out: with one word command_ptr is 12 and six bytes
    // are covered.
    state_.command[6] = static_cast<quint8>(state_.command_words & 0xFF);
    const quint32 crc = crc32::withTable(state_.CRC32Table, state_.command.data() + 6,
                                         static_cast<std::size_t>(state_.command_ptr - 6));
    add_command_byte(static_cast<quint8>(crc & 0xFF));
    add_command_byte(static_cast<quint8>((crc >> 8) & 0xFF));
    add_command_byte(static_cast<quint8>((crc >> 16) & 0xFF));
    add_command_byte(static_cast<quint8>((crc >> 24) & 0xFF));
}

void DeviceLink::Make_Table32() {
    crc32::fillTable(state_.CRC32Table);
}

// Works from the start of the buffer, where readReply puts a reply, not from byte 6 as add_CRC
// does for a frame to be sent. Lengths beyond the buffer are cut to its size.
quint32 DeviceLink::check_CRC(quint16 n) const {
    const std::size_t size = std::min<std::size_t>(n, state_.command.size());
    return crc32::bitwise(state_.command.data(), size);
}

quint32 DeviceLink::check_CRCt(qint32 n) const {
    const std::size_t size =
        n <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(n), state_.command.size());
    return crc32::withTable(state_.CRC32Table, state_.command.data(), size);
}

// ---- Exchange ----------------------------------------------------------------------------

LinkResult DeviceLink::send_command() {
    Operation op(*this);
    if (!op) {
        return refused();
    }
    return exchange(false);
}

LinkResult DeviceLink::check_pod() {
    Operation op(*this);
    if (!op) {
        return refused();
    }
    // The check frame is built here, without initialise_command: 0x55 in bytes 2 to 5.
    startFrame(kPodCheckFill);
    add_command_byte(podcmd::CheckPod);
    add_word(podcmd::CheckPod);
    add_CRC();
    return exchange(true);
}

// Reads what has already arrived without waiting. When refused, it leaves the buffer as it was and
// reports through lastStatus_ alone.
void DeviceLink::read_cmd_bytes(quint16 n) {
    Operation op(*this);
    if (!op) {
        lastStatus_ = LinkStatus::Busy;
        return;
    }
    const std::size_t count = std::min<std::size_t>(n, state_.command.size());
    for (std::size_t i = 0; i < count; ++i) {
        // A byte that has not arrived reads as 0; the caller's CRC check rejects it.
        state_.command[i] = takeByte().value_or(0);
    }
}

LinkResult DeviceLink::retried(quint32 tries, qint64 pauseMicros,
                               const std::function<void()>& build,
                               const std::function<Try(LinkResult&)>& judge) {
    // Held over all the tries and the pauses between them, so no other exchange can slip in
    // between two attempts.
    Operation op(*this);
    if (!op) {
        return refused();
    }
    // No try at all has nothing to show for it.
    LinkResult last{LinkStatus::Timeout, QString()};
    for (quint32 attempt = 1; attempt <= tries; ++attempt) {
        // Built anew for each try, because a reply is read into the same buffer as the frame and
        // overwrites it.
        build();
        last = exchange(false);
        switch (judge(last)) {
            case Try::Done:
            case Try::Gone:
                return last;
            case Try::Again:
                break;
        }
        // There is no pause after the last try, as nothing follows it.
        if (pauseMicros != kNoPause && attempt < tries) {
            pause(pauseMicros);
        }
    }
    return last;
}

// Success is looked at first, so a command that was acknowledged stays done even if the port has
// closed since.
DeviceLink::Try DeviceLink::acknowledged(const LinkResult& r) const {
    if (r.ok()) {
        return Try::Done;
    }
    return linkGone() ? Try::Gone : Try::Again;
}

DeviceLink::Try DeviceLink::replied(LinkResult& r, int n, qint64 limitMicros, Lead lead,
                                    bool bitwiseCheck) {
    // The status byte is not examined: the reply's CRC decides.
    if (linkGone()) {
        // A success is turned into Cancelled, because the reply can no longer be fetched; an
        // earlier failure keeps its own status.
        if (r.ok()) {
            r.status = lastStatus_ = LinkStatus::Cancelled;
        }
        return Try::Gone;
    }
    const bool read = readReply(n, limitMicros, lead, bitwiseCheck);
    // The status now speaks for the reply, while the text remains that of the exchange.
    r.status = lastStatus_;
    return read ? Try::Done : Try::Again;
}

LinkResult DeviceLink::refused() {
    lastStatus_ = LinkStatus::Busy;
    qCDebug(lcLanewise) << "link busy: a second exchange was refused";
    return {LinkStatus::Busy, QStringLiteral("Link busy")};
}

LinkResult DeviceLink::finish(QString text, LinkStatus status) {
    lastStatus_ = status;
    // The trace must take the text before the return moves it away.
    traceResult_ += QStringLiteral(": ") + text;
    return {status, std::move(text)};
}

// What is sent comes back on the receiving side, so the echo has to be read off and compared
// before the pod's own answer can be reached. The steps are: quiet and flush the line, write the
// frame, check the echo, then read one status byte. A pod check ends with the echo. Every way out
// goes through finish, which records the status and the trace text.
LinkResult DeviceLink::exchange(bool podCheck) {
    if (options_.commandStartLine && !podCheck) {
        qCDebug(lcLanewise) << "Start of command";
    }
    const qint32 length = state_.command_ptr;
    const auto shortEcho = [length](qint64 waitingBytes) {
        return QStringLiteral("Error %1 bytes sent %2 in buffer").arg(length - 1).arg(waitingBytes);
    };
    startTrace(length > 7 ? state_.command[7] : 0);
    cancelled_ = false;
    if (transport_ == nullptr || !transport_->isOpen()) {
        return finish(shortEcho(0), LinkStatus::NoDevice);
    }
    if (length < 8) {
        return finish(shortEcho(0), LinkStatus::Protocol);  // no frame was built
    }

    settleLine();
    transport_->flush();
    const QByteArray frame(reinterpret_cast<const char*>(state_.command.data()), length);
    traceSent_ = frame;
    transport_->write(frame);
    // The limit is twice the time the frame needs on the wire plus 50 ms, so a stuck port cannot
    // hold the exchange for good.
    transport_->drain(2 * transport_->settings().byteDoneMicros(length - 1) + kDrainMarginMicros);

    // The echo: the whole frame, or one byte less (a leading zero may be lost).
    const qint64 echoDeadline = nowMicros() + kEchoLimitMicros;
    waitForBytes(length, echoDeadline);
    if (linkGone()) {
        return finish(shortEcho(0), LinkStatus::Cancelled);
    }
    const qint64 arrived = waiting();
    if (podCheck) {
        qCDebug(lcLanewise).noquote() << QStringLiteral("check_pod nbytes   %1").arg(arrived);
    }
    // For a 16-byte frame 15 bytes are enough and 14 are not.
    if (arrived < length - 1) {
        const QString text = shortEcho(waiting());
        if (podCheck) {
            // Reading the partial echo out one byte at a time logs each byte beside the number
            // still waiting.
            for (qint64 i = 0; i < arrived; ++i) {
                const qint64 before = waiting();
                const std::optional<quint8> b = takeByte();
                qCDebug(lcLanewise).noquote()
                    << QStringLiteral("%1 %2").arg(before).arg(b.value_or(0));
            }
        }
        // Complete silence counts as a timeout; a partial echo shows that the line works but the
        // data is damaged.
        return finish(text, arrived == 0 ? LinkStatus::Timeout : LinkStatus::Protocol);
    }

    std::optional<quint8> first;
    // Skips the leading zeros, whether one or both came back, and stops at the first fill byte,
    // which is byte 2 of the frame. That is why the comparison below starts at byte 3.
    do {
        first = takeByteBy(echoDeadline);
    } while (first && *first == 0x00);
    const quint8 fill = podCheck ? kPodCheckFill : kFrameFill;
    if (!first || *first != fill) {
        return finish(podCheck ? QStringLiteral("First byte not 0x55")
                               : QStringLiteral("First byte not 0xff"),
                      linkGone() ? LinkStatus::Cancelled : LinkStatus::Protocol);
    }
    int differences = 0;
    for (qint32 j = 3; j < length; ++j) {
        const std::optional<quint8> b = takeByteBy(echoDeadline);
        // A byte that misses the deadline counts as a difference too, so the number covers lost
        // bytes as well as wrong ones.
        if (!b || *b != state_.command[static_cast<std::size_t>(j)]) {
            ++differences;
        }
    }
    if (differences > 0) {
        return finish(QStringLiteral("%1 errors in data sent").arg(differences),
                      linkGone() ? LinkStatus::Cancelled : LinkStatus::Protocol);
    }
    if (podCheck) {
        return finish(kPodCheckSuccess, LinkStatus::Success);
    }

    // The status byte gets 20 ms of its own, counted from the end of the echo check.
    if (!waitForBytes(1, nowMicros() + kStatusLimitMicros)) {
        return finish(QStringLiteral("Timeout"),
                      linkGone() ? LinkStatus::Cancelled : LinkStatus::Timeout);
    }
    const quint8 status = takeByte().value_or(0);
    return finish(QStringLiteral("Success Response %1").arg(status),
                  status == 0 ? LinkStatus::Success : LinkStatus::Protocol);
}

// A reply is n data bytes and a 4-byte CRC, read to the front of the command buffer over the
// frame. With n = 4 that makes 8 bytes, or 9 to wait for when a leading byte is always sent. False
// leaves the reason in lastStatus_.
bool DeviceLink::readReply(int n, qint64 limitMicros, Lead lead, bool bitwiseCheck) {
    const qint64 deadline = nowMicros() + limitMicros;
    const int total = n + 4;
    // Wait for the whole reply: what happens to be there at one instant may be a reply whose
    // last bytes are still on the wire.
    waitForBytes(lead == Lead::Always ? total + 1 : total, deadline);
    if (linkGone()) {
        lastStatus_ = LinkStatus::Cancelled;
        return false;
    }
    if (lead == Lead::Always) {
        takeByte();
    }
    // Counted after the leading byte is gone, so that the whole reply, CRC included, is still
    // there to read.
    if (waiting() < total) {
        lastStatus_ = LinkStatus::Timeout;
        traceResult_ += QStringLiteral("; reply short");
        return false;
    }
    auto& cmd = state_.command;
    const auto matches = [&] {
        // The received CRC is put together least significant byte first, the order in which
        // add_CRC writes it.
        const quint32 received =
            static_cast<quint32>(cmd[n]) | (static_cast<quint32>(cmd[n + 1]) << 8) |
            (static_cast<quint32>(cmd[n + 2]) << 16) | (static_cast<quint32>(cmd[n + 3]) << 24);
        return received == (bitwiseCheck ? check_CRC(static_cast<quint16>(n)) : check_CRCt(n));
    };
    for (int i = 0; i < total; ++i) {
        cmd[static_cast<std::size_t>(i)] = takeByte().value_or(0);
    }
    if (matches()) {
        lastStatus_ = LinkStatus::Success;
        return true;
    }
    // One leading byte before the reply: it shows as a CRC mismatch until the last byte is in.
    if (lead == Lead::Optional && waitForBytes(1, deadline)) {
        // Drops the first byte and moves the others down one place, then the late byte fills the
        // end: with a total of 8, bytes 1 to 7 go to 0 to 6 and the new one to 7. Copying towards
        // the front is allowed for overlapping ranges.
        std::copy(cmd.begin() + 1, cmd.begin() + total, cmd.begin());
        cmd[static_cast<std::size_t>(total - 1)] = takeByte().value_or(0);
        if (matches()) {
            lastStatus_ = LinkStatus::Success;
            return true;
        }
    }
    lastStatus_ = linkGone() ? LinkStatus::Cancelled : LinkStatus::DataFormat;
    traceResult_ += QStringLiteral("; reply CRC mismatch");
    return false;
}

// ---- Port access -------------------------------------------------------------------------

void DeviceLink::settleLine() {
    // The flush clears only what has arrived: the tail of an earlier answer that is still on
    // the wire would land in front of the next echo. Wait until the line has been quiet for
    // two byte times (bounded), so that the flush clears all of it.
    const qint64 quiet = std::max<qint64>(2 * transport_->settings().byteDoneMicros(0), 50);
    const qint64 limit = nowMicros() + kSettleLimitMicros;
    qint64 seen = waiting();
    // Each change in the count starts another quiet interval. The loop ends when one passes
    // without a change, or at the 20 ms limit on a line that never falls silent.
    while (nowMicros() < limit &&
           waitUntil([&] { return linkGone() || waiting() != seen; }, quiet)) {
        if (linkGone()) {
            return;
        }
        seen = waiting();
    }
}

// Asked again after each wait, since the port can be closed while the link is waiting.
bool DeviceLink::linkGone() const {
    return transport_ == nullptr || !transport_->isOpen();
}

// A port that is gone counts as having nothing waiting, so callers need no check of their own
// before asking.
qint64 DeviceLink::waiting() const {
    return linkGone() ? 0 : transport_->bytesAvailable();
}

bool DeviceLink::waitForBytes(qint64 count, qint64 deadline) {
    // Bytes already there count even if the deadline has passed.
    if (waiting() >= count) {
        return true;
    }
    waitUntil([&] { return linkGone() || waiting() >= count; }, deadline - nowMicros());
    if (linkGone()) {
        // Marks that the wait ended because the port went away, which a plain timeout does not do.
        cancelled_ = true;
        return false;
    }
    return waiting() >= count;
}

// Does not wait: an empty result means that the port is gone or that no byte could be read. Each
// byte taken is also noted in the trace.
std::optional<quint8> DeviceLink::takeByte() {
    if (linkGone()) {
        return std::nullopt;
    }
    char c = 0;
    if (transport_->read(&c, 1) != 1) {
        return std::nullopt;
    }
    const auto b = static_cast<quint8>(c);
    noteReceived(b);
    return b;
}

std::optional<quint8> DeviceLink::takeByteBy(qint64 deadline) {
    if (waiting() > 0 || waitForBytes(1, deadline)) {
        return takeByte();
    }
    return std::nullopt;
}

// ---- Trace -------------------------------------------------------------------------------

void DeviceLink::startTrace(quint8 code) {
    // The trace stays open after an exchange, so that reply bytes read later join the same line;
    // the next exchange writes it out before starting its own.
    emitTrace();
    tracing_ = true;
    traceSent_.clear();
    traceReceived_.clear();
    traceResult_ = QStringLiteral("cmd %1").arg(code, 2, 16, QLatin1Char('0'));
}

void DeviceLink::noteReceived(quint8 byte) {
    if (tracing_) {
        traceReceived_.append(static_cast<char>(byte));
    }
}

void DeviceLink::emitTrace() {
    if (!tracing_) {
        return;
    }
    // Cleared first, so a trace is written at most once, and dropped if debug output is off.
    tracing_ = false;
    if (lcLanewise().isDebugEnabled()) {
        qCDebug(lcLanewise).noquote() << "link tx" << hexBytes(traceSent_) << "rx"
                                      << hexBytes(traceReceived_) << "->" << traceResult_;
    }
}

}  // namespace lanewise
