// The decoder over watch images that the simulator's generator builds.
#include "WatchImage.h"

#include "calendar/DayMarks.h"
#include "hrdownload/LogDecoder.h"
#include "logtext/LogListRows.h"
#include "model/WatchLimits.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <tuple>

namespace lanewise::testing {
namespace {

using hrdownload::decodeFlash;
using hrdownload::SlotOutcome;
using podsim::hr::Header;
using podsim::hr::LogBuilder;
using podsim::hr::SetRecord;

// Base header that most tests start from and then change in one or two fields. It decodes to 2014
// (year byte 14 counts from 2000), start time 07:30:09, duration 00:45:30, a 25 m pool and user 1.
// Several tests look the log up by that date, so changing the date here also means changing
// kMay17.
Header may17(int sets) {
    Header h;
    h.yearByte = 14;
    h.month = 5;
    h.day = 17;
    h.hour = 7;
    h.minute = 30;
    h.second = 9;
    h.durationHours = 0;
    h.durationMinutes = 45;
    h.durationSeconds = 30;
    h.pool = 25;
    h.sets = sets;
    h.user = 1;
    return h;
}

// Builds a set record with fixed times: duration 00:01:04 and rest 00:30. Code 0x80 decodes to the
// set type SwimHR in the default style. The calories and lengths vary because the log sums them
// over its sets.
SetRecord setOf(int lengths, int calories, int code = 0x80) {
    SetRecord r;
    r.lengths = lengths;
    r.minutes = 1;
    r.seconds = 4;
    r.typeCode = code;
    r.restSeconds = 30;
    r.calories = calories;
    return r;
}

// Flattens a set's samples to plain numbers so that one comparison checks count, order and values
// together.
std::vector<int> samples(const Set& set) {
    std::vector<int> out;
    for (const auto& s : set.HeartRate) {
        out.push_back(s.HR);
    }
    return out;
}

// In a common year 31 + 28 + 31 + 30 days come before May, so the 17th is day 137. In a leap year
// it would be 138, so this constant fits only logs dated 2014 here.
constexpr int kMay17 = 137;  // day of year of 17 May 2014

// Feeds one log with samples, laps, a raw block and two set records through the decoder. Records
// belong to the set record that follows them: what comes before the first one lands in set 1, and
// what lies between the two lands in set 2.
TEST(LogDecoder, EveryRecordKindReachesItsField) {
    QByteArray raw;
    for (int k = 0; k < 48; ++k) {
        // The first three bytes get values that differ from their index and the rest equal their
        // index, so a shifted or shortened block would show. 255 also checks that a byte above 127
        // is not read as negative.
        raw.append(static_cast<char>(k == 0 ? 12 : k == 1 ? 255 : k == 2 ? 87 : k));
    }
    SetRecord first = setOf(2, 300);
    // With bit 7 cleared, 0x80 hours is 0, 0x84 seconds is 4 and 0x9E rest seconds is 30. The set
    // must therefore still read 00:01:04 with a rest of 00:30.
    first.hours = 0x80;  // top bits of the times are not part of them
    first.seconds = 0x84;
    first.restMinutes = 0;
    first.restSeconds = 0x9E;
    first.minHR = 90;
    first.maxHR = 99;
    first.avgHR = 94;
    SetRecord second = setOf(1, 50, 0x7F);  // a code outside the table keeps the last type
    LogBuilder log(may17(2));
    // The second lap has bit 15 set in both its time and its strokes, and both must drop it: 264
    // and 14 remain. The zero inside the second sample record is kept as a sample. The later
    // samples starting with 0, 4 must also be read as samples and not as some other kind of
    // record.
    log.heartRate(90, 92, 93, 95)
        .lap(245, 12)
        .heartRate(97, 0, 98, 99)
        .lap(264 | 0x8000, 14 | 0x8000)
        .raw(raw)
        .set(first)
        .heartRate(0, 4, 112, 113)
        .lap(0x7FFF, 0x7FFF)
        .set(second)
        .heartRate(1, 2, 3, 4);  // behind the last set record: not read
    RawBlocks blocks;
    Store store;
    const auto result = decodeFlash(imageWith({{16, log}}), store, {}, &blocks);

    ASSERT_EQ(result.newLogs.size(), 1u);
    const LogPlace place{2014, kMay17, 0};
    // The third number of a place is the log's index within its day, so the first log of a day has
    // index 0.
    EXPECT_EQ(result.newLogs[0], place);
    const Log* l = store.log(place);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->LogTime, "07:30:09");
    EXPECT_EQ(l->TotalDuration, "00:45:30");
    EXPECT_EQ(l->OriginalDuration, "00:45:30");
    EXPECT_EQ(l->User, 1);
    EXPECT_EQ(l->Version, 0);
    EXPECT_EQ(l->mPool, 25.0);
    EXPECT_EQ(l->Edited, "New");
    EXPECT_EQ(l->LogType, "SwimHR");
    EXPECT_EQ(l->Calories, 350);
    EXPECT_EQ(l->TotalLengths, 3);
    ASSERT_EQ(l->setno.size(), 3u);
    // Sets are numbered from 1 and slot 0 stays empty, which is why two sets give a vector of
    // three.
    EXPECT_FALSE(l->setno[0]);

