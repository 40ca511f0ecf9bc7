// The session chart's other forms, read from the chart description: the sets chart as the
// layer boxes redraw it, and the graph report's sets, stopwatch and laps pictures.
#include "ChartDescription.h"
#include "SessionFixtures.h"
#include "charts/ViewPortCut.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetSeries.h"
#include "charts/session/SetsChart.h"
#include "platform/chartkit/ChartLayout.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// Marks a gap in the expected vectors below. Those vectors are compared element by element with
// ==, so the gap value has to compare equal to itself; a NaN would fail each comparison that holds
// one.
constexpr double N = kNoValue;

// A language table whose session chart texts read "h<handler>.<string>", so a test sees
// which form's text is used.
class SessionChartForms : public ::testing::Test {
protected:
    // Fills handlers 1, 3 and 4 with twenty strings each, so handler 3, string 5 reads "h3.5".
    // Handlers 0 and 2 stay empty. The prefix in an expected name therefore tells which form
    // supplied it: h1 the screen, h3 the second view, h4 the print form.
    void SetUp() override {
        tree_.resize(2);
        // Index 43 is used on the next line, so 44 entries are the least that will do.
        tree_[1].ControlName.resize(44);
        auto& handlers = tree_[1].ControlName[43].EventHandler;
        handlers.resize(5);
        for (int e : {1, 3, 4}) {
            for (int k = 0; k < 20; ++k) {
                handlers[e].Strings.push_back(QStringLiteral("h%1.%2").arg(e).arg(k));
            }
        }
        // Only the address is handed over, so the tree has to stay alive and in place while a test
        // runs. That is why it is a member of the fixture and not a local here.
        setActiveLanguageTree(&tree_);
    }
    // Clears the global pointer before the fixture, and tree_ with it, is destroyed. Without this,
    // later tests in the same process would be left with a dangling language table.
    void TearDown() override { setActiveLanguageTree(nullptr); }

    // The figures are the same for each form; only the labels depend on the texts passed in. Sets
    // are numbered from 1.
    static SetSeries threeSets(const SessionTexts& texts) {
        SetSeries s = threeSetFigures();
        for (int n = 1; n <= 3; ++n) {
            s.SetLabels << setLabel(n, texts);
        }
        return s;
    }

    // Ticks the boxes for one chart: one value for all five measures, then the three bar boxes one
    // by one. 0 is off and 1 is on; a later test also uses 2, the mixed state. Both canvases start
    // at 900 by 400, and tests that depend on the canvas overwrite them.
    static SessionChartOptions boxes(int distance, int duration, int calories, int measures = 0) {
        SessionChartOptions o;
        o.logGraph = o.lapGraph = QSize(900, 400);
        // The order matters: the five measures come first, then distance, duration and calories. A
        // swapped entry would still compile and tick the wrong box.
        o.boxes = {measures, measures, measures, measures, measures, distance, duration, calories};
        return o;
    }

private:
    LanguageTree tree_;
};

