#include "platform/Files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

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
