#pragma once
// The chart of a log's sets: for pool-set logs up to five measure lines on axes of their own
// and the bars the distance, duration and calories boxes choose; for other logs the sets'
// durations.

#include "charts/session/SessionChartOptions.h"
#include "charts/session/SetSeries.h"
#include "platform/chartkit/XYChart.h"

#include <memory>

namespace lanewise::charts {

// The branch the three bar boxes choose, 'A' to 'G', or 0 when no bar box is checked.
char barBranch(const LayerBoxes& boxes);

// The label step of the x axis for a number of sets on a screen width; 1 labels every set.
int setLabelStep(int sets, int screenWidth);

std::unique_ptr<chartkit::XYChart> buildSetsChart(const SetSeries& series, bool poolSetLog,
                                                  const SessionChartOptions& options,
                                                  const SetsChartStyle& style);

}  // namespace lanewise::charts
