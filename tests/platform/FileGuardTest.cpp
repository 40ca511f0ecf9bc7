#include "platform/FileGuard.h"
#include "platform/UntoldKept.h"

#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "support/FileChanges.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <optional>
#include <thread>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace lanewise;

namespace {

class FileGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
    }
    void TearDown() override {
        setFileMomentSeam({});
        setReplaceFault({});
        setExchangeRefused(false);
        files::setLinksRefused(false);
        files::setUnnamedRefused(false);
        files::setLocksRefused(files::LocksRefused::None);
    }

    // The ways a file system lets the guard replace a file: by exchange; by a rename, what
    // stands there kept by a second name (no exchange, as on NFS, with or without unnamed
    // files); by a rename and a copy (FAT: no second name for a file either).
    enum class Way { Exchange, Link, LinkWithoutUnnamed, CopyWithoutLinks };
    static constexpr Way kWays[] = {Way::Exchange, Way::Link, Way::LinkWithoutUnnamed,
                                    Way::CopyWithoutLinks};
    static const char* wayText(Way way) {
        switch (way) {
            case Way::Exchange:
                return "";
            case Way::Link:
                return ", without the exchange";
            case Way::LinkWithoutUnnamed:
                return ", without the exchange or unnamed files";
            case Way::CopyWithoutLinks:
                break;
        }
        return ", without links";
    }
    static void takeWay(Way way) {
        setExchangeRefused(way != Way::Exchange);
        files::setUnnamedRefused(way == Way::LinkWithoutUnnamed);
        files::setLinksRefused(way == Way::CopyWithoutLinks);
    }

    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    // Another program's new file renamed over path, as a sync tool or an editor does.
    static void renameOver(const QString& path, const QByteArray& bytes) {
        put(path + ".theirs", bytes);
        ASSERT_EQ(::rename(QFile::encodeName(path + ".theirs").constData(),
                           QFile::encodeName(path).constData()),
                  0);
    }
    // Every name in the folder but the journal of kept files not yet told of, which a program
    // that tells no user keeps.
    static QStringList everything() {
        QStringList all =
            QDir(dataFolder())
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        all.removeIf([](const QString& name) { return name.endsWith(QStringLiteral(".untold")); });
        return all;
    }
    QStringList kept() const {
        return QDir(dataFolder())
            .entryList({"*.unread-*"}, QDir::AllEntries | QDir::System, QDir::Name);
    }

    const QString path_ = dataFile(QStringLiteral("Guarded.csv"));
    const QDateTime at_{QDate(2024, 5, 6), QTime(7, 8, 9)};
};

}  // namespace

