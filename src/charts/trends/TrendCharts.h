#pragma once
// The builders of the progress, technique and monthly totals charts: series in, a chart
// description out. Nothing here draws; the window renders what these build.

#include "charts/ViewPortCut.h"
#include "charts/trends/DaySeries.h"
#include "charts/trends/MonthTotals.h"
#include "charts/trends/TrendChartOptions.h"
#include "platform/chartkit/ViewPort.h"
#include "platform/chartkit/XYChart.h"

#include <QStringList>
#include <memory>

namespace lanewise::charts {

// Distance, duration and calories per day, each on an axis of its own. With a view port the
// raw lines show only the days within its dates, and each scale is the view port's cut of
// 0 to the measure's largest value (below 100000) plus a tenth; the smoothed curves always
// show every day.
std::unique_ptr<chartkit::XYChart> buildProgressChart(
    const DailyVolume& series, const TrendChartOptions& options,
    const ProgressChartStyle& style = ProgressChartStyle::screen(),
    const chartkit::ViewPort* viewport = nullptr);

// The five technique measures per day, each on an axis of its own. With a view port the raw
// lines show only the days within its dates, each on the view port's cut of its own scale:
// 0 to the largest value plus a tenth, or, with a stroke filter, the smallest to the largest
// value plus a tenth of their difference.
std::unique_ptr<chartkit::XYChart> buildTechniqueChart(
    const DailyTechnique& series, const TrendChartOptions& options,
    const TechniqueChartStyle& style = TechniqueChartStyle::screen(),
    const chartkit::ViewPort* viewport = nullptr);

// A measure's scale on a zoomed progress or technique chart, from its whole series; only the
// technique chart's stroke filter (filtered) starts it at the smallest value. Traced, a
// filtered scale writes its largest value and the view port's top and height to the debug
// log.
ValueScale techniqueScale(const std::vector<double>& values, bool filtered,
                          const chartkit::ViewPort& viewport, bool traced = false);

// Which of the eight bar layouts the distance, duration and calories boxes choose: 1 all
// three, 2 distance and duration, 3 distance and calories, 4 duration and calories, 5
// calories, 6 distance, 7 duration, 8 none. Only a checked box counts.
int monthLayout(const LayerBoxes& boxes);

// The month labels of a form, January first.
QStringList monthLabels(MonthChartStyle::MonthLabels labels);

// The first count characters of a text, a character outside the basic plane counting once.
QString firstCharacters(const QString& text, int count);

std::unique_ptr<chartkit::XYChart> buildMonthChart(const MonthTotals& totals,
                                                   const TrendChartOptions& options,
                                                   const MonthChartStyle& style);

}  // namespace lanewise::charts
