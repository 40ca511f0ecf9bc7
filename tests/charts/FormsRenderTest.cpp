// The report's pictures and the zoomed trend charts rendered: pixels probed where the layout
// puts the grey zone bands, bars and the plot's edge; PNGs kept for looking at.
#include "SessionFixtures.h"
#include "TrendFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetsChart.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

class FormsRender : public WithLanguageTable {
protected:
    static SessionChartOptions options(int measures) {
        SessionChartOptions o;
        o.logGraph = o.lapGraph = QSize(1000, 450);
        o.boxes = {measures, measures, measures, measures, measures, 1, 1, 1};
        return o;
    }
};

TEST_F(FormsRender, TheReportsLapsPictureGreysZonesOneThreeAndFive) {
    Log log = chartLog("SwimHR", {chartSet("0:02:00", 4, 16, {28, 30, 31, 29},
                                           {100, 110, 118, 125, 130, 134, 138, 140}, "0:30")});
    const auto chart =
        buildLapsChart(log, buildLapSeries(log, true), options(0), LapsChartStyle::print());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("print-laps"));
    ASSERT_EQ(image.size(), QSize(800, 350));
    const ChartLayout l = chart->layout();
    const AxisLayout& y = *l.axisOf(&chart->yAxis());
    // Just inside the plot's left edge, under the trace: 0x80CDCDCD over white in zone 1,
    // plain white in zone 2 above it.
    const int x = l.plot.x() + 3;
    const QColor zone1(image.pixel(x, int(y.pixel(30))));
    EXPECT_NEAR(zone1.red(), 230, 3);
    EXPECT_EQ(zone1.red(), zone1.blue());
    EXPECT_EQ(pixelAt(image, x, int(y.pixel(130))), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
}

TEST_F(FormsRender, TheReportsSetsPictureDrawsItsBarsAt800By350) {
    const Log log = chartLog("Swim", {chartSet("0:05:00", 12, 17), chartSet("0:04:00", 8, 18),
                                      chartSet("0:06:00", 16, 16)});
    SessionChartOptions o = options(1);
    o.logGraph = QSize(500, 300);  // a small window changes nothing of the picture
    const auto chart = buildSetsChart(buildSetSeries(log, true, SessionTexts::print()), true, o,
                                      SetsChartStyle::print());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("print-sets"));
    ASSERT_EQ(image.size(), QSize(800, 350));
    const ChartLayout l = chart->layout();
    EXPECT_EQ(l.plot, QRect(150, 36, 480, 274));
    // The distance bar of set 1 (the first bar layer's first set), low where no line runs.
    const QRect distance = l.dataSets[5].points[0].bar;
    EXPECT_EQ(pixelAt(image, distance.center().x(), distance.bottom() - 1), 0x3366FFu);
    const QRect calories = l.dataSets[7].points[0].bar;
    EXPECT_EQ(pixelAt(image, calories.center().x(), calories.bottom() - 1), 0x00F039u);
}

TEST_F(FormsRender, AZoomedProgressChartClipsToItsPlot) {
    DailyVolume days;
    for (int i = 0; i < 120; ++i) {
        days.dates.push_back(QDate(2023, 1, 1).addDays(3 * i));
        days.distance.push_back(1500 + (i % 7) * 150);
        days.duration.push_back(2400 + (i % 5) * 300);
        days.calories.push_back(300 + (i % 4) * 25);
    }
    TrendChartOptions o;
    o.RadioButton1 = false;
    o.RadioButton2 = true;
    o.canvas = o.logGraph = QSize(1000, 450);
    ViewPort v;
    v.setViewPortLeft(0.4);
    v.setViewPortWidth(0.2);
    v.setViewPortTop(0.25);
    v.setViewPortHeight(0.5);
    const auto chart = buildProgressChart(days, o, ProgressChartStyle::zoomed(), &v);
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("progress-zoomed"));
    const ChartLayout l = chart->layout();
    EXPECT_EQ(l.clip, l.plot);
    // The top of the distance scale: three quarters of the largest value plus a tenth.
    EXPECT_DOUBLE_EQ(chart->yAxis().fixedHi(), 2400 * 1.1 * 0.75);
    EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
}

