/*
 * Builds the logs, stores and file texts that the store tests share, and gives each test an empty
 * data folder. A log is made by fixtureLog, which fills in defaults, and then goes through
 * finishLog, which copies the log's own values down to its sets and laps; everyKindStore does both
 * for each log and settles the laps' stroke averages last. Rows and files can also be put together
 * as plain text, without the writer. The replace fault that tests set is shared by the whole
 * process, so it is cleared after each test.
 */
#include "StoreFixtures.h"

#include "platform/Files.h"
#include "platform/Numbers.h"
#include "store/MasterLogFormat.h"
#include "support/Golden.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace lanewise::testing {

// An empty text or a 0 in the figures means not given, so a test cannot ask for 0 calories or
// version 0: they come out as 250 and 7. The tests' expected rows spell these defaults out, so a
// change here breaks them. The figures are taken by value, which leaves the caller's own
// untouched.
Log fixtureLog(LogFigures spec) {
    if (spec.duration.isEmpty()) {
        spec.duration = QStringLiteral("00:30:00");
    }
    if (spec.originalDuration.isEmpty()) {
        spec.originalDuration = QStringLiteral("00:30:00");
    }
    spec.calories = spec.calories != 0 ? spec.calories : 250;
    spec.version = spec.version != 0 ? spec.version : 7;
    return makeLog(spec);
}

// Gives sets and laps the values a log read back from its file would have, so it must run after
// the last set is in place. Slots may be empty and are passed over.
void finishLog(Log& log) {
    for (auto& slot : log.setno) {
        if (slot) {
            slot->mPoolLength = log.mPool;
            slot->Calk = log.CalK();
            for (LapTimes& lap : slot->LapDur) {
                // A lap takes the pool length as a whole number, so a pool of 22.86 is not held
                // exactly here.
                lap.mPoolLength = toInt32(log.mPool);
                lap.AvgStrokes = 0;  // the file keeps no strokes average of a length
            }
        }
    }
}

namespace {

// An ASSERT needs a function returning void and leaves only that function: if a log is refused,
// the test is marked failed but everyKindStore goes on to the next one.
void add(Store& store, int year, int day, Log log) {
    finishLog(log);
    ASSERT_TRUE(store.addLog(year, day, std::move(log)));
}

}  // namespace

