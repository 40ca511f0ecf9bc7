#pragma once
// The parts of a chart as the painter draws them with QPainter: the series' symbols and
// lines, bars, marks, axes, and what lies beneath and over the series; shared by the
// painter's files (ChartPainter.cpp, SeriesStrips.cpp, StaticLayers.cpp).

#include "platform/Numbers.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QPainter;

namespace lanewise::chartkit::painter_detail {

QColor qcolour(const Rgba& c);

// A symbol drawn once into a small picture, then copied to every point; the pixels it
// covers whole tell where a line beneath it cannot be seen.
struct Sprite {
    QImage image;
    int half = 0;
    std::vector<bool> opaque;  // row by row, 2 * half + 1 a side
    // Of each row, the first pixel that is not wholly clear and the end of the last.
    std::vector<std::pair<int, int>> shown;

    bool valid() const { return !image.isNull(); }
    // Where the picture goes for a point; a point beyond the pixel range puts it at the
    // range's end.
    QPoint placeFor(QPointF at) const {
        return QPoint(toInt32(std::floor(at.x()) - half), toInt32(std::floor(at.y()) - half));
    }
    bool covers(QPoint origin, std::int64_t x, std::int64_t y) const {
        const std::int64_t side = 2 * half + 1;
        const std::int64_t u = x - origin.x();
        const std::int64_t v = y - origin.y();
        return u >= 0 && v >= 0 && u < side && v < side && opaque[std::size_t(v * side + u)];
    }
};

// The runs of valid points between missing ones.
std::vector<std::vector<QPointF>> runs(const DataSetLayout& d);

// The same runs as places [from, to) in the data set's points, for what only looks at them:
// a large chart's series hold hundreds of thousands of points. Stops where `each` says false.
template <typename Each>
void forEachRun(const DataSetLayout& d, Each each) {
    const std::size_t n = d.points.size();
    std::size_t from = 0;
    while (from < n) {
        while (from < n && !d.points[from].valid) {
            ++from;
        }
        std::size_t to = from;
        while (to < n && d.points[to].valid) {
            ++to;
        }
        if (to > from && !each(from, to)) {
            return;
        }
        from = to;
    }
}

// The spline's control points of the span from run[i] to run[i + 1]: each span's tangents
// come from its neighbours (the span's ends standing in for those beyond a run's ends).
std::pair<QPointF, QPointF> controls(QPointF before, QPointF from, QPointF to, QPointF after);
std::pair<QPointF, QPointF> controls(const std::vector<QPointF>& run, int i);

// A solid spline's run flattened to segments a few pixels long, end to end: the points of the
// line they make, and for each span between two of the run's points, where its segments end
// in the line and the box the span lies in, that of its ends and control points. Worked out
// once for all the strips a picture is painted in.
struct FlatSpline {
    std::vector<QPointF> line;
    // Span i runs from line[spanEnds[i - 1]] (line[0] for the first) to line[spanEnds[i]].
    std::vector<std::size_t> spanEnds;
    std::vector<QRectF> spanBoxes;
};

// What a line's data set is drawn from, worked out once for all the strips it is painted in:
// its symbol, and each run of two points or more as drawLineRun takes it, with whether it is
// drawn plain.
struct LineDrawing {
    Sprite sprite;
    std::vector<std::vector<QPointF>> runs;
    std::vector<bool> plain;
    // A solid spline's runs flattened, one for each run (empty for one of two points).
    std::vector<FlatSpline> flat;
    // For each run, whether what is drawn of it is in order.
    std::vector<bool> ordered;
    // Where the symbol is copied, and whether those places are in order.
    std::vector<QPointF> copies;
    bool copiesInOrder = false;
};

// The pixels a picture of the layout starts from, its ground: the background's, and within the
// plot area the plot background's and its zones' laid over it, as filling the picture and then
// each of them in turn writes them. The plot's is set only where it comes out one pixel for each
// run of its rows and of its columns alike, over a background that does not let the window
// through.
struct Ground {
    struct Run {
        int from = 0;
        int to = 0;  // included
    };
    QRgb background = 0;
    // The plot's rows and columns in runs that the fills take alike, and the pixel of each
    // run of rows across each run of columns, row by row.
    struct Plot {
        std::vector<Run> rows;
        std::vector<Run> columns;
        std::vector<QRgb> pixels;
    };
    std::optional<Plot> plot;
};
Ground groundOf(const ChartLayout& l, QImage::Format format);

// The pixel a picture of the format filled with the colour holds.
QRgb filledWith(QImage::Format format, const QColor& colour);

// Fills r of the pixels with the ground: the plot's within the plot area where it is set, the
// background's elsewhere. Each pixel is written once, where filling the picture and then its
// plot area and each of its zones wrote many of them several times.
void fillGround(uchar* pixels, qsizetype bytesPerLine, const QRect& r, const ChartLayout& l,
                const Ground& ground);

// What lies beneath the series: plot background, zones, grid and the marks behind. The plot
// background and the zones are left out where they are in the pixels already (`fillGround`).
void drawUnder(QPainter& p, const ChartLayout& l, const ChartTexts& texts,
               bool groundFilled = false);

// The line drawings of a layout's data sets, in their order (a bar's is empty).
std::vector<LineDrawing> lineDrawings(const ChartLayout& l, const PaintRules& rules);

// The pixels of line a layout's series draw with smoothed edges, each counted once for every
// pixel of its pen's width: the length of every run of a line that is not dense enough to be
// drawn plain. What such a line costs grows with its length, not its points: a zoomed chart's
// few thousand points can reach across a hundred thousand pixels.
double smoothedLinePixels(const ChartLayout& l, const PaintRules& rules);

// The series in a clip; within an area, only what reaches into it (it still paints beyond).
// The line drawings are worked out here unless they are given.
void drawSeries(QPainter& p, const ChartLayout& l, const PaintRules& rules, const QRect& clip,
                const QRect* within = nullptr, const std::vector<LineDrawing>* given = nullptr);

// Whether each point of the series paints only within its reach, in an order its neighbours
// alone decide: bars, and solid lines of single segments, neither thinned nor drawn by
// columns, with their symbols. A spline's span bends by the points beyond its ends, a dash
// pattern runs on from the start of its line, and a thinned or dense line is drawn from its
// whole run; a long run that thinning leaves as it is is drawn segment by segment.
bool drawnPointByPoint(const ChartLayout& l, const PaintRules& rules);

// What lies over the series: the marks on top, the plot's edge, the axes, the titles and
// the chart's edge.
void drawOver(QPainter& p, const ChartLayout& l, const ChartTexts& texts);

void beginPainting(QPainter& p);

}  // namespace lanewise::chartkit::painter_detail
