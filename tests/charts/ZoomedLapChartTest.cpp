// The lap chart within the lap canvas's view port: which logs it draws, what it reads of the
// window's lap series and leaves alone, its frame, scales, layers and hot spots, its picture.
#include "SessionChartHub.h"
#include "SessionFixtures.h"
#include "charts/session/LapSeries.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// Short name for the gap marker, to keep the series tables below readable.
constexpr double N = kNoValue;

// Three sets of 60, 90 and 30 seconds with rests of 15, 0 and 20 seconds, heart rate in set 1.
Log threeSets(const QString& type = QStringLiteral("SwimHR"), bool firstSetSamples = true) {
    // An empty sample list for set 1 still leaves the 140 in set 2, so the log as a whole has
    // heart rate either way. The empty rest text of set 2 makes a rest of no length.
    return chartLog(type, {chartSet("0:01:00", 2, 12, {30, 30},
                                    firstSetSamples ? std::initializer_list<int>{120, 160, 150}
                                                    : std::initializer_list<int>{},
                                    "0:15"),
                           chartSet("0:01:30", 3, 15, {30, 30, 30}, {140}, ""),
                           chartSet("0:00:30", 1, 14, {30}, {}, "0:20")});
}

// The window's lap series as the session chart leaves them: heart rate, then laps.
struct Series {
    // The hr values pair with hrTimes, and strokes with laps, index by index. Times are in seconds
    // from the start, laps being running totals rather than single lap times.
    std::vector<double> hr;
    std::vector<double> hrTimes;
    std::vector<double> laps;
    std::vector<double> strokes;
};

void give(ChartHub& hub, const Series& s) {
    hub.series[0] = s.hr;
    hub.series[1] = s.hrTimes;
    hub.series[2] = s.laps;
    // Slots 3 to 7 hold the five lap measures. All get the same values, so one expected scale
    // serves for every measure.
    for (int i = 3; i < 8; ++i) {
        hub.series[i] = s.strokes;
    }
}

// The gap in the heart rate and the 0 in the strokes are there on purpose: neither may upset the
// maximum from which a scale is made, 160 and 15 here.
const Series kSeries{{120, 160, 150, N}, {0, 2, 4, 6}, {30, 60, 90, 120}, {12, 15, 0, 14}};

// Arguments are fractions of the whole chart, sideways first; top counts from the upper edge.
// Without the last two the view covers the full height, so only the time range is narrowed.
ViewPort view(double left, double width, double top = 0, double height = 1) {
    ViewPort v = wholeRangeViewPort();
    v.setViewPortLeft(left);
    v.setViewPortWidth(width);
    v.setViewPortTop(top);
    v.setViewPortHeight(height);
    return v;
}

class ZoomedLapChart : public WithNumberedTexts {
protected:
    ChartHub hub;

    // The base class is set up first. After this the hub has a log that can be drawn and series to
    // match, so a test changes just what it is about.
    void SetUp() override {
        WithNumberedTexts::SetUp();
        hub.store = chartStore({threeSets()});
        give(hub, kSeries);
    }

    // Draws the chart and hands it, while it is shown, to the check.
    void drawn(const std::function<void(const XYChart&)>& check) {
        // Counts the callbacks. Without the count a chart that was never shown would skip the
        // check and the test would pass having looked at nothing.
        int shown = 0;
        // The check runs inside the callback because the chart is only lent for that time; a check
        // must not keep a reference to it.
        hub.window.onLapChart = [&](const XYChart& c) {
            ++shown;
            check(c);
        };
        hub.chart1();
        EXPECT_EQ(shown, 1);
    }