    const Set* s1 = l->set(1);
    ASSERT_NE(s1, nullptr);
    EXPECT_EQ(samples(*s1), (std::vector<int>{90, 92, 93, 95, 97, 0, 98, 99}));
    ASSERT_EQ(s1->LapDur.size(), 2u);
    // Lap times come in eighths of a second: 245 / 8 = 30.625 and 264 / 8 = 33.
    EXPECT_EQ(s1->LapDur[0].LapSecs, 30.625);
    EXPECT_EQ(s1->LapDur[0].Strokes, 12);
    EXPECT_EQ(s1->LapDur[0].mPoolLength, 25);
    EXPECT_EQ(s1->LapDur[1].LapSecs, 33.0);
    EXPECT_EQ(s1->LapDur[1].Strokes, 14);
    // The set's strokes are the average over its laps: (12 + 14) / 2 = 13.
    EXPECT_EQ(s1->Strokes, 13);
    // Each lap carries its set's average strokes, as the session chart would set it.
    EXPECT_EQ(s1->LapDur[0].AvgStrokes, 13);
    EXPECT_EQ(s1->LapDur[1].AvgStrokes, 13);
    EXPECT_EQ(s1->Laps, 2);
    EXPECT_EQ(s1->Duration, "00:01:04");
    EXPECT_EQ(s1->RestTime, "00:30");
    // Calk holds the calories per length, scaled by 512: 300 * 512 / 2 = 76800. Calories() has to
    // give the record's 300 back from it.
    EXPECT_EQ(s1->Calk, 300.0 * 512 / 2);
    EXPECT_EQ(s1->Calories(), 300);
    EXPECT_EQ(s1->dayofyear, kMay17);
    EXPECT_EQ(s1->year, 2014);
    EXPECT_EQ(s1->mPoolLength, 25.0);
    EXPECT_EQ(s1->minHR, 90);
    EXPECT_EQ(s1->maxHR, 99);
    EXPECT_EQ(s1->avgHR, 94);
    EXPECT_EQ(s1->settype, "SwimHR");
    EXPECT_EQ(s1->StrokeType, "Free");

    const Set* s2 = l->set(2);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(samples(*s2), (std::vector<int>{0, 4, 112, 113}));
    ASSERT_EQ(s2->LapDur.size(), 1u);
    // 0x7FFF is the largest value left once the top bit is dropped: 32767 / 8 = 4095.875 seconds.
    // The strokes of the same lap reach 32767 without turning negative.
    EXPECT_EQ(s2->LapDur[0].LapSecs, 4095.875);
    EXPECT_EQ(s2->LapDur[0].Strokes, 32767);
    EXPECT_EQ(s2->Strokes, 32767);
    // Code 0x7F names no type, so the set takes over SwimHR from the set before it.
    EXPECT_EQ(s2->settype, "SwimHR");