// Each expected layer string gives the kind, the axis, then a colour and name per data set. The
// first layer carries the measures in their own colours; the further layers repeat the same
// measures in the single colour H, one layer for each other axis in use.
TEST_F(SessionChartForms, TheBarCombinationsOfEachFormTitleAndNameTheirAxes) {
    // C and E are both calories colours: the print form draws 00f039 and the second view 00e639,
    // so the two must not be merged.
    const QString D = "3366ff", U = "ff6633", C = "00f039", E = "00e639", H = "fff9ff01";
    struct Case {
        const char* form;
        int distance, duration, calories;
        QStringList layers;
        QStringList titles;
    };
    // In the second view, distance beside calories alone is named h3.9, while its axis keeps the
    // title h3.5. With all three bars it is named h3.5 as well. The line layer on the calories
    // axis lists calories first, unlike the bar layers.
    const Case cases[] = {
        {"second",
         1,
         1,
         1,
         {"bar y " + D + " h3.5* " + U + " h3.6* " + E + " h3.7*",
          "bar y2 " + H + " h3.5* " + H + " h3.6* " + H + " h3.7*",
          "line L50 " + H + " h3.8 " + H + " h3.5 " + H + " h3.6"},
         {"y h3.5\n(m)", "y2 h3.6", "L50 h3.7\n(KCal)"}},
        {"second",
         1,
         0,
         1,
         {"bar y " + D + " h3.9* " + E + " h3.7*", "bar L50 " + H + " h3.9* " + H + " h3.7*"},
         {"y h3.5\n(m)", "L50 h3.7\n(KCal)"}},
        {"second", 0, 1, 0, {"bar y2 " + U + " h3.6*"}, {"y2 h3.6"}},
        // The report's picture: the calories axis beside all three and every lone measure
        // go without a title, and so does the duration axis beside calories.
        {"print",
         1,
         1,
         1,
         {"bar y " + D + " h4.6* " + U + " h4.7* " + C + " h4.8*",
          "bar y2 " + H + " h4.6* " + H + " h4.7* " + H + " h4.8*",
          "line L40 " + H + " h4.8 " + H + " h4.6 " + H + " h4.7"},
         {"y h4.6\n(m)", "y2 h4.7"}},
        {"print",
         1,
         1,
         0,
         {"bar y " + D + " h4.6* " + U + " h4.7*", "bar y2 " + H + " h4.6* " + H + " h4.7*"},
         {"y h4.6\n(m)", "y2 h4.7"}},
        {"print",
         1,
         0,
         1,
         {"bar y " + D + " h4.6* " + C + " h4.8*", "bar L40 " + H + " h4.6* " + H + " h4.8*"},
         {"y h4.6\n(m)", "L40 h4.8\n(KCal)"}},
        {"print",
         0,
         1,
         1,
         {"bar y2 " + U + " h4.7* " + C + " h4.8*", "bar y " + H + " h4.7* " + H + " h4.8*"},
         {"y h4.8\n(KCal)"}},
        {"print", 0, 0, 1, {"bar y " + C + " h4.8*"}, {}},
        {"print", 1, 0, 0, {"bar y " + D + " h4.6*"}, {}},
        {"print", 0, 1, 0, {"bar y2 " + U + " h4.7*"}, {}},
    };
    for (const Case& c : cases) {
        // The trace reads like "print 101", the form followed by the distance, duration and
        // calories boxes, so a failure names its row in the table.
        SCOPED_TRACE(std::string(c.form) + " " + std::to_string(c.distance) +
                     std::to_string(c.duration) + std::to_string(c.calories));
        const SetsChartStyle style =
            std::string(c.form) == "print" ? SetsChartStyle::print() : SetsChartStyle::second();
        // The second argument chooses the set chart with all its measures; false would give the
        // stopwatch form, which has durations alone.
        const auto chart = buildSetsChart(threeSets(style.texts), true,
                                          boxes(c.distance, c.duration, c.calories), style);
        EXPECT_EQ(describe(*chart), c.layers);
        EXPECT_EQ(titles(*chart), c.titles);
        // The duration bars stand on the second y axis in each of these combinations, even when
        // duration is the only box ticked, so the check needs no case of its own for a lone
        // measure.
        if (c.duration == 1) {
            // Untitled or not, the duration axis reads as a time and keeps its colour.
            EXPECT_EQ(chart->yAxis2().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
            EXPECT_EQ(chart->yAxis2().axisColour(), 0xFF6633);
        }
    }
}

// The axes come in the order efficiency, speed, stroke rate, strokes, stroke length, with R or L
// for the side and then the offset. The screen form and the second view share their offsets and
// differ in texts; the print form moves four of the five axes closer in and titles none.
TEST_F(SessionChartForms, TechniqueLinesStandAtEachFormsOffsets) {
    struct Case {
        const char* form;
        SetsChartStyle style;
        QStringList axes;
        QStringList titles;
    };
    const Case cases[] = {
        {"screen",
         SetsChartStyle::screen(),
         {"R165", "R55", "R97", "L95", "L145"},
         {"R165 h1.1", "R55 h1.2", "R97 h1.3", "L95 h1.4", "L145 h1.5"}},
        {"second",
         SetsChartStyle::second(),
         {"R165", "R55", "R97", "L95", "L145"},
         {"R165 h3.0", "R55 h3.1", "R97 h3.2", "L95 h3.3", "L145 h3.4"}},
        {"print", SetsChartStyle::print(), {"R118", "R55", "R95", "L80", "L110"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        // With the three bar boxes off, the chart holds nothing but the measure lines, so layer
        // indexes match the order of the axes.
        const auto chart =
            buildSetsChart(threeSets(c.style.texts), true, boxes(0, 0, 0, 1), c.style);
        EXPECT_EQ(addedAxes(*chart), c.axes);
        EXPECT_EQ(titles(*chart), c.titles);
        // Stops the test here if a layer is absent, because the lines below index into the list
        // without a bounds check.
        ASSERT_EQ(chart->layers().size(), 5u);
        // Each line carries its measure's name whether or not its axis has a title.
        const QString e = c.style.texts(SessionTexts::Efficiency);
        EXPECT_EQ(chart->layers()[0].dataSets()[0].name, e);
        EXPECT_EQ(chart->layers()[0].lineWidth(), 3);
        // Index 2 is the stroke rate line, which is black.
        EXPECT_EQ(chart->layers()[2].dataSets()[0].colour, 0x000000);
    }
}

// Checks two things that depend on the form or the screen: which text names a set, and how many
// sets apart the axis labels stand.
TEST_F(SessionChartForms, SetLabelsAndTheirStepFollowTheForm) {
    const Log log = chartLog("Swim", {chartSet("0:01:00", 4, 16), chartSet("0:02:00", 8, 17)});
    // The second view names its sets as the first does.
    EXPECT_EQ(buildSetSeries(log, true, SessionTexts::second()).SetLabels,
              QStringList({"h1.0 1", "h1.0 2"}));
    EXPECT_EQ(buildSetSeries(log, true, SessionTexts::print()).SetLabels,
              QStringList({"h4.0 1", "h4.0 2"}));
    // Leaving the texts out gives the same labels as the screen form.
    EXPECT_EQ(buildSetSeries(log, true).SetLabels, QStringList({"h1.0 1", "h1.0 2"}));
    // The report form reads plain English although a language table is active.
    EXPECT_EQ(buildSetSeries(log, true, SessionTexts::report()).SetLabels,
              QStringList({"Set 1", "Set 2"}));

    struct Case {
        int screenWidth;
        int sets;
        bool pool;
        int step;
    };
    // The rows sit on both sides of each change of step. For the pool form the expected step is
    // the number of sets less one, divided by 15 at a width of 1024 or by 20 at 1025, rounded up.
    // So 31 sets at 1024 give 30 / 15 = 2, and 32 sets give 31 / 15, rounded up to 3.
    const Case cases[] = {
        {1024, 16, true, 1},
        {1024, 17, true, 2},
        {1024, 31, true, 2},
        {1024, 32, true, 3},
        {1025, 21, true, 1},
        {1025, 22, true, 2},
        {1025, 41, true, 2},
        {1025, 42, true, 3},
        // The stopwatch form labels every set.
        {1024, 50, false, 1},
        {1025, 50, false, 1},
    };
    // The same table is run for three styles, since the step depends on the screen width and the
    // number of sets and not on the form.
    for (const SetsChartStyle& style :
         {SetsChartStyle::second(), SetsChartStyle::print(), SetsChartStyle::report()}) {
        for (const Case& c : cases) {
            // Only durations and labels are filled. Distance and calories are ticked below while
            // their vectors stay empty, so the builder has to accept series of unequal length.
            SetSeries s;
            for (int n = 1; n <= c.sets; ++n) {
                s.SetDurations.push_back(60);
                s.SetLabels << setLabel(n, style.texts);
            }
            SessionChartOptions o = boxes(1, 1, 1);
            o.screenWidth = c.screenWidth;
            EXPECT_EQ(buildSetsChart(s, c.pool, o, style)->xAxis().labelStep(), c.step)
                << c.screenWidth << " " << c.sets << " " << c.pool;
        }
    }
}

// The canvas sizes lie below, near and above the 800 by 350 picture. The picture and its plot must
// come out the same for each, so neither may be worked out from the canvas.
TEST_F(SessionChartForms, ReportPicturesKeepTheirSizeOnAnyCanvas) {
    const Log hr = chartLog("SwimHR", {chartSet("0:02:00", 4, 16, {55, 60}, {100, 104}, "0:30")});
    const Log hrOnly = chartLog("HRChrono", {chartSet("0:02:00", 0, 0, {}, {100, 104})});
    for (const QSize canvas : {QSize(400, 250), QSize(900, 400), QSize(1600, 900)}) {
        SCOPED_TRACE(canvas.width());
        SessionChartOptions o = boxes(1, 1, 1, 1);
        o.logGraph = o.lapGraph = canvas;
        const SetSeries series = buildSetSeries(hr, true, SessionTexts::print());
        // Unlike the report form, the print form uses one plot area for both the pool chart and
        // the stopwatch chart.
        for (bool pool : {true, false}) {
            const auto sets = buildSetsChart(series, pool, o, SetsChartStyle::print());
            EXPECT_EQ(QSize(sets->width(), sets->height()), QSize(800, 350));
            EXPECT_EQ(sets->getPlotArea().getLeftX(), 150);
            EXPECT_EQ(sets->getPlotArea().getWidth(), 480);
            EXPECT_EQ(sets->getPlotArea().getHeight(), 274);
        }
        const auto laps = buildLapsChart(hr, buildLapSeries(const_cast<Log&>(hr), true), o,
                                         LapsChartStyle::print());
        EXPECT_EQ(QSize(laps->width(), laps->height()), QSize(800, 350));
        EXPECT_EQ(laps->getPlotArea().getLeftX(), 150);
        EXPECT_EQ(laps->getPlotArea().getTopY(), 10);
        EXPECT_EQ(laps->getPlotArea().getWidth(), 480);
        EXPECT_EQ(laps->getPlotArea().getHeight(), 300);
        // buildLapSeries takes a log that is not const, so each canvas gets a fresh copy and
        // starts from the same data.
        Log copy = hrOnly;
        const auto heartRate =
            buildLapsChart(copy, buildLapSeries(copy, true), o, LapsChartStyle::print());
        const PlotArea& p = heartRate->getPlotArea();
        // This log has samples but no laps, and its plot reaches 130 + 670 = 800, the right edge
        // of the picture. The laps chart above stops at 150 + 480 = 630 and leaves the rest for
        // the axes on the right.
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(130, 10, 670, 300));
        // The title can be absent, so it is checked before it is dereferenced.
        ASSERT_TRUE(heartRate->yAxis().title());
        EXPECT_EQ(heartRate->yAxis().title()->text, "h4.17");
        EXPECT_EQ(heartRate->yAxis().title()->alignment, kLeft);
    }
}

// Adds a log with two sets whose times can be worked out by hand. The first set runs from 0 to 120
// s and rests until 150 s; the second runs from 150 to 250 s and rests until 270 s. The expected
// lap times, rest zones and set marks in the derived tests all follow from these figures.
class LapsPrintChart : public SessionChartForms {
protected:
    // Two sets of 120 s (rest 30, laps 55 and 60) and 100 s (rest 20, laps 50 and 48).
    static Log twoSets(std::initializer_list<int> samples) {
        // The samples belong to the first set only; the second has none, so a test that passes an
        // empty list gets a log without any heart rate.
        return chartLog("SwimHR", {chartSet("0:02:00", 2, 16, {55, 60}, samples, "0:30"),
                                   chartSet("0:01:40", 2, 18, {50, 48}, {}, "0:20")});
    }
    static SessionChartOptions options(bool smooth = false) {
        SessionChartOptions o = boxes(1, 1, 1, 1);
        // The height matters for the zone names: their size is worked out from the 460 pixels less
        // 60, which leaves 400.
        o.lapGraph = QSize(900, 460);
        // This switch turns smoothing on: lap lines become splines.
        o.RadioButton1 = smooth;
        return o;
    }
};

TEST_F(LapsPrintChart, SetsLayGreyBandsMarksAndZoneNamesEachTime) {
    Log log = twoSets({100, 14, 15, 104});
    const LapSeries s = buildLapSeries(log, true);
    // Samples of 14 and 15 are dropped, so 15 itself counts as no reading.
    EXPECT_EQ(s.HeartRateValues, (std::vector<double>{100, 104}));
    // Samples stand 2 s apart, and a dropped one still uses up its time. The fourth sample
    // therefore stays at 3 * 2 = 6 s and does not move up to 2 s.
    EXPECT_EQ(s.HeartRateTimeValues, (std::vector<double>{0, 6}));
    // Lap times run on over the whole log, rests included. The first set gives 55 and 55 + 60 =
    // 115; the second starts at 150 and gives 150 + 50 = 200 and 200 + 48 = 248. The gap between
    // them keeps the lines of two sets from being joined.
    EXPECT_EQ(s.CumulativeLapTimes, (std::vector<double>{55, 115, N, 200, 248}));
    const auto chart = buildLapsChart(log, s, options(), LapsChartStyle::print());
    ASSERT_TRUE(chart);

    std::vector<std::pair<double, double>> rests;
    for (const Zone& z : chart->xAxis().zones()) {
        rests.emplace_back(z.from, z.to);
        EXPECT_EQ(z.colour, 0x80FF9966);
    }
    // The first rest is 120 to 150 s and the second 250 to 270 s. Work time gets no zone on this
    // axis.
    EXPECT_EQ(rests, (std::vector<std::pair<double, double>>{{120, 150}, {250, 270}}));
    // Zones 1, 3 and 5 in grey, once per set.
    std::vector<std::pair<double, double>> bands;
    for (const Zone& z : chart->yAxis().zones()) {
        bands.emplace_back(z.from, z.to);
        EXPECT_EQ(z.colour, 0x80CDCDCD);
    }
    // Zones 2 and 4, from 120 to 140 and from 160 to 180, are left unshaded, so neighbouring zones
    // can be told apart.
    const std::vector<std::pair<double, double>> once = {{0, 120}, {140, 160}, {180, 200}};
    std::vector<std::pair<double, double>> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(bands, twice);

    QStringList names;
    for (const Mark& m : chart->yAxis().marks()) {
        names << m.label.text;
        // 20 beats over 400 pixels for 200 beats, less 10.
        EXPECT_EQ(m.label.size, 30);
    }
    const QStringList zones = {"h4.12", "h4.13", "h4.14", "h4.15", "h4.16"};
    EXPECT_EQ(names, zones + zones);
    QStringList setMarks;
    // A set lays two marks on the time axis, and only the first has text, so the names alternate
    // with empty strings.
    for (const Mark& m : chart->xAxis().marks()) {
        setMarks << m.label.text;
    }
    EXPECT_EQ(setMarks, QStringList({"h4.0 1", "", "h4.0 2", ""}));
}

TEST_F(LapsPrintChart, WithoutHeartRateTheLowestZoneIsUnnamedAndTheChartUnframed) {
    Log log = twoSets({});
    const auto chart =
        buildLapsChart(log, buildLapSeries(log, true), options(), LapsChartStyle::print());
    ASSERT_TRUE(chart);
    QStringList names;
    for (const Mark& m : chart->yAxis().marks()) {
        names << m.label.text;
    }
    // The lowest zone keeps its mark with an empty text, so the count stays at five per set and
    // the other names keep their places.
    const QStringList zones = {"", "h4.13", "h4.14", "h4.15", "h4.16"};
    EXPECT_EQ(names, zones + zones);
    // Three grey bands for each of the two sets: the bands do not depend on there being samples.
    EXPECT_EQ(chart->yAxis().zones().size(), 6u);
    EXPECT_EQ(chart->edge(), kTransparent);
    // The screen form names no zone then and keeps its border.
    const auto screen =
        buildLapsChart(log, buildLapSeries(log, true), options(), LapsChartStyle::screen());
    EXPECT_TRUE(screen->yAxis().marks().empty());
    EXPECT_EQ(screen->edge(), 0x828790);
}

// Smoothing changes more than the kind of line. Strokes and speed take other names, h4.9 and
// h4.18, and stroke rate and efficiency change places in the drawing order. The heart rate trace
// stays a plain line either way.
TEST_F(LapsPrintChart, LapLayersStandAtThePrintOffsetsWithoutTitles) {
    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        Log log = twoSets({100, 104, 110});
        const auto chart = buildLapsChart(log, buildLapSeries(log, true), options(smooth),
                                          LapsChartStyle::print());
        EXPECT_EQ(titles(*chart), QStringList());
        const QString kind = smooth ? "spline " : "line ";
        const QString mark = smooth ? "" : "*";
        const QStringList plain = {
            "line y 3366ff h4.17",           kind + "L50 f5b800 h4.4" + mark,
            kind + "R80 0ab014 h4.1" + mark, kind + "y2 cc33ff h4.2" + mark,
            kind + "R42 000000 h4.3" + mark, kind + "L90 ff0000 h4.5" + mark,
        };
        const QStringList smoothed = {
            "line y 3366ff h4.17",    kind + "L50 f5b800 h4.9", kind + "R42 000000 h4.3",
            kind + "y2 cc33ff h4.18", kind + "R80 0ab014 h4.1", kind + "L90 ff0000 h4.5",
        };
        EXPECT_EQ(describe(*chart), smooth ? smoothed : plain);
        // The print form scales to the highest sample plus 5 percent, here 110 * 1.05 = 115.5. The
        // report form ends at the limit of zone 5 instead, so the two must not share this value.
        EXPECT_EQ(chart->yAxis().fixedHi(), 110 * 1.05);
    }
}

TEST(LapsViewPort, TheWindowKeepsItsLapsAndSamplesEndsIncludedAndTheGapsBetween) {
    // Laps at 55, 115 | 200, 248 and samples every 50 s from 0 to 250: 0 … 250 s in all.
    LapSeries whole;
    // The gap has to stand at the same index in each lap vector, because an index ties a lap's
    // time to its measures.
    whole.CumulativeLapTimes = {55, 115, N, 200, 248};
    whole.LapStrokes = {16, 16, N, 18, 18};
    // The other measures borrow the stroke figures. The test only needs vectors that run parallel
    // to the lap times.
    whole.LapEfficiency = whole.LapStrokeRate = whole.LapStrokeLength = whole.LapSpeed =
        whole.LapStrokes;
    whole.HeartRateTimeValues = {0, 50, 100, 150, 200, 250};
    whole.HeartRateValues = {100, 110, N, 130, 140, 150};
    // Each entry holds the set number, its start, its end and the end of its rest, in seconds.
    whole.timeline = {{1, 0, 120, 150}, {2, 150, 250, 270}};
    struct Case {
        const char* name;
        double left, width;
        std::vector<double> laps;
        std::vector<double> strokes;
        std::vector<double> samples;
        std::vector<double> rates;
    };
    // Left and width are fractions of the 250 s. A left of 0.4 and a width of 0.4 give 100 to 200
    // s, which keeps the sample at 100, the lap at 200 and the gap between the laps. A left of 0.5
    // and a width of 0.2 give 125 to 175 s, where no lap falls; the gap goes too, as it would
    // separate nothing.
    const Case cases[] = {
        {"whole",
         0,
         1,
         {55, 115, N, 200, 248},
         {16, 16, N, 18, 18},
         {0, 50, 100, 150, 200, 250},
         {100, 110, N, 130, 140, 150}},
        {"across the sets", 0.4, 0.4, {115, N, 200}, {16, N, 18}, {100, 150, 200}, {N, 130, 140}},
        // 0 to 115 s: the second set's gap is not left hanging.
        {"first set only", 0, 0.46, {55, 115}, {16, 16}, {0, 50, 100}, {100, 110, N}},
        {"between laps", 0.5, 0.2, {}, {}, {150}, {130}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chartkit::ViewPort v;
        v.setViewPortLeft(c.left);
        v.setViewPortWidth(c.width);
        const LapSeries cut = cutLapSeries(whole, v);
        EXPECT_EQ(cut.CumulativeLapTimes, c.laps);
        // Speed is checked by length alone, which is enough to show that it was cut together with
        // the lap times.
        EXPECT_EQ(cut.LapSpeed.size(), c.laps.size());
        EXPECT_EQ(cut.HeartRateTimeValues, c.samples);
        EXPECT_EQ(cut.HeartRateValues, c.rates);
        EXPECT_EQ(cut.LapStrokes, c.strokes);
        // The timeline is kept whole even when the window shows one set, so rests and set marks
        // outside the window are still known.
        EXPECT_EQ(cut.timeline.size(), 2u);
    }
    // Samples past the end of the rates are missing ones.
    LapSeries short_ = whole;
    // Four rates are left for six sample times. The window from 125 to 250 s takes in the samples
    // at 150, 200 and 250 s; the first still has its rate of 130, and the other two must come out
    // as gaps, not be read past the end of the vector.
    short_.HeartRateValues.resize(4);
    chartkit::ViewPort v;
    v.setViewPortLeft(0.5);
    v.setViewPortWidth(0.5);
    EXPECT_EQ(cutLapSeries(short_, v).HeartRateValues, (std::vector<double>{130, N, N}));
}

// The reports' pictures: 1000 × 780 on any canvas, in English whatever the language table.
class ReportCharts : public SessionChartForms {};

// Unlike the print form, the report titles a lone measure and the calories axis too. The calories
// axis beside distance stands at L50 here and at L40 in print.
TEST_F(ReportCharts, TheSetsPictureNamesAndTitlesEveryBarCombination) {
    const QString D = "3366ff", U = "ff6633", C = "00f039", H = "fff9ff01";
    struct Case {
        int distance, duration, calories;
        QStringList layers;
        QStringList titles;
    };
    const Case cases[] = {
        {1,
         1,
         1,
         {"bar y " + D + " Distance* " + U + " Duration* " + C + " Calories*",
          "bar y2 " + H + " Distance* " + H + " Duration* " + H + " Calories*",
          "line L50 " + H + " Calories " + H + " Distance " + H + " Duration"},
         {"y Distance\n(yds)", "y2 Duration", "L50 Calories\n(KCal)"}},
        {1,
         1,
         0,
         {"bar y " + D + " Distance* " + U + " Duration*",
          "bar y2 " + H + " Distance* " + H + " Duration*"},
         {"y Distance\n(yds)", "y2 Duration"}},
        {1,
         0,
         1,
         {"bar y " + D + " Distance* " + C + " Calories*",
          "bar L50 " + H + " Distance* " + H + " Calories*"},
         {"y Distance\n(yds)", "L50 Calories\n(KCal)"}},
        // Calories without distance stand on the primary axis.
        {0,
         1,
         1,
         {"bar y2 " + U + " Duration* " + C + " Calories*",
          "bar y " + H + " Duration* " + H + " Calories*"},
         {"y Calories\n(KCal)", "y2 Duration"}},
        {0, 0, 1, {"bar y " + C + " Calories*"}, {"y Calories\n(KCal)"}},
        {1, 0, 0, {"bar y " + D + " Distance*"}, {"y Distance\n(yds)"}},
        {0, 1, 0, {"bar y2 " + U + " Duration*"}, {"y2 Duration"}},
        {0, 0, 0, {}, {}},
    };
    const SetsChartStyle style = SetsChartStyle::report();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.distance) + std::to_string(c.duration) +
                     std::to_string(c.calories));
        SessionChartOptions o = boxes(c.distance, c.duration, c.calories);
        // The unit set here shows up in the title of the distance axis only, as "(yds)"; the names
        // of the bars do not carry it.
        o.Units = QStringLiteral("yds");
        const auto chart = buildSetsChart(threeSets(style.texts), true, o, style);
        EXPECT_EQ(describe(*chart), c.layers);
        EXPECT_EQ(titles(*chart), c.titles);
        // Bars of a set touch, and only the all-bars pairs are drawn with a line width.
        for (const Layer& layer : chart->layers()) {
            // Skips the layers that repeat the measures in the one placeholder colour; their gaps
            // and widths are not checked.
            if (layer.kind() == LayerKind::Bar && layer.dataSets()[0].colour != 0xFFF9FF01) {
                EXPECT_EQ(layer.barGap(), 0.01);
                EXPECT_EQ(layer.subBarGap(), kTouchBar);
                // The width depends on distance and duration together: ticking both gives 2, with
                // or without calories, while distance with calories gives 1.
                EXPECT_EQ(layer.lineWidth(), c.distance && c.duration ? 2 : 1);
            }
        }
    }
}

