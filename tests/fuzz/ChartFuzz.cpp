/*
 * Turns fuzz bytes into chart options and view ports, and runs a chart through layout, painting,
 * hot spots and metrics. The helpers draw from one shared input in turn, so adding, dropping or
 * reordering a draw changes what a saved input means. drawChart discards the results, so it
 * exercises the calls without comparing what they return.
 */
#include "ChartFuzz.h"

#include "FuzzSupport.h"

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"

#include <QImage>
#include <QPainter>
#include <QPicture>

namespace lanewise::fuzz {

charts::LayerBoxes anyBoxes(FuzzedDataProvider& input) {
    const auto box = [&input] { return input.ConsumeIntegralInRange<int>(0, 2); };
    charts::LayerBoxes b;
    b.Efficiency3 = box();
    b.Speed3 = box();
    b.StrokeR3 = box();
    b.Stroke3 = box();
    b.StrokeL3 = box();
    b.Distance3 = box();
    b.Duration3 = box();
    b.Calories3 = box();
    return b;
}

charts::HeartRateZones anyZones(FuzzedDataProvider& input) {
    charts::HeartRateZones z;
    if (input.ConsumeBool()) {
        return z;
    }
    const bool any = input.ConsumeBool();
    // Each limit is drawn on its own, so the five need not ascend: 180 may be followed by 90.
    for (double* limit : {&z.Zone1UpperLimit, &z.Zone2UpperLimit, &z.Zone3UpperLimit,
                          &z.Zone4UpperLimit, &z.Zone5UpperLimit}) {
        *limit = any ? extremeDouble(input) : input.ConsumeIntegralInRange<int>(0, 255);
    }
    return z;
}

QSize anyCanvas(FuzzedDataProvider& input) {
    // 600 by 400 is listed twice, which gives it two of the seven picks.
    return input.PickValueInArray({QSize(600, 400), QSize(600, 400), QSize(800, 350), QSize(1, 1),
                                   QSize(0, 0), QSize(40, 30), QSize(1200, 300)});
}

chartkit::ViewPort anyViewPort(FuzzedDataProvider& input) {
    chartkit::ViewPort v = chartkit::wholeRangeViewPort();
    // The numbers match margins of 198, 40, 172 and 20 on a 600 by 400 canvas: 600 - 198 - 172 =
    // 230 and 400 - 40 - 20 = 340.
    v.setChartMetrics(QStringLiteral("plot=198,40,230,340;x=0,1"));
    const int moves = input.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < moves; ++i) {
        // Points may fall outside a 600 by 400 canvas, by up to 50 at the left, top and bottom and
        // 100 at the right.
        const int x = input.ConsumeIntegralInRange<int>(-50, 700);
        const int y = input.ConsumeIntegralInRange<int>(-50, 450);
        switch (input.ConsumeIntegralInRange<int>(0, 3)) {
            case 0:
                v.zoomAt(chartkit::kDirectionHorizontalVertical, x, y, 2.0);
                break;
            case 1:
                v.zoomAt(chartkit::kDirectionHorizontalVertical, x, y, 0.5);
                break;
            case 2:
                v.zoomTo(chartkit::kDirectionHorizontalVertical, x, y,
                         input.ConsumeIntegralInRange<int>(-50, 700),
                         input.ConsumeIntegralInRange<int>(-50, 450));
                break;
            default:
                v.startDrag();
                // The subtraction gives both signs: -350 to 400 across, -250 to 250 down.
                v.dragTo(chartkit::kDirectionHorizontalVertical, x - 300, y - 200);
                break;
        }
    }
    v.validateViewPort();
    return v;
}

void drawChart(chartkit::XYChart& chart, FuzzedDataProvider& input) {
    chartkit::PaintRules rules;
    rules.plainDenseLines = input.ConsumeBool();
    rules.skipHiddenLines = input.ConsumeBool();
    rules.reuseStaticLayers = input.ConsumeBool();
    rules.plainCoveredLines = input.ConsumeBool();
    rules.repaintChangedSeries = input.ConsumeBool();
    const chartkit::ChartLayout layout = chart.layout();
    chartkit::makeChartPicture(layout, rules);
    // The second bool is drawn only when the rule is on, so that rule shifts every later draw.
    if (rules.reuseStaticLayers && input.ConsumeBool()) {
        chartkit::makeChartPicture(layout, rules);
    }
    chart.getHotSpots(QStringLiteral("clickable"));
    chart.getChartMetrics();
    if (input.ConsumeBool()) {
        // As the graph report keeps it and plays it onto its page.
        QPicture drawing;
        {
            // The inner scope ends this painter, completing the recording before it is played.
            QPainter painter(&drawing);
            chartkit::drawChart(painter, layout, rules);
        }
        QImage page(QSize(200, 100), QImage::Format_RGB32);
        QPainter painter(&page);
        // At a quarter, 600 by 400 becomes 150 by 100 and fits the page, while a 1200 wide chart
        // becomes 300 and is clipped.
        painter.scale(0.25, 0.25);
        painter.drawPicture(0, 0, drawing);
    }
}

}  // namespace lanewise::fuzz
