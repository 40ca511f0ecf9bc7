// The day series of the progress and technique charts and the month totals: which logs and
// sets count, the years covered, the dates of day slots, and the sums.
#include "TrendFixtures.h"
#include "charts/trends/DaySeries.h"
#include "charts/trends/MonthTotals.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartConstants.h"

#include <gtest/gtest.h>

#include <cmath>

namespace lanewise::testing {
namespace {

using charts::collectDailyTechnique;
using charts::collectDailyVolume;
using charts::DayFilter;

// One row of the volume table: the store and filter to collect with, and the points expected back.
// The four lists run in step, so index i in each describes the same day. Rows fill the fields by
// position, so their order here matters.
struct VolumeCase {
    const char* name;
    Store store;
    // Filled by position with the user, the stroke, whether to use metres, and whether negative
    // calories count. A plain {} takes the defaults, which the rows expect to mean user 1, every
    // stroke, metres, and negative calories skipped.
    DayFilter filter;
    std::vector<QDate> dates;
    std::vector<double> distance;
    // Whole seconds: a set given as "00:01:00" adds 60.
    std::vector<double> duration;
    std::vector<double> calories;
};

// Two tests share these rows. With its default arguments a poolSet of n lengths is worth n × 25 m,
// 300 s and n calories, so poolSet(4) gives 100, 300 and 4; the expected lists are worked out from
// that.
std::vector<VolumeCase> volumeCases() {
    const QDate d1995(1995, 3, 4);
    std::vector<VolumeCase> c;
    // 1995 is the first year after 1990 that has a log, so the series starts there. If the 1987
    // day were kept, a point of 100 m would come first.
    c.push_back({"only the years from the first one after 1990",
                 datedStore({{QDate(1987, 5, 1), dayLog({poolSet(4)})},
                             {d1995, dayLog({poolSet(8)})},
                             {QDate(1996, 1, 2), dayLog({poolSet(2)})}}),
                 {},
                 {d1995, QDate(1996, 1, 2)},
                 {200, 50},
                 {300, 300},
                 {8, 2}});
    // With no later year to start from, the cut at 1990 no longer applies and both old days stay.
    c.push_back({"every log when all are before 1990",
                 datedStore({{QDate(1985, 2, 1), dayLog({poolSet(4)})},
                             {QDate(1989, 12, 31), dayLog({poolSet(2)})}}),
                 {},
                 {QDate(1985, 2, 1), QDate(1989, 12, 31)},
                 {100, 50},
                 {300, 300},
                 {4, 2}});
    // The later day is added first, so the date order has to come from the collecting and not from
    // the order of adding.
    c.push_back({"31 December and 1 January are two points in order",
                 datedStore({{QDate(2020, 1, 1), dayLog({poolSet(2)})},
                             {QDate(2019, 12, 31), dayLog({poolSet(4)})}}),
                 {},
                 {QDate(2019, 12, 31), QDate(2020, 1, 1)},
                 {100, 50},
                 {300, 300},
                 {4, 2}});
    // 1 March is day 31 + 28 + 1 = 60 of 2023, and 29 February is day 31 + 29 = 60 of 2024.
    // Turning the slot into a date without regard to the year would get one of them wrong.
    c.push_back({"day slot 60 in a leap year and a common year",
                 datedStore({{QDate(2024, 2, 29), dayLog({poolSet(2)})},
                             {QDate(2023, 3, 1), dayLog({poolSet(2)})}}),
                 {},
                 {QDate(2023, 3, 1), QDate(2024, 2, 29)},
                 {50, 50},
                 {300, 300},
                 {2, 2}});
    // The first day sums to 100 + 50 m and 60 + 300 s, but to only 2 calories. The second day has
    // nothing but a negative set and still keeps its point, with 0 calories.
    c.push_back({"negative calories skipped, the set's distance and time kept",
                 datedStore({{d1995, dayLog({poolSet(4, 16, "00:01:00", -512), poolSet(2)})},
                             {QDate(1995, 3, 5), dayLog({poolSet(4, 16, "00:01:00", -512)})}}),
                 {},
                 {d1995, QDate(1995, 3, 5)},
                 {150, 100},
                 {360, 60},
                 {2, 0}});
    // Same logs as the row before, with the last filter value on: 2 - 4 = -2 on the first day and
    // -4 on the second. A total below zero is not raised to zero.
    c.push_back({"negative calories counted: they lower the day's total",
                 datedStore({{d1995, dayLog({poolSet(4, 16, "00:01:00", -512), poolSet(2)})},
                             {QDate(1995, 3, 5), dayLog({poolSet(4, 16, "00:01:00", -512)})}}),
                 {1, {}, true, true},
                 {d1995, QDate(1995, 3, 5)},
                 {150, 100},
                 {360, 60},
                 {-2, -4}});
    // Of the first day only the Back set's 100 m, 60 s and 4 calories count. The day with sets of
    // another stroke and the day without sets both get no point at all.
    c.push_back({"filtered: only the stroke's sets, and only days that have one",
                 datedStore({{d1995, dayLog({poolSet(4, 16, "00:01:00", 512, "Back"),
                                             poolSet(2, 16, "00:02:00", 512, "Free")})},
                             {QDate(1995, 3, 5), dayLog({poolSet(6)})},
                             {QDate(1995, 3, 6), dayLog({})}}),
                 {1, QStringLiteral("Back"), true},
                 {d1995},
                 {100},
                 {60},
                 {4}});
    // The filter says "Free" while the logs say "free" and "FREE". The Back sets carry other
    // times, so one let in by mistake would show in the duration as well as the distance.
    c.push_back(
        {"filtered: a stroke typed in any letter case is the same stroke",
         datedStore({{d1995, dayLog({poolSet(4, 16, "00:01:00", 512, "free"),
                                     poolSet(2, 16, "00:02:00", 512, "Back")})},
                     {QDate(1995, 3, 5), dayLog({poolSet(6, 16, "00:03:00", 512, "FREE")})},
                     {QDate(1995, 3, 6), dayLog({poolSet(8, 16, "00:04:00", 512, "Back")})}}),
         {1, QStringLiteral("Free"), true},
         {d1995, QDate(1995, 3, 5)},
         {100, 150},
         {60, 180},
         {4, 6}});
    // Without a stroke filter the log itself makes the point, not its sets. With a filter the same
    // kind of log makes none, as the row for "Back" shows.
    c.push_back({"a log without sets gives a zero point unfiltered",
                 datedStore({{d1995, dayLog({})}}),
                 {},
                 {d1995},
                 {0},
                 {0},
                 {0}});
    // What counts is 2 lengths from the plain swim and 8 from "swimhr", whose small letters do not
    // matter: 50 + 200 m and 300 + 300 s. Here both stopwatch types are left out, whereas the
    // month totals keep "HRChrono". 9 March has only a stopwatch log, so it gets no zero point.
    c.push_back({"other users, deleted and stopwatch logs add nothing",
                 datedStore({{d1995, dayLog({poolSet(2)})},
                             {d1995, dayLog({poolSet(4)}, "Swim", 2)},
                             {d1995, dayLog({poolSet(4)}, "Swim", 1, "deleted")},
                             {d1995, dayLog({poolSet(4)}, "Chrono")},
                             {d1995, dayLog({poolSet(4)}, "HRChrono")},
                             {d1995, dayLog({poolSet(8)}, "swimhr")},
                             {QDate(1995, 3, 9), dayLog({poolSet(4)}, "Chrono")}}),
                 {},
                 {d1995},
                 {250},
                 {600},
                 {10}});
    // 100 m × 1.0936 = 109.36 yards. The fraction is kept here, while the month totals drop it;
    // time and calories do not change with the units.
    c.push_back({"yards follow the units",
                 datedStore({{d1995, dayLog({poolSet(4)})}}),
                 {1, {}, false},
                 {d1995},
                 {109.36},
                 {300},
                 {4}});
    // Years are counted in spans of day slots at once; days either side of each cut, given
    // out of order over three years, come back in date order.
    const QDate edges[] = {QDate(2021, 1, 1).addDays(182),
                           QDate(2020, 1, 1).addDays(89),
                           QDate(2022, 12, 31),
                           QDate(2020, 1, 1).addDays(90),
                           QDate(2021, 1, 1).addDays(181),
                           QDate(2022, 1, 1).addDays(273),
                           QDate(2022, 1, 1).addDays(274)};
    // Filled by loops, because each expected value follows from the index of its date in the list
    // above.
    VolumeCase spans{"days either side of where a year is cut", Store(), {}, {}, {}, {}, {}};
    for (int i = 0; i < int(std::size(edges)); ++i) {
        // Each date gets its own number of lengths, 2 for index 0 up to 14 for index 6, so two
        // swapped days show in the distances and not only in the dates.
        spans.store.addLog(edges[i], dayLog({poolSet(2 * (i + 1))}));
    }
    // The indexes in date order: 1 and 3 lie in 2020, 4 and 0 in 2021, 5, 6 and 2 in 2022. Index 3
    // swam 8 lengths, hence 50 × 4 = 200 m.
    for (const int i : {1, 3, 4, 0, 5, 6, 2}) {
        spans.dates.push_back(edges[i]);
        spans.distance.push_back(50.0 * (i + 1));
        spans.duration.push_back(300);
        spans.calories.push_back(2 * (i + 1));
    }
    c.push_back(std::move(spans));
    // No logs must give four empty lists, not a point of zeros.
    c.push_back({"an empty store", Store(), {}, {}, {}, {}, {}});
    return c;
}

// Runs each row through the collector and compares all four lists.
TEST(DailyVolumeTest, CountsTheDaysAndSetsOfTheUser) {
    for (const VolumeCase& c : volumeCases()) {
        SCOPED_TRACE(c.name);
        const charts::DailyVolume v = collectDailyVolume(c.store, c.filter);
        EXPECT_EQ(v.dates, c.dates);
        // The loop below reads both lists by index, so a difference in size has to end the test
        // here.
        ASSERT_EQ(v.distance.size(), c.distance.size());
        for (size_t i = 0; i < c.distance.size(); ++i) {
            // The row in yards multiplies by a fraction, so distances may differ by rounding;
            // seconds and calories are compared exactly.
            EXPECT_NEAR(v.distance[i], c.distance[i], 1e-9);
        }
        EXPECT_EQ(v.duration, c.duration);
        EXPECT_EQ(v.calories, c.calories);
    }
}

// The only Back set belongs to user 2 and user 1 swam another stroke, so the filter for user 1
// matches nothing. The year range must then be 0 to 0; a search that looked at strokes before
// users would answer 1992.
TEST(DailyVolumeTest, ABackSetOfAnotherUserBoundsNoYear) {
    const Store store =
        datedStore({{QDate(1992, 1, 5), dayLog({poolSet(4, 16, "0:1:0", 512, "Back")}, "Swim", 2)},
                    {QDate(1993, 1, 5), dayLog({poolSet(2)})}});
    const charts::YearRange range =
        charts::daySeriesYears(store, {1, QStringLiteral("Back"), true});
    EXPECT_EQ(range.first, 0);
    EXPECT_EQ(range.last, 0);
    EXPECT_TRUE(collectDailyVolume(store, {1, QStringLiteral("Back"), true}).dates.empty());
}

// Each set weighs by its lengths: 680 / 40 = 17 strokes, where a plain mean of 20 and 16 would
// give 18. Stroke length is the day's 1000 m over its 680 strokes.
TEST(DailyTechniqueTest, LengthWeightedAveragesOfTheDay) {
    // 10 lengths at 20 strokes and 30 at 16 in a 25 m pool: 680 strokes over 40 lengths.
    const QDate day(2021, 6, 1);
    const Store store =
        datedStore({{day, dayLog({poolSet(10, 20, "00:03:00"), poolSet(30, 16, "00:09:00")})}});
    const charts::DailyTechnique t = collectDailyTechnique(store, {});
    ASSERT_EQ(t.TechDates, std::vector<QDate>{day});
    EXPECT_DOUBLE_EQ(t.TechStrokes[0], 17.0);
    EXPECT_DOUBLE_EQ(t.TechStrokeLength[0], 1000.0 / 680.0);
    // Both sets swim 100 m in 72 s.
    EXPECT_DOUBLE_EQ(t.TechSpeed[0], 72.0);
}

// A measure that would divide by zero must hold chartkit::kNoValue, and the day must still have
// its entry.
TEST(DailyTechniqueTest, MeasuresWithoutLengthsOrStrokesAreGaps) {
    struct Case {
        const char* name;
        Log log;
        // Expected for four measures together: strokes, stroke rate, speed and efficiency.
        bool strokesGap;
        // Expected for the stroke length, which divides by strokes. With 4 lengths and no strokes
        // it is the only gap, as an average of 0 strokes is a real value.
        bool lengthGap;
    };
    const Case cases[] = {
        {"a log without sets", dayLog({}), true, true},
        {"sets without strokes", dayLog({poolSet(4, 0)}), false, true},
        {"sets without lengths", dayLog({poolSet(0, 12)}), true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const charts::DailyTechnique t =
            collectDailyTechnique(datedStore({{QDate(2021, 6, 1), c.log}}), {});
        ASSERT_EQ(t.TechDates.size(), 1u);
        for (double v :
             {t.TechStrokes[0], t.TechStrokeRate[0], t.TechSpeed[0], t.TechEfficiency[0]}) {
            // NaN never equals itself, so this comparison and the next check together require the
            // gap marker to be an ordinary finite number.
            EXPECT_EQ(v == chartkit::kNoValue, c.strokesGap);
            EXPECT_FALSE(std::isnan(v) || std::isinf(v));
        }
        EXPECT_EQ(t.TechStrokeLength[0] == chartkit::kNoValue, c.lengthGap);
        EXPECT_FALSE(std::isnan(t.TechStrokeLength[0]) || std::isinf(t.TechStrokeLength[0]));
    }
}

// On the first day only the 10 Fly lengths at 20 strokes count, giving 20 strokes and 250 m / 200
// = 1.25 m per stroke. Taking in the other set would bring the average down to 17. The second day
// has no Fly set and gets no entry.
TEST(DailyTechniqueTest, FilteredCountsOnlyTheStrokesSets) {
    const QDate day(2021, 6, 1);
    const Store store = datedStore(
        {{day, dayLog({poolSet(10, 20, "00:03:00", 512, "Fly"), poolSet(30, 16, "00:09:00")})},
         {QDate(2021, 6, 2), dayLog({poolSet(10)})}});
    // The filter's letter case is not the set's.
    for (const QString& stroke : {QStringLiteral("Fly"), QStringLiteral("FLY")}) {
        const charts::DailyTechnique t = collectDailyTechnique(store, {1, stroke});
        ASSERT_EQ(t.TechDates, std::vector<QDate>{day});
        EXPECT_DOUBLE_EQ(t.TechStrokes[0], 20.0);
        EXPECT_DOUBLE_EQ(t.TechStrokeLength[0], 250.0 / 200.0);
    }
}

// The joint pass must agree with the two separate ones on every row of the volume table. Values
// are compared without tolerance, so both ways have to add up in the same manner; a NaN in any
// list would fail even against itself.
TEST(DailySeriesTest, OnePassGivesWhatEachChartCollectsAlone) {
    for (const VolumeCase& c : volumeCases()) {
        SCOPED_TRACE(c.name);
        const charts::DailySeries both = charts::collectDailySeries(c.store, c.filter);
        const charts::DailyVolume volume = collectDailyVolume(c.store, c.filter);
        EXPECT_EQ(both.volume.dates, volume.dates);
        EXPECT_EQ(both.volume.distance, volume.distance);
        EXPECT_EQ(both.volume.duration, volume.duration);
        EXPECT_EQ(both.volume.calories, volume.calories);
        const charts::DailyTechnique technique = collectDailyTechnique(c.store, c.filter);
        EXPECT_EQ(both.technique.TechDates, technique.TechDates);
        EXPECT_EQ(both.technique.TechStrokes, technique.TechStrokes);
        EXPECT_EQ(both.technique.TechStrokeRate, technique.TechStrokeRate);
        EXPECT_EQ(both.technique.TechSpeed, technique.TechSpeed);
        EXPECT_EQ(both.technique.TechEfficiency, technique.TechEfficiency);
        EXPECT_EQ(both.technique.TechStrokeLength, technique.TechStrokeLength);
    }
}

// Month totals.

QStringList labelsOf(const char* prefix) {
    // Made-up labels such as "m1" to "m12", which cannot be mistaken for real month names, show
    // that the totals hand back the labels they were given.
    QStringList out;
    for (int m = 1; m <= 12; ++m) {
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(m);
    }
    return out;
}

// Each case puts its logs in one month and expects zeros in the other eleven.
TEST(MonthTotalsTest, SumsTheMonthsOfTheShownYear) {
    struct Case {
        const char* name;
        Store store;
        bool metric;
        int month;  // 1-based
        double distance;
        double duration;
        double calories;
    };
    const QDate may(2023, 5, 10);
    // Yards are cut to whole numbers per log: 1000 m is 1093.6 yards, so two logs give 1093 + 1093
    // = 2186, while cutting the sum 2187.2 would give 2187. In the same way 12 × 33.33 = 399.96 m
    // counts as 399. A log marked "Edited" still counts, and "DELETED" is recognised in capitals.
    const Case cases[] = {
        {"two 40 × 25 m logs in yards drop each log's fraction",
         datedStore({{may, totalsLog(40, 25, "0:10:00", 100)},
                     {may.addDays(1), totalsLog(40, 25, "0:10:00", 100)}}),
         false, 5, 2186, 1200, 200},
        {"the same logs in metres",
         datedStore({{may, totalsLog(40, 25, "0:10:00", 100)},
                     {may.addDays(1), totalsLog(40, 25, "0:10:00", 100)}}),
         true, 5, 2000, 1200, 200},
        {"12 lengths of 33.33 m", datedStore({{may, totalsLog(12, 33.33, "0:05:00", 0)}}), true, 5,
         399, 300, 0},
        {"1:02:03 of swimming", datedStore({{may, totalsLog(2, 25, "1:02:03", 7)}}), true, 5, 50,
         3723, 7},
        {"a stopwatch log is out, a heart-rate stopwatch log in",
         datedStore({{may, totalsLog(4, 25, "0:01:00", 10, "Chrono")},
                     {may, totalsLog(2, 25, "0:02:00", 20, "HRChrono")}}),
         true, 5, 50, 120, 20},
        {"other users and deleted logs add nothing",
         datedStore({{may, totalsLog(4, 25, "0:01:00", 10, "Swim", 2)},
                     {may, totalsLog(4, 25, "0:01:00", 10, "Swim", 1, "DELETED")},
                     {may, totalsLog(2, 25, "0:02:00", 20, "SwimHR", 1, "Edited")}}),
         true, 5, 50, 120, 20},
        {"29 February counts in February",
         datedStore({{QDate(2024, 2, 29), totalsLog(2, 25, "0:01:00", 1)}}), true, 2, 50, 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the 29 February case has logs in 2024; the others fall back to 2023.
        const int year = c.store.year(2024) ? 2024 : 2023;
        const charts::MonthTotals t =
            charts::GatherMonthTotals(c.store, year, 1, c.metric, labelsOf("m"));
        for (int m = 0; m < 12; ++m) {
            // The case's month counts from 1 and the arrays from 0, so May is index 4.
            const bool shown = m == c.month - 1;
            EXPECT_EQ(t.Distance[m], shown ? c.distance : 0) << m;
            EXPECT_EQ(t.Duration[m], shown ? c.duration : 0) << m;
            EXPECT_EQ(t.Calories[m], shown ? c.calories : 0) << m;
        }
        EXPECT_EQ(t.Labels, labelsOf("m"));
    }
}

// The three logs sit where a fixed day table would go wrong: day 60 of a common year, its last
// day, and the first day of the next year. Were 1 January 2024 taken into December, that month
// would show 250 m and not 150.
TEST(MonthTotalsTest, DaysAreTakenFromTheirOwnYearAndMonth) {
    const Store store = datedStore({{QDate(2023, 3, 1), totalsLog(2, 25, "0:01:00", 1)},
                                    {QDate(2024, 1, 1), totalsLog(4, 25, "0:01:00", 1)},
                                    {QDate(2023, 12, 31), totalsLog(6, 25, "0:01:00", 1)}});
    const charts::MonthTotals t = charts::GatherMonthTotals(store, 2023, 1, true, labelsOf("x"));
    EXPECT_EQ(t.Distance[1], 0);  // day 60 of a common year is 1 March
    EXPECT_EQ(t.Distance[2], 50);
    EXPECT_EQ(t.Distance[11], 150);  // not the next year's 1 January
}

TEST(MonthTotalsTest, AYearOutsideTheStoreGivesTwelveZeros) {
    const Store store = datedStore({{QDate(2023, 3, 1), totalsLog(2, 25, "0:01:00", 1)}});
    // 2022 is next to the one year with a log; the others lie further off, and one is negative.
    // Each must be answered with zeros and a full set of labels.
    for (int year : {-1, 2101, 100000, 2022}) {
        SCOPED_TRACE(year);
        const charts::MonthTotals t =
            charts::GatherMonthTotals(store, year, 1, true, labelsOf("x"));
        for (int m = 0; m < 12; ++m) {
            // One check covers the three sums: the only log has 50 m, 60 s and 1 calorie, so
            // counting it by mistake would give 111.
            EXPECT_EQ(t.Distance[m] + t.Duration[m] + t.Calories[m], 0);
        }
        EXPECT_EQ(t.Labels.size(), 12);
    }
}

// The two script letters lie beyond U+FFFF and take two UTF-16 code units each. Three characters
// are therefore five units, and a cut after three units would split the second letter. Text
// shorter than the limit comes back whole, and a null string comes back empty.
TEST(MonthLabelsTest, FirstCharactersCountCharactersNotCodeUnits) {
    struct Case {
        QString text;
        QString first3;
    };
    const Case cases[] = {
        {QStringLiteral("September"), QStringLiteral("Sep")},
        {QStringLiteral("Mai"), QStringLiteral("Mai")},
        {QStringLiteral("Ma"), QStringLiteral("Ma")},
        {QStringLiteral("Février"), QStringLiteral("Fév")},
        {QStringLiteral("\U0001D4D0\U0001D4D1bcd"), QStringLiteral("\U0001D4D0\U0001D4D1b")},
        {QString(), QString()},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(charts::firstCharacters(c.text, 3), c.first3) << c.text.toStdString();
    }
}

// The report form keeps "September" whole, where the three-character cut would give "Sep".
TEST(MonthLabelsTest, TheReportFormUsesWholeEnglishNames) {
    const QStringList labels = charts::monthLabels(charts::MonthChartStyle::MonthLabels::English);
    ASSERT_EQ(labels.size(), 12);
    EXPECT_EQ(labels[0], QStringLiteral("January"));
    EXPECT_EQ(labels[8], QStringLiteral("September"));
    EXPECT_EQ(labels[11], QStringLiteral("December"));
}

}  // namespace
}  // namespace lanewise::testing
