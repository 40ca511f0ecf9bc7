#pragma once
// The byte pipe under the device link. A real serial port and the in-process simulator serve
// it alike, so the protocol above never knows which one it talks to.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace lanewise {

enum class Parity { None, Even, Odd };

struct LineSettings {
    qint32 baud = 115200;
    int dataBits = 8;
    Parity parity = Parity::None;
    int stopBits = 1;

    // Bits one byte takes on the wire: the start bit, data, parity and stop bits.
    int bitsPerByte() const { return 1 + dataBits + (parity == Parity::None ? 0 : 1) + stopBits; }
    // When byte index (counted from 0) of a run that began at 0 has fully crossed the wire.
    qint64 byteDoneMicros(qint64 index) const {
        return ((index + 1) * bitsPerByte() * 1000000 + baud - 1) / baud;
    }
    bool operator==(const LineSettings&) const = default;
};

// The two line settings of the pod: command mode and the memory-image stream.
inline constexpr LineSettings kCommandLine{250000, 8, Parity::None, 2};
inline constexpr LineSettings kImageLine{115200, 8, Parity::None, 1};

enum class TransportStatus {
    Ok,
    NoDevice,     // no such port, or it is gone
    NoAccess,     // the system refuses us the port
    InUse,        // another program holds it
    Unsupported,  // the port cannot do what was asked (a modem line on a pseudo-terminal)
    IoError,
    NotOpen,
};

class Transport {
public:
    virtual ~Transport() = default;

    virtual void setPortName(const QString& name) = 0;
    virtual QString portName() const = 0;
    // Speed and framing; kept for the next opening and applied at once to an open port.
    virtual TransportStatus configure(const LineSettings& settings) = 0;
    virtual LineSettings settings() const = 0;
    // Ok also when the port was open already.
    virtual TransportStatus open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Modem lines. The level is kept while the port is closed and applied when it opens; a
    // port without modem lines answers Unsupported and works on.
    virtual TransportStatus setDtr(bool on) = 0;
    virtual TransportStatus setRts(bool on) = 0;
    virtual bool dtr() const = 0;
    // Queues bytes for sending; the count queued, -1 when the port is not open.
    virtual qint64 write(const QByteArray& bytes) = 0;
    // Returns once everything written has left the port, or when limitMicros have passed.
    virtual bool drain(qint64 limitMicros) = 0;
    // Received bytes not yet read, brought up to date at each call.
    virtual qint64 bytesAvailable() = 0;
    // Reads up to maxSize received bytes; never waits.
    virtual qint64 read(char* data, qint64 maxSize) = 0;
    // Empties the send and the receive buffer.
    virtual void flush() = 0;
    // Lets time pass with the event loop turning.
    virtual void sleep(qint64 micros) = 0;
};

}  // namespace lanewise
