// The heart-rate zones charts as styles of the laps chart: what each form is built from (size,
// plot, layers, titles, zone bands and labels, set and time marks), and their pictures probed
// where the layout puts bands and marks.
#include "ChartDescription.h"
#include "SessionFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <cmath>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// Two sets of a minute with half a minute's rest, so the sets end at 60 and 150 seconds and
// their rests at 90 and 180; a log swum in open water, which the zones charts draw as well.
Log zonesLog(std::vector<int> first, std::vector<int> second) {
    Set a = chartSet("0:01:00", 2, 18, {30, 31}, {}, "0:30");
    Set b = chartSet("0:01:00", 2, 16, {29, 30}, {}, "0:30");
    for (int hr : first) {
        a.HeartRate.push_back({hr});
    }
    for (int hr : second) {
        b.HeartRate.push_back({hr});
    }
    return chartLog("SwimHR", {a, b}, 1, 0);
}

Log sampledLog() {
    return zonesLog({120, 130, 255}, {140, 150});
}

SessionChartOptions canvas(QSize lapGraph) {
    SessionChartOptions o;
    o.lapGraph = lapGraph;
    return o;
}

// Each x-axis mark in order: "S" a set's end with its text, "R" its rest's end, "T" a time
// mark, "-" after a dashed one.
QStringList xMarks(const XYChart& c) {
    QStringList out;
    for (const Mark& m : c.xAxis().marks()) {
        const QString at = QString::number(m.value);
        if (m.lineColour == 0x333399) {
            out << QStringLiteral("S%1 %2").arg(at, m.label.text);
        } else if (m.lineColour == 0xD04040) {
            out << QLatin1Char('R') + at;
        } else {
            out << QLatin1Char('T') + at + (m.lineColour >= kDashColorBase ? "-" : "");
        }
    }
    return out;
}

// Zone labels show their text alone: the kit's -1 in its 32-bit form draws no line.
constexpr Colour kNoLine = 0xFFFFFFFF;

struct FormCase {
    const char* name;
    LapsChartStyle style;
    QSize canvas;
    QSize size;
    QRect plot;
    int labelSize;
    int titleAlignment;
    int bandCopies;  // the five bands once, or with each of the two sets
    QStringList zoneNames;
    Colour zoneText;
    Colour zone1Line;
    Colour otherZoneLine;
    std::vector<int> times;  // the time marks, dashed and solid by turns, the last two solid
    Colour timeColour;
    bool timesPerSet;
    bool setMarkOnTop;
    int debugLines;  // the zone labels' branch, once a set
};

std::vector<FormCase> formCases() {
    const QStringList names = {"Zone 1", "Zone 2", "Zone 3", "Zone 4", "Zone 5"};
    const std::vector<int> test = {20, 60, 80, 120, 140, 180, 200, 240, 260, 300, 360};
    return {
        {"zones",
         LapsChartStyle::zones(),
         {600, 460},
         {600, 460},
         {65, 30, 510, 400},
         30,
         kTopLeft2,
         1,
         names,
         0x55777777,
         0xFFFFFF,
         kNoLine,
         test,
         0x777777,
         false,
         true,
         2},
        {"zones1",
         LapsChartStyle::zones1(),
         {600, 400},
         {600, 400},
         {65, 30, 510, 340},
         24,
         kTopLeft2,
         2,
         {"Zone 1 - 120", "Zone 2 - 140", "Zone 3 - 160", "Zone 4 - 180", "Zone 5 - 200"},
         0x55AAAAAA,
         0xFFFFFF,
         kNoLine,
         {30, 90, 120, 180, 210, 270, 300, 360, 390, 450, 510},
         0xAAAAAA,
         true,
         false,
         0},
        {"zones print",
         LapsChartStyle::zonesPrint(),
         {900, 700},
         {562, 260},
         {30, 20, 497, 218},
         10,
         kTopCenter,
         1,
         names,
         0x55777777,
         kNoLine,
         kNoLine,
         test,
         0x777777,
         false,
         true,
         2},
    };
}

class ZonesChart : public WithLanguageTable {};

