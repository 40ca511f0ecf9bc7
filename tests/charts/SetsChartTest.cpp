// The selected log, its set series and the sets chart, read from the chart description.
#include "ChartDescription.h"
#include "SessionFixtures.h"
#include "charts/session/SetSeries.h"
#include "charts/session/SetsChart.h"
#include "platform/chartkit/ChartLayout.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// Labels take the form buildSetSeries gives under the numbered texts: text 0, a space, then the
// set's number counted from 1.
SetSeries threeSets() {
    SetSeries s = threeSetFigures();
    s.SetLabels = {"t0 1", "t0 2", "t0 3"};
    return s;
}

// The eight values go in by position: the five measure lines share one setting, then come
// distance, duration and calories. With measures left at 0 the chart holds bars alone, so the
// layer lists below need name nothing else.
SessionChartOptions boxes(int distance, int duration, int calories, int measures = 0) {
    SessionChartOptions o;
    o.logGraph = QSize(900, 400);
    o.boxes = {measures, measures, measures, measures, measures, distance, duration, calories};
    return o;
}

class SetsChart : public WithNumberedTexts {};

TEST_F(SetsChart, BarBoxesChooseTheBranch) {
    // Only the value 1 counts as ticked. {2, 1, 2} therefore picks 'G', the branch of duration
    // alone, and {1, 2, 1} picks 'C', as if duration were 0. With no bar ticked the branch is the
    // zero character, not a letter.
    const std::tuple<int, int, int, char> cases[] = {
        {1, 1, 1, 'A'}, {1, 1, 0, 'B'}, {1, 0, 1, 'C'}, {0, 1, 1, 'D'}, {0, 0, 1, 'E'},
        {1, 0, 0, 'F'}, {0, 1, 0, 'G'}, {0, 0, 0, 0},   {2, 1, 2, 'G'}, {1, 2, 1, 'C'},
    };
    for (const auto& [distance, duration, calories, branch] : cases) {
        EXPECT_EQ(barBranch(boxes(distance, duration, calories).boxes), branch)
            << distance << duration << calories;
    }
}

TEST_F(SetsChart, EachBranchBindsItsBarsAsTheTablesSay) {
    // H is the colour of the layers that repeat the visible bars on a second axis; the other three
    // belong to distance, duration and calories in that order. In the expected strings a layer
    // reads as its kind, its axis, then a colour and a name for each data set.
    const QString D = "3366ff", U = "ff6633", C = "00f039", H = "fff9ff01";
    struct Case {
        int distance, duration, calories;
        QStringList layers;
        QStringList titles;
    };
    // The rows run through branches A to G and end with no bar at all, which leaves neither layers
    // nor titles. Duration is titled on y2 wherever it is shown. Calories are titled on the added
    // axis L50 while distance holds y, and move to y when distance is off. Distance is named t10
    // instead of t6 in the row without duration but with calories.
    const Case cases[] = {
        {1,
         1,
         1,
         {"bar y " + D + " t6* " + U + " t7* " + C + " t8*",
          "bar y2 " + H + " t6* " + H + " t7* " + H + " t8*",
          "line L50 " + H + " t9 " + H + " t6 " + H + " t7"},
         {"y t6\n(m)", "y2 t7", "L50 t8\n(KCal)"}},
        {1,
         1,
         0,
         {"bar y " + D + " t6* " + U + " t7*", "bar y2 " + H + " t6* " + H + " t7*"},
         {"y t6\n(m)", "y2 t7"}},
        {1,
         0,
         1,
         {"bar y " + D + " t10* " + C + " t8*", "bar L50 " + H + " t10* " + H + " t8*"},
         {"y t6\n(m)", "L50 t8\n(KCal)"}},
        {0,
         1,
         1,
         {"bar y2 " + U + " t7* " + C + " t8*", "bar y " + H + " t7* " + H + " t8*"},
         {"y t8\n(KCal)", "y2 t7"}},
        {0, 0, 1, {"bar y " + C + " t8*"}, {"y t8\n(KCal)"}},
        {1, 0, 0, {"bar y " + D + " t6*"}, {"y t6\n(m)"}},
        {0, 1, 0, {"bar y2 " + U + " t7*"}, {"y2 t7"}},
        {0, 0, 0, {}, {}},
    };
    for (const Case& c : cases) {
        const auto chart = buildSetsChart(
            threeSets(), true, boxes(c.distance, c.duration, c.calories), SetsChartStyle::screen());
        EXPECT_EQ(describe(*chart), c.layers) << c.distance << c.duration << c.calories;
        EXPECT_EQ(titles(*chart), c.titles) << c.distance << c.duration << c.calories;
        // The time format and the axis colour are checked only in rows that show duration, as y2
        // carries no title in the others. The number is the same colour as U, here as an integer.
        if (c.duration == 1) {
            EXPECT_EQ(chart->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
            EXPECT_EQ(chart->yAxis2().axisColour(), 0xFF6633);
        }
    }
}

TEST_F(SetsChart, BranchAReadsOneScaleOnItsThreeAxes) {
    const auto chart = buildSetsChart(threeSets(), true, boxes(1, 1, 1), SetsChartStyle::screen());
    const ChartLayout l = chart->layout();
    // All three visible bars of a set are drawn against y, so y2 and the calories axis must span
    // exactly the same numbers or their readings would not fit the bars. Durations are plotted in
    // seconds, which puts them on a plain number scale beside distance and calories.
    const AxisLayout* y = l.axisOf(&chart->yAxis());
    const AxisLayout* y2 = l.axisOf(&chart->yAxis2());
    const AxisLayout* calories = l.axisOf(&chart->addedAxes().back());
    EXPECT_EQ(y->lo, 0);
    EXPECT_GE(y->hi, 600);
    EXPECT_EQ(std::make_pair(y2->lo, y2->hi), std::make_pair(y->lo, y->hi));
    EXPECT_EQ(std::make_pair(calories->lo, calories->hi), std::make_pair(y->lo, y->hi));
    // The visible bars are the only hot spots: three sets of three bars.
    EXPECT_EQ(l.hotSpots(QStringLiteral("myurl")).size(), 9u);
}

TEST_F(SetsChart, MeasureLinesStandOnAxesOfTheirOwn) {
    const auto chart =
        buildSetsChart(threeSets(), true, boxes(1, 1, 1, 1), SetsChartStyle::screen());
    // The five measure lines come before the bar layers, so the first five entries are the lines,
    // in the order of their boxes. Each has an axis of its own: three to the right of the plot and
    // two to the left.
    const QStringList layers = describe(*chart);
    const QStringList expectedLines = {"line R165 0ab014 t1*", "line R55 cc33ff t2*",
                                       "line R97 000000 t3*", "line L95 f5b800 t4*",
                                       "line L145 ff0000 t5*"};
    EXPECT_EQ(layers.mid(0, 5), expectedLines);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(chart->layers()[i].lineWidth(), 3);
    }
    // The calories axis is added after the five measure axes, so it is still the last one. Branch
    // A reads it through back() for the same reason, whether or not measure axes stand before it.
    EXPECT_EQ(axisName(*chart, &chart->addedAxes().back()), QStringLiteral("L50"));
    EXPECT_EQ(chart->addedAxes()[0].title()->alignment, kTopRight2);
    EXPECT_EQ(chart->addedAxes()[3].title()->alignment, kTopLeft2);
    const PlotArea& p = chart->getPlotArea();
    // The 457 pixels taken from the width leave room for the axes on both sides: 230 at the left
    // and 227 at the right of a plot 443 wide.
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(230, 40, 900 - 457, 400 - 60));
}