    ASSERT_EQ(blocks.blocks.size(), 1u);
    EXPECT_EQ(blocks.blocks[0].log, place);
    EXPECT_EQ(blocks.blocks[0].bytes[0], 12);
    EXPECT_EQ(blocks.blocks[0].bytes[1], 255);
    EXPECT_EQ(blocks.blocks[0].bytes[47], 47);
}

// Decodes one set record at a time, with no laps or samples before it, so each expected value can
// come only from that record or the header.
TEST(LogDecoder, SetRecordFields) {
    struct Case {
        const char* what;
        SetRecord record;
        int laps;
        QString duration;
        QString rest;
        int calories;
        double calk;
    };
    // 0x110 lengths is 272, which needs both bytes of the count. The times lose bit 7: 0x81 hours
    // is 1 and 0x89 seconds is 9, giving 01:05:09.
    SetRecord longSet = setOf(0x110, 300);
    longSet.hours = 0x81;
    longSet.minutes = 0x05;
    longSet.seconds = 0x89;
    // Unlike lap times and strokes, the length count uses all 16 bits: 0x8110 is 33040.
    SetRecord highLengths = setOf(0x8110, 0);
    SetRecord longRest = setOf(10, 0);
    // Rest minutes keep bit 7 while rest seconds drop it, so 0x85 and 0x9E read as 133:30. Masking
    // both the same way would give 05:30.
    longRest.restMinutes = 0x85;
    longRest.restSeconds = 0x9E;
    // With no lengths the division behind Calk is skipped and it stays 0. The log still counts the
    // record's 75 calories, so its total cannot be worked out from Calk.
    SetRecord noLengths = setOf(0, 75);
    SetRecord hundredHours = setOf(1, 0);
    hundredHours.hours = 100;
    const Case cases[] = {
        {"duration top bits dropped", longSet, 272, "01:05:09", "00:30", 300, 300.0 * 512 / 272},
        {"lengths keep their top bit", highLengths, 33040, "00:01:04", "00:30", 0, 0.0},
        {"rest minutes take the whole byte", longRest, 10, "00:01:04", "133:30", 0, 0.0},
        {"no lengths: calories per length 0", noLengths, 0, "00:01:04", "00:30", 75, 0.0},
        {"three-digit hours", hundredHours, 1, "100:01:04", "00:30", 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogBuilder log(may17(1));
        log.set(c.record);
        Store store;
        decodeFlash(imageWith({{0, log}}), store);
        const Log* l = store.log({2014, kMay17, 0});
        ASSERT_NE(l, nullptr);
        const Set* s = l->set(1);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->Laps, c.laps);
        EXPECT_EQ(s->Duration, c.duration);
        EXPECT_EQ(s->RestTime, c.rest);
        EXPECT_DOUBLE_EQ(s->Calk, c.calk);
        EXPECT_EQ(l->Calories, c.calories);
        EXPECT_EQ(l->TotalLengths, c.laps);
        EXPECT_EQ(s->Strokes, 0);  // no laps: 0/0 gives 0
    }
}

// Four laps of 10, 11, 12 and 11 strokes sum to 44, and 44 / 4 = 11. The divisor is the number of
// laps.
TEST(LogDecoder, AverageStrokesOfTheSetsLaps) {
    LogBuilder log(may17(1));
    log.lap(240, 10).lap(240, 11).lap(240, 12).lap(240, 11).set(setOf(4, 10));
    Store store;
    decodeFlash(imageWith({{0, log}}), store);
    EXPECT_EQ(store.log({2014, kMay17, 0})->set(1)->Strokes, 11);
}

// Switches the style options away from their defaults: whole-second lap times, no pool length on
// laps, a stroke sum in place of an average, a sum that runs on across logs, and another name for
// the first set type.
TEST(LogDecoder, AnotherStyleOfReadingTheRecords) {
    hrdownload::DecodeStyle style;
    style.lapTimeSteps = 1.0;
    style.lapPoolLength = false;
    style.averageStrokes = false;
    style.strokeSumPerLog = false;
    // Entry 0 is the type for code 0x80, which setOf uses by default, so the second log's set must
    // come out as Swim.
    style.setTypes[0] = QStringLiteral("Swim");
    // The first log ends inside its laps, so their strokes carry into the next log's set.
    Header cut = may17(1);
    // One page is 256 bytes and the header takes 20, which leaves 236. Forty laps of 6 bytes need
    // 240, so the page ends inside the fortieth lap and the set record behind it is never reached.
    cut.pages = 1;
    LogBuilder first(cut);
    for (int k = 0; k < 40; ++k) {
        first.lap(8, 1);
    }
    first.set(setOf(1, 1));
    Header next = may17(1);
    // A different date keeps the second log from matching the first as a duplicate, since user,
    // start time and duration are the same.
    next.day = 18;
    LogBuilder second(next);
    second.lap(32, 12).set(setOf(1, 48));
    Store store;
    const auto result = decodeFlash(imageWith({{0, first}, {1, second}}), store, style);
    ASSERT_EQ(result.newLogs.size(), 2u);
    const Set* s = store.log(result.newLogs[1])->set(1);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->LapDur.at(0).LapSecs, 32.0);
    EXPECT_EQ(s->LapDur.at(0).mPoolLength, 0);
    // The number of laps is taken from the decoded log, so the test does not depend on how the lap
    // cut by the page end is counted. Each of them has 1 stroke, so the lap count equals the
    // strokes carried over, and the second log adds its own 12.
    const int cutLaps = static_cast<int>(store.log(result.newLogs[0])->set(1)->LapDur.size());
    EXPECT_EQ(s->Strokes, cutLaps + 12);
    EXPECT_EQ(s->settype, "Swim");
}

// Changes single header fields and checks what the log, its set and its lap make of them. The pool
// length is kept as a fraction on the log and the set, but as whole metres on the lap.
TEST(LogDecoder, HeaderFields) {
    struct Case {
        const char* what;
        int hour, minute, second, unit, pool, user, yearByte;
        QString start;
        int logUser;
        int year;
        double mPool;
        int lapMetres;
    };
    // Any unit other than 0 in these rows means yards. 25 yards are 25 * 0.9144 = 22.86 m, which
    // the lap cuts to 22, and 100 yards are 91.44 m, cut to 91. User byte 0x06 is user 2 with the
    // gender bit, value 4, set.
    const Case cases[] = {
        {"bit 7 of the times ignored", 0x8A, 0x05, 0x00, 0, 25, 1, 14, "10:05:00", 1, 2014, 25.0,
         25},
        {"unit 1 is yards", 7, 30, 0, 1, 25, 1, 14, "07:30:00", 1, 2014, 25 * 0.9144, 22},
        {"unit 0xFF is yards", 7, 30, 0, 0xFF, 100, 1, 14, "07:30:00", 1, 2014, 100 * 0.9144, 91},
        {"gender bit changes nothing", 7, 30, 0, 0, 25, 0x06, 14, "07:30:00", 2, 2014, 25.0, 25},
        {"year byte 0", 7, 30, 0, 0, 25, 3, 0, "07:30:00", 3, 2000, 25.0, 25},
        {"year byte 100, the store's last", 7, 30, 0, 0, 25, 0, 100, "07:30:00", 0, 2100, 25.0, 25},
        {"three-digit time parts", 0x7F, 100, 0, 0, 0, 1, 12, "127:100:00", 1, 2012, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Header h = may17(1);
        h.hour = c.hour;
        h.minute = c.minute;
        h.second = c.second;
        h.unit = c.unit;
        h.pool = c.pool;
        h.user = c.user;
        h.yearByte = c.yearByte;
        LogBuilder log(h);
        log.lap(8, 1).set(setOf(1, 0));
        Store store;
        const auto result = decodeFlash(imageWith({{0, log}}), store);
        ASSERT_EQ(result.newLogs.size(), 1u);
        EXPECT_EQ(result.newLogs[0].year, c.year);
        // The log is fetched by the place the decoder reports and not by kMay17, because 2000 and
        // 2012 are leap years in which 17 May is day 138.
        const Log* l = store.log(result.newLogs[0]);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->LogTime, c.start);
        EXPECT_EQ(l->User, c.logUser);
        EXPECT_DOUBLE_EQ(l->mPool, c.mPool);
        EXPECT_EQ(l->set(1)->LapDur.at(0).mPoolLength, c.lapMetres);
        EXPECT_DOUBLE_EQ(l->set(1)->mPoolLength, c.mPool);
    }
}

