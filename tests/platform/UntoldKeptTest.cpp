// A file kept aside is told of at least once: a program killed after the file took its kept
// name and before the user was told tells of it at its next start.
#include "platform/UntoldKept.h"

#include "platform/FileGuard.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <csignal>
#include <optional>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

using namespace lanewise;

namespace {

class UntoldKeptTest : public ::testing::Test {
protected:
    void SetUp() override {
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
    }
    void TearDown() override {
        setFileMomentSeam({});
        setExchangeRefused(false);
        files::setLinksRefused(false);
    }

    static void put(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    static QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The next start's first step with the file: its read.
    QStringList nextStartsRead(const QString& path) const {
        FileGuard next([this] { return at_; });
        std::optional<FileStamp> stamp;
        readFileBytes(path, -1, &stamp);
        next.noteRead(path, stamp, true);
        return next.keptAtRead();
    }
    static QString journalOf(const QString& path) {
        const QFileInfo info(path);
        return info.absolutePath() + QStringLiteral("/.") + info.fileName() +
               QStringLiteral(".untold");
    }

    const QDateTime at_{QDate(2024, 5, 6), QTime(7, 8, 9)};
};

TEST_F(UntoldKeptTest, AFileKeptJustBeforeTheProgramWasKilledIsToldAtTheNextStart) {
    const QByteArray old = "the file as read\n";
    const QByteArray theirs = "another program's file\n";
    enum class Act { Save, Remove, Sweep };
    enum class Way { Exchange, Link, Copy };
    const struct {
        const char* what;
        Act act;
        Way way;
        const char* name;
    } cases[] = {
        {"a save, by exchange", Act::Save, Way::Exchange, "Guarded.csv"},
        {"a save, by a link and a rename", Act::Save, Way::Link, "Guarded.csv"},
        {"a save, by a copy", Act::Save, Way::Copy, "Guarded.csv"},
        {"a remove", Act::Remove, Way::Exchange, "Guarded.csv"},
        {"a start's sweep of a killed save's leftover", Act::Sweep, Way::Exchange, "Guarded.csv"},
        // The journal holds the name whatever it holds.
        {"a save, a name with a line end", Act::Save, Way::Exchange, "Guarded\nlog.csv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const QString path = dataFile(QString::fromUtf8(c.name));
        put(path, old);
        if (c.act == Act::Sweep) {
            // As a save of process 1 killed before its verdict left another program's file.
            put(dataFile(QStringLiteral(".%1.out-p-0-x-1-0").arg(QString::fromUtf8(c.name))),
                theirs);
        }
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setExchangeRefused(c.way != Way::Exchange);
            files::setLinksRefused(c.way == Way::Copy);
            FileGuard guard([this] { return at_; });
            std::optional<FileStamp> stamp;
            readFileBytes(path, -1, &stamp);
            setFileMomentSeam([](FileMoment moment, const QString&) {
                if (moment == FileMoment::Kept) {
                    ::kill(::getpid(), SIGKILL);
                }
            });
            guard.noteRead(path, stamp, true);
            // Another program's file renamed over the one read.
            const QString beside = path + QStringLiteral(".theirs");
            put(beside, theirs);
            ::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData());
            if (c.act == Act::Save) {
                guard.replace(path, "ours\n");
            } else if (c.act == Act::Remove) {
                guard.remove(path);
            }
            ::_exit(3);  // never kept
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the child ended with " << WEXITSTATUS(status);
        const QString kept = keptAsideName(path, at_);
        ASSERT_EQ(contents(kept), theirs);
        EXPECT_EQ(nextStartsRead(path), QStringList{kept});
        // Told until the user has been told.
        EXPECT_EQ(nextStartsRead(path), QStringList{kept});
        untold::told({kept});
        EXPECT_TRUE(nextStartsRead(path).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(journalOf(path))) << "nothing left to tell of";
    }
}

// A name noted just before a kill that came before the file took it, or a kept file the user
// has moved away since: nothing to tell of, and the name leaves the journal.
TEST_F(UntoldKeptTest, ANameWhoseFileIsNotThereIsDroppedUntold) {
    const QString path = dataFile(QStringLiteral("Guarded.csv"));
    put(path, "the file\n");
    const QString first = keptAsideName(path, at_);
    const QString second = keptAsideName(path, at_, 2);
    ASSERT_TRUE(untold::aboutToTake(path, QFile::encodeName(QFileInfo(first).fileName())));
    put(first, "kept\n");
    ASSERT_TRUE(untold::aboutToTake(path, QFile::encodeName(QFileInfo(second).fileName())));
    // A name something has already is not noted.
    EXPECT_FALSE(untold::aboutToTake(path, QFile::encodeName(QFileInfo(first).fileName())));
    EXPECT_EQ(untold::untoldKept(path), QStringList{first});
    ASSERT_TRUE(QFile::remove(first));
    EXPECT_TRUE(nextStartsRead(path).isEmpty());
    EXPECT_FALSE(QFileInfo::exists(journalOf(path)));
}

}  // namespace