TEST_F(SetsChart, OtherLogTypesChartTheirDurationsWhateverTheBoxes) {
    // Only durations and labels grow to 40 entries. The distances and calories stay as they were,
    // since this form charts durations alone, on y instead of y2. Labels keep step 1 however many
    // sets there are, where a pool log with so many would have them thinned at both widths tested
    // below.
    SetSeries many = threeSets();
    for (int i = 4; i <= 40; ++i) {
        many.SetDurations.push_back(60);
        many.SetLabels << QStringLiteral("t0 %1").arg(i);
    }
    for (const SessionChartOptions& o : {boxes(0, 0, 0, 0), boxes(1, 1, 1, 1)}) {
        const auto chart = buildSetsChart(many, false, o, SetsChartStyle::screen());
        EXPECT_EQ(describe(*chart), QStringList({"bar y ff6633 t7"}));
        EXPECT_EQ(titles(*chart), QStringList({"y t7"}));
        EXPECT_EQ(chart->yAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        EXPECT_EQ(chart->xAxis().labelStep(), 1);
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(60, 30, 800, 340));
    }
}

TEST_F(SetsChart, CrowdedAxesLabelEverySecondOrThirdSet) {
    // The rows stand in pairs on each side of a change of step. At 1024 pixels 16 sets are all
    // labelled, 17 go to every second and 32 to every third; at 1280 the changes come at 22 and 42
    // sets.
    const std::tuple<int, int, int> cases[] = {
        {1024, 16, 1}, {1024, 17, 2}, {1024, 31, 2}, {1024, 32, 3},
        {1280, 21, 1}, {1280, 22, 2}, {1280, 41, 2}, {1280, 42, 3},
    };
    for (const auto& [screen, sets, step] : cases) {
        EXPECT_EQ(setLabelStep(sets, screen), step) << screen << " " << sets;
        SetSeries s;
        for (int i = 1; i <= sets; ++i) {
            s.SetDistances.push_back(100);
            s.SetDurations.push_back(100);
            s.SetCalories.push_back(10);
            s.SetLabels << QStringLiteral("t0 %1").arg(i);
        }
        SessionChartOptions o = boxes(1, 0, 0);
        o.screenWidth = screen;
        const auto chart = buildSetsChart(s, true, o, SetsChartStyle::screen());
        EXPECT_EQ(chart->xAxis().labelStep(), step);
        const ChartLayout l = chart->layout();
        // Thinning blanks the label but keeps the tick. With step 2 the first set's tick is 0,
        // tick 1 has no text and tick 2 has one again.
        EXPECT_FALSE(l.xAxis().ticks[step].label.isEmpty());
        if (step > 1) {
            EXPECT_TRUE(l.xAxis().ticks[1].label.isEmpty());
        }
    }
}

