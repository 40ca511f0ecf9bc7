// The lap and heart-rate series, and the laps chart's frame, zones, marks and layers.
#include "SessionFixtures.h"
#include "charts/ViewPortCut.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "platform/chartkit/ChartLayout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// The mark for a gap in a series. The tests compare it with ==, directly and inside whole vectors,
// so they rely on it being a number equal to itself, which NaN is not.
constexpr double N = kNoValue;

// One list of samples for each set, with the readings expected to be kept and their times in
// seconds. The two expected lists pair up entry by entry.
struct HeartRateCase {
    std::vector<std::vector<int>> sets;
    std::vector<double> values;
    std::vector<double> times;
};

// Samples stand 2 seconds apart. A 14 or 15 is dropped but its 2 seconds still pass, while a 255
// is dropped and takes no time. So 80, 14, 82 puts 82 at 4, and 80, 255, 82 puts it at 2. The
// first kept reading stands at 0 whatever came before it: in 14, 80, 82 the step of the dropped 14
// shows up later, between 80 at 0 and 82 at 4.
TEST(LapSeriesTest, HeartRateSamplesBecomeOneTimeSeries) {
    const HeartRateCase cases[] = {
        {{{80, 14, 82}}, {80, 82}, {0, 4}},
        {{{80, 14, 15, 82}}, {80, 82}, {0, 6}},
        {{{80, 255, 82}}, {80, 82}, {0, 2}},
        {{{14, 80, 82}}, {80, 82}, {0, 4}},
        {{{80, 82}, {84}}, {80, 82, 84}, {0, 2, 4}},
        {{{14, 15}, {14}}, {}, {}},
        // A set ending in 255 leaves no entry: both series stay equal and the times rise.
        {{{80, 255}, {84, 86}}, {80, 84, 86}, {0, 2, 4}},
        {{{80, 82, 255}}, {80, 82}, {0, 2}},
        {{{255}, {90}}, {90}, {0}},
        {{{80, 255, 255, 14, 90}}, {80, 90}, {0, 4}},
        {{{80, 15, 14, 14, 90}}, {80, 90}, {0, 8}},
        {{{80, 14}, {90}}, {80, 90}, {0, 4}},  // a pending step carries into the next set
        {{{0, 13, 16, 254, 256}}, {0, 13, 16, 254, 256}, {0, 2, 4, 6, 8}},
    };
    for (const HeartRateCase& c : cases) {
        Log log = chartLog("SwimHR", {});
        for (const std::vector<int>& samples : c.sets) {
            Set s = chartSet("0:01:00", 2, 16);
            for (int hr : samples) {
                s.HeartRate.push_back({hr});
            }
            // The samples have to be on the set before this call, as the log is not touched again
            // before the series are built.
            log.addSet(s);
        }
        const LapSeries series = buildLapSeries(log, true);
        EXPECT_EQ(series.HeartRateValues, c.values);
        EXPECT_EQ(series.HeartRateTimeValues, c.times);
    }
}

// The sets of a log and the second at which each lap is expected to end, counted from the start of
// the log, with N between the laps of two sets.
struct LapCase {
    std::vector<Set> sets;
    std::vector<double> cumulative;
};