    // A layer as "line <axis> <colour> <name><* with diamonds> <width>".
    static QStringList layers(const XYChart& c) {
        QStringList out;
        for (const Layer& layer : c.layers()) {
            const Axis* axis = layer.yAxis();
            // useY2 is asked first, then a layer without an axis, or with the main one, counts as
            // "y". Any other axis is named by its side and offset, so a left axis at 63 reads
            // "L63".
            const QString on = layer.useY2() ? QStringLiteral("y2")
                               : !axis || axis == &c.yAxis()
                                   ? QStringLiteral("y")
                                   : QStringLiteral("%1%2")
                                         .arg(axis->side() == kLeft ? "L" : "R")
                                         .arg(axis->offset());
            const DataSet& ds = layer.dataSets().front();
            // The colour is padded to six hex digits, so black reads 000000 and 0x0AB014 reads
            // 0ab014. Only the first data set of a layer is described.
            out << QStringLiteral("%1 %2 %3 %4%5 %6")
                       .arg(layer.kind() == LayerKind::Line ? "line" : "other", on)
                       .arg(ds.colour, 6, 16, QLatin1Char('0'))
                       .arg(ds.name, ds.symbol == kDiamondSymbol ? "*" : "")
                       .arg(layer.lineWidth());
        }
        return out;
    }
};

TEST_F(ZoomedLapChart, OnlyTheCurrentUsersHeartRateLogWithASetOneIsDrawn) {
    Log deleted = threeSets();
    deleted.Edited = QStringLiteral("Deleted");
    Log noSetOne = threeSets();
    // Empties set 1 and leaves sets 2 and 3, so the log still has sets but not the one the chart
    // asks for.
    noSetOne.setno[1].reset();
    struct Case {
        const char* name;
        Store store;
        QDate day;
        int reallog;
        int user;
        bool drawn;
    };
    // Not const, because the loop moves each store into its hub. One row differs from a log that
    // can be drawn in one respect, so a failure points at a single condition.
    Case cases[] = {
        {"a heart-rate swim", chartStore({threeSets()}), kChartDay, 0, 1, true},
        {"a heart-rate stopwatch log", chartStore({threeSets("HRChrono")}), kChartDay, 0, 1, true},
        {"a type in other letters", chartStore({threeSets("swimhr")}), kChartDay, 0, 1, true},
        {"open water", chartStore({chartLog("SwimHR", {chartSet("0:01:00", 0, 0)}, 1, 1.0)}),
         kChartDay, 0, 1, true},
        {"a swim", chartStore({threeSets("Swim")}), kChartDay, 0, 1, false},
        {"a stopwatch log", chartStore({threeSets("Chrono")}), kChartDay, 0, 1, false},
        {"no year", chartStore({threeSets()}), kChartDay.addYears(1), 0, 1, false},
        {"no day", chartStore({threeSets()}), kChartDay.addDays(1), 0, 1, false},
        {"another user", chartStore({threeSets()}), kChartDay, 0, 2, false},
        {"deleted", chartStore({deleted}), kChartDay, 0, 1, false},
        {"past the day's logs", chartStore({threeSets()}), kChartDay, 1, 1, false},
        {"no set 1", chartStore({noSetOne}), kChartDay, 0, 1, false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A hub of its own rather than the fixture's, so the image map, the handler and the plot
        // area start out untouched for each row.
        ChartHub h;
        give(h, kSeries);
        h.store = std::move(c.store);
        h.drawlogdate = QDateTime(c.day, QTime(9, 0));
        h.reallog = c.reallog;
        h.UserNumber = c.user;
        // This view runs past the right end: 0.9 + 0.3 = 1.2. Its left edge has to be pulled back
        // to 1 - 0.3 = 0.7, which the check below expects for declined logs too.
        h.viewport = view(0.9, 0.3);
        // Set before drawing, so a declined chart has to clear the flag, not merely leave it
        // unset.
        h.LapChartIsZoomed = true;
        h.chart1();
        // A chart declined leaves nothing zoomed behind.
        EXPECT_EQ(h.LapChartIsZoomed, c.drawn);
        // The view port is made whole before anything else, drawn or not.
        EXPECT_DOUBLE_EQ(h.viewport.getViewPortLeft(), 0.7);
        EXPECT_EQ(h.window.lapCharts, c.drawn ? 1 : 0);
        // The old map must survive a refusal, since the canvas still shows the chart it belongs
        // to. The handler and the plot area likewise stay unset until a chart is shown.
        EXPECT_EQ(h.ImageMapStringLap == QStringLiteral("old laps map"), !c.drawn);
        EXPECT_EQ(h.mImageMapHandlerLap.has_value(), c.drawn);
        EXPECT_EQ(h.viewport.plotArea().isNull(), !c.drawn);
        EXPECT_EQ(h.window.logCharts, 0);
    }
}

TEST_F(ZoomedLapChart, TheWindowsSeriesTheLogAndTheZoomStayAsTheyWere) {
    // A reference into the hub's store, so the checks below look at the very log the chart was
    // drawn from and not at a copy.
    Log& log = *hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0});
    // A marker value: if drawing worked out the lap figures again and wrote them into the log, the
    // 7 would be gone.
    log.set(1)->LapDur[0].AvgStrokes = 7;
    // A view that lies wholly inside the chart, 0.25 + 0.5 being below 1 both ways, so there is
    // nothing to pull back and the edges must come out unchanged.
    hub.viewport = view(0.25, 0.5, 0.25, 0.5);
    hub.chart1();
    ASSERT_EQ(hub.window.lapCharts, 1);
    // The chart cuts and scales the series for its view, so it has to work on copies. A cut made
    // in place would lose the rest of the data for the next redraw.
    EXPECT_EQ(hub.series[0], kSeries.hr);
    EXPECT_EQ(hub.series[1], kSeries.hrTimes);
    EXPECT_EQ(hub.series[2], kSeries.laps);
    for (int i = 3; i < 8; ++i) {
        EXPECT_EQ(hub.series[i], kSeries.strokes) << i;
    }
    EXPECT_EQ(log.set(1)->LapDur[0].AvgStrokes, 7);
    EXPECT_TRUE(hub.LapChartIsZoomed);
    EXPECT_TRUE(hub.window.calls.empty());  // no zoom controls reset
    EXPECT_DOUBLE_EQ(hub.viewport.getViewPortLeft(), 0.25);
    EXPECT_DOUBLE_EQ(hub.viewport.getViewPortTop(), 0.25);
}

