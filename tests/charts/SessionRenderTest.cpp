// The session charts rendered at a usual canvas size: pixels probed where the layout puts
// bars, gaps and zone bands; PNGs kept for looking at.
#include "SessionFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetsChart.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

class SessionRender : public WithLanguageTable {
protected:
    SessionChartOptions options(bool smooth = false) {
        SessionChartOptions o;
        o.logGraph = QSize(1000, 450);
        o.lapGraph = QSize(1000, 450);
        o.RadioButton1 = smooth;
        return o;
    }
};

TEST_F(SessionRender, SetsChartBarsStandInTheirSetsWithAGapBetween) {
    const Log log = poolChartLog();
    const SetSeries s = buildSetSeries(log, true);
    const auto chart = buildSetsChart(s, true, options(), SetsChartStyle::screen());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("sets-all-boxes"));
    const ChartLayout l = chart->layout();
    EXPECT_EQ(pixelAt(image, 0, 0), 0x828790u);
    EXPECT_EQ(pixelAt(image, 999, 449), 0x828790u);
    // The distance bar of set 1, low down where no line passes.
    const QRect distance = l.dataSets[5].points[0].bar;
    EXPECT_EQ(pixelAt(image, distance.center().x(), distance.bottom() - 1), 0x3366FFu);
    // Set 1's calories bar touches set 2's distance bar but for the 0.01 gap.
    const QRect calories1 = l.dataSets[7].points[0].bar;
    const QRect distance2 = l.dataSets[5].points[1].bar;
    EXPECT_EQ(pixelAt(image, calories1.center().x(), calories1.bottom() - 1), 0x00F039u);
    ASSERT_GT(distance2.left() - calories1.right(), 1);
    EXPECT_EQ(pixelAt(image, calories1.right() + 1, calories1.bottom() - 1), 0xFFFFFFu);
}

TEST_F(SessionRender, OtherLogsAndImperialUnitsRender) {
    SessionChartOptions o = options();
    o.Metric = false;
    o.Units = QStringLiteral("yds");
    const Log log = chartLog("HRChrono", {chartSet("0:05:00", 0, 0), chartSet("0:02:30", 0, 0)});
    const auto chart =
        buildSetsChart(buildSetSeries(log, false), false, o, SetsChartStyle::screen());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("sets-other-type"));
    const QRect bar = chart->layout().dataSets[0].points[1].bar;
    EXPECT_EQ(pixelAt(image, bar.center().x(), bar.center().y()), 0xFF6633u);
}

TEST_F(SessionRender, LapsChartBlendsItsZonesBehindTheLines) {
    for (bool smooth : {false, true}) {
        Log log = poolChartLog();
        const LapSeries s = buildLapSeries(log, true);
        const auto chart = buildLapsChart(log, s, options(smooth), LapsChartStyle::screen());
        const QImage image = makeChartPicture(*chart);
        keepPicture(image, smooth ? QStringLiteral("laps-smoothed") : QStringLiteral("laps-raw"));
        const ChartLayout l = chart->layout();
        EXPECT_EQ(chart->yAxis().getMaxValue(), 180 * 1.05);
        // Zone 1, transparency 0xEE, over white, just inside the plot's left edge and above
        // the axis: where no line or mark passes.
        const int x = l.plot.x() + 3;
        const int y = int(l.axisOf(&chart->yAxis())->pixel(10));
        const QColor c(image.pixel(x, y));
        EXPECT_NEAR(c.red(), 238, 2);
        EXPECT_NEAR(c.green(), 240, 2);
        EXPECT_EQ(c.blue(), 255);
    }
}

TEST_F(SessionRender, HeartRateOnlyRenders) {
    Log log =
        chartLog("SwimHR", {chartSet("0:05:00", 0, 0, {}, {100, 110, 120, 14, 130, 255, 125})});
    const auto chart =
        buildLapsChart(log, buildLapSeries(log, true), options(), LapsChartStyle::screen());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("laps-heart-rate-only"));
    EXPECT_EQ(pixelAt(image, 0, 200), 0x828790u);
}

}  // namespace
}  // namespace lanewise::charts