TEST_F(FileGuardTest, WhatThePathHeldIsRemovedOnlyWhenItIsTheFileLastReadOrWritten) {
    const QByteArray old = "the file as read\n";
    const QByteArray ours = "the program's new file\n";
    const QByteArray theirs = "another program's file\n";
    const QByteArray later = "another program's later file\n";
    const QByteArray rewritten(old.size(), 'x');
    enum class Seen { Read, ReadInPart, Written, ReadNone, Never };
    enum class Change {
        None,
        RenamedOver,
        InPlaceTimePutBack,
        PutWhereNoneWas,
        Removed,
        RenamedOverAtTheSwap,  // the last moment before the new file takes the name
        InPlaceTimePutBackAtTheSwap,
        RenamedOverWhileWrittenAndAtTheSwap,
        PutAtTheSwap,
        RemovedAtTheSwap,
        // With the exchange: inside it, after the guard's look at what it exchanges; through
        // a handle opened before it, once the file is out under its kept name.
        InPlaceTimePutBackInTheExchange,
        InPlaceTimePutBackThroughAHandleAfterTheExchange,
        // Without the exchange: once the guard has looked at what stands there; once it has
        // given it a second name, which sets its change time as a rewrite does.
        RenamedOverAfterTheLook,
        RenamedOverAfterTheLink,
        InPlaceTimePutBackAfterTheLink,
        PutAfterTheLook,  // the look found none
        // Its bytes as they were: only its change time moved.
        ModeChanged,
        SecondLink,  // a backup of hard links (cp -al)
    };
    const struct {
        const char* what;
        Seen seen;
        Change change;
        const QByteArray* keeps;  // what is kept aside, or nullptr
        bool replaced;
    } cases[] = {
        {"the file read", Seen::Read, Change::None, nullptr, false},
        {"the file written", Seen::Written, Change::None, nullptr, false},
        {"renamed over after the read", Seen::Read, Change::RenamedOver, &theirs, true},
        {"renamed over after the write", Seen::Written, Change::RenamedOver, &theirs, true},
        {"rewritten in place, its time put back", Seen::Read, Change::InPlaceTimePutBack,
         &rewritten, true},
        {"rewritten in place after the write, its time put back", Seen::Written,
         Change::InPlaceTimePutBack, &rewritten, true},
        {"put where the read found none", Seen::ReadNone, Change::PutWhereNoneWas, &theirs, true},
        {"removed after the read", Seen::Read, Change::Removed, nullptr, false},
        {"a file not read whole", Seen::ReadInPart, Change::None, &old, false},
        {"a file not read whole, renamed over", Seen::ReadInPart, Change::RenamedOver, &theirs,
         true},
        {"a path never read nor written", Seen::Never, Change::RenamedOver, nullptr, false},
        {"renamed over at the swap", Seen::Read, Change::RenamedOverAtTheSwap, &theirs, true},
        {"rewritten in place at the swap, its time put back", Seen::Read,
         Change::InPlaceTimePutBackAtTheSwap, &rewritten, true},
        {"renamed over while written, then at the swap", Seen::Read,
         Change::RenamedOverWhileWrittenAndAtTheSwap, &later, true},
        {"put at the swap where the read found none", Seen::ReadNone, Change::PutAtTheSwap, &theirs,
         true},
        {"removed at the swap", Seen::Written, Change::RemovedAtTheSwap, nullptr, false},
        {"rewritten in place inside the exchange, its time put back", Seen::Read,
         Change::InPlaceTimePutBackInTheExchange, &rewritten, true},
        {"rewritten in place inside the exchange after the write, its time put back", Seen::Written,
         Change::InPlaceTimePutBackInTheExchange, &rewritten, true},
        {"rewritten through a handle held since before the exchange, its time put back", Seen::Read,
         Change::InPlaceTimePutBackThroughAHandleAfterTheExchange, &rewritten, true},
        {"renamed over after the look", Seen::Read, Change::RenamedOverAfterTheLook, &theirs, true},
        {"renamed over after the link", Seen::Read, Change::RenamedOverAfterTheLink, &theirs, true},
        {"renamed over after the link, after the write", Seen::Written,
         Change::RenamedOverAfterTheLink, &theirs, true},
        {"rewritten in place after the link, its time put back", Seen::Read,
         Change::InPlaceTimePutBackAfterTheLink, &rewritten, true},
        {"rewritten in place after the link, after the write, its time put back", Seen::Written,
         Change::InPlaceTimePutBackAfterTheLink, &rewritten, true},
        {"put after the look where the read found none", Seen::ReadNone, Change::PutAfterTheLook,
         &theirs, true},
        {"its mode changed after the read", Seen::Read, Change::ModeChanged, nullptr, false},
        {"its mode changed after the write", Seen::Written, Change::ModeChanged, nullptr, false},
        {"linked to after the read", Seen::Read, Change::SecondLink, nullptr, false},
        {"linked to after the write", Seen::Written, Change::SecondLink, nullptr, false},
    };
    // Without the exchange a rename over a file in the moment before the guard's own is not
    // seen; one after the guard's look is, where the file there can be given a second name.
    // Where the path names nothing the new file takes the name only while it is free, up to
    // the last moment, whatever the file system.
    const QString backup = dataFile(QStringLiteral("backup.csv"));
    for (const Way way : kWays) {
        const bool exchange = way == Way::Exchange;
        for (const auto& c : cases) {
            const bool atTheSwap =
                c.change >= Change::RenamedOverAtTheSwap && c.change <= Change::RemovedAtTheSwap;
            const bool afterTheLook =
                c.change >= Change::RenamedOverAfterTheLook && c.change <= Change::PutAfterTheLook;
            const bool whereNoneWas =
                c.change == Change::PutAtTheSwap || c.change == Change::PutAfterTheLook;
            const bool aroundTheExchange =
                c.change == Change::InPlaceTimePutBackInTheExchange ||
                c.change == Change::InPlaceTimePutBackThroughAHandleAfterTheExchange;
            if ((!exchange && (atTheSwap || aroundTheExchange) && !whereNoneWas) ||
                (afterTheLook && exchange) ||
                (afterTheLook && way == Way::CopyWithoutLinks && !whereNoneWas)) {
                continue;
            }
            SCOPED_TRACE(std::string(c.what) + wayText(way));
            SetUp();
            FileGuard guard([this] { return at_; });
            takeWay(way);
            switch (c.seen) {
                case Seen::Read:
                case Seen::ReadInPart: {
                    put(path_, old);
                    std::optional<FileStamp> stamp;
                    ASSERT_EQ(readFileBytes(path_, -1, &stamp), old);
                    guard.noteRead(path_, stamp, c.seen == Seen::Read);
                    break;
                }
                case Seen::Written:
                    ASSERT_TRUE(guard.replace(path_, old).ok());
                    break;
                case Seen::ReadNone:
                    guard.noteRead(path_, std::nullopt, true);
                    break;
                case Seen::Never:
                    put(path_, old);
                    break;
            }
            const QByteArray name = QFile::encodeName(path_);
            int swaps = 0;
            files::Fd held;
            switch (c.change) {
                case Change::None:
                    break;
                case Change::RenamedOver:
                    renameOver(path_, theirs);
                    break;
                case Change::InPlaceTimePutBack:
                    ASSERT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(path_, rewritten));
                    break;
                case Change::PutWhereNoneWas:
                    put(path_, theirs);
                    break;
                case Change::Removed:
                    ASSERT_TRUE(QFile::remove(path_));
                    break;
                case Change::ModeChanged:
                    ASSERT_EQ(::chmod(name.constData(), 0640), 0);
                    break;
                case Change::SecondLink:
                    ASSERT_EQ(::link(name.constData(), QFile::encodeName(backup).constData()), 0);
                    break;
                case Change::RenamedOverAfterTheLook:
                case Change::RenamedOverAfterTheLink:
                case Change::InPlaceTimePutBackAfterTheLink:
                case Change::PutAfterTheLook:
                    setFileMomentSeam([&](FileMoment moment, const QString&) {
                        const FileMoment at = c.change == Change::RenamedOverAfterTheLook ||
                                                      c.change == Change::PutAfterTheLook
                                                  ? FileMoment::Looked
                                                  : FileMoment::Linked;
                        if (moment != at || swaps++ != 0) {
                            return;
                        }
                        if (c.change == Change::InPlaceTimePutBackAfterTheLink) {
                            EXPECT_TRUE(
                                lanewise::testing::rewriteInPlaceKeepingItsTime(path_, rewritten));
                        } else {
                            renameOver(path_, theirs);
                        }
                    });
                    break;
                case Change::RenamedOverAtTheSwap:
                case Change::InPlaceTimePutBackAtTheSwap:
                case Change::PutAtTheSwap:
                case Change::RemovedAtTheSwap:
                    setFileMomentSeam([&](FileMoment moment, const QString&) {
                        if (moment == FileMoment::Swapping && swaps++ == 0) {
                            if (c.change == Change::RemovedAtTheSwap) {
                                ::unlink(name.constData());
                            } else if (c.change == Change::InPlaceTimePutBackAtTheSwap) {
                                EXPECT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(
                                    path_, rewritten));
                            } else {
                                renameOver(path_, theirs);
                            }
                        }
                    });
                    break;
                case Change::InPlaceTimePutBackInTheExchange:
                case Change::InPlaceTimePutBackThroughAHandleAfterTheExchange:
                    setFileMomentSeam([&](FileMoment moment, const QString&) {
                        if (c.change == Change::InPlaceTimePutBackInTheExchange) {
                            if (moment == FileMoment::Exchanging && swaps++ == 0) {
                                EXPECT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(
                                    path_, rewritten));
                            }
                        } else if (moment == FileMoment::Exchanging && !held.valid()) {
                            held = files::Fd(::open(name.constData(), O_WRONLY | O_CLOEXEC));
                        } else if (moment == FileMoment::Exchanged && swaps++ == 0) {
                            EXPECT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(held.get(),
                                                                                        rewritten));
                        }
                    });
                    break;
                case Change::RenamedOverWhileWrittenAndAtTheSwap:
                    setReplaceFault([&](const QString&) {
                        renameOver(path_, theirs);
                        return WriteStatus::Ok;
                    });
                    setFileMomentSeam([&](FileMoment moment, const QString&) {
                        if (moment == FileMoment::Swapping && swaps++ == 0) {
                            renameOver(path_, later);
                        }
                    });
                    break;
            }
            const GuardedWrite written = guard.replace(path_, ours);
            setFileMomentSeam({});
            setReplaceFault({});
            ASSERT_TRUE(written.ok()) << written.error.toStdString();
            EXPECT_EQ(contents(path_), ours);
            if (c.keeps) {
                EXPECT_EQ(written.keptAside, keptAsideName(path_, at_));
                EXPECT_EQ(contents(written.keptAside), *c.keeps);
                EXPECT_EQ(kept().size(), 1);
            } else {
                EXPECT_TRUE(written.keptAside.isEmpty());
                EXPECT_TRUE(kept().isEmpty());
            }
            EXPECT_EQ(written.replaced, c.replaced);
            EXPECT_FALSE(guard.holdsUnreadFile());
            // The file written is the one known now: the next replace keeps nothing more.
            const GuardedWrite again = guard.replace(path_, old);
            EXPECT_TRUE(again.ok());
            EXPECT_TRUE(again.keptAside.isEmpty());
            EXPECT_EQ(kept().size(), c.keeps ? 1 : 0);
            EXPECT_EQ(everything().size(),
                      (c.keeps ? 2 : 1) + (c.change == Change::SecondLink ? 1 : 0))
                << "nothing left over";
            if (c.change == Change::SecondLink) {
                EXPECT_EQ(contents(backup), old) << "the backup is left as it was";
            }
        }
    }
}

