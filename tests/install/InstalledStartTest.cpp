// The installed program's start, end to end: the build installed into a prefix of its own and
// started there on a home of its own with a master log of 24 MB, while another program renames
// a file of its own over that master log, as sync tools, backup restores and editors replace a
// file. Whenever the rename comes, the file renamed in is never lost.

#include "model/Store.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/InstalledProgram.h"
#include "support/WatchLogRows.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include <fcntl.h>
#include <poll.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

namespace lanewise::testing {
namespace {

constexpr int kLongestWaitMs = 120 * 1000;

// Whether the bytes are those the writer makes of what the reader reads from them, in the
// start's unit: the start leaves such a file as it is.
bool inWritersForm(const QByteArray& bytes) {
    masterlog::ReadPlan plan;
    plan.threads = 0;
    plan.writersFormIn = true;
    const auto read = masterlog::parse(
        bytes, [](int lo, int) { return lo; }, plan);
    return read.status == masterlog::LoadStatus::Loaded && read.writersFormIn == true;
}

// Watches a folder for the opening and closing of one file in it.
class FileWatch {
public:
    FileWatch(const QString& folder, QString name) : name_(std::move(name)) {
        fd_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ >= 0) {
            ::inotify_add_watch(fd_, QFile::encodeName(folder).constData(),
                                IN_OPEN | IN_CLOSE_NOWRITE);
        }
    }
    ~FileWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    bool valid() const { return fd_ >= 0; }

    // Waits for the first of the events in mask on the file; false when none came in time.
    bool waitFor(uint32_t mask, int timeoutMs) {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 50) <= 0) {
                continue;
            }
            alignas(inotify_event) char buffer[16 * 1024];
            const ssize_t got = ::read(fd_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                if ((event->mask & mask) && event->len > 0 &&
                    QFile::decodeName(event->name) == name_) {
                    return true;
                }
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        return false;
    }

private:
    int fd_ = -1;
    QString name_;
};

// Bytes put on disk before a start: a rename over a file otherwise first has the file system
// write out the new file's bytes, and comes late.
bool putOnDisk(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           ::fsync(file.handle()) == 0;
}

// A home folder made ready for a start: a language chosen at an earlier start, no update
// check, the master log the start reads and, where given, another program's file beside it as
// "MasterLog.csv.new". Its data folder, or "" where it could not be made.
QString readyHome(const QTemporaryDir& home, const QByteArray& masterLog,
                  const QByteArray& beside = {}) {
    const QString data = home.path() + QStringLiteral("/data/LanewisePro");
    const QString config = home.path() + QStringLiteral("/config/LanewisePro");
    const QString path = data + QStringLiteral("/MasterLog.csv");
    const bool ready = QDir().mkpath(data) && QDir().mkpath(config) &&
                       putOnDisk(data + QStringLiteral("/Userlanguage.txt"), "7") &&
                       putOnDisk(config + QStringLiteral("/LanewisePro.conf"),
                                 "[General]\nUpdateFeedAddress=\n") &&
                       putOnDisk(path, masterLog) &&
                       (beside.isEmpty() || putOnDisk(path + QStringLiteral(".new"), beside));
    return ready ? data : QString();
}

enum class When {
    ReadOpensTheFile,   // during the start's read
    ReadClosesTheFile,  // after the read, before the start's save
    AfterTheStart,      // a given time after the program started
};

struct Case {
    const char* what;
    When when;
    int afterMs = 0;
};

