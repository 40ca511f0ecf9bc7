#pragma once
// The main window's small chart-view helpers that nothing calls: the cursor by the pointer
// and the modifier keys, a tip for the hot spot under a point, and the data value at a pixel
// of a chart.

#include "charts/zoom/ZoomCanvas.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/XYChart.h"

#include <QPoint>
#include <QSize>
#include <QString>
#include <optional>

namespace lanewise::charts {

// The window's cursor for the pointer at a point of a window of a size: none while a button
// is held or with the pointer outside the window (its edges are inside); Option (Alt) zooms
// in, else Shift zooms out, else the pointer over a hot spot of the map, the open hand
// elsewhere.
std::optional<ChartCursor> cursorByKeys(bool isMouseDown, QPoint pointer, QSize window, bool option,
                                        bool shift, chartkit::ImageMapHandler* map);

// The tip text of the map's current hot spot: its "label", ": " and its "value", or the value
// alone without a label. The last parameter of a name counts.
QString itemTipText(const chartkit::ImageMapHandler& map);

// Where a tip box of a width, 20 pixels high, goes beside the point within a picture: right
// of and below it, or left of and above it where it would run past the picture's edge.
QPoint tipBoxAt(QPoint point, int width, QSize picture);
inline constexpr int kTipBoxHeight = 20;

// The x-axis (y-axis) value at a pixel of the chart: linear over the plot area, its width
// less one pixel across and its full height down. 0 without a chart or with a plot area too
// small to divide by.
double getXdata(const chartkit::XYChart* chart, int x);
double getYdata(const chartkit::XYChart* chart, int y);

}  // namespace lanewise::charts
