#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTime>

#include <optional>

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

TEST(Files, AFileWrittenOrReadGivesTheStampItHasAtItsPath) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("stamped.csv"));
    // A new file, one replaced, and one replaced by the same bytes: each its own stamp, the
    // stamp its path then has.
    std::optional<FileStamp> last;
    for (const bool ownerOnly : {false, true, true}) {
        const WriteResult written = replaceFile(path, "same bytes\n", ownerOnly);
        ASSERT_TRUE(written.ok());
        ASSERT_TRUE(written.stamp);
        EXPECT_EQ(written.stamp, fileStamp(path));
        EXPECT_NE(written.stamp, last);
        last = written.stamp;
    }
    std::optional<FileStamp> read;
    EXPECT_EQ(readFileBytes(path, -1, &read), QByteArray("same bytes\n"));
    EXPECT_EQ(read, last);
    setReplaceFault([](const QString&) { return WriteStatus::CommitFailed; });
    EXPECT_FALSE(replaceFile(path, "other\n").stamp);
    setReplaceFault({});
}

TEST(Files, ACopyKeptAsideTakesTheNextFreeNameAndOnlyARegularFile) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile(QStringLiteral("kept.csv"));
    const QDateTime at(QDate(2024, 5, 6), QTime(7, 8, 9));
    ASSERT_TRUE(replaceFile(path, "first\n").ok());
    const KeptCopy first = keepCopyAside(path, at);
    ASSERT_TRUE(first.ok()) << first.error.toStdString();
    EXPECT_EQ(first.path, path + ".unread-20240506070809");
    ASSERT_TRUE(replaceFile(path, "second\n").ok());
    const KeptCopy second = keepCopyAside(path, at, true);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.path, path + ".unread-20240506070809-2");
    EXPECT_EQ(contents(first.path), "first\n");
    EXPECT_EQ(contents(second.path), "second\n");
    EXPECT_FALSE(QFileInfo(second.path).permissions() &
                 (QFileDevice::ReadOther | QFileDevice::ReadGroup));
    EXPECT_EQ(contents(path), "second\n");

    const QString folder = dataFile(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const KeptCopy none = keepCopyAside(folder, at);
    EXPECT_FALSE(none.ok());
    EXPECT_TRUE(none.path.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(folder + ".unread-20240506070809"));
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