// The order of the adds within a day is the order of its rows, and the 18 rows are pinned by
// golden files and by index in the writer's tests. The averages are settled after the last add
// because finishLog has set them to 0 in each lap.
Store everyKindStore() {
    Store store;

    // 29/2/2008: a heart-rate log whose sets carry laps and samples, laps alone, samples
    // alone; notes with a comma, and notes holding the tail marker's own word.
    add(store, 2008, 60,
        fixtureLog({.user = 1,
                    .type = "SwimHR",
                    .edited = "Edited",
                    .time = "18:05:10",
                    .duration = "00:32:40",
                    .pool = 25,
                    .lengths = 40,
                    .calories = 410,
                    .sets = {{.laps = 20,
                              .duration = "00:08:00",
                              .strokes = 17,
                              .samples = {120, 124, 127, 131, 129, 126},
                              .maxHR = 131,
                              .avgHR = 126,
                              .minHR = 120,
                              .rest = "1:30",
                              .lapTimes = {{35.125, 17}, {34.5, 17}, {36, 18}},
                              .setType = "Interval"},
                             {.laps = 10,
                              .duration = "00:04:10",
                              .strokes = 19,
                              .stroke = "Back",
                              .notes = "tired,slow",
                              .rest = "0:45",
                              .lapTimes = {{31.75, 18}, {32.5, 19}},
                              .setType = "Normal"},
                             {.duration = "00:02:00",
                              .samples = {118, 121, 125},
                              .maxHR = 125,
                              .avgHR = 121,
                              .minHR = 118,
                              .notes = "see,STARTOFLAPDATA"}},
                    .originalDuration = "00:33:00"}));

    // 1/3/2009: a stopwatch log with laps and no samples.
    add(store, 2009, 60,
        fixtureLog({.user = 3,
                    .type = "Chrono",
                    .time = "06:00:00",
                    .pool = 50,
                    .lengths = 40,
                    .sets = {{.laps = 2,
                              .duration = "00:01:10",
                              .stroke = "Fly",
                              .lapTimes = {{33.875, 0}, {36.125, 0}}}}}));

    // 5/3/2009: six logs of one date, time and status, told apart by the user, by set 1
    // coming again, and by the rows of logs without sets.
    const LogFigures sameDay[] = {
        {.user = 1,
         .sets = {{.laps = 20, .duration = "00:10:00", .strokes = 15, .notes = "warm up"},
                  {.laps = 24,
                   .duration = "00:12:30",
                   .strokes = 18,
                   .stroke = "Breast",
                   .notes = "kick,then pull"},
                  {.laps = 6,
                   .duration = "00:03:00",
                   .strokes = 20,
                   .stroke = "IM",
                   .notes = "word,"}}},
        {.user = 2, .sets = {{.laps = 12, .duration = "00:06:00", .strokes = 14}}},
        {.user = 2,
         .sets = {{.laps = 10, .duration = "00:05:00", .strokes = 16},
                  {.laps = 10, .duration = "00:05:30", .strokes = 16}}},
        {.user = 2},
        {.user = 2},
        {.user = 2, .sets = {{.laps = 14, .duration = "00:07:00", .strokes = 15}}}};
    // The array is const, so each entry is copied before the shared time and lengths go in.
    for (LogFigures spec : sameDay) {
        spec.time = QStringLiteral("07:30:00");
        // The two logs without sets get 0 lengths, so their totals do not claim a distance no set
        // accounts for.
        spec.lengths = spec.sets.empty() ? 0 : 40;
        add(store, 2009, 64, fixtureLog(spec));
    }

    // 19/7/2010: open water, and a deleted log on the same day.
    add(store, 2010, 200,
        fixtureLog(
            {.time = "10:00:00",
             .pool = 1,
             .lengths = 1500,
             .sets = {{.laps = 1500, .duration = "00:28:00", .strokes = 1200, .notes = "lake"}}}));
    // A deleted log still takes a row in the rendered file, with its status in column 23.
    add(store, 2010, 200,
        fixtureLog({.edited = "Deleted",
                    .time = "17:00:00",
                    .lengths = 40,
                    .sets = {{.laps = 8, .duration = "00:04:00", .strokes = 15}}}));

    // 10/1/2011: a pool of 25 yards and the empty status of an old file.
    add(store, 2011, 10,
        fixtureLog(
            {.user = 2,
             .edited = "",
             .time = "12:15:00",
             .pool = 22.86,
             .lengths = 40,
             .sets = {{.laps = 20, .duration = "00:09:00", .strokes = 14, .notes = "Müde"}}}));

    // 31/12/2012 and 31/12/2100: the last day of a leap year, the last year of the store.
    add(store, 2012, 366,
        fixtureLog({.user = 3,
                    .type = "HRChrono",
                    .time = "23:00:00",
                    .lengths = 40,
                    .sets = {{.laps = 2,
                              .duration = "00:01:00",
                              .samples = {140, 150, 160, 170},
                              .maxHR = 170,
                              .avgHR = 155,
                              .minHR = 140}}}));
    // Day 365 is 31 December, as 2100 is not a leap year.
    add(store, 2100, 365,
        fixtureLog({.time = "08:00:00",
                    .pool = 33.33,
                    .lengths = 40,
                    .sets = {{.laps = 4, .duration = "00:02:00", .strokes = 12}}}));
    // The laps carry their sets' average strokes, as every read gives them.
    store.forEachLog([](const LogPlace&, Log& log) { log.settleLapAvgStrokes(); });
    return store;
}

// Joins columns 0 to 25. The tail is appended with no comma between, so a tail that is not empty
// must bring its own. Fixed values such as 1000 do not follow the pool or laps given, and a comma
// in the notes adds a field.
QString rowText(const RowTexts& r) {
    const QStringList fields{r.user,     r.date, r.time, r.type, r.pool,      "",
                             "00:30:00", "250",  "40",   "1000", r.setNumber, r.setDuration,
                             r.strokes,  r.laps, "75",   "40",   "30",        r.stroke,
                             "",         "",     "",     "",     "7",         r.status,
                             "00:30:00", r.notes};
    return fields.join(',') + r.tail;
}

// Each row gets a line end, the last one too, so an empty list gives the header and its line end.
QByteArray fileOf(const QStringList& rows, bool olderHeader) {
    QByteArray bytes = olderHeader ? masterlog::kOlderHeader : masterlog::kHeader;
    bytes += '\n';
    for (const QString& row : rows) {
        bytes += row.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

// Overwrites the file in place, dropping what it held. The file is closed when the function
// returns, so the bytes can be read back at once.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// Puts a different file at the path in one step, where writeFile changes the one already there.
// The new file is made in the same folder because rename does not work across file systems.
void renameOver(const QString& path, const QByteArray& bytes) {
    const QString beside = path + ".new";
    writeFile(beside, bytes);
    ASSERT_EQ(::rename(QFile::encodeName(beside).constData(), QFile::encodeName(path).constData()),
              0);
}

// Everything in the folder that dataFolder() names is deleted, so it must point to a place meant
// for tests. The folder is made again since the tests write straight into it.
void DataFolderTest::SetUp() {
    ASSERT_TRUE(ensureDataFolder());
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(ensureDataFolder());
}

// Runs even when an ASSERT has left a test before its own call to clear the fault, which would
// otherwise make saves in later tests fail.
void DataFolderTest::TearDown() {
    setReplaceFault({});
}

// Hands out the bytes for tests that need a golden file as input, not as the expected result.
QByteArray golden(const QString& name) {
    return goldenBytes(QStringLiteral("store"), name);
}

::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name) {
    return matchesGoldenFile(actual, QStringLiteral("store"), name);
}

}  // namespace lanewise::testing
