// Which log the main window shows for the selection and the filter, and what it shows of it.
#include "logview/SelectedLog.h"
#include "support/LogFixtures.h"

#include <gtest/gtest.h>

#include <vector>

namespace lanewise {
namespace {

using logfilter::Key;
using logfilter::RowForm;
using logview::SelectedLog;
using logview::SelectLogInputs;
using testing::everyKindDay;
using testing::kShownDay;
using testing::makeLog;
using testing::storeWith;

const QStringList kItems = {"Swims",  "Swims no HR",  "Swims HR",
                            "Chrono", "Chrono no HR", "Chrono HR"};

// The inputs hold only the address of the store, so the store must outlive them; callers pass one
// that stays in scope, not a temporary. StrokeType 1 makes Free the default stroke.
SelectLogInputs inputs(const Store& store, const QString& filter, int logselected = 0) {
    SelectLogInputs in;
    in.yeararray = &store;
    in.drawlogdate = kShownDay;
    in.logselected = logselected;
    in.UserNumber = 1;
    in.Metric = true;
    in.s = {"", "Free", "Fly", "Back", "Breast", "Drill"};
    in.StrokeType = 1;
    in.filterText = filter;
    in.filterItems = kItems;
    in.poolLengthCaption = "Pool Length";
    return in;
}

// A reallog of 0 does not by itself mean that nothing was found, since 0 is also the first log of
// a day; found and the empty place tell the two apart. EXPECT lets the remaining checks run after
// a failure.
void expectNothingShown(const SelectedLog& shown, const char* name) {
    EXPECT_FALSE(shown.found) << name;
    EXPECT_EQ(shown.reallog, 0) << name;
    EXPECT_FALSE(shown.place) << name;
    EXPECT_TRUE(shown.setRows.empty()) << name;
    EXPECT_FALSE(shown.poolRow) << name;
}

TEST(SelectLog, DaysTheStoreDoesNotHoldShowNothing) {
    const Store store =
        storeWith({makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}})});
    struct Case {
        const char* name;
        QDate date;
    };
    // The store holds one log, on 5 March 2024, and each date misses it in its own way. QDate() is
    // no date at all, while the years 2200 and -5 are valid dates that the store does not cover.
    const std::vector<Case> cases = {
        {"no year", QDate(2023, 3, 5)},
        {"year without the day", QDate(2024, 3, 6)},
        {"invalid date", QDate()},
        {"year past the store", QDate(2200, 1, 1)},
        {"year before the store", QDate(-5, 1, 1)},
    };
    for (const Case& c : cases) {
        SelectLogInputs in = inputs(store, "All");
        in.drawlogdate = c.date;
        // Every filter has to give up on a missing day in the same way, after the opening line and
        // before any line about the search.
        for (const QString& filter : QStringList{"All"} + kItems) {
            in.filterText = filter;
            const SelectedLog shown = selectLog(in);
            expectNothingShown(shown, c.name);
            EXPECT_EQ(shown.debugLines, QStringList{"logselected: 0"}) << c.name;
        }
    }
    SelectLogInputs noStore = inputs(store, "All");
    noStore.yeararray = nullptr;
    expectNothingShown(selectLog(noStore), "no store");
}

