#pragma once
// One drawing of the session chart, without pixels: finds the selected log, builds the sets
// chart and, for a heart-rate log swum in a pool, the lap series and the laps chart.

#include "charts/session/LapSeries.h"
#include "charts/session/SessionChartOptions.h"
#include "charts/session/SetSeries.h"
#include "model/Store.h"
#include "platform/chartkit/XYChart.h"

#include <memory>

namespace lanewise::charts {

struct SessionChartDrawing {
    // Null when no log is charted: the canvases keep their pictures.
    std::unique_ptr<chartkit::XYChart> sets;
    // Null when the log gets no laps chart, or has neither laps nor samples.
    std::unique_ptr<chartkit::XYChart> laps;
    // Empty unless the log takes the laps-chart path.
    LapSeries lapSeries;
};

// Writes the laps' AvgStrokes of a log that takes the laps-chart path where they are not
// their sets' Strokes (settledChartLog). Given `current` (lap series built from this log
// before), the laps chart is drawn from it, none are built, and `lapSeries` stays empty.
SessionChartDrawing drawSessionChart(Store& store, const ChartSelection& selection,
                                     const SessionChartOptions& options,
                                     const SessionChartStyles& styles = {},
                                     const LapSeries* current = nullptr);

}  // namespace lanewise::charts
