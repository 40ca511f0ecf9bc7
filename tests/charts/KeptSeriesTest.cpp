// The day series and smoothed curves the trend charts keep between drawings: never older than
// the store, the filter or the values they were worked out from.
#include "TrendFixtures.h"
#include "charts/trends/KeptSeries.h"
#include "platform/chartkit/Array.h"
#include "platform/chartkit/ChartConstants.h"

#include <gtest/gtest.h>

#include <functional>

namespace lanewise::charts {
namespace {

using testing::dayLog;
using testing::poolSet;

// Every series of the two, as lists side by side.
std::vector<std::vector<double>> figures(const DailySeries& s) {
    std::vector<std::vector<double>> out = {
        s.volume.distance,          s.volume.duration,           s.volume.calories,
        s.technique.TechStrokes,    s.technique.TechStrokeRate,  s.technique.TechSpeed,
        s.technique.TechEfficiency, s.technique.TechStrokeLength};
    std::vector<double> days;
    for (const QDate& d : s.volume.dates) {
        days.push_back(double(d.toJulianDay()));
    }
    out.push_back(days);
    return out;
}

Store twoWeeks() {
    Store store;
    for (int d = 1; d <= 14; ++d) {
        store.addLog(QDate(2023, 3, d), dayLog({poolSet(8 + d % 3, 15 + d % 4),
                                                poolSet(6, 18, "00:04:00", 512, "Back")}));
        store.addLog(QDate(2023, 3, d), dayLog({poolSet(4)}, "Swim", 2));
    }
    return store;
}

struct Change {
    const char* what;
    std::function<void(Store&, DayFilter&)> make;
};

const Change kChanges[] = {
    {"an edited set",
     [](Store& s, DayFilter&) { s.day(QDate(2023, 3, 5))->log(0)->set(1)->Laps = 30; }},
    {"an imported log",
     [](Store& s, DayFilter&) { s.addLog(QDate(2023, 3, 20), dayLog({poolSet(12)})); }},
    {"a downloaded log on a day that had one",
     [](Store& s, DayFilter&) { s.addLog(QDate(2023, 3, 2), dayLog({poolSet(20, 12)})); }},
    {"a deleted log",
     [](Store& s, DayFilter&) {
         s.log({2023, QDate(2023, 3, 9).dayOfYear(), 0})->Edited = QStringLiteral("Deleted");
     }},
    {"every log changed in one visit",
     [](Store& s, DayFilter&) {
         s.forEachLog([](const LogPlace&, Log& log) { log.set(1)->Strokes += 2; });
     }},
    {"the master log read again", [](Store& s, DayFilter&) { s = Store(); }},
    {"another user", [](Store&, DayFilter& f) { f.UserNumber = 2; }},
    {"the other unit", [](Store&, DayFilter& f) { f.Metric = false; }},
    {"a stroke picked", [](Store&, DayFilter& f) { f.strokeType = QStringLiteral("Back"); }},
    {"negative calories counted",
     [](Store& s, DayFilter& f) {
         s.day(QDate(2023, 3, 3))->log(0)->set(1)->Calk = -400;
         f.negativeCalories = true;
     }},
};

TEST(KeptSeries, AChangedStoreOrFilterIsCollectedAfreshAndTheSameOneIsNot) {
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.what);
        forgetKeptSeries();
        Store store = twoWeeks();
        DayFilter filter;
        const std::shared_ptr<const DailySeries> before = keptDailySeries(store, filter);
        EXPECT_EQ(figures(*before), figures(collectDailySeries(store, filter)));
        // Asked again with nothing changed, the days are those kept.
        EXPECT_EQ(keptDailySeries(store, filter), before);

        change.make(store, filter);
        const std::shared_ptr<const DailySeries> after = keptDailySeries(store, filter);
        EXPECT_EQ(figures(*after), figures(collectDailySeries(store, filter)));
        EXPECT_NE(figures(*after), figures(*before));
    }
}

// A user going through the strokes the filter offers, and back, with the reports' series
// asked between: each is collected once.
TEST(KeptSeries, EveryStrokeOfTheFilterIsKeptAtOnce) {
    forgetKeptSeries();
    const Store store = twoWeeks();
    const QStringList strokes{QString(), "Free", "Fly", "Back", "Breast", "Drill"};
    std::vector<std::shared_ptr<const DailySeries>> first;
    for (const QString& stroke : strokes) {
        DayFilter filter;
        filter.strokeType = stroke;
        first.push_back(keptDailySeries(store, filter));
    }
    DayFilter reports;
    reports.negativeCalories = true;
    keptDailySeries(store, reports);
    for (int i = 0; i < strokes.size(); ++i) {
        SCOPED_TRACE(strokes[i].toStdString());
        DayFilter filter;
        filter.strokeType = strokes[i];
        EXPECT_EQ(keptDailySeries(store, filter), first[std::size_t(i)]);
    }
}

TEST(KeptSeries, TwoStoresOfTheSameDaysKeepTheirOwnSeries) {
    forgetKeptSeries();
    Store a = twoWeeks();
    Store b = a;
    b.day(QDate(2023, 3, 1))->log(0)->set(1)->Laps = 40;
    const DayFilter filter;
    const auto fromA = keptDailySeries(a, filter);
    const auto fromB = keptDailySeries(b, filter);
    EXPECT_EQ(figures(*fromA), figures(collectDailySeries(a, filter)));
    EXPECT_EQ(figures(*fromB), figures(collectDailySeries(b, filter)));
    EXPECT_NE(figures(*fromA), figures(*fromB));
}

