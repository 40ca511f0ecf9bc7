// The record scan of the working image.
#include "ImageFixtures.h"

#include "imageupload/ImageScan.h"
#include "imageupload/PodImage.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::imageupload;
using namespace lanewise::testing;

namespace {

// Runs the ring through checkImage first, so the scan gets the working bytes, version and user
// just as the check returns them. The check is an EXPECT because gtest's ASSERT macros cannot be
// used in a function that returns a value.
std::vector<LogEntry> scanRing(const QByteArray& ring, quint8 version = 0x1E, quint8 user = 1) {
    const CheckedImage checked = checkImage(imageOf(ring, version, user));
    EXPECT_TRUE(checked.passed);
    return scanImage(checked.working, checked.version, checked.user);
}

// Changes one byte of a copy of the sample log, the offset counted from the log's start. The image
// is built around the ring afterwards, so checkImage still passes.
QByteArray sampleWith(int offset, quint8 value) {
    QByteArray log = kSampleLog;
    log[offset] = static_cast<char>(value);
    return log;
}

TEST(ImageScan, ThePoolSwimGivesOneRowPerSet) {
    const std::vector<LogEntry> rows = scanRing(ringWith(kSampleLog), 0x1E, 2);
    ASSERT_EQ(rows.size(), 2u);
    LogEntry first;
    first.User = 2;
    first.LogDate = QDate(2012, 5, 17);
    first.LogTime = "07:30:00";
    first.LogType = "Swim";
    first.Pool = 25.0;
    first.TotalDuration = "00:45:16";
    first.Calories = 564;
    first.TotalLengths = 60;
    first.Nset = 1;
    first.Duration = "00:20:16";
    first.Strokes = 18;
    first.Version = 0x1E;
    first.Laps = 20;
    // Starting from a copy pins the log's own values (date, total duration, calories, total
    // lengths) as repeated in both rows; what differs is per set. The sets add up to the log: 20 +
    // 40 laps = 60 lengths, 00:20:16 + 00:25:00 = 00:45:16.
    LogEntry second = first;
    second.Nset = 2;
    second.Duration = "00:25:00";
    second.Strokes = 275;
    second.Laps = 40;
    EXPECT_EQ(rows[0], first);
    EXPECT_EQ(rows[1], second);
}

TEST(ImageScan, UnitsAndKinds) {
    // Byte 14 set to 1 makes the pool length yards: 25 * 0.9144 = 22.86 metres.
    const std::vector<LogEntry> yards = scanRing(ringWith(sampleWith(14, 1)));
    ASSERT_EQ(yards.size(), 2u);
    EXPECT_DOUBLE_EQ(yards[0].Pool, 22.86);

    // Byte 23 is the kind. A stopwatch log keeps its times, while the swim values come out as 0
    // although the sample's bytes for them are still there.
    const std::vector<LogEntry> chrono = scanRing(ringWith(sampleWith(23, 0x82)));
    ASSERT_EQ(chrono.size(), 2u);
    for (const LogEntry& row : chrono) {
        EXPECT_EQ(row.LogType, "Chrono");
        EXPECT_EQ(row.LogTime, "07:30:00");
        EXPECT_EQ(row.TotalDuration, "00:45:16");
        EXPECT_EQ(row.Pool, 0.0);
        EXPECT_EQ(row.Calories, 0);
        EXPECT_EQ(row.TotalLengths, 0);
        EXPECT_EQ(row.Strokes, 0);
        EXPECT_EQ(row.Laps, 0);
    }
    EXPECT_EQ(chrono[0].Duration, "00:20:16");
    EXPECT_EQ(chrono[1].Duration, "00:25:00");

    for (quint8 kind : {0x81, 0x83, 0x00}) {
        EXPECT_TRUE(scanRing(ringWith(sampleWith(23, kind))).empty()) << int(kind);
    }
}

TEST(ImageScan, RingsWithoutLogs) {
    EXPECT_TRUE(scanRing(QByteArray(4096, '\0')).empty());
    EXPECT_TRUE(scanRing(QByteArray(4096, '\xFF')).empty());
}

TEST(ImageScan, ALogAtTheRingsEndWrapsToItsStart) {
    // With 8 bytes left before the ring's end at 4096, the unit byte 14 is found at 6 and the kind
    // byte 23 at 15. The scan must wrap inside the header and not just between sets.
    const std::vector<LogEntry> rows = scanRing(ringWith(kSampleLog, 4088, '\xFF'));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].TotalDuration, "00:45:16");
    EXPECT_EQ(rows[1].Strokes, 275);
    EXPECT_EQ(rows[1].Laps, 40);
}

