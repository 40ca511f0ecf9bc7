#pragma once
// The transport on a real serial port (QSerialPort). Rates such as 250000 baud and two stop
// bits are set through the port's own settings; a port without modem lines (a pseudo-terminal)
// is used as it is.

#include "platform/serial/Transport.h"

#include <QSerialPort>

namespace lanewise {

class SerialTransport : public Transport {
public:
    SerialTransport();
    ~SerialTransport() override;

    void setPortName(const QString& name) override;
    QString portName() const override { return name_; }
    TransportStatus configure(const LineSettings& settings) override;
    LineSettings settings() const override { return settings_; }
    TransportStatus open() override;
    void close() override;
    bool isOpen() const override;
    TransportStatus setDtr(bool on) override;
    TransportStatus setRts(bool on) override;
    bool dtr() const override { return dtr_; }
    qint64 write(const QByteArray& bytes) override;
    bool drain(qint64 limitMicros) override;
    qint64 bytesAvailable() override;
    qint64 read(char* data, qint64 maxSize) override;
    void flush() override;
    void sleep(qint64 micros) override;

    // The system's words for the last failure, for the debug log.
    QString errorText() const { return lastError_; }

private:
    TransportStatus applySettings();
    TransportStatus noteError(const char* what);

    QSerialPort port_;
    QString name_;
    LineSettings settings_;
    bool dtr_ = false;
    bool rts_ = false;
    QString lastError_;
};

}  // namespace lanewise