// Runs the measures chart and the stopwatch chart on a small and a large canvas; both must keep
// the 1000 by 780 picture.
TEST_F(ReportCharts, TheSetsPictureKeepsItsSizePlotAndMeasureAxes) {
    for (const QSize canvas : {QSize(400, 250), QSize(1600, 900)}) {
        SCOPED_TRACE(canvas.width());
        SessionChartOptions o = boxes(0, 0, 0, 1);
        o.logGraph = o.lapGraph = canvas;
        const SetsChartStyle style = SetsChartStyle::report();
        const auto chart = buildSetsChart(threeSets(style.texts), true, o, style);
        EXPECT_EQ(QSize(chart->width(), chart->height()), QSize(1000, 780));
        const PlotArea& p = chart->getPlotArea();
        // The plot ends at 230 + 543 = 773, which leaves 227 pixels on its right. The margins on
        // both sides make room for the measure axes, the farthest of which stand at L145 and R165.
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(230, 40, 543, 720));
        EXPECT_EQ(p.hGrid, 0xC0C0C0);
        // Stroke rate stands at R95 here, not at R97 as on the screen.
        EXPECT_EQ(describe(*chart),
                  QStringList({"line R165 0ab014 Efficiency*", "line R55 cc33ff Speed*",
                               "line R95 000000 Stroke Rate*", "line L95 f5b800 Strokes*",
                               "line L145 ff0000 Stroke Length*"}));
        EXPECT_EQ(titles(*chart), QStringList({"R165 Efficiency", "R55 Speed", "R95 Stroke Rate",
                                               "L95 Strokes", "L145 Stroke Length"}));
        for (const Layer& layer : chart->layers()) {
            EXPECT_EQ(layer.lineWidth(), 3);
        }
        EXPECT_EQ(chart->xAxis().labels(), QStringList({"Set 1", "Set 2", "Set 3"}));
        EXPECT_EQ(chart->background(), 0xFFFFFF);
        EXPECT_EQ(chart->edge(), 0x828790);

        // The stopwatch form: the durations alone, on a smaller plot.
        const auto durations = buildSetsChart(threeSets(style.texts), false, o, style);
        EXPECT_EQ(QSize(durations->width(), durations->height()), QSize(1000, 780));
        const PlotArea& d = durations->getPlotArea();
        EXPECT_EQ(QRect(d.x, d.y, d.width, d.height), QRect(60, 30, 600, 486));
        EXPECT_EQ(describe(*durations), QStringList({"bar y ff6633 Duration"}));
        EXPECT_EQ(titles(*durations), QStringList({"y Duration"}));
        EXPECT_EQ(durations->yAxis().title()->alignment, kTopLeft2);
        EXPECT_EQ(durations->yAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        EXPECT_EQ(durations->xAxis().labels(), QStringList({"Set 1", "Set 2", "Set 3"}));
    }
}