// The last known set type outlives both the set and the log: an unknown code takes the type of the
// set before it, even one from an earlier log in the same download. Before any known code there is
// nothing to carry, and both types stay empty.
TEST(LogDecoder, SetTypesCarryAcrossTheDownload) {
    struct Case {
        const char* what;
        std::vector<std::vector<int>> codes;  // per log, per set
        std::vector<QString> logTypes;
        QString lastSetType;
    };
    // The codes 0x80 to 0x83 stand for SwimHR, Drill, HRChrono and Raw. A log's type is not simply
    // that of its last set: a log of drills alone still counts as SwimHR, and so does one that
    // ends with a chrono set after a pool set.
    const Case cases[] = {
        {"first code of the download unknown", {{0x7F}}, {""}, ""},
        // A pool set anywhere makes the log a pool swim, whatever its last set was.
        {"pool swim ending with a drill", {{0x80, 0x80, 0x81}}, {"SwimHR"}, "Drill"},
        {"drills alone", {{0x81, 0x81}}, {"SwimHR"}, "Drill"},
        {"pool swim ending with a chrono set", {{0x80, 0x82}}, {"SwimHR"}, "HRChrono"},
        {"chrono", {{0x82}}, {"HRChrono"}, "HRChrono"},
        {"carried from an earlier log", {{0x83}, {0x7F}}, {"Raw", "Raw"}, "Raw"},
        {"a drill carried into an unknown code", {{0x81}, {0x7F}}, {"SwimHR", "SwimHR"}, "Drill"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<LogAt> logs;
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            Header h = may17(static_cast<int>(c.codes[i].size()));
            // Each log gets its own day, as logs that share user, date, start time and duration
            // would be dropped as duplicates and the results would no longer line up with the
            // codes.
            h.day = 1 + static_cast<int>(i);
            LogBuilder log(h);
            for (const int code : c.codes[i]) {
                log.set(setOf(1, 0, code));
            }
            // Logs start four slots apart, so they do not overlap, and slot order is the order in
            // which the types are carried.
            logs.push_back({static_cast<int>(4 * i), log});
        }
        Store store;
        const auto result = decodeFlash(imageWith(logs), store);
        ASSERT_EQ(result.newLogs.size(), c.codes.size());
        for (std::size_t i = 0; i < c.codes.size(); ++i) {
            EXPECT_EQ(store.log(result.newLogs[i])->LogType, c.logTypes[i]);
        }
        const Log* last = store.log(result.newLogs.back());
        EXPECT_EQ(last->set(last->setUpperBound())->settype, c.lastSetType);
    }
}

// A heart-rate pool swim whose last set was a drill: the calendar marks its distance and the
// log list shows its figures, as for any pool swim.
TEST(LogDecoder, APoolSwimEndingWithADrillShowsItsFigures) {
    SetRecord swim = setOf(10, 100);
    SetRecord drill = setOf(4, 30, 0x81);
    LogBuilder log(may17(2));
    // The drill's lap has a time but no strokes, as 400 / 8 = 50 seconds and 0. The log's figures
    // must include it all the same: 10 + 4 lengths and 100 + 30 calories.
    log.lap(240, 12).lap(256, 14).set(swim).lap(400, 0).set(drill);
    Store store;
    const auto result = decodeFlash(imageWith({{16, log}}), store);
    ASSERT_EQ(result.newLogs.size(), 1u);
    const Log* l = store.log(result.newLogs[0]);
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->LogType, "SwimHR");
    EXPECT_EQ(l->set(2)->settype, "Drill");

    calendar::DayMarksInput marksIn;
    marksIn.key = logfilter::Key::All;
    marksIn.units = "m";
    const auto marks = calendar::dayMarks(store, QDate(2014, 5, 17), marksIn);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, calendar::DayMark::Kind::Distance);
    EXPECT_EQ(marks[0].text, "350m");  // 14 lengths of 25 m

    loglists::LogListInputs listIn;
    listIn.drawlogdate = QDate(2014, 5, 17);
    const auto rows = loglists::logListRows(store, logfilter::Key::All, listIn);
    // Rows 3 to 9 are read by index below, so the test has to stop here if the list is shorter
    // than ten rows.
    ASSERT_GE(rows.size(), 10u);
    EXPECT_EQ(rows[3].value(1), "14");   // lengths
    EXPECT_EQ(rows[4].value(1), "350");  // distance
    EXPECT_EQ(rows[5].value(1), "130");  // calories
    for (int row = 3; row <= 9; ++row) {
        EXPECT_NE(rows[static_cast<std::size_t>(row)].value(1), "N/A") << row;
    }
}

