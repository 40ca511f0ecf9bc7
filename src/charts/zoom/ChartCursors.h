#pragma once
// The chart canvases' cursors: the program's own magnifiers for zooming, the system's
// hands for panning and its arrow.

#include "charts/zoom/ZoomCanvas.h"

#include <QCursor>
#include <QPixmap>

namespace lanewise::charts {

// A magnifying glass with a plus (larger) or a minus, its lens centre the hot spot.
QPixmap magnifierPicture(bool larger);
QPoint magnifierHotSpot();

QCursor chartCursor(ChartCursor cursor);

}  // namespace lanewise::charts
