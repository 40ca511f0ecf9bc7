#pragma once
// The picture the session chart canvases show between charts.

#include <QImage>
#include <QSize>

namespace lanewise::charts {

// Paints a white field framed one pixel wide in 0x828970 over the top-left area of the sets
// canvas's size; what lies beyond the picture is not painted, and the rest of a larger
// picture keeps its pixels. A canvas under 3 pixels gets no white field.
void paintBlankChart(QImage& picture, const QSize& logGraph);

}  // namespace lanewise::charts