TEST(KeptSeries, ACurveIsSmoothedOnceForItsValuesAndAgainForOthers) {
    forgetKeptSeries();
    const auto smoothed = [](const std::vector<double>& values) {
        chartkit::Array curve(values);
        curve.lowess(0.25, 0);
        return curve.values();
    };
    std::vector<double> values;
    for (int i = 0; i < 40; ++i) {
        values.push_back(100 + (i * 37) % 23);
    }
    values[7] = chartkit::kNoValue;  // a gap stays where it is
    const auto first = keptSmoothedDays(values);
    EXPECT_EQ(*first, smoothed(values));
    EXPECT_EQ(keptSmoothedDays(values), first);

    std::vector<double> changed = values;
    changed[20] += 50;
    EXPECT_EQ(*keptSmoothedDays(changed), smoothed(changed));
    EXPECT_NE(*keptSmoothedDays(changed), *first);
    std::vector<double> longer = values;
    longer.push_back(110);
    EXPECT_EQ(*keptSmoothedDays(longer), smoothed(longer));
    EXPECT_EQ(*keptSmoothedDays({}), smoothed({}));
}

// A chart's curves smoothed at once, on several threads: each in its place the one smoothed
// alone, a curve kept already the very one kept, and the same values asked twice at once the
// same curve.
TEST(KeptSeries, CurvesSmoothedAtOnceAreEachTheCurveSmoothedAlone) {
    forgetKeptSeries();
    std::vector<std::vector<double>> values;
    for (int k = 0; k < 6; ++k) {
        std::vector<double> v;
        for (int i = 0; i < 300 + 40 * k; ++i) {
            v.push_back(50 + (i * (11 + k)) % 29);
        }
        v[std::size_t(3 + k)] = chartkit::kNoValue;
        values.push_back(std::move(v));
    }
    const std::shared_ptr<const std::vector<double>> keptBefore = keptSmoothedDays(values[2]);
    std::vector<const std::vector<double>*> asked;
    for (const std::vector<double>& v : values) {
        asked.push_back(&v);
    }
    asked.push_back(&values[4]);
    const auto curves = keptSmoothedCurves(asked);
    ASSERT_EQ(curves.size(), asked.size());
    for (std::size_t k = 0; k < asked.size(); ++k) {
        chartkit::Array alone(*asked[k]);
        alone.lowess(0.25, 0);
        ASSERT_TRUE(curves[k]) << k;
        EXPECT_EQ(*curves[k], alone.values()) << k;
    }
    EXPECT_EQ(curves[2], keptBefore);
    EXPECT_EQ(*curves[6], *curves[4]);
    EXPECT_TRUE(keptSmoothedCurves({}).empty());
}

// The laps chart's measures: each the curve smoothed alone, those kept taken as they were
// (the smoothing turned back on), a changed one smoothed again beside them, and none of them
// the day charts' curve of the same values.
TEST(KeptSeries, LapMeasuresAreSmoothedOnceEachAndApartFromTheDayCurves) {
    forgetKeptSeries();
    constexpr int kThreads = 3;
    std::vector<std::vector<double>> values;
    // The last as long as a long log's, fitted by transforms.
    for (int length : {12, 400, 2'000, 20'000}) {
        std::vector<double> v;
        for (int i = 0; i < length; ++i) {
            v.push_back(1.2 + (i * 7) % 13 / 10.0);
        }
        v[5] = chartkit::kNoValue;  // the gap between two sets
        values.push_back(std::move(v));
    }
    const auto alone = [](const std::vector<double>& v) {
        chartkit::Array curve(v);
        curve.lowess(0.25, 0, kThreads);
        return curve.values();
    };
    const std::vector<const std::vector<double>*> asked{&values[0], nullptr, &values[1], &values[2],
                                                        &values[3]};
    const auto first = keptSmoothedLaps(asked, kThreads);
    ASSERT_EQ(first.size(), asked.size());
    EXPECT_FALSE(first[1]);
    for (std::size_t k : {0u, 2u, 3u, 4u}) {
        ASSERT_TRUE(first[k]) << k;
        EXPECT_EQ(*first[k], alone(*asked[k])) << k;
    }
    EXPECT_EQ(keptSmoothedLaps(asked, kThreads), first);

    std::vector<double> changed = values[2];
    changed[100] += 1;
    const std::vector<const std::vector<double>*> again{&values[0], &changed, &values[3]};
    const auto second = keptSmoothedLaps(again, kThreads);
    EXPECT_EQ(second[0], first[0]);
    EXPECT_EQ(*second[1], alone(changed));
    EXPECT_EQ(second[2], first[4]);

    const auto day = keptSmoothedDays(values[1]);
    EXPECT_NE(day, first[2]);
    EXPECT_EQ(keptSmoothedLaps(std::vector<const std::vector<double>*>{&values[1]}, kThreads)[0],
              first[2]);
}

}  // namespace
}  // namespace lanewise::charts