// No copy where the file system can give the file a second name: nothing to be cut off, no
// time for a rename to slip in. A file kept keeps who may read it, or is its owner's alone
// where it may hold passwords.
TEST_F(FileGuardTest, AFileKeptAsideIsTheFileItselfUnderTheNextFreeName) {
    for (const Way way : kWays) {
        for (const bool ownerOnly : {true, false}) {
            SCOPED_TRACE(std::string(ownerOnly ? "owner only" : "its mode") + wayText(way));
            SetUp();
            takeWay(way);
            FileGuard guard([this] { return at_; });
            ASSERT_TRUE(guard.replace(path_, "ours\n", ownerOnly).ok());
            for (int n = 1; n <= 3; ++n) {
                SCOPED_TRACE(n);
                renameOver(path_, "theirs " + QByteArray::number(n) + "\n");
                const QByteArray name = QFile::encodeName(path_);
                ASSERT_EQ(::chmod(name.constData(), 0640), 0);
                struct stat theirs {};
                ASSERT_EQ(::stat(name.constData(), &theirs), 0);
                const GuardedWrite written = guard.replace(path_, "ours\n", ownerOnly);
                ASSERT_TRUE(written.ok()) << written.error.toStdString();
                EXPECT_TRUE(written.replaced);
                EXPECT_EQ(written.keptAside, keptAsideName(path_, at_, n));
                EXPECT_EQ(contents(written.keptAside), "theirs " + QByteArray::number(n) + "\n");
                struct stat keptFile {};
                ASSERT_EQ(::stat(QFile::encodeName(written.keptAside).constData(), &keptFile), 0);
                EXPECT_EQ(keptFile.st_ino == theirs.st_ino, way != Way::CopyWithoutLinks);
                EXPECT_EQ(keptFile.st_mode & 0777, ownerOnly ? 0600u : 0640u);
                EXPECT_EQ(contents(path_), "ours\n");
            }
            EXPECT_EQ(kept().size(), 3);
            EXPECT_EQ(everything().size(), 4) << "nothing left over";
        }
    }
}

// A file of several pieces, whose bytes the guard digests in pieces at once, read or written:
// a change of its mode alone raises nothing, a byte rewritten in place in its last piece is
// told.
TEST_F(FileGuardTest, OnlyTheChangeTimeMovedIsTheFileKnownWhenItsBytesAreTheSame) {
    QByteArray large(9 * 1024 * 1024 + 5, 'a');
    for (qsizetype i = 0; i < large.size(); i += 4093) {
        large[i] = char('a' + i % 26);
    }
    QByteArray lastByte = large;
    lastByte[lastByte.size() - 1] = 'z';
    for (const Way way : {Way::Exchange, Way::Link}) {
        for (const bool read : {true, false}) {
            for (const bool rewritten : {false, true}) {
                SCOPED_TRACE(std::string(read ? "read" : "written") +
                             (rewritten ? ", a byte rewritten in place" : ", its mode changed") +
                             wayText(way));
                SetUp();
                takeWay(way);
                FileGuard guard([this] { return at_; });
                if (read) {
                    put(path_, large);
                    std::optional<FileStamp> stamp;
                    ASSERT_EQ(readFileBytes(path_, -1, &stamp), large);
                    guard.noteRead(path_, stamp, true);
                } else {
                    ASSERT_TRUE(guard.replace(path_, large).ok());
                }
                const QByteArray name = QFile::encodeName(path_);
                ASSERT_EQ(::chmod(name.constData(), 0640), 0);
                if (rewritten) {
                    ASSERT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(path_, lastByte));
                }
                const GuardedWrite written = guard.replace(path_, "ours\n");
                ASSERT_TRUE(written.ok());
                EXPECT_EQ(written.replaced, rewritten);
                EXPECT_EQ(kept().size(), rewritten ? 1 : 0);
                if (rewritten) {
                    EXPECT_EQ(contents(written.keptAside), lastByte);
                }
            }
        }
    }
}

// A file the program is done with goes only when it is the one last read or written: what
// another program put in its place since is kept aside and told, and a link named there goes
// itself, not the file it names.
TEST_F(FileGuardTest, ARemoveTakesOnlyTheFileLastReadOrWritten) {
    const QByteArray old = "the file as read\n";
    const QByteArray theirs = "another program's file\n";
    const QByteArray rewritten(old.size(), 'x');
    const QString target = dataFile(QStringLiteral("elsewhere.csv"));
    enum class Change { None, Written, RenamedOver, InPlaceTimePutBack, ModeChanged, Removed };
    const struct {
        const char* what;
        Change change;
        bool whole;
        bool throughALink;
        const QByteArray* keeps;  // what is kept aside, or nullptr
        bool replaced;
    } cases[] = {
        {"the file read", Change::None, true, false, nullptr, false},
        {"the file written", Change::Written, true, false, nullptr, false},
        {"renamed over after the read", Change::RenamedOver, true, false, &theirs, true},
        {"rewritten in place, its time put back", Change::InPlaceTimePutBack, true, false,
         &rewritten, true},
        {"its mode changed", Change::ModeChanged, true, false, nullptr, false},
        {"removed by another program", Change::Removed, true, false, nullptr, false},
        {"a file not read whole", Change::None, false, false, &old, false},
        {"a link to the file read", Change::None, true, true, nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        FileGuard guard([this] { return at_; });
        if (c.throughALink) {
            put(target, old);
            ASSERT_TRUE(QFile::link(target, path_));
        } else {
            put(path_, old);
        }
        std::optional<FileStamp> stamp;
        ASSERT_EQ(readFileBytes(path_, -1, &stamp), old);
        guard.noteRead(path_, stamp, c.whole);
        const QByteArray name = QFile::encodeName(path_);
        switch (c.change) {
            case Change::None:
                break;
            case Change::Written:
                ASSERT_TRUE(guard.replace(path_, theirs).ok());
                break;
            case Change::RenamedOver:
                renameOver(path_, theirs);
                break;
            case Change::InPlaceTimePutBack:
                ASSERT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(path_, rewritten));
                break;
            case Change::ModeChanged:
                ASSERT_EQ(::chmod(name.constData(), 0640), 0);
                break;
            case Change::Removed:
                ASSERT_TRUE(QFile::remove(path_));
                break;
        }
        const GuardedRemove removed = guard.remove(path_);
        ASSERT_TRUE(removed.ok) << removed.error.toStdString();
        EXPECT_FALSE(QFileInfo(path_).exists() || QFileInfo(path_).isSymLink());
        if (c.keeps) {
            EXPECT_EQ(removed.keptAside, keptAsideName(path_, at_));
            EXPECT_EQ(contents(removed.keptAside), *c.keeps);
        } else {
            EXPECT_TRUE(removed.keptAside.isEmpty());
        }
        EXPECT_EQ(removed.replaced, c.replaced);
        EXPECT_EQ(everything().size(), (c.keeps ? 1 : 0) + (c.throughALink ? 1 : 0))
            << "nothing left over";
        if (c.throughALink) {
            EXPECT_EQ(contents(target), old);
        }
        // None is known there now: a file put there is another program's.
        put(path_, theirs);
        EXPECT_TRUE(guard.replace(path_, old).replaced);
    }
}

