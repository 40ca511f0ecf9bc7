/*
 * Drives a QSerialPort and turns its errors into TransportStatus values. Settings, DTR and RTS are
 * remembered while the port is closed, and open() applies them, so they may be set in any order
 * beforehand. Waiting is done by polling with zero timeouts, and the timeout errors this raises
 * are cleared so that they don't pass for real failures. A lost device closes the port from inside
 * the error signal, so methods test isOpen() again after calls that can raise one.
 */
#include "platform/serial/SerialTransport.h"

#include "platform/DebugLog.h"
#include "platform/Waits.h"

#include <sys/ioctl.h>
#include <termios.h>

namespace lanewise {

namespace {

TransportStatus statusOf(QSerialPort::SerialPortError error) {
    switch (error) {
        case QSerialPort::NoError:
            return TransportStatus::Ok;
        case QSerialPort::DeviceNotFoundError:
        // A device that vanishes while open reports ResourceError, so it gives the same status as
        // one that was never there.
        case QSerialPort::ResourceError:
            return TransportStatus::NoDevice;
        case QSerialPort::PermissionError:
            return TransportStatus::NoAccess;
        case QSerialPort::UnsupportedOperationError:
            return TransportStatus::Unsupported;
        case QSerialPort::NotOpenError:
            return TransportStatus::NotOpen;
        default:
            return TransportStatus::IoError;
    }
}

QSerialPort::Parity qtParity(Parity parity) {
    switch (parity) {
        case Parity::Even:
            return QSerialPort::EvenParity;
        case Parity::Odd:
            return QSerialPort::OddParity;
        case Parity::None:
            break;
    }
    return QSerialPort::NoParity;
}

}  // namespace

SerialTransport::SerialTransport() {
    // A pod pulled out mid-exchange: the port is gone, so close it and let the link see that.
    QObject::connect(&port_, &QSerialPort::errorOccurred, &port_,
                     [this](QSerialPort::SerialPortError error) {
                         if (error == QSerialPort::ResourceError && port_.isOpen()) {
                             // The text is saved before close() so that errorText() can still tell
                             // why the port went away.
                             lastError_ = port_.errorString();
                             qCDebug(lcLanewise) << "serial port lost:" << name_ << lastError_;
                             port_.close();
                         }
                     });
}

SerialTransport::~SerialTransport() {
    close();
}

void SerialTransport::setPortName(const QString& name) {
    // Setting the same name again leaves an open port open; a different name closes it, and the
    // caller has to call open() for the new one.
    if (name != name_ && port_.isOpen()) {
        port_.close();
    }
    name_ = name;
}

TransportStatus SerialTransport::configure(const LineSettings& settings) {
    settings_ = settings;
    return port_.isOpen() ? applySettings() : TransportStatus::Ok;
}

TransportStatus SerialTransport::applySettings() {
    // The chain stops at the first setting the port refuses, so the error noted is that setting's.
    // A stopBits value other than 2 means one stop bit.
    const bool ok =
        port_.setBaudRate(settings_.baud) &&
        port_.setDataBits(static_cast<QSerialPort::DataBits>(settings_.dataBits)) &&
        port_.setParity(qtParity(settings_.parity)) &&
        port_.setStopBits(settings_.stopBits == 2 ? QSerialPort::TwoStop : QSerialPort::OneStop) &&
        port_.setFlowControl(QSerialPort::NoFlowControl);
    return ok ? TransportStatus::Ok : noteError("configure");
}

TransportStatus SerialTransport::noteError(const char* what) {
    // Status and text are read before clearError() wipes them.
    const TransportStatus status = statusOf(port_.error());
    lastError_ = port_.errorString();
    qCDebug(lcLanewise) << "serial" << what << name_ << lastError_;
    port_.clearError();
    // The caller already knows the step failed, so a port that reports no error still gives
    // IoError, never Ok.
    return status == TransportStatus::Ok ? TransportStatus::IoError : status;
}

TransportStatus SerialTransport::open() {
    if (port_.isOpen()) {
        return TransportStatus::Ok;
    }
    if (name_.isEmpty()) {
        return TransportStatus::NoDevice;
    }
    port_.setPortName(name_);
    if (!port_.open(QIODevice::ReadWrite)) {
        return noteError("open");
    }
    const TransportStatus configured = applySettings();
    if (configured != TransportStatus::Ok) {
        // A port that can't take the line settings is not left open, so a failed open() can simply
        // be tried again.
        port_.close();
        return configured;
    }
    // Modem lines are best effort: a pseudo-terminal has none and still carries bytes.
    if (!port_.setDataTerminalReady(dtr_) || !port_.setRequestToSend(rts_)) {
        port_.clearError();
    }
    return TransportStatus::Ok;
}

void SerialTransport::close() {
    if (port_.isOpen()) {
        port_.close();
    }
    port_.clearError();
}

bool SerialTransport::isOpen() const {
    return port_.isOpen();
}

TransportStatus SerialTransport::setDtr(bool on) {
    // Kept even if the port refuses it, so dtr() gives the level last asked for and the next
    // open() tries it again.
    dtr_ = on;
    if (!port_.isOpen()) {
        return TransportStatus::Ok;
    }
    if (!port_.setDataTerminalReady(on)) {
        port_.clearError();
        return TransportStatus::Unsupported;
    }
    return TransportStatus::Ok;
}

TransportStatus SerialTransport::setRts(bool on) {
    rts_ = on;
    if (!port_.isOpen()) {
        return TransportStatus::Ok;
    }
    if (!port_.setRequestToSend(on)) {
        port_.clearError();
        return TransportStatus::Unsupported;
    }
    return TransportStatus::Ok;
}

qint64 SerialTransport::write(const QByteArray& bytes) {
    if (!port_.isOpen()) {
        return -1;
    }
    // QSerialPort only queues the bytes here; drain() is what waits for them to leave.
    return port_.write(bytes);
}

bool SerialTransport::drain(qint64 limitMicros) {
    if (!port_.isOpen()) {
        return false;
    }
    const int fd = port_.handle();
    return waitUntil(
        [&] {
            if (!port_.isOpen()) {
                return true;
            }
            if (port_.bytesToWrite() > 0) {
                // A zero wait hands over what the port takes now without blocking. The driver's
                // queue is looked at only on a later poll, once Qt's own buffer is empty.
                port_.waitForBytesWritten(0);
                port_.clearError();
                return false;
            }
            // Bytes still in the driver or the adapter have not crossed the wire yet.
            int queued = 0;
            return ::ioctl(fd, TIOCOUTQ, &queued) != 0 || queued == 0;
        },
        limitMicros);
}

qint64 SerialTransport::bytesAvailable() {
    if (!port_.isOpen()) {
        return 0;
    }
    // Collects what the system has received even when no event has been processed since.
    port_.waitForReadyRead(0);
    if (port_.error() == QSerialPort::TimeoutError) {
        port_.clearError();
    }
    // The wait above can raise the error that closes the port, hence the second test.
    return port_.isOpen() ? port_.bytesAvailable() : 0;
}

qint64 SerialTransport::read(char* data, qint64 maxSize) {
    if (!port_.isOpen()) {
        return 0;
    }
    const qint64 n = port_.read(data, maxSize);
    // A failed read looks like an empty one; callers learn of a lost port from isOpen().
    return n < 0 ? 0 : n;
}

void SerialTransport::flush() {
    if (port_.isOpen()) {
        // Drops unsent output as well as unread input.
        port_.clear(QSerialPort::AllDirections);
        port_.clearError();
    }
}

void SerialTransport::sleep(qint64 micros) {
    pause(micros);
}

}  // namespace lanewise