TEST_F(SetsChart, ImperialUnitsNameYardsAndEmptyLogsStillChart) {
    SessionChartOptions o = boxes(1, 0, 0);
    o.Units = QStringLiteral("yds");
    const auto chart = buildSetsChart(threeSets(), true, o, SetsChartStyle::screen());
    EXPECT_EQ(chart->yAxis().title()->text, QStringLiteral("t6\n(yds)"));

    const auto empty =
        buildSetsChart(SetSeries{}, true, boxes(1, 1, 1, 1), SetsChartStyle::screen());
    // An empty series still gives the x axis a label list, only one with no entries, and there are
    // no bars to make hot spots from.
    EXPECT_TRUE(empty->xAxis().hasLabels());
    EXPECT_TRUE(empty->xAxis().labels().isEmpty());
    EXPECT_TRUE(empty->getHTMLImageMap(QStringLiteral("myurl")).isEmpty());
}

class SelectedLog : public WithNumberedTexts {};

TEST_F(SelectedLog, OnlyTheCurrentUsersLiveLogIsCharted) {
    Log deleted = chartLog("Swim", {chartSet("0:10:00", 20, 18)});
    deleted.Edited = QStringLiteral("dELETED");
    // The index counts all logs of the day, those of other users and deleted ones included. Index
    // 1 therefore finds user 2's log for user 2 and nothing for user 1, instead of skipping ahead
    // to the next log that fits.
    Store store = chartStore({chartLog("Swim", {chartSet("0:10:00", 20, 18)}),
                              chartLog("Swim", {chartSet("0:10:00", 20, 18)}, 2), deleted});
    const std::tuple<QDate, int, int, bool> cases[] = {
        {kChartDay, 0, 1, true},
        {kChartDay, 1, 1, false},  // another user's log
        {kChartDay, 1, 2, true},
        {kChartDay, 2, 1, false},  // deleted, any case
        {kChartDay, 3, 1, false},  // past the day's logs
        {kChartDay, -1, 1, false},
        {kChartDay.addDays(1), 0, 1, false},  // a day without logs
        {QDate(2023, 6, 12), 0, 1, false},    // a year without logs
        {QDate(), 0, 1, false},
    };
    for (const auto& [day, index, user, found] : cases) {
        EXPECT_EQ(findChartLog(store, {day, index, user}) != nullptr, found)
            << day.toString().toStdString() << " " << index << " " << user;
    }
}

TEST_F(SelectedLog, SeriesHoldOneEntryPerSetInOrder) {
    // The type is in lower case here and still passes as a pool set log. Twelve sets take the
    // numbering past one digit, so an order by label text would show.
    Log log = chartLog("swim", {chartSet("0:10:00", 20, 18), chartSet("0:05:00", 8, 16)});
    for (int n = 3; n <= 12; ++n) {
        log.addSet(chartSet("0:01:00", 2, 15));
    }
    EXPECT_TRUE(isPoolSetLog(log));
    const SetSeries s = buildSetSeries(log, true);
    ASSERT_EQ(s.SetLabels.size(), 12);
    EXPECT_EQ(s.SetLabels.front(), QStringLiteral("t0 1"));
    EXPECT_EQ(s.SetLabels.back(), QStringLiteral("t0 12"));
    EXPECT_EQ(s.SetDistances[0], 500);
    // Set 1 swims 20 lengths of 25 in 600 seconds with 18 strokes each. That is 500 in distance,
    // 600 / 5 = 120 seconds per 100, and 360 strokes in ten minutes, a rate of 36. Efficiency adds
    // the 30 seconds and 18 strokes of one length to 48.
    EXPECT_EQ(s.SetDurations[0], 600);
    EXPECT_EQ(s.SetSpeeds[0], 120);
    EXPECT_EQ(s.SetStrokeRates[0], 36);
    EXPECT_EQ(s.SetEfficiencies[0], 48);
    EXPECT_EQ(s.SetStrokes[0], 18);
    EXPECT_DOUBLE_EQ(s.SetStrokeLengths[0], 500.0 / 360);
    EXPECT_EQ(s.SetCalories[0], 160);
    EXPECT_EQ(s.SetDistances[1], 200);
    EXPECT_EQ(buildSetSeries(chartLog("Swim", {}), true).SetLabels.size(), 0);
    EXPECT_FALSE(isPoolSetLog(chartLog("HRChrono", {})));
    EXPECT_FALSE(isPoolSetLog(chartLog("Chrono", {})));
}

}  // namespace
}  // namespace lanewise::charts
