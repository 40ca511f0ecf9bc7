// Files the import refuses leave the store as it was; rows it cannot place are left out and
// counted, and the good rows around them are added.
#include "ImportFixtures.h"

#include "model/WatchLimits.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

namespace lanewise::testing {
namespace {

using csvimport::Refusal;

// Takes Ann's context and replaces the order of short dates. A text without a separator, such as
// "?", cannot tell day from month, so the import must refuse and not guess.
csvimport::ImportContext orderedBy(const char* order) {
    csvimport::ImportContext context = annContext();
    context.dateOrder = QString::fromLatin1(order);
    return context;
}

TEST(BadFilesTest, ARefusedFileAddsNothingAndARowRefusalNamesItsLine) {
    const struct {
        const char* name;
        QByteArray text;
        csvimport::ImportContext context;
        Refusal refusal;
        int line;
    } cases[] = {
        {"legacy: a date without separator after a good row",
         legacy({legacyAt("12/05/2010"), legacyAt("")}), annContext(), Refusal::NoDateSeparator, 4},
        {"one field: a date without separator after two good rows",
         oneField({oneFieldAt("05/07/2012"), oneFieldAt("06/07/2012"), oneFieldAt("2012_07_07")}),
         annContext(), Refusal::NoDateSeparator, 5},
        {"legacy: a short date with no separator to tell its order",
         legacy({legacyAt("12/05/2010")}), orderedBy("?"), Refusal::UnknownDateOrder, 3},
        {"one field: a short date with no separator to tell its order",
         oneField({oneFieldAt("05/07/2012")}), orderedBy("?"), Refusal::UnknownDateOrder, 3},
        {"no layout", csv({"what,is,this", "1,2,3"}), annContext(), Refusal::UnknownLayout, 0},
        {"another user's legacy file", csv({kLegacyHeader, "x,Ben", "12/05/2010,Set"}),
         annContext(), Refusal::OtherUser, 0},
    };
    for (const auto& c : cases) {
        Store store;
        // 12 May 2010 is day 132, the day of the good legacy rows, so the store already holds a
        // log where an import that stopped halfway would add one.
        store.addLog(2010, 132, Log{});
        const Imported imported = importInto(c.text, store, c.context);
        EXPECT_EQ(imported.result.refusal, c.refusal) << c.name;
        EXPECT_EQ(imported.result.refusedLine, c.line) << c.name;
        EXPECT_EQ(imported.result.ImportedCount, 0) << c.name;
        // The good rows before the refused line must be gone as well: a refusal undoes or
        // withholds the whole import, not just the rest of it.
        EXPECT_TRUE(imported.store == store) << c.name;
    }
}

// A refusal stops the file, while a row that cannot be placed costs that row alone. The long
// master case has seven rows: blank, too short, 31 April, year 0, set 256 and set -1 are skipped,
// and the last is added.
TEST(BadFilesTest, RowsThatCannotBePlacedAreLeftOutAndCounted) {
    const struct {
        const char* name;
        QByteArray text;
        // Counts logs, not rows. The two rows of 5 July with different durations are two logs, so
        // that case expects 2.
        int added;
        int skipped;
        // Sets that were kept while their lap and sample tail was left out. They do not count as
        // skipped. The first of the two counts in a tail is the last lap's index, so 5 promises
        // six laps, and one pair of figures after it is too few.
        int droppedTails;
    } cases[] = {
        {"legacy: a day past the month's end",
         legacy({legacyAt("31/04/2010"), legacyAt("12/05/2010")}), 1, 1, 0},
        {"legacy: a year past the store", legacy({legacyAt("12/05/2101")}), 0, 1, 0},
        {"legacy: a date of two parts", legacy({legacyAt("12/05", "0.30.00")}), 0, 1, 0},
        {"one field: a blank line between rows",
         oneField({oneFieldAt("05/07/2012"), "", oneFieldAt("05/07/2012", "0:20:00")}), 2, 1, 0},
        {"one field: a month 13", oneField({oneFieldAt("05/13/2012")}), 0, 1, 0},
        {"master: blank, short, bad date, year 0, set numbers out of range",
         master(kMasterHeader,
                {"", "1,2", masterAt("31/4/2012"), masterAt("1/1/0"), masterAt("1/1/2012", "256"),
                 masterAt("1/1/2012", "-1"), masterAt("1/1/2012")}),
         1, 6, 0},
        {"master: a row of a set without its notes column",
         master(kMasterHeader, {masterAt("1/1/2012").chopped(1)}), 0, 1, 0},
        {"master: more laps than the row holds",
         master(kMasterHeader,
                {masterAt("1/1/2012", "1", "n,STARTOFLAPDATA,0,0,0,0,,,5,-1,30,12")}),
         1, 0, 1},
        {"master: a sample count below -1",
         master(kMasterHeader, {masterAt("1/1/2012", "1", "n,STARTOFLAPDATA,0,0,0,0,,,-1,-2")}), 1,
         0, 1},
        {"older: a short row and a bad date",
         master(kOlderHeader, {"1,1/2/2011,x", olderAt("30/2/2011"), olderAt("1/2/2011")}), 1, 2,
         0},
    };
    for (const auto& c : cases) {
        const Imported imported = importInto(c.text);
        // Holds even where nothing was added: a file whose rows were all skipped still counts as
        // imported.
        EXPECT_FALSE(imported.result.refused()) << c.name;
        EXPECT_EQ(imported.result.ImportedCount, c.added) << c.name;
        EXPECT_EQ(imported.store.logCount(), c.added) << c.name;
        EXPECT_EQ(imported.result.skippedRows, c.skipped) << c.name;
        EXPECT_EQ(imported.result.droppedTails, c.droppedTails) << c.name;
    }
}

TEST(BadFilesTest, ASetWhoseTailDoesNotFitIsKeptWithoutIt) {
    // The tail promises laps up to index 5 but ends after the first lap's time, without its
    // strokes.
    const Imported imported = importInto(master(
        kMasterHeader, {masterAt("1/1/2012", "1", "n,STARTOFLAPDATA,140,150,130,0,,,5,-1,30")}));
    const Set* set = logAt(imported.store, 2012, 1, 0).set(1);
    ASSERT_NE(set, nullptr);
    // The tail is taken whole or not at all. The lap already read is not kept, and the average
    // heart rate from the same tail stays 0 as well. Laps comes from the row's own column and
    // survives.
    EXPECT_TRUE(set->LapDur.empty());
    EXPECT_TRUE(set->HeartRate.empty());
    EXPECT_EQ(set->avgHR, 0);
    EXPECT_EQ(set->Laps, 2);
}

// Both imports would otherwise divide by zero, 1000 m by 0 lengths or a distance by a pool of 0.
// The results must be plain zeros, as an infinity or NaN would spread into later sums.
TEST(BadFilesTest, NoLengthsMeansNoPoolLengthAndNoCaloriesPerLength) {
    // Legacy: 1000 m in 0 lengths; one field: a pool length of 0.
    const Imported legacyRun = importInto(
        legacy({"12/05/2010,Ann,1000,1094,0,0.45.10,300,,,,,Set 1,,0.20.00,20,,,18,,,"}));
    const Log& log = logAt(legacyRun.store, 2010, 132, 0);
    EXPECT_EQ(log.mPool, 0.0);
    ASSERT_NE(log.set(1), nullptr);
    EXPECT_EQ(log.set(1)->mPoolLength, 0.0);
    EXPECT_EQ(log.set(1)->Calk, 0.0);

    const Imported oneFieldRun = importInto(oneField({oneFieldAt("05/07/2012", "0:30:00", "0")}));
    // 05/07/2012 is read as 5 July, which is day 187 in a leap year.
    const Log& other = logAt(oneFieldRun.store, 2012, 187, 0);
    ASSERT_NE(other.set(1), nullptr);
    EXPECT_EQ(other.set(1)->Laps, 0);
}

TEST(BadFilesTest, AGroupRunningOnToADateThatHoldsItsLogAddsNothingThere) {
    // The second date holds the file's log already; the run's log of the first date must not
    // take the second date's sets, nor the stored log.
    Log stored;
    stored.User = 1;
    // The same duration as the 0.45.10 of the file's rows, written in the store's form; the second
    // row is therefore about a log that is already there.
    stored.OriginalDuration = "0:45:10";
    stored.Edited = "New";
    Store store;
    // 13 May 2010, the date of the file's second row.
    store.addLog(2010, 133, stored);
    const Imported imported =
        importInto(legacy({legacyAt("12/05/2010"),
                           legacyRow("13/05/2010", "0.45.10", "Set 2", "0.1.0", 5, 9)}),
                   store);
    EXPECT_EQ(imported.result.ImportedCount, 1);
    EXPECT_EQ(logAt(imported.store, 2010, 132, 0).setUpperBound(), 1);
    // The whole log is compared, so a set added to it or any changed field would fail, not just a
    // second log on that day.
    EXPECT_EQ(logAt(imported.store, 2010, 133, 0), stored);
}

// A master-log row of set 1 with the given lengths, strokes, set duration and tail.
QByteArray masterFigures(const char* lengths, const char* strokes, const char* duration,
                         const char* tail = "") {
    // The cases below change this row by text replacement: ",100,4,100," holds the log's own count
    // of lengths, and ",100,1," the set number. A replacement that matches nothing changes nothing
    // and reports nothing, so a change to these columns must be carried into the cases.
    return QStringLiteral(
               "1,1/1/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,1,%3,%2,%1,0,0,0,"
               "Free,,,,,12,New,0:10:00,%4")
        .arg(QLatin1String(lengths), QLatin1String(strokes), QLatin1String(duration),
             QLatin1String(tail))
        .toUtf8();
}

// The cases come mostly in pairs, the largest figure taken and the first one refused, so a limit
// moved by one in either direction fails. Limits on a log as a whole are tried with two sets that
// are each within bounds, such as 40000 + 25535 = 65535 lengths, taken, and 40000 + 30000, where
// the second row is left out.
TEST(BadFilesTest, FiguresNoWatchCanHoldAreLeftOutAsUnreadableRows) {
    // After the notes: a tail of that many laps of 30 s and 12 strokes, without samples.
    const auto lapTail = [](std::size_t laps) {
        // The field holds the last lap's index, and -1 after it says there are no samples.
        // lapTail(2) thus ends in "1,-1,30,12,30,12". The cast to a signed type comes before the
        // subtraction, so 0 laps would give -1 and not a huge number.
        QByteArray tail =
            "n,STARTOFLAPDATA,0,0,0,0,,," + QByteArray::number(qsizetype(laps) - 1) + ",-1";
        for (std::size_t k = 0; k < laps; ++k) {
            tail += ",30,12";
        }
        return tail;
    };
    // The same with that many heart-rate samples of 90, without laps.
    const auto sampleTail = [](std::size_t samples) {
        // Here the lap field is -1 for none, and the next holds the last sample's index:
        // sampleTail(3) ends in "-1,2,90,90,90".
        QByteArray tail =
            "n,STARTOFLAPDATA,0,0,0,0,,,-1," + QByteArray::number(qsizetype(samples) - 1);
        for (std::size_t k = 0; k < samples; ++k) {
            tail += ",90";
        }
        return tail;
    };
    // Some figures are worth working out. 8355585 is 255 sets times 32767. 4095.875 seconds is
    // 32767 eighths. 200000 + 62124 samples reach the limit of a log, and 62125 is one too many.
    // The one-field rows give a distance instead of lengths: 50000000 is two million lengths of
    // 25, and two sets of 1000000 are 40000 lengths each, so the second takes the log past 65535.
    const struct {
        const char* name;
        QByteArray text;
        // Logs, not sets: two rows that both go into one log count as 1 here, with 0 skipped.
        int added;
        // Where the second of two sets is too much for the log, the first one stays and this is 1;
        // the log is not thrown out with the row.
        int skipped;
    } cases[] = {
        {"master: two million lengths",
         master(kMasterHeader, {masterFigures("2000000", "12", "0:05:00"), masterAt("2/1/2012")}),
         1, 1},
        {"master: the most lengths a set record holds",
         master(kMasterHeader, {masterFigures("65535", "12", "0:05:00")}), 1, 0},
        {"master: one length more",
         master(kMasterHeader, {masterFigures("65536", "12", "0:05:00")}), 0, 1},
        // A log's own count of its lengths is not its sets' (the image merge keeps a pod's
        // count of sets it left out), but no way in counts more than a pod's memory image does
        // over its 255 set records of fifteen bits.
        {"master: a log counting more lengths than a pod's image can, its sets within",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00").replace(",100,4,100,", ",100,8355586,100,")}),
         0, 1},
        {"master: a log counting the most lengths a pod's image can",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00").replace(",100,4,100,", ",100,8355585,100,")}),
         1, 0},
        {"master: a log counting more lengths than two bytes hold, as a pod's image can",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00").replace(",100,4,100,", ",100,65537,100,")}),
         1, 0},
        {"master: two sets of one log past the log's lengths together",
         master(kMasterHeader,
                {masterFigures("40000", "12", "0:05:00"),
                 masterFigures("30000", "12", "0:05:00").replace(",100,1,", ",100,2,")}),
         1, 1},
        {"master: two sets of one log making the most lengths a log holds",
         master(kMasterHeader,
                {masterFigures("40000", "12", "0:05:00"),
                 masterFigures("25535", "12", "0:05:00").replace(",100,1,", ",100,2,")}),
         1, 0},
        {"master: negative lengths", master(kMasterHeader, {masterFigures("-1", "12", "0:05:00")}),
         0, 1},
        {"master: strokes past fifteen bits",
         master(kMasterHeader, {masterFigures("2", "32768", "0:05:00")}), 0, 1},
        {"master: a set of 200 hours",
         master(kMasterHeader, {masterFigures("2", "12", "200:00:00")}), 0, 1},
        {"master: a lap time of 1e300",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,,,0,-1,1e300,12")}),
         0, 1},
        {"master: the longest lap time a lap record holds",
         master(kMasterHeader, {masterFigures("2", "12", "0:05:00",
                                              "n,STARTOFLAPDATA,0,0,0,0,,,0,-1,4095.875,12")}),
         1, 0},
        {"master: a lap of 40000 strokes",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,,,0,-1,30,40000")}),
         0, 1},
        {"master: a set of the most lap records a watch's log holds",
         master(kMasterHeader, {masterFigures("2", "12", "0:05:00",
                                              lapTail(watchlimits::kMostLapRecords).constData())}),
         1, 0},
        {"master: one lap record more",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00",
                               lapTail(watchlimits::kMostLapRecords + 1).constData())}),
         0, 1},
        {"master: two sets of one log past the lap records of a log together",
         master(kMasterHeader, {masterFigures("2", "12", "0:05:00", lapTail(40000).constData()),
                                masterFigures("2", "12", "0:05:00", lapTail(3689).constData())
                                    .replace(",100,1,", ",100,2,")}),
         1, 1},
        {"master: a set of the most heart-rate samples a watch's log holds",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00",
                               sampleTail(watchlimits::kMostHeartRateSamples).constData())}),
         1, 0},
        {"master: one sample more",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00",
                               sampleTail(watchlimits::kMostHeartRateSamples + 1).constData())}),
         0, 1},
        {"master: two sets of one log making the most samples a log holds",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", sampleTail(200'000).constData()),
                 masterFigures("2", "12", "0:05:00", sampleTail(62'124).constData())
                     .replace(",100,1,", ",100,2,")}),
         1, 0},
        {"master: two sets of one log past the samples of a log together",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", sampleTail(200'000).constData()),
                 masterFigures("2", "12", "0:05:00", sampleTail(62'125).constData())
                     .replace(",100,1,", ",100,2,")}),
         1, 1},
        // A duration is read part by part as the number each begins with, the first three
        // parts of a duration and two of a rest: a text is a clock's, bounded by those figures
        // and its row.
        {"master: a duration of bytes no clock gives",
         master(kMasterHeader, {masterAt("1/1/2012").replace("0:10:00,100", "0:1O:00,100")}), 0, 1},
        {"master: an original duration of four parts",
         master(kMasterHeader, {masterAt("1/1/2012").replace("New,0:10:00", "New,0:10:00:00")}), 1,
         0},
        {"master: a set's rest of more than minutes and seconds",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,1:2:3:4,,-1,-1")}),
         1, 0},
        {"master: the longest rest a set record holds",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,255:127,,-1,-1")}),
         1, 0},
        {"master: a rest of 256 minutes",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,256:00,,-1,-1")}),
         0, 1},
        {"master: a rest of 128 seconds",
         master(kMasterHeader,
                {masterFigures("2", "12", "0:05:00", "n,STARTOFLAPDATA,0,0,0,0,0:128,,-1,-1")}),
         0, 1},
        {"one field: a key no clock gives", oneField({oneFieldAt("05/07/2012", "half an hour")}), 0,
         1},
        // A log's own durations are bounded by what 255 sets can add up to.
        {"master: a log of 1e300 hours",
         master(kMasterHeader, {masterAt("1/1/2012").replace("0:10:00,100", "1e300:00:00,100")}), 0,
         1},
        {"older: two million lengths",
         master(kOlderHeader, {olderAt("1/2/2011").replace(",16,20,", ",16,2000000,")}), 0, 1},
        {"legacy: two million lengths in a set",
         legacy({legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 2000000, 18),
                 legacyAt("13/05/2010")}),
         1, 1},
        {"legacy: two sets of one log past the log's lengths together",
         legacy({legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 40000, 18),
                 legacyRow("12/05/2010", "0.45.10", "Set 2", "0.20.00", 30000, 18)}),
         1, 1},
        {"legacy: a set of 1e300 hours",
         legacy({legacyRow("12/05/2010", "0.45.10", "Set 1", "1e300.20.00", 20, 18)}), 0, 1},
        {"one field: two million lengths",
         oneField({oneFieldAt("05/07/2012").replace(",12,500", ",12,50000000")}), 0, 1},
        {"one field: two sets of one log past the log's lengths together",
         oneField({oneFieldAt("05/07/2012").replace(",12,500", ",12,1000000"),
                   oneFieldAt("05/07/2012").replace(",12,500", ",12,1000000")}),
         1, 1},
        {"one field: strokes past fifteen bits",
         oneField({oneFieldAt("05/07/2012").replace(",12,500", ",40000,500")}), 0, 1},
    };
    for (const auto& c : cases) {
        const Imported imported = importInto(c.text);
        // However absurd a figure is, it costs its row and not the file, so good rows beside it
        // are still added.
        EXPECT_FALSE(imported.result.refused()) << c.name;
        EXPECT_EQ(imported.result.ImportedCount, c.added) << c.name;
        EXPECT_EQ(imported.store.logCount(), c.added) << c.name;
        EXPECT_EQ(imported.result.skippedRows, c.skipped) << c.name;
    }
}