// An empty log must still give a chart with its axes, so that the picture keeps its layout.
TEST_F(ReportCharts, ALogWithoutSetsGetsItsAxesWithoutData) {
    const Log log = chartLog("Swim", {});
    const SetsChartStyle style = SetsChartStyle::report();
    const SetSeries series = buildSetSeries(log, true, style.texts);
    EXPECT_TRUE(series.SetLabels.isEmpty());
    for (const std::vector<double>* v :
         {&series.SetDistances, &series.SetDurations, &series.SetEfficiencies, &series.SetSpeeds,
          &series.SetStrokeRates, &series.SetStrokes, &series.SetStrokeLengths,
          &series.SetCalories}) {
        EXPECT_TRUE(v->empty());
    }
    const auto chart = buildSetsChart(series, true, boxes(1, 1, 1, 1), style);
    // Three bar measures and five line measures, each with a titled axis although there is nothing
    // to plot.
    EXPECT_EQ(titles(*chart).size(), 8);
    for (const Layer& layer : chart->layers()) {
        for (const DataSet& ds : layer.dataSets()) {
            EXPECT_TRUE(ds.values.empty());
        }
    }
    // The step must not fall to 0 when there are no sets to count.
    EXPECT_EQ(chart->xAxis().labelStep(), 1);
}