TEST_F(ZoomedLapChart, EachSetGetsItsRestBandMarksAndTheZoneLabels) {
    drawn([](const XYChart& c) {
        const Axis& x = c.xAxis();
        ASSERT_EQ(x.zones().size(), 3u);
        // Each set starts where the rest before it ended. Set 1 ends at 60 and rests until 75; set
        // 2 ends at 75 + 90 = 165 with no rest; set 3 ends at 165 + 30 = 195 and rests until 215.
        // The rest of no length still gets its band and both marks, so the count stays three.
        const double rests[3][2] = {{60, 75}, {165, 165}, {195, 215}};
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(x.zones()[i].from, rests[i][0]) << i;
            EXPECT_EQ(x.zones()[i].to, rests[i][1]) << i;
            EXPECT_EQ(x.zones()[i].colour, 0x80FF9966);
            // Marks come in pairs, the end of the set and then the end of its rest, so set i has
            // marks 2i and 2i + 1. Only the first of a pair carries a label, with set numbers
            // counting from 1.
            const Mark& set = x.marks()[2 * i];
            const Mark& rest = x.marks()[2 * i + 1];
            EXPECT_EQ(set.value, rests[i][0]);
            EXPECT_EQ(set.label.text, QStringLiteral("z0 %1").arg(i + 1));
            EXPECT_EQ(set.lineColour, 0x333399);
            EXPECT_EQ(rest.value, rests[i][1]);
            EXPECT_TRUE(rest.label.text.isEmpty());
            EXPECT_EQ(rest.lineColour, 0xD04040);
            for (const Mark* m : {&set, &rest}) {
                EXPECT_EQ(m->lineWidth, 2);
                EXPECT_EQ(m->label.alignment, kLeft);
                EXPECT_EQ(m->label.angle, 90);
            }
        }
        // Three sets: the five zone names three times over, in the middle of their bands.
        const Axis& y = c.yAxis();
        ASSERT_EQ(y.marks().size(), 15u);
        // The midpoints follow from the zone limits 120, 140, 160, 180 and 200: the first zone
        // runs from 0, so its middle is 60, the next is (120 + 140) / 2 = 130, and so on.
        const double middles[5] = {60, 130, 150, 170, 190};
        const Colour texts[5] = {0xFFFFFF, 0x80CDCDCD, 0xFFFFFF, 0x80CDCDCD, 0xFFFFFF};
        for (std::size_t i = 0; i < 15; ++i) {
            // The five labels repeat in order, once for each set, so the remainder by 5 picks the
            // zone.
            const Mark& m = y.marks()[i];
            EXPECT_EQ(m.value, middles[i % 5]) << i;
            EXPECT_EQ(m.label.text, QStringLiteral("z%1").arg(i % 5 + 2)) << i;
            EXPECT_EQ(m.label.colour, texts[i % 5]) << i;
            EXPECT_EQ(m.label.size, 24);
            EXPECT_EQ(m.label.alignment, kCenter);
            EXPECT_FALSE(m.drawOnTop);
        }
    });
}

