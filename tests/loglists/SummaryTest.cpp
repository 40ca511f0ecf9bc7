/*
 * Checks the totals and bests that FindMax takes from a store, and the rows SummaryRows makes of
 * them. Small functions build the stores, and a table of cases pairs each with a user, a unit and
 * the expected rows. The rows depend on the display locale for their dates and on the active
 * language table for their labels, so the fixture sets both before each test.
 */
#include "loglists/SummaryTotals.h"
#include "platform/Dates.h"
#include "support/BuiltLanguage.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <functional>
#include <utility>

using namespace lanewise;
using namespace lanewise::loglists;
using lanewise::testing::addAt;

namespace {

// Printing the cell count makes a trailing empty cell plain in a failure: a total has three cells
// with the last one empty, while a best that no log has set has only two.
std::string show(const std::vector<QStringList>& rows) {
    std::string text;
    for (const QStringList& row : rows) {
        text += std::to_string(row.size()) +
                " cells: " + row.join(QStringLiteral(" | ")).toStdString() + "\n";
    }
    return text;
}

std::vector<QStringList> rows(std::initializer_list<std::initializer_list<const char*>> cells) {
    std::vector<QStringList> out;
    for (const auto& row : cells) {
        QStringList r;
        for (const char* cell : row) {
            r << QString::fromUtf8(cell);
        }
        out.push_back(r);
    }
    return out;
}

// Handed to FindMax as the current day; a best that no log sets keeps this date.
const QDate kToday(2025, 5, 20);

// User 1's logs over three years, with logs that must count in nothing around them.
Store summaryStore() {
    Store store;
    // 1 February 2023: the longest log, 40 lengths of 25 m.
    addAt(store, 2023, 32,
          {.type = "Swim",
           .duration = "00:25:00",
           .lengths = 40,
           .calories = 400,
           .sets = {{.laps = 40, .duration = "00:20:00", .strokes = 16}}});
    // Day slot 0 of 2024 is 31 December 2023: the most calories and the fastest set, whose
    // efficiency does not count for a stopwatch log.
    addAt(store, 2024, 0,
          {.type = "Chrono",
           .duration = "00:02:00",
           .lengths = 4,
           .calories = 500,
           .sets = {{.laps = 4, .duration = "00:01:00", .strokes = 10}}});
    // 14 March 2024: the most efficient set, from a heart-rate stopwatch log.
    addAt(store, 2024, 74,
          {.type = "HRChrono",
           .duration = "00:02:00",
           .calories = 100,
           .sets = {{.laps = 4, .duration = "00:01:40", .strokes = 12}}});
    // Neither another user's, a deleted one nor one from before 1990 counts.
    const lanewise::testing::LogFigures big{
        .type = "Swim",
        .duration = "01:00:00",
        .lengths = 400,
        .calories = 5000,
        .sets = {{.laps = 400, .duration = "00:40:00", .strokes = 8}}};
    // A counted copy of big would take every best: 400 lengths are 10000 m, 2400 seconds make 24
    // per 100 m, and 6 seconds a length plus 8 strokes make 14.
    lanewise::testing::LogFigures other = big;
    other.user = 2;
    addAt(store, 2024, 80, other);
    lanewise::testing::LogFigures deleted = big;
    deleted.edited = "DELETED";
    addAt(store, 2024, 81, deleted);
    // Unchanged, so only its year keeps it out.
    addAt(store, 1989, 100, big);
    return store;
}

// Only stopwatch logs: a speed best but no efficiency best.
Store stopwatchOnlyStore() {
    // 80 seconds over 4 lengths of 25 m give the speed best of 80 per 100 m.
    Store store;
    addAt(store, 2024, 10,
          {.type = "Chrono",
           .duration = "00:02:00",
           .lengths = 4,
           .calories = 20,
           .sets = {{.laps = 4, .duration = "00:01:20", .strokes = 10}}});
    return store;
}

// Two logs of 1093.6 yards: the whole best stays 1093 while the date moves to the later one.
Store equalYardsStore() {
    Store store;
    // Slots 5 and 6 are 5 and 6 January, and the expected date is the 6th. Equal logs counted in
    // metres keep the first date instead, as equalLogsOverYearsStore checks.
    for (const int day : {5, 6}) {
        addAt(store, 2024, day,
              {.type = "Swim", .duration = "00:30:00", .lengths = 40, .sets = {{.laps = 40}}});
    }
    return store;
}

// Equal logs of user 1 on days either side of where a year is cut for counting at once, over
// three years: every best keeps the first of them, 30 March 2020.
Store equalLogsOverYearsStore() {
    Store store;
    // The order is mixed on purpose: the earliest log, slot 90 of 2020, is added fourth, so a best
    // that kept the first log added would show the wrong date. Slot 90 is 30 March because 2020 is
    // a leap year: 31 + 29 + 30.
    for (const auto& [year, slot] : {std::pair{2022, 366},
                                     {2020, 91},
                                     {2021, 182},
                                     {2020, 90},
                                     {2021, 183},
                                     {2022, 274},
                                     {2022, 275}}) {
        // Seven logs of 200 m and 50 calories make 1400 m and 350 calories. Each set takes 240
        // seconds, so 120 per 100 m, and 30 seconds a length plus 16 strokes give an efficiency of
        // 46.
        addAt(store, year, slot,
              {.type = "Swim",
               .duration = "00:10:00",
               .lengths = 8,
               .calories = 50,
               .sets = {{.laps = 8, .duration = "00:04:00", .strokes = 16}}});
    }
    return store;
}

// The two logs of 1093.6 yards a year apart: the date still moves to the later one.
Store equalYardsOverYearsStore() {
    Store store;
    // The later log is added first, so the expected date of 2 January 2023 comes from the order of
    // the days and not from the order of adding.
    for (const auto& [year, slot] : {std::pair{2023, 2}, {2022, 300}}) {
        addAt(store, year, slot,
              {.type = "Swim", .duration = "00:30:00", .lengths = 40, .sets = {{.laps = 40}}});
    }
    return store;
}

// Calories whose sum passes 32 bits.
Store hugeCaloriesStore() {
    Store store;
    // Each value fits a signed 32-bit integer, whose largest is 2147483647, but the sum of
    // 4000000000 does not. The best of 2000000000 is a tie and keeps the earlier day.
    for (const int day : {5, 6}) {
        addAt(store, 2024, day, {.type = "Chrono", .duration = "00:30:00", .calories = 2000000000});
    }
    return store;
}

class SummaryTest : public ::testing::Test {
protected:
    void SetUp() override { setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates)); }

    lanewise::testing::ActiveLanguage language_;
};

}  // namespace