// Bytes that are not UTF-8 are each a character of three bytes once written, and a log's
// columns are written on every row of its sets: rows well within the longest line
// can make a row longer than the master log's reader takes. What the import takes is written
// in rows the reader reads back whole; a row that would be longer is left out.
TEST(BadFilesTest, WhatIsTakenIsWrittenInRowsTheMasterLogReadsBackWhole) {
    // The byte 0xFF cannot occur in UTF-8. Decoding turns each one into U+FFFD, which takes three
    // bytes when written, so this million becomes three million.
    const QByteArray bytes(1'000'000, '\xFF');
    // Used twice in one row, for the log's duration and its original duration. Together the two
    // widen to the same three million bytes as the text above.
    const QByteArray half(500'000, '\xFF');
    csvimport::ImportContext wideStroke = annContext();
    // The stroke comes from the settings and not from the file, so the length of the input says
    // nothing about it: 1400000 characters of three bytes each are 4200000 bytes in a written row.
    wideStroke.defaultStroke = QString(1'400'000, QChar(0xFFFD));
    const struct {
        const char* name;
        QByteArray text;
        csvimport::ImportContext context;
        int added;
        int skipped;
    } cases[] = {
        // The log's durations, written on each of its rows, widen threefold: its first row is
        // taken, and the next, whose notes widen as much, would be longer than a row.
        {"master: such bytes in a log's durations and in a later set's notes",
         master(kMasterHeader, {masterAt("1/1/2012")
                                    .replace(",,0:10:00,", ",," + half + ",")
                                    .replace(",New,0:10:00,", ",New," + half + ","),
                                masterAt("1/1/2012", "2") + bytes}),
         annContext(), 1, 1},
        {"master: such bytes in a log's type and in a later set's notes",
         master(kMasterHeader, {masterAt("1/1/2012").replace(",SwimHR,", "," + bytes + ","),
                                masterAt("1/1/2012", "2") + bytes}),
         annContext(), 1, 1},
        {"older: such bytes in a log's type and in a later set's notes",
         master(kOlderHeader, {olderAt("1/2/2011").replace(",Swim,", "," + bytes + ","),
                               olderAt("1/2/2011", "2").replace("Free,,", "Free," + bytes + ",")}),
         annContext(), 1, 1},
        {"one field: such bytes in a log's start time and in a later set's notes",
         oneField({oneFieldAt("05/07/2012").replace("07:30:00", bytes),
                   oneFieldAt("05/07/2012") + ",,,,,,,,," + bytes}),
         annContext(), 1, 1},
        {"legacy: a stroke of the user's settings longer than a row can hold",
         legacy({legacyAt("12/05/2010")}), wideStroke, 1, 1},
    };
    for (const auto& c : cases) {
        for (const QByteArray& line : c.text.split('\n')) {
            // Makes sure the input itself is within the limit. Otherwise a row could be skipped
            // for its length as read, and the case would not test the length as written.
            ASSERT_LE(line.size(), masterlog::kLongestLine) << c.name;
        }
        const Imported imported = importInto(c.text, Store{}, c.context);
        EXPECT_FALSE(imported.result.refused()) << c.name;
        EXPECT_EQ(imported.result.ImportedCount, c.added) << c.name;
        EXPECT_EQ(imported.result.skippedRows, c.skipped) << c.name;
        // Looks at the logs really taken, so a wrong limit is reported here for the log itself,
        // before the round trip below.
        imported.store.forEachLog([&](const LogPlace&, const Log& log) {
            EXPECT_TRUE(masterlog::rowsFit(log)) << c.name;
        });
        // The units change the written text, and with it the length of the rows, so both forms
        // have to survive.
        for (const bool metric : {true, false}) {
            const QByteArray saved = masterlog::render(imported.store, metric);
            const masterlog::LoadResult read = masterlog::parse(saved);
            // An overlong row would be skipped by the reader and lost at the next start from the
            // saved file; this catches it as a row not read.
            EXPECT_TRUE(read.readWhole()) << c.name << ": " << read.skippedRows << " unread";
            // Writing the store again after reading must give the same bytes. This also catches a
            // row that was read but came back changed, which a count of skipped rows would miss.
            EXPECT_EQ(masterlog::render(read.store, metric), saved) << c.name;
        }
    }
}

TEST(BadFilesTest, AFileThatIsNotTextHasNoLayout) {
    QByteArray random(4096, '\0');
    quint32 x = 12345;
    for (char& byte : random) {
        // A fixed seed gives the same bytes in each run, so a failure can be repeated. Unsigned
        // arithmetic wraps by definition, and the top byte is taken because the low bits of such a
        // generator repeat after a short period.
        x = x * 1103515245u + 12345u;
        byte = static_cast<char>(x >> 24);
    }
    // Two of the files have a proper header and one bad character in a row. They are refused as a
    // whole, unlike a row with bad figures. The NUL has to be given with an explicit length, since
    // a plain C string would end there.
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"random bytes", random},
        {"a one-field file with a NUL in a row",
         oneField({oneFieldAt("05/07/2012").replace("Swim", QByteArray("Sw\0im", 6))})},
        {"a master log with an escape character",
         master(kMasterHeader, {masterAt("1/1/2012") + "\x1b"})},
    };
    for (const auto& c : cases) {
        const Imported imported = importInto(c.bytes);
        EXPECT_EQ(imported.result.refusal, Refusal::UnknownLayout) << c.name;
        EXPECT_EQ(imported.store.logCount(), 0) << c.name;
    }
    // Tabs, form feeds and either line end are text; so is a last row without a line end.
    const Imported text =
        importInto(master(kMasterHeader, {masterAt("1/1/2012") + "\t\f\r"}) + masterAt("2/1/2012"));
    EXPECT_FALSE(text.result.refused());
    EXPECT_EQ(text.result.ImportedCount, 2);
}