TEST_F(ZoomedLapChart, TheZoneLabelSizeFollowsTheNarrowestZoneAndTheCanvas) {
    // The size is the height in pixels of the narrowest zone less 10, with the plot 60 pixels
    // lower than the canvas. For limits up to 200 on a canvas of 400 the narrowest zone is 20: 20
    // / (200 / 340) = 34, giving 24. At 300 the plot has 240 pixels and the same zone gives 24 -
    // 10 = 14. In the last row 15 / (200 / 340) = 25.5, and 15.5 comes out as 15.
    const struct {
        HeartRateZones zones;
        int height;
        double size;
    } cases[] = {
        {{120, 140, 160, 180, 200}, 400, 24}, {{120, 140, 160, 180, 200}, 300, 14},
        {{120, 150, 160, 200, 210}, 400, 6},   // narrowest 10: 10 / (210 / 340) - 10
        {{120, 110, 160, 180, 200}, 400, 24},  // a negative width is passed over
        {{15, 140, 160, 180, 200}, 400, 15},   // zone 1 itself is the narrowest
    };
    for (const auto& c : cases) {
        ChartHub h;
        give(h, kSeries);
        h.store = chartStore({threeSets()});
        h.zones = c.zones;
        h.window.lapGraph = QSize(900, c.height);
        // No row expects 0, so a chart that was not shown fails the comparison below.
        double size = 0;
        h.window.onLapChart = [&](const XYChart& chart) {
            size = chart.yAxis().marks().front().label.size;
        };
        h.chart1();
        EXPECT_EQ(size, c.size) << c.zones.Zone1UpperLimit << " " << c.height;
    }
}