TEST(SelectLog, NoLogAtTheSelectedPlaceShowsNothing) {
    Store empty;
    // Creates the day without adding a log. Such a day is still searched, unlike a missing one,
    // which is why its debug lines go on to real: 0 although nothing is found.
    empty.ensureDay(kShownDay.year(), kShownDay.dayOfYear());
    const Store two =
        storeWith({makeLog({.user = 1, .type = "Chrono", .sets = {{.duration = "00:01:00"}}}),
                   makeLog({.user = 1,
                            .type = "HRChrono",
                            .sets = {{.duration = "00:01:00", .samples = std::vector<int>(3)}}})});
    struct Case {
        const char* name;
        const Store* store;
        QString filter;
        int logselected;
    };
    // Two logs pass All at places 0 and 1, so 2 is the first place past them. Both are stopwatch
    // logs, so Swims lets neither through.
    const std::vector<Case> cases = {
        {"empty day", &empty, "All", 0},
        {"negative place", &two, "All", -1},
        {"past the logs", &two, "All", 2},
        {"no pool swims", &two, "Swims", 0},
        {"unknown filter", &two, "Nothing like it", 0},
    };
    for (const Case& c : cases) {
        expectNothingShown(selectLog(inputs(*c.store, c.filter, c.logselected)), c.name);
    }
    EXPECT_EQ(selectLog(inputs(empty, "All")).debugLines,
              (QStringList{"logselected: 0", "real: 0"}));
    // An unknown filter text leaves the key unset, besides finding no log.
    EXPECT_FALSE(selectLog(inputs(two, "Nothing like it")).key);
}

TEST(SelectLog, EachFilterShowsItsLogInItsForm) {
    const Store store = everyKindDay(25.0);
    struct Case {
        QString filter;
        int logselected;
        int reallog;
        RowForm form;
        int rows;
        int textsPerRow;
        QString poolCell1;
    };
    // The row form follows the log that was found and not the filter: All reaches all four forms,
    // and Swims gives an open water row at its place 1. Only the plain stopwatch form has 12 texts
    // instead of 15, as it carries no heart rates.
    const std::vector<Case> cases = {
        {"All", 0, 2, RowForm::Pool, 2, 15, "25m"},
        {"All", 1, 3, RowForm::OpenWater, 1, 15, " "},
        {"All", 2, 4, RowForm::Stopwatch, 3, 12, " "},
        {"All", 3, 5, RowForm::HeartRateStopwatch, 1, 15, "25m"},
        {"Swims", 1, 3, RowForm::OpenWater, 1, 15, " "},
        {"Swims no HR", 0, 2, RowForm::Pool, 2, 15, "25m"},
        {"Swims HR", 0, 3, RowForm::OpenWater, 1, 15, " "},
        {"Chrono", 1, 5, RowForm::HeartRateStopwatch, 1, 15, "25m"},
        {"Chrono no HR", 0, 4, RowForm::Stopwatch, 3, 12, " "},
        {"Chrono HR", 0, 5, RowForm::HeartRateStopwatch, 1, 15, "25m"},
    };
    for (const Case& c : cases) {
        const std::string name = c.filter.toStdString() + " " + std::to_string(c.logselected);
        const SelectedLog shown = selectLog(inputs(store, c.filter, c.logselected));
        ASSERT_TRUE(shown.found) << name;
        EXPECT_EQ(shown.reallog, c.reallog) << name;
        // A place is the year, the day of the year and the slot: 5 March 2024 is day 31 + 29 + 5 =
        // 65, so the first case expects 2024, 65, 2.
        EXPECT_EQ(shown.place, (LogPlace{2024, kShownDay.dayOfYear(), c.reallog})) << name;
        EXPECT_EQ(shown.form, c.form) << name;
        ASSERT_EQ(static_cast<int>(shown.setRows.size()), c.rows) << name;
        for (int r = 0; r < c.rows; ++r) {
            EXPECT_EQ(shown.setRows[r].texts.size(), c.textsPerRow) << name;
            EXPECT_EQ(shown.setRows[r].texts[0], QString::number(r + 1)) << name;
        }
        ASSERT_TRUE(shown.poolRow) << name;
        EXPECT_EQ((*shown.poolRow)[1], c.poolCell1) << name;
    }
}