// Three ways for a stream to end: the pages run out, a record of kind 0 appears, or the last
// announced set record is read. The log's totals are filled in only in the last case.
TEST(LogDecoder, WhereTheStreamEnds) {
    // Set count 3, the pages end after the second set record.
    LogBuilder cut(may17(3));
    cut.header().pages = 1;
    // These two set records are read in full, 220 calories and 22 lengths together, yet the log's
    // totals stay 0 because the third is never reached.
    cut.set(setOf(10, 100)).set(setOf(12, 120));
    for (int k = 0; k < 60; ++k) {
        cut.heartRate(100, 100, 100, 100);  // fills the page up to its end and beyond
    }
    cut.set(setOf(8, 80));
    // Kind 0 after a lap: nothing behind it is read.
    LogBuilder zero(may17(1));
    zero.lap(80, 5).bytes(QByteArray::fromHex("0000")).set(setOf(1, 40));
    // 255 sets: the 255th set record ends the stream.
    LogBuilder full(may17(255));
    for (int k = 0; k < 255; ++k) {
        full.set(setOf(1, 1));
    }
    // The samples and the set of 9 lengths lie behind the last announced set record. If they were
    // read, the totals would be 264 and not 255.
    full.heartRate(200, 200, 200, 200).set(setOf(9, 9));

    struct Case {
        const char* what;
        LogBuilder log;
        std::size_t setSlots;
        int setsMade;
        int calories;
        int lengths;
    };
    // The slots are one more than the header's set count, since slot 0 is empty. In the first row
    // three sets exist although two records were read: the set still open when the pages end is
    // kept too.
    const Case cases[] = {
        {"pages end before the last set", cut, 4, 3, 0, 0},
        {"kind 0 ends the stream", zero, 2, 1, 0, 0},
        {"the 255th set record ends the stream", full, 256, 255, 255, 255},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        decodeFlash(imageWith({{0, c.log}}), store);
        const Log* l = store.log({2014, kMay17, 0});
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->setno.size(), c.setSlots);
        EXPECT_FALSE(l->setno[0]);
        int made = 0;
        for (const auto& s : l->setno) {
            made += s ? 1 : 0;
        }
        EXPECT_EQ(made, c.setsMade);
        EXPECT_EQ(l->Calories, c.calories);
        EXPECT_EQ(l->TotalLengths, c.lengths);
    }
    Store store;
    decodeFlash(imageWith({{0, zero}}), store);
    // The lap before the kind 0 record stays in its set, but Laps comes from the set record, which
    // was not read, and so is 0.
    EXPECT_EQ(store.log({2014, kMay17, 0})->set(1)->LapDur.size(), 1u);
    EXPECT_EQ(store.log({2014, kMay17, 0})->set(1)->Laps, 0);
}

// A log in the last slot, 1023, goes on in slots 0 and 1, and its samples must come out in one
// piece. The other log starts in slot 2, right behind it.
TEST(LogDecoder, ALogWrapsPastTheLastSlot) {
    LogBuilder wrapped(may17(1));
    for (int k = 0; k < 150; ++k) {  // 600 bytes of samples: three pages
        wrapped.heartRate(static_cast<quint8>(60 + k % 100), 61, 62, 63);
    }
    wrapped.lap(160, 9).set(setOf(1, 12));
    // 20 bytes of header and 600 of samples already pass two pages, or 512 bytes. The test needs
    // exactly three pages, or the log would not end just before slot 2.
    ASSERT_EQ(wrapped.pages(), 3);
    Header other = may17(1);
    other.day = 18;
    LogBuilder behind(other);
    behind.set(setOf(2, 20));
    Store store;
    const auto result = decodeFlash(imageWith({{1023, wrapped}, {2, behind}}), store);
    // Slot order, not date order.
    ASSERT_EQ(result.newLogs.size(), 2u);
    // The later swim comes first because its slot 2 lies before slot 1023.
    EXPECT_EQ(result.newLogs[0].dayOfYear, kMay17 + 1);
    EXPECT_EQ(result.newLogs[1].dayOfYear, kMay17);
    const Set* s = store.log(result.newLogs[1])->set(1);
    EXPECT_EQ(s->HeartRate.size(), 600u);
    EXPECT_EQ(s->HeartRate[0].HR, 60);
    // A record holds four samples, so index 4 is the first sample of the second record: 60 + 1 =
    // 61.
    EXPECT_EQ(s->HeartRate[4].HR, 61);
    EXPECT_EQ(s->HeartRate[599].HR, 63);
    EXPECT_EQ(s->LapDur.size(), 1u);
    EXPECT_EQ(s->Calories(), 12);
    EXPECT_EQ(result.slot(1023)->pages, 3);
}