// A lap ends at its set's start plus the laps up to it, and a set starts where the one before
// ended, rest included. With 62 seconds and a rest of 20, the second set starts at 82 and its 31
// second lap ends at 113. A set without laps still moves the clock: 62 + 20 + 40 + 10 = 132, so
// the lap after it ends at 163, with one gap entry and not two.
TEST(LapSeriesTest, LapsRunFromTheirSetsStartWithOneGapBetweenSets) {
    const LapCase cases[] = {
        {{chartSet("0:01:02", 2, 16, {30, 32}, {}, "0:20"), chartSet("0:00:31", 1, 16, {31})},
         {30, 62, N, 113}},
        {{chartSet("0:01:02", 2, 16, {30, 32}, {}, "0:20"),
          chartSet("0:00:40", 0, 0, {}, {}, "0:10"), chartSet("0:00:31", 1, 16, {31})},
         {30, 62, N, 163}},
        // A first set without laps: the laps of the next set start at its own start, with no
        // gap entry before them.
        {{chartSet("0:00:40", 0, 0, {}, {}, "0:10"), chartSet("0:01:02", 2, 16, {30, 32})},
         {80, 112}},
        {{chartSet("0:00:40", 0, 0), chartSet("0:00:40", 0, 0)}, {}},
        {{chartSet("0:00:40", 0, 0, {}, {}, "0:10"), chartSet("0:00:40", 0, 0, {}, {}, "0:10"),
          chartSet("0:01:20", 4, 16, {20, 20, 20, 20})},
         {120, 140, 160, 180}},
        // The rest moves the next set's start; laps that add up to more keep their own ends.
        {{chartSet("0:01:35", 3, 16, {30, 31, 32}, {}, "0:20"),
          chartSet("0:01:07", 2, 16, {33, 34})},
         {30, 61, 93, N, 148, 182}},
        {{chartSet("0:01:05", 2, 16, {30.5, 33}, {}, "0:15"),
          chartSet("0:01:31", 3, 16, {31, 29.5, 30})},
         {30.5, 63.5, N, 111, 140.5, 170.5}},
    };
    for (const LapCase& c : cases) {
        Log log = chartLog("SwimHR", {});
        for (const Set& s : c.sets) {
            log.addSet(s);
        }
        const LapSeries s = buildLapSeries(log, true);
        EXPECT_EQ(s.CumulativeLapTimes, c.cumulative);
        // The charts draw these five series on the lap times, so each needs as many entries as
        // there are times, with its gaps at the same places.
        for (const std::vector<double>* other :
             {&s.LapStrokes, &s.LapEfficiency, &s.LapStrokeRate, &s.LapStrokeLength, &s.LapSpeed}) {
            ASSERT_EQ(other->size(), c.cumulative.size());
            for (std::size_t i = 0; i < c.cumulative.size(); ++i) {
                // Compares whether both entries are gaps, not their values, which differ from one
                // measure to the next.
                EXPECT_EQ((*other)[i] == N, c.cumulative[i] == N) << i;
            }
        }
    }
}

// Lap 1 takes 24.5 seconds for 25 metres with 16 strokes of its own, in a set whose stroke count
// is 18. Its speed is the time for 100 metres, 24.5 * 4 = 98, and its stroke length is 25 / 16 =
// 1.5625.
TEST(LapSeriesTest, LapValuesAndTheTimelineFollowTheSets) {
    Log log = chartLog("SwimHR", {chartSet("0:01:02", 2, 18, {24.5, 30}, {}, "0:20"),
                                  chartSet("0:00:31", 1, 16, {31}, {}, "")});
    log.set(1)->LapDur[0].Strokes = 16;
    // A value the build has to overwrite: the loop below expects the set's own stroke count here
    // afterwards.
    log.set(1)->LapDur[0].AvgStrokes = 3;
    const LapSeries s = buildLapSeries(log, true);
    EXPECT_EQ(s.LapSpeed[0], 98);
    EXPECT_EQ(s.LapStrokes[0], 16);
    EXPECT_EQ(s.LapStrokeLength[0], 1.5625);
    // The rate goes by the lap's own strokes: 16 * 60 / 24.5 is 39.2, which becomes 39. The set's
    // 18 would give 44.
    EXPECT_EQ(s.LapStrokeRate[0], 39);
    // This matches the lap's seconds plus the set's stroke count, 24.5 + 18 = 42.5, rounded up.
    // The lap's own 16 strokes would give 40.5, so the figure depends on the AvgStrokes that the
    // build fills in.
    EXPECT_EQ(s.LapEfficiency[0], 43);
    // Building the series also changes the log: each lap's AvgStrokes becomes its set's Strokes.
    // Code that reads the laps afterwards sees the new value.
    for (int n = 1; n <= 2; ++n) {
        for (const LapTimes& lap : log.set(n)->LapDur) {
            EXPECT_EQ(lap.AvgStrokes, log.set(n)->Strokes);
        }
    }
    // One entry for each set, in seconds from the start of the log. The second set starts at 82,
    // where the first one's rest ends, and ends 31 seconds later.
    ASSERT_EQ(s.timeline.size(), 2u);
    EXPECT_EQ(s.timeline[0].setEnd, 62);
    EXPECT_EQ(s.timeline[0].restEnd, 82);
    EXPECT_EQ(s.timeline[1].setStart, 82);
    EXPECT_EQ(s.timeline[1].restEnd, 113);  // no rest: the rest mark stands at the set mark
}

