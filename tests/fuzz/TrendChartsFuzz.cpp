// The progress and technique charts over extreme stores: the day series of a user, of every
// stroke or one, in either unit, drawn smoothed, raw or not at all, in every form the
// canvases and reports draw, whole or within a view port, every one laid out and painted;
// a zoomed one dragged a few steps too.
#include "ChartFuzz.h"
#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "charts/trends/DaySeries.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"

using namespace lanewise;
using namespace lanewise::charts;

namespace {

// The forms the canvases and reports draw.
ProgressChartStyle anyProgressStyle(FuzzedDataProvider& input) {
    return input.PickValueInArray({ProgressChartStyle::screen(), ProgressChartStyle::zoomed(),
                                   ProgressChartStyle::print(), ProgressChartStyle::report()});
}

TechniqueChartStyle anyTechniqueStyle(FuzzedDataProvider& input) {
    return input.PickValueInArray({TechniqueChartStyle::screen(), TechniqueChartStyle::zoomed(),
                                   TechniqueChartStyle::print(), TechniqueChartStyle::report()});
}

void drawTrendCharts(FuzzedDataProvider& input) {
    TrendChartOptions options;
    options.boxes = fuzz::anyBoxes(input);
    options.RadioButton1 = input.ConsumeBool();
    options.RadioButton2 = input.ConsumeBool();
    options.StrokeFilter2 = QString::fromLatin1(input.PickValueInArray({"", "Free", "fly", "IM"}));
    options.canvas = fuzz::anyCanvas(input);
    options.logGraph = input.ConsumeBool() ? options.canvas : fuzz::anyCanvas(input);
    DayFilter filter;
    filter.UserNumber = input.ConsumeBool() ? 1 : fuzz::extremeInt(input);
    filter.strokeType = options.StrokeFilter2;
    filter.Metric = input.ConsumeBool();
    filter.negativeCalories = input.ConsumeBool();
    options.Units = filter.Metric ? QStringLiteral("m") : QStringLiteral("yd");
    const ProgressChartStyle progressStyle = anyProgressStyle(input);
    const TechniqueChartStyle techniqueStyle = anyTechniqueStyle(input);
    const bool zoomed = input.ConsumeBool();
    const chartkit::ViewPort viewport =
        input.ConsumeBool() ? chartkit::wholeRangeViewPort() : fuzz::anyViewPort(input);

    const Store store = fuzz::extremeStore(input);
    daySeriesYears(store, filter);
    const DailySeries series = collectDailySeries(store, filter);
    const auto progress =
        buildProgressChart(series.volume, options, progressStyle, zoomed ? &viewport : nullptr);
    fuzz::drawChart(*progress, input);
    const auto technique = buildTechniqueChart(series.technique, options, techniqueStyle,
                                               zoomed ? &viewport : nullptr);
    fuzz::drawChart(*technique, input);
    if (!zoomed) {
        return;
    }
    // A drag of the zoomed charts: each step painted again from the last picture where the
    // scales stay.
    chartkit::ViewPort dragged = viewport;
    dragged.setChartMetrics(progress->layout().chartMetrics());
    dragged.startDrag();
    const int steps = input.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < steps; ++i) {
        dragged.dragTo(chartkit::kDirectionHorizontalVertical,
                       input.ConsumeIntegralInRange<int>(-400, 400),
                       input.ConsumeIntegralInRange<int>(-40, 40));
        const bool ofProgress = input.ConsumeBool();
        const auto step =
            ofProgress ? buildProgressChart(series.volume, options, progressStyle, &dragged)
                       : buildTechniqueChart(series.technique, options, techniqueStyle, &dragged);
        fuzz::drawChart(*step, input);
    }
}

}  // namespace

LANEWISE_DRAWING_FUZZ_TARGET(drawTrendCharts)