TEST_F(FileGuardTest, ANewFileTakesTheModeOfTheFileItReplaces) {
    FileGuard guard;
    ASSERT_TRUE(guard.replace(path_, "first\n").ok());
    ASSERT_EQ(::chmod(QFile::encodeName(path_).constData(), 0640), 0);
    ASSERT_TRUE(guard.replace(path_, "second\n").ok());
    EXPECT_EQ(QFileInfo(path_).permissions(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ReadUser | QFileDevice::WriteUser |
                                                  QFileDevice::ReadGroup);
    ASSERT_TRUE(guard.replace(path_, "third\n", true).ok());
    EXPECT_FALSE(QFileInfo(path_).permissions() & QFileDevice::ReadGroup);
}

TEST_F(FileGuardTest, AFolderOrAFifoInThePlaceIsNeverReplaced) {
    const QByteArray name = QFile::encodeName(path_);
    const struct {
        const char* what;
        bool fifo;
        bool seen;
        GuardedWrite::Status status;
    } cases[] = {
        {"a folder where the read found a file it could not open", false, true,
         GuardedWrite::Status::NotReplaced},
        {"a FIFO where the read found a file it could not open", true, true,
         GuardedWrite::Status::NotReplaced},
        {"a folder at a path never read", false, false, GuardedWrite::Status::CannotOpen},
    };
    for (const bool exchange : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (exchange ? "" : ", without the exchange"));
            SetUp();
            setExchangeRefused(!exchange);
            if (c.fifo) {
                ASSERT_EQ(::mkfifo(name.constData(), 0600), 0);
            } else {
                ASSERT_TRUE(QDir().mkpath(path_));
            }
            FileGuard guard([this] { return at_; });
            if (c.seen) {
                guard.noteRead(path_, std::nullopt, false);
            }
            const GuardedWrite written = guard.replace(path_, "ours\n");
            EXPECT_EQ(written.status, c.status);
            EXPECT_FALSE(QFileInfo(path_).isFile());
            EXPECT_TRUE(kept().isEmpty());
            EXPECT_EQ(guard.holdsUnreadFile(), c.seen) << "still armed for the next try";
            EXPECT_EQ(everything().size(), 1) << "nothing left over";
        }
    }
}

TEST_F(FileGuardTest, ALinkIsFollowedAndTheFileItNamesReplaced) {
    const QString target = dataFile(QStringLiteral("elsewhere.csv"));
    put(target, "read\n");
    ASSERT_TRUE(QFile::link(target, path_));
    FileGuard guard([this] { return at_; });
    std::optional<FileStamp> stamp;
    ASSERT_TRUE(readFileBytes(path_, -1, &stamp));
    guard.noteRead(path_, stamp, true);
    ASSERT_TRUE(guard.replace(path_, "ours\n").ok());
    EXPECT_TRUE(QFileInfo(path_).isSymLink());
    EXPECT_EQ(contents(target), "ours\n");

    renameOver(target, "theirs\n");
    const GuardedWrite written = guard.replace(path_, "ours again\n");
    ASSERT_TRUE(written.ok());
    EXPECT_EQ(written.keptAside, keptAsideName(target, at_));
    EXPECT_EQ(contents(written.keptAside), "theirs\n");
    EXPECT_EQ(contents(path_), "ours again\n");
}

// A name that turns from a link into a file, and back, while saves go through it: each save
// follows the name as it reads each link, in one step. It goes through, or finds a link where
// it had found the file and replaces nothing, as for any link that takes a file's place; it
// never loses its way for a link gone between a look at the name's type and the read of
// where it leads (that read then gave no name at all).
TEST_F(FileGuardTest, ALinkReplacedByAFileWhileASaveFollowsItIsSavedOrRefused) {
    const QString target = dataFile(QStringLiteral("elsewhere.csv"));
    put(target, "read\n");
    const QByteArray name = QFile::encodeName(path_);
    const QByteArray asLink = QFile::encodeName(path_ + ".link");
    const QByteArray asFile = QFile::encodeName(path_ + ".file");
    std::atomic<bool> done{false};
    std::thread other([&] {
        while (!done) {
            ::unlink(asLink.constData());
            if (::symlink(QFile::encodeName(target).constData(), asLink.constData()) == 0) {
                ::rename(asLink.constData(), name.constData());
            }
            const int fd =
                ::open(asFile.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd >= 0) {
                ::close(fd);
                ::rename(asFile.constData(), name.constData());
            }
        }
    });
    QStringList failures;
    constexpr int kSaves = 3000;
    for (int i = 0; i < kSaves; ++i) {
        const GuardedWrite written = FileGuard().replace(path_, "ours\n");
        if (!written.ok() && written.error != QStringLiteral("not a regular file")) {
            failures << written.error;
        }
    }
    done = true;
    other.join();
    EXPECT_TRUE(failures.isEmpty())
        << failures.size() << " of " << kSaves << ", " << failures.first().toStdString();
    QStringList left = everything();
    left.removeAll(QStringLiteral("elsewhere.csv"));
    left.removeAll(QStringLiteral("Guarded.csv"));
    left.removeAll(QStringLiteral("Guarded.csv.link"));
    left.removeAll(QStringLiteral("Guarded.csv.file"));
    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
}

// Where the file system has no unnamed files, what a killed save left under a hidden name is
// swept at the next read of the file; another start's sweep passes over a save's own, also
// one between a hidden file's making and its lock.
TEST_F(FileGuardTest, ASweepPassesOverTheFilesASaveIsWriting) {
    files::setLinksRefused(true);
    FileGuard guard([this] { return at_; });
    ASSERT_TRUE(guard.replace(path_, "ours\n").ok());
    renameOver(path_, "theirs\n");
    int sweeps = 0;
    bool locking = true;
    setFileMomentSeam([&](FileMoment moment, const QString&) {
        if (moment == FileMoment::Copying || moment == FileMoment::Swapping ||
            (moment == FileMoment::Locking && std::exchange(locking, false))) {
            FileGuard().noteRead(path_, std::nullopt, true);
            ++sweeps;
        }
    });
    const GuardedWrite written = guard.replace(path_, "ours again\n");
    EXPECT_EQ(sweeps, 3);
    ASSERT_TRUE(written.ok()) << written.error.toStdString();
    EXPECT_EQ(contents(path_), "ours again\n");
    EXPECT_EQ(contents(written.keptAside), "theirs\n");
    EXPECT_EQ(everything().size(), 2) << "nothing left over";
}

