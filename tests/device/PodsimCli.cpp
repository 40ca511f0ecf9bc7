/*
 * Runs the program named by PODSIM_CLI as a child process for as long as a PodsimCli object lives,
 * taking the port name from the first line it prints, and picks a clock date out of logged link
 * lines.
 */
#include "PodsimCli.h"

namespace lanewise::testing {

PodsimCli::PodsimCli(const QStringList& arguments) {
    process_.setProgram(QStringLiteral(PODSIM_CLI));
    process_.setArguments(arguments);
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (process_.waitForStarted(5000)) {
        // Output may arrive in pieces, so this loops until a whole line is there.
        while (!process_.canReadLine() && process_.waitForReadyRead(5000)) {
        }
        port_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
    }
}

PodsimCli::~PodsimCli() {
    process_.closeWriteChannel();
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QByteArray acceptedClockDate(const QStringList& lines) {
    const QString frameStart = QStringLiteral("link tx 00 00 FF FF FF FF 01 07 ");
    for (const QString& line : lines) {
        if (line.startsWith(frameStart) &&
            line.endsWith(QStringLiteral("cmd 07: Success Response 0"))) {
            // Eight characters hold three spaced pairs: "18 05 1F" gives the three bytes 18 05 1F.
            return QByteArray::fromHex(line.mid(frameStart.size(), 8).toLatin1());
        }
    }
    return {};
}

}  // namespace lanewise::testing