// A log of many laps (the largest holds 43,688): each entry is its own lap's figures, in the
// laps' order, with one gap between sets, however the laps are shared out to be worked out.
TEST(LapSeriesTest, EveryLapOfALongLogHasItsOwnFigures) {
    constexpr int kLaps = 5000;
    Log log = chartLog("SwimHR", {});
    for (int n = 0; n < 3; ++n) {
        // No lap times are passed here, as the loop below adds the laps one by one, each with its
        // own time, strokes and pool length.
        Set set = chartSet("2:00:00", kLaps, 15 + n, {}, {}, "0:30");
        for (int l = 0; l < kLaps; ++l) {
            LapTimes lap;
            // The remainder is taken first and then halved, so lap times run from 22 to 28 seconds
            // in half-second steps. Neighbouring laps differ in both time and strokes, so an entry
            // that landed in its neighbour's place would show.
            lap.LapSecs = 22 + (l * 7 + n) % 13 * 0.5;
            lap.Strokes = 12 + (l * 3 + n) % 9;
            // Every eleventh lap, the first of each set included, has no pool length of its own,
            // so the series are also checked for laps that carry a 0.
            lap.mPoolLength = l % 11 == 0 ? 0 : 25;
            set.LapDur.push_back(lap);
        }
        log.addSet(set);
    }
    const LapSeries s = buildLapSeries(log, true);
    // Three sets have two places between them, hence two gap entries on top of the 15,000 laps.
    // The loop below indexes without a check of its own, so a wrong size has to stop the test
    // here.
    ASSERT_EQ(s.CumulativeLapTimes.size(), std::size_t(3 * kLaps + 2));
    for (const std::vector<double>* series :
         {&s.LapStrokes, &s.LapEfficiency, &s.LapStrokeRate, &s.LapStrokeLength, &s.LapSpeed}) {
        ASSERT_EQ(series->size(), s.CumulativeLapTimes.size());
    }
    // Counts entries of the series, not laps, so it also steps over the gap in front of the second
    // and third sets.
    std::size_t i = 0;
    for (int n = 1; n <= 3; ++n) {
        if (n > 1) {
            EXPECT_EQ(s.CumulativeLapTimes[i], N);
            EXPECT_EQ(s.LapSpeed[i], N);
            EXPECT_EQ(s.LapEfficiency[i], N);
            ++i;
        }
        for (const LapTimes& lap : log.set(n)->LapDur) {
            SCOPED_TRACE(i);
            EXPECT_EQ(s.LapStrokes[i], lap.Strokes);
            // The expected figure is worked out from the log after the build, when AvgStrokes
            // already holds the set's count. Taken before the build, it could differ.
            EXPECT_EQ(s.LapEfficiency[i], lap.Efficiency(true));
            EXPECT_EQ(s.LapStrokeRate[i], lap.StrokeRate(true));
            EXPECT_EQ(s.LapStrokeLength[i], lap.StrokeLength(true));
            EXPECT_EQ(s.LapSpeed[i], lap.Speed(true));
            // The first lap of the log has no entry before it, and the first lap of a later set
            // has a gap there, so neither has an earlier end to subtract.
            if (i > 0 && s.CumulativeLapTimes[i - 1] != N) {
                EXPECT_DOUBLE_EQ(s.CumulativeLapTimes[i] - s.CumulativeLapTimes[i - 1],
                                 lap.LapSecs);
            }
            ++i;
        }
    }
}