TEST_F(FormsRender, TheReportsProgressAndTechniquePicturesDrawTheirMeasuresAt1000By780) {
    DailyVolume days;
    DailyTechnique tech;
    for (int i = 0; i < 30; ++i) {
        const QDate d = QDate(2023, 1, 1).addDays(5 * i);
        days.dates.push_back(d);
        days.distance.push_back(1500 + (i % 7) * 150);
        days.duration.push_back(2400 + (i % 5) * 300);
        days.calories.push_back(300 + (i % 4) * 25);
        tech.TechDates.push_back(d);
        tech.TechStrokes.push_back(16 + i % 3);
        tech.TechStrokeRate.push_back(30 + i % 4);
        tech.TechSpeed.push_back(110 + i % 5);
        tech.TechEfficiency.push_back(40 + i % 6);
        tech.TechStrokeLength.push_back(1.5 + (i % 3) * 0.1);
    }
    TrendChartOptions o;
    o.RadioButton1 = false;
    o.RadioButton2 = true;
    o.canvas = o.logGraph = QSize(600, 400);
    o.boxes.Calories3 = o.boxes.Distance3 = 0;
    o.boxes.Stroke3 = o.boxes.StrokeR3 = o.boxes.Speed3 = o.boxes.Efficiency3 = 0;
    struct Case {
        const char* name;
        std::unique_ptr<XYChart> chart;  // of the last measure alone
        QRect plot;
        QRgb lastColour;  // the last layer's, drawn over the others
    };
    Case cases[] = {
        {"report-progress", buildProgressChart(days, o, ProgressChartStyle::report()),
         QRect(110, 40, 825, 720), 0xFF6633},
        {"report-technique", buildTechniqueChart(tech, o, TechniqueChartStyle::report()),
         QRect(110, 40, 675, 720), 0xFF0000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = makeChartPicture(*c.chart);
        keepPicture(image, QString::fromLatin1(c.name));
        ASSERT_EQ(image.size(), QSize(1000, 780));
        const ChartLayout l = c.chart->layout();
        EXPECT_EQ(l.plot, c.plot);
        // Its diamond on the second day, above the x axis.
        const QPointF at = l.dataSets.back().points.at(1).at;
        EXPECT_EQ(pixelAt(image, int(at.x()), int(at.y())), c.lastColour);
        EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
    }
}

TEST_F(FormsRender, TheReportsSetsPicturesDrawTheirBarsAt1000By780) {
    const Log log = chartLog("Swim", {chartSet("0:05:00", 12, 17), chartSet("0:04:00", 8, 18),
                                      chartSet("0:06:00", 16, 16)});
    SessionChartOptions o = options(1);
    o.logGraph = QSize(500, 300);  // a small window changes nothing of the picture
    const SetsChartStyle style = SetsChartStyle::report();
    const SetSeries series = buildSetSeries(log, true, style.texts);
    struct Case {
        const char* name;
        bool pool;
        QRect plot;
        int bars;  // the data set of the first visible bars
        QRgb colour;
    };
    const Case cases[] = {
        {"report-sets", true, QRect(230, 40, 543, 720), 5, 0x3366FF},
        {"report-durations", false, QRect(60, 30, 600, 486), 0, 0xFF6633},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = buildSetsChart(series, c.pool, o, style);
        const QImage image = makeChartPicture(*chart);
        keepPicture(image, QString::fromLatin1(c.name));
        ASSERT_EQ(image.size(), QSize(1000, 780));
        const ChartLayout l = chart->layout();
        EXPECT_EQ(l.plot, c.plot);
        // Set 1's bar, low where no line runs.
        const QRect bar = l.dataSets[c.bars].points[0].bar;
        EXPECT_EQ(pixelAt(image, bar.center().x(), bar.bottom() - 1), c.colour);
        EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
        EXPECT_EQ(pixelAt(image, 999, 779), 0x828790u);
    }
}

TEST_F(FormsRender, TheReportsLapsPictureGreysItsZonesOncePerSetAndShadesTheRests) {
    // Samples every 2 s through both sets and the rest between, low in zone 1.
    Set first = chartSet("0:02:00", 4, 16, {28, 30, 31, 29}, {}, "0:30");
    Set second = chartSet("0:02:00", 4, 17, {29, 30, 31, 30}, {}, "0:30");
    for (int i = 0; i < 75; ++i) {
        first.HeartRate.push_back({100 + i % 3});
        second.HeartRate.push_back({104 + i % 3});
    }
    Log log = chartLog("SwimHR", {first, second});
    SessionChartOptions o = options(0);  // the trace alone over its zones and rests
    o.lapGraph = QSize(600, 300);
    const auto chart = buildLapsChart(log, buildLapSeries(log, true), o, LapsChartStyle::report());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("report-laps"));
    ASSERT_EQ(image.size(), QSize(1000, 780));
    const ChartLayout l = chart->layout();
    EXPECT_EQ(l.plot, QRect(230, 40, 543, 720));
    const AxisLayout& x = *l.axisOf(&chart->xAxis());
    const AxisLayout& y = *l.axisOf(&chart->yAxis());
    // Zone 1 just inside the plot's left edge, under the trace: two half-transparent greys
    // over white, one for each set.
    const QColor zone1(image.pixel(l.plot.x() + 3, int(y.pixel(30))));
    EXPECT_NEAR(zone1.red(), 217, 3);
    EXPECT_EQ(zone1.red(), zone1.blue());
    // The first rest, 120 to 150 s, in zone 2: half 0xFF9966 over white.
    const QColor rest(image.pixel(int(x.pixel(135)), int(y.pixel(125))));
    EXPECT_EQ(rest.red(), 255);
    EXPECT_NEAR(rest.green(), 204, 3);
    EXPECT_NEAR(rest.blue(), 178, 3);
    // Zone 2 outside the rests stays white.
    EXPECT_EQ(pixelAt(image, int(x.pixel(60)), int(y.pixel(125))), 0xFFFFFFu);
    EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
}

}  // namespace
}  // namespace lanewise::charts
