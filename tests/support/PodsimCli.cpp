#include "support/PodsimCli.h"

#include "support/PortLock.h"

#include <vector>

namespace lanewise::testing {

namespace {
// Generous: a loaded machine may take seconds to start the simulator or to let it answer.
constexpr int kWaitMillis = 60000;
// Pseudo-terminals passed over at the most before the last one is taken as it is.
constexpr int kLockedTerminals = 8;

std::unique_ptr<QProcess> startSimulator(const QStringList& arguments) {
    auto process = std::make_unique<QProcess>();
    process->setProgram(QStringLiteral(PODSIM_CLI));
    process->setArguments(arguments);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start();
    return process;
}

QString firstLine(QProcess& process) {
    while (!process.canReadLine() && process.waitForReadyRead(kWaitMillis)) {
    }
    return QString::fromLocal8Bit(process.readLine()).trimmed();
}

void end(QProcess& process) {
    if (process.state() == QProcess::NotRunning) {
        return;
    }
    process.closeWriteChannel();
    process.terminate();
    if (!process.waitForFinished(kWaitMillis)) {
        process.kill();
        process.waitForFinished(kWaitMillis);
    }
}

}  // namespace

PodsimCli::PodsimCli(const QStringList& arguments) {
    // A port reached through its link locks under the link's own name, which no other process
    // shares; a port opened by its terminal's name may meet another process's lock. A locked
    // terminal is kept open while the next simulator starts, so that it gets another number.
    const bool openedByLink = arguments.contains(QStringLiteral("--link"));
    std::vector<std::unique_ptr<QProcess>> passedOver;
    for (int attempt = 0;; ++attempt) {
        process_ = startSimulator(arguments);
        port_ = process_->waitForStarted(kWaitMillis) ? firstLine(*process_) : QString();
        if (port_.isEmpty() || openedByLink || attempt == kLockedTerminals ||
            !portLockHeld(port_)) {
            break;
        }
        passedOver.push_back(std::move(process_));
    }
    for (const auto& process : passedOver) {
        end(*process);
    }
}

PodsimCli::~PodsimCli() {
    stop();
}

void PodsimCli::stop() {
    end(*process_);
}

QString PodsimCli::control(const QByteArray& line) {
    process_->write(line + '\n');
    process_->waitForBytesWritten(kWaitMillis);
    return firstLine(*process_);
}

int PodsimCli::exitCode() {
    process_->waitForFinished(kWaitMillis);
    return process_->exitCode();
}

QByteArray acceptedClockDate(const QStringList& lines) {
    const QString frameStart = QStringLiteral("link tx 00 00 FF FF FF FF 01 07 ");
    for (const QString& line : lines) {
        if (line.startsWith(frameStart) &&
            line.endsWith(QStringLiteral("cmd 07: Success Response 0"))) {
            return QByteArray::fromHex(line.mid(frameStart.size(), 8).toLatin1());
        }
    }
    return {};
}

}  // namespace lanewise::testing