// Starts and ends add up over the sets, so two sets of the longest duration already pass what 32
// bits hold. In the second case the next set starts at kMost + 30, its 40 second lap ends at kMost
// + 70 and the set itself at kMost + 90.
TEST(LapSeriesTest, TheTimelineHoldsSetsAsLongAsAnInt32Counts) {
    // 596523:14:07 is 2^31 - 1 seconds, the longest duration a set reads; longer ones
    // saturate there.
    constexpr std::int64_t kMost = 2147483647;
    // The starts are listed for every set, while the ends are given for the last one. The lap time
    // is a double, which holds whole numbers of this size exactly.
    struct Case {
        const char* what;
        std::vector<Set> sets;
        std::vector<std::int64_t> starts;
        std::int64_t lastRestEnd;
        double lastLap;
    } cases[] = {
        {"two of the longest sets",
         {chartSet("596523:14:07", 1, 16, {30}), chartSet("596523:14:07", 1, 16, {30})},
         {0, kMost},
         2 * kMost,
         kMost + 30.0},
        {"a rest past the range",
         {chartSet("596523:14:07", 1, 16, {30}, {}, "0:30"), chartSet("0:01:00", 1, 16, {40})},
         {0, kMost + 30},
         kMost + 90,
         kMost + 70.0},
        {"durations beyond it count as the longest",
         {chartSet("999999:00:00", 0, 0), chartSet("999999:00:00", 0, 0),
          chartSet("0:00:40", 1, 16, {40}, {}, "0:10")},
         {0, kMost, 2 * kMost},
         2 * kMost + 50,
         2 * kMost + 40.0},
    };
    for (const Case& c : cases) {
        Log log = chartLog("SwimHR", {});
        for (const Set& set : c.sets) {
            log.addSet(set);
        }
        const LapSeries s = buildLapSeries(log, true);
        ASSERT_EQ(s.timeline.size(), c.starts.size()) << c.what;
        for (std::size_t i = 0; i < c.starts.size(); ++i) {
            EXPECT_EQ(s.timeline[i].setStart, c.starts[i]) << c.what << " set " << i + 1;
            // A sum that wrapped round to a negative number would break this order, even in a set
            // whose end is not listed.
            EXPECT_LE(s.timeline[i].setStart, s.timeline[i].setEnd) << c.what;
            EXPECT_LE(s.timeline[i].setEnd, s.timeline[i].restEnd) << c.what;
        }
        EXPECT_EQ(s.timeline.back().restEnd, c.lastRestEnd) << c.what;
        // Stops the test on an empty series, since calling back() on an empty vector is undefined.
        ASSERT_FALSE(s.CumulativeLapTimes.empty()) << c.what;
        EXPECT_EQ(s.CumulativeLapTimes.back(), c.lastLap) << c.what;
    }
}

// Both the log type and the pool length have to fit. The type is matched without regard to case,
// and the length must be above 1: exactly 1.0 gives no chart, 1.01 does.
TEST(LapSeriesTest, OnlyHeartRateLogsSwumInAPoolGetTheLapsChart) {
    const std::tuple<const char*, double, bool> cases[] = {
        {"SwimHR", 1.0, false}, {"SwimHR", 1.01, true}, {"swimhr", 25, true},
        {"HRChrono", 25, true}, {"Swim", 25, false},    {"Chrono", 25, false},
    };
    for (const auto& [type, pool, draws] : cases) {
        EXPECT_EQ(drawsLapsChart(chartLog(type, {}, 1, pool)), draws) << type << " " << pool;
    }
}

// The narrowest zone is scaled to pixels by the divisor over the top zone's limit, then 10 is
// taken off. Zones 20 wide under a top of 200 give 20 * 340 / 200 = 34, so 24. Fractions are cut
// off: 15 * 200 / 190 is 15.8, which leaves 5. Whatever cannot be scaled, or comes out too small,
// gives 1.
TEST(LapsChartSizes, ZoneLabelSizeIsTheNarrowestZoneLessTen) {
    // The divisor: a canvas's height less 60, or the fixed 200 of the zones print picture.
    const std::tuple<HeartRateZones, int, int> cases[] = {
        {{120, 140, 160, 180, 200}, 340, 24},
        {{120, 140, 160, 180, 200}, 400, 30},
        {{120, 140, 160, 180, 200}, 200, 10},
        {{120, 150, 165, 185, 200}, 400, 20},  // a later zone as wide is not narrower
        {{10, 60, 110, 160, 200}, 340, 7},     // zone 1 is the narrowest: 17 pixels
        {{10, 60, 110, 160, 200}, 400, 10},
        {{120, 140, 140, 130, 200}, 340, 24},  // empty and inverted zones are passed over
        {{100, 130, 145, 170, 190}, 200, 5},
        {{120, 140, 160, 180, 0}, 340, 1},  // no top zone: no scale to divide by
        {{0, 140, 160, 180, 200}, 400, 1},  // no zone 1: nothing is narrower than it
        {{120, 140, 160, 180, 200}, 0, 1},  // no plot height
        {{120, 140, 160, 180, 200}, -20, 1},
        {{2, 4, 6, 8, 200}, 340, 1},  // narrower than 10 pixels
    };
    for (const auto& [zones, divisor, size] : cases) {
        EXPECT_EQ(zoneLabelSize(zones, divisor), size) << zones.Zone1UpperLimit << " " << divisor;
    }
}

