// The raw log file: its name, its lines and a folder where it cannot be made.
#include "WatchImage.h"

#include "hrdownload/RawLogFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace lanewise::testing {
namespace {

using hrdownload::RawLogFile;
using hrdownload::rawLogFileName;
using hrdownload::rawLogLine;

// Forty-eight consecutive values starting at first, so a byte found in the file tells which block
// and place it came from: blockOf(100) runs from 100 to 147.
std::array<quint8, 48> blockOf(int first) {
    std::array<quint8, 48> b{};
    for (int k = 0; k < 48; ++k) {
        b[static_cast<std::size_t>(k)] = static_cast<quint8>(first + k);
    }
    return b;
}

// A file that cannot be opened gives an empty list, so callers check the size before they index.
// SkipEmptyParts drops the empty piece after a closing newline, which would otherwise count as one
// more line.
QStringList linesOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

TEST(RawLogFile, Names) {
    struct Case {
        LogPlace log;
        const char* name;
    };
    // The name joins index, day of year and year. Index and day are padded to two digits, but a
    // longer day keeps all of its digits: index 1 on day 344 of 2013 gives 01, 344, 2013.
    const Case cases[] = {
        {{2013, 36, 0}, "Raw00362013.csv"},
        {{2013, 344, 1}, "Raw013442013.csv"},
        {{2014, 7, 10}, "Raw10072014.csv"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rawLogFileName(c.log), QString::fromLatin1(c.name));
    }
}

TEST(RawLogFile, Lines) {
    EXPECT_EQ(rawLogLine(0, 12, 255, 87), "00000,000,012,255,087");
    EXPECT_EQ(rawLogLine(1, 0, 0, 0), "00001,000,000,000,000");
    EXPECT_EQ(rawLogLine(100000, 1, 2, 3), "100000,000,001,002,003");
}

TEST(RawLogFile, OneFileNumberedAcrossLogs) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("Raw00362013.csv"));
    {
        // Stale text under the same name shows that the file is replaced and not appended to;
        // otherwise 33 lines would come back, the old one first.
        QFile old(first);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("left from before\n");
    }
    {
        // The writer goes out of scope before the file is read back through a second handle.
        RawLogFile raw(dir.path());
        raw.block({2013, 36, 0}, blockOf(0));
        raw.block({2013, 40, 0}, blockOf(100));
        EXPECT_EQ(raw.lines(), 32u);
    }
    const QStringList lines = linesOf(first);
    ASSERT_EQ(lines.size(), 32);
    EXPECT_EQ(lines[0], "00000,000,000,001,002");
    EXPECT_EQ(lines[15], "00015,000,045,046,047");
    EXPECT_EQ(lines[16], "00016,000,100,101,102");
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Raw00402013.csv"))));
}

TEST(RawLogFile, NoFileMeansNoLinesAtAll) {
    QTemporaryDir dir;
    // A folder stands where the file should be, so it cannot be made, root or not.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Raw00362013.csv")));
    RawLogFile raw(dir.path());
    raw.block({2013, 36, 0}, blockOf(0));
    // A failed first attempt holds for the whole object: this block must not start a file under
    // its own name.
    raw.block({2013, 40, 0}, blockOf(0));  // its own name would be free
    EXPECT_TRUE(raw.path().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Raw00402013.csv"))));

    // Without a data folder the file does not land in the working folder instead.
    RawLogFile nowhere{QString()};
    nowhere.block({2013, 36, 0}, blockOf(0));
    EXPECT_TRUE(nowhere.path().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("Raw00362013.csv")));
}

TEST(RawLogFile, ADownloadWithoutRawBlocksLeavesNoFile) {
    QTemporaryDir dir;
    {
        RawLogFile raw(dir.path());
        podsim::hr::LogBuilder log;
        podsim::hr::SetRecord set;
        set.lengths = 1;
        log.lap(8, 1).set(set);
        Store store;
        hrdownload::decodeFlash(imageWith({{0, log}}), store, {}, &raw);
        // One decoded log proves that the decoder ran, so the empty folder below is not just the
        // result of a download that found nothing.
        EXPECT_EQ(store.logCount(), 1);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace lanewise::testing
