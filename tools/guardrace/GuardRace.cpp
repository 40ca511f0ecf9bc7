// Another program replaces the program's files while it reads and saves them, as a sync tool,
// a backup restore or an editor does (a new file renamed over the old one), and this counts
// the files so lost. Run by hand; each run works in a home folder of its own.
//
//   lanewise-guard-race race <masterlog|member|users> [count]
//       renames at random moments across the whole read and save (the program's start: the
//       load, its save, then the next save of a download)
//   lanewise-guard-race swap <masterlog|member|users> [count]
//       renames in the last moment before the new file takes the name
//   lanewise-guard-race inplace <masterlog|member> [count]
//       rewrites the file in place instead, as many bytes, its modification time put back (a
//       tool that restores times), at random moments across the read and save
//   (any of these with "copy" after the count: as on a file system that cannot exchange two
//   files; with "hidden": that has no unnamed files either, as on NFS)
//   lanewise-guard-race kill <masterlog|member> [count] [copy]
//       kill -9 at random moments of saves that keep another program's file aside; "copy"
//       as on a file system that cannot exchange two files
//   lanewise-guard-race own <masterlog|users> [count] [copy] [long] [nfs|nfsshim <shim>]
//       kill -9 at random moments of the program's own saves in a loop (a 0.55 MB log), no
//       other program about: counts the copies left beside the file after the next start's
//       read untold, those it told, and files lost or torn; "copy" as on a file system that
//       cannot exchange two files, "long" a 200-byte club member's files, "nfs" with NFS's
//       locks (refused on handles open for reading only, let go when any handle of the file is
//       closed) through the test seam, "nfsshim" through liblanewise-nfs-shim.so preloaded
//   lanewise-guard-race ownstart <installed program> [count] [nfs <shim>]
//       kill -9 at random moments of the installed program's start while it rewrites a 0.55 MB
//       master log with CR LF line ends, then counts as "own" does; "nfs" with
//       liblanewise-nfs-shim.so preloaded
//   lanewise-guard-race installer [count]
//       installer downloads where no file is unnamed, written as ".part" files, while other
//       starts sweep the temporary folder without pause
//   lanewise-guard-race installed <masterlog|users> <installed program> <swap shim> [count]
//       the installed program's start with liblanewise-guard-shim.so preloaded, which renames
//       another file in just before the start's new master log (or users file) takes the name
//
// A renamed-in file is lost unless it is at the path (read in and saved, or renamed in after
// the last save) or kept aside whole with the user told.

#include "app/userfile/UserFile.h"
#include "app/userfile/UserFileFields.h"
#include "model/Store.h"
#include "platform/FileGuard.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/FileChanges.h"
#include "support/InstalledProgram.h"
#include "support/WatchLogRows.h"
#include "updater/InstallerChecks.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include <dlfcn.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <csignal>
#include <cstring>

using namespace lanewise;
using Clock = std::chrono::steady_clock;

namespace {

// The journal of the file's kept files not yet told of, which this harness, telling no user,
// leaves: neither a copy nor a stray name.
bool isUntoldJournal(const QString& name, const QString& file) {
    return name == QLatin1Char('.') + file + QStringLiteral(".untold");
}

// A swimmer's heart-rate watch logs, one a day, until the file holds `bytes`, in the writer's
// form.
Store watchLogStore(qsizetype bytes) {
    return masterlog::parse(testing::watchLogRows(bytes)).store;
}

// The store with one log more on the day given.
Store withLog(const Store& store, const QDate& day) {
    Store more = store;
    Log extra = *store.log({2014, 1, 0});
    extra.LogTime = QStringLiteral("18:00:00");
    more.addLog(day, extra);
    return more;
}

bool holdsDay(const Store& store, const QDate& day) {
    return store.log({day.year(), day.dayOfYear(), 0}) != nullptr;
}

void put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush() ||
        ::fsync(file.handle()) != 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        std::exit(2);
    }
}

// A home for the installed program's start under root: its data and settings folders, the
// language chosen and no update feed asked for. Returns the data folder.
QString startableHome(const QString& root) {
    const QString data = root + QStringLiteral("/data/LanewisePro");
    const QString config = root + QStringLiteral("/config/LanewisePro");
    QDir().mkpath(data);
    QDir().mkpath(config);
    put(data + QStringLiteral("/Userlanguage.txt"), "7");
    put(config + QStringLiteral("/LanewisePro.conf"), "[General]\nUpdateFeedAddress=\n");
    return data;
}