// The top is the highest reading times 1.05, so 160 gives 168. Gaps are passed over, and so is a
// value as large as 1e7; with no reading left the top is 0.
TEST(LapsChartSizes, HeartRateTopLeavesFivePerCentAbove) {
    EXPECT_DOUBLE_EQ(heartRateTop({120, 160, 150, N}), 168);
    EXPECT_DOUBLE_EQ(heartRateTop({N, 1e7}), 0);
    EXPECT_DOUBLE_EQ(heartRateTop({}), 0);
}

// Builds the logs and options the chart tests share, and turns a chart's layers into short
// strings. Texts come out as t and a number, so an expected t17 tells which text was used.
class LapsChart : public WithNumberedTexts {
protected:
    // Two sets with laps and heart rate, as the watch records a pool session.
    Log hrLog(bool firstSetSamples = true) {
        // A conditional expression cannot take a bare brace list as an arm, so both arms below are
        // typed lists. The numbers behind this one live as long as the variable, which covers the
        // call that reads them.
        std::initializer_list<int> samples = {120, 160, 150};
        return chartLog(
            "SwimHR",
            {chartSet("0:01:02", 2, 18, {30, 32},
                      firstSetSamples ? samples : std::initializer_list<int>{}, "0:20"),
             chartSet("0:00:31", 1, 16, {31}, {140, 145}), chartSet("0:00:31", 1, 16, {31}, {})});
    }
    // The first five boxes switch the measures: 1 draws them and 2 leaves them out. The last three
    // stay at 1 throughout.
    SessionChartOptions options(bool smooth, int measures = 1) {
        SessionChartOptions o;
        o.lapGraph = QSize(800, 400);
        o.RadioButton1 = smooth;
        o.boxes = {measures, measures, measures, measures, measures, 1, 1, 1};
        return o;
    }
    // Gives each layer as kind, axis, colour, name and symbol, in drawing order. An added axis is
    // written as its side and offset, as in "line L63 f5b800 t4*". A star stands for diamonds at
    // every point, "*alone" for diamonds at points without a neighbour.
    static QStringList layers(const XYChart& c) {
        QStringList out;
        for (const Layer& layer : c.layers()) {
            QString axis = layer.useY2() ? QStringLiteral("y2")
                           : !layer.yAxis() || layer.yAxis() == &c.yAxis()
                               ? QStringLiteral("y")
                               : QStringLiteral("%1%2")
                                     .arg(layer.yAxis()->side() == kLeft ? "L" : "R")
                                     .arg(layer.yAxis()->offset());
            // Reads the first data set, so every layer of the chart has to hold at least one.
            const DataSet& ds = layer.dataSets().front();
            out << QStringLiteral("%1 %2 %3 %4%5")
                       .arg(layer.kind() == LayerKind::Spline ? "spline" : "line")
                       .arg(axis)
                       .arg(ds.colour, 6, 16, QLatin1Char('0'))
                       .arg(ds.name)
                       .arg(ds.symbol != kDiamondSymbol ? ""
                            : ds.symbolAtLonePointsOnly ? "*alone"
                                                        : "*");
        }
        return out;
    }
};

