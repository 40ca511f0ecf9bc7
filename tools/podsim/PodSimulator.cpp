/*
 * Plays the pod's end of the serial line, with the watch that sits in it, on times handed in by
 * the caller. In command mode receive() collects bytes with their arrival times, parse() cuts
 * frames out of them, and handleFrame() has answerCommand() act on the watch before it queues
 * echo, status and data. In memory-image mode the pod streams its whole image when the port opens
 * or a DTR pulse ends. Both ways end in send(), which puts each byte with its arrival time into
 * out_, where the host side peeks and pops. Faults set up beforehand are used up by takeFault()
 * along the way.
 */
#include "podsim/PodSimulator.h"

#include "device/Crc32.h"
#include "device/PodCommands.h"

#include <algorithm>

namespace lanewise::podsim {

namespace {
// A request whose bytes stop for this long is abandoned; the next bytes start afresh.
constexpr qint64 kFrameGapMicros = 20000;
// The end of the boot loader, the one area that write protection guards.
constexpr quint32 kBootLoaderEnd = 0x08004000;

// Low byte first. The casts through quint8 keep a byte of 0x80 or more from spreading its sign
// over the higher bits. Bytes i to i + 3 must exist.
quint32 wordAt(const QByteArray& bytes, int i) {
    return static_cast<quint32>(static_cast<quint8>(bytes[i])) |
           (static_cast<quint32>(static_cast<quint8>(bytes[i + 1])) << 8) |
           (static_cast<quint32>(static_cast<quint8>(bytes[i + 2])) << 16) |
           (static_cast<quint32>(static_cast<quint8>(bytes[i + 3])) << 24);
}

void appendWord(QByteArray& out, quint32 w) {
    for (int i = 0; i < 4; ++i) {
        out.append(static_cast<char>((w >> (8 * i)) & 0xFF));
    }
}

// The CRC covers the payload alone and goes out low byte first, the order wordAt reads.
QByteArray withCrc(const QByteArray& payload) {
    QByteArray out = payload;
    appendWord(out, crc32::of(payload));
    return out;
}

QByteArray wordWithCrc(quint32 w) {
    QByteArray payload;
    appendWord(payload, w);
    return withCrc(payload);
}

// A log of two sets at ring offset 0: a pool swim of 17 May 2012 at 07:30.
QByteArray sampleRing() {
    QByteArray ring(4096, static_cast<char>(0xFF));
    const QByteArray log = QByteArray::fromHex(
        "00000C07051E1100192D021034820000"
        "1400001412100080"
        "2800001913008100");
    ring.replace(0, log.size(), log);
    return ring;
}
}  // namespace

// Yields 4104 bytes: the ring cut or padded with 0xFF to 4096, the CRC, version, user and two
// zeros. Unlike in the command frames, the CRC stands high byte first.
QByteArray buildMemoryImage(const QByteArray& ring, quint8 version, quint8 user) {
    QByteArray image = ring.left(4096);
    if (image.size() < 4096) {
        image.append(QByteArray(4096 - image.size(), static_cast<char>(0xFF)));
    }
    const quint32 crc = crc32::bitwise(reinterpret_cast<const quint8*>(image.constData()), 4096);
    image.append(static_cast<char>((crc >> 24) & 0xFF));
    image.append(static_cast<char>((crc >> 16) & 0xFF));
    image.append(static_cast<char>((crc >> 8) & 0xFF));
    image.append(static_cast<char>(crc & 0xFF));
    image.append(static_cast<char>(version));
    image.append(static_cast<char>(user));
    image.append(QByteArray(2, '\0'));
    return image;
}

PodSimulator::PodSimulator() : imageRing_(sampleRing()) {
    // A cool, half-charged watch in a pod at room temperature.
    adc_[0].value = 2048;  // about 25 degrees at the battery
    adc_[1].value = 1638;  // 1.2 V reference
    adc_[2].value = 687;   // about 30 degrees in the pod
    adc_[3].value = 1365;  // charge signal while charging
    adc_[4].value = 2662;  // 3.9 V battery
}

// Dropping the script makes the new value hold from the next reading on. A channel out of range is
// ignored.
void PodSimulator::setAdc(int channel, qint32 value) {
    if (channel >= 0 && channel < static_cast<int>(adc_.size())) {
        adc_[static_cast<std::size_t>(channel)].value = value;
        adc_[static_cast<std::size_t>(channel)].script.clear();
    }
}

// Replaces what is left of an earlier script. Each reading takes one value and the last one then
// stays: a script of 5, 6 reads 5, 6, 6 and so on.
void PodSimulator::scriptAdc(int channel, std::vector<qint32> values) {
    if (channel >= 0 && channel < static_cast<int>(adc_.size())) {
        auto& ch = adc_[static_cast<std::size_t>(channel)];
        ch.script.assign(values.begin(), values.end());
    }
}

qint32 PodSimulator::adc(int channel) {
    if (channel < 0 || channel >= static_cast<int>(adc_.size())) {
        return 0;
    }
    auto& ch = adc_[static_cast<std::size_t>(channel)];
    if (!ch.script.empty()) {
        ch.value = ch.script.front();
        ch.script.pop_front();
    }
    // The zeros below go into a copy, so the stored value comes back once the watch is seated or
    // charging again. A scripted value is used up even when the reading is forced to 0.
    qint32 v = ch.value;
    if (!seated_ && (channel == 0 || channel == 4)) {
        v = 0;
    }
    if (channel == 3 && !charging()) {
        v = 0;
    }
    return v;
}

QByteArray PodSimulator::memoryImage() const {
    return buildMemoryImage(imageRing_, imageVersion_, imageUser_);
}

// Counts received frames, including those with a bad CRC and those an older pod left unanswered.
int PodSimulator::framesWithCode(quint8 code) const {
    return static_cast<int>(std::count_if(frames_.begin(), frames_.end(),
                                          [code](const auto& f) { return f.code == code; }));
}

LineSettings PodSimulator::podLine() const {
    return mode_ == PodMode::Command ? kCommandLine : kImageLine;
}

// ---- Wire --------------------------------------------------------------------------------

void PodSimulator::portOpened(const LineSettings& settings, qint64 at) {
    // hostLine_ has to be set and the queues emptied before startImage, which compares the line
    // settings and queues its bytes at once.
    portOpen_ = true;
    hostLine_ = settings;
    out_.clear();
    rx_.clear();
    rxTimes_.clear();
    lineFreeAt_ = at;
    if (mode_ == PodMode::MemoryImage) {
        startImage(at);
    }
}

void PodSimulator::portClosed(qint64 /*at*/) {
    portOpen_ = false;
    // The lines are reset here directly and not through modemLines, so closing the port does not
    // count as the end of a DTR pulse.
    dtr_ = false;
    rts_ = false;
    out_.clear();
    rx_.clear();
    rxTimes_.clear();
}

void PodSimulator::lineChanged(const LineSettings& settings, qint64 /*at*/) {
    hostLine_ = settings;
}

void PodSimulator::modemLines(bool dtr, bool rts, qint64 at) {
    // Both edges are worked out from the old states before these are overwritten; rtsChanged then
    // reads the new rts_.
    const bool pulseEnds = dtr_ && !dtr;
    const bool rtsWasOn = rts_;
    dtr_ = dtr;
    rts_ = rts;
    rtsChanged(rtsWasOn, at);
    if (pulseEnds && portOpen_ && mode_ == PodMode::MemoryImage) {
        // The older pod restarts on a DTR pulse and streams its image again from the start.
        startImage(at);
    }
}

void PodSimulator::receive(const QByteArray& bytes, const LineSettings& settings, qint64 start) {
    // At another speed or framing the pod hears only noise.
    if (!portOpen_ || settings != podLine() || bytes.isEmpty()) {
        return;
    }
    // The gap runs from the end of the last byte kept to the start of the new ones.
    if (!rxTimes_.empty() && start - rxTimes_.back() > kFrameGapMicros) {
        rx_.clear();
        rxTimes_.clear();
    }
    for (int k = 0; k < bytes.size(); ++k) {
        rx_.append(bytes[k]);
        // rxTimes_ holds one time for each byte of rx_; whatever removes bytes from one must
        // remove as many from the other.
        rxTimes_.push_back(start + settings.byteDoneMicros(k));
    }
    parse();
}

bool PodSimulator::peekOutgoing(quint8* byte, qint64* arrivesAt) const {
    if (out_.empty()) {
        return false;
    }
    *arrivesAt = out_.front().first;
    *byte = out_.front().second;
    return true;
}

void PodSimulator::popOutgoing() {
    if (!out_.empty()) {
        out_.pop_front();
    }
}

// Bytes never overlap on the line: a block starts at notBefore or when the last queued byte is
// through, whichever is later. The times in out_ therefore only rise, which dropOutgoingAfter
// relies on when it pops from the back. The return for empty input also protects out_.back()
// below.
void PodSimulator::send(const QByteArray& bytes, qint64 notBefore) {
    if (bytes.isEmpty()) {
        return;
    }
    const LineSettings line = podLine();
    const qint64 t0 = std::max(notBefore, lineFreeAt_);
    for (int k = 0; k < bytes.size(); ++k) {
        out_.emplace_back(t0 + line.byteDoneMicros(k), static_cast<quint8>(bytes[k]));
    }
    lineFreeAt_ = out_.back().first;
}

// Bytes that have arrived by the given time stay readable; those still on their way are dropped,
// and the line is free again from that moment.
void PodSimulator::dropOutgoingAfter(qint64 at) {
    while (!out_.empty() && out_.back().first > at) {
        out_.pop_back();
    }
    lineFreeAt_ = out_.empty() ? at : std::max(at, out_.back().first);
}

void PodSimulator::startImage(qint64 at) {
    // An image belongs to no frame, so a fault bound to an address must not match one left over
    // from an earlier command. The code -1 passed below likewise leaves out faults bound to a
    // command.
    frameAddress_ = -1;
    dropOutgoingAfter(at);
    // Returning here leaves the faults and imagesSent_ as they were, though the bytes still under
    // way are already gone.
    if (hostLine_ != kImageLine) {
        return;  // a port at another speed hears noise, not an image
    }
    QByteArray image = memoryImage();
    qint64 value = 0;
    // Index 4099 is the last byte of the image's CRC. This comes before the cut below, while the
    // image still has its full length.
    if (takeFault(FaultKind::BadImageCrc, -1)) {
        image[4099] = static_cast<char>(image[4099] ^ 0x01);
    }
    if (takeFault(FaultKind::ShortImage, -1, &value)) {
        image.chop(static_cast<qsizetype>(std::min<qint64>(value, image.size())));
    }
    // Appended after the cut, so a shortened image can have trailing bytes as well.
    if (takeFault(FaultKind::ImageTrail, -1, &value)) {
        image.append(QByteArray(static_cast<qsizetype>(value), static_cast<char>(0x55)));
    }
    qint64 delay = 0;
    // The fault that delays a command's echo delays the whole image here.
    takeFault(FaultKind::LateEcho, -1, &delay);
    qint64 pauseMicros = 0;
    if (takeFault(FaultKind::ImagePause, -1, &pauseMicros)) {
        const qsizetype half = image.size() / 2;
        send(image.left(half), at + turnaround_ + delay);
        // send() has moved lineFreeAt_ to the last byte of the first half, so the pause is counted
        // from there.
        send(image.mid(half), lineFreeAt_ + pauseMicros);
    } else {
        send(image, at + turnaround_ + delay);
    }
    ++imagesSent_;
}

// ---- Frames ------------------------------------------------------------------------------

void PodSimulator::parse() {
    for (;;) {
        int fillAt = -1;
        for (int i = 0; i + 3 < rx_.size(); ++i) {
            const auto b = static_cast<quint8>(rx_[i]);
            if ((b == kFrameFill || b == kPodCheckFill) && rx_[i + 1] == rx_[i] &&
                rx_[i + 2] == rx_[i] && rx_[i + 3] == rx_[i]) {
                fillAt = i;
                break;
            }
        }
        const auto dropFront = [this](int n) {
            rx_.remove(0, n);
            rxTimes_.erase(rxTimes_.begin(), rxTimes_.begin() + n);
        };
        if (fillAt < 0) {
            // The last five bytes may be the start of a frame, two zeros and three fill bytes, so
            // they are kept; anything before them is noise.
            if (rx_.size() > 5) {
                dropFront(static_cast<int>(rx_.size()) - 5);
            }
            return;
        }
        int start = fillAt;
        // At most two zeros before the fill count as part of the frame, and so they come back in
        // the echo.
        while (start > 0 && fillAt - start < 2 && rx_[start - 1] == '\0') {
            --start;
        }
        if (start > 0) {
            dropFront(start);
            fillAt -= start;
        }
        // The word count and the code have to be there before the length can be known.
        if (rx_.size() < fillAt + 6) {
            return;
        }
        const int words = static_cast<quint8>(rx_[fillAt + 4]) + 1;
        // With two leading zeros and one word, fillAt is 2 and the frame ends at 2 + 6 + 4 + 4 =
        // 16 bytes.
        const int end = fillAt + 6 + 4 * words + 4;
        if (rx_.size() < end) {
            return;
        }
        const QByteArray frame = rx_.left(end);
        // Read before dropFront removes the entry; the answer is timed from this last byte.
        const qint64 endTime = rxTimes_[static_cast<std::size_t>(end - 1)];
        dropFront(end);
        handleFrame(frame, fillAt, endTime);
    }
}

void PodSimulator::handleFrame(const QByteArray& frame, int fillAt, qint64 endTime) {
    ReceivedFrame f;
    f.fill = static_cast<quint8>(frame[fillAt]);
    const int words = static_cast<quint8>(frame[fillAt + 4]) + 1;
    f.code = static_cast<quint8>(frame[fillAt + 5]);
    for (int k = 0; k < words; ++k) {
        f.words.push_back(wordAt(frame, fillAt + 6 + 4 * k));
    }
    // The CRC covers the count byte, the code and the words, but neither the zeros nor the fill.
    const int covered = 2 + 4 * words;
    const QByteArray body = frame.mid(fillAt + 4, covered);
    f.crcOk = crc32::of(body) == wordAt(frame, fillAt + 4 + covered);
    // Set before the first takeFault below, because faults bound to an address compare with it.
    frameAddress_ = f.words.empty() ? -1 : static_cast<qint64>(f.words.front());
    frames_.push_back(f);
    if (mode_ != PodMode::Command) {
        return;  // an older pod answers no commands
    }

    const bool podCheck = f.fill == kPodCheckFill;
    Answer a;
    a.echo = frame;
    // A pod check is answered by the bare echo, without a status, and by silence if anything about
    // it is wrong.
    if (podCheck) {
        if (!f.crcOk || f.code != podcmd::CheckPod || checkSilenced()) {
            return;
        }
    } else if (!f.crcOk) {
        a.hasStatus = true;
        a.status = podstatus::BadFrameCrc;
    } else if (qint64 refusal = 0; takeFault(FaultKind::Status, f.code, &refusal)) {
        a.hasStatus = true;  // refused: the command is not carried out
        a.status = static_cast<quint8>(refusal);
    } else {
        answerCommand(f, a);
    }

    // Faults that change the echo are placed by the frame's own layout, before the echo moves.
    qint64 value = 0;
    // The command has been carried out by now, so a write has taken effect although the host hears
    // nothing at all.
    if (takeFault(FaultKind::NoEcho, f.code)) {
        return;
    }
    takeFault(FaultKind::LateEcho, f.code, &a.echoDelay);
    if (takeFault(FaultKind::CorruptEcho, f.code, &value)) {
        // value is the number of bytes to flip, counted from the second fill byte; the first one
        // has a fault of its own below.
        for (qint64 j = 0; j < value && fillAt + 1 + j < a.echo.size(); ++j) {
            const int i = fillAt + 1 + static_cast<int>(j);
            a.echo[i] = static_cast<char>(a.echo[i] ^ 0x01);
        }
    }
    if (takeFault(FaultKind::WrongFirstByte, f.code)) {
        a.echo[fillAt] = static_cast<char>(0xFE);
    }
    if (takeFault(FaultKind::ShortEcho, f.code, &value)) {
        a.echo.remove(0, static_cast<qsizetype>(std::min<qint64>(value, a.echo.size())));
    }
    if (takeFault(FaultKind::ExtraZeros, f.code, &value)) {
        a.echo.prepend(QByteArray(static_cast<qsizetype>(value), '\0'));
    }
    // Without the status the data goes too, as the pod sends data only behind a status.
    if (!podCheck && a.hasStatus) {
        if (takeFault(FaultKind::NoStatus, f.code)) {
            a.hasStatus = false;
            a.data.clear();
        }
    }
    if (!a.data.isEmpty()) {
        // The last byte belongs to the CRC only until bytes are cut off or added, so this fault
        // comes first.
        if (takeFault(FaultKind::BadCrc, f.code)) {
            a.data[a.data.size() - 1] = static_cast<char>(a.data[a.data.size() - 1] ^ 0x01);
        }
        if (takeFault(FaultKind::MissingBytes, f.code, &value)) {
            a.data.chop(static_cast<qsizetype>(std::min<qint64>(value, a.data.size())));
        }
        if (takeFault(FaultKind::ExtraLead, f.code, &value)) {
            a.data.prepend(QByteArray(static_cast<qsizetype>(value), static_cast<char>(0xA5)));
        }
        if (takeFault(FaultKind::ExtraTrail, f.code, &value)) {
            a.data.append(QByteArray(static_cast<qsizetype>(value), static_cast<char>(0x5A)));
        }
        takeFault(FaultKind::LateData, f.code, &a.dataDelay);
    }

    // Status and data are given the same earliest time as the echo; send() lines them up behind it
    // without a gap. A data delay counts from the end of the status byte.
    const qint64 answerAt = endTime + turnaround_ + a.echoDelay;
    send(a.echo, answerAt);
    if (a.hasStatus) {
        send(QByteArray(1, static_cast<char>(a.status)), answerAt);
        send(a.data, (a.dataDelay > 0 ? lineFreeAt_ + a.dataDelay : answerAt));
    }
}

// Carries out one command whose CRC is good and fills in status and data. In the switch a return
// ends a finished case, while a break means wrong arguments and leads to the BadArguments at the
// bottom. The check for a seated watch comes first, so without a watch even a malformed command
// gets NoWatch.
void PodSimulator::answerCommand(const ReceivedFrame& f, Answer& a) {
    using namespace podcmd;
    a.hasStatus = true;
    const auto& w = f.words;
    const auto argumentsAre = [&](std::size_t n) { return w.size() == n; };
    // Codes 0 to 10 but the ADC read go on to the watch.
    if (!seated_ && f.code != ReadADC && f.code <= ReadWRP) {
        a.status = podstatus::NoWatch;
        return;
    }
    switch (f.code) {
        case WriteWord:
            if (!argumentsAre(2)) {
                break;
            }
            watch_.setWord(w[0], w[1]);
            return;
        case ReadWord:
            if (!argumentsAre(1)) {
                break;
            }
            // The high alias of the application version reads the same word.
            a.data = wordWithCrc(watch_.word(
                w[0] == watchmap::ApplicationVersionHigh ? watchmap::ApplicationVersion : w[0]));
            return;
        case WriteBlock:
            // The address and 32 words, that is 128 bytes.
            if (!argumentsAre(33)) {
                break;
            }
            // Write protection guards the boot loader alone: the application and its
            // information block are written with it on.
            if (watch_.writeProtected && w[0] < kBootLoaderEnd &&
                w[0] + 128 > watchmap::BootLoader) {
                a.status = podstatus::WriteProtected;
                return;
            }
            for (std::size_t j = 0; j < 32; ++j) {
                watch_.setWord(w[0] + static_cast<quint32>(4 * j), w[1 + j]);
            }
            return;
        case ReadADC:
            if (!argumentsAre(1)) {
                break;
            }
            a.data = wordWithCrc(static_cast<quint32>(adc(static_cast<int>(w[0]))));
            return;
        case ReadFlashPage:
            if (!argumentsAre(2) || w[1] != 256) {
                break;
            }
            a.data = withCrc(watch_.flash(w[0], 256));
            return;
        case EraseFlashPage: {
            // The address, the size 256 and 64 words of new page content: this command writes what
            // it is given.
            if (!argumentsAre(66) || w[1] != 256) {
                break;
            }
            QByteArray bytes;
            for (std::size_t j = 2; j < 66; ++j) {
                appendWord(bytes, w[j]);
            }
            watch_.setFlash(w[0], bytes);
            // The slot's bitmap bit is cleared only when a page is filled with 0xFF from a page
            // boundary: address 512 clears slot 2. Other content leaves the bit as it was.
            if (bytes.count(static_cast<char>(0xFF)) == bytes.size() && w[0] % 256 == 0) {
                watch_.setLogStart(static_cast<int>((w[0] % watchmap::LogFlashSize) / 256), false);
            }
            return;
        }
        case GetLogHeader: {
            if (!argumentsAre(1) || w[0] != 128) {
                break;
            }
            const QByteArray bitmap(reinterpret_cast<const char*>(watch_.bitmap().data()), 128);
            // The leading zero stands outside the CRC, which makes the answer 1 + 128 + 4 = 133
            // bytes.
            a.data = QByteArray(1, '\0') + withCrc(bitmap);
            return;
        }
        case SetDateTime:
            if (!argumentsAre(2)) {
                break;
            }
            // Each field is one plain binary byte: a first word of 0x000E0511 sets day 17, month 5
            // and year 14, and a second word of 0x00071E05 sets 07:30:05.
            watch_.clock.set = true;
            watch_.clock.day = static_cast<int>(w[0] & 0xFF);
            watch_.clock.month = static_cast<int>((w[0] >> 8) & 0xFF);
            watch_.clock.year = static_cast<int>((w[0] >> 16) & 0xFF);
            watch_.clock.second = static_cast<int>(w[1] & 0xFF);
            watch_.clock.minute = static_cast<int>((w[1] >> 8) & 0xFF);
            watch_.clock.hour = static_cast<int>((w[1] >> 16) & 0xFF);
            return;
        // The one argument has to be present, but its value is not looked at.
        case EnableWRP:
        case DisableWRP:
            if (!argumentsAre(1)) {
                break;
            }
            watch_.writeProtected = f.code == EnableWRP;
            return;
        case ReadWRP:
            if (!argumentsAre(1)) {
                break;
            }
            a.data = wordWithCrc(watch_.writeProtected ? 1 : 0);
            return;
        default:
            a.status = podstatus::UnknownCommand;
            return;
    }
    a.status = podstatus::BadArguments;
}

// Acts on the rising edge only, and only in command mode with the port open. With no bytes set up,
// send() does nothing.
void PodSimulator::rtsChanged(bool wasOn, qint64 at) {
    if (!wasOn && rts_ && portOpen_ && mode_ == PodMode::Command) {
        send(bytesOnRtsRise_, at + turnaround_);
    }
}

// Finds the first fault that fits; a negative command or address in it fits everything. A hit uses
// up one of its times, so ask only where the effect is then applied. value is written on a hit
// alone, and callers' defaults survive a miss.
bool PodSimulator::takeFault(FaultKind kind, int code, qint64* value) {
    const auto it = std::find_if(faults_.begin(), faults_.end(), [&](const Fault& f) {
        return f.kind == kind && (f.command < 0 || f.command == code) &&
               (f.address < 0 || f.address == frameAddress_);
    });
    if (it == faults_.end()) {
        return false;
    }
    if (value != nullptr) {
        *value = it->value;
    }
    // A fault with times 2 strikes twice and is then removed; one with 0 or less stays for good.
    // it is invalid after the erase, so its value is copied out beforehand.
    if (it->times > 0 && --it->times == 0) {
        faults_.erase(it);
    }
    return true;
}

}  // namespace lanewise::podsim
