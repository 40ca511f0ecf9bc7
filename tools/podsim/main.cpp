// podsim-cli: the simulated pod and watch on a pseudo-terminal. Prints the path of the port to
// open; control lines on standard input change the simulation while it runs, each answered on
// standard output with "ok" or "refused: " and the reason once it holds.
#include "podsim/HrLogs.h"
#include "podsim/ImageRings.h"
#include "podsim/PtyServer.h"

#include "device/PodCommands.h"

#include <unistd.h>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <atomic>
#include <csignal>
#include <cstdio>

using namespace lanewise;
using namespace lanewise::podsim;

namespace {
// Shared by the signal handler and the loop in run(). The handler does nothing but set it, since
// little else is allowed inside a signal handler; the cleanup happens in main() after the loop
// returns.
std::atomic<bool> stopRequested{false};
void requestStop(int) {
    stopRequested.store(true);
}
}  // namespace

// Sets up the pod completely before the port exists, so a program that opens it finds the
// simulation as the options describe it. Returns 2 for an option value that is refused, 1 when the
// port or its link cannot be made, and 0 after a requested stop.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("podsim-cli"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Plays the pod and a seated watch on a pseudo-terminal.\n"
        "Control lines on standard input: fault KIND[=VALUE][*TIMES][@COMMAND], seat, unseat, "
        "adc CHANNEL=VALUE[,VALUE...], image, command. Each is answered with \"ok\" or "
        "\"refused: REASON\" on standard output."));
    parser.addHelpOption();
    const QCommandLineOption link(
        QStringLiteral("link"), QStringLiteral("Also make a symbolic link to the port at <path>."),
        QStringLiteral("path"));
    const QCommandLineOption image(QStringLiteral("image"),
                                   QStringLiteral("Play an older pod that streams its memory "
                                                  "image after each opening."));
    const QCommandLineOption noWatch(QStringLiteral("no-watch"),
                                     QStringLiteral("No watch is seated in the pod."));
    const QCommandLineOption logs(QStringLiteral("logs"),
                                  QStringLiteral("Mark <n> log starts spread over the log flash."),
                                  QStringLiteral("n"), QStringLiteral("0"));
    const QCommandLineOption hrLogs(
        QStringLiteral("hr-logs"),
        QStringLiteral("Fill the log flash with <n> heart-rate logs in ring order, the first "
                       "one the oldest; the rest of the flash is erased."),
        QStringLiteral("n"));
    const QCommandLineOption hrFirst(QStringLiteral("hr-first-slot"),
                                     QStringLiteral("The slot of the first heart-rate log."),
                                     QStringLiteral("slot"), QStringLiteral("0"));
    const QCommandLineOption hrPages(
        QStringLiteral("hr-pages"),
        QStringLiteral("Pages the heart-rate logs take together (up to 1024); 0: as few as "
                       "their records need."),
        QStringLiteral("pages"), QStringLiteral("0"));
    const QCommandLineOption fault(
        QStringLiteral("fault"),
        QStringLiteral("A fault to play: kind[=value][*times][@command[:address]]; kinds: %1.")
            .arg(faultKindNames()),
        QStringLiteral("fault"));
    const QCommandLineOption adc(QStringLiteral("adc"),
                                 QStringLiteral("ADC values: CHANNEL=VALUE[,VALUE...]."),
                                 QStringLiteral("script"));
    const QCommandLineOption imageLog(
        QStringLiteral("image-log"),
        QStringLiteral("A log of the memory image's ring, the logs one after another from offset "
                       "0 and zeros behind them: \"YYYY-MM-DD HH:MM swim 25m|25y CALORIES "
                       "H:M:S/LAPS/STROKES...\" or \"YYYY-MM-DD HH:MM chrono H:M:S...\"."),
        QStringLiteral("log"));
    const QCommandLineOption imageUser(QStringLiteral("image-user"),
                                       QStringLiteral("The memory image's user byte."),
                                       QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption activeLow(QStringLiteral("charge-active-low"),
                                       QStringLiteral("Charging while DTR is not asserted."));
    parser.addOptions({link, image, imageLog, imageUser, noWatch, logs, hrLogs, hrFirst, hrPages,
                       fault, adc, activeLow});
    // Ends the process itself for --help and for unknown options, so the code below deals with
    // known options alone.
    parser.process(app);

    PodSimulator pod;
    // The flash gets either heart-rate logs or the test pattern, never both, while the log starts
    // asked for with --logs are added in either case.
    if (parser.isSet(hrLogs)) {
        hr::RingFill fill;
        // Text that is not a number reads as 0, and numbers out of range are pulled to the nearest
        // limit instead of being refused.
        fill.count = std::clamp(parser.value(hrLogs).toInt(), 0, watchmap::LogPages);
        fill.firstSlot = std::clamp(parser.value(hrFirst).toInt(), 0, watchmap::LogPages - 1);
        fill.totalPages = std::clamp(parser.value(hrPages).toInt(), 0, watchmap::LogPages);
        // Refuses fewer pages than logs, such as 5 logs in 3 pages. A total of 0 is let through
        // because it asks for as few pages as the records need.
        if (fill.totalPages > 0 && fill.totalPages < fill.count) {
            std::fprintf(stderr, "podsim-cli: --hr-pages is less than --hr-logs\n");
            return 2;
        }
        hr::fillWatch(pod.watch(), fill);
    } else {
        pod.watch().fillPattern();
    }
    pod.setMode(parser.isSet(image) ? PodMode::MemoryImage : PodMode::Command);
    pod.setSeated(!parser.isSet(noWatch));
    pod.setChargeActiveHigh(!parser.isSet(activeLow));
    const int logCount = std::clamp(parser.value(logs).toInt(), 0, watchmap::LogPages);
    // With a count of 0 the body never runs, so the division by logCount is never by zero.
    for (int i = 0; i < logCount; ++i) {
        // Multiplying before dividing keeps the spread even over 1024 pages: 3 logs start at slots
        // 0, 341 and 682. Dividing first would give a step of 1 for 1000 logs and leave the last
        // pages without any.
        pod.watch().setLogStart(i * watchmap::LogPages / logCount, true);
    }
    // The logs are collected first because buildRing() lays them all out in one go, in the order
    // they were given. One that cannot be parsed ends the program before any port is made.
    std::vector<ImageLog> ringLogs;
    for (const QString& written : parser.values(imageLog)) {
        QString why;
        const std::optional<ImageLog> log = parseImageLog(written, &why);
        if (!log) {
            std::fprintf(stderr, "podsim-cli: %s\n", qPrintable(why));
            return 2;
        }
        ringLogs.push_back(*log);
    }
    // Without --image-log the pod keeps the ring it was constructed with.
    if (!ringLogs.empty()) {
        pod.setImageRing(buildRing(ringLogs));
    }
    // Clamped before the cast, so 300 becomes 255 rather than wrapping to 44.
    pod.setImageUser(static_cast<quint8>(std::clamp(parser.value(imageUser).toInt(), 0, 255)));
    // The option may be repeated; faults join the pod's list in the order of the command line.
    // Those sent later as control lines pass through the same parser and go behind them.
    for (const QString& written : parser.values(fault)) {
        QString why;
        const std::optional<Fault> f = parseFault(written, &why);
        if (!f) {
            std::fprintf(stderr, "podsim-cli: %s\n", qPrintable(why));
            return 2;
        }
        pod.addFault(*f);
    }
    // Uses the same parser as the "adc" control line, so both accept the same form.
    for (const QString& script : parser.values(adc)) {
        int channel = 0;
        std::vector<qint32> values;
        if (!parseAdcScript(script, &channel, &values)) {
            std::fprintf(stderr, "podsim-cli: bad --adc \"%s\"\n", qPrintable(script));
            return 2;
        }
        pod.scriptAdc(channel, values);
    }

    // Declared after the pod, so it is destroyed before the pod it refers to.
    PtyServer server(pod);
    QString error;
    if (!server.open(&error)) {
        std::fprintf(stderr, "podsim-cli: %s\n", qPrintable(error));
        return 1;
    }
    const QString linkPath = parser.value(link);
    if (!linkPath.isEmpty()) {
        // A link cannot be made over an existing name, so a file or link left at this path, for
        // instance by a run that was killed, is removed first.
        QFile::remove(linkPath);
        if (!QFile::link(server.slavePath(), linkPath)) {
            std::fprintf(stderr, "podsim-cli: cannot make the link %s\n", qPrintable(linkPath));
            return 1;
        }
    }
    // The handlers are in place before the path is printed. A caller that reads the path and stops
    // the program at once still gets the normal way out, with the link removed.
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
    // Without this, answering a control line after the reader of standard output has gone would
    // end the process; now the write just fails and the pod goes on.
    std::signal(SIGPIPE, SIG_IGN);
    std::printf("%s\n", qPrintable(server.slavePath()));
    // Standard output to a pipe is buffered, so a caller waiting for the path would not see it
    // yet. The answers to control lines are written straight to the descriptor and would otherwise
    // overtake it.
    std::fflush(stdout);

    // Blocks until a signal sets stopRequested. The end of standard input does not stop it, so the
    // program can also run with its input closed.
    server.run(stopRequested, STDIN_FILENO, STDOUT_FILENO);

    // The pseudo-terminal goes away with the server, and the link would then point at nothing.
    if (!linkPath.isEmpty()) {
        QFile::remove(linkPath);
    }
    return 0;
}