TEST(ImageScan, TwoHundredFiftyFiveSets) {
    podsim::ImageLog log = swim("2012-05-17 07:30 swim 25m 100 00:01:00/1/1");
    // 255 is the largest count one byte can hold. At 8 bytes a set the log runs over the ring's
    // end from 4088, so a long log and the wrap are tested together.
    log.sets.assign(255, log.sets[0]);
    const std::vector<LogEntry> rows = scanRing(podsim::buildRing({log}, 4088));
    ASSERT_EQ(rows.size(), 255u);
    EXPECT_EQ(rows.front().Nset, 1);
    EXPECT_EQ(rows.back().Nset, 255);
    EXPECT_EQ(rows.back().TotalLengths, 255);
}

// The top bit is masked off: 0x85 becomes 5 and 0x81 becomes 1. The minute 100 has no top bit, so
// it passes unchanged and is printed with three digits, not rejected.
TEST(ImageScan, TimeBytesLoseTheirTopBitAndMayHaveThreeDigits) {
    QByteArray log = kSampleLog;
    log[3] = static_cast<char>(0x85);   // start hour 5
    log[5] = static_cast<char>(100);    // start minute 100
    log[17] = static_cast<char>(0x81);  // set 1: one hour
    const std::vector<LogEntry> rows = scanRing(ringWith(log));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].LogTime, "05:100:00");
    EXPECT_EQ(rows[0].Duration, "01:20:16");
}

TEST(ImageScan, LogsComeInRingOrderWhateverTheirDates) {
    const QByteArray later = podsim::encodeLog(swim("2013-01-02 09:00 swim 25m 10 00:05:00/4/9"));
    QByteArray ring = ringWith(later, 512, '\xFF');
    ring.replace(2048, kSampleLog.size(), kSampleLog);
    const std::vector<LogEntry> rows = scanRing(ring);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].LogDate, QDate(2013, 1, 2));
    EXPECT_EQ(rows[1].LogDate, QDate(2012, 5, 17));
}

TEST(ImageScan, ASetRecordStartingWithTwoZerosIsNoHeader) {
    // Set 2 (256 laps, under an hour) starts 00 00 at offset 24. Read as a header it would be a
    // pool swim of 10 May 2001: year, month and day from its laps and strokes, a set count of 1
    // from set 3's laps, and the kind byte 23 places on, just behind the log.
    QByteArray bytes = podsim::encodeLog(
        swim("2012-05-17 07:30 swim 25m 300 00:10:00/10/12 00:30:00/256/2565 00:05:01/266/0"));
    // Without the top bits the watch sets on high parts.
    bytes[24 + 2] = 1;
    // 2565 strokes are 10 * 256 + 5, so the high part is 10, the day of the false header.
    bytes[24 + 6] = 10;
    bytes[32 + 2] = 1;
    // The log is 16 + 3 * 8 = 40 bytes long, so the false kind byte at 24 + 23 = 47 needs these 8
    // bytes behind it.
    bytes.append(QByteArray(8, '\0'));
    bytes[24 + 23] = static_cast<char>(0x80);
    const std::vector<LogEntry> rows = scanRing(ringWith(bytes));
    ASSERT_EQ(rows.size(), 3u);
    for (const LogEntry& row : rows) {
        EXPECT_EQ(row.LogDate, QDate(2012, 5, 17));
        EXPECT_EQ(row.TotalDuration, "00:45:01");
    }
}

TEST(ImageScan, ALogWithoutARealDateGivesNoRows) {
    struct Case {
        const char* name;
        int offset;
        quint8 value;
    };
    const Case cases[] = {
        {"year byte 100 (20100)", 2, 100},
        {"year byte 255", 2, 255},
        {"month 0", 4, 0},
        {"month 13", 4, 13},
        {"day 0", 6, 0},
        {"31 June", 6, 31},  // with month 6 below
    };
    for (const Case& c : cases) {
        QByteArray log = sampleWith(c.offset, c.value);
        // The sample is from May, which has a 31st; the month must change as well for the date to
        // be impossible.
        if (c.offset == 6 && c.value == 31) {
            log[4] = 6;
        }
        // A valid log behind it is still read.
        QByteArray ring = ringWith(log);
        // Both logs carry the same date, so the row count is what shows the first was skipped: had
        // it been accepted, four rows would come back.
        ring.replace(256, kSampleLog.size(), kSampleLog);
        const std::vector<LogEntry> rows = scanRing(ring);
        ASSERT_EQ(rows.size(), 2u) << c.name;
        EXPECT_EQ(rows[0].LogDate, QDate(2012, 5, 17)) << c.name;
    }
}

}  // namespace