// Where /proc is not mounted (some chroots and sandboxes) no unnamed file can take a name:
// saves are written under hidden names instead. Run in a child with /proc hidden in a mount
// namespace of its own; skipped where the system makes none for this user.
TEST_F(FileGuardTest, ASaveIsWrittenWhereProcIsNotMounted) {
    const QByteArray name = QFile::encodeName(path_);
    const QByteArray theirs = QFile::encodeName(path_ + ".theirs");
    const QDateTime at = at_;
    enum Exit { Saved = 0, NoNamespace = 77, ProcStillThere = 78, NotSaved = 79, NotKept = 80 };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0) {
            ::_exit(NoNamespace);
        }
        if (::access("/proc/self/fd", F_OK) == 0) {
            ::_exit(ProcStillThere);
        }
        FileGuard guard([at] { return at; });
        if (!guard.replace(path_, "first\n").ok()) {
            ::_exit(NotSaved);
        }
        // Another program's file renamed over it: kept aside by the save.
        QFile other(path_ + ".theirs");
        if (!other.open(QIODevice::WriteOnly) || other.write("theirs\n") != 7) {
            ::_exit(NotSaved);
        }
        other.close();
        if (::rename(theirs.constData(), name.constData()) != 0) {
            ::_exit(NotSaved);
        }
        const GuardedWrite written = guard.replace(path_, "ours\n");
        if (!written.ok()) {
            ::_exit(NotSaved);
        }
        ::_exit(written.replaced && written.keptAside == keptAsideName(path_, at) ? Saved
                                                                                  : NotKept);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == NoNamespace) {
        GTEST_SKIP() << "no mount namespace for this user";
    }
    ASSERT_EQ(WEXITSTATUS(status), Saved);
    EXPECT_EQ(contents(path_), "ours\n");
    EXPECT_EQ(contents(keptAsideName(path_, at_)), "theirs\n");
    EXPECT_EQ(everything().size(), 2) << "no hidden file left over";
}

// A save or a remove killed (kill -9, a log-out, the out-of-memory killer) at any moment
// between its act and its verdict leaves the file whole, either as it was or as saved (or
// gone, for a remove), and nothing beside it that the next read does not remove: no copy under
// a kept name the user is never told of. Only another program's file renamed over the path
// before the save is kept aside, then by that read, and told. So on a file system whose locks
// are taken only on handles that can write (NFS) or that has none, and with a club member's
// name as long as the program takes (its hidden names too long for a name but in their short
// form), or a path that is a link to such a file. Each runs in a child that kills itself at
// the moment given.
TEST_F(FileGuardTest,
       ASaveOrARemoveKilledBeforeItsVerdictLeavesNothingUntoldOnceTheNextReadHasSwept) {
    const QByteArray old = "the file as read\n";
    const QByteArray ours = "the program's new file\n";
    const QByteArray theirs = "another program's file\n";
    // 200 bytes, as long as a member's name may be: 66 characters of three bytes and two more.
    QString member = QStringLiteral("ab");
    for (int c = 0; c < 66; ++c) {
        member += QChar(0x6C34 + c);
    }
    ASSERT_EQ(member.toUtf8().size(), 200);
    // What the child does: saves, removes the file, or removes a link to it named there.
    enum class Act { Save, Remove, RemoveALink };
    const struct {
        Act act;
        Way way;
        FileMoment moment;
        const char* what;
        bool done;  // the new file has the name by the moment, or what stood there is gone
    } moments[] = {
        {Act::Save, Way::Exchange, FileMoment::Swapping, "before the exchange", false},
        {Act::Save, Way::Exchange, FileMoment::Exchanging, "at the exchange", false},
        {Act::Save, Way::Exchange, FileMoment::Exchanged, "after the exchange", true},
        {Act::Save, Way::Exchange, FileMoment::Digesting, "during the digest", true},
        {Act::Save, Way::Link, FileMoment::Looked, "after the look", false},
        {Act::Save, Way::Link, FileMoment::Linked, "after the link", false},
        {Act::Save, Way::Link, FileMoment::Swapping, "before the rename", false},
        {Act::Save, Way::Link, FileMoment::Renamed, "after the rename", true},
        {Act::Save, Way::Link, FileMoment::Digesting, "during the digest", true},
        {Act::Save, Way::LinkWithoutUnnamed, FileMoment::Linked, "after the link", false},
        {Act::Save, Way::LinkWithoutUnnamed, FileMoment::Renamed, "after the rename", true},
        {Act::Save, Way::LinkWithoutUnnamed, FileMoment::Digesting, "during the digest", true},
        {Act::Save, Way::CopyWithoutLinks, FileMoment::Swapping, "before the rename", false},
        {Act::Remove, Way::Exchange, FileMoment::MovedOut, "removing, after the move", true},
        {Act::Remove, Way::Exchange, FileMoment::Digesting, "removing, during the digest", true},
        {Act::RemoveALink, Way::Exchange, FileMoment::MovedOut, "removing, after the move", true},
    };
    // The file systems and names it runs on: path is the file saved or removed, through a
    // link to target for linkToTarget; target is also what RemoveALink's link names.
    const struct {
        const char* what;
        files::LocksRefused locks;
        QString path;
        QString target;
        bool linkToTarget;
    } places[] = {
        {"", files::LocksRefused::None, path_, dataFile(QStringLiteral("elsewhere.csv")), false},
        {", locks only on handles that can write", files::LocksRefused::OnReadOnlyHandles, path_,
         dataFile(QStringLiteral("elsewhere.csv")), false},
        {", no locks", files::LocksRefused::All, path_, dataFile(QStringLiteral("elsewhere.csv")),
         false},
        {", a 200-byte member's name", files::LocksRefused::None,
         dataFile(QStringLiteral("MasterLog-") + member + QStringLiteral(".csv")),
         dataFile(QStringLiteral("Users1-") + member + QStringLiteral(".csv")), false},
        {", a link to a file of a 200-byte member's name", files::LocksRefused::None, path_,
         dataFile(QStringLiteral("MasterLog-") + member + QStringLiteral(".csv")), true},
    };
    enum class Before { Read, Written, RenamedOver };
    for (const auto& place : places) {
        const QString& path = place.path;
        // Where the file's own bytes are: the link's target for a save through a link.
        const QString file = place.linkToTarget ? place.target : path;
        for (const auto& m : moments) {
            if (place.linkToTarget && m.act != Act::Save) {
                continue;
            }
            for (const Before before : {Before::Read, Before::Written, Before::RenamedOver}) {
                // Another program's file is judged by its node and modification time before its
                // bytes: no digest is taken, and nothing there is removed, without the link. A
                // link named there is judged by the file it names, known by its stamp.
                if (before == Before::RenamedOver &&
                    (m.moment == FileMoment::Digesting || m.way == Way::CopyWithoutLinks)) {
                    continue;
                }
                for (const bool ownerOnly : {false, true}) {
                    SCOPED_TRACE(std::string("killed ") + m.what + wayText(m.way) +
                                 (m.act == Act::RemoveALink ? ", a link named there" : "") +
                                 (before == Before::Read      ? ", the file read"
                                  : before == Before::Written ? ", the file written"
                                                              : ", another program's file there") +
                                 (ownerOnly ? ", owner only" : "") + place.what);
                    SetUp();
                    if (m.act == Act::RemoveALink || place.linkToTarget) {
                        put(place.target, old);
                        ASSERT_TRUE(QFile::link(place.target, path));
                    } else {
                        put(path, old);
                    }
                    const pid_t child = ::fork();
                    ASSERT_GE(child, 0);
                    if (child == 0) {
                        takeWay(m.way);
                        files::setLocksRefused(place.locks);
                        FileGuard guard([this] { return at_; });
                        std::optional<FileStamp> stamp;
                        readFileBytes(path, -1, &stamp);
                        guard.noteRead(path, stamp, true);
                        if (before == Before::Written &&
                            !guard.replace(path, old, ownerOnly).ok()) {
                            ::_exit(2);
                        }
                        if (before == Before::RenamedOver) {
                            renameOver(file, theirs);
                        }
                        setFileMomentSeam([&](FileMoment moment, const QString&) {
                            if (moment == m.moment) {
                                ::kill(::getpid(), SIGKILL);
                            }
                        });
                        if (m.act == Act::Save) {
                            guard.replace(path, ours, ownerOnly);
                        } else {
                            guard.remove(path, ownerOnly);
                        }
                        ::_exit(3);  // the moment never came
                    }
                    int status = 0;
                    ASSERT_EQ(::waitpid(child, &status, 0), child);
                    if (!WIFSIGNALED(status) || WTERMSIG(status) != SIGKILL) {
                        ADD_FAILURE() << "the child ended with " << WEXITSTATUS(status);
                        continue;
                    }
                    // The next start's read of the file, on the same file system.
                    files::setLocksRefused(place.locks);
                    FileGuard next([this] { return at_; });
                    std::optional<FileStamp> stamp;
                    const std::optional<QByteArray> read = readFileBytes(path, -1, &stamp);
                    next.noteRead(path, stamp, true);
                    files::setLocksRefused(files::LocksRefused::None);
                    const QByteArray there = before == Before::RenamedOver ? theirs : old;
                    const std::optional<QByteArray> done =
                        m.act == Act::Save ? std::optional<QByteArray>(ours) : std::nullopt;
                    EXPECT_EQ(read, m.done ? done : there);
                    QStringList left = everything();
                    left.removeAll(QFileInfo(path).fileName());
                    if (m.act == Act::RemoveALink) {
                        EXPECT_EQ(contents(place.target), old) << "the file a link names stays";
                    }
                    if (m.act == Act::RemoveALink || place.linkToTarget) {
                        left.removeAll(QFileInfo(place.target).fileName());
                    }
                    if (before == Before::RenamedOver && m.done) {
                        const QString keptPath = keptAsideName(file, at_);
                        EXPECT_EQ(next.keptAtRead(), QStringList{keptPath});
                        EXPECT_EQ(contents(keptPath), theirs);
                        struct stat keptFile {};
                        ASSERT_EQ(::stat(QFile::encodeName(keptPath).constData(), &keptFile), 0);
                        if (ownerOnly) {
                            EXPECT_EQ(keptFile.st_mode & 0777, 0600u) << "it may hold passwords";
                        }
                        left.removeAll(QFileInfo(keptPath).fileName());
                    } else {
                        EXPECT_TRUE(next.keptAtRead().isEmpty());
                    }
                    EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
                }
            }
        }
    }
}

