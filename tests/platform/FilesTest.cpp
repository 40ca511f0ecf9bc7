#include "platform/FileGuard.h"
#include "platform/FileHandles.h"
#include "platform/Files.h"
#include "platform/UntoldKept.h"
#include "support/FileChanges.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTime>

#include <optional>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

using namespace lanewise;

namespace {
QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}
}  // namespace

TEST(Files, DataFolderIsUnderTheTestHome) {
    EXPECT_TRUE(dataFolder().endsWith(QStringLiteral("/LanewisePro")));
    EXPECT_TRUE(dataFolder().startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    ASSERT_TRUE(ensureDataFolder());
    EXPECT_TRUE(QFileInfo(dataFolder()).isDir());
    EXPECT_EQ(dataFile(QStringLiteral("MasterLog.csv")), dataFolder() + "/MasterLog.csv");
}

TEST(Files, ReplaceKeepsTheOldFileWhenItFails) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("a.csv"));
    ASSERT_TRUE(replaceFile(path, "first\n").ok());
    EXPECT_EQ(contents(path), "first\n");

    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    const WriteResult failed = replaceFile(path, "second\n");
    setReplaceFault({});
    EXPECT_EQ(failed.status, WriteStatus::WriteFailed);
    EXPECT_EQ(contents(path), "first\n");

    ASSERT_TRUE(replaceFile(path, "third\n").ok());
    EXPECT_EQ(contents(path), "third\n");
}

TEST(Files, ReplaceOfADirectoryFailsForRootToo) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("dir.csv"));
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(replaceFile(path, "x").ok());
    EXPECT_FALSE(readFileBytes(path).has_value());
    EXPECT_FALSE(readLines(dataFile(QStringLiteral("missing.csv"))).has_value());
}

TEST(Files, OwnerOnlyFilesAreNotReadableByOthers) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("secret.csv"));
    ASSERT_TRUE(replaceFile(path, "x", true).ok());
    const auto perms = QFileInfo(path).permissions();
    EXPECT_FALSE(perms & QFileDevice::ReadOther);
    EXPECT_FALSE(perms & QFileDevice::ReadGroup);
    EXPECT_TRUE(perms & QFileDevice::ReadOwner);
}

TEST(Files, AStampIsOfTheFileReadAndTellsEveryChange) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("stamped.csv"));
    const QByteArray name = QFile::encodeName(path);
    ASSERT_TRUE(replaceFile(path, "same bytes\n").ok());
    std::optional<FileStamp> read;
    EXPECT_EQ(readFileBytes(path, -1, &read), QByteArray("same bytes\n"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read, fileStamp(path));

    // The same number of bytes rewritten in place, the modification time put back: only the
    // change time tells.
    ASSERT_TRUE(lanewise::testing::rewriteInPlaceKeepingItsTime(path, "SAME BYTES\n"));
    const std::optional<FileStamp> rewritten = fileStamp(path);
    ASSERT_TRUE(rewritten);
    EXPECT_EQ(rewritten->size, read->size);
    EXPECT_EQ(rewritten->modifiedNs, read->modifiedNs);
    EXPECT_NE(rewritten, read);

    // A file compared gives the stamp of what it compared, whatever then takes the name.
    const QString theirs = path + ".theirs";
    ASSERT_TRUE(replaceFile(theirs, "other bytes\n").ok());
    setFileMomentSeam([&](FileMoment moment, const QString&) {
        if (moment == FileMoment::Compared) {
            ::rename(QFile::encodeName(theirs).constData(), name.constData());
        }
    });
    std::optional<FileStamp> compared;
    EXPECT_TRUE(fileHoldsExactly(path, QByteArray("SAME BYTES\n"), 1, &compared));
    setFileMomentSeam({});
    EXPECT_EQ(compared, rewritten);
    EXPECT_NE(fileStamp(path), rewritten);
}

// A copy aside is whole whenever it has its name: killed while it copies, the program leaves
// no part of a file a user would restore from. Where the file system has no unnamed files, what
// it leaves under a hidden name is taken at the file's next read, the first step of the next
// start; so is a replace's new file, killed before it took its name.
TEST(Files, ACopyKeptAsideHasItsNameOnlyOnceWhole) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own runtime is not safe to fork while other threads run: a child may
    // stop on a lock a helper held at the fork.
    GTEST_SKIP() << "fork with running threads under AddressSanitizer";