TEST_F(SummaryTest, RowsInMetresAndYardsWithAndWithoutLogs) {
    struct Case {
        const char* what;
        // A function and not a store, so that each case builds its own when its turn comes.
        std::function<Store()> store;
        int user;
        bool metric;
        std::vector<QStringList> expected;
    };
    // In metres the first store has 1000 + 100 m and 400 + 500 + 100 calories. The fastest set
    // swims 100 m in 60 seconds. The most efficient takes 100 seconds for 4 lengths, so 25 seconds
    // plus 12 strokes give 37; the stopwatch set would reach 15 + 10 = 25 but must not count. Yard
    // totals drop the fraction at each log and not at the end: two logs of 1093.6 give 2186, where
    // the full sum of 2187.2 would give 2187.
    const Case cases[] = {
        {"metres", summaryStore, 1, true,
         rows({{"Total distance(m)", "1100", ""},
               {"Total calories", "1000", ""},
               {"Longest log(m)", "1000", "2/1/23"},
               {"Most calories", "500", "12/31/23"},
               {"Fastest set (time per 100)", "60", "12/31/23"},
               {"Most efficient set", "37", "3/14/24"}})},
        {"yards", summaryStore, 1, false,
         rows({{"Total distance(yds)", "1202", ""},
               {"Total calories", "1000", ""},
               {"Longest log(yds)", "1093", "2/1/23"},
               {"Most calories", "500", "12/31/23"},
               {"Fastest set (time per 100)", "54", "12/31/23"},
               {"Most efficient set", "36", "3/14/24"}})},
        {"no logs, metres", [] { return Store(); }, 1, true,
         rows({{"Total distance(m)", "0", ""},
               {"Total calories", "0", ""},
               {"Longest log(m)", "0"},
               {"Most calories", "0"},
               {"Fastest set (time per 100)", "N/A"},
               {"Most efficient set", "N/A"}})},
        {"a user whose logs are all another's or deleted, yards", summaryStore, 3, false,
         rows({{"Total distance(yds)", "0", ""},
               {"Total calories", "0", ""},
               {"Longest log(yds)", "0"},
               {"Most calories", "0"},
               {"Fastest set (time per 100)", "N/A"},
               {"Most efficient set", "N/A"}})},
        {"stopwatch logs only", stopwatchOnlyStore, 1, true,
         rows({{"Total distance(m)", "100", ""},
               {"Total calories", "20", ""},
               {"Longest log(m)", "100", "1/10/24"},
               {"Most calories", "20", "1/10/24"},
               {"Fastest set (time per 100)", "80", "1/10/24"},
               {"Most efficient set", "N/A"}})},
        {"equal distances in yards", equalYardsStore, 1, false,
         rows({{"Total distance(yds)", "2186", ""},
               {"Total calories", "0", ""},
               {"Longest log(yds)", "1093", "1/6/24"},
               {"Most calories", "0"},
               {"Fastest set (time per 100)", "N/A"},
               {"Most efficient set", "N/A"}})},
        {"equal logs over three years", equalLogsOverYearsStore, 1, true,
         rows({{"Total distance(m)", "1400", ""},
               {"Total calories", "350", ""},
               {"Longest log(m)", "200", "3/30/20"},
               {"Most calories", "50", "3/30/20"},
               {"Fastest set (time per 100)", "120", "3/30/20"},
               {"Most efficient set", "46", "3/30/20"}})},
        {"equal distances in yards a year apart", equalYardsOverYearsStore, 1, false,
         rows({{"Total distance(yds)", "2186", ""},
               {"Total calories", "0", ""},
               {"Longest log(yds)", "1093", "1/2/23"},
               {"Most calories", "0"},
               {"Fastest set (time per 100)", "N/A"},
               {"Most efficient set", "N/A"}})},
        {"calories beyond 32 bits", hugeCaloriesStore, 1, true,
         rows({{"Total distance(m)", "0", ""},
               {"Total calories", "4000000000", ""},
               {"Longest log(m)", "0"},
               {"Most calories", "2000000000", "1/5/24"},
               {"Fastest set (time per 100)", "N/A"},
               {"Most efficient set", "N/A"}})},
    };
    for (const Case& c : cases) {
        // The store is a temporary that is gone after this statement, so the result must hold
        // values of its own for the rows made below.
        const FindMaxResult result = FindMax(c.store(), c.user, c.metric, kToday);
        const QString units = c.metric ? QStringLiteral("m") : QStringLiteral("yds");
        // Comparing all rows as one text shows the whole table of a failing case at once.
        EXPECT_EQ(show(SummaryRows(result, units)), show(c.expected)) << c.what;
    }
}