// A marked slot that cannot become a log still gets an entry with the reason, and nothing enters
// the store.
TEST(LogDecoder, SlotsThatYieldNoLog) {
    // A two-page log at slot 10; each case spoils one thing of it.
    struct Case {
        const char* what;
        int unreadSlot;  // -1: every page read
        std::function<void(Header&)> edit;
        SlotOutcome outcome;
    };
    const Case cases[] = {
        {"a later page of the log was not read", 11, [](Header&) {}, SlotOutcome::Unread},
        {"its first page was not read", 10, [](Header&) {}, SlotOutcome::Unread},
        {"a page count past the ring", -1, [](Header& h) { h.pages = 2001; }, SlotOutcome::TooLong},
        {"a year past the store", -1, [](Header& h) { h.yearByte = 101; }, SlotOutcome::BadDate},
        {"30 February", -1,
         [](Header& h) {
             h.month = 2;
             h.day = 30;
         },
         SlotOutcome::BadDate},
        {"month 13", -1, [](Header& h) { h.month = 13; }, SlotOutcome::BadDate},
        {"no sets", -1, [](Header& h) { h.sets = 0; }, SlotOutcome::NoSets},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Header h = may17(1);
        // With two pages the log covers slots 10 and 11, so an unread slot 11 spoils it even
        // though its records fit in the first page. The edit runs afterwards and may replace the
        // count, as the 2001 pages do against a ring of 1024.
        h.pages = 2;
        c.edit(h);
        LogBuilder log(h);
        log.set(setOf(1, 1));
        podsim::Watch watch;
        podsim::hr::placeLog(watch, 10, log.build());
        hrdownload::FlashImage image = imageOf(watch);
        if (c.unreadSlot >= 0) {
            image.pageRead.reset(static_cast<std::size_t>(c.unreadSlot));
        }
        Store store;
        const auto result = decodeFlash(image, store);
        ASSERT_EQ(result.entries.size(), 1u);
        EXPECT_EQ(result.entries[0].outcome, c.outcome);
        EXPECT_TRUE(result.newLogs.empty());
        EXPECT_EQ(store.logCount(), 0);
        // Of these outcomes only NoSets counts as kept safe, as such a log has no set to lose. The
        // others leave swim data that was not stored, so they must report false.
        EXPECT_EQ(result.keptSafe(10), c.outcome == SlotOutcome::NoSets);
    }
}

TEST(LogDecoder, AMarkedSlotWithoutHeader) {
    podsim::Watch watch;
    // A log header starts with two zero bytes. Here the second byte is 1, so the slot is marked as
    // a log start but holds no header.
    watch.setFlash(10 * 256, QByteArray::fromHex("0001"));
    watch.setLogStart(10, true);
    Store store;
    const auto result = decodeFlash(imageOf(watch), store);
    ASSERT_EQ(result.entries.size(), 1u);
    EXPECT_EQ(result.entries[0].outcome, SlotOutcome::NoHeader);
    EXPECT_FALSE(result.keptSafe(10));
}

// The start bits decide where logs are looked for. Bytes that form a complete log are ignored
// without their bit, and the slot does not even get an entry.
TEST(LogDecoder, OnlyMarkedSlotsAreLooked) {
    podsim::Watch watch;
    LogBuilder log(may17(1));
    log.set(setOf(1, 1));
    // The header's bytes lie in slot 20, but no bit marks it.
    watch.setFlash(20 * 256, log.build());
    Store store;
    const auto result = decodeFlash(imageOf(watch), store);
    EXPECT_TRUE(result.entries.empty());
    EXPECT_EQ(store.logCount(), 0);
}