// Below the space, the tab, form feed and carriage return pass and the other characters tried are
// refused. 0x7F and all the bytes from 0x80 up that are tried count as text. Where char is signed
// those high bytes are negative, so a plain comparison with the space would wrongly refuse them.
TEST(BadFilesTest, EveryControlCharacterIsFoundWhereverItStands) {
    const struct {
        char byte;
        bool text;
    } cases[] = {
        {'\0', false},  {'\x01', false}, {'\x1b', false}, {'\x1f', false},
        {'\t', true},   {'\f', true},    {'\r', true},    {' ', true},
        {'\x7f', true}, {'\x80', true},  {'\xc3', true},  {'\xff', true},
    };
    // A complete file with a good row, so a refusal below can come only from the byte put into the
    // notes line after it.
    const QByteArray rows = master(kMasterHeader, {masterAt("1/1/2012")});
    for (const auto& c : cases) {
        // In a last line of notes, at each place of the bytes the file is looked at in
        // together, and in the short end after them.
        for (int at = 0; at < 72; ++at) {
            QByteArray notes(72, 'n');
            notes[at] = c.byte;
            const Imported imported = importInto(rows + notes);
            // Asks for the refusal and not for counts: the line of notes is no valid row and may
            // be skipped, which is no refusal.
            EXPECT_EQ(imported.result.refused(), !c.text)
                << "byte " << int(static_cast<unsigned char>(c.byte)) << " at " << at;
        }
    }
}

}  // namespace
}  // namespace lanewise::testing
