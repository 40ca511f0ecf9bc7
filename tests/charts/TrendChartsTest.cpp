// What the progress, technique and monthly totals charts are built from: the layers, axes,
// titles and data sets each mode and box choice gives, the shared scales of the monthly
// layouts, and the smoothing of short series.
#include "TrendFixtures.h"
#include "app/LanguageTable.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lanewise::testing {
namespace {

using namespace chartkit;
using charts::checked;
using charts::LayerBoxes;
using charts::TrendChartOptions;

// A language table whose chart texts read "h<handler>.<string>", so a test sees which one
// is used.
class TrendChartsTest : public ::testing::Test {
protected:
    // Only the path the charts are expected to read is filled: tree entry 1, control 43, and the
    // four handlers listed below. A chart text asked of another handler would not come out in the
    // "h17.1" form, so the name and title checks would fail.
    void SetUp() override {
        tree_.resize(2);
        tree_[1].ControlName.resize(44);
        auto& handlers = tree_[1].ControlName[43].EventHandler;
        // 24 entries make 23, the highest handler filled below, a valid index.
        handlers.resize(24);
        for (int e : {15, 16, 17, 23}) {
            // Indexes 0 to 16 are filled because the highest string a test expects is "h15.16";
            // adding a test on a later string means raising this bound.
            for (int k = 0; k < 17; ++k) {
                handlers[e].Strings.push_back(QStringLiteral("h%1.%2").arg(e).arg(k));
            }
        }
        // The address of a fixture member is handed out here, so TearDown has to withdraw it
        // before the fixture, and the tree with it, is destroyed.
        setActiveLanguageTree(&tree_);
    }
    void TearDown() override { setActiveLanguageTree(nullptr); }

    // Box values are 0 for unchecked, 1 for checked and 2 for mixed. The five technique boxes
    // share one value, so a test can switch them only together.
    static LayerBoxes boxes(int distance, int duration, int calories, int technique = 1) {
        LayerBoxes b;
        b.Distance3 = distance;
        b.Duration3 = duration;
        b.Calories3 = calories;
        b.Stroke3 = b.StrokeR3 = b.Speed3 = b.Efficiency3 = b.StrokeL3 = technique;
        return b;
    }