TEST_F(SummaryTest, WithoutLogsTheValuesKeepTheirStartAndTheDatesToday) {
    // The store holds logs of users 1 and 2 only.
    const FindMaxResult result = FindMax(summaryStore(), 3, true, kToday);
    EXPECT_EQ(result.totals, SummaryTotals{});
    // A lower figure is better for speed and efficiency, so both start high and any ordinary set
    // replaces them; the row code must show N/A and not these start values.
    EXPECT_EQ(result.totals.MaxSpeed, 10000);
    EXPECT_EQ(result.totals.MaxEfficiency, 1000);
    // All four dates stay at the day passed in, and no speed best is marked as found.
    EXPECT_EQ(result.bests, (SummaryBests{kToday, kToday, kToday, kToday, false}));
}

TEST_F(SummaryTest, TheDateOfABestIsItsDaySlot) {
    // Slot 366 of a common year is 1 January of the next.
    Store store;
    // 2023 has 365 days, so slot 366 runs over into 2024. The log has no sets, which leaves the
    // speed best unfound and its date at today.
    addAt(store, 2023, 366, {.type = "Swim", .duration = "00:05:00", .lengths = 4, .calories = 9});
    const FindMaxResult result = FindMax(store, 1, true, kToday);
    EXPECT_EQ(result.bests.MaxDistanceDate, QDate(2024, 1, 1));
    EXPECT_EQ(result.bests.MaxCaloriesDate, QDate(2024, 1, 1));
    EXPECT_FALSE(result.bests.SpeedBestFound);
    EXPECT_EQ(result.bests.MaxSpeedDate, kToday);
}

TEST_F(SummaryTest, LabelsFollowTheChosenLanguage) {
    // Takes the place of the fixture's table for this test, and is destroyed before it.
    lanewise::testing::ActiveLanguage german(lanewise::testing::Language::Deutsch);
    const auto got = SummaryRows(FindMax(Store(), 1, true, kToday), QStringLiteral("m"));
    // Stops the test here if rows are missing, since the checks below index into them.
    ASSERT_EQ(got.size(), 6u);
    // The label comes from the language table, while the unit in brackets is the text passed in.
    EXPECT_EQ(got[0][0], QStringLiteral("Gesamtdistanz(m)"));
    EXPECT_EQ(got[5][0], QStringLiteral("Effizienteste Serie"));
}