class ReportLapsChart : public LapsPrintChart {
protected:
    static std::unique_ptr<XYChart> report(Log& log, const SessionChartOptions& o) {
        return buildLapsChart(log, buildLapSeries(log, true), o, LapsChartStyle::report());
    }
    // Returns the limits of the zones in the order they were laid and checks the colour of each on
    // the way. It uses EXPECT because the ASSERT macros of GoogleTest can only stand in functions
    // that return void.
    static std::vector<std::pair<double, double>> zonesOf(const Axis& axis, Colour colour) {
        std::vector<std::pair<double, double>> out;
        for (const Zone& z : axis.zones()) {
            EXPECT_EQ(z.colour, colour);
            out.emplace_back(z.from, z.to);
        }
        return out;
    }
};

TEST_F(ReportLapsChart, EachSetLaysItsRestGreyBandsMarksAndEveryZoneName) {
    Log log = twoSets({100, 14, 15, 104});
    const auto chart = report(log, options());
    ASSERT_TRUE(chart);
    EXPECT_EQ(QSize(chart->width(), chart->height()), QSize(1000, 780));
    const PlotArea& p = chart->getPlotArea();
    EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(230, 40, 543, 720));
    EXPECT_EQ(p.background, kTransparent);
    // From 0 to zone 5's limit, not to the highest sample.
    EXPECT_EQ(chart->yAxis().fixedLo(), 0);
    EXPECT_EQ(chart->yAxis().fixedHi(), 200);
    ASSERT_TRUE(chart->yAxis().title());
    EXPECT_EQ(chart->yAxis().title()->text, "Heart Rate");
    EXPECT_EQ(chart->yAxis().title()->alignment, kTopLeft2);
    EXPECT_EQ(chart->yAxis().axisColour(), 0x3366FF);
    EXPECT_EQ(chart->xAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
    EXPECT_EQ(chart->background(), 0xFFFFFF);
    EXPECT_EQ(chart->edge(), 0x828790);

    EXPECT_EQ(zonesOf(chart->xAxis(), 0x80FF9966),
              (std::vector<std::pair<double, double>>{{120, 150}, {250, 270}}));
    const std::vector<std::pair<double, double>> once = {{0, 120}, {140, 160}, {180, 200}};
    std::vector<std::pair<double, double>> twice = once;
    twice.insert(twice.end(), once.begin(), once.end());
    EXPECT_EQ(zonesOf(chart->yAxis(), 0x80CDCDCD), twice);

    struct ZoneMark {
        QString text;
        double value;
        Colour text_colour;
    };
    // Each name stands in the middle of its zone: zone 1 from 0 to 120 at 60, zone 2 from 120 to
    // 140 at 130. Names on the grey bands are white, and names on the unshaded zones 2 and 4 take
    // the grey of the bands, so each can be read on its ground.
    const ZoneMark zone[] = {{"Zone 1", 60, 0xFFFFFF},
                             {"Zone 2", 130, 0x80CDCDCD},
                             {"Zone 3", 150, 0xFFFFFF},
                             {"Zone 4", 170, 0x80CDCDCD},
                             {"Zone 5", 190, 0xFFFFFF}};
    const auto& marks = chart->yAxis().marks();
    // Five zones for each of two sets. The count is asserted first, as the loop maps mark i to
    // zone i % 5: mark 7 is zone 3 of the second set.
    ASSERT_EQ(marks.size(), 10u);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const ZoneMark& z = zone[i % 5];
        SCOPED_TRACE(z.text.toStdString());
        EXPECT_EQ(marks[i].label.text, z.text);
        EXPECT_EQ(marks[i].value, z.value);
        EXPECT_EQ(marks[i].label.colour, z.text_colour);
        EXPECT_EQ(marks[i].lineColour, 0xFFFFFF);
        EXPECT_EQ(marks[i].label.alignment, kCenter);
        EXPECT_FALSE(marks[i].drawOnTop);
        // The narrowest zone, 20 beats, over the lap canvas's 460 pixels less 60, less 10.
        EXPECT_EQ(marks[i].label.size, 30);
    }
    QStringList setMarks;
    for (const Mark& m : chart->xAxis().marks()) {
        setMarks << m.label.text;
        EXPECT_EQ(m.lineWidth, 2);
        EXPECT_EQ(m.label.angle, 90);
    }
    EXPECT_EQ(setMarks, QStringList({"Set 1", "", "Set 2", ""}));
    // The mark that opens a set and the one that closes it differ in colour, which is what tells
    // them apart besides the text.
    EXPECT_EQ(chart->xAxis().marks()[0].lineColour, 0x333399);
    EXPECT_EQ(chart->xAxis().marks()[1].lineColour, 0xD04040);
}