// Another start's read while a save has moved another program's file out, or given it a
// second name, and not yet judged it: its sweep passes over the file, which the save keeps
// aside and tells.
TEST_F(FileGuardTest, ASweepPassesOverWhatASaveHasNotYetJudged) {
    const struct {
        Way way;
        FileMoment moment;
    } moments[] = {
        {Way::Exchange, FileMoment::Exchanged},
        {Way::Link, FileMoment::Linked},
        {Way::Link, FileMoment::Renamed},
        {Way::LinkWithoutUnnamed, FileMoment::Renamed},
    };
    for (const auto& m : moments) {
        SCOPED_TRACE(std::string(m.moment == FileMoment::Exchanged ? "after the exchange"
                                 : m.moment == FileMoment::Linked  ? "after the link"
                                                                   : "after the rename") +
                     wayText(m.way));
        SetUp();
        takeWay(m.way);
        FileGuard guard([this] { return at_; });
        ASSERT_TRUE(guard.replace(path_, "ours\n").ok());
        renameOver(path_, "theirs\n");
        int sweeps = 0;
        setFileMomentSeam([&](FileMoment moment, const QString&) {
            if (moment == m.moment) {
                FileGuard other([this] { return at_; });
                other.noteRead(path_, std::nullopt, true);
                EXPECT_TRUE(other.keptAtRead().isEmpty());
                ++sweeps;
            }
        });
        const GuardedWrite written = guard.replace(path_, "ours again\n");
        setFileMomentSeam({});
        EXPECT_EQ(sweeps, 1);
        ASSERT_TRUE(written.ok()) << written.error.toStdString();
        EXPECT_TRUE(written.replaced);
        EXPECT_EQ(written.keptAside, keptAsideName(path_, at_));
        EXPECT_EQ(contents(written.keptAside), "theirs\n");
        EXPECT_EQ(contents(path_), "ours again\n");
        EXPECT_EQ(everything().size(), 2) << "nothing left over";
    }
}

