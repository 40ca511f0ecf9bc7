#pragma once
// The laps and heart-rate chart: heart-rate zone bands and labels behind, each set's rest
// band and marks, the heart-rate trace and one line per checked measure over the laps.

#include "charts/session/LapSeries.h"
#include "charts/session/SessionChartOptions.h"
#include "platform/chartkit/ViewPort.h"
#include "platform/chartkit/XYChart.h"

#include <memory>

namespace lanewise::charts {

// The zone labels' text size: the narrowest zone's height in pixels less 10, on a scale from
// 0 to zone 5's limit over `divisor` pixels; never below 1.
int zoneLabelSize(const HeartRateZones& zones, int divisor);

// The top of a scale from 0: the highest value above 0 and below the ceiling, plus the
// headroom (the canvas's heart-rate scale: below 10,000,000, plus 5 %).
double heartRateTop(const std::vector<double>& values, double headroom = 0.05,
                    double ceiling = 10000000);

// Null when the log has neither laps nor heart-rate samples: nothing is drawn then. With a
// view port only the part of the series within its time window is drawn, and the heart-rate
// and measure scales, each from its whole series, show the view's top and height.
std::unique_ptr<chartkit::XYChart> buildLapsChart(const Log& log, const LapSeries& series,
                                                  const SessionChartOptions& options,
                                                  const LapsChartStyle& style,
                                                  const chartkit::ViewPort* viewport = nullptr);

}  // namespace lanewise::charts
