#pragma once
// The series of a picture of many points painted in strips side by side at once, each on a
// picture of its own, and the area the series paint in.

#include "platform/chartkit/ChartDrawing.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <utility>
#include <vector>

namespace lanewise::chartkit::painter_detail {

struct StaticLayers;

// Where the series can paint: their points widened by their lines and symbols (a curve by
// its control points too), within the clip. Outside it the static picture stands as it is.
QRect seriesArea(const ChartLayout& l);

// The series, which paint within the area, painted in strips of it side by side, each on a
// picture of its own at once: in each, what reaches into the strip is drawn whole in the clip
// the series are painted in, as the changed-area repaint draws it, so the strip's pixels are
// those of the series painted in one go. Each strip then goes into the picture from the thread
// that painted it.
//
// On static layers (of the picture's size), the picture is painted afresh: its pixels beyond
// the area are the whole static picture's, each strip is painted on the layer beneath and has
// the layer over the series put over it, and the first strip is painted in the picture itself.
// What that one paints beyond its strip, the other strips cover: they go into the picture once
// it is done.
void drawSeriesInStripsOnLayers(QImage& image, const ChartLayout& l, const PaintRules& rules,
                                const QRect& area, const QRect& clip, const StaticLayers& layers);

// With the texts, the series' line drawings and the picture's background, the picture is
// blank, and what lies beneath and over the series is painted with them, in columns of the
// picture's whole height: each strip's column on its picture filled with the background, cut
// to the column, and the columns left and right of the area on the picture itself, filled
// there first, cut to each, all at once, so that a picture painted afresh spends on one thread
// only what no strip can take. The series paint nothing above or below the area. Cut at the
// columns' edges, the layers' fills, lines and texts are the pixels they are painted in one go,
// and each part filled is the pixels the whole picture filled with the background has.
struct StripTexts {
    const ChartTexts& texts;
    const std::vector<LineDrawing>& drawings;
    QColor background;
};
void drawSeriesInStripsWithTexts(QImage& image, const ChartLayout& l, const PaintRules& rules,
                                 const QRect& area, const QRect& clip, const StripTexts& with);

// Where the strips of a picture `width` wide meet, from the first strip's left to past the
// last's right: each strip an even share of the area, but an edge a text reaches across (a
// span of x from its box's left to its right, each widened by its reach) moved to the nearest
// place none does, so that a text is laid out and drawn in one piece of the picture rather than
// two. An edge between two strips goes no nearer than a quarter of a share to the edges beside
// it; the area's own edges go outwards only, half a share at most, within the picture. Where
// no such place is near enough, the edge stays.
std::vector<int> stripEdges(const QRect& area, int strips, int width,
                            const std::vector<std::pair<double, double>>& textSpans);

}  // namespace lanewise::chartkit::painter_detail