TEST_F(ZonesChart, EachFormIsBuiltFromItsStyle) {
    const HeartRateZones z;
    const Colour bands[] = {0xCC001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        Log log = sampledLog();
        const LapSeries s = buildLapSeries(log, true);
        LogCapture capture;
        const auto chart = buildLapsChart(log, s, canvas(c.canvas), c.style);
        ASSERT_TRUE(chart);
        EXPECT_EQ(capture.count(QStringLiteral("ubound HeartRateValues<>-1")), c.debugLines);
        EXPECT_EQ(QSize(chart->width(), chart->height()), c.size);
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), c.plot);
        EXPECT_EQ(p.background, kTransparent);
        EXPECT_EQ(p.hGrid, 0xC0C0C0);

        // The heart rate alone, whatever the laps: no measure axes or layers.
        EXPECT_EQ(describe(*chart), QStringList{"line y 3366ff Heart Rate"});
        EXPECT_EQ(titles(*chart), QStringList{"y Heart Rate"});
        EXPECT_TRUE(addedAxes(*chart).isEmpty());
        EXPECT_EQ(chart->yAxis().title()->alignment, c.titleAlignment);
        EXPECT_EQ(chart->yAxis().axisColour(), 0x3366FF);
        EXPECT_DOUBLE_EQ(chart->yAxis().fixedHi(), 157.5);
        EXPECT_EQ(chart->layers()[0].xData(), s.HeartRateTimeValues);
        EXPECT_EQ(chart->xAxis().labelFormat(), QStringLiteral("{value|h:nn:ss}"));
        EXPECT_EQ(chart->background(), 0xFFFFFF);
        EXPECT_EQ(chart->edge(), 0x828790);

        const Axis& y = chart->yAxis();
        ASSERT_EQ(y.zones().size(), 5u * c.bandCopies);
        for (std::size_t i = 0; i < y.zones().size(); ++i) {
            EXPECT_EQ(y.zones()[i].colour, bands[i % 5]) << i;
            EXPECT_EQ(y.zones()[i].from, z.upper(int(i % 5)));
            EXPECT_EQ(y.zones()[i].to, z.upper(int(i % 5) + 1));
        }
        // Both sets label the five zones at their middles.
        ASSERT_EQ(y.marks().size(), 10u);
        const double middles[] = {60, 130, 150, 170, 190};
        for (std::size_t i = 0; i < 10; ++i) {
            const Mark& m = y.marks()[i];
            EXPECT_EQ(m.value, middles[i % 5]) << i;
            EXPECT_EQ(m.label.text, c.zoneNames[int(i % 5)]);
            EXPECT_EQ(m.label.size, c.labelSize);
            EXPECT_EQ(m.label.colour, c.zoneText);
            EXPECT_EQ(m.label.alignment, kCenter);
            EXPECT_FALSE(m.drawOnTop);
            EXPECT_EQ(m.lineColour, i % 5 == 0 ? c.zone1Line : c.otherZoneLine);
        }

        const Axis& x = chart->xAxis();
        ASSERT_EQ(x.zones().size(), 2u);
        EXPECT_EQ(x.zones()[1].from, 150);
        EXPECT_EQ(x.zones()[1].to, 180);
        EXPECT_EQ(x.zones()[1].colour, 0x80FF9966);
        QStringList times;
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            const bool dashed = i % 2 == 0 && i + 1 < c.times.size();
            times << QStringLiteral("T%1%2").arg(c.times[i]).arg(dashed ? "-" : "");
        }
        const QStringList set1 = {"S60 Set 1", "R90"};
        const QStringList set2 = {"S150 Set 2", "R180"};
        EXPECT_EQ(xMarks(*chart),
                  c.timesPerSet ? set1 + times + set2 + times : set1 + set2 + times);
        for (const Mark& m : x.marks()) {
            EXPECT_EQ(m.lineWidth, 1);
            EXPECT_EQ(m.drawOnTop, m.lineColour == 0x333399 ? c.setMarkOnTop : true);
            if (m.lineColour >= kDashColorBase) {
                const DashColour& dash = chart->dashColours().at(m.lineColour - kDashColorBase);
                EXPECT_EQ(dash.colour, c.timeColour);
                EXPECT_EQ(dash.dashes, (std::vector<int>{5, 5}));
            } else if (m.label.text.isEmpty() && m.lineColour != 0xD04040) {
                EXPECT_EQ(m.lineColour, c.timeColour);
            }
        }
    }
}

TEST_F(ZonesChart, WithoutHeartRateValuesEachSetLeavesOneBlankMark) {
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        // Laps, and samples that are markers or gaps only.
        Log log = zonesLog({14, 255}, {15});
        LogCapture capture;
        const auto chart =
            buildLapsChart(log, buildLapSeries(log, true), canvas(c.canvas), c.style);
        ASSERT_TRUE(chart);
        EXPECT_EQ(capture.count(QStringLiteral("else")), c.debugLines);
        const Axis& y = chart->yAxis();
        // The second view bands only a log with values; the others band every log.
        EXPECT_EQ(y.zones().size(), c.timesPerSet ? 0u : 5u);
        ASSERT_EQ(y.marks().size(), 2u);
        for (const Mark& m : y.marks()) {
            EXPECT_EQ(m.value, 60);
            EXPECT_TRUE(m.label.text.isEmpty());
            EXPECT_EQ(m.label.size, c.labelSize);
            EXPECT_EQ(m.lineColour, kNoLine);
        }
        // The laps alone still draw the heart-rate layout, on a scale of nothing.
        EXPECT_EQ(describe(*chart), QStringList{"line y 3366ff Heart Rate"});
        EXPECT_TRUE(chart->layers()[0].dataSets()[0].values.empty());
        EXPECT_FALSE(y.hasFixedScale());
    }
}