    // The options of a mode (smoothed or raw button) and box choice on a canvas of that size.
    static TrendChartOptions options(bool smoothed, bool raw, const LayerBoxes& boxes,
                                     QSize canvas) {
        // Both sizes get the same value, so the plot area checks hold whichever of the two a chart
        // measures itself by.
        TrendChartOptions o;
        o.RadioButton1 = smoothed;
        o.RadioButton2 = raw;
        o.boxes = boxes;
        o.canvas = o.logGraph = canvas;
        return o;
    }

private:
    LanguageTree tree_;
};

// Days lie three apart from 1 January 2022. The distances jump instead of rising evenly (1000,
// 2000, 2400, 1300, 1700, 2700, then again from 1000), which gives smoothing something to flatten.
// Durations are seconds, from 1800 to 3600.
charts::DailyVolume volume(int days) {
    charts::DailyVolume v;
    for (int i = 0; i < days; ++i) {
        v.dates.push_back(QDate(2022, 1, 1).addDays(i * 3));
        v.distance.push_back(1000 + (i % 3) * 700 + (i % 2) * 300);
        v.duration.push_back(1800 + (i % 4) * 600);
        v.calories.push_back(200 + (i % 5) * 40);
    }
    return v;
}

// One value per measure is added for each day, which keeps the five lists as long as the dates.
// The cycles have different lengths, so the curves do not simply repeat one another.
charts::DailyTechnique technique(int days) {
    charts::DailyTechnique t;
    for (int i = 0; i < days; ++i) {
        t.TechDates.push_back(QDate(2022, 1, 1).addDays(i));
        t.TechStrokes.push_back(16 + i % 3);
        t.TechStrokeRate.push_back(30 + i % 4);
        t.TechSpeed.push_back(100 + i % 5);
        t.TechEfficiency.push_back(40 + i % 2);
        t.TechStrokeLength.push_back(1.5 + (i % 3) / 10.0);
    }
    return t;
}

TEST_F(TrendChartsTest, ProgressModesAndBoxes) {
    struct Case {
        const char* name;
        bool smoothed;
        bool raw;
        LayerBoxes boxes;
        std::vector<QString> names;  // the data sets, in layer order
        LayerKind kind;
    };
    // Layer order is calories, distance, duration, which is not the order of the arguments of
    // boxes(). Other tests rely on it when they take layer 1 as the distance.
    const std::vector<QString> all = {"h17.0", "h17.1", "h17.2"};
    // The kind given in rows without names is never compared, since the loop over the layers then
    // does not run.
    const Case cases[] = {
        {"raw, all boxes", false, true, boxes(1, 1, 1), all, LayerKind::Line},
        {"smoothed, all boxes", true, false, boxes(1, 1, 1), all, LayerKind::Spline},
        {"smoothed wins over raw", true, true, boxes(1, 1, 1), all, LayerKind::Spline},
        {"neither button", false, false, boxes(1, 1, 1), {}, LayerKind::Line},
        {"only duration; a mixed box counts as unchecked",
         false,
         true,
         boxes(2, 1, 0),
         {"h17.2"},
         LayerKind::Line},
        {"no box", false, true, boxes(0, 0, 0), {}, LayerKind::Line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrendChartOptions o = options(c.smoothed, c.raw, c.boxes, QSize(700, 420));
        o.Units = QStringLiteral("yds");
        const auto chart = charts::buildProgressChart(volume(5), o);
        EXPECT_EQ(chart->getPlotArea().getLeftX(), 110);
        // The margins are fixed, so the plot follows the canvas: on 700 by 420 it ends at x 635
        // and y 400. This is checked for the empty charts too, as the boxes must not move the
        // plot.
        EXPECT_EQ(chart->getPlotArea().getRightX(), 700 - 65);
        EXPECT_EQ(chart->getPlotArea().getBottomY(), 420 - 20);
        // This has to stop the test on a mismatch, because the loop below uses the expected count
        // to index the chart's layers.
        ASSERT_EQ(chart->layers().size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            const Layer& layer = chart->layers()[i];
            EXPECT_EQ(layer.kind(), c.kind);
            ASSERT_EQ(layer.dataSets().size(), 1u);
            EXPECT_EQ(layer.dataSets()[0].name, c.names[i]);
            // Only the raw lines mark their days with diamonds; a spline is drawn bare.
            EXPECT_EQ(layer.dataSets()[0].symbol,
                      c.kind == LayerKind::Line ? kDiamondSymbol : kNoSymbol);
            EXPECT_EQ(layer.lineWidth(), 2);
            EXPECT_TRUE(layer.xIsDate());
        }
        // A ticked box alone does not dress an axis. With neither button chosen all three boxes
        // are ticked, yet no layer is drawn, and the axes must then stay without titles.
        const bool anyLayer = !c.names.empty();
        // Distance uses the left main axis and duration the right one, so calories is the one
        // measure that needs an added axis, and the count is 1 or 0.
        EXPECT_EQ(chart->addedAxes().size(), anyLayer && checked(c.boxes.Calories3) ? 1u : 0u);
        if (anyLayer && checked(c.boxes.Distance3)) {
            // The unit comes from the options and not from the language table: "yds" set above
            // appears in brackets on the title's second line.
            EXPECT_EQ(chart->yAxis().title()->text, QStringLiteral("h17.1\n(yds)"));
        } else {
            EXPECT_FALSE(chart->yAxis().hasTitle());
        }
        if (anyLayer && checked(c.boxes.Duration3)) {
            EXPECT_EQ(chart->yAxis2().title()->text, QStringLiteral("h17.2"));
            EXPECT_EQ(chart->yAxis2().title()->alignment, kTopRight2);
            EXPECT_EQ(chart->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
            EXPECT_EQ(chart->yAxis2().axisColour(), 0xFF6633);
        } else {
            EXPECT_FALSE(chart->yAxis2().hasTitle());
        }
        EXPECT_EQ(chart->background(), 0xFFFFFF);
        EXPECT_EQ(chart->edge(), 0x828790);
    }
}

// The options are left as constructed, so this also pins that a chart built without any choice
// shows its calories layer.
TEST_F(TrendChartsTest, ProgressCaloriesAxisLiesLeftOfThePlot) {
    TrendChartOptions o;
    const auto chart = charts::buildProgressChart(volume(3), o);
    ASSERT_EQ(chart->addedAxes().size(), 1u);
    const Axis& calories = chart->addedAxes()[0];
    EXPECT_EQ(calories.side(), kLeft);
    EXPECT_EQ(calories.offset(), 55);
    EXPECT_EQ(calories.title()->text, QStringLiteral("h17.0\n(KCal)"));
    // The addresses are compared: the layer must point at the axis the chart itself holds, not at
    // an equal copy, or its values would be scaled by something that is never drawn.
    EXPECT_EQ(chart->layers()[0].yAxis(), &calories);
}

// Layer order is strokes, stroke rate, speed, efficiency, stroke length. An expected count of
// three added axes goes with five curves because speed and efficiency use the chart's two main
// axes.
TEST_F(TrendChartsTest, TechniqueModesAndBoxes) {
    struct Case {
        const char* name;
        bool smoothed;
        bool raw;
        LayerBoxes boxes;
        std::vector<QString> names;
        size_t addedAxes;
    };
    const Case cases[] = {
        {"raw, all boxes",
         false,
         true,
         boxes(1, 1, 1, 1),
         {"h23.1", "h23.2", "h23.4", "h23.5", "h23.6"},
         3},
        {"smoothed names the efficiency curve in one language",
         true,
         false,
         boxes(1, 1, 1, 1),
         {"h23.1", "h23.2", "h23.4", "Efficiency", "h23.6"},
         3},
        {"mixed boxes draw nothing", false, true, boxes(1, 1, 1, 2), {}, 0},
        {"neither button", false, false, boxes(1, 1, 1, 1), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TrendChartOptions o = options(c.smoothed, c.raw, c.boxes, QSize(800, 400));
        const auto chart = charts::buildTechniqueChart(technique(6), o);
        // The wide margin leaves room for axes on both sides: a canvas 800 wide gives a plot of
        // 475, and it stays that wide even when no curve is drawn.
        EXPECT_EQ(chart->getPlotArea().getWidth(), 800 - 325);
        EXPECT_EQ(chart->getPlotArea().getHeight(), 400 - 60);
        ASSERT_EQ(chart->layers().size(), c.names.size());
        for (size_t i = 0; i < c.names.size(); ++i) {
            EXPECT_EQ(chart->layers()[i].dataSets()[0].name, c.names[i]);
            EXPECT_EQ(chart->layers()[i].kind(), c.smoothed ? LayerKind::Spline : LayerKind::Line);
        }
        EXPECT_EQ(chart->addedAxes().size(), c.addedAxes);
    }
}

TEST_F(TrendChartsTest, TechniqueAxesOfEachMeasure) {
    TrendChartOptions o;
    const auto chart = charts::buildTechniqueChart(technique(4), o);
    ASSERT_EQ(chart->addedAxes().size(), 3u);
    // Expected in the order the axes are added, which the index in the loop below depends on. An
    // axis title need not be the name of its curve: the first axis reads "h23.0" while the first
    // curve is "h23.1", and the speed axis reads "h23.3" while its curve is "h23.4".
    const struct {
        int side;
        int offset;
        QString title;
        Colour colour;
    } added[] = {{kLeft, 55, "h23.0", 0xF5B800},
                 {kRight, 140, "h23.2", 0x000000},
                 {kRight, 55, "h23.6", 0xFF0000}};
    for (int i = 0; i < 3; ++i) {
        const Axis& a = chart->addedAxes()[i];
        EXPECT_EQ(a.side(), added[i].side);
        EXPECT_EQ(a.offset(), added[i].offset);
        EXPECT_EQ(a.title()->text, added[i].title);
        EXPECT_EQ(a.axisColour(), added[i].colour);
    }
    EXPECT_EQ(chart->yAxis2().title()->text, QStringLiteral("h23.3"));
    EXPECT_EQ(chart->yAxis().title()->text, QStringLiteral("h23.5"));
    // The speed layer is on y2, efficiency on y, the others on their added axes.
    EXPECT_TRUE(chart->layers()[2].useY2());
    // Both checks are needed to place a layer on the left main axis: a null axis rules out the
    // added ones, and the flag rules out the right one.
    EXPECT_EQ(chart->layers()[3].yAxis(), nullptr);
    EXPECT_FALSE(chart->layers()[3].useY2());
    EXPECT_EQ(chart->layers()[4].yAxis(), &chart->addedAxes()[2]);
}

// The lengths 15 and 16 stand on either side of the limit, so moving it by one day fails here. One
// and two days cover series too short to have a curve between their points.
TEST_F(TrendChartsTest, SmoothingUnderSixteenDaysPassesThroughTheRawValues) {
    for (int days : {1, 2, 15, 16, 40}) {
        SCOPED_TRACE(days);
        TrendChartOptions o;
        o.RadioButton1 = true;
        const charts::DailyVolume v = volume(days);
        const auto chart = charts::buildProgressChart(v, o);
        // Layer 1 is the distance, as calories come first. The reference points into the chart,
        // which therefore has to stay alive through the loop.
        const std::vector<double>& drawn = chart->layers()[1].dataSets()[0].values;
        ASSERT_EQ(drawn.size(), v.distance.size());
        double furthest = 0;
        for (size_t i = 0; i < drawn.size(); ++i) {
            furthest = std::max(furthest, std::abs(drawn[i] - v.distance[i]));
        }
        if (days < 16) {
            // A small tolerance instead of equality, since the smoothed values are computed in
            // floating point and may differ from the raw ones in the last digits.
            EXPECT_LT(furthest, 1e-6);
        } else {
            // One day moved by more than 1 is enough to show that smoothing took place; days that
            // happen to lie on the curve do no harm.
            EXPECT_GT(furthest, 1.0);
        }
    }
}

TEST_F(TrendChartsTest, MonthLayoutOfTheBoxes) {
    struct Case {
        int distance, duration, calories, layout;
    };
    // The first eight rows go through every mix of checked and unchecked. The last four put 2 in
    // place of 0 and must give the same layout: {2, 1, 1} gives 4, just as {0, 1, 1} does.
    const Case cases[] = {{1, 1, 1, 1}, {1, 1, 0, 2}, {1, 0, 1, 3}, {0, 1, 1, 4},
                          {0, 0, 1, 5}, {1, 0, 0, 6}, {0, 1, 0, 7}, {0, 0, 0, 8},
                          {2, 1, 1, 4}, {1, 2, 1, 3}, {1, 1, 2, 2}, {2, 2, 2, 8}};
    for (const Case& c : cases) {
        // On failure the three box values are printed together, so "211" means a mixed distance
        // box with the other two checked.
        EXPECT_EQ(charts::monthLayout(boxes(c.distance, c.duration, c.calories)), c.layout)
            << c.distance << c.duration << c.calories;
    }
}

// December holds the largest total of each measure: distance 6500, duration 6900, calories 540.
// They are far enough apart that a calories axis scaled to its own values would stop well short of
// the others, which the shared scale test depends on.
charts::MonthTotals monthTotals() {
    charts::MonthTotals t;
    for (int m = 0; m < 12; ++m) {
        t.Distance[m] = 1000 + 500 * m;
        t.Duration[m] = 3600 + 300 * m;
        t.Calories[m] = 100 + 40 * m;
        t.Labels << QStringLiteral("M%1").arg(m + 1);
    }
    return t;
}

TEST_F(TrendChartsTest, MonthLayoutsShareOneScaleOverTheHiddenLayers) {
    struct Case {
        // Names the case in failure messages and marks the empty one. The chart is given only the
        // boxes and has to find the layout from them.
        int layout;
        LayerBoxes boxes;
        std::vector<Colour> visible;  // the visible bar layer's colours, in order
        std::vector<QString> names;
        int titled;  // how many axes carry a title
        bool onY2;   // the visible bars stand against the right axis
    };
    // Duration moves the bars to the right axis only where distance is missing, in layouts 4 and
    // 7. Layout 3 names its distance bars "h15.16" where the other layouts use "h15.12".
    const Case cases[] = {
        {1,
         boxes(1, 1, 1),
         {0x3366FF, 0xFF6633, 0x00F039},
         {"h15.12", "h15.13", "h15.14"},
         3,
         false},
        {2, boxes(1, 1, 0), {0x3366FF, 0xFF6633}, {"h15.12", "h15.13"}, 2, false},
        {3, boxes(1, 0, 1), {0x3366FF, 0x00F039}, {"h15.16", "h15.14"}, 2, false},
        {4, boxes(0, 1, 1), {0xFF6633, 0x00F039}, {"h15.13", "h15.14"}, 2, true},
        {5, boxes(0, 0, 1), {0x00F039}, {"h15.14"}, 1, false},
        {6, boxes(1, 0, 0), {0x3366FF}, {"h15.12"}, 1, false},
        {7, boxes(0, 1, 0), {0xFF6633}, {"h15.13"}, 1, true},
        {8, boxes(0, 0, 0), {}, {}, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layout);
        TrendChartOptions o;
        o.boxes = c.boxes;
        o.canvas = QSize(900, 420);
        const auto chart =
            charts::buildMonthChart(monthTotals(), o, charts::MonthChartStyle::screen());
        EXPECT_EQ(chart->getPlotArea().getWidth(), 900 - 180);
        EXPECT_EQ(chart->getPlotArea().getHeight(), 420 - 60);
        // With no box ticked there is no layer to look at below, so the case ends once the plot
        // area and the missing labels are checked.
        if (c.layout == 8) {
            EXPECT_TRUE(chart->layers().empty());
            EXPECT_FALSE(chart->xAxis().hasLabels());
            continue;
        }
        const Layer& shown = chart->layers()[0];
        ASSERT_EQ(shown.dataSets().size(), c.visible.size());
        for (size_t i = 0; i < c.visible.size(); ++i) {
            EXPECT_EQ(shown.dataSets()[i].colour, c.visible[i]);
            EXPECT_EQ(shown.dataSets()[i].name, c.names[i]);
        }
        EXPECT_EQ(shown.barGap(), 0.01);
        EXPECT_EQ(shown.subBarGap(), kTouchBar);
        EXPECT_EQ(shown.useY2(), c.onY2);
        // The layers after the first are there for their values, not to be seen: they make the
        // other axes scale over the same numbers. They are told apart by this one colour, so no
        // visible bars may appear beyond layer 0.
        for (size_t i = 1; i < chart->layers().size(); ++i) {
            for (const DataSet& ds : chart->layers()[i].dataSets()) {
                EXPECT_EQ(ds.colour, 0xFFF9FF01);
            }
        }
        EXPECT_EQ(chart->xAxis().labels()[0], QStringLiteral("M1"));

        // Every titled axis spans the largest total of every ticked measure, not only its own.
        double largest = 0;
        // With all boxes ticked this comes to 6900, the December duration, and the calories axis
        // must reach it too although its own totals end at 540.
        for (const DataSet& ds : shown.dataSets()) {
            largest = std::max(largest, *std::max_element(ds.values.begin(), ds.values.end()));
        }
        // Kept in a local because the axis layouts looked up below are pointers into it.
        const ChartLayout layout = chart->layout();
        std::vector<const Axis*> titled;
        // The two main axes exist even when nothing uses them, so a title is what tells whether
        // they count. Added axes are created on demand and are taken without that check.
        for (const Axis* a : {&chart->yAxis(), &chart->yAxis2()}) {
            if (a->hasTitle()) {
                titled.push_back(a);
            }
        }
        for (const Axis& a : chart->addedAxes()) {
            titled.push_back(&a);
        }
        EXPECT_EQ(int(titled.size()), c.titled);
        for (const Axis* a : titled) {
            const AxisLayout* al = layout.axisOf(a);
            ASSERT_NE(al, nullptr);
            // Zero must be on the scale, or the bars would not start from a common base and their
            // heights could not be compared.
            EXPECT_LE(al->lo, 0);
            EXPECT_GE(al->hi, largest);
        }
    }
}

TEST_F(TrendChartsTest, MonthFormsDifferInSizeTitlesAndNames) {
    TrendChartOptions o;
    o.canvas = QSize(640, 300);
    o.Units = QStringLiteral("yds");
    const charts::MonthTotals t = monthTotals();

    const auto print = charts::buildMonthChart(t, o, charts::MonthChartStyle::print());
    // The print form has a size of its own and ignores the canvas of 640 by 300 set above, while
    // the report form further down takes its width from it.
    EXPECT_EQ(print->width(), 800);
    EXPECT_EQ(print->height(), 350);
    EXPECT_EQ(print->getPlotArea().getLeftX(), 100);
    EXPECT_EQ(print->getPlotArea().getTopY(), 10);
    EXPECT_EQ(print->getPlotArea().getWidth(), 580);
    EXPECT_EQ(print->getPlotArea().getHeight(), 300);
    // Leaving out the titles must not strip the rest of the axis: the colour and the hour format
    // are still expected below.
    EXPECT_FALSE(print->yAxis().hasTitle());
    EXPECT_FALSE(print->yAxis2().hasTitle());
    EXPECT_FALSE(print->addedAxes()[0].hasTitle());
    EXPECT_EQ(print->yAxis().axisColour(), 0x3366FF);
    EXPECT_EQ(print->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
    EXPECT_EQ(print->layers()[2].dataSets()[0].name, QStringLiteral("Average Strokes"));

    const auto report = charts::buildMonthChart(t, o, charts::MonthChartStyle::report());
    EXPECT_EQ(report->width(), 640);
    // The report's words are plain English and not "h..." strings, so they do not come from the
    // active language table; only the unit is taken from the options.
    EXPECT_EQ(report->yAxis().title()->text, QStringLiteral("Distance\n(yds)"));
    EXPECT_EQ(report->yAxis2().title()->text, QStringLiteral("Duration"));
    EXPECT_EQ(report->addedAxes()[0].title()->text, QStringLiteral("Calories\n(KCal)"));

    // Distance and calories without duration is layout 3, where the screen form also uses a
    // different name for the distance bars.
    o.boxes = boxes(1, 0, 1);
    const auto laps = charts::buildMonthChart(t, o, charts::MonthChartStyle::report());
    EXPECT_EQ(laps->layers()[0].dataSets()[0].name, QStringLiteral("Laps"));

    const QStringList shortMonths =
        charts::monthLabels(charts::MonthChartStyle::MonthLabels::PrintShort);
    EXPECT_EQ(shortMonths[8], QStringLiteral("h16"));  // "h16.8" cut to three characters
    EXPECT_EQ(charts::monthLabels(charts::MonthChartStyle::MonthLabels::Screen)[8],
              QStringLiteral("h15.8"));
}

}  // namespace
}  // namespace lanewise::testing
