// The progress and technique charts' other forms, read from the chart description: the
// zoomed redraws within a view port, with their cut series and scales, and the graph
// report's pictures.
#include "ChartDescription.h"
#include "TrendFixtures.h"
#include "app/LanguageTable.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace lanewise::testing {
namespace {

using namespace chartkit;
using charts::DailyTechnique;
using charts::DailyVolume;
using charts::LayerBoxes;
using charts::ProgressChartStyle;
using charts::TechniqueChartStyle;
using charts::TrendChartOptions;

// Stands for a day without a value in the tables below.
constexpr double N = kNoValue;

// All four numbers are fractions of the full chart. Left and width run along the days; top is
// counted down from the highest value, so view(0, 1, 0.5, 0.5) is the lower half of the scale and
// view(0, 1, 0, 0.5) the upper half.
ViewPort view(double left, double width, double top = 0, double height = 1) {
    ViewPort v;
    v.setViewPortLeft(left);
    v.setViewPortWidth(width);
    v.setViewPortTop(top);
    v.setViewPortHeight(height);
    return v;
}

// A language table whose trend chart texts read "h<handler>.<string>".
class TrendChartForms : public ::testing::Test {
protected:
    // Each list is sized one past the highest index used: control 43 of entry 1, handlers up to
    // 24. Of the handlers only the four named in the loop get texts, eight each. A chart text thus
    // tells by itself where it was read: "h24.5" is string 5 of handler 24.
    void SetUp() override {
        tree_.resize(2);
        tree_[1].ControlName.resize(44);
        auto& handlers = tree_[1].ControlName[43].EventHandler;
        handlers.resize(25);
        for (int e : {17, 18, 23, 24}) {
            for (int k = 0; k < 8; ++k) {
                handlers[e].Strings.push_back(QStringLiteral("h%1.%2").arg(e).arg(k));
            }
        }
        setActiveLanguageTree(&tree_);
    }
    // The active table is set by address and tree_ dies with the fixture, so it is taken out of
    // use before that.
    void TearDown() override { setActiveLanguageTree(nullptr); }