// Another start's sweep, in another process, while a save or a remove has judged what came out
// of the path and not yet removed it or kept it: on NFS's locks, where closing any handle of a
// file lets go the process's locks on it, the digest and the owner-only mode are taken through
// the handle held locked, so the sweep passes over the file, which the save then settles.
TEST_F(FileGuardTest, AnotherProcessesSweepPassesOverWhatASaveHoldsOnNfsLocks) {
    enum class Act { Save, Remove };
    const struct {
        Act act;
        Way way;
        bool theirs;  // another program's file there, kept; else the file read, digested
    } cases[] = {
        {Act::Save, Way::Exchange, false},
        {Act::Save, Way::Link, false},
        {Act::Save, Way::LinkWithoutUnnamed, false},
        {Act::Remove, Way::Exchange, false},
        {Act::Save, Way::Exchange, true},
        {Act::Save, Way::Link, true},
        {Act::Remove, Way::Exchange, true},
    };
    const auto outNames = [] {
        return QDir(dataFolder())
            .entryList({QStringLiteral(".Guarded.csv.out-*")},
                       QDir::AllEntries | QDir::System | QDir::Hidden);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.act == Act::Save ? "a save" : "a remove") + wayText(c.way) +
                     (c.theirs ? ", another program's file there" : ", the file read"));
        SetUp();
        takeWay(c.way);
        files::setLocksRefused(files::LocksRefused::OnReadOnlyHandles);
        put(path_, "the file as read\n");
        FileGuard guard([this] { return at_; });
        std::optional<FileStamp> stamp;
        readFileBytes(path_, -1, &stamp);
        guard.noteRead(path_, stamp, true);
        if (c.theirs) {
            renameOver(path_, "theirs\n");
        }
        int sweeps = 0;
        int passedOver = 0;
        setFileMomentSeam([&](FileMoment moment, const QString&) {
            if (moment != FileMoment::Judged) {
                return;
            }
            ++sweeps;
            const pid_t child = ::fork();
            if (child == 0) {
                const QStringList before = outNames();
                FileGuard other([this] { return at_; });
                other.noteRead(path_, std::nullopt, true);
                ::_exit(before.size() == 1 && outNames() == before && other.keptAtRead().isEmpty()
                            ? 0
                            : 1);
            }
            int status = 0;
            passedOver += child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
                                  WEXITSTATUS(status) == 0
                              ? 1
                              : 0;
        });
        QString keptAside;
        bool replaced = false;
        if (c.act == Act::Save) {
            const GuardedWrite written = guard.replace(path_, "ours\n", true);
            ASSERT_TRUE(written.ok()) << written.error.toStdString();
            EXPECT_EQ(contents(path_), "ours\n");
            keptAside = written.keptAside;
            replaced = written.replaced;
        } else {
            const GuardedRemove removed = guard.remove(path_, true);
            ASSERT_TRUE(removed.ok) << removed.error.toStdString();
            EXPECT_FALSE(QFileInfo::exists(path_));
            keptAside = removed.keptAside;
            replaced = removed.replaced;
        }
        setFileMomentSeam({});
        files::setLocksRefused(files::LocksRefused::None);
        EXPECT_EQ(sweeps, 1);
        EXPECT_EQ(passedOver, sweeps) << "the other start's sweep took what the save held";
        QStringList left = everything();
        left.removeAll(QFileInfo(path_).fileName());
        if (c.theirs) {
            EXPECT_TRUE(replaced);
            EXPECT_EQ(keptAside, keptAsideName(path_, at_));
            EXPECT_EQ(contents(keptAside), "theirs\n");
            struct stat keptFile {};
            ASSERT_EQ(::stat(QFile::encodeName(keptAside).constData(), &keptFile), 0);
            EXPECT_EQ(keptFile.st_mode & 0777, 0600u) << "it may hold passwords";
            left.removeAll(QFileInfo(keptAside).fileName());
        } else {
            EXPECT_TRUE(keptAside.isEmpty());
        }
        EXPECT_TRUE(left.isEmpty()) << left.join(QStringLiteral(", ")).toStdString();
    }
}

namespace {

// A hidden name as a save or a remove of the guarded file gives what came out, by the parts
// of its kind, carried by the process pid.
QString outName(const QString& path, const QString& newPart, const QString& knownPart,
                pid_t pid = ::getpid(), const char* owner = "p") {
    return QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName() +
           QStringLiteral(".out-") + QLatin1String(owner) + QLatin1Char('-') + newPart +
           QLatin1Char('-') + knownPart + QLatin1Char('-') + QString::number(pid) +
           QStringLiteral("-0");
}

// A file as such a name carries it, from the file at path: its node, size, modification time
// and part of the digest of bytes (its own, or another's).
QString fileInName(const QString& path, const QByteArray& bytes, qint64 size = -1) {
    const std::optional<FileStamp> stamp = fileStamp(path);
    const auto hex = [](quint64 value) { return QString::number(value, 16); };
    return hex(stamp->node) + QLatin1Char('.') + hex(quint64(size < 0 ? stamp->size : size)) +
           QLatin1Char('.') + hex(quint64(stamp->modifiedNs)) + QLatin1Char('.') +
           QString::fromLatin1(files::contentDigest(bytes).toHex().left(24));
}

}  // namespace

// A leftover is removed only when it is the new file or the file known, by its node, size,
// modification time and bytes, as its name gives them; any other is kept and told, among them
// one on the new file's node that is not the new file, and one its name gives in the older form
// (which carried too little to be judged by). One of a users file is made its owner's alone,
// but never through a name that another file elsewhere also has.
TEST_F(FileGuardTest, TheSweepRemovesOnlyALeftoverThatIsTheFileItsNameGives) {
    const QByteArray bytes = "a leftover's bytes\n";
    const QString elsewhere = dataFile(QStringLiteral("elsewhere.csv"));
    enum class Plant { Itself, ItsOwnStampOtherBytes, ItsOwnNodeOtherSize, OlderForm, LinkOfAFile };
    const struct {
        const char* what;
        Plant plant;
        bool asNew;  // named as the new file; else as the file known
        bool removed;
    } cases[] = {
        {"the new file", Plant::Itself, true, true},
        {"the file known", Plant::Itself, false, true},
        {"on the new file's stamp, other bytes", Plant::ItsOwnStampOtherBytes, true, false},
        {"on the known file's stamp, other bytes", Plant::ItsOwnStampOtherBytes, false, false},
        {"on the new file's node, another size", Plant::ItsOwnNodeOtherSize, true, false},
        {"on the new file's node, the older form", Plant::OlderForm, true, false},
        {"on the known file's node and time, the older form", Plant::OlderForm, false, false},
        {"a users file's second name", Plant::LinkOfAFile, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        put(path_, "the file at the path\n");
        const QString planted = dataFile(QStringLiteral("planted"));
        put(planted, bytes);
        if (c.plant == Plant::LinkOfAFile) {
            put(elsewhere, bytes);
            ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0644), 0);
            QFile::remove(planted);
            ASSERT_EQ(::link(QFile::encodeName(elsewhere).constData(),
                             QFile::encodeName(planted).constData()),
                      0);
        }
        const std::optional<FileStamp> stamp = fileStamp(planted);
        QString part = fileInName(planted, bytes);
        if (c.plant == Plant::ItsOwnStampOtherBytes || c.plant == Plant::LinkOfAFile) {
            part = fileInName(planted, "other bytes\n");
        } else if (c.plant == Plant::ItsOwnNodeOtherSize) {
            part = fileInName(planted, bytes, stamp->size + 1);
        } else if (c.plant == Plant::OlderForm) {
            part = c.asNew
                       ? QString::number(stamp->node, 16)
                       : QString::number(stamp->node, 16) + QLatin1Char('.') +
                             QString::number(quint64(stamp->modifiedNs), 16) + QLatin1Char('.') +
                             QString::fromLatin1(files::contentDigest(bytes).toHex().left(32));
        }
        const QString name = c.asNew ? outName(path_, part, QStringLiteral("x"), ::getpid(), "o")
                                     : outName(path_, QStringLiteral("0"), part, ::getpid(), "o");
        ASSERT_TRUE(QFile::rename(planted, name));
        FileGuard next([this] { return at_; });
        next.noteRead(path_, fileStamp(path_), true);
        EXPECT_FALSE(QFileInfo::exists(name));
        if (c.removed) {
            EXPECT_TRUE(next.keptAtRead().isEmpty());
            EXPECT_TRUE(kept().isEmpty());
            continue;
        }
        ASSERT_EQ(next.keptAtRead(), QStringList{keptAsideName(path_, at_)});
        EXPECT_EQ(contents(keptAsideName(path_, at_)), bytes);
        struct stat keptFile {};
        ASSERT_EQ(::stat(QFile::encodeName(keptAsideName(path_, at_)).constData(), &keptFile), 0);
        EXPECT_EQ(keptFile.st_mode & 0777, c.plant == Plant::LinkOfAFile ? 0644u : 0600u)
            << "only a file with no other name is made its owner's alone";
    }
}