TEST_F(ZoomedLapChart, BandsAndTheHeartRateScaleFollowTheViewsTopAndHeight) {
    const struct {
        const char* name;
        bool firstSetSamples;
        ViewPort viewport;
        std::size_t bands;
        Colour plot;
        // The full scale is the largest heart rate plus a tenth, 160 * 1.1 = 176. The view cuts it
        // from the top: with top 0.25 and height 0.5 it runs from 176 * 0.25 = 44 up to 176 * 0.75
        // = 132. Left and width play no part.
        double lo, hi;
    } cases[] = {
        // 160 is the largest value below 100000: the scale runs to 176.
        {"whole", true, view(0, 1), 5, -1, 0, 176},
        {"the middle half", true, view(0, 1, 0.25, 0.5), 5, -1, 44, 132},
        {"a sideways zoom keeps the scale", true, view(0.5, 0.25), 5, -1, 0, 176},
        {"no samples in set 1: grey, no bands", false, view(0, 1), 0, 0xAAB8B8B8, 0, 176},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the log changes here, while the window's series stay the same. That is why the last
        // row loses its bands yet keeps the scale to 176: the bands depend on the samples of set
        // 1, the scale on the series.
        hub.store = chartStore({threeSets("SwimHR", c.firstSetSamples)});
        hub.viewport = c.viewport;
        drawn([&](const XYChart& chart) {
            const Axis& y = chart.yAxis();
            ASSERT_EQ(y.zones().size(), c.bands);
            const Colour colours[] = {0xCC001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
            // The index counts from 0 and the zones from 1. A band's upper end is its zone's
            // limit, not cut to the part of the scale in view.
            for (std::size_t i = 0; i < c.bands; ++i) {
                EXPECT_EQ(y.zones()[i].colour, colours[i]);
                EXPECT_EQ(y.zones()[i].to, HeartRateZones{}.upper(int(i) + 1));
            }
            const PlotArea& p = chart.getPlotArea();
            EXPECT_EQ(p.background, c.plot);
            // With laps present the plot leaves room for the measures' axes at both sides: 370
            // pixels of the width and 60 of the height go to the margins.
            EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(198, 40, 900 - 370, 400 - 60));
            EXPECT_TRUE(chart.clipping());
            EXPECT_EQ(chart.clipMargin(), 0);
            EXPECT_DOUBLE_EQ(y.fixedLo(), c.lo);
            EXPECT_DOUBLE_EQ(y.fixedHi(), c.hi);
            ASSERT_TRUE(y.title());
            EXPECT_EQ(y.title()->text, QStringLiteral("z7"));
            EXPECT_EQ(y.title()->alignment, kTopLeft2);
            EXPECT_EQ(y.axisColour(), 0x3366FF);
            EXPECT_EQ(chart.background(), 0xFFFFFF);
            EXPECT_EQ(chart.edge(), 0x828790);
            EXPECT_EQ(chart.xAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        });
    }
}

TEST_F(ZoomedLapChart, EachMeasureIsScaledFromItsWholeSeriesAndTheViewsTopAndHeight) {
    const struct {
        const char* name;
        std::vector<double> strokes;
        ViewPort viewport;
        // Again the largest value plus a tenth: 15 gives 16.5 and 40 gives 44. Top 0 with height
        // 0.5 is the upper half of the scale, 22 to 44; top 0.25 gives 44 * 0.25 = 11 to 44 * 0.75
        // = 33. Values of 100000 and up, gaps and negatives do not count, and with nothing above 0
        // the scale is 0 to 0.
        double lo, hi;
    } cases[] = {
        {"whole", {12, 15, 0, 14}, view(0, 1), 0, 16.5},
        {"the middle half", {40, 20, 30, 10}, view(0, 1, 0.25, 0.5), 11, 33},
        {"the upper half", {40, 20, 30, 10}, view(0, 1, 0, 0.5), 22, 44},
        // Only the laps from 60 s on are shown; the scale still counts the 15 at 30 s.
        {"a sideways zoom keeps the scale", {15, 12, 0, 14}, view(0.5, 0.5), 0, 16.5},
        {"100000 is left out, 99999.5 is not",
         {100000, 99999.5, N, -5},
         view(0, 1),
         0,
         99999.5 * 1.1},
        {"nothing above 0", {0, -3, N, 0}, view(0, 1), 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        give(hub, {kSeries.hr, kSeries.hrTimes, kSeries.laps, c.strokes});
        hub.viewport = c.viewport;
        drawn([&](const XYChart& chart) {
            // Four measures have added axes and the fifth uses the second y axis. The count is
            // asserted because the list below indexes the added axes directly.
            ASSERT_EQ(chart.addedAxes().size(), 4u);
            for (const Axis* axis :
                 {&chart.addedAxes()[0], &chart.addedAxes()[1], &chart.addedAxes()[2],
                  &chart.addedAxes()[3], &chart.yAxis2()}) {
                EXPECT_DOUBLE_EQ(axis->fixedLo(), c.lo);
                EXPECT_DOUBLE_EQ(axis->fixedHi(), c.hi);
            }
        });
    }
}

TEST_F(ZoomedLapChart, MeasureLinesAreRawWideAndMarkedWhateverTheSmoothing) {
    const struct {
        const char* name;
        // The first two rows differ only in this flag and expect the same layers, so smoothing
        // must not reach the lines of this chart.
        bool smoothing;
        LayerBoxes boxes;
        QStringList layers;
    } cases[] = {
        {"all five",
         false,
         {},
         {"line y 3366ff z7 1", "line L63 f5b800 z8* 3", "line R110 0ab014 z9* 3",
          "line y2 cc33ff z10* 3", "line R42 000000 z11* 3", "line L113 ff0000 z12* 3"}},
        {"all five, smoothing on",
         true,
         {},
         {"line y 3366ff z7 1", "line L63 f5b800 z8* 3", "line R110 0ab014 z9* 3",
          "line y2 cc33ff z10* 3", "line R42 000000 z11* 3", "line L113 ff0000 z12* 3"}},
        {"speed alone", false, {0, 1, 0, 0, 0}, {"line y 3366ff z7 1", "line y2 cc33ff z10* 3"}},
        {"mixed boxes add nothing", false, {2, 2, 2, 2, 2}, {"line y 3366ff z7 1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        hub.window.smoothing = c.smoothing;
        hub.window.boxes = c.boxes;
        drawn([&](const XYChart& chart) {
            EXPECT_EQ(layers(chart), c.layers);
            // The four added axes in the order they are made. Colour cc33ff is absent because its
            // measure is drawn on the second y axis, which is checked further down by its title.
            const Colour colours[] = {0xF5B800, 0x0AB014, 0x000000, 0xFF0000};
            const int offsets[] = {63, 110, 42, 113};
            const QString titles[] = {"z8", "z9", "z11", "z12"};
            // Six layers are the heart rate and all five measures. The other rows expect no added
            // axes at all, and the loop is then skipped.
            const bool all = c.layers.size() == 6;
            ASSERT_EQ(chart.addedAxes().size(), all ? 4u : 0u);
            for (std::size_t i = 0; all && i < 4; ++i) {
                const Axis& a = chart.addedAxes()[i];
                EXPECT_EQ(a.offset(), offsets[i]);
                EXPECT_EQ(a.axisColour(), colours[i]);
                EXPECT_EQ(a.title()->text, titles[i]);
                EXPECT_EQ(a.title()->alignment, a.side() == kLeft ? kTopLeft2 : kTopRight2);
            }
            // In these rows a second layer is present exactly when the measure on the second y
            // axis is, so the layer count tells whether that axis needs a title.
            EXPECT_EQ(chart.yAxis2().hasTitle(), c.layers.size() > 1);
        });
    }
}

TEST_F(ZoomedLapChart, SeriesAreCutToTheViewsTimeRangeEndsIncludedGapsKept) {
    // Both time series end at 200, so the right half of the view is 100 to 200, and the points at
    // exactly 100 and 200 are kept. The log's own length of 215 is not used: half of that, 107.5,
    // would drop the points at 100.
    give(hub, {{100, 110, 120, 130, 140},
               {0, 50, 100, 150, 200},
               {50, 100, N, 150, 200},
               {10, 11, N, 12, 13}});
    hub.viewport = view(0.5, 0.5);
    drawn([](const XYChart& chart) {
        const Layer& hr = chart.layers()[0];
        EXPECT_EQ(hr.xData(), (std::vector<double>{100, 150, 200}));
        EXPECT_EQ(hr.dataSets()[0].values, (std::vector<double>{120, 130, 140}));
        const Layer& strokes = chart.layers()[1];
        // The gap has no time to compare with the range, yet it is kept in its place with its
        // value, or the line would run straight from 100 to 150. The comparison relies on kNoValue
        // being equal to itself, as a NaN would not be.
        EXPECT_EQ(strokes.xData(), (std::vector<double>{100, N, 150, 200}));
        EXPECT_EQ(strokes.dataSets()[0].values, (std::vector<double>{11, N, 12, 13}));
        // Every set keeps its band and marks, shown or not.
        EXPECT_EQ(chart.xAxis().zones().size(), 3u);
    });
}

TEST_F(ZoomedLapChart, HeartRateAloneGetsTheWidePlotAndNoMeasures) {
    // The log still has its laps; it is the empty lap series in the window that makes this a chart
    // of heart rate alone.
    give(hub, {{100, 110, 120, 130}, {0, 2, 4, 6}, {}, {}});
    hub.viewport = view(0.5, 0.5);
    drawn([](const XYChart& chart) {
        const PlotArea& p = chart.getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(65, 30, 900 - 90, 400 - 60));
        EXPECT_EQ(p.background, kTransparent);
        EXPECT_EQ(layers(chart), QStringList{"line y 3366ff z7 1"});
        // The samples end at 6, so the right half starts at 3: the sample at 2 falls out and those
        // at 4 and 6 remain.
        EXPECT_EQ(chart.layers()[0].xData(), (std::vector<double>{4, 6}));
        EXPECT_TRUE(chart.addedAxes().empty());
        EXPECT_EQ(chart.xAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
    });
}

TEST_F(ZoomedLapChart, WithNeitherSamplesNorLapsTheCanvasKeepsItsChart) {
    // The store still holds a log that passes the other conditions, so the chart is declined here
    // because of the empty series alone.
    give(hub, {{}, {}, {}, {}});
    hub.chart1();
    EXPECT_EQ(hub.window.lapCharts, 0);
    EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
    EXPECT_FALSE(hub.mImageMapHandlerLap);
    EXPECT_TRUE(hub.viewport.plotArea().isNull());
}

TEST_F(ZoomedLapChart, TheShownChartLeavesItsHotSpotsAndMetrics) {
    hub.window.boxes = {0, 0, 0, 1, 0};  // strokes alone
    hub.chart1();
    ASSERT_TRUE(hub.mImageMapHandlerLap);
    const std::vector<HotSpot>& spots = hub.mImageMapHandlerLap->hotSpots();
    // The map text and the handler are two forms of the same hot spots, so their counts must
    // agree.
    EXPECT_EQ(parseImageMap(hub.ImageMapStringLap).size(), spots.size());
    EXPECT_EQ(hub.viewport.plotArea(), QRect(198, 40, 900 - 370, 400 - 60));
    // The hot spot of a point is where the point is drawn: its name and value are the tip's.
    const auto strokes = std::find_if(spots.begin(), spots.end(), [](const HotSpot& h) {
        return h.name == QStringLiteral("z8") && h.x == 60;
    });
    // Asserted, as the iterator is dereferenced below.
    ASSERT_NE(strokes, spots.end());
    EXPECT_EQ(strokes->value, 15);
    EXPECT_EQ(strokes->path, QStringLiteral("myurl"));
    // Asking at the centre of the spot's area must lead back to the same spot. getHotSpot numbers
    // from 1, hence the 1 added to the index.
    EXPECT_EQ(
        hub.mImageMapHandlerLap->getHotSpot(strokes->area.center().x(), strokes->area.center().y()),
        int(strokes - spots.begin()) + 1);
}

TEST_F(ZoomedLapChart, ThePictureShowsZoneOneBehindTheLines) {
    // A real log's series as the session chart leaves them, zoomed to the middle half.
    Log log = threeSets();
    const LapSeries s = buildLapSeries(log, true);
    // The slots are fixed by position: heart rate, its times, lap times, then strokes, efficiency,
    // stroke rate, stroke length and speed. Two measures swapped here would be drawn in each
    // other's colour and on each other's axis.
    hub.series[0] = s.HeartRateValues;
    hub.series[1] = s.HeartRateTimeValues;
    hub.series[2] = s.CumulativeLapTimes;
    hub.series[3] = s.LapStrokes;
    hub.series[4] = s.LapEfficiency;
    hub.series[5] = s.LapStrokeRate;
    hub.series[6] = s.LapStrokeLength;
    hub.series[7] = s.LapSpeed;
    hub.viewport = view(0, 1, 0.25, 0.5);
    drawn([](const XYChart& chart) {
        const QImage image = makeChartPicture(chart);
        keepPicture(image, QStringLiteral("laps-zoomed"));
        const ChartLayout l = chart.layout();
        // Zone 1 at a fifth of its strength over white, just inside the plot's left edge,
        // where no line or mark passes.
        const AxisLayout* y = l.axisOf(&chart.yAxis());
        ASSERT_TRUE(y);
        std::vector<double> major;
        // Only ticks marked major are collected. They are sorted because the lowest two are needed
        // and the layout's own order is not relied on.
        for (const Tick& t : y->ticks) {
            if (t.major) {
                major.push_back(t.value);
            }
        }
        std::sort(major.begin(), major.end());
        ASSERT_GE(major.size(), 2u);
        ASSERT_LT(major[1], 120);  // the lowest grid lines lie in zone 1, below the trace
        const int x = l.plot.x() + 3;
        // Halfway between the two lowest grid lines, so the pixel sampled shows the band and not a
        // grid line.
        const int at = int(y->pixel((major[0] + major[1]) / 2));
        const QColor c(image.pixel(x, at));
        // The band colour is 0xCC001EFF. Its first byte makes it four fifths transparent, so over
        // white red is 0.8 * 255 = 204, green 204 + 0.2 * 30 = 210, and blue stays 255. Red and
        // green may be off by 2 from rounding in the blend; blue is full in both colours and must
        // match exactly.
        EXPECT_NEAR(c.red(), 204, 2);
        EXPECT_NEAR(c.green(), 210, 2);
        EXPECT_EQ(c.blue(), 255);
    });
}

}  // namespace
}  // namespace lanewise::charts