    // The two radio buttons are set as opposites, since together they stand for one choice between
    // smoothed and raw. The canvas and the log graph get the same size, so a test that wants
    // another must change both.
    static TrendChartOptions options(bool smoothed, const QString& filter = {}) {
        TrendChartOptions o;
        o.RadioButton1 = smoothed;
        o.RadioButton2 = !smoothed;
        o.canvas = o.logGraph = QSize(1000, 500);
        o.StrokeFilter2 = filter;
        return o;
    }

private:
    LanguageTree tree_;
};

// Days 0, 10, 20 ... 80 after 1 January 2023 with distances 5, 10 ... 40 and 50 last.
DailyVolume nineDays() {
    DailyVolume v;
    for (int i = 0; i < 9; ++i) {
        v.dates.push_back(QDate(2023, 1, 1).addDays(10 * i));
        v.distance.push_back(i == 8 ? 50 : 5 * (i + 1));
        v.duration.push_back(600 + 60 * i);
        // Day 30 alone has 150000 among values of 40. A scale that took it in would end far above
        // the 44 expected for the calories axis.
        v.calories.push_back(i == 3 ? 150000 : 40);
    }
    return v;
}

// at() throws for a layer that is not there, so a chart without layers fails the test instead of
// being read past its end.
std::vector<double> xsOf(const XYChart& c, std::size_t layer = 0) {
    return c.layers().at(layer).xData();
}

TEST_F(TrendChartForms, AZoomedProgressChartShowsTheDaysOfItsViewEndsIncluded) {
    const DailyVolume days = nineDays();
    // Dates are plotted as seconds since 1 January 1970. Taking whole days from the Julian day
    // numbers keeps time zones out of it: 19358 days times 86400 give 1672531200 for 1 January
    // 2023.
    const double first =
        (QDate(2023, 1, 1).toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400.0;
    struct Case {
        const char* name;
        ViewPort viewport;
        std::vector<int> days;  // offsets of the shown days, in tens
    };
    // The span runs from the first day to the last, 80 days. The last row sees 0.15 to 0.20 of it,
    // days 12 to 16, which falls between the swims of days 10 and 20, and its chart must come out
    // with an empty layer, not without one.
    const Case cases[] = {
        {"full view keeps both end days", view(0, 1), {0, 1, 2, 3, 4, 5, 6, 7, 8}},
        // 0.2 to 0.6 of 80 days: days 16 to 48.
        {"a middle stretch", view(0.2, 0.4), {2, 3, 4}},
        // Exactly at days 20 and 60: both ends are shown.
        {"ends on days", view(0.25, 0.5), {2, 3, 4, 5, 6}},
        {"between two days", view(0.15, 0.05), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrendChartOptions o = options(false);
        // With calories and duration off, the distance line is the only layer, so layer 0 below is
        // surely distance. Otherwise calories would come first.
        o.boxes.Calories3 = o.boxes.Duration3 = 0;
        const auto chart =
            charts::buildProgressChart(days, o, ProgressChartStyle::zoomed(), &c.viewport);
        std::vector<double> expected;
        for (int d : c.days) {
            expected.push_back(first + d * 10 * 86400.0);
        }
        EXPECT_EQ(xsOf(*chart), expected);
        // The values are cut together with the dates; a series left whole would no longer stand
        // over its own days.
        EXPECT_EQ(chart->layers()[0].dataSets()[0].values.size(), c.days.size());
        EXPECT_TRUE(chart->clipping());
    }
    // A lone day is its own whole range.
    DailyVolume one;
    // First and last day are the same here, so the span has no length and a place within it can't
    // be worked out as a fraction. The full view must still keep the day.
    one.dates = {QDate(2023, 5, 5)};
    one.distance = {1000};
    one.duration = {600};
    one.calories = {50};
    const ViewPort full = view(0, 1);
    EXPECT_EQ(
        xsOf(*charts::buildProgressChart(one, options(false), ProgressChartStyle::zoomed(), &full))
            .size(),
        1u);
    // The smoothed curves always run over every day.
    const ViewPort narrow = view(0.2, 0.1);
    // This view covers days 16 to 24 and would leave one raw point. The smoothed chart keeps all
    // nine, so the shape of the curve does not change with the stretch being looked at.
    EXPECT_EQ(xsOf(*charts::buildProgressChart(days, options(true), ProgressChartStyle::zoomed(),
                                               &narrow))
                  .size(),
              9u);
}

TEST_F(TrendChartForms, ZoomedScalesComeFromTheWholeSeriesAndTheViewsHeight) {
    const DailyVolume days = nineDays();
    struct Case {
        ViewPort viewport;
        double lo, hi;
    };
    // Distances top out at 50 (the calories' 150000 lies above every scale): 0 to 55 at
    // full height, whatever stretch of days is shown.
    const Case cases[] = {
        {view(0, 1), 0, 55},
        {view(0.5, 0.25), 0, 55},
        {view(0, 1, 0.5, 0.5), 0, 27.5},
        {view(0, 1, 0, 0.5), 27.5, 55},
    };
    // The full scale is the highest distance plus a tenth, 50 * 1.1 = 55, from 0. A view then
    // takes its share counted from the top: with top and height 0.5 the upper end is 55 * (1 -
    // 0.5) = 27.5 and the lower end 55 * (1 - 1) = 0. The second row shows only days 40 to 60,
    // whose distances stay below 50, and keeps 55 all the same.
    for (const Case& c : cases) {
        const auto chart = charts::buildProgressChart(days, options(false),
                                                      ProgressChartStyle::zoomed(), &c.viewport);
        // Calories on the added axis, distance on y, duration on y2.
        EXPECT_DOUBLE_EQ(chart->yAxis().fixedLo(), c.lo);
        EXPECT_DOUBLE_EQ(chart->yAxis().fixedHi(), c.hi);
        // Calories follow the same rule from their highest value in range, 40 * 1.1 = 44, so all
        // axes move together when the view moves up or down.
        EXPECT_DOUBLE_EQ(chart->addedAxes()[0].fixedHi(), 44 * (1 - c.viewport.getViewPortTop()));
    }
    // The canvas's whole chart keeps automatic scales.
    EXPECT_FALSE(charts::buildProgressChart(days, options(false))->yAxis().hasFixedScale());
}

TEST_F(TrendChartForms, TechniqueScalesStartAtTheSmallestValueOnlyWithAFilter) {
    struct Case {
        const char* name;
        std::vector<double> values;
        bool filtered;
        ViewPort viewport;
        double lo, hi;
    };
    // With a filter the scale starts at the smallest value and a tenth of the spread is added on
    // top: 20 to 60 gives 60 + 4 = 64. Its lower half ends at 20 + 44 / 2 = 42. Without a filter
    // the scale starts at 0, so 60 gives 66 and 100 gives 110. In the row with 150000 the top
    // comes from 50 and the bottom from 40, which makes 50 + 1 = 51. A lone value has no spread,
    // so both ends are 25, and no values give 0 to 0.
    const Case cases[] = {
        {"filtered", {20, 30, 60}, true, view(0, 1), 20, 64},
        {"filtered, lower half", {20, 30, 60}, true, view(0, 1, 0.5, 0.5), 20, 42},
        {"unfiltered, upper half", {40, 100, 70}, false, view(0, 1, 0, 0.5), 55, 110},
        {"unfiltered from 0", {20, 30, 60}, false, view(0, 1), 0, 66},
        {"a gap is no value", {N, 30, 60}, true, view(0, 1), 30, 63},
        {"large values count for the minimum only", {150000, 40, 50}, true, view(0, 1), 40, 51},
        {"no charted day", {}, true, view(0, 1), 0, 0},
        {"no charted day, unfiltered", {}, false, view(0, 1), 0, 0},
        {"one day", {25}, true, view(0, 1), 25, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is asked for directly, without a chart, so gaps and empty series can be tried
        // without dates to go with them.
        const charts::ValueScale s = charts::techniqueScale(c.values, c.filtered, c.viewport);
        EXPECT_DOUBLE_EQ(s.lo, c.lo);
        EXPECT_DOUBLE_EQ(s.hi, c.hi);
    }
}

// Only the strokes change from day to day, 16 on day 0 and one more each day. A stroke count
// therefore names its day: 18 can only be day 2. The other measures are constant and just have to
// be present, one entry per date.
DailyTechnique techniqueDays(int n) {
    DailyTechnique t;
    for (int i = 0; i < n; ++i) {
        t.TechDates.push_back(QDate(2023, 3, 1).addDays(i));
        t.TechStrokes.push_back(16 + i);
        t.TechStrokeRate.push_back(30);
        t.TechSpeed.push_back(100);
        t.TechEfficiency.push_back(40);
        t.TechStrokeLength.push_back(1.5);
    }
    return t;
}

// A zoomed technique chart writes a debug line for each day its view shows, by the day's place
// in the whole series; the whole chart, the smoothed one and a zoomed progress chart write
// none.
TEST_F(TrendChartForms, AZoomedTechniqueChartLogsTheStrokesOfEachDayInItsView) {
    DailyTechnique days = techniqueDays(9);
    // Day 3 would have 19. The fraction shows that the logged figure is not rounded to a whole
    // number, while whole values are written without decimals.
    days.TechStrokes[3] = 17.25;
    const ViewPort middle = view(0.25, 0.5);  // days 2 to 6 of 0 to 8, ends included
    // Of the eight days' span this is 2.4 to 2.8, so no day lies inside and no line is expected.
    const ViewPort between = view(0.3, 0.05);
    struct Case {
        const char* name;
        // Each row carries its own drawing call, run later inside the loop. The calls refer to the
        // days and views above by reference, so those must live until the loop ends.
        std::function<void()> draw;
        QStringList lines;
    };
    const Case cases[] = {
        {"zoomed",
         [&] {
             charts::buildTechniqueChart(days, options(false), TechniqueChartStyle::zoomed(),
                                         &middle);
         },
         {"strokes(2): 18", "strokes(3): 17.25", "strokes(4): 20", "strokes(5): 21",
          "strokes(6): 22"}},
        {"zoomed between two days",
         [&] {
             charts::buildTechniqueChart(days, options(false), TechniqueChartStyle::zoomed(),
                                         &between);
         },
         {}},
        {"zoomed, smoothed",
         [&] {
             charts::buildTechniqueChart(days, options(true), TechniqueChartStyle::zoomed(),
                                         &middle);
         },
         {}},
        {"whole", [&] { charts::buildTechniqueChart(days, options(false)); }, {}},
        {"zoomed progress",
         [&] {
             charts::buildProgressChart(nineDays(), options(false), ProgressChartStyle::zoomed(),
                                        &middle);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the chart is built, because the lines are written while building, and anew
        // for each case, so the rows are judged apart from each other.
        LogCapture capture;
        c.draw();
        QStringList strokes;
        for (const QString& line : capture.lines()) {
            // Other lines may be written during the same build, so just those of the strokes are
            // compared, in the order written.
            if (line.startsWith(QStringLiteral("strokes("))) {
                strokes << line;
            }
        }
        EXPECT_EQ(strokes, c.lines) << strokes.join(QStringLiteral(" | ")).toStdString();
    }
}

// The zoomable charts' other lines: the technique chart's strokes scale under a stroke filter
// and, before the stroke length's scale, whether a filter is set; the progress chart, under a
// filter, each day earlier than every one before it. Neither whole chart writes them.
TEST_F(TrendChartForms, TheZoomableChartsWriteTheirScaleAndFilterLines) {
    // The view below shows days 2 to 6, whose strokes end at 22, yet the line expected for the
    // filtered chart says 24: the maximum is taken over the whole series before the view is
    // applied.
    const DailyTechnique days = techniqueDays(9);  // strokes 16 to 24
    DailyVolume volume = nineDays();
    // 11 January, then 1 January: both are earlier than every day before them.
    std::swap(volume.dates[0], volume.dates[1]);
    const ViewPort lowerHalf = view(0.25, 0.5, 0.5, 0.5);
    // A filter is set, but the strokes and the stroke length are switched off. As each of the
    // lines belongs to the scale of one of these two measures, none is left to write.
    TrendChartOptions neither = options(false, "Free");
    neither.boxes.Stroke3 = neither.boxes.StrokeL3 = 0;
    // Seconds since 1970 for 11 January and then 1 January 2023, ten days or 864000 seconds apart.
    // The first day has none before it and so counts as earliest; 21 January and the later days
    // bring no new minimum. In plain date order there would be one line only.
    const QStringList earliest = {"min: 1673395200", "min: 1672531200"};
    struct Case {
        const char* name;
        std::function<void()> draw;
        QStringList lines;
    };
    // Smoothing treats the two charts differently. The smoothed technique chart writes nothing
    // even under a filter, while the progress chart writes the same lines smoothed or raw, since
    // they hang on the filter and the zoomed form alone. Without a filter the technique chart
    // still reports that it is blank, but leaves out the strokes' scale.
    const Case cases[] = {
        {"zoomed technique, filtered",
         [&] {
             charts::buildTechniqueChart(days, options(false, "Free"),
                                         TechniqueChartStyle::zoomed(), &lowerHalf);
         },
         {"techchart1 max: 24", "viewport top: 0.5 viewportheight: 0.5", "StrokeFilter=not blank"}},
        {"zoomed technique, unfiltered",
         [&] {
             charts::buildTechniqueChart(days, options(false), TechniqueChartStyle::zoomed(),
                                         &lowerHalf);
         },
         {"StrokeFilter=blank"}},
        {"zoomed technique without the strokes and stroke length",
         [&] {
             charts::buildTechniqueChart(days, neither, TechniqueChartStyle::zoomed(), &lowerHalf);
         },
         {}},
        {"zoomed technique, smoothed",
         [&] {
             charts::buildTechniqueChart(days, options(true, "Free"), TechniqueChartStyle::zoomed(),
                                         &lowerHalf);
         },
         {}},
        {"whole technique", [&] { charts::buildTechniqueChart(days, options(false, "Free")); }, {}},
        {"zoomed progress, filtered",
         [&] {
             charts::buildProgressChart(volume, options(false, "Free"),
                                        ProgressChartStyle::zoomed(), &lowerHalf);
         },
         earliest},
        {"zoomed progress, filtered and smoothed",
         [&] {
             charts::buildProgressChart(volume, options(true, "Free"), ProgressChartStyle::zoomed(),
                                        &lowerHalf);
         },
         earliest},
        {"zoomed progress, unfiltered",
         [&] {
             charts::buildProgressChart(volume, options(false), ProgressChartStyle::zoomed(),
                                        &lowerHalf);
         },
         {}},
        {"whole progress", [&] { charts::buildProgressChart(volume, options(false, "Free")); }, {}},
    };
    // Lines are picked by how they begin. The strokes of each day, tested above, start with
    // "strokes(" and so fall outside.
    const QStringList kinds = {"techchart1 ", "viewport top: ", "StrokeFilter=", "min: "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        c.draw();
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (std::any_of(kinds.begin(), kinds.end(),
                            [&line](const QString& k) { return line.startsWith(k); })) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST_F(TrendChartForms, EachFormNamesAndPlacesItsMeasures) {
    struct Case {
        const char* name;
        bool smoothed;
        TechniqueChartStyle style;
        QStringList layers;
        QStringList titles;
    };
    // One colour per measure, the same in each form: strokes, stroke rate, speed, efficiency and
    // stroke length, which is also the order of the layers.
    const QString Y = "f5b800", K = "000000", S = "cc33ff", E = "0ab014", L = "ff0000";
    // Texts for a line and for its axis can come from different strings: in the zoomed form the
    // strokes line is h24.1 on an axis titled h24.0, and speed is h24.4 on h24.3, while the other
    // three share one string. The print form sets its added axes closer, at 35 and 80 instead of
    // 55 and 140, and titles the strokes axis alone, and that only when raw.
    const Case cases[] = {
        {"zoomed, raw",
         false,
         TechniqueChartStyle::zoomed(),
         {"line L55 " + Y + " h24.1*", "line R140 " + K + " h24.2*", "line y2 " + S + " h24.4*",
          "line y " + E + " h24.5*", "line R55 " + L + " h24.6*"},
         {"y h24.5", "y2 h24.3", "L55 h24.0", "R140 h24.2", "R55 h24.6"}},
        // Zoomed, the smoothed efficiency takes its text; the canvas's form a fixed name.
        {"zoomed, smoothed",
         true,
         TechniqueChartStyle::zoomed(),
         {"spline L55 " + Y + " h24.1", "spline R140 " + K + " h24.2", "spline y2 " + S + " h24.4",
          "spline y " + E + " h24.5", "spline R55 " + L + " h24.6"},
         {"y h24.5", "y2 h24.3", "L55 h24.0", "R140 h24.2", "R55 h24.6"}},
        {"screen, smoothed",
         true,
         TechniqueChartStyle::screen(),
         {"spline L55 " + Y + " h23.1", "spline R140 " + K + " h23.2", "spline y2 " + S + " h23.4",
          "spline y " + E + " Efficiency", "spline R55 " + L + " h23.6"},
         {"y h23.5", "y2 h23.3", "L55 h23.0", "R140 h23.2", "R55 h23.6"}},
        {"print, raw",
         false,
         TechniqueChartStyle::print(),
         {"line L35 " + Y + " Average Strokes*", "line R80 " + K + " Stroke Rate*",
          "line y2 " + S + " Average Speed*", "line y " + E + " Efficiency*",
          "line R35 " + L + " Stroke Length*"},
         {"L35 Strokes"}},
        {"print, smoothed",
         true,
         TechniqueChartStyle::print(),
         {"spline L35 " + Y + " Average Strokes", "spline R80 " + K + " Stroke Rate",
          "spline y2 " + S + " Average Speed", "spline y " + E + " Efficiency",
          "spline R35 " + L + " Stroke Length"},
         {}},
        // The reports' picture titles every shown axis, in English.
        {"report, raw",
         false,
         TechniqueChartStyle::report(),
         {"line L55 " + Y + " Average Strokes*", "line R140 " + K + " Stroke Rate*",
          "line y2 " + S + " Average Speed*", "line y " + E + " Efficiency*",
          "line R55 " + L + " Stroke Length*"},
         {"y Efficiency", "y2 Speed", "L55 Strokes", "R140 Stroke Rate", "R55 Stroke Length"}},
        {"report, smoothed",
         true,
         TechniqueChartStyle::report(),
         {"spline L55 " + Y + " Average Strokes", "spline R140 " + K + " Stroke Rate",
          "spline y2 " + S + " Average Speed", "spline y " + E + " Efficiency",
          "spline R55 " + L + " Stroke Length"},
         {"y Efficiency", "y2 Speed", "L55 Strokes", "R140 Stroke Rate", "R55 Stroke Length"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewPort full = view(0, 1);
        // Raw rows get a view and smoothed rows none. As the view is full it cuts away no day, so
        // the same expectations hold for the forms that are not zoomed.
        const auto chart = charts::buildTechniqueChart(techniqueDays(4), options(c.smoothed),
                                                       c.style, c.smoothed ? nullptr : &full);
        EXPECT_EQ(describe(*chart), c.layers);
        EXPECT_EQ(titles(*chart), c.titles);
    }
}

TEST_F(TrendChartForms, TheReportsProgressPictureIsEnglishAndUntitled) {
    for (bool smoothed : {false, true}) {
        SCOPED_TRACE(smoothed);
        TrendChartOptions o = options(smoothed);
        // Deliberately unlike the expected 800 by 350: the size of this picture comes from its
        // style and not from the options.
        o.canvas = o.logGraph = QSize(640, 300);
        const auto chart = charts::buildProgressChart(nineDays(), o, ProgressChartStyle::print());
        EXPECT_EQ(QSize(chart->width(), chart->height()), QSize(800, 350));
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(90, 10, 580, 300));
        // Smoothed curves are splines and, in the descriptions, lack the mark that raw lines carry
        // at the end.
        const QString kind = smoothed ? "spline " : "line ";
        const QString mark = smoothed ? "" : "*";
        EXPECT_EQ(describe(*chart), QStringList({kind + "L55 00f039 Calories" + mark,
                                                 kind + "y 3366ff Distance" + mark,
                                                 kind + "y2 ff6633 Duration" + mark}));
        EXPECT_EQ(titles(*chart), QStringList());
        EXPECT_EQ(chart->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        EXPECT_FALSE(chart->clipping());
        // No view is passed, so every day is drawn, raw or smoothed.
        EXPECT_EQ(xsOf(*chart).size(), 9u);
    }
    const auto tech =
        charts::buildTechniqueChart(techniqueDays(3), options(false), TechniqueChartStyle::print());
    EXPECT_EQ(QSize(tech->width(), tech->height()), QSize(800, 350));
    const PlotArea& p = tech->getPlotArea();
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(70, 24, 540, 286));
}

TEST_F(TrendChartForms, TheReportsPicturesAreEnglishAt1000By780) {
    struct Case {
        const char* name;
        bool smoothed;
        LayerBoxes boxes;
        QStringList layers;
        QStringList titles;
    };
    const QString G = "00f039", B = "3366ff", O = "ff6633";
    // A default LayerBoxes has all measures switched on; the other two sets are made by switching
    // off what they should not show.
    const LayerBoxes all;
    LayerBoxes durationOnly;
    durationOnly.Calories3 = durationOnly.Distance3 = 0;
    LayerBoxes none;
    none.Calories3 = none.Distance3 = none.Duration3 = 0;
    const Case cases[] = {
        {"raw, all three",
         false,
         all,
         {"line L55 " + G + " Calories*", "line y " + B + " Distance*",
          "line y2 " + O + " Duration*"},
         {"y Distance\n(yds)", "y2 Duration", "L55 Calories\n(KCal)"}},
        {"smoothed, all three",
         true,
         all,
         {"spline L55 " + G + " Calories", "spline y " + B + " Distance",
          "spline y2 " + O + " Duration"},
         {"y Distance\n(yds)", "y2 Duration", "L55 Calories\n(KCal)"}},
        {"duration alone", false, durationOnly, {"line y2 " + O + " Duration*"}, {"y2 Duration"}},
        {"no measure", true, none, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TrendChartOptions o = options(c.smoothed);
        o.canvas = o.logGraph = QSize(640, 300);  // the canvas changes nothing of the picture
        o.boxes = c.boxes;
        // The unit appears in the title of the distance axis alone. Line names, the calories unit
        // and the plot's place stay the same with it.
        o.Units = QStringLiteral("yds");
        const auto chart = charts::buildProgressChart(nineDays(), o, ProgressChartStyle::report());
        EXPECT_EQ(QSize(chart->width(), chart->height()), QSize(1000, 780));
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(110, 40, 825, 720));
        EXPECT_EQ(describe(*chart), c.layers);
        EXPECT_EQ(titles(*chart), c.titles);
        EXPECT_FALSE(chart->clipping());
        // With no measure chosen the chart has no layer, and xsOf would throw. Size and plot area
        // are still checked above, as they do not depend on what is drawn.
        if (!c.layers.isEmpty()) {
            EXPECT_EQ(xsOf(*chart).size(), 9u);
            EXPECT_EQ(chart->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        }
    }
    TrendChartOptions o = options(false);
    o.canvas = o.logGraph = QSize(640, 300);
    const auto tech =
        charts::buildTechniqueChart(techniqueDays(3), o, TechniqueChartStyle::report());
    EXPECT_EQ(QSize(tech->width(), tech->height()), QSize(1000, 780));
    const PlotArea& p = tech->getPlotArea();
    // The plot is 150 pixels narrower than the progress picture's. That leaves 215 pixels at its
    // right instead of 65, where the technique chart has two added axes beside y2 and the progress
    // chart has none.
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(110, 40, 675, 720));
}

}  // namespace
}  // namespace lanewise::testing
