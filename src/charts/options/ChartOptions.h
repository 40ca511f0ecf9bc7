#pragma once
// The chart option controls below the chart tabs: the layer boxes, the stroke filter and the
// smoothing switch. The charts read the controls themselves each time they draw; a change
// only asks for every chart it affects, a zoomed chart within its zoom as its flag says. The
// window draws the chart of the tab shown at once and a trend chart behind its tab when that
// tab is shown.

#include "hub/Window1Steps.h"

namespace lanewise::charts {

// The main window's zoom flags.
struct ChartZoomFlags {
    bool& LapChartIsZoomed;
    bool& ProgChartIsZoomed;
    bool& TechChartIsZoomed;
};

// Distance3, Duration3, Calories3: the sets, progress and monthly totals charts.
void volumeLayer_Action(const ChartZoomFlags& flags, Window1Steps& steps);
// Stroke3, Speed3, Efficiency3, StrokeR3, StrokeL3: the laps and sets charts, then the
// technique chart.
void techniqueLayer_Action(const ChartZoomFlags& flags, Window1Steps& steps);
// The hidden boxes of the trend pages and of the totals page.
void hiddenTrendBox_Action(Window1Steps& steps);
void hiddenTotalsBox_Action(Window1Steps& steps);

// A stroke picked: the technique and progress charts from that stroke's sets, over their
// whole range, so both zooms end.
void StrokeFilter2_Change(const ChartZoomFlags& flags, Window1Steps& steps);
// The hidden filter's.
void StrokeFilter1_Change(Window1Steps& steps);

// Smoothing on: the laps chart (with the sets chart when it is not zoomed), then the
// technique and progress charts within their view ports.
void RadioButton1_Action(const ChartZoomFlags& flags, Window1Steps& steps);
// Smoothing off: the progress and technique charts as their zooms say (a whole one with the
// zoom controls left as they are), then the laps chart within its view port.
void RadioButton2_Action(const ChartZoomFlags& flags, Window1Steps& steps);

}  // namespace lanewise::charts