class InstalledStart : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        prefix_ = std::make_unique<QTemporaryDir>();
        QProcess install;
        install.setProcessChannelMode(QProcess::MergedChannels);
        install.start(QStringLiteral(LANEWISE_CMAKE_COMMAND),
                      {QStringLiteral("--install"), QStringLiteral(LANEWISE_BINARY_DIR),
                       QStringLiteral("--prefix"), prefix_->path()});
        const bool done = install.waitForFinished(kLongestWaitMs) &&
                          install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0;
        installLog_ = QString::fromLocal8Bit(install.readAll()).toStdString();
        program_ = prefix_->path() + QStringLiteral("/bin/lanewisepro");
        installed_ = done && QFileInfo(program_).isExecutable();
        // Ten years and more of daily swims, and the same with one swim more.
        before_ = watchLogRows(24 * 1024 * 1024);
        masterlog::ReadPlan plan;
        plan.threads = 0;
        Store store = masterlog::parse(
                          before_, [](int lo, int) { return lo; }, plan)
                          .store;
        before_ = masterlog::render(store, true);
        Log extra = *store.log({2014, 1, 0});
        extra.LogTime = QStringLiteral("18:00:00");
        store.addLog(QDate(2014, 1, 1), extra);
        after_ = masterlog::render(store, true);
    }
    static void TearDownTestSuite() { prefix_.reset(); }

    // What a start left: the program's own words, whether it was still running when its
    // start had saved the master log (or had told the user it kept a file aside), and the
    // master log and its kept copies.
    struct Outcome {
        QString output;
        bool markerSeen = false;
        bool running = false;
        std::optional<QByteArray> masterLog;
        QStringList kept;  // files whose bytes are the renamed-in file's
        int keptFiles = 0;
    };

    Outcome start(const Case& c) {
        Outcome outcome;
        QTemporaryDir home;
        const QString data = readyHome(home, before_, after_);
        EXPECT_FALSE(data.isEmpty());
        const QString path = data + QStringLiteral("/MasterLog.csv");

        FileWatch watch(data, QStringLiteral("MasterLog.csv"));
        EXPECT_TRUE(watch.valid());
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = installedProgramEnvironment(home.path());
        env.insert(QStringLiteral("QT_MESSAGE_PATTERN"),
                   QStringLiteral("%{time process} %{message}"));
        env.remove(QStringLiteral("LANEWISE_LANGUAGE_DIR"));
        program.setProcessEnvironment(env);
        QElapsedTimer sinceStart;
        program.start(program_, {});
        sinceStart.start();
        EXPECT_TRUE(program.waitForStarted(kLongestWaitMs));

        bool due = false;
        switch (c.when) {
            case When::ReadOpensTheFile:
                due = watch.waitFor(IN_OPEN, kLongestWaitMs);
                break;
            case When::ReadClosesTheFile:
                due = watch.waitFor(IN_CLOSE_NOWRITE, kLongestWaitMs);
                break;
            case When::AfterTheStart:
                while (sinceStart.elapsed() < c.afterMs) {
                    QThread::usleep(200);
                }
                due = true;
                break;
        }
        EXPECT_TRUE(due) << "the start never read the master log";
        const qint64 dueAt = sinceStart.elapsed();
        const QByteArray beside = QFile::encodeName(path + QStringLiteral(".new"));
        EXPECT_EQ(::rename(beside.constData(), QFile::encodeName(path).constData()), 0);
        // The times, in the program's own lines' terms, for a start that went wrong.
        outcome.output = QStringLiteral("test: due at %1 ms, renamed at %2 ms\n")
                             .arg(dueAt)
                             .arg(sinceStart.elapsed());

        // The start has saved once it reaches the pod; a message it shows first holds it.
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < kLongestWaitMs && program.state() == QProcess::Running) {
            program.waitForReadyRead(100);
            outcome.output += QString::fromLocal8Bit(program.readAll());
            if (outcome.output.contains(QStringLiteral("looping hrconnect method")) ||
                outcome.output.contains(QStringLiteral("kept as"))) {
                outcome.markerSeen = true;
                break;
            }
        }
        outcome.running = program.state() == QProcess::Running;
        program.kill();
        program.waitForFinished(kLongestWaitMs);
        outcome.output += QString::fromLocal8Bit(program.readAll());

        outcome.masterLog = readFileBytes(path);
        if (outcome.masterLog == after_) {
            outcome.kept << QStringLiteral("MasterLog.csv");
        }
        const QStringList copies =
            QDir(data).entryList({QStringLiteral("MasterLog.csv.unread-*")}, QDir::Files);
        outcome.keptFiles = int(copies.size());
        for (const QString& name : copies) {
            if (readFileBytes(data + QLatin1Char('/') + name) == after_) {
                outcome.kept << name;
            }
        }
        return outcome;
    }

    static std::unique_ptr<QTemporaryDir> prefix_;
    static QString program_;
    static bool installed_;
    static std::string installLog_;
    static QByteArray before_;
    static QByteArray after_;
};

std::unique_ptr<QTemporaryDir> InstalledStart::prefix_;
QString InstalledStart::program_;
bool InstalledStart::installed_ = false;
std::string InstalledStart::installLog_;
QByteArray InstalledStart::before_;
QByteArray InstalledStart::after_;

