/*
 * Plays a serial port against a device model on simulated time. write() hands the model its bytes
 * at once, stamped with their start time, and replies stay with the model until the clock reaches
 * their arrival time, when collect() moves them into the receive buffer. nextWake() tells the
 * clock which moment matters next, so waits can jump there.
 */
#include "platform/serial/SimTransport.h"

#include <algorithm>

namespace lanewise {

SimTransport::SimTransport(SimulatedClock& clock, WireDevice& device)
    : clock_(clock), device_(device) {
    wakeId_ = clock_.addWakeSource([this] { return nextWake(); });
}

SimTransport::~SimTransport() {
    // The wake source captures this, so it must not outlive the transport.
    clock_.removeWakeSource(wakeId_);
}

qint64 SimTransport::nextWake() const {
    qint64 next = -1;
    quint8 byte = 0;
    qint64 at = 0;
    if (open_ && device_.peekOutgoing(&byte, &at)) {
        next = at;
    }
    // The earlier event wins: with a reply due at 500 and sending done at 300, the clock at 100
    // gets 300. With neither, the result is -1.
    if (open_ && sendingUntil_ > clock_.nowMicros() && (next < 0 || sendingUntil_ < next)) {
        next = sendingUntil_;
    }
    return next;
}

TransportStatus SimTransport::configure(const LineSettings& settings) {
    settings_ = settings;
    if (open_) {
        device_.lineChanged(settings_, clock_.nowMicros());
    }
    return TransportStatus::Ok;
}

TransportStatus SimTransport::open() {
    if (open_) {
        return TransportStatus::Ok;
    }
    if (openFailure_ != TransportStatus::Ok) {
        return openFailure_;
    }
    open_ = true;
    received_.clear();
    device_.portOpened(settings_, clock_.nowMicros());
    // The model hears of the opening first, then of the line levels set beforehand.
    device_.modemLines(dtr_, rts_, clock_.nowMicros());
    return TransportStatus::Ok;
}

void SimTransport::close() {
    if (!open_) {
        return;
    }
    open_ = false;
    received_.clear();
    device_.portClosed(clock_.nowMicros());
}

TransportStatus SimTransport::setDtr(bool on) {
    dtr_ = on;
    if (open_) {
        device_.modemLines(dtr_, rts_, clock_.nowMicros());
    }
    return TransportStatus::Ok;
}

TransportStatus SimTransport::setRts(bool on) {
    rts_ = on;
    if (open_) {
        device_.modemLines(dtr_, rts_, clock_.nowMicros());
    }
    return TransportStatus::Ok;
}

qint64 SimTransport::write(const QByteArray& bytes) {
    if (!open_) {
        return -1;
    }
    // A write made while earlier bytes are still on the wire starts after them: at time 1000 with
    // sending until 1400, it starts at 1400.
    const qint64 start = std::max(clock_.nowMicros(), sendingUntil_);
    sendingUntil_ = start + settings_.byteDoneMicros(bytes.size() - 1);
    written_ += bytes;
    ++writes_;
    device_.receive(bytes, settings_, start);
    return bytes.size();
}

bool SimTransport::drain(qint64 limitMicros) {
    if (!open_) {
        return false;
    }
    return waitUntil([this] { return !open_ || clock_.nowMicros() >= sendingUntil_; }, limitMicros);
}

void SimTransport::collect() {
    quint8 byte = 0;
    qint64 at = 0;
    const qint64 now = clock_.nowMicros();
    // Stops at the first byte still due, so bytes are delivered in the model's order.
    while (device_.peekOutgoing(&byte, &at) && at <= now) {
        received_.push_back(static_cast<char>(byte));
        device_.popOutgoing();
    }
}

qint64 SimTransport::bytesAvailable() {
    if (!open_) {
        return 0;
    }
    collect();
    return static_cast<qint64>(received_.size());
}

qint64 SimTransport::read(char* data, qint64 maxSize) {
    if (!open_) {
        return 0;
    }
    collect();
    // Takes what is there, up to maxSize, and leaves the rest for the next read.
    const qint64 n = std::min<qint64>(maxSize, static_cast<qint64>(received_.size()));
    std::copy_n(received_.begin(), n, data);
    received_.erase(received_.begin(), received_.begin() + n);
    return n;
}

void SimTransport::flush() {
    if (!open_) {
        return;
    }
    // Bytes still on their way arrive after the flush, as on a real line.
    collect();
    received_.clear();
}

}  // namespace lanewise