#endif
    const QString path = dataFile(QStringLiteral("large.csv"));
    const QDateTime at(QDate(2024, 5, 6), QTime(7, 8, 9));
    const struct {
        const char* what;
        FileMoment killedAt;
        bool unnamed;
    } cases[] = {
        {"a copy aside killed while it copies", FileMoment::Copying, true},
        {"a copy aside killed while it copies, no file unnamed", FileMoment::Copying, false},
        {"a replace by copy killed before its rename, no file unnamed", FileMoment::Swapping,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(replaceFile(path, QByteArray(4 * 1024 * 1024, 'x')).ok());
        files::setLinksRefused(!c.unnamed);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            setFileMomentSeam([&c](FileMoment moment, const QString&) {
                if (moment == c.killedAt) {
                    ::raise(SIGKILL);
                }
            });
            if (c.killedAt == FileMoment::Copying) {
                keepCopyAside(path, at);
            } else {
                setExchangeRefused(true);
                FileGuard().replace(path, "ours\n");
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed";
        EXPECT_FALSE(QFileInfo::exists(path + ".unread-20240506070809"));
        // The next start reads the file.
        FileGuard().noteRead(path, fileStamp(path), true);
        files::setLinksRefused(false);
        EXPECT_EQ(QDir(dataFolder()).entryList({"*large*"}, QDir::Files | QDir::Hidden),
                  QStringList{"large.csv"});
    }
}

// Also where the file system gives no file a second name (FAT): the copy is made under a
// hidden name and then takes the free kept name, never one another file has.
TEST(Files, ACopyKeptAsideTakesTheNextFreeNameAndOnlyARegularFile) {
    for (const bool links : {true, false}) {
        SCOPED_TRACE(links ? "with links" : "without links");
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        files::setLinksRefused(!links);
        const QString path = dataFile(QStringLiteral("kept.csv"));
        const QDateTime at(QDate(2024, 5, 6), QTime(7, 8, 9));
        ASSERT_TRUE(replaceFile(path, "first\n").ok());
        const KeptCopy first = keepCopyAside(path, at);
        ASSERT_TRUE(first.ok()) << first.error.toStdString();
        EXPECT_EQ(first.path, path + ".unread-20240506070809");
        ASSERT_TRUE(replaceFile(path, "second\n").ok());
        // A folder has the third name.
        ASSERT_TRUE(QDir().mkpath(path + ".unread-20240506070809-3"));
        const KeptCopy second = keepCopyAside(path, at, true);
        ASSERT_TRUE(second.ok());
        EXPECT_EQ(second.path, path + ".unread-20240506070809-2");
        const KeptCopy third = keepCopyAside(path, at);
        ASSERT_TRUE(third.ok());
        EXPECT_EQ(third.path, path + ".unread-20240506070809-4");
        EXPECT_EQ(contents(first.path), "first\n");
        EXPECT_EQ(contents(second.path), "second\n");
        EXPECT_FALSE(QFileInfo(second.path).permissions() &
                     (QFileDevice::ReadOther | QFileDevice::ReadGroup));
        EXPECT_EQ(contents(path), "second\n");
        EXPECT_TRUE(QFileInfo(path + ".unread-20240506070809-3").isDir());

        const QString folder = dataFile(QStringLiteral("folder.csv"));
        ASSERT_TRUE(QDir().mkpath(folder));
        const KeptCopy none = keepCopyAside(folder, at);
        EXPECT_FALSE(none.ok());
        EXPECT_TRUE(none.path.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(folder + ".unread-20240506070809"));
        EXPECT_EQ(QDir(dataFolder())
                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                      .size(),
                  7)
            << "nothing left over but the journal of the copies not yet told of";
        EXPECT_EQ(untold::untoldKept(path), (QStringList{first.path, second.path, third.path}));
        files::setLinksRefused(false);
    }
}

// Where the file system can neither link nor rename only to a free name, the move first holds
// the name with an empty file of its own: a file another program puts there meanwhile stays.
TEST(Files, AMoveToAFreeNameNeverReplacesAFileThatTookTheNameMeanwhile) {
    enum class Meanwhile { Nothing, AnotherFileTakesTheName, TheFileMovedIsGone };
    const struct {
        const char* what;
        Meanwhile meanwhile;
        int error;
        QByteArray named;  // what the name holds after
    } cases[] = {
        {"nothing happens meanwhile", Meanwhile::Nothing, 0, "moved\n"},
        {"another program renames its file to the name", Meanwhile::AnotherFileTakesTheName, EEXIST,
         "theirs\n"},
        {"the file to move is removed", Meanwhile::TheFileMovedIsGone, ENOENT, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        const QString from = dataFile(QStringLiteral("from.csv"));
        const QString name = dataFile(QStringLiteral("name.csv"));
        ASSERT_TRUE(replaceFile(from, "moved\n").ok());
        setFileMomentSeam([&](FileMoment moment, const QString& at) {
            if (moment != FileMoment::Moving || at != QStringLiteral("name.csv")) {
                return;
            }
            if (c.meanwhile == Meanwhile::AnotherFileTakesTheName) {
                const QString theirs = dataFile(QStringLiteral("theirs.tmp"));
                ASSERT_TRUE(replaceFile(theirs, "theirs\n").ok());
                ASSERT_EQ(::rename(QFile::encodeName(theirs), QFile::encodeName(name)), 0);
            } else if (c.meanwhile == Meanwhile::TheFileMovedIsGone) {
                ASSERT_TRUE(QFile::remove(from));
            }
        });
        const files::Fd folder = files::openFolder(dataFolder());
        const int error = files::moveToFreeName(folder, "from.csv", "name.csv", 0644);
        setFileMomentSeam({});
        EXPECT_EQ(error, c.error);
        if (c.named.isNull()) {
            EXPECT_FALSE(QFileInfo::exists(name)) << "the empty file is not left behind";
        } else {
            EXPECT_EQ(contents(name), c.named);
        }
        EXPECT_EQ(QFileInfo::exists(from), c.meanwhile == Meanwhile::AnotherFileTakesTheName);
    }
}

TEST(Files, SplitLinesDropsBomAndCarriageReturns) {
    struct Case {
        QByteArray bytes;
        QStringList lines;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "a,b\r\nc\r\n",
         {"a,b", "c"}},
        {"a\nb", {"a", "b"}},
        {"a\n\nb\n", {"a", "", "b"}},
        {"", {}},
        {"\r\n", {""}},
        {"caf\xC3\xA9\n", {QString::fromUtf8("caf\xC3\xA9")}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(splitLines(c.bytes), c.lines) << c.bytes.toStdString();
    }
}

TEST(Files, HoldsExactlyReadsTheWholeFileAndComparesEveryByte) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("held.csv"));
    // Large enough to be compared in pieces on several threads, with no piece like another.
    QByteArray bytes(5 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        bytes[i] = char('a' + (i * 7 + i / 4093) % 26);
    }
    const auto changedAt = [&bytes](qsizetype at) {
        QByteArray changed = bytes;
        changed[at] = changed[at] == 'x' ? 'y' : 'x';
        return changed;
    };
    const struct {
        const char* what;
        QByteArray onDisk;
        bool holds;
    } cases[] = {
        {"the same bytes", bytes, true},
        {"the first byte differs", changedAt(0), false},
        {"the last byte differs", changedAt(bytes.size() - 1), false},
        {"a byte at a MiB differs", changedAt(1024 * 1024), false},
        {"a byte before it differs", changedAt(1024 * 1024 - 1), false},
        {"a byte in the middle differs", changedAt(bytes.size() / 2 + 3), false},
        {"one byte short", bytes.chopped(1), false},
        {"one byte more", bytes + "\n", false},
        {"empty", QByteArray(), false},
    };
    // The same bytes in parts: an empty one first, parts smaller and larger than a piece, a
    // cut one byte before a MiB.
    const QByteArrayView whole(bytes);
    const std::vector<QByteArrayView> parts{
        whole.first(0), whole.first(100), whole.sliced(100, 1024 * 1024 - 101),
        whole.sliced(1024 * 1024 - 1, 3 * 1024 * 1024), whole.sliced(4 * 1024 * 1024 - 1)};
    for (const int threads : {1, 2, 3, 8}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.what << ", " << threads << " threads");
            ASSERT_TRUE(replaceFile(path, c.onDisk).ok());
            EXPECT_EQ(fileHoldsExactly(path, bytes, threads), c.holds);
            EXPECT_EQ(fileHoldsExactly(path, parts, threads), c.holds) << "in parts";
        }
    }
    // Small files, and what is not a regular file.
    ASSERT_TRUE(replaceFile(path, "a,b\n").ok());
    EXPECT_TRUE(fileHoldsExactly(path, "a,b\n"));
    EXPECT_FALSE(fileHoldsExactly(path, "a,c\n"));
    ASSERT_TRUE(replaceFile(path, QByteArray()).ok());
    EXPECT_TRUE(fileHoldsExactly(path, QByteArray()));
    EXPECT_FALSE(fileHoldsExactly(dataFile(QStringLiteral("missing.csv")), QByteArray()));
    const QString folder = dataFile(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_FALSE(fileHoldsExactly(folder, QByteArray()));
}