TEST_F(InstalledStart, AFileRenamedOverTheMasterLogWhileTheStartReadsItIsNeverLost) {
    ASSERT_TRUE(installed_) << installLog_;
    ASSERT_GE(before_.size(), 24 * 1024 * 1024);
    ASSERT_NE(before_, after_);
    ASSERT_TRUE(inWritersForm(before_));
    ASSERT_TRUE(inWritersForm(after_));
    const Case cases[] = {
        {"as the start's read opens the master log", When::ReadOpensTheFile},
        {"as the start's read closes it", When::ReadClosesTheFile},
        {"0.02 s after the start", When::AfterTheStart, 20},
        {"0.04 s after the start", When::AfterTheStart, 40},
        {"0.06 s after the start", When::AfterTheStart, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome outcome = start(c);
        const std::string output = outcome.output.toStdString();
        ASSERT_TRUE(outcome.markerSeen) << output;
        EXPECT_TRUE(outcome.running) << output;
        EXPECT_FALSE(outcome.kept.isEmpty()) << "the renamed-in file is gone\n" << output;
        if (c.when == When::ReadOpensTheFile) {
            // Renamed in during the read: read again, and left as it is.
            EXPECT_EQ(outcome.masterLog, after_);
            EXPECT_EQ(outcome.keptFiles, 0);
            EXPECT_TRUE(outcome.output.contains(QStringLiteral("changed while it was read")))
                << output;
        }
        if (outcome.masterLog != after_) {
            // Renamed in after the read: kept aside before the save.
            EXPECT_TRUE(outcome.output.contains(QStringLiteral("kept as"))) << output;
        }
    }
}

// Under a file-size limit smaller than the master log (`ulimit -f`, a service's limits), the
// start's save of a file not in the writer's form fails as on a full disk: the program says so
// and carries on, and the file on disk stays whole. A process that did not catch the signal
// such a write raises would end there, silently.
TEST_F(InstalledStart, ASaveThatPassesTheFileSizeLimitFailsAndTheProgramCarriesOn) {
    ASSERT_TRUE(installed_) << installLog_;
    QByteArray unlike = watchLogRows(4 * 1024 * 1024);
    unlike.replace("\n", "\r\n");
    ASSERT_FALSE(inWritersForm(unlike));
    static constexpr rlim_t kLimit = 1024 * 1024;
    ASSERT_GT(unlike.size(), qsizetype(kLimit));

    QTemporaryDir home;
    const QString data = readyHome(home, unlike);
    ASSERT_FALSE(data.isEmpty());
    const QString path = data + QStringLiteral("/MasterLog.csv");

    QProcess program;
    program.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = installedProgramEnvironment(home.path());
    env.remove(QStringLiteral("LANEWISE_LANGUAGE_DIR"));
    program.setProcessEnvironment(env);
    program.setChildProcessModifier([] {
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = std::min(kLimit, limit.rlim_max);
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(program_, {});
    ASSERT_TRUE(program.waitForStarted(kLongestWaitMs));
    QString output;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kLongestWaitMs && program.state() == QProcess::Running &&
           !output.contains(QStringLiteral("master log not written"))) {
        program.waitForReadyRead(100);
        output += QString::fromLocal8Bit(program.readAll());
    }
    // Still there a while after its failed save, as a user sees its message.
    QThread::msleep(500);
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(kLongestWaitMs);
    output += QString::fromLocal8Bit(program.readAll());
    const std::string said = output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("master log not written"))) << said;
    EXPECT_TRUE(running) << "exit status " << int(program.exitStatus()) << ", code "
                         << program.exitCode() << "\n"
                         << said;
    EXPECT_EQ(readFileBytes(path), unlike);
    EXPECT_EQ(QDir(data)
                  .entryList({QStringLiteral("MasterLog.csv?*"), QStringLiteral(".MasterLog.csv*")},
                             QDir::Files | QDir::Hidden)
                  .size(),
              0)
        << said;
}