TEST(SelectLog, PoolRowsAreTheSameUnderAllAndThePoolFilters) {
    const Store store = everyKindDay(25.0);
    // All three filters arrive at the log in slot 2, so the same rows must come out whichever way
    // it was found.
    const SelectedLog all = selectLog(inputs(store, "All", 0));
    const SelectedLog pool = selectLog(inputs(store, "Swims", 0));
    const SelectedLog noHr = selectLog(inputs(store, "Swims no HR", 0));
    ASSERT_EQ(all.setRows.size(), 2u);
    EXPECT_EQ(all.setRows, pool.setRows);
    EXPECT_EQ(all.setRows, noHr.setRows);
    EXPECT_EQ(all.poolRow, pool.poolRow);
    // The empty stroke shows the default, the stored one as it is; both offer the menu.
    EXPECT_EQ(all.setRows[0].texts[10], "Free");
    EXPECT_EQ(all.setRows[1].texts[10], "Fly");
    EXPECT_TRUE(all.setRows[0].strokeMenu);
    EXPECT_EQ((*all.poolRow)[0], "Pool Length");
    // Units follow the setting at the time of the call.
    SelectLogInputs yards = inputs(store, "All", 0);
    // 25 m / 0.9144 is 27.34 yd. The store is the same as before, so only the setting changes the
    // text.
    yards.Metric = false;
    EXPECT_EQ((*selectLog(yards).poolRow)[1], "27.34yds");
}

TEST(SelectLog, LogsWithoutSetsOrWithGaps) {
    Log gaps = makeLog({.user = 1, .type = "Swim", .sets = {}});
    // Set numbers start at 1, so putting set 3 into a log without sets leaves 1 and 2 as gaps,
    // which still take up a row each.
    gaps.putSet(3, Set{});
    // Two lengths make the row of set 3 recognisable by its third cell, which a gap leaves empty.
    gaps.set(3)->Laps = 2;
    gaps.set(3)->mPoolLength = 25.0;
    Log hrWithoutSets = makeLog({.user = 1, .type = "SwimHR", .sets = {}});
    Log slotZeroOnly = makeLog({.user = 1, .type = "HRChrono", .sets = {}});
    // One slot means index 0 alone, which is not a set number, so this log must show no rows, just
    // like one without sets.
    slotZeroOnly.setno.resize(1);
    const Store store = storeWith({gaps, hrWithoutSets, slotZeroOnly});

    const SelectedLog withGaps = selectLog(inputs(store, "All", 0));
    ASSERT_EQ(withGaps.setRows.size(), 3u);  // row r is still set r + 1
    EXPECT_EQ(withGaps.setRows[0].texts[0], "1");
    EXPECT_EQ(withGaps.setRows[0].texts[1], "");
    EXPECT_FALSE(withGaps.setRows[1].strokeMenu);
    EXPECT_EQ(withGaps.setRows[2].texts[2], "2");
    EXPECT_TRUE(withGaps.setRows[2].strokeMenu);

    for (const int place : {1, 2}) {
        const SelectedLog shown = selectLog(inputs(store, "All", place));
        EXPECT_TRUE(shown.found);
        EXPECT_TRUE(shown.setRows.empty());
        EXPECT_TRUE(shown.poolRow);  // the pool details still follow
    }
    // No set 1: "swimhr hrchrono" is written, the sample count has nothing to count.
    EXPECT_TRUE(selectLog(inputs(store, "All", 1)).debugLines.endsWith("swimhr hrchrono"));
}