// A watch log is a stored one only when user, date, first duration and start time match; an
// edited or deleted stored log also matches at another start time. Each row changes one thing
// of a stored twin of the watch log (user 1, 17 May 2014, 07:30:09, 00:45:30).
TEST(LogDecoder, DuplicateTest) {
    struct Case {
        const char* what;
        int storedUser;
        int storedDay;
        QString storedDuration;
        QString storedStart;
        QString storedStatus;
        int watchUserByte;
        bool added;
    };
    // User byte 5 is user 1 plus the gender bit, so it matches. The status is compared without
    // regard to case, as the row with a lower-case deleted shows. User and duration must match
    // even for edited or deleted logs.
    const Case cases[] = {
        {"the same swim", 1, kMay17, "00:45:30", "07:30:09", "New", 1, false},
        {"the gender bit is no part of the user", 1, kMay17, "00:45:30", "07:30:09", "New", 5,
         false},
        {"another user", 2, kMay17, "00:45:30", "07:30:09", "New", 1, true},
        {"another user by the watch's number", 1, kMay17, "00:45:30", "07:30:09", "New", 2, true},
        {"another date", 1, kMay17 + 1, "00:45:30", "07:30:09", "New", 1, true},
        {"another duration", 1, kMay17, "00:45:31", "07:30:09", "New", 1, true},
        {"another start", 1, kMay17, "00:45:30", "09:00:00", "New", 1, true},
        {"edited, same start", 1, kMay17, "00:45:30", "07:30:09", "Edited", 1, false},
        {"edited, another start", 1, kMay17, "00:45:30", "09:00:00", "Edited", 1, false},
        {"deleted, same start", 1, kMay17, "00:45:30", "07:30:09", "Deleted", 1, false},
        {"deleted, another start", 1, kMay17, "00:45:30", "09:00:00", "deleted", 1, false},
        {"edited, but another user", 2, kMay17, "00:45:30", "09:00:00", "Edited", 1, true},
        {"deleted, but another duration", 1, kMay17, "00:45:31", "07:30:09", "Deleted", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store store;
        Log stored;
        stored.User = c.storedUser;
        stored.OriginalDuration = c.storedDuration;
        stored.TotalDuration = c.storedDuration;
        stored.LogTime = c.storedStart;
        stored.Edited = c.storedStatus;
        // The stored twin has index 0 on its day. It has no sets, so a match can rest only on the
        // log's own fields.
        store.addLog(2014, c.storedDay, stored);
        LogBuilder log(may17(1));
        log.header().user = c.watchUserByte;
        log.set(setOf(1, 1));
        const auto result = decodeFlash(imageWith({{0, log}}), store);
        EXPECT_EQ(result.newLogs.size(), c.added ? 1u : 0u);
        EXPECT_EQ(store.logCount(), c.added ? 2 : 1);
        EXPECT_EQ(store.log({2014, c.storedDay, 0})->Edited, c.storedStatus);
        // A duplicate counts as kept safe just like an added log, since the store already holds
        // that swim.
        EXPECT_TRUE(result.keptSafe(0));
        if (c.added) {
            // On the twin's day the new log comes second and gets index 1. In the row with another
            // date, 17 May is still empty and it gets index 0.
            const int index = c.storedDay == kMay17 ? 1 : 0;
            EXPECT_EQ(result.newLogs[0], (LogPlace{2014, kMay17, index}));
            EXPECT_EQ(result.entries[0].outcome, SlotOutcome::Added);
        } else {
            EXPECT_EQ(result.entries[0].outcome, SlotOutcome::Duplicate);
            // For a duplicate the entry points to the stored log it matched, so callers can still
            // find the swim.
            EXPECT_EQ(result.entries[0].place, (LogPlace{2014, kMay17, 0}));
        }
    }
}

// Two logs of one download: the second meets the first in the store, under the same rule.
TEST(LogDecoder, TwinsInOneFlash) {
    struct Case {
        const char* what;
        int secondHour;
        int secondUser;
        bool bothAdded;
    };
    const Case cases[] = {
        {"the same swim twice", 7, 1, false},
        {"another start", 18, 1, true},
        {"another user", 7, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LogBuilder a(may17(1));
        a.set(setOf(1, 10));
        LogBuilder b(may17(1));
        b.header().hour = c.secondHour;
        b.header().user = c.secondUser;
        b.set(setOf(1, 20));
        Store store;
        // Slot 5 is decoded before slot 40, so of two equal logs the one with 10 calories is kept.
        // The calories tell the two apart, as they play no part in the match.
        const auto result = decodeFlash(imageWith({{5, a}, {40, b}}), store);
        ASSERT_EQ(result.newLogs.size(), c.bothAdded ? 2u : 1u);
        EXPECT_EQ(store.log(result.newLogs[0])->Calories, 10);
        if (c.bothAdded) {
            EXPECT_EQ(store.log(result.newLogs[1])->Calories, 20);
            EXPECT_EQ(store.log(result.newLogs[1])->User, c.secondUser);
        } else {
            EXPECT_EQ(result.slot(40)->outcome, SlotOutcome::Duplicate);
        }
        EXPECT_TRUE(result.keptSafe(40));
        EXPECT_EQ(result.lastDate, QDate(2014, 5, 17));
    }
}

// A log of the whole ring, its records after its header all of one kind: the most lap
// records, or heart-rate samples, that a watch's log can give.
hrdownload::FlashImage wholeRingLog(const std::array<quint8, 6>& record, int recordBytes) {
    hrdownload::FlashImage image;
    image.pageRead.set();
    image.bitmap[0] = 1;
    // Bytes 2 and 3 are the page count, low byte first: 0x0400 is 1024, the whole ring.
    const quint8 header[20] = {0,  0, 0x00, 0x04, 0,  0,  14, 7,  5, 30,
                               17, 9, 0,    0,    25, 45, 1,  30, 0, 1};
    std::copy(std::begin(header), std::end(header), image.ring.begin());
    // A record begun before the ring's end reads its last bytes from the header.
    for (std::size_t p = 20; p < image.ring.size(); p += recordBytes) {
        // The ring has 262144 bytes, 262124 of them behind the header. Four-byte records fill that
        // exactly, but 43687 records of six bytes leave 2 bytes over, so the last copy must be cut
        // or it would write past the array.
        const std::size_t bytes = std::min<std::size_t>(recordBytes, image.ring.size() - p);
        std::copy(record.begin(), record.begin() + bytes, image.ring.begin() + p);
    }
    return image;
}

TEST(LogDecoder, TheLargestLogsOfAWatchAreKeptWholeAndOneTheStoreCannotKeepStaysOnIt) {
    // Lap records of 30.625 s and 12 strokes; samples of 150.
    const auto laps = wholeRingLog({0x00, 0x01, 0xF5, 0x00, 0x0C, 0x00}, 6);
    const auto samples = wholeRingLog({150, 150, 150, 150, 0, 0}, 4);
    for (const auto& [image, lapRecords, heartRates] :
         {std::tuple{laps, watchlimits::kMostLapRecords, std::size_t{0}},
          std::tuple{samples, std::size_t{0}, watchlimits::kMostHeartRateSamples}}) {
        Store store;
        const auto result = decodeFlash(image, store);
        ASSERT_EQ(result.newLogs.size(), 1u);
        const Log& log = *store.log(result.newLogs.front());
        EXPECT_EQ(log.set(1)->LapDur.size(), lapRecords);
        EXPECT_EQ(log.set(1)->HeartRate.size(), heartRates);
        const QByteArray file = masterlog::render(store, true);
        const masterlog::LoadResult read = masterlog::parse(file);
        EXPECT_TRUE(read.readWhole());
        // Writing the store, reading it back and writing it again must give the same bytes, so
        // even the largest log loses nothing in the master log.
        EXPECT_EQ(masterlog::render(read.store, true), file);
    }
    // One page more would hold more samples than a watch's log: it stays on the watch.
    auto longer = samples;
    // Sets the low byte of the page count: 0x0401 is 1025, one more than the ring has.
    longer.ring[2] = 1;
    {
        Store store;
        const auto result = decodeFlash(longer, store);
        ASSERT_NE(result.slot(0), nullptr);
        EXPECT_EQ(result.slot(0)->outcome, SlotOutcome::TooLong);
        EXPECT_FALSE(result.keptSafe(0));
        EXPECT_EQ(store.logCount(), 0);
    }
    // A log counts its lengths in the two bytes a set does: sets past that together stay on
    // the watch, as the document of a log writes a node for each length.
    for (const auto& [first, second, kept] : {std::tuple{65'535, 0, true},
                                              {40'000, 25'535, true},
                                              {40'000, 25'536, false},
                                              {65'535, 65'535, false}}) {
        SCOPED_TRACE(::testing::Message() << first << " + " << second);
        Store store;
        const auto result = decodeFlash(
            imageWith({{4, LogBuilder(may17(2)).set(setOf(first, 0)).set(setOf(second, 0))}}),
            store);
        ASSERT_NE(result.slot(4), nullptr);
        EXPECT_EQ(result.slot(4)->outcome, kept ? SlotOutcome::Added : SlotOutcome::TooLong);
        EXPECT_EQ(result.keptSafe(4), kept);
        EXPECT_EQ(store.logCount(), kept ? 1 : 0);
    }
    // A style whose set type the master log could not write in a row it reads back.
    hrdownload::DecodeStyle style;
    // U+FFFD takes three bytes in UTF-8, so this name would come to 4200000 bytes there. The
    // decoder has to refuse the log before it is added, which leaves the store empty.
    style.setTypes[0] = QString(1'400'000, QChar(0xFFFD));
    Store store;
    const auto result =
        decodeFlash(imageWith({{4, LogBuilder(may17(1)).set(setOf(2, 30))}}), store, style);
    ASSERT_NE(result.slot(4), nullptr);
    EXPECT_EQ(result.slot(4)->outcome, SlotOutcome::TooLong);
    EXPECT_FALSE(result.keptSafe(4));
    EXPECT_EQ(store.logCount(), 0);
}

// Decodes a full ring of 60 logs and compares them with what the generator was told to write.
// Starting at slot 1000 makes the logs run past slot 1023 and on from slot 0.
TEST(LogDecoder, AWholeGeneratedWatch) {
    podsim::Watch watch;
    const podsim::hr::RingFill fill{.count = 60, .firstSlot = 1000, .totalPages = 1024};
    const std::vector<int> firstSlots = podsim::hr::fillWatch(watch, fill);
    Store store;
    RawBlocks blocks;
    const auto result = decodeFlash(imageOf(watch), store, {}, &blocks);
    EXPECT_EQ(result.newLogs.size(), 60u);
    EXPECT_EQ(blocks.blocks.size(), 60u);
    for (int i = 0; i < 60; ++i) {
        // Logs are found by their first slot and not by their position in newLogs, because slot
        // order starts at 0 while the generator began at slot 1000.
        const auto* r = result.slot(firstSlots[static_cast<std::size_t>(i)]);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->outcome, SlotOutcome::Added);
        const Log* l = store.log(r->place);
        ASSERT_NE(l, nullptr);
        // The same log is built again from its number and page count, so the expected user comes
        // from the generator and not from a copy of its rule here.
        const auto expected = podsim::hr::ringLog(i, fill, r->pages).header();
        EXPECT_EQ(l->User, expected.user);
        ASSERT_EQ(l->setUpperBound(), fill.setsEach);
        EXPECT_EQ(l->set(1)->LapDur.size(), static_cast<std::size_t>(fill.lapsEach));
        EXPECT_EQ(l->set(1)->HeartRate.size(), 4u + 4u * fill.lapsEach);
        // The total grows by 2 from one log to the next, from 41 for the first to 159 for the
        // last, so mixed-up logs would show.
        EXPECT_EQ(l->Calories, (20 + i) + (21 + i));
    }
    // A second decode over the stored logs adds nothing.
    const auto again = decodeFlash(imageOf(watch), store);
    EXPECT_TRUE(again.newLogs.empty());
    EXPECT_EQ(store.logCount(), 60);
}

}  // namespace
}  // namespace lanewise::testing
