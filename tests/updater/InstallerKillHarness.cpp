// By hand, not under CTest: kills a process with SIGKILL while it downloads an installer from a
// loopback HTTPS server, at a random point of the body, then starts it again, and counts what
// the killed downloads left in the temporary folder.
//   installer_kill_harness [runs]        (default 20)
// The child is this program with --child <address> <ca file> <folder>: an installer download
// into that folder as the program makes it, its temporary folder that folder.

#include "support/LoopbackHttpsServer.h"
#include "updater/InstallerChecks.h"
#include "updater/InstallerDownload.h"
#include "updater/UpdaterEngine.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>

using namespace lanewise;

namespace {

constexpr qint64 kInstallerBytes = 96 * 1024 * 1024;

struct QuietView : updater::DownloadView {
    void showDownloadMessage(const QString& text) override {
        std::printf("child: %s\n", qPrintable(text));
        QCoreApplication::exit(1);
    }
    void setDownloadProgress(int) override {}
    bool openInstaller(const QString&) override { return false; }
    void quitProgram() override { QCoreApplication::exit(0); }
};

int child(const QStringList& args) {
    const QString address = args.value(2);
    QFile ca(args.value(3));
    if (!ca.open(QIODevice::ReadOnly)) {
        return 2;
    }
    qputenv("TMPDIR", QFile::encodeName(args.value(4)));
    updater::updaterSslConfiguration().setCaCertificates(QSslCertificate::fromData(ca.readAll()));
    if (address.isEmpty()) {
        // The next start: nothing downloads, and what the last run left is swept.
        updater::sweepCutInstallers();
        return 0;
    }
    QuietView view;
    updater::InstallerDownload download(view);
    download.start({address, std::int32_t(kInstallerBytes), QString(), QStringLiteral("c2ln")});
    return QCoreApplication::exec();
}

QStringList leftIn(const QString& folder) {
    QStringList left;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        left << it.next();
    }
    return left;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.value(1) == QLatin1String("--child")) {
        return child(args);
    }
    const int runs = args.size() > 1 ? args.value(1).toInt() : 20;
    testing::LoopbackHttpsServer server;
    QTemporaryDir work;
    if (!server.isReady() || !work.isValid()) {
        std::printf("the loopback server did not start\n");
        return 2;
    }
    testing::HttpResponse installer;
    installer.fillerBytes = kInstallerBytes;
    server.serve("/installer.deb", installer);
    const QString caFile = work.filePath(QStringLiteral("ca.pem"));
    QFile ca(caFile);
    ca.open(QIODevice::WriteOnly);
    ca.write(server.certificate().toPem());
    ca.close();
    const QString tmp = work.filePath(QStringLiteral("tmp"));
    QDir().mkpath(tmp);

    int killedDuring = 0;
    int leftovers = 0;
    for (int run = 1; run <= runs; ++run) {
        const qint64 killAt = QRandomGenerator::global()->bounded(kInstallerBytes - 1024 * 1024);
        const qint64 sentBefore = server.bodyBytesSent();
        QProcess download;
        download.setProcessChannelMode(QProcess::ForwardedChannels);
        download.start(QCoreApplication::applicationFilePath(),
                       {QStringLiteral("--child"),
                        server.url(QStringLiteral("/installer.deb")).toString(), caFile, tmp});
        download.waitForStarted();
        bool killed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (!killed && server.bodyBytesSent() - sentBefore >= killAt) {
                download.kill();
                killed = true;
            }
        });
        poll.start(0);
        while (download.state() != QProcess::NotRunning) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        poll.stop();
        killedDuring += killed ? 1 : 0;
        const QStringList afterKill = leftIn(tmp);
        // The next start.
        QProcess next;
        next.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--child"), QString(), caFile, tmp});
        next.waitForFinished(30000);
        const QStringList afterStart = leftIn(tmp);
        std::printf(
            "run %d: killed %s after %.1f MB; left after the kill: %lld, after the next "
            "start: %lld\n",
            run, killed ? "during the download" : "NOT (it ended first)", double(killAt) / 1e6,
            static_cast<long long>(afterKill.size()), static_cast<long long>(afterStart.size()));
        for (const QString& path : afterStart) {
            std::printf("  left: %s (%lld bytes)\n", qPrintable(path),
                        static_cast<long long>(QFileInfo(path).size()));
        }
        leftovers += afterStart.isEmpty() ? 0 : 1;
        for (const QString& path : afterStart) {
            QFile::remove(path);
        }
        QDir(tmp).removeRecursively();
        QDir().mkpath(tmp);
    }
    std::printf(
        "%d of %d runs killed during the download; %d left something after the next "
        "start\n",
        killedDuring, runs, leftovers);
    return leftovers == 0 ? 0 : 1;
}
