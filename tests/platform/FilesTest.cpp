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
