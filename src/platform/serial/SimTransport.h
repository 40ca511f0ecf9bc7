#pragma once
// A transport whose far end is a device model in the same process, on the simulated wait
// clock: bytes cross the wire at the configured speed, the model answers when the request has
// arrived, and a wait idles straight to the next byte. Tests and benchmarks need no real time.

#include "platform/Waits.h"
#include "platform/serial/Transport.h"

#include <deque>

namespace lanewise {

// The device at the far end of a simulated wire.
class WireDevice {
public:
    virtual ~WireDevice() = default;
    // The program opened or closed its end, or changed a modem line, at time `at`.
    virtual void portOpened(const LineSettings& settings, qint64 at) = 0;
    virtual void portClosed(qint64 at) = 0;
    virtual void lineChanged(const LineSettings& settings, qint64 at) = 0;
    virtual void modemLines(bool dtr, bool rts, qint64 at) = 0;
    // The program's bytes, sent with `settings`; byte k has fully arrived at
    // start + settings.byteDoneMicros(k).
    virtual void receive(const QByteArray& bytes, const LineSettings& settings, qint64 start) = 0;
    // The next byte toward the program and the time it has fully arrived; false when none is
    // on its way.
    virtual bool peekOutgoing(quint8* byte, qint64* arrivesAt) const = 0;
    virtual void popOutgoing() = 0;
};

class SimTransport : public Transport {
public:
    // The clock must be the wait clock while the transport is used; neither is owned.
    SimTransport(SimulatedClock& clock, WireDevice& device);
    ~SimTransport() override;

    void setPortName(const QString& name) override { name_ = name; }
    QString portName() const override { return name_; }
    TransportStatus configure(const LineSettings& settings) override;
    LineSettings settings() const override { return settings_; }
    TransportStatus open() override;
    void close() override;
    bool isOpen() const override { return open_; }
    TransportStatus setDtr(bool on) override;
    TransportStatus setRts(bool on) override;
    bool dtr() const override { return dtr_; }
    qint64 write(const QByteArray& bytes) override;
    bool drain(qint64 limitMicros) override;
    qint64 bytesAvailable() override;
    qint64 read(char* data, qint64 maxSize) override;
    void flush() override;
    void sleep(qint64 micros) override { pause(micros); }

    // Test seams: opening fails with this status while it is not Ok.
    void setOpenFailure(TransportStatus status) { openFailure_ = status; }
    // Everything the program has written since the transport was made.
    const QByteArray& written() const { return written_; }
    int writes() const { return writes_; }

private:
    void collect();
    qint64 nextWake() const;

    SimulatedClock& clock_;
    WireDevice& device_;
    int wakeId_ = 0;
    QString name_;
    LineSettings settings_;
    bool open_ = false;
    bool dtr_ = false;
    bool rts_ = false;
    TransportStatus openFailure_ = TransportStatus::Ok;
    qint64 sendingUntil_ = 0;
    std::deque<char> received_;
    QByteArray written_;
    int writes_ = 0;
};

}  // namespace lanewise