TEST(SelectLog, DebugLinesOfTheSearchAndTheClosingSteps) {
    // Builds a log of user 1 with one set. The round brackets make a vector of that many zeros,
    // not a vector holding the one number, so the cases differ in the count of samples and not in
    // their values.
    auto hr = [](const char* type, int samples) {
        return makeLog({.user = 1,
                        .type = type,
                        .sets = {{.duration = "00:01:00", .samples = std::vector<int>(samples)}}});
    };
    struct Case {
        const char* name;
        Store store;
        QString filter;
        int logselected;
        QStringList lines;
    };
    // The >179 line fits the index of the last sample: 180 samples end at 179 and do not bring it,
    // 181 end at 180 and do. No samples give -1 in the same way, as in heartrate = -1. The log
    // type matters too: a Swim with 181 samples gets neither closing line. Search lines depend on
    // the filter: Chrono and Chrono no HR write none, while Chrono HR writes one for each log it
    // rejects and two for each match, even when the selected place lies further on.
    const std::vector<Case> cases = {
        {"all, other user then own",
         storeWith({makeLog({.user = 2, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
                    makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}})}),
         "All",
         0,
         {"logselected: 0", "not user number", "logcount = logselected", "real: 1"}},
        {"all, deleted then new",
         storeWith({makeLog({.user = 1,
                             .type = "Swim",
                             .edited = "Deleted",
                             .sets = {{.duration = "00:01:00"}}}),
                    makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}})}),
         "All",
         0,
         {"logselected: 0", "log deleted", "logcount = logselected", "real: 1"}},
        {"all, 180 samples",
         storeWith({hr("SwimHR", 180)}),
         "All",
         0,
         {"logselected: 0", "logcount = logselected", "real: 0", "swimhr hrchrono"}},
        {"all, 181 samples",
         storeWith({hr("HRChrono", 181)}),
         "All",
         0,
         {"logselected: 0", "logcount = logselected", "real: 0", "swimhr hrchrono", ">179"}},
        {"pool filter, swim",
         storeWith({hr("Swim", 181)}),
         "Swims",
         0,
         {"logselected: 0", "selectlog"}},
        {"pool filter, 181 samples",
         storeWith({hr("SwimHR", 181)}),
         "Swims",
         0,
         {"logselected: 0", "selectlog", "swimhr hrchrono", ">179"}},
        {"swims without hr",
         storeWith({hr("SwimHR", 0)}),
         "Swims no HR",
         0,
         {"logselected: 0", "swim or swimhr", "heartrate = -1", "selectlog"}},
        {"hr swims",
         storeWith({hr("SwimHR", 200)}),
         "Swims HR",
         0,
         {"logselected: 0", "selectlog", "swimhr hrchrono", ">179"}},
        {"stopwatch, chrono", storeWith({hr("Chrono", 200)}), "Chrono", 0, {"logselected: 0"}},
        {"stopwatch, hrchrono",
         storeWith({hr("HRChrono", 200)}),
         "Chrono",
         0,
         {"logselected: 0", "swimhr hrchrono", ">179"}},
        {"stopwatch without hr",
         storeWith({hr("HRChrono", 0)}),
         "Chrono no HR",
         0,
         {"logselected: 0"}},
        {"hr stopwatch, two found past",
         storeWith({hr("HRChrono", 3), hr("HRChrono", 4)}),
         "Chrono HR",
         2,
         {"logselected: 2", "is hrchrono", "logselected: 2", "is hrchrono", "logselected: 2",
          "reallog: 0", "found not true"}},
        {"hr stopwatch, every test",
         storeWith({hr("Chrono", 3),
                    makeLog({.user = 2,
                             .type = "HRChrono",
                             .sets = {{.duration = "00:01:00", .samples = std::vector<int>(3)}}}),
                    makeLog({.user = 1,
                             .type = "HRChrono",
                             .edited = "Deleted",
                             .sets = {{.duration = "00:01:00", .samples = std::vector<int>(3)}}}),
                    hr("HRChrono", 0), hr("HRChrono", 2)}),
         "Chrono HR",
         0,
         {"logselected: 0", "not hrchrono", "not user number", "deleted", "hr not >-1",
          "is hrchrono", "logselected: 0", "reallog: 4", "found = true", "adding SetDetails",
          "swimhr hrchrono"}},
    };
    // Whole lists are compared, so the order and the repeats of lines count too. In the last case
    // slots 0 to 3 are each rejected by a different test before slot 4 matches, hence reallog: 4.
    for (const Case& c : cases) {
        EXPECT_EQ(selectLog(inputs(c.store, c.filter, c.logselected)).debugLines, c.lines)
            << c.name;
    }
}

}  // namespace
}  // namespace lanewise
