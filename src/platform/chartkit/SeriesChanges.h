#pragma once
// Where two drawings of a chart's series differ. A pan that keeps the chart's scales moves
// points in and out at the ends of each series and leaves the others where they were; the
// painter then paints again only around the points that came or went (ChartPainter.cpp).

#include "platform/chartkit/ChartLayout.h"

#include <QPointF>
#include <QRect>
#include <optional>
#include <vector>

namespace lanewise::chartkit {

// A point as the painter draws it: where it stands, or that it is missing.
struct DrawnPoint {
    bool valid = false;
    QPointF at;
    QRect bar;

    // Missing points are alike wherever the layout puts them.
    bool operator==(const DrawnPoint& o) const {
        return valid == o.valid && (!valid || (at == o.at && bar == o.bar));
    }
};

// A data set as the painter draws it: how, and its points in order.
struct DrawnSeries {
    LayerKind kind = LayerKind::Line;
    int lineWidth = 0;
    Rgba colour;
    Rgba symbolFill;
    Rgba symbolEdge;
    Rgba border;
    int symbol = 0;
    int symbolSize = 0;
    int symbolLineWidth = 0;
    bool symbolAtLonePointsOnly = false;
    // How far beyond a point, a bar or a line between two points what the painter draws for
    // it can reach, its smoothed edges included.
    double reach = 0;
    std::vector<DrawnPoint> points;

    bool sameLook(const DrawnSeries& o) const;
    bool operator==(const DrawnSeries&) const = default;
};

double reachOf(const DataSetLayout& d);

// Whether what is drawn for a box (a point's, a bar's, a line's between two points) can
// reach into an area.
bool reaches(const QRectF& box, double reach, const QRect& area);

// All the series of a picture, and the clip they were painted in.
struct SeriesDrawing {
    QRect clip;
    std::vector<DrawnSeries> sets;

    // The same series drawn alike: the same pixels on the same layers. Every set's look and
    // number of points are compared before any set's points.
    bool operator==(const SeriesDrawing& o) const;
};

SeriesDrawing drawnSeries(const ChartLayout& layout, const QRect& clip);

// The rectangles outside which a picture of the series `before` shows those of `after`, pixel
// for pixel: around the points either drawing has and the other has not, and the first and
// last points both share (their lines and symbols meet the changed ones), and where the clips
// differ. None when the two are not the same data sets drawn alike, or share no point.
//
// It holds for series each point of which paints only within its reach: lines of single
// segments and symbols, bars, drawn in order; the painter says which those are.
std::optional<std::vector<QRect>> changedAreas(const SeriesDrawing& before,
                                               const SeriesDrawing& after);

// The pixels that what is drawn for the points within reach of an area can paint, the area
// included.
QRect paintedAround(const SeriesDrawing& drawing, const QRect& area);

}  // namespace lanewise::chartkit