// A start beside a large file planted under a save's hidden name, with its own node and time in
// the name but not its size (or in the older form, which has none), judges it without reading
// it: kept aside and told, not one byte of it digested.
TEST_F(FileGuardTest, AStartBesideALargePlantedLeftoverReadsNoneOfIt) {
    put(path_, "the file at the path\n");
    const QString planted = dataFile(QStringLiteral("planted"));
    {
        QFile large(planted);
        ASSERT_TRUE(large.open(QIODevice::WriteOnly));
        if (!large.resize(qint64(50) << 30)) {
            GTEST_SKIP() << "no sparse file of 50 GB here";
        }
    }
    const std::optional<FileStamp> stamp = fileStamp(planted);
    const QString node = QString::number(stamp->node, 16);
    const QString time = QString::number(quint64(stamp->modifiedNs), 16);
    const QString digest = QStringLiteral("0123456789abcdef0123456789abcdef");
    const QString names[] = {
        outName(path_, QStringLiteral("0"),
                node + QStringLiteral(".1.") + time + QLatin1Char('.') + digest.left(24)),
        outName(path_, QStringLiteral("0"),
                node + QLatin1Char('.') + time + QLatin1Char('.') + digest),
        outName(path_, node + QStringLiteral(".2.") + time + QLatin1Char('.') + digest.left(24),
                QStringLiteral("x")),
    };
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_TRUE(QFile::rename(planted, name));
        const qint64 digested = files::bytesDigestedFromFiles();
        FileGuard next([this] { return at_; });
        next.noteRead(path_, fileStamp(path_), true);
        // The file read alone, for the guard's own note of it.
        EXPECT_EQ(files::bytesDigestedFromFiles() - digested, fileStamp(path_)->size);
        ASSERT_EQ(next.keptAtRead(), QStringList{keptAsideName(path_, at_)});
        ASSERT_TRUE(QFile::rename(keptAsideName(path_, at_), planted));
    }
}

// What cannot be locked under a hidden name (a link, a folder, or any file where the file system
// has no locks) is left alone, and not told, while the process whose number it carries lives: a
// remove under way; once that process has ended, it is judged.
TEST_F(FileGuardTest, ALeftoverThatCannotBeLockedWaitsForTheProcessThatNamedIt) {
    enum class Plant { Link, Folder, FileWithoutLocks };
    for (const Plant plant : {Plant::Link, Plant::Folder, Plant::FileWithoutLocks}) {
        SCOPED_TRACE(plant == Plant::Link     ? "a link"
                     : plant == Plant::Folder ? "a folder"
                                              : "a file, no locks");
        SetUp();
        put(path_, "the file at the path\n");
        const QString elsewhere = dataFile(QStringLiteral("elsewhere.csv"));
        put(elsewhere, "another file\n");
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipe[1]);
            char end = 0;
            ::_exit(::read(pipe[0], &end, 1) < 0 ? 1 : 0);  // lives until the pipe is closed
        }
        ::close(pipe[0]);
        const QString name = outName(path_, QStringLiteral("0"), QStringLiteral("x"), child);
        if (plant == Plant::Link) {
            ASSERT_TRUE(QFile::link(elsewhere, name));
        } else if (plant == Plant::Folder) {
            ASSERT_TRUE(QDir().mkdir(name));
        } else {
            put(name, "moved out\n");
            files::setLocksRefused(files::LocksRefused::All);
        }
        FileGuard during([this] { return at_; });
        during.noteRead(path_, fileStamp(path_), true);
        EXPECT_TRUE(during.keptAtRead().isEmpty());
        EXPECT_TRUE(QFileInfo(name).exists() || QFileInfo(name).isSymLink()) << "left alone";
        ::close(pipe[1]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        FileGuard after([this] { return at_; });
        after.noteRead(path_, fileStamp(path_), true);
        files::setLocksRefused(files::LocksRefused::None);
        EXPECT_EQ(after.keptAtRead(), QStringList{keptAsideName(path_, at_)});
        EXPECT_FALSE(QFileInfo(name).exists() || QFileInfo(name).isSymLink());
        EXPECT_EQ(contents(elsewhere), "another file\n");
    }
}

// Where the file system has no locks at all, saves and removes still take place, by each way.
TEST_F(FileGuardTest, SavesAndRemovesTakePlaceWhereTheFileSystemHasNoLocks) {
    for (const Way way : kWays) {
        SCOPED_TRACE(std::string("no locks") + wayText(way));
        SetUp();
        takeWay(way);
        files::setLocksRefused(files::LocksRefused::All);
        FileGuard guard([this] { return at_; });
        EXPECT_TRUE(guard.replace(path_, "first\n").ok()) << "where none was";
        EXPECT_TRUE(guard.replace(path_, "second\n").ok()) << "the file written";
        renameOver(path_, "theirs\n");
        const GuardedWrite written = guard.replace(path_, "third\n");
        EXPECT_TRUE(written.ok()) << "another program's file there";
        EXPECT_EQ(contents(written.keptAside), "theirs\n");
        EXPECT_EQ(contents(path_), "third\n");
        untold::told({written.keptAside});  // as the window does once it has told the user
        EXPECT_TRUE(guard.remove(path_).ok);
        EXPECT_FALSE(QFileInfo::exists(path_));
        FileGuard next([this] { return at_; });
        next.noteRead(path_, std::nullopt, true);
        EXPECT_TRUE(next.keptAtRead().isEmpty());
        EXPECT_EQ(everything(), QStringList{QFileInfo(written.keptAside).fileName()});
    }
}