// Heart rate is drawn first, then strokes, efficiency, speed, stroke rate and stroke length. The
// smoothed chart puts the measures in another order, so an index into the layers means different
// things in the two.
TEST_F(LapsChart, RawMeasuresFollowTheHeartRateWithDiamonds) {
    Log log = hrLog();
    const LapSeries s = buildLapSeries(log, true);
    const auto chart = buildLapsChart(log, s, options(false), LapsChartStyle::screen());
    ASSERT_TRUE(chart);
    EXPECT_EQ(layers(*chart),
              QStringList({"line y 3366ff t17", "line L63 f5b800 t4*", "line R110 0ab014 t1*",
                           "line y2 cc33ff t2*", "line R42 000000 t3*", "line L113 ff0000 t5*"}));
    EXPECT_EQ(chart->yAxis().title()->text, QStringLiteral("t17"));
    // The highest sample of the log is 160, and 160 * 1.05 is 168.
    EXPECT_EQ(chart->yAxis().getMaxValue(), 168);
    EXPECT_EQ(chart->yAxis().getMinValue(), 0);
    EXPECT_EQ(chart->xAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
    // The laps and the heart rate run on separate times, one entry a lap against one a sample, so
    // each layer carries its own x values.
    EXPECT_EQ(chart->layers()[1].xData(), s.CumulativeLapTimes);
    EXPECT_EQ(chart->layers()[0].xData(), s.HeartRateTimeValues);
    EXPECT_EQ(chart->edge(), 0x828790);
    EXPECT_EQ(chart->background(), 0xFFFFFF);
}

TEST_F(LapsChart, SmoothedMeasuresAreSplinesWithTheirOwnNames) {
    Log log = hrLog();
    const LapSeries s = buildLapSeries(log, true);
    const auto chart = buildLapsChart(log, s, options(true), LapsChartStyle::screen());
    // The two sets of one lap each leave the curves a lap alone, which stands as a diamond.
    EXPECT_EQ(layers(*chart),
              QStringList({"line y 3366ff t17", "spline L63 f5b800 t9*alone",
                           "spline R42 000000 t3*alone", "spline y2 cc33ff t18*alone",
                           "spline R110 0ab014 t1*alone", "spline L113 ff0000 t5*alone"}));
    EXPECT_EQ(chart->addedAxes()[0].title()->text, QStringLiteral("t19"));
    // Fewer than 16 laps come back as they were, gap entries kept.
    EXPECT_EQ(chart->layers()[1].dataSets()[0].values, s.LapStrokes);
}

// A zoomed chart is drawn from the view port's cut of the series: every layer holds the cut's
// values on the cut's times, raw or smoothed, and the window's whole series stay as they were.
TEST_F(LapsChart, AZoomedChartHoldsTheViewPortsCutOnEveryLayer) {
    Log log = hrLog();
    const LapSeries s = buildLapSeries(log, true);
    // Despite its name this view port shows 70 per cent of the range, from 0.3 up to the right
    // end.
    ViewPort half = wholeRangeViewPort();
    half.setViewPortLeft(0.3);
    half.setViewPortWidth(0.7);
    // The list needs its type written out, since it cannot be deduced from an address and nullptr
    // together. Without a view port the chart is expected to hold the whole series.
    for (const ViewPort* viewport : std::initializer_list<const ViewPort*>{&half, nullptr}) {
        for (const bool smooth : {false, true}) {
            SCOPED_TRACE(std::string(viewport ? "cut" : "whole") + (smooth ? ", smoothed" : ""));
            // A copy taken before the build, against which the series passed in are compared at
            // the end.
            const LapSeries before = s;
            const LapSeries cut = viewport ? cutLapSeries(s, *viewport) : s;
            const auto chart =
                buildLapsChart(log, s, options(smooth), LapsChartStyle::zoomed(), viewport);
            ASSERT_TRUE(chart);
            ASSERT_EQ(chart->layers().size(), 6u);
            EXPECT_EQ(chart->layers()[0].dataSets()[0].values, cut.HeartRateValues);
            EXPECT_EQ(chart->layers()[0].xData(), cut.HeartRateTimeValues);
            // Pointers to members, in the order the raw chart draws its measures. Entry k - 1
            // belongs to layer k, as layer 0 is the heart rate.
            const std::vector<double> LapSeries::*raw[] = {
                &LapSeries::LapStrokes, &LapSeries::LapEfficiency, &LapSeries::LapSpeed,
                &LapSeries::LapStrokeRate, &LapSeries::LapStrokeLength};
            for (std::size_t k = 1; k < 6; ++k) {
                SCOPED_TRACE(k);
                const Layer& layer = chart->layers()[k];
                EXPECT_EQ(layer.xData(), cut.CumulativeLapTimes);
                ASSERT_EQ(layer.dataSets()[0].values.size(), cut.CumulativeLapTimes.size());
                // Smoothed layers hold other values and come in another order, so for them the
                // times and the number of entries are what is checked.
                if (!smooth) {
                    EXPECT_EQ(layer.dataSets()[0].values, cut.*raw[k - 1]);
                }
            }
            EXPECT_EQ(s.CumulativeLapTimes, before.CumulativeLapTimes);
            EXPECT_EQ(s.HeartRateValues, before.HeartRateValues);
            EXPECT_EQ(s.LapStrokes, before.LapStrokes);
        }
    }
}

TEST_F(LapsChart, NoBoxLeavesTheHeartRateAndNoDataLeavesNothing) {
    Log log = hrLog();
    const LapSeries s = buildLapSeries(log, true);
    const auto chart = buildLapsChart(log, s, options(false, 2), LapsChartStyle::screen());
    EXPECT_EQ(layers(*chart), QStringList({"line y 3366ff t17"}));

    // A set with neither laps nor samples gives the chart nothing to draw, and the build returns
    // an empty pointer. Callers have to test for it.
    Log empty = chartLog("SwimHR", {chartSet("0:01:00", 0, 0)});
    EXPECT_FALSE(buildLapsChart(empty, buildLapSeries(empty, true), options(false),
                                LapsChartStyle::screen()));
}

TEST_F(LapsChart, LapsWithoutHeartRateKeepTheGreyPlot) {
    Log log = chartLog("SwimHR", {chartSet("0:01:02", 2, 18, {30, 32})});
    const auto chart =
        buildLapsChart(log, buildLapSeries(log, true), options(false), LapsChartStyle::screen());
    // The five measures without the heart-rate layer. The y axis belongs to the heart rate, so it
    // also goes without title, fixed scale and zones.
    EXPECT_EQ(chart->layers().size(), 5u);
    EXPECT_FALSE(chart->yAxis().hasTitle());
    EXPECT_FALSE(chart->yAxis().hasFixedScale());
    EXPECT_EQ(chart->getPlotArea().background, 0xAAB8B8B8);
    EXPECT_EQ(chart->background(), kBackgroundColor);
    EXPECT_EQ(chart->edge(), 0x828790);
    EXPECT_TRUE(chart->yAxis().zones().empty());
}

TEST_F(LapsChart, HeartRateOnlyHasAPlotAreaOfItsOwn) {
    for (bool smooth : {false, true}) {
        Log log = chartLog("SwimHR", {chartSet("0:01:00", 0, 0, {}, {100, 110})});
        const auto chart = buildLapsChart(log, buildLapSeries(log, true), options(smooth),
                                          LapsChartStyle::screen());
        ASSERT_TRUE(chart);
        const PlotArea& p = chart->getPlotArea();
        // On the 800 by 400 canvas this leaves 65 pixels on the left, 25 on the right and 30 above
        // and below.
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(65, 30, 710, 340));
        EXPECT_EQ(layers(*chart), QStringList({"line y 3366ff t17"}));
        EXPECT_EQ(chart->yAxis().zones().size(), 5u);
    }
}

