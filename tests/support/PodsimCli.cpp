#include "support/PodsimCli.h"

namespace lanewise::testing {

namespace {
// Generous: a loaded machine may take seconds to start the simulator or to let it answer.
constexpr int kWaitMillis = 60000;
}  // namespace

PodsimCli::PodsimCli(const QStringList& arguments) {
    process_.setProgram(QStringLiteral(PODSIM_CLI));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (process_.waitForStarted(kWaitMillis)) {
        port_ = readLine();
    }
}

PodsimCli::~PodsimCli() {
    stop();
}

void PodsimCli::stop() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.closeWriteChannel();
    process_.terminate();
    if (!process_.waitForFinished(kWaitMillis)) {
        process_.kill();
        process_.waitForFinished(kWaitMillis);
    }
}

QString PodsimCli::readLine() {
    while (!process_.canReadLine() && process_.waitForReadyRead(kWaitMillis)) {
    }
    return QString::fromLocal8Bit(process_.readLine()).trimmed();
}

QString PodsimCli::control(const QByteArray& line) {
    process_.write(line + '\n');
    process_.waitForBytesWritten(kWaitMillis);
    return readLine();
}

int PodsimCli::exitCode() {
    process_.waitForFinished(kWaitMillis);
    return process_.exitCode();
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