// A virtual screen of the test's own, for a start whose windows are to be seen from outside;
// no display when Xvfb cannot be started.
class VirtualScreen {
public:
    VirtualScreen() {
        server_.setProcessChannelMode(QProcess::SeparateChannels);
        server_.setStandardErrorFile(QProcess::nullDevice());
        server_.start(QStringLiteral("Xvfb"),
                      {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                       QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                       QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        // The server writes its display's number once it takes connections.
        QByteArray number;
        while (!number.contains('\n') && server_.waitForReadyRead(10000)) {
            number += server_.readAllStandardOutput();
        }
        if (number.contains('\n')) {
            display_ = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
        }
    }
    ~VirtualScreen() {
        server_.terminate();
        server_.waitForFinished(10000);
    }
    VirtualScreen(const VirtualScreen&) = delete;
    VirtualScreen& operator=(const VirtualScreen&) = delete;

    const QString& display() const { return display_; }

    // The names of the windows shown on it that belong to a program (those with a class).
    QStringList programWindows() const {
        QProcess list;
        list.start(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-tree"),
                                                QStringLiteral("-display"), display_});
        list.waitForFinished(10000);
        QStringList names;
        for (const QString& line :
             QString::fromLocal8Bit(list.readAllStandardOutput()).split('\n')) {
            const qsizetype open = line.indexOf(QLatin1Char('"'));
            const qsizetype close = line.indexOf(QStringLiteral("\": (\""));
            if (open >= 0 && close > open) {
                names << line.mid(open + 1, close - open - 1);
            }
        }
        return names;
    }

private:
    QProcess server_;
    QString display_;
};

// A program's output piped into a reader that goes away (a launcher, a log collector restarted,
// `lanewisepro 2>&1 | head -c 20`): its next line fails to be written and the program carries
// on. Here another program's master log is renamed over the one read as the start's read ends,
// and the reader goes just before: the start's save keeps that file aside, warns of it into the
// closed pipe, and tells the user, its window and its message on the screen.
TEST_F(InstalledStart, AProgramWhoseOutputsReaderHasGoneCarriesOnAndTellsTheUser) {
    ASSERT_TRUE(installed_) << installLog_;
    const VirtualScreen screen;
    ASSERT_FALSE(screen.display().isEmpty()) << "no Xvfb";
    QByteArray unlike = watchLogRows(256 * 1024);
    unlike.replace("\n", "\r\n");
    ASSERT_FALSE(inWritersForm(unlike));

    QTemporaryDir home;
    const QString data = readyHome(home, unlike, after_);
    ASSERT_FALSE(data.isEmpty());
    const QString path = data + QStringLiteral("/MasterLog.csv");

    int output[2] = {-1, -1};
    ASSERT_EQ(::pipe2(output, O_CLOEXEC), 0);
    FileWatch watch(data, QStringLiteral("MasterLog.csv"));
    ASSERT_TRUE(watch.valid());
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    QProcessEnvironment env = installedProgramEnvironment(home.path());
    env.remove(QStringLiteral("LANEWISE_LANGUAGE_DIR"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), screen.display());
    program.setProcessEnvironment(env);
    const int writeEnd = output[1];
    program.setChildProcessModifier([writeEnd] {
        ::dup2(writeEnd, STDOUT_FILENO);
        ::dup2(writeEnd, STDERR_FILENO);
    });
    program.start(program_, {});
    ASSERT_TRUE(program.waitForStarted(kLongestWaitMs));
    ::close(output[1]);
    const bool read = watch.waitFor(IN_CLOSE_NOWRITE, kLongestWaitMs);
    // The reader goes, then the other program's file comes.
    ::close(output[0]);
    ASSERT_TRUE(read) << "the start never read the master log";
    const QByteArray beside = QFile::encodeName(path + QStringLiteral(".new"));
    ASSERT_EQ(::rename(beside.constData(), QFile::encodeName(path).constData()), 0);

    // Kept aside by the save, then told.
    QStringList kept;
    QStringList windows;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kLongestWaitMs && program.state() == QProcess::Running &&
           (kept.isEmpty() || windows.size() < 2)) {
        program.waitForFinished(100);
        kept = QDir(data).entryList({QStringLiteral("MasterLog.csv.unread-*")}, QDir::Files);
        windows = screen.programWindows().filter(QStringLiteral("LanewisePro"));
    }
    const bool running = program.state() == QProcess::Running;
    program.kill();
    program.waitForFinished(kLongestWaitMs);
    EXPECT_TRUE(running) << "exit status " << int(program.exitStatus()) << ", code "
                         << program.exitCode();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(readFileBytes(data + QLatin1Char('/') + kept.first()), after_);
    const std::optional<QByteArray> saved = readFileBytes(path);
    ASSERT_TRUE(saved.has_value());
    EXPECT_TRUE(inWritersForm(*saved));
    // The main window and the message over it.
    EXPECT_EQ(windows.size(), 2) << windows.join(QStringLiteral(", ")).toStdString();
}

}  // namespace
}  // namespace lanewise::testing