// Which heart-rate lines each form of the chart writes: the screen and print forms set 1's
// last sample index and, without laps, "just hr"; the zoomed form only its own line without
// laps; the reports' form none.
TEST_F(LapsChart, EachFormWritesItsOwnHeartRateLines) {
    Log laps = hrLog();
    Log heartRateOnly = chartLog("SwimHR", {chartSet("0:01:00", 0, 0, {}, {100, 110})});
    const ViewPort whole = wholeRangeViewPort();
    // The cases share the two logs by reference, so both have to outlive the array. A const Case
    // still hands out a Log that can be changed.
    struct Case {
        const char* name;
        Log& log;
        LapsChartStyle style;
        const ViewPort* viewport;
        QStringList lines;
    };
    // The number is an index counted from 0: three samples in set 1 give 2, and two give 1.
    const Case cases[] = {
        {"screen, laps", laps, LapsChartStyle::screen(), nullptr, {"heartratetime: 2"}},
        {"screen, heart rate only",
         heartRateOnly,
         LapsChartStyle::screen(),
         nullptr,
         {"heartratetime: 1", "just hr"}},
        {"print, heart rate only",
         heartRateOnly,
         LapsChartStyle::print(),
         nullptr,
         {"heartratetime: 1", "just hr"}},
        {"zoomed, laps", laps, LapsChartStyle::zoomed(), &whole, {}},
        {"zoomed, heart rate only",
         heartRateOnly,
         LapsChartStyle::zoomed(),
         &whole,
         {"chart drawing just hr"}},
        {"report, laps", laps, LapsChartStyle::report(), nullptr, {}},
        {"report, heart rate only", heartRateOnly, LapsChartStyle::report(), nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before the chart is built, so it holds the lines of this
        // build and none of an earlier case.
        LogCapture capture;
        ASSERT_TRUE(buildLapsChart(c.log, buildLapSeries(c.log, true), options(false), c.style,
                                   c.viewport));
        QStringList lines;
        // Other lines may be logged during the build and are passed over. Matching the end of a
        // line takes in both "just hr" and "chart drawing just hr".
        for (const QString& line : capture.lines()) {
            if (line.startsWith(QStringLiteral("heartratetime")) ||
                line.endsWith(QStringLiteral("just hr"))) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(LapsChart, ZonesBandsAndLabelsFollowTheSamples) {
    struct Case {
        bool firstSetSamples;
        std::size_t bands;
        Colour plot;
    };
    // In the second case set 2 still has its samples, yet the bands are gone and the plot is grey:
    // both go by the samples of set 1. The labels are there in both cases.
    for (const Case& c : {Case{true, 5, -1}, Case{false, 0, 0xAAB8B8B8}}) {
        Log log = hrLog(c.firstSetSamples);
        const auto chart = buildLapsChart(log, buildLapSeries(log, true), options(false),
                                          LapsChartStyle::screen());
        const Axis& y = chart->yAxis();
        EXPECT_EQ(y.zones().size(), c.bands);
        EXPECT_EQ(chart->getPlotArea().background, c.plot);
        // Three sets: each zone label three times at the same place.
        ASSERT_EQ(y.marks().size(), 15u);
        // A label stands in the middle of its zone: 60 is halfway from 0 to 120, and 190 halfway
        // from 180 to 200.
        EXPECT_EQ(y.marks()[0].value, 60);
        EXPECT_EQ(y.marks()[4].value, 190);
        EXPECT_EQ(y.marks()[5].value, 60);
        EXPECT_EQ(y.marks()[1].label.text, QStringLiteral("t13"));
        EXPECT_EQ(y.marks()[1].label.colour, 0x80CDCDCD);
        // The 400 pixel canvas less 60 leaves 340, where a zone 20 wide under a top of 200 takes
        // 34 pixels, less 10.
        EXPECT_EQ(y.marks()[1].label.size, 24);
        EXPECT_FALSE(y.marks()[1].drawOnTop);
        EXPECT_EQ(y.marks()[1].lineColour, 0xFFFFFF);
    }
    const HeartRateZones z;
    Log log = hrLog();
    const auto banded =
        buildLapsChart(log, buildLapSeries(log, true), options(false), LapsChartStyle::screen());
    const Colour bands[] = {0xEE001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(banded->yAxis().zones()[i].colour, bands[i]);
        // Zones are numbered from 1 and the axis's list from 0, hence the i + 1.
        EXPECT_EQ(banded->yAxis().zones()[i].to, z.upper(i + 1));
    }
    // Samples that are all skipped: bands, but no labels.
    Log skipped = chartLog("SwimHR", {chartSet("0:01:02", 2, 18, {30, 32}, {14, 15})});
    // Set 1 has samples, which is enough for the bands, but none of them is kept as a reading, and
    // without readings there are no labels.
    const auto chart = buildLapsChart(skipped, buildLapSeries(skipped, true), options(false),
                                      LapsChartStyle::screen());
    EXPECT_EQ(chart->yAxis().zones().size(), 5u);
    EXPECT_TRUE(chart->yAxis().marks().empty());
}

TEST_F(LapsChart, EachSetGetsItsRestBandAndTwoMarks) {
    Log log = hrLog();
    const auto chart =
        buildLapsChart(log, buildLapSeries(log, true), options(false), LapsChartStyle::screen());
    const Axis& x = chart->xAxis();
    // Every set gets a band, even with no rest after it, so the number of bands follows the sets
    // and not the rests.
    ASSERT_EQ(x.zones().size(), 3u);
    EXPECT_EQ(x.zones()[0].from, 62);
    EXPECT_EQ(x.zones()[0].to, 82);
    EXPECT_EQ(x.zones()[0].colour, 0x80FF9966);
    // The marks come in pairs, the end of the set and then the end of its rest, so set n has
    // entries 2n - 2 and 2n - 1.
    ASSERT_EQ(x.marks().size(), 6u);
    EXPECT_EQ(x.marks()[0].value, 62);
    EXPECT_EQ(x.marks()[0].label.text, QStringLiteral("t0 1"));
    EXPECT_EQ(x.marks()[0].lineColour, 0x333399);
    EXPECT_EQ(x.marks()[0].lineWidth, 2);
    EXPECT_EQ(x.marks()[0].label.angle, 90);
    EXPECT_EQ(x.marks()[0].label.alignment, kLeft);
    EXPECT_EQ(x.marks()[1].value, 82);
    EXPECT_EQ(x.marks()[1].lineColour, 0xD04040);
    EXPECT_TRUE(x.marks()[1].label.text.isEmpty());
    // Both stand at 144: set 3 starts at 113 and lasts 31 seconds. The pair is kept even when its
    // two marks fall together.
    EXPECT_EQ(x.marks()[4].value, x.marks()[5].value);  // set 3 rests 0 seconds
}

}  // namespace
}  // namespace lanewise::charts
