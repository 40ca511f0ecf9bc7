// Month and year steps, the month scroll bar's place for a year, and the chart tab a press
// brings to the front.
#include "calendar/CalendarNavigation.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::calendar;
using lanewise::testing::makeLog;
using Key = lanewise::logfilter::Key;

// Each row gives the month, the year and the direction, then the expected result. Only crossing
// from December to January or back changes the year; a step that would leave the years 1 to 2100
// is not done and reports the year it was given.
TEST(MonthSteps, CarryAtYearEndsAndStopAtTheStoreEnds) {
    const struct {
        int value, year, direction;
        bool done;
        int month, newYear;
        bool yearChanged;
    } cases[] = {
        {12, 2012, +1, true, 1, 2013, true},
        {1, 2013, -1, true, 12, 2012, true},
        {3, 2012, +1, true, 4, 2012, false},
        {4, 2012, -1, true, 3, 2012, false},
        {11, 2100, +1, true, 12, 2100, false},
        {12, 2100, +1, false, 1, 2100, false},  // no year past the store
        {1, 1, -1, false, 1, 1, false},         // no year 0
        {2, 1, -1, true, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1/%2 %3").arg(c.value).arg(c.year).arg(c.direction).toStdString());
        const MonthStep step = stepMonth(c.value, c.year, c.direction);
        EXPECT_EQ(step.done, c.done);
        EXPECT_EQ(step.year, c.newYear);
        EXPECT_EQ(step.yearChanged, c.yearChanged);
        // The month of a refused step is not checked, so the month column of the two rows with
        // done == false has no effect.
        if (c.done) {
            EXPECT_EQ(step.month, c.month);
        }
    }
}

// GoogleTest builds a new fixture for each TEST_F, so logs that one test adds to the store are not
// seen by the next.
class YearSteps : public ::testing::Test {
protected:
    // The years 2013, 2015, 2017 and 2019 get no log at all, while 2018 has a record that must
    // count as empty. The tests below depend on these gaps, so a log added here can change what
    // they expect.
    void SetUp() override {
        // 2014: a deleted log on February 3, another user's log on March 10.
        store.addLog(QDate(2014, 2, 3), makeLog({.user = 1,
                                                 .type = "Swim",
                                                 .edited = "Deleted",
                                                 .lengths = 40,
                                                 .sets = {{.poolLength = 0}}}));
        store.addLog(
            QDate(2014, 3, 10),
            makeLog({.user = 2, .type = "Chrono", .lengths = 40, .sets = {{.poolLength = 0}}}));
        // 2016: logs on May 2 and November 20.
        store.addLog(
            QDate(2016, 5, 2),
            makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
        store.addLog(
            QDate(2016, 11, 20),
            makeLog({.user = 3, .type = "SwimHR", .lengths = 40, .sets = {{.poolLength = 0}}}));
        // 2018: only deleted logs.
        store.addLog(QDate(2018, 7, 7), makeLog({.user = 1,
                                                 .type = "Swim",
                                                 .edited = "Deleted",
                                                 .lengths = 40,
                                                 .sets = {{.poolLength = 0}}}));
    }
    Store store;
    // Its time of day is unusual enough to be recognised when a step carries it over to the day it
    // lands on.
    const QDateTime shown{QDate(2013, 8, 15), QTime(10, 20, 30)};
};

// A step forward lands on the new year's first logged day, a step back on its last. From 2013 the
// step skips the deleted log of February 3, 2014 and takes March 10, although that log is another
// user's: stepYear is given no user. The date is new, but the time of day stays that of the shown
// day.
TEST_F(YearSteps, LandOnTheFirstOrLastLoggedDayOfAnyUser) {
    YearStep step = stepYear(store, 2013, shown, +1);
    ASSERT_TRUE(step.done);
    EXPECT_EQ(step.year, 2014);
    EXPECT_EQ(step.drawlogdate, QDateTime(QDate(2014, 3, 10), QTime(10, 20, 30)));

    EXPECT_EQ(stepYear(store, 2015, shown, +1).drawlogdate->date(), QDate(2016, 5, 2));
    EXPECT_EQ(stepYear(store, 2017, shown, -1).drawlogdate->date(), QDate(2016, 11, 20));
}

TEST_F(YearSteps, YearsWithoutLogsKeepTheShownDay) {
    // Spelling out std::tuple in the first element fixes the type of the list; the bare braces
    // after it could not be deduced alone. The rows reach a year with no record as well as 2018,
    // whose only log is deleted, from both sides.
    for (const auto& [from, direction, to] :
         {std::tuple{2018, +1, 2019}, {2017, +1, 2018}, {2019, -1, 2018}, {2016, +1, 2017}}) {
        const YearStep step = stepYear(store, from, shown, direction);
        EXPECT_TRUE(step.done);
        EXPECT_EQ(step.year, to);
        // The step itself succeeds; an empty drawlogdate is how it reports that there is no day to
        // move to.
        EXPECT_FALSE(step.drawlogdate) << to;
    }
}

TEST_F(YearSteps, StopAtTheEndsOfTheStore) {
    // These logs lie on the very last and very first day of the range, so a search that stopped a
    // day short at either end would come back without a date.
    store.addLog(QDate(2100, 12, 31),
                 makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
    store.addLog(QDate(1, 1, 1),
                 makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
    EXPECT_EQ(stepYear(store, 2099, shown, +1).drawlogdate->date(), QDate(2100, 12, 31));
    EXPECT_FALSE(stepYear(store, 2100, shown, +1).done);
    EXPECT_EQ(stepYear(store, 2, shown, -1).drawlogdate->date(), QDate(1, 1, 1));
    EXPECT_FALSE(stepYear(store, 1, shown, -1).done);
    // A year outside, set from elsewhere, may still step back towards the store.
    EXPECT_TRUE(stepYear(store, 2500, shown, -1).done);
    // Outside the range the direction decides: from 2500 only a step down is done, and from 0 a
    // step up is, since it leads to year 1.
    EXPECT_FALSE(stepYear(store, 2500, shown, +1).done);
    EXPECT_TRUE(stepYear(store, 0, shown, +1).done);
}

TEST_F(YearSteps, LastDayOfALeapYear) {
    store.addLog(
        QDate(2020, 12, 31),
        makeLog(
            {.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));  // day 366
    store.addLog(
        QDate(2020, 2, 29),
        makeLog(
            {.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));  // day 60
    // A search that stopped at day 365 would miss December 31 and land on February 29 instead.
    EXPECT_EQ(stepYear(store, 2021, shown, -1).drawlogdate->date(), QDate(2020, 12, 31));
    // Day 60 is February 29 only when 2020 is counted as a leap year; in a common year it would be
    // March 1.
    EXPECT_EQ(stepYear(store, 2019, shown, +1).drawlogdate->date(), QDate(2020, 2, 29));
}

// The month scroll bar goes to the shown day's month, its month number in the shown year,
// only where the year is today's or holds a log of the current user not marked "Deleted";
// else to January, whichever month it showed before.
TEST_F(YearSteps, ScrollToTodayShowsTheDaysMonthOrJanuary) {
    // The rows for 2015 expect 3 and 12, not June: today only decides whether the year counts as
    // current, and the month comes from drawlogdate.
    const QDate today(2015, 6, 1);
    // 2010: only user 2's log, in October.
    store.addLog(QDate(2010, 10, 4),
                 makeLog({.user = 2, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
    const struct {
        const char* name;
        int year;
        // May lie in another year than the one beside it. Only its month is used then, as for 2016
        // with a shown day of August 15, 2014, which gives 8.
        QDate drawlogdate;
        int user;
        int month;
    } cases[] = {
        {"current year, whatever the store", 2015, QDate(2015, 3, 14), 1, 3},
        {"a year with a log of the user", 2016, QDate(2016, 2, 2), 1, 2},
        {"the user's log only confirms the year", 2016, QDate(2016, 5, 2), 3, 5},
        {"only another user's log", 2010, QDate(2010, 10, 4), 1, 1},
        {"only that user's log, for that user", 2010, QDate(2010, 10, 4), 2, 10},
        {"another user's log and the user's deleted one", 2014, QDate(2014, 3, 10), 1, 1},
        {"only a deleted log", 2018, QDate(2018, 7, 7), 1, 1},
        {"no record of the year", 2012, QDate(2012, 9, 9), 1, 1},
        {"outside the store", 2500, QDate(2014, 9, 9), 1, 1},
        {"before the store", 0, QDate(2014, 9, 9), 1, 1},
        {"current year without logs, shown day a year before", 2015, QDate(2014, 12, 5), 1, 12},
        {"a held year, shown day in another year", 2016, QDate(2014, 8, 15), 1, 8},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(scrolltoday(store, c.year, today, c.drawlogdate, c.user), c.month) << c.name;
    }
}

// Of these logs only the heart-rate ones, SwimHR and HRChrono, bring the lap chart forward, and a
// pool length of 1.0, which stands for open water, sends even a SwimHR log to the sets chart.
TEST(ChartTab, FollowsTheShownLogOnly) {
    const QDate day(2014, 6, 3);
    const struct {
        const char* name;
        Log log;
        int tab;
    } cases[] = {
        {"heart-rate swim in a pool",
         makeLog({.user = 1, .type = "SwimHR", .lengths = 40, .sets = {{.poolLength = 0}}}),
         kLapChartTab},
        {"heart-rate swim in open water",
         makeLog({.user = 1,
                  .type = "SwimHR",
                  .pool = 1.0,
                  .lengths = 40,
                  .sets = {{.poolLength = 0}}}),
         kSetsChartTab},
        {"heart-rate stopwatch in a pool",
         makeLog({.user = 1, .type = "HRChrono", .lengths = 40, .sets = {{.poolLength = 0}}}),
         kLapChartTab},
        {"swim", makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}),
         kSetsChartTab},
        {"stopwatch",
         makeLog({.user = 1,
                  .type = "Chrono",
                  .pool = 50.0,
                  .lengths = 40,
                  .sets = {{.poolLength = 0}}}),
         kSetsChartTab},
    };
    for (const auto& c : cases) {
        // A new store for each row keeps its log the only one of the day, so its index is 0.
        Store store;
        store.addLog(day, c.log);
        const auto shown = shownLog(store, day, Key::All, 1, 0);
        ASSERT_EQ(shown, 0) << c.name;
        EXPECT_EQ(chartTab(store, day, shown, 0), c.tab) << c.name;
    }
}

TEST(ChartTab, StaysWhenThePressShowedNoLog) {
    const QDate day(2014, 6, 3);
    Store store;
    // At index 0 a heart-rate pool log the list does not show (another user's).
    store.addLog(
        day, makeLog({.user = 2, .type = "SwimHR", .lengths = 40, .sets = {{.poolLength = 0}}}));
    store.addLog(day,
                 makeLog({.user = 1, .type = "Swim", .lengths = 40, .sets = {{.poolLength = 0}}}));
    // The result is the log's index among all logs of the day, not its place in the filtered list:
    // user 1's first listed log is at index 1. Taking the list place 0 as the index would read the
    // other user's SwimHR log and bring up the lap chart.
    EXPECT_EQ(shownLog(store, day, Key::All, 1, 0), 1);
    EXPECT_EQ(chartTab(store, day, shownLog(store, day, Key::All, 1, 0), 0), kSetsChartTab);

    // Filtered out: nothing shown, the tab stays.
    const auto none = shownLog(store, day, Key::Stopwatch, 1, 0);
    EXPECT_FALSE(none);
    // The last argument is the tab now in front, returned as it is when there is no shown log.
    EXPECT_EQ(chartTab(store, day, none, 2), 2);
    // Without a filter key nothing is shown either, and the same holds for a day that has no logs.
    EXPECT_FALSE(shownLog(store, day, std::nullopt, 1, 0));
    EXPECT_FALSE(shownLog(store, QDate(2014, 6, 4), Key::All, 1, 0));
    EXPECT_EQ(chartTab(store, QDate(2014, 6, 4), std::nullopt, 4), 4);
}