TEST_F(ReportLapsChart, LapLayersFollowTheSmoothingSwitchOnTitledAxes) {
    struct Case {
        bool smooth;
        QStringList layers;
        QStringList titles;
    };
    // The titles follow the order in which the layers bring in their axes, after the two built-in
    // y axes. When smoothing swaps stroke rate and efficiency, their titles swap as well.
    const Case cases[] = {
        {false,
         {"line y 3366ff Heart Rate", "line L63 f5b800 Strokes*", "line R110 0ab014 Efficiency*",
          "line y2 cc33ff Speed*", "line R42 000000 Stroke Rate*",
          "line L113 ff0000 Stroke Length*"},
         {"y Heart Rate", "y2 Speed", "L63 Strokes", "R110 Efficiency", "R42 Stroke Rate",
          "L113 Stroke Length"}},
        {true,
         {"line y 3366ff Heart Rate", "spline L63 f5b800 Average Strokes",
          "spline R42 000000 Stroke Rate", "spline y2 cc33ff Average Speed",
          "spline R110 0ab014 Efficiency", "spline L113 ff0000 Stroke Length"},
         {"y Heart Rate", "y2 Speed", "L63 Strokes", "R42 Stroke Rate", "R110 Efficiency",
          "L113 Stroke Length"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.smooth);
        Log log = twoSets({100, 104, 110});
        const auto chart = report(log, options(c.smooth));
        EXPECT_EQ(describe(*chart), c.layers);
        EXPECT_EQ(titles(*chart), c.titles);
        // Starts at 1 because layer 0 is the heart rate trace, which has its own sample times. The
        // lap layers must share one x vector with the gap in it, smoothed or not.
        for (std::size_t i = 1; i < chart->layers().size(); ++i) {
            EXPECT_EQ(chart->layers()[i].xData(), (std::vector<double>{55, 115, N, 200, 248}));
        }
    }
    // A box in the mixed state adds nothing.
    Log log = twoSets({100, 104, 110});
    SessionChartOptions o = options();
    // Only the heart rate is left. The bar boxes are ticked as well, which shows that the laps
    // chart pays them no heed.
    o.boxes = {2, 2, 2, 2, 2, 1, 1, 1};
    EXPECT_EQ(describe(*report(log, o)), QStringList({"line y 3366ff Heart Rate"}));
}

// Here the report differs from the print form, which widens the plot for a heart rate log without
// laps. The report keeps one plot area, one scale and six layers whatever the log lacks.
TEST_F(ReportLapsChart, LogsWithoutLapsOrSamplesKeepTheLapsLayout) {
    struct Case {
        const char* name;
        Log log;
        std::size_t samples;
        std::size_t setMarks;
    };
    // The table is not const because building the lap series needs a log it can take by plain
    // reference.
    Case cases[] = {
        {"no sets", chartLog("SwimHR", {}), 0, 0},
        {"samples, no laps",
         chartLog("HRChrono", {chartSet("0:02:00", 0, 0, {}, {100, 104, 108}, "0:30")}), 3, 2},
        {"neither", chartLog("SwimHR", {chartSet("0:02:00", 0, 0, {}, {}, "0:30")}), 0, 2},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = report(c.log, options());
        ASSERT_TRUE(chart);
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(230, 40, 543, 720));
        ASSERT_TRUE(chart->yAxis().title());
        EXPECT_EQ(chart->yAxis().title()->text, "Heart Rate");
        EXPECT_EQ(chart->yAxis().fixedHi(), 200);
        const Layer& trace = chart->layers().at(0);
        EXPECT_EQ(trace.dataSets().at(0).values.size(), c.samples);
        EXPECT_EQ(trace.xData().size(), c.samples);
        EXPECT_EQ(chart->xAxis().marks().size(), c.setMarks);
        // With every set the five zones, the lowest named too.
        EXPECT_EQ(chart->yAxis().marks().size(), c.setMarks / 2 * 5);
        if (!chart->yAxis().marks().empty()) {
            EXPECT_EQ(chart->yAxis().marks()[0].label.text, "Zone 1");
        }
        // The heart rate trace and five lap layers exist even when empty. The loop below needs a
        // data set in each, and at() throws if one is absent.
        EXPECT_EQ(chart->layers().size(), 6u);
        for (std::size_t i = 1; i < chart->layers().size(); ++i) {
            EXPECT_TRUE(chart->layers()[i].dataSets().at(0).values.empty());
        }
    }
}

