#pragma once
// The builders of the progress, technique and monthly totals charts: series in, a chart
// description out. Nothing here draws; the window renders what these build.

#include "charts/trends/DaySeries.h"
#include "charts/trends/MonthTotals.h"
#include "charts/trends/TrendChartOptions.h"
#include "platform/chartkit/XYChart.h"

#include <QStringList>
#include <memory>

namespace lanewise::charts {

// Distance, duration and calories per day, each on an axis of its own.
std::unique_ptr<chartkit::XYChart> buildProgressChart(const DailyVolume& series,
                                                      const TrendChartOptions& options);

// The five technique measures per day, each on an axis of its own.
std::unique_ptr<chartkit::XYChart> buildTechniqueChart(const DailyTechnique& series,
                                                       const TrendChartOptions& options);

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
