#pragma once
// What the chart targets share: options and view ports from the input, and a chart drawn as
// its window draws it.

#include "charts/session/SessionChartOptions.h"
#include "platform/chartkit/ViewPort.h"
#include "platform/chartkit/XYChart.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace lanewise::fuzz {

// The layer boxes in any of their three states.
charts::LayerBoxes anyBoxes(FuzzedDataProvider& input);

// Zone limits as a user may set them, or any numbers.
charts::HeartRateZones anyZones(FuzzedDataProvider& input);

// A canvas size the windows and reports use, now and then a degenerate one.
QSize anyCanvas(FuzzedDataProvider& input);

// The whole range, or a view after a few zooms and drags the mouse could make, checked as
// the chart windows check it.
chartkit::ViewPort anyViewPort(FuzzedDataProvider& input);

// Lays the chart out, paints it (twice now and then, so that the second picture reuses the
// static layers), and takes its hot spots and metrics, as the windows do; now and then draws
// it into a picture too and plays that, as the graph report does.
void drawChart(chartkit::XYChart& chart, FuzzedDataProvider& input);

}  // namespace lanewise::fuzz