TEST_F(ZonesChart, OnlyTheSecondViewDrawsALogWithNeitherLapsNorSamples) {
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        Log log = chartLog("HRChrono", {chartSet("0:01:00", 0, 0, {}, {14}, "0:30")});
        const auto chart =
            buildLapsChart(log, buildLapSeries(log, true), canvas(c.canvas), c.style);
        ASSERT_EQ(bool(chart), c.timesPerSet);
        if (!chart) {
            continue;
        }
        // Its frame and marks alone, on the first plot area.
        const PlotArea& p = chart->getPlotArea();
        EXPECT_EQ(QRect(p.x, p.y, p.width, p.height), QRect(198, 40, 600 - 370, 400 - 60));
        EXPECT_TRUE(chart->layers().empty());
        EXPECT_FALSE(chart->yAxis().hasTitle());
        EXPECT_EQ(chart->background(), kBackgroundColor);
        EXPECT_EQ(chart->xAxis().marks().size(), 2u + 11u);
        EXPECT_EQ(chart->yAxis().marks().size(), 1u);
    }
}

// A value of the zone whose pixel lies clear of the grid lines and the label marks.
double clearValue(const AxisLayout& y, double lo, double hi, const std::vector<double>& marks) {
    for (double v = lo + 1; v < hi; v += 0.5) {
        const double at = y.pixel(v);
        bool clear = true;
        for (const Tick& t : y.ticks) {
            clear = clear && std::abs(t.pos - at) > 3;
        }
        for (double m : marks) {
            clear = clear && std::abs(y.pixel(m) - at) > 3;
        }
        if (clear) {
            return v;
        }
    }
    ADD_FAILURE() << "no clear place between " << lo << " and " << hi;
    return lo;
}

TEST_F(ZonesChart, PicturesShowTheBandsAndTheTestGrid) {
    // Samples across both sets, rising through the zones to zone 5 in the second set.
    std::vector<int> first;
    std::vector<int> second;
    for (int i = 0; i < 60; ++i) {
        first.push_back(100 + i);
    }
    for (int i = 0; i < 30; ++i) {
        second.push_back(165 + i);
    }
    for (const FormCase& c : formCases()) {
        SCOPED_TRACE(c.name);
        Log log = zonesLog(first, second);
        const auto chart =
            buildLapsChart(log, buildLapSeries(log, true), canvas(c.canvas), c.style);
        const QImage image = makeChartPicture(*chart);
        keepPicture(image,
                    QStringLiteral("zones-") + QString::fromLatin1(c.name).replace(' ', '-'));
        ASSERT_EQ(image.size(), c.size);
        EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
        const ChartLayout l = chart->layout();
        EXPECT_EQ(l.plot, c.plot);
        const AxisLayout& y = *l.axisOf(&chart->yAxis());
        const AxisLayout& x = *l.axisOf(&chart->xAxis());

        // The heart-rate title stands above the plot, inside the picture.
        int title = 0;
        for (int py = 1; py < l.plot.top() - 1; ++py) {
            for (int px = 1; px < l.plot.left() + 40; ++px) {
                const QColor ink(image.pixel(px, py));
                title += ink.blue() > 200 && ink.red() < 150;
            }
        }
        EXPECT_GT(title, 20);

        // Only zone 1's label on the canvas draws a line, white, at its middle; zone 4's draws
        // none.
        const int left = l.plot.left() + 3;
        int whiteLine = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            const int py = int(std::lround(y.pixel(60))) + dy;
            whiteLine += pixelAt(image, left, py) == 0xFFFFFFu;
            const QColor z4(image.pixel(left, int(std::lround(y.pixel(170))) + dy));
            EXPECT_EQ(z4.red(), 255) << dy;
            EXPECT_GT(z4.green(), 200) << dy;
        }
        EXPECT_EQ(whiteLine >= 1, c.zone1Line == 0xFFFFFF);

        // Zone 5's red band, as often as it was laid on the white background, beside the
        // plot's left edge where the trace runs low.
        const double z5 = clearValue(y, 180, 200, {190});
        const QColor red(image.pixel(l.plot.left() + 3, int(y.pixel(z5))));
        const double white = 255 * std::pow(0.8, c.bandCopies);
        EXPECT_EQ(red.red(), 255);
        EXPECT_NEAR(red.blue(), white, 3);
        EXPECT_NEAR(red.green(), white + 42 * (255 - white) / 255, 3);

        // The first time mark is dashed and the second solid, through zone 5's band.
        const auto greyIn = [&](double seconds) {
            int best = 0;
            for (int dx = -1; dx <= 1; ++dx) {
                const int px = int(std::lround(x.pixel(seconds))) + dx;
                int grey = 0;
                for (int py = int(y.pixel(199)); py <= int(y.pixel(181)); ++py) {
                    grey += pixelAt(image, px, py) == QRgb(c.timeColour);
                }
                best = std::max(best, grey);
            }
            return best;
        };
        const int span = int(y.pixel(181)) - int(y.pixel(199)) + 1;
        EXPECT_GT(greyIn(c.times[0]), span / 4);
        EXPECT_LT(greyIn(c.times[0]), span * 3 / 4);
        EXPECT_GE(greyIn(c.times[1]), span - 2);
    }
}

}  // namespace
}  // namespace lanewise::charts
