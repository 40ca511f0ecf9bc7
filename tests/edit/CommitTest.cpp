// Writing edited tables into a log and moving a log: each row lands on its own set, what no
// cell carries and every placeholder keep the stored values, laps change only when edited,
// and a move copies the log whole.
#include "edit/Commit.h"
#include "model/WatchLimits.h"
#include "store/StoreRule.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <tuple>

inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lanewise::edit {
namespace {

using lanewise::testing::LogFigures;
using lanewise::testing::makeLog;
using lanewise::testing::makeSet;

// A stored log of the type: 21 minutes, 20 lengths, 200 calories, and two sets with their rest,
// set type and heart rates.
Log storedLog(const char* type) {
    LogFigures spec{.type = type,
                    .time = "07:30:00",
                    .duration = "00:21:00",
                    .lengths = 20,
                    .calories = 200,
                    .version = 3,
                    .originalDuration = "00:21:00"};
    for (const auto& [laps, strokes, stroke] :
         {std::tuple{8, 14, "Free"}, std::tuple{12, 16, "Back"}}) {
        spec.sets.push_back({.laps = laps,
                             .duration = "00:10:00",
                             .strokes = strokes,
                             .samples = {0, 0},
                             .maxHR = 160,
                             .avgHR = 140,
                             .minHR = 120,
                             .stroke = stroke,
                             .rest = "00:00:30",
                             .setType = "Interval"});
    }
    return makeLog(spec);
}

QStringList row(const char* n, const char* duration, const char* lengths, const char* strokes,
                const char* stroke, const char* notes = "") {
    QStringList cells(15, QString());
    cells[0] = n;
    cells[1] = duration;
    cells[2] = lengths;
    cells[4] = strokes;
    cells[10] = stroke;
    cells[11] = notes;
    return cells;
}

CommitInputs inputs(std::vector<SetRowEdit> rows) {
    CommitInputs in;
    in.poolCell = "25m";
    in.startTime = "7:5:3";
    in.restTime = "00:01:00";
    in.rows = std::move(rows);
    return in;
}

TEST(CommitTest, SortedRowsLandOnTheirOwnSetsAndKeepWhatNoCellCarries) {
    Log log = storedLog("HRChrono");
    // The table sorted by lengths, descending: set 2 first; set 1's lengths edited.
    commitEdits(log, inputs({{2, row("1", "00:10:00", "12", "16", "Back", "hard")},
                             {1, row("2", "00/12/00", "10", "14", "Fly")}}));
    ASSERT_EQ(log.setUpperBound(), 2);
    const Set& first = *log.set(1);
    const Set& second = *log.set(2);
    EXPECT_EQ(first.Laps, 10);
    EXPECT_EQ(first.Duration, "00:12:00");
    EXPECT_EQ(first.StrokeType, "Fly");
    EXPECT_EQ(second.Notes, "hard");
    EXPECT_EQ(second.Laps, 12);
    for (const Set* set : {&first, &second}) {
        EXPECT_EQ(set->HeartRate.size(), 2u);
        EXPECT_EQ(set->avgHR, 140);
        EXPECT_EQ(set->RestTime, "00:00:30");
        EXPECT_EQ(set->settype, "Interval");
        EXPECT_DOUBLE_EQ(set->mPoolLength, 25);
        EXPECT_DOUBLE_EQ(set->Calk, 200.0 * 512 / 22);
    }
    EXPECT_EQ(log.TotalLengths, 22);
    EXPECT_EQ(log.LogTime, "07:05:03");
    EXPECT_EQ(log.TotalDuration, "00:23:00");
    EXPECT_EQ(log.Edited, "Edited");
    EXPECT_EQ(log.Version, 3);
}

TEST(CommitTest, PlaceholdersAddedRowsAnEmptyTableAndNoLengths) {
    struct Case {
        const char* name;
        std::vector<SetRowEdit> rows;
        int sets;
        int lengths;
        const char* edited;
        double calk;
    };
    const Case cases[] = {
        {"placeholders keep the stored set",
         {{1, row("1", "00:10:00", "N/A", "", "Free")},
          {2, row("2", "00:10:00", "12", "16", "Back")}},
         2,
         20,
         "Edited",
         200.0 * 512 / 20},
        {"an added row is a new set",
         {{1, row("1", "00:10:00", "8", "14", "Free")},
          {std::nullopt, row("2", "00/02/00", "4", "12", "Drill")}},
         2,
         12,
         "Edited",
         200.0 * 512 / 12},
        {"no rows", {}, 0, 0, "Deleted", 0},
        {"no lengths", {{std::nullopt, row("1", "00/05/00", "0", "0", "")}}, 1, 0, "Edited", 0},
    };
    for (const Case& c : cases) {
        Log log = storedLog("Swim");
        commitEdits(log, inputs(c.rows));
        EXPECT_EQ(log.setUpperBound(), c.sets) << c.name;
        EXPECT_EQ(log.TotalLengths, c.lengths) << c.name;
        EXPECT_EQ(log.Edited, c.edited) << c.name;
        for (int n = 1; n <= c.sets; ++n) {
            EXPECT_DOUBLE_EQ(log.set(n)->Calk, c.calk) << c.name;
            EXPECT_DOUBLE_EQ(log.set(n)->mPoolLength, 25) << c.name;
        }
    }
}

TEST(CommitTest, PoolLengthsAreWrittenOnlyWhenTheirCellChanged) {
    for (bool changed : {false, true}) {
        Log log = storedLog("Swim");
        CommitInputs in = inputs({{1, row("1", "00:10:00", "8", "14", "Free")}});
        in.Metric = false;
        in.poolCell = changed ? "30yds" : "27.34yds";
        in.poolChanged = changed;
        commitEdits(log, in);
        EXPECT_DOUBLE_EQ(log.mPool, changed ? 27.43 : 25) << changed;
        EXPECT_DOUBLE_EQ(log.set(1)->mPoolLength, changed ? 27.43 : 25) << changed;
    }
}

Log heartRateLog() {
    Log log = storedLog("SwimHR");
    Set& set = *log.set(1);
    set.Laps = 3;
    set.LapDur = makeSet({.lapTimes = {{30.04, 15}, {31.57, 15}, {31.27, 15}}}).LapDur;
    return log;
}

// A changed yard length on a heart-rate log's sets: the Save button divides by the yard
// factor unrounded, the leave-log question goes through the floored setter; laps and other
// log kinds always take the setter.
TEST(CommitTest, HeartRateSetsTakeAChangedYardLengthByTheirEntryPoint) {
    struct Case {
        const char* type;
        HeartRateSetPool conversion;
        bool metric;
        double setMetres;
    };
    const Case cases[] = {
        {"SwimHR", HeartRateSetPool::Unrounded, false, 25 / 1.0936133},
        {"SwimHR", HeartRateSetPool::Setter, false, 22.86},
        {"SwimHR", HeartRateSetPool::Unrounded, true, 25},
        {"Swim", HeartRateSetPool::Unrounded, false, 22.86},
    };
    for (const Case& c : cases) {
        Log log = c.type == QStringLiteral("SwimHR") ? heartRateLog() : storedLog(c.type);
        CommitInputs in = inputs({{1, row("1", "00:10:00", "8", "14", "Free")},
                                  {2, row("2", "00:10:00", "12", "16", "Back")}});
        in.Metric = c.metric;
        in.poolCell = "25";
        in.poolChanged = true;
        in.heartRateSetPool = c.conversion;
        commitEdits(log, in);
        const std::string label = std::string(c.type) + (c.metric ? " m " : " yd ") +
                                  std::to_string(static_cast<int>(c.conversion));
        EXPECT_DOUBLE_EQ(log.set(1)->mPoolLength, c.setMetres) << label;
        EXPECT_DOUBLE_EQ(log.set(2)->mPoolLength, c.setMetres) << label;
        for (const LapTimes& lap : log.set(1)->LapDur) {
            EXPECT_EQ(lap.mPoolLength, c.metric ? 25 : 22) << label;
        }
    }
}

TEST(CommitTest, LapsChangeOnlyWhereTheTableWasEdited) {
    // Without a lap edit the laps stay as stored, to the hundredth.
    Log kept = heartRateLog();
    commitEdits(kept,
                inputs({{1, row("1", "", "", "", "Fly", "n")}, {2, row("2", "", "", "", "Back")}}));
    EXPECT_EQ(kept.set(1)->LapDur, heartRateLog().set(1)->LapDur);
    EXPECT_EQ(kept.set(1)->StrokeType, "Fly");
    EXPECT_EQ(kept.set(1)->Duration, "00:10:00");

    // The second lap split in two: the others keep their stored values.
    Log split = heartRateLog();
    std::vector<LapRow> rows;
    for (const QStringList& cells : lapRows(*split.set(1), true)) {
        rows.push_back({cells, static_cast<int>(rows.size())});
    }
    splitLap(rows, 1, 25);
    CommitInputs in =
        inputs({{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}});
    in.laps = LapTableEdit{1, rows};
    commitEdits(split, in);
    const std::vector<LapTimes>& laps = split.set(1)->LapDur;
    ASSERT_EQ(laps.size(), 4u);
    EXPECT_DOUBLE_EQ(laps[0].LapSecs, 30.04);
    EXPECT_EQ(laps[0].AvgStrokes, 15);
    EXPECT_DOUBLE_EQ(laps[1].LapSecs, 15.7);
    EXPECT_DOUBLE_EQ(laps[2].LapSecs, 15.7);
    EXPECT_DOUBLE_EQ(laps[3].LapSecs, 31.27);
    EXPECT_EQ(laps[1].mPoolLength, 25);
    EXPECT_EQ(split.set(1)->Laps, 4);
    // The log's own 20 lengths take the one the split added.
    EXPECT_EQ(split.TotalLengths, 21);
    // The lap table of set 1 never reaches set 2.
    EXPECT_EQ(split.set(2)->LapDur.size(), 0u);
}

// A heart-rate pool log as a watch may leave it: 40 lengths and 410 calories, its sets
// counting 20 (with three lap records), 10 (with two) and 0 lengths.
Log wholeCountHeartRateLog() {
    return makeLog({.type = "SwimHR",
                    .duration = "00:32:40",
                    .lengths = 40,
                    .calories = 410,
                    .sets = {{.laps = 20,
                              .duration = "00:08:00",
                              .strokes = 17,
                              .calk = 5248,
                              .lapTimes = {{35.125, 17}, {34.5, 17}, {36, 18}}},
                             {.laps = 10,
                              .duration = "00:04:10",
                              .strokes = 19,
                              .stroke = "Back",
                              .calk = 5248,
                              .lapTimes = {{31.75, 18}, {32.5, 19}}},
                             {.duration = "00:02:00", .calk = 5248}}});
}

// A heart-rate log's count of lengths is its own, not its sets' sum: a note or a pool length
// leaves it, a lap table edited moves it by the lengths that set gained or lost, and every
// set's calories follow from the count so kept, whichever way the pool reaches the sets.
TEST(CommitTest, AHeartRateLogsLengthsMoveOnlyByItsEditedLapTable) {
    enum class LapStep { None, SplitFirst, DeleteFirst, MergeFirst };
    const struct {
        const char* name;
        int set;  // whose lap table is edited
        LapStep step;
        int setLaps;
        int total;
    } cases[] = {
        {"a note", 1, LapStep::None, 20, 40},
        {"a lap of set 1 split", 1, LapStep::SplitFirst, 4, 40 + (4 - 20)},
        {"a lap of set 2 deleted", 2, LapStep::DeleteFirst, 1, 40 + (1 - 10)},
        {"two laps of set 1 merged", 1, LapStep::MergeFirst, 2, 40 + (2 - 20)},
    };
    for (const auto& c : cases) {
        for (HeartRateSetPool conversion :
             {HeartRateSetPool::Setter, HeartRateSetPool::Unrounded}) {
            Log log = wholeCountHeartRateLog();
            CommitInputs in = inputs({{1, row("1", "00:08:00", "20", "17", "Free", "easy")},
                                      {2, row("2", "00:04:10", "10", "19", "Back")},
                                      {3, row("3", "00:02:00", "0", "0", "Free")}});
            in.heartRateSetPool = conversion;
            if (c.step != LapStep::None) {
                std::vector<LapRow> rows;
                for (const QStringList& cells : lapRows(*log.set(c.set), true)) {
                    rows.push_back({cells, static_cast<int>(rows.size())});
                }
                if (c.step == LapStep::SplitFirst) {
                    splitLap(rows, 0, 25);
                } else if (c.step == LapStep::DeleteFirst) {
                    deleteLap(rows, 0, 25);
                } else {
                    mergeLap(rows, 0, 25);
                }
                in.laps = LapTableEdit{c.set, rows};
            }
            commitEdits(log, in);
            EXPECT_EQ(log.set(c.set)->Laps, c.setLaps) << c.name;
            EXPECT_EQ(log.TotalLengths, c.total) << c.name;
            EXPECT_EQ(log.set(1)->Notes, "easy") << c.name;
            EXPECT_EQ(log.Calories, 410) << c.name;
            EXPECT_EQ(log.TotalDuration, "00:32:40") << c.name;
            for (int n = 1; n <= 3; ++n) {
                EXPECT_DOUBLE_EQ(log.set(n)->Calk, 410.0 * 512 / c.total) << c.name << " set " << n;
            }
        }
    }
    // The note alone leaves every set's calories as the watch gave them.
    Log noted = wholeCountHeartRateLog();
    commitEdits(noted, inputs({{1, row("1", "", "", "", "Free", "easy")},
                               {2, row("2", "", "", "", "Back")},
                               {3, row("3", "", "", "", "Free")}}));
    EXPECT_EQ(noted.set(1)->Calories(), 205);
    EXPECT_EQ(noted.set(2)->Calories(), 102);
    EXPECT_EQ(noted.set(3)->Calories(), 0);
}

// The figures of the cells, as the commit writes them into the log, against the store's
// rule: set rows (duration, lengths and strokes in cells 1, 2 and 4) of a pool swim, a lap
// table (time and strokes in cells 2 and 3) of a heart-rate log's first set.
TEST(CommitTest, FiguresBeyondWhatAWatchRecordsAreRefused) {
    const auto setRow = [](const char* duration, const char* lengths, const char* strokes) {
        return std::vector<SetRowEdit>{{1, row("1", duration, lengths, strokes, "Free")}};
    };
    const auto lapRow = [](const char* time, const char* strokes) {
        return std::optional<LapTableEdit>(LapTableEdit{1, {{{"1", "25", time, strokes}, 0}}});
    };
    const std::vector<SetRowEdit> bothSets = {{1, row("1", "", "", "", "Free")},
                                              {2, row("2", "", "", "", "Back")}};
    const struct {
        const char* name;
        std::vector<SetRowEdit> rows;
        std::optional<LapTableEdit> laps;
        bool fits;
    } cases[] = {
        {"ordinary figures", setRow("0:20:00", "40", "18"), std::nullopt, true},
        {"an ordinary lap", bothSets, lapRow("31.5", "12"), true},
        {"a placeholder duration", setRow("N/A", "40", "18"), std::nullopt, true},
        {"the most of each", setRow("99/99/99", "65535", "32767"), std::nullopt, true},
        {"the most of a lap", bothSets, lapRow("4095.875", "32767"), true},
        {"65536 lengths", setRow("0:20:00", "65536", "18"), std::nullopt, false},
        {"sets of more lengths together than a log holds",
         {{1, row("1", "0:20:00", "40000", "18", "Free")},
          {2, row("2", "0:20:00", "25536", "18", "Back")}},
         std::nullopt,
         false},
        {"sets of the most lengths a log holds",
         {{1, row("1", "0:20:00", "40000", "18", "Free")},
          {2, row("2", "0:20:00", "25535", "18", "Back")}},
         std::nullopt,
         true},
        {"32768 strokes", setRow("0:20:00", "40", "32768"), std::nullopt, false},
        {"128 hours", setRow("128:00:00", "40", "18"), std::nullopt, false},
        {"two merged laps of an hour", bothSets, lapRow("7200", "12"), false},
        {"a lap of 32768 strokes", bothSets, lapRow("30", "32768"), false},
    };
    for (const auto& c : cases) {
        const Log before = c.laps ? heartRateLog() : storedLog("Swim");
        Log log = before;
        CommitInputs in = inputs(c.rows);
        in.laps = c.laps;
        commitEdits(log, in);
        EXPECT_EQ(storerule::keepsEdit(before, log), c.fits) << c.name;
    }
}

// What the tables write is kept unless it brings the log past a bound it was within, or makes a
// row the master log could not read back; the window commits into a copy and keeps the log
// otherwise. A log a master log holds may be past a watch's bounds (written by hand, restored
// from elsewhere, imported by an earlier build): a new note or pool length is kept.
TEST(CommitTest, ACommitIsKeptUnlessItBringsTheLogPastABoundItWasWithin) {
    Log most = heartRateLog();
    most.set(1)->LapDur.assign(watchlimits::kMostLapRecords, LapTimes{30.5, 15, 25, 15});
    most.set(1)->Laps = static_cast<std::int32_t>(watchlimits::kMostLapRecords);
    std::vector<LapRow> laps;
    for (const QStringList& cells : lapRows(*most.set(1), true)) {
        laps.push_back({cells, static_cast<int>(laps.size())});
    }
    std::vector<LapRow> split = laps;
    splitLap(split, 0, 25);
    std::vector<LapRow> merged = split;
    mergeLap(merged, 0, 25);
    // 50,090 lap records of a set, past the 43,688 of a watch's log.
    Log manyLaps = heartRateLog();
    manyLaps.set(1)->LapDur.assign(50'090, LapTimes{30.5, 15, 25, 15});
    manyLaps.set(1)->Laps = 50'090;
    manyLaps.TotalLengths = 50'102;
    ASSERT_FALSE(storerule::withinWatch(manyLaps));
    std::vector<LapRow> manyLapRows;
    for (const QStringList& cells : lapRows(*manyLaps.set(1), true)) {
        manyLapRows.push_back({cells, static_cast<int>(manyLapRows.size())});
    }
    std::vector<LapRow> manySplit = manyLapRows;
    splitLap(manySplit, 0, 25);
    std::vector<LapRow> longLap = manyLapRows;
    longLap[3].cells[2] = "7200";
    // A pool swim whose first set counts 70,000 lengths, past a set's and a log's.
    Log manyLengths = storedLog("Swim");
    manyLengths.set(1)->Laps = 70'000;
    manyLengths.TotalLengths = 70'012;
    const QString wideNotes(1'400'000, QChar(0xFFFD));
    // A rest and an original duration no clock writes, as an earlier build's import stored them.
    Log oddTexts = storedLog("Swim");
    oddTexts.set(1)->RestTime = "1x30";
    oddTexts.OriginalDuration = "0:1O:00";
    const struct {
        const char* name;
        Log log;
        std::vector<SetRowEdit> rows;
        std::optional<LapTableEdit> laps;
        bool fits;
    } cases[] = {
        {"the most lap records a watch's log holds",
         most,
         {{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}},
         LapTableEdit{1, laps},
         true},
        {"one of them split",
         most,
         {{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}},
         LapTableEdit{1, split},
         false},
        {"split and merged again",
         most,
         {{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}},
         LapTableEdit{1, merged},
         true},
        {"notes of characters no row of the master log can hold",
         storedLog("Swim"),
         {{1, row("1", "00:10:00", "8", "14", "Free", "")},
          {2, row("2", "00:10:00", "12", "16", "Back", wideNotes.toUtf8().constData())}},
         std::nullopt,
         false},
        {"notes a third as long",
         storedLog("Swim"),
         {{1, row("1", "00:10:00", "8", "14", "Free", "")},
          {2, row("2", "00:10:00", "12", "16", "Back",
                  wideNotes.left(wideNotes.size() / 3).toUtf8().constData())}},
         std::nullopt,
         true},
        {"a note of the set of too many lap records",
         manyLaps,
         {{1, row("1", "", "", "", "Free", "easy")}, {2, row("2", "", "", "", "Back")}},
         std::nullopt,
         true},
        {"a split of one of them: a bound the log was not within",
         manyLaps,
         {{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}},
         LapTableEdit{1, manySplit},
         true},
        {"a lap of two hours among them",
         manyLaps,
         {{1, row("1", "", "", "", "Free")}, {2, row("2", "", "", "", "Back")}},
         LapTableEdit{1, longLap},
         false},
        {"notes no row of the master log holds beside them",
         manyLaps,
         {{1, row("1", "", "", "", "Free")},
          {2, row("2", "", "", "", "Back", wideNotes.toUtf8().constData())}},
         std::nullopt,
         false},
        {"the stroke of the set of too many lengths",
         manyLengths,
         {{1, row("1", "00:10:00", "70000", "14", "Fly")},
          {2, row("2", "00:10:00", "12", "16", "Back")}},
         std::nullopt,
         true},
        {"a note of a log whose texts no clock writes",
         oddTexts,
         {{1, row("1", "00:10:00", "8", "14", "Free", "easy")},
          {2, row("2", "00:10:00", "12", "16", "Back")}},
         std::nullopt,
         true},
        {"the other set's duration past a watch's",
         manyLengths,
         {{1, row("1", "00:10:00", "70000", "14", "Free")},
          {2, row("2", "130:00:00", "12", "16", "Back")}},
         std::nullopt,
         false},
    };
    for (const auto& c : cases) {
        Log log = c.log;
        CommitInputs in = inputs(c.rows);
        in.laps = c.laps;
        in.poolCell = "50";
        in.poolChanged = true;
        commitEdits(log, in);
        EXPECT_EQ(storerule::keepsEdit(c.log, log), c.fits) << c.name;
    }
}

// A master log may hold sets of any number of lengths: a note written into such a log adds
// them up for the log without running over, as the store's counts do elsewhere.
TEST(CommitTest, TheLengthsOfSetsPastAWatchsBoundsAddUpWithoutRunningOver) {
    Log huge = storedLog("Swim");
    huge.set(1)->Laps = 2'000'000'000;
    huge.set(2)->Laps = 2'000'000'000;
    Log log = huge;
    commitEdits(log, inputs({{1, row("1", "", "", "", "Free", "easy")},
                             {2, row("2", "", "", "", "Back")}}));
    EXPECT_EQ(log.set(1)->Notes, "easy");
    EXPECT_EQ(log.set(2)->Laps, 2'000'000'000);
    EXPECT_EQ(log.TotalLengths, std::numeric_limits<std::int32_t>::max());
    EXPECT_TRUE(storerule::keepsEdit(huge, log));
}

TEST(MoveLogTest, ACopyOfTheWholeLogMovesAndTheOldOneIsMarked) {
    const QDate from(2026, 3, 9);
    struct Case {
        QDate to;
        bool moves;
    };
    const Case cases[] = {{QDate(2026, 3, 10), true},
                          {from, true},
                          {QDate(2025, 12, 31), true},
                          {QDate(2101, 1, 1), false},
                          {QDate(), false}};
    for (const Case& c : cases) {
        Store store;
        const LogPlace place = *store.addLog(from, heartRateLog());
        const std::optional<LogPlace> moved = moveLog(store, place, c.to, "6:5:75");
        ASSERT_EQ(moved.has_value(), c.moves) << c.to.toString().toStdString();
        if (!c.moves) {
            EXPECT_EQ(store.log(place)->Edited, "New");
            EXPECT_EQ(store.logCount(), 1);
            continue;
        }
        Log expected = heartRateLog();
        expected.LogTime = "06:06:15";
        EXPECT_EQ(*store.log(*moved), expected);
        EXPECT_EQ(store.log(place)->Edited, "Deleted");
        EXPECT_EQ(store.logCount(), 2);
    }
    Store empty;
    EXPECT_FALSE(moveLog(empty, {2026, 68, 0}, QDate(2026, 3, 10), "07:00:00"));
}

}  // namespace
}  // namespace lanewise::edit