bool renameOver(const QString& from, const QString& to) {
    return ::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

QStringList keptFiles(const QString& path) {
    const QFileInfo info(path);
    QStringList kept;
    for (const QString& name : QDir(info.absolutePath())
                                   .entryList({info.fileName() + QStringLiteral(".unread-*")},
                                              QDir::Files | QDir::System)) {
        kept << info.absolutePath() + QLatin1Char('/') + name;
    }
    return kept;
}

// What a try left of the renamed-in file.
struct Outcome {
    bool atPath = false;
    bool kept = false;
    bool told = false;
};

struct Tally {
    int tries = 0, atPath = 0, keptTold = 0, keptUntold = 0, lost = 0;
    int phase[4] = {0, 0, 0, 0};  // renamed during the read, during the save, after it; not
                                  // done (a rewrite in place that found another file)
    void add(const Outcome& o) {
        ++tries;
        if (o.atPath) {
            ++atPath;
        } else if (o.kept) {
            ++(o.told ? keptTold : keptUntold);
        } else {
            ++lost;
        }
    }
    void print(const char* what) const {
        std::printf(
            "%s: %d changes (%d during the read, %d during the save, %d after it; %d more found "
            "another file): %d at the path, %d kept aside and told, %d kept aside untold, %d "
            "lost; %d open handles left over\n",
            what, tries, phase[0], phase[1], phase[2], phase[3], atPath, keptTold, keptUntold, lost,
            leftOver);
    }
    int leftOver = 0;
    // The process's open handles, to tell those its reads and saves leave open.
    static int openHandles() {
        return int(
            QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
    }
};

// How long the start's read and its save took, in the first try.
struct Span {
    double readMs = 0;
    double saveMs = 0;
};

// Another program's rename of its file over the path (or another change of it): on a thread
// of its own at a moment drawn from now (half the moments over the read, half over the save
// and a little after), or in the last moment of a save's swap.
class Rename {
public:
    using Change = std::function<bool()>;
    Rename(const QString& from, const QString& to, bool atTheSwap, const Span& span,
           std::mt19937& draw, Change change = {}) {
        if (!change) {
            change = [from, to] { return renameOver(from, to); };
        }
        if (atTheSwap) {
            setFileMomentSeam([this, to, change](FileMoment moment, const QString& at) {
                if (moment == FileMoment::Swapping && at == to && !renamed_) {
                    renamed_ = change();
                }
            });
            return;
        }
        const bool inTheRead = std::uniform_int_distribution<int>(0, 1)(draw) == 0;
        const double fromMs = inTheRead ? 0 : span.readMs;
        const double toMs = inTheRead ? span.readMs : span.readMs + 1.2 * span.saveMs;
        const auto after = std::chrono::nanoseconds(
            qint64(std::uniform_real_distribution<double>(fromMs * 1e6, toMs * 1e6)(draw)));
        // The thread runs before the moment is set, so that its start takes none of it.
        std::atomic<bool> running{false};
        thread_ = std::thread([this, change, &running] {
            running = true;
            while (!set_) {
            }
            while (Clock::now() < at_) {
            }
            renamedAt_ = Clock::now();
            renamed_ = change();
        });
        while (!running) {
        }
        at_ = Clock::now() + after;
        set_ = true;
    }
    ~Rename() { setFileMomentSeam({}); }
    Rename(const Rename&) = delete;
    Rename& operator=(const Rename&) = delete;

    // When it came: 0 during the read, 1 during the save (every rename at the swap), 2 after;
    // 3: not done.
    int phase(Clock::time_point readEnd, Clock::time_point saveEnd) {
        if (thread_.joinable()) {
            thread_.join();
        } else if (renamed_) {
            return 1;
        }
        return !renamed_ ? 3 : renamedAt_ < readEnd ? 0 : renamedAt_ < saveEnd ? 1 : 2;
    }

private:
    std::thread thread_;
    Clock::time_point at_;
    std::atomic<bool> set_{false};
    Clock::time_point renamedAt_;
    std::atomic<bool> renamed_{false};
};

// The master log: the start's load and save, with another file renamed over it at a moment
// drawn over both (or in the last moment of the save's swap), or rewritten in place, then the
// save of a download.
void raceMasterLog(const QString& member, int count, bool atTheSwap, bool inPlace) {
    const Store base = watchLogStore(24 * 1024 * 1024);
    const QByteArray baseBytes = masterlog::render(base, true);
    const QString path = *masterlog::masterLogPath(member);
    std::printf("master log %s: %lld bytes\n", qPrintable(path), qlonglong(baseBytes.size()));
    std::mt19937 draw(65);
    // The time a start's read and save take, the span the renames are drawn over.
    Span span;
    Tally tally;
    const int handles = Tally::openHandles();
    // Rewritten in place: as many bytes, the first log a minute later.
    QByteArray sameSize = baseBytes;
    const qsizetype firstTime = sameSize.indexOf(",07:30:00,");
    sameSize.replace(firstTime, 10, ",07:31:00,");
    for (int i = -1; i < count; ++i) {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        put(path, baseBytes);
        // A day of its own in each try, before every day the saves add.
        const QDate marker = QDate(1980, 1, 1).addDays(i + 1);
        const QByteArray theirs =
            inPlace ? sameSize : masterlog::render(withLog(base, marker), true);
        const QString beside = path + QStringLiteral(".theirs");
        put(beside, theirs);
        // Half the saves write (a download added a log), half find the file as read.
        const int shape = i % 3;  // 0: adds a log, 1: the writer's form, 2: compared
        const auto start = Clock::now();
        std::optional<Rename> rename;
        if (i >= 0) {
            Rename::Change change;
            if (inPlace) {
                change = [&path, &theirs] {
                    return lanewise::testing::rewriteInPlaceKeepingItsTime(path, theirs);
                };
            }
            rename.emplace(beside, path, atTheSwap, span, draw, change);
        }
        masterlog::ReadPlan plan;
        plan.writersFormIn = true;
        const masterlog::LoadResult loaded =
            masterlog::load(member, masterlog::systemRandom(), plan);
        const auto readEnd = Clock::now();
        FileGuard guard;
        masterlog::noteLoad(guard, loaded);
        Store store = loaded.store;
        std::optional<FileStamp> writersForm;
        if (shape == 0 || atTheSwap) {
            store = withLog(store, QDate(2001, 1, 1));
        } else if (shape == 1 && loaded.writersFormIn == true) {
            writersForm = loaded.stamp;
        }
        const masterlog::SaveResult first =
            masterlog::save(store, member, true, guard, writersForm);
        const auto saveEnd = Clock::now();
        setFileMomentSeam({});
        if (i < 0) {
            span = {std::chrono::duration<double, std::milli>(readEnd - start).count(),
                    std::chrono::duration<double, std::milli>(saveEnd - readEnd).count()};
            std::printf("read %.1f ms, save %.1f ms\n", span.readMs, span.saveMs);
            continue;
        }
        const int phase = rename->phase(readEnd, saveEnd);
        ++tally.phase[phase];
        if (phase == 3) {
            continue;
        }
        // The next download's save.
        const masterlog::SaveResult next =
            masterlog::save(withLog(store, QDate(2001, 1, 2)), member, true, guard);
        Outcome outcome;
        const Store atPath = masterlog::load(member).store;
        outcome.atPath =
            inPlace ? atPath.log({2014, 1, 0}) && atPath.log({2014, 1, 0})->LogTime == "07:31:00"
                    : holdsDay(atPath, marker);
        for (const QString& kept : keptFiles(path)) {
            if (readFileBytes(kept) == theirs) {
                outcome.kept = true;
                outcome.told = (first.keptAside == kept && first.replacedSinceRead) ||
                               (next.keptAside == kept && next.replacedSinceRead);
            }
        }
        if (!outcome.atPath && !(outcome.kept && outcome.told)) {
            std::printf("try %d: renamed %s, first save %d kept %s, next %d kept %s\n", i,
                        atTheSwap ? "at the swap" : "at a drawn moment", int(first.status),
                        qPrintable(first.keptAside), int(next.status), qPrintable(next.keptAside));
        }
        tally.add(outcome);
    }
    tally.leftOver = Tally::openHandles() - handles;
    tally.print(member.isEmpty() ? (inPlace ? "master log rewritten in place" : "master log")
                : inPlace        ? "club member's master log rewritten in place"
                                 : "club member's master log");
}

// The user settings file: the window's read and a settings save, with another program's
// file renamed over it at a moment drawn over both (or in the last moment of the save's
// swap), every other time a file put where none was, then the next save.
void raceUsersFile(int count, bool atTheSwap) {
    const QString path = dataFile(*userFileName(QString()));
    std::mt19937 draw(66);
    Span span;
    Tally tallies[2];  // over a file, where none was
    const int handles = Tally::openHandles();
    for (int i = -1; i < count; ++i) {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        const bool none = i % 2 == 1;
        Tally& tally = tallies[none ? 1 : 0];
        {
            FileGuard before;
            UserFileFields ours;
            ours.User1 = QStringLiteral("Ours");
            if (!none) {
                CreateUserFile1(ours, QString(), before);
            }
            UserFileFields theirs;
            theirs.User1 = QStringLiteral("Theirs%1").arg(i);
            CreateUserFile1(theirs, QString(), before);
            renameOver(path, path + QStringLiteral(".theirs"));
            if (!none) {
                CreateUserFile1(ours, QString(), before);
            }
        }
        const QByteArray theirs = *readFileBytes(path + QStringLiteral(".theirs"));
        const QString beside = path + QStringLiteral(".theirs");
        const auto start = Clock::now();
        std::optional<Rename> rename;
        if (i >= 0) {
            rename.emplace(beside, path, atTheSwap, span, draw);
        }
        FileGuard guard;
        UserFileFields fields;
        ImportUserData1(fields, QString(), guard);
        const auto readEnd = Clock::now();
        fields.User3 = QStringLiteral("Saved");
        const UserFileWrite first = CreateUserFile1(fields, QString(), guard);
        const auto saveEnd = Clock::now();
        setFileMomentSeam({});
        if (i < 0) {
            span = {std::chrono::duration<double, std::milli>(readEnd - start).count(),
                    std::chrono::duration<double, std::milli>(saveEnd - readEnd).count()};
            std::printf("read %.3f ms, save %.3f ms\n", span.readMs, span.saveMs);
            continue;
        }
        const int phase = rename->phase(readEnd, saveEnd);
        ++tally.phase[phase];
        fields.User2 = QStringLiteral("Next");
        const UserFileWrite next = CreateUserFile1(fields, QString(), guard);
        Outcome outcome;
        FileGuard later;
        UserFileFields atPath;
        ImportUserData1(atPath, QString(), later);
        outcome.atPath = atPath.User1 == QStringLiteral("Theirs%1").arg(i);
        for (const QString& kept : keptFiles(path)) {
            if (readFileBytes(kept) == theirs) {
                outcome.kept = true;
                outcome.told = (first.keptAside == kept && first.replaced) ||
                               (next.keptAside == kept && next.replaced);
            }
        }
        if (!outcome.atPath && !(outcome.kept && outcome.told)) {
            std::printf(
                "try %d: renamed %s (phase %d), first save %d kept %s, next %d kept %s; "
                "%s\n",
                i, atTheSwap ? "at the swap" : "at a drawn moment", phase, int(first.status),
                qPrintable(first.keptAside), int(next.status), qPrintable(next.keptAside),
                qPrintable(QDir(dataFolder())
                               .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                          QDir::NoDotAndDotDot)
                               .join(QLatin1Char(' '))));
        }
        tally.add(outcome);
    }
    tallies[1].leftOver = Tally::openHandles() - handles;
    tallies[0].print("Users1.csv over a file");
    tallies[1].print("Users1.csv where none was");
}

// A save that keeps another program's file aside, killed at a moment drawn over it: nothing
// torn, nothing left that is neither the master log nor a kept file, nothing lost.
void killSaves(const QString& self, const QString& member, int count, bool copy) {
    const Store base = watchLogStore(24 * 1024 * 1024);
    const QByteArray baseBytes = masterlog::render(base, true);
    const QByteArray theirs = masterlog::render(withLog(base, QDate(2000, 1, 1)), true);
    const QByteArray ours = masterlog::render(withLog(base, QDate(2001, 1, 1)), true);
    const QString path = *masterlog::masterLogPath(member);
    std::mt19937 draw(67);
    double spanMs = 0;
    int torn = 0, stray = 0, lost = 0, killed = 0, whole = 0, finished = 0, strayAfterKill = 0;
    for (int i = -1; killed < count; ++i) {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        put(path, baseBytes);
        put(path + QStringLiteral(".theirs"), theirs);
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(self, {QStringLiteral("save-child"), member,
                           copy ? QStringLiteral("copy") : QString()});
        child.waitForReadyRead(60'000);
        const QByteArray said = child.readLine();
        if (!said.startsWith("saving")) {
            std::fprintf(stderr, "the child did not start its save: %s\n", said.constData());
            std::exit(2);
        }
        QElapsedTimer saving;
        saving.start();
        if (i < 0) {
            child.waitForFinished(60'000);
            spanMs = double(saving.nsecsElapsed()) / 1e6;
            std::printf("save that keeps a file aside: %.1f ms\n", spanMs);
            continue;
        }
        const qint64 killAt = std::uniform_int_distribution<qint64>(0, qint64(spanMs * 1e6))(draw);
        while (saving.nsecsElapsed() < killAt) {
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished(60'000);
        if (child.exitStatus() != QProcess::CrashExit) {
            ++finished;  // the save ended first: not a kill during a save
        } else {
            ++killed;
        }
        bool theirsFound = false;
        const QFileInfo info(path);
        const auto hidden = [&] {
            QStringList names =
                QDir(info.absolutePath())
                    .entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".*")},
                               QDir::Files | QDir::Hidden | QDir::System);
            names.removeIf(
                [&](const QString& name) { return isUntoldJournal(name, info.fileName()); });
            return names.size();
        };
        strayAfterKill += hidden() > 0 ? 1 : 0;
        // The next start's read, which takes what a save cut off left.
        {
            FileGuard next;
            masterlog::noteLoad(next, masterlog::load(member));
        }
        for (const QFileInfo& entry : QDir(info.absolutePath())
                                          .entryInfoList(QDir::AllEntries | QDir::System |
                                                         QDir::Hidden | QDir::NoDotAndDotDot)) {
            const QByteArray bytes = readFileBytes(entry.filePath()).value_or("<not a file>");
            const bool isPath = entry.fileName() == info.fileName();
            const bool isKept = entry.fileName().startsWith(info.fileName() + ".unread-");
            if (isUntoldJournal(entry.fileName(), info.fileName())) {
                continue;
            }
            if (bytes == theirs) {
                theirsFound = true;
            }
            if (!isPath && !isKept) {
                ++stray;
                std::printf("kill %d: a stray file %s (%lld bytes)\n", i,
                            qPrintable(entry.fileName()), qlonglong(entry.size()));
            } else if (bytes != theirs && bytes != ours) {
                ++torn;
                std::printf("kill %d: %s holds %lld bytes, neither file whole\n", i,
                            qPrintable(entry.fileName()), qlonglong(bytes.size()));
            } else if (isKept && bytes == ours) {
                ++stray;
                std::printf("kill %d: the new file is also kept as %s\n", i,
                            qPrintable(entry.fileName()));
            } else {
                ++whole;
            }
        }
        lost += theirsFound ? 0 : 1;
        std::printf("kill %d at %.1f ms: %s\n", i, double(killAt) / 1e6,
                    qPrintable(QDir(info.absolutePath())
                                   .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                              QDir::NoDotAndDotDot)
                                   .join(QStringLiteral(" "))));
    }
    std::printf(
        "%s%s: %d saves killed (%d more ended before the kill), %d left a hidden file "
        "beside it; after the next start's read: %d files whole, %d torn, %d stray, %d renamed-in "
        "files lost\n",
        member.isEmpty() ? "master log" : "club member's master log",
        copy ? " without the exchange" : "", killed, finished, strayAfterKill, whole, torn, stray,
        lost);
}

// The child of a kill run: the start's load, another program's file renamed over the log,
// then the save of a download, which keeps that file aside.
int saveChild(const QString& member, bool copy) {
    const QString path = *masterlog::masterLogPath(member);
    setExchangeRefused(copy);
    masterlog::ReadPlan plan;
    plan.writersFormIn = true;
    const masterlog::LoadResult loaded = masterlog::load(member, masterlog::systemRandom(), plan);
    FileGuard guard;
    masterlog::noteLoad(guard, loaded);
    const Store store = withLog(loaded.store, QDate(2001, 1, 1));
    renameOver(path + QStringLiteral(".theirs"), path);
    std::printf("saving\n");
    std::fflush(stdout);
    const masterlog::SaveResult saved = masterlog::save(store, member, true, guard);
    return saved.ok() && saved.replacedSinceRead ? 0 : 1;
}

// What a kill left beside the file at path once the next start's read has swept: copies under
// a kept name, the user never told of them, and any other name made of the file's.
struct Left {
    int kept = 0;
    int other = 0;
};
Left leftBeside(const QString& path) {
    const QFileInfo info(path);
    Left left;
    for (const QString& name :
         QDir(info.absolutePath())
             .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (name.startsWith(info.fileName() + QStringLiteral(".unread-"))) {
            ++left.kept;
        } else if (name != info.fileName() && !isUntoldJournal(name, info.fileName()) &&
                   (name.startsWith(info.fileName()) ||
                    name.startsWith(QLatin1Char('.') + info.fileName().left(12)))) {
            ++left.other;
        }
    }
    return left;
}

struct KillTally {
    int kills = 0, copies = 0, withCopies = 0, strays = 0, lost = 0, torn = 0, told = 0;
    // told: of the copies kept, those the next start's read listed for the user.
    void add(const Left& left, bool lostIt, bool tornIt, int toldOf = 0) {
        ++kills;
        copies += left.kept - toldOf;
        withCopies += left.kept - toldOf > 0 ? 1 : 0;
        strays += left.other;
        lost += lostIt ? 1 : 0;
        torn += tornIt ? 1 : 0;
        told += toldOf;
    }
    void print(const char* what) const {
        std::printf(
            "%s: %d kills, %d left copies (%d copies), %d other names left, %d told, %d lost, "
            "%d torn\n",
            what, kills, withCopies, copies, strays, told, lost, torn);
    }
};

// Busy until the moment drawn between leastMs and mostMs after now, then kill -9.
void killWithin(QProcess& child, double mostMs, std::mt19937& draw, double leastMs = 0) {
    QElapsedTimer since;
    since.start();
    const qint64 at =
        std::uniform_int_distribution<qint64>(qint64(leastMs * 1e6), qint64(mostMs * 1e6))(draw);
    while (since.nsecsElapsed() < at) {
    }
    ::kill(pid_t(child.processId()), SIGKILL);
    child.waitForFinished(60'000);
}

// A club member's name as long as the program takes one: 200 bytes, 66 characters of three
// bytes and two of one.
QString longMember() {
    QString member = QStringLiteral("ab");
    for (int c = 0; c < 66; ++c) {
        member += QChar(0x6C34 + c);
    }
    return member;
}

const QDate kDayA(2001, 1, 1);
const QDate kDayB(2002, 2, 2);

// The program's own saves in a loop, with no other program about, killed at random moments.
void killOwnSaves(const QString& self, const QString& what, int count, const QStringList& ways) {
    const bool copy = ways.contains(QStringLiteral("copy"));
    // NFS's locks in the saving child through the test seam, or through the shim preloaded;
    // the next start's read takes them through the seam either way.
    const qsizetype shimAt = ways.indexOf(QStringLiteral("nfsshim"));
    const QString shim = shimAt >= 0 ? ways.value(shimAt + 1) : QString();
    const bool nfs = ways.contains(QStringLiteral("nfs")) || !shim.isEmpty();
    const QString member = ways.contains(QStringLiteral("long")) ? longMember() : QString();
    const bool users = what == QStringLiteral("users");
    const Store base = watchLogStore(550 * 1024);
    const QByteArray a = masterlog::render(withLog(base, kDayA), true);
    const QByteArray b = masterlog::render(withLog(base, kDayB), true);
    const QString path =
        users ? dataFile(*userFileName(member)) : *masterlog::masterLogPath(member);
    // A save's time, for the span the kills are drawn over: three saves in a row.
    double saveMs = 0;
    {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        setExchangeRefused(copy);
        FileGuard guard;
        QElapsedTimer saving;
        UserFileFields fields;
        if (users) {
            CreateUserFile1(fields, member, guard);
            saving.start();
            fields.User3 = QStringLiteral("B");
            CreateUserFile1(fields, member, guard);
        } else {
            put(path, a);
            masterlog::noteLoad(guard, masterlog::load(member));
            saving.start();
            masterlog::save(withLog(base, kDayB), member, true, guard);
        }
        saveMs = double(saving.nsecsElapsed()) / 1e6;
        setExchangeRefused(false);
        std::printf("%s: a save takes %.2f ms; kills drawn over %.2f ms\n",
                    users ? "Users1.csv" : "master log", saveMs, 3 * saveMs);
    }
    std::mt19937 draw(131);
    KillTally tally;
    for (int i = 0; i < count; ++i) {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        if (users) {
            FileGuard first;
            UserFileFields fields;
            fields.User3 = QStringLiteral("A");
            CreateUserFile1(fields, member, first);
        } else {
            put(path, a);
        }
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (!shim.isEmpty()) {
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            env.insert(QStringLiteral("LD_PRELOAD"), shim);
            child.setProcessEnvironment(env);
        }
        child.start(self, QStringList{QStringLiteral("own-child"), what} + ways);
        child.waitForReadyRead(60'000);
        if (!child.readLine().startsWith("saving")) {
            std::fprintf(stderr, "the child did not start its saves\n");
            std::exit(2);
        }
        killWithin(child, 3 * saveMs, draw);
        // The next start's read, which sweeps what a save cut off left.
        bool lost = false;
        bool torn = false;
        int told = 0;
        files::setLocksRefused(nfs ? files::LocksRefused::OnReadOnlyHandles
                                   : files::LocksRefused::None);
        if (users) {
            FileGuard next;
            UserFileFields fields;
            const UserFileLoad load = ImportUserData1(fields, member, next);
            told = int(load.keptAtRead.size());
            lost = !QFileInfo::exists(path);
            torn = !lost &&
                   (load.status != UserFileStatus::Read ||
                    (fields.User3 != QStringLiteral("A") && fields.User3 != QStringLiteral("B")));
        } else {
            FileGuard next;
            told = int(masterlog::noteLoad(next, masterlog::load(member)).size());
            const std::optional<QByteArray> bytes = readFileBytes(path);
            lost = !bytes;
            torn = bytes && *bytes != a && *bytes != b;
        }
        files::setLocksRefused(files::LocksRefused::None);
        const Left left = leftBeside(path);
        tally.add(left, lost, torn, told);
        if (left.kept > told || left.other > 0 || lost || torn) {
            std::printf("kill %d: %s\n", i,
                        qPrintable(QDir(dataFolder())
                                       .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                  QDir::NoDotAndDotDot)
                                       .join(QLatin1Char(' '))));
        }
    }
    const QString title = QString::fromLatin1(users ? "Users1.csv saves" : "master log saves") +
                          (member.isEmpty() ? QString() : QStringLiteral(", a 200-byte member")) +
                          (copy ? QStringLiteral(", without the exchange") : QString()) +
                          (!shim.isEmpty() ? QStringLiteral(", NFS's locks preloaded")
                           : nfs ? QStringLiteral(", locks only on handles that can write")
                                 : QString());
    tally.print(qPrintable(title));
}

// The child of an "own" run: the start's read, then saves of two stores, one after the other,
// until it is killed.
int ownChild(const QString& what, const QStringList& ways) {
    setExchangeRefused(ways.contains(QStringLiteral("copy")));
    if (ways.contains(QStringLiteral("nfs"))) {
        files::setLocksRefused(files::LocksRefused::OnReadOnlyHandles);
    }
    const QString member = ways.contains(QStringLiteral("long")) ? longMember() : QString();
    FileGuard guard;
    if (what == QStringLiteral("users")) {
        UserFileFields fields;
        ImportUserData1(fields, member, guard);
        std::printf("saving\n");
        std::fflush(stdout);
        for (int i = 0;; ++i) {
            fields.User3 = i % 2 == 0 ? QStringLiteral("B") : QStringLiteral("A");
            CreateUserFile1(fields, member, guard);
        }
    }
    const masterlog::LoadResult loaded = masterlog::load(member);
    masterlog::noteLoad(guard, loaded);
    const Store base = watchLogStore(550 * 1024);
    const Store stores[] = {withLog(base, kDayB), withLog(base, kDayA)};
    std::printf("saving\n");
    std::fflush(stdout);
    for (int i = 0;; ++i) {
        masterlog::save(stores[i % 2], member, true, guard);
    }
}

// The installed program's start, which rewrites a master log with CR LF line ends in the
// writer's form, killed at random moments around its save: from a little before the save
// began in the first start to a little after it had ended.
void killOwnStarts(const QString& program, int count, const QString& nfsShim) {
    const Store base = watchLogStore(550 * 1024);
    const QByteArray lf = masterlog::render(base, true);
    QByteArray crlf = lf;
    crlf.replace("\n", "\r\n");
    const QByteArray harnessData = qgetenv("XDG_DATA_HOME");
    std::mt19937 draw(1310);
    double startMs = 0;
    double saveMs = 0;
    KillTally tally;
    int beforeSave = 0;
    for (int i = -1; i < count; ++i) {
        QTemporaryDir home;
        const QString data = startableHome(home.path());
        const QString path = data + QStringLiteral("/MasterLog.csv");
        put(path, crlf);
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = testing::installedProgramEnvironment(home.path());
        if (!nfsShim.isEmpty()) {
            env.insert(QStringLiteral("LD_PRELOAD"), nfsShim);
        }
        start.setProcessEnvironment(env);
        QElapsedTimer since;
        since.start();
        start.start(program, {});
        if (i < 0) {
            // The first start is timed to its save: the kills are drawn over that span.
            QString output;
            while (since.elapsed() < 120'000 && start.state() != QProcess::NotRunning &&
                   readFileBytes(path) != lf) {
                start.waitForReadyRead(1);
                output += QString::fromLocal8Bit(start.readAll());
                if (saveMs == 0 && output.contains(QStringLiteral("createmasterlog"))) {
                    saveMs = double(since.nsecsElapsed()) / 1e6;
                }
            }
            startMs = double(since.nsecsElapsed()) / 1e6;
            start.kill();
            start.waitForFinished(10'000);
            std::printf(
                "the start began its save after %.1f ms, had rewritten the master log "
                "after %.1f ms\n",
                saveMs, startMs);
            continue;
        }
        start.waitForStarted(10'000);
        killWithin(start, 1.1 * startMs, draw, 0.9 * saveMs);
        beforeSave += readFileBytes(path) == crlf ? 1 : 0;
        // The next start's read, in this process on the killed start's folder.
        qputenv("XDG_DATA_HOME", QFile::encodeName(home.path() + QStringLiteral("/data")));
        int told = 0;
        files::setLocksRefused(nfsShim.isEmpty() ? files::LocksRefused::None
                                                 : files::LocksRefused::OnReadOnlyHandles);
        {
            FileGuard next;
            told = int(masterlog::noteLoad(next, masterlog::load(QString())).size());
        }
        files::setLocksRefused(files::LocksRefused::None);
        qputenv("XDG_DATA_HOME", harnessData);
        const std::optional<QByteArray> bytes = readFileBytes(path);
        const Left left = leftBeside(path);
        tally.add(left, !bytes, bytes && *bytes != lf && *bytes != crlf, told);
        if (left.kept > told || left.other > 0 || !bytes) {
            std::printf("kill %d: %s\n", i,
                        qPrintable(QDir(data)
                                       .entryList(QDir::AllEntries | QDir::System | QDir::Hidden |
                                                  QDir::NoDotAndDotDot)
                                       .join(QLatin1Char(' '))));
        }
    }
    std::printf("(%d of the kills came before the start had written its file)\n", beforeSave);
    tally.print(nfsShim.isEmpty()
                    ? "installed start rewriting a CR LF master log"
                    : "installed start rewriting a CR LF master log, NFS's locks preloaded");
}

// The installed program's start with the swap shim preloaded: another program's file renamed
// over the master log, or over the users file the start writes when it takes the older
// "Users.csv" over, in the last moment before the start's new file takes the name.
void installedStarts(const QString& program, const QString& shim, const QString& what, int count) {
    const bool users = what == QStringLiteral("users");
    const Store base = watchLogStore(24 * 1024 * 1024);
    QByteArray rows = masterlog::render(base, true);
    // Not in the writer's form, so the start writes the master log.
    rows.replace("\n", "\r\n");
    const QByteArray older = "1,Metric\nAnn,60\nBen,70\nCleo,80\n1,30,190,170,150,130,110\n";
    int told = 0, keptWhole = 0, lost = 0, shimmed = 0;
    for (int i = 0; i < count; ++i) {
        QTemporaryDir home;
        const QString data = startableHome(home.path());
        const QString name = users ? QStringLiteral("Users1.csv") : QStringLiteral("MasterLog.csv");
        const QString path = data + QLatin1Char('/') + name;
        QByteArray theirs;
        if (users) {
            put(data + QStringLiteral("/Users.csv"), older);
            theirs = "2,Imperial\nTheirs" + QByteArray::number(i) + ",61\n";
        } else {
            put(path, rows);
            theirs = masterlog::render(withLog(base, QDate(1980, 1, 1).addDays(i)), true);
        }
        put(path + QStringLiteral(".theirs"), theirs);
        QProcess start;
        start.setProcessChannelMode(QProcess::MergedChannels);
        QProcessEnvironment env = testing::installedProgramEnvironment(home.path());
        env.insert(QStringLiteral("LD_PRELOAD"), shim);
        env.insert(QStringLiteral("GUARD_SHIM_NAME"), name);
        env.insert(QStringLiteral("GUARD_SHIM_FILE"), path + QStringLiteral(".theirs"));
        start.setProcessEnvironment(env);
        start.start(program, {});
        QString output;
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 120'000 && start.state() != QProcess::NotRunning) {
            start.waitForReadyRead(100);
            output += QString::fromLocal8Bit(start.readAll());
            if (output.contains(QStringLiteral("kept as")) ||
                output.contains(QStringLiteral("looping hrconnect method"))) {
                break;
            }
        }
        start.kill();
        start.waitForFinished(10'000);
        output += QString::fromLocal8Bit(start.readAll());
        shimmed += output.contains(QStringLiteral("just before the swap: done")) ? 1 : 0;
        bool kept = false;
        for (const QString& file : keptFiles(path)) {
            if (readFileBytes(file) == theirs) {
                kept = true;
                keptWhole += 1;
                told += output.contains(
                            QStringLiteral("not the file last read or written; kept as \"") + file)
                            ? 1
                            : 0;
            }
        }
        if (!kept && readFileBytes(path) != theirs) {
            ++lost;
            std::printf("start %d lost the renamed-in file:\n%s\n", i, qPrintable(output));
        }
    }
    std::printf(
        "installed start, %s: %d starts, the shim renamed in %d times, %d kept aside "
        "whole, %d of them told, %d lost\n",
        users ? "Users1.csv written as Users.csv is taken over" : "master log", count, shimmed,
        keptWhole, told, lost);
}

// While set, every lock of an installer's part file (a download's, as it takes its file; a
// sweep's, as it takes a file it found) waits first, for up to this many microseconds: the
// moments between a part's making and its lock, and between a sweep's open and its lock, are
// otherwise too short for another sweep to land in.
std::atomic<int> partLockWaitUs{0};

// Downloads where the temporary folder has no unnamed files, each written as its ".part" file,
// while other starts sweep the temporary folder without pause, and now and then a download
// cut off leaves its part behind. A download is lost when it cannot be kept or is not kept
// whole; a cut-off part must be gone after the last sweep.
void raceInstallers(int count) {
    QTemporaryDir tmp;
    qputenv("TMPDIR", QFile::encodeName(tmp.path()));
    files::setLinksRefused(true);
    partLockWaitUs = 200;
    constexpr int kWriters = 4;
    constexpr int kSweepers = 4;
    std::atomic<int> left{count}, kept{0}, failed{0}, torn{0}, cutOff{0}, sweeps{0};
    std::atomic<bool> done{false};
    std::vector<std::thread> sweepers;
    for (int i = 0; i < kSweepers; ++i) {
        sweepers.emplace_back([&] {
            while (!done) {
                updater::sweepCutInstallers();
                ++sweeps;
            }
        });
    }
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back([&, w] {
            std::mt19937 random(unsigned(w) * 7919u + 1u);
            for (int i = left--; i > 0; i = left--) {
                if (random() % 8 == 0) {
                    // What a download killed on its way leaves: its folder and an unlocked part.
                    QTemporaryDir folder(tmp.path() + QStringLiteral("/lanewisepro-XXXXXX"));
                    folder.setAutoRemove(false);
                    QFile part(folder.path() + QStringLiteral("/install.deb.part"));
                    if (part.open(QIODevice::WriteOnly)) {
                        part.write(QByteArray(4096, 'c'));
                        ++cutOff;
                    }
                }
                const QByteArray body(qsizetype(64 * 1024 + random() % (256 * 1024)),
                                      char('a' + i % 26));
                updater::WrittenInstaller written;
                {
                    updater::InstallerStream stream;
                    for (qsizetype at = 0; at < body.size(); at += 16 * 1024) {
                        stream.add(QByteArrayView(body).sliced(
                            at, std::min<qsizetype>(16 * 1024, body.size() - at)));
                        std::this_thread::yield();
                    }
                    written = stream.keep();
                }
                if (!written.ok) {
                    ++failed;
                    continue;
                }
                QFile file(written.path);
                if (!file.open(QIODevice::ReadOnly) || file.readAll() != body) {
                    ++torn;
                }
                // The user ran it: the installer and its folder go.
                QDir(QFileInfo(written.path).absolutePath()).removeRecursively();
                ++kept;
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    done = true;
    for (std::thread& sweeper : sweepers) {
        sweeper.join();
    }
    updater::sweepCutInstallers();
    const QStringList leftOver =
        QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    files::setLinksRefused(false);
    partLockWaitUs = 0;
    std::printf(
        "installer downloads without unnamed files: %d downloads, %d kept whole, %d not kept, "
        "%d kept torn; %d cut-off parts made, %d sweeps; left after the last sweep: %lld\n",
        count, kept - torn, failed.load(), torn.load(), cutOff.load(), sweeps.load(),
        static_cast<long long>(leftOver.size()));
    for (const QString& name : leftOver) {
        std::printf("  left: %s\n", qPrintable(name));
    }
}

}  // namespace

// Stands in for the C library's flock in this harness, whose installer code is linked in: while
// partLockWaitUs is set, a lock asked on a file whose name ends in ".part" first sleeps a random
// time up to that many microseconds; then the next flock runs (the NFS shim's where it is
// preloaded, else the C library's).
extern "C" int flock(int fd, int operation) {
    if (const int most = partLockWaitUs.load(); most > 0) {
        char link[64];
        char target[4096];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t n = ::readlink(link, target, sizeof target - 1);
        if (n > 5 && std::memcmp(target + n - 5, ".part", 5) == 0) {
            thread_local std::mt19937 random(std::random_device{}());
            std::this_thread::sleep_for(std::chrono::microseconds(random() % unsigned(most)));
        }
    }
    using Flock = int (*)(int, int);
    static const auto next = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    return next ? next(fd, operation) : int(::syscall(SYS_flock, fd, operation));
}

int main(int argc, char** argv) {
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i) {
            list << QString::fromLocal8Bit(argv[i]);
        }
        return list;
    }();
    const QString self = QString::fromLocal8Bit(argv[0]);
    // The child runs in its parent's home.
    std::optional<QTemporaryDir> home;
    if (args.value(0) != QStringLiteral("save-child") &&
        args.value(0) != QStringLiteral("own-child")) {
        home.emplace();
        qputenv("XDG_DATA_HOME", QFile::encodeName(home->path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home->path()));
    }
    QCoreApplication app(argc, argv);
    ensureDataFolder();
    const QString mode = args.value(0);
    const QString what = args.value(1);
    const int count = args.value(2, QStringLiteral("400")).toInt();
    const QString member = what == QStringLiteral("member") ? QStringLiteral("Ann") : QString();
    if (mode == QStringLiteral("save-child")) {
        return saveChild(what, args.value(2) == QStringLiteral("copy"));
    }
    if (mode == QStringLiteral("own-child")) {
        return ownChild(what, args.mid(2));
    }
    // As on a file system that cannot exchange two files: the look, the link, then the rename;
    // with no unnamed files either, the new file is written under a hidden name.
    const bool hidden = args.value(3) == QStringLiteral("hidden");
    setExchangeRefused(mode != QStringLiteral("kill") && mode != QStringLiteral("own") &&
                       (args.value(3) == QStringLiteral("copy") || hidden));
    files::setUnnamedRefused(mode != QStringLiteral("kill") && hidden);
    if ((mode == QStringLiteral("race") || mode == QStringLiteral("swap")) &&
        what == QStringLiteral("users")) {
        raceUsersFile(count, mode == QStringLiteral("swap"));
    } else if (mode == QStringLiteral("race") || mode == QStringLiteral("swap") ||
               mode == QStringLiteral("inplace")) {
        raceMasterLog(member, count, mode == QStringLiteral("swap"),
                      mode == QStringLiteral("inplace"));
    } else if (mode == QStringLiteral("installer")) {
        raceInstallers(args.value(1, QStringLiteral("2000")).toInt());
    } else if (mode == QStringLiteral("installed")) {
        installedStarts(args.value(2), args.value(3), what, args.value(4, "10").toInt());
    } else if (mode == QStringLiteral("own")) {
        killOwnSaves(self, what, args.value(2, QStringLiteral("90")).toInt(), args.mid(3));
    } else if (mode == QStringLiteral("ownstart")) {
        killOwnStarts(what, args.value(2, QStringLiteral("90")).toInt(),
                      args.value(3) == QStringLiteral("nfs") ? args.value(4) : QString());
    } else if (mode == QStringLiteral("kill")) {
        killSaves(self, member, count, args.value(3) == QStringLiteral("copy"));
    } else {
        std::fprintf(stderr,
                     "usage: %s race|swap <masterlog|member|users> [count] [copy|hidden]\n"
                     "       %s inplace <masterlog|member> [count] [copy|hidden]\n"
                     "       %s kill <masterlog|member> [count] [copy]\n"
                     "       %s installed <masterlog|users> <program> <shim> [count]\n"
                     "       %s own <masterlog|users> [count] [copy] [long] [nfs|nfsshim <shim>]\n"
                     "       %s ownstart <program> [count] [nfs <shim>]\n"
                     "       %s installer [count]\n",
                     argv[0], argv[0], argv[0], argv[0], argv[0], argv[0], argv[0]);
        return 2;
    }
    return 0;
}