TEST_F(ReportLapsChart, ZoneLabelsStayReadableAndTheScaleSoundForOddLimits) {
    struct Case {
        const char* name;
        double zone5;
        int canvasHeight;
        int labelSize;
        bool fixedScale;
    };
    // Label size is the share of the canvas height that the narrowest zone takes, less 10, and no
    // smaller than 1. A canvas of 80 leaves 20 pixels, so 20 of 200 beats take 2, and 2 - 10 = -8
    // becomes 1. A canvas of 60 leaves no pixels at all. A zone 5 limit of 0 gives no height to
    // divide by, and then the scale is not fixed either.
    const Case cases[] = {
        {"no zone 5 limit", 0, 460, 1, false},
        {"a canvas no higher than its margin", 200, 60, 1, true},
        {"a small canvas", 200, 80, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log = twoSets({100, 104, 110});
        SessionChartOptions o = options();
        // Only the top limit changes; the other limits keep their defaults.
        o.zones.Zone5UpperLimit = c.zone5;
        o.lapGraph = QSize(900, c.canvasHeight);
        const auto chart = report(log, o);
        for (const Mark& m : chart->yAxis().marks()) {
            EXPECT_EQ(m.label.size, c.labelSize);
        }
        EXPECT_EQ(chart->yAxis().hasFixedScale(), c.fixedScale);
        EXPECT_EQ(QSize(chart->width(), chart->height()), QSize(1000, 780));
    }
}

}  // namespace
}  // namespace lanewise::charts
