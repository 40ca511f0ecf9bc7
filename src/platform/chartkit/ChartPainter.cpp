#include "platform/chartkit/ChartPainter.h"

#include "platform/Numbers.h"
#include "platform/OpaquePictures.h"
#include "platform/Parallel.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/chartkit/SeriesChanges.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRegion>
#include <QSet>
#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <deque>
#include <limits>
#include <new>
#include <optional>
#include <utility>

namespace lanewise::chartkit {

namespace {

constexpr int kStrokePiece = 32;

QColor qcolour(const Rgba& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

QPen pen(const Rgba& c, double width) {
    QPen p(qcolour(c), std::max(1.0, width));
    // Square caps close the joins between the pieces of a long line.
    p.setCapStyle(Qt::SquareCap);
    p.setJoinStyle(Qt::BevelJoin);
    if (!c.dashes.empty()) {
        QList<qreal> pattern;
        for (int d : c.dashes) {
            pattern << std::max(1.0, d / p.widthF());
        }
        if (pattern.size() % 2) {
            pattern << pattern.back();
        }
        p.setDashPattern(pattern);
    }
    return p;
}

// A text's measures in a font, taken once: a chart writes the same tick labels, mark names
// and titles at every redraw, and measuring lays the text out each time. Each painting
// thread keeps its own, as it does its static layers, within a budget of bytes: the texts of
// a long session (every day's dates and values) would otherwise pile up.
struct TextMeasures {
    std::optional<QSizeF> size;  // each measure taken when first asked for: a table's column
                                 // widths ask only the advances of new texts
    std::optional<double> advance;
    std::optional<QRectF> ink;
};

// What a measured text holds in memory: its characters, its measures and the hash's node.
qint64 measuredBytes(const QString& text) {
    constexpr qint64 kEntry = 96;
    return kEntry + text.size() * qint64(sizeof(QChar));
}

struct MeasuredFont {
    QFont font;
    qreal dpi = 0;
    QHash<QString, TextMeasures> texts;
    qint64 bytes = 0;
};

struct TextMeasureCache {
    std::deque<MeasuredFont> fonts;  // the last used first
    qint64 bytes = 0;
};

TextMeasureCache& textMeasureCache() {
    thread_local TextMeasureCache cache;
    return cache;
}

TextMeasures& measuresOf(const QFont& font, const QString& text) {
    constexpr std::size_t kFonts = 8;
    TextMeasureCache& cache = textMeasureCache();
    std::deque<MeasuredFont>& fonts = cache.fonts;
    const QFontMetricsF fm(font);
    auto it = std::find_if(fonts.begin(), fonts.end(), [&](const MeasuredFont& m) {
        return m.dpi == fm.fontDpi() && m.font == font;
    });
    if (it == fonts.end()) {
        fonts.push_front({font, fm.fontDpi(), {}, 0});
        if (fonts.size() > kFonts) {
            cache.bytes -= fonts.back().bytes;
            fonts.pop_back();
        }
    } else if (it != fonts.begin()) {
        std::rotate(fonts.begin(), it, it + 1);
    }
    MeasuredFont& measured = fonts.front();
    QHash<QString, TextMeasures>& texts = measured.texts;
    if (const auto known = texts.find(text); known != texts.end()) {
        return *known;
    }
    const qint64 bytes = measuredBytes(text);
    // Over the budget, the fonts used longest ago go first, then this font's texts.
    while (cache.bytes + bytes > kTextMeasureBudget && fonts.size() > 1) {
        cache.bytes -= fonts.back().bytes;
        fonts.pop_back();
    }
    if (cache.bytes + bytes > kTextMeasureBudget) {
        texts.clear();
        cache.bytes -= measured.bytes;
        measured.bytes = 0;
    }
    measured.bytes += bytes;
    cache.bytes += bytes;
    return *texts.insert(text, {});
}

double advanceOf(const QFont& font, const QString& text) {
    TextMeasures& m = measuresOf(font, text);
    if (!m.advance) {
        m.advance = QFontMetricsF(font).horizontalAdvance(text);
    }
    return *m.advance;
}

// The pen and brush of a data set's symbols.
void useSymbolStyle(QPainter& p, const DataSetLayout& d) {
    const DataSet& ds = *d.data;
    p.setBrush(d.symbolFill.visible() ? QBrush(qcolour(d.symbolFill)) : QBrush(Qt::NoBrush));
    p.setPen(d.symbolEdge.visible() && ds.symbolLineWidth > 0
                 ? pen(d.symbolEdge, ds.symbolLineWidth)
                 : QPen(Qt::NoPen));
}

// One symbol centred on a point, in the painter's pen and brush.
void drawSymbolShape(QPainter& p, const DataSet& ds, QPointF at) {
    const double r = ds.symbolSize / 2.0;
    switch (ds.symbol) {
        case kSquareSymbol:
            p.drawRect(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r));
            break;
        case kCircleSymbol:
            p.drawEllipse(at, r, r);
            break;
        default: {
            const QPointF diamond[] = {QPointF(at.x(), at.y() - r), QPointF(at.x() + r, at.y()),
                                       QPointF(at.x(), at.y() + r), QPointF(at.x() - r, at.y())};
            p.drawPolygon(diamond, 4);
            break;
        }
    }
}

// Whether the painter puts what it draws straight onto a device's pixels at their size. A
// picture keeps the drawing to play it at another scale (the graph report's page), a printer
// puts it on paper of finer dots and a scaled painter draws at another scale: there a small
// picture copied in would be stored at each use and blur.
bool drawsDevicePixels(const QPainter& p) {
    const QPaintDevice* device = p.device();
    const QPaintEngine* engine = p.paintEngine();
    if (!device || !engine || device->devicePixelRatio() != 1) {
        return false;
    }
    switch (engine->type()) {
        case QPaintEngine::Picture:
        case QPaintEngine::Pdf:
        case QPaintEngine::SVG:
        case QPaintEngine::MacPrinter:
            return false;
        default:
            break;
    }
    const QTransform& t = p.worldTransform();
    return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
           t.dy() == std::floor(t.dy());
}

// A symbol drawn once into a small picture, then copied to every point; the pixels it
// covers whole tell where a line beneath it cannot be seen.
struct Sprite {
    QImage image;
    int half = 0;
    std::vector<bool> opaque;  // row by row, 2 * half + 1 a side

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

Sprite makeSprite(const DataSetLayout& d) {
    const DataSet& ds = *d.data;
    Sprite s;
    if (ds.symbol == kNoSymbol || ds.symbolSize <= 0 || ds.symbolSize > 200) {
        return s;
    }
    s.half = ds.symbolSize / 2 + ds.symbolLineWidth + 1;
    const int side = 2 * s.half + 1;
    s.image = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
    s.image.fill(Qt::transparent);
    {
        QPainter sp(&s.image);
        sp.setRenderHint(QPainter::Antialiasing, true);
        useSymbolStyle(sp, d);
        drawSymbolShape(sp, ds, QPointF(s.half + 0.5, s.half + 0.5));
    }
    s.opaque.resize(std::size_t(side * side));
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(s.image.constScanLine(y));
        for (int x = 0; x < side; ++x) {
            s.opaque[std::size_t(y * side + x)] = qAlpha(row[x]) == 255;
        }
    }
    return s;
}

// The first of [0, n) for which holds(i) does not, where it holds for all before it and none
// after.
template <typename Holds>
std::size_t firstNot(std::size_t n, Holds holds) {
    std::size_t lo = 0;
    std::size_t hi = n;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (holds(mid)) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lo;
}

// Whether points go left to right, none back, and lie at finite places.
bool inOrder(const std::vector<QPointF>& points) {
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (!std::isfinite(points[i].x()) || !std::isfinite(points[i].y()) ||
            (i > 0 && points[i].x() < points[i - 1].x())) {
            return false;
        }
    }
    return true;
}

// Of n things in order of x, the first `from` and the end `to` of those whose x's span, from
// left(i) to right(i) and widened by reach and a pixel more, meets an area's columns: a strip
// of a picture need not look at the others, which reach nowhere into it.
template <typename Left, typename Right>
std::pair<std::size_t, std::size_t> reachingColumns(std::size_t n, Left left, Right right,
                                                    double reach, const QRect& area) {
    const double from = double(area.left()) - reach - 1;
    const double to = double(area.right()) + 1 + reach + 1;
    const std::size_t begin = firstNot(n, [&](std::size_t i) { return right(i) < from; });
    const std::size_t end = firstNot(n, [&](std::size_t i) { return left(i) <= to; });
    return {begin, std::max(begin, end)};
}

// The points a data set's symbol is copied to: one for each run of points on one place of
// its picture, as dense series put several points on one pixel.
std::vector<QPointF> symbolCopies(const DataSetLayout& d, const Sprite& sprite) {
    std::vector<QPointF> out;
    if (!sprite.valid()) {
        return out;
    }
    QPoint last(std::numeric_limits<int>::min(), 0);
    for (const PointLayout& pt : d.points) {
        if (pt.valid) {
            const QPoint at = sprite.placeFor(pt.at);
            if (at != last) {
                out.push_back(pt.at);
                last = at;
            }
        }
    }
    return out;
}

// Within an area, only what reaches into it is drawn; copies in order of x are looked up.
void drawSymbols(QPainter& p, const DataSetLayout& d, const Sprite& sprite,
                 const std::vector<QPointF>& copies, bool ordered, const QRect* within) {
    if (!sprite.valid()) {
        return;
    }
    // Where the drawing is kept to be played at another scale, each symbol is drawn as its
    // shape, centred where the sprite's centre would stand.
    const bool shapes = !drawsDevicePixels(p);
    if (shapes) {
        p.setRenderHint(QPainter::Antialiasing, true);
        useSymbolStyle(p, d);
    }
    const QPointF centre(sprite.half + 0.5, sprite.half + 0.5);
    const double reach = reachOf(d);
    const auto [from, to] = within && ordered
                                ? reachingColumns(
                                      copies.size(), [&](std::size_t i) { return copies[i].x(); },
                                      [&](std::size_t i) { return copies[i].x(); }, reach, *within)
                                : std::pair<std::size_t, std::size_t>(0, copies.size());
    for (std::size_t i = from; i < to; ++i) {
        const QPointF pt = copies[i];
        if (within && !reaches(QRectF(pt, pt), reach, *within)) {
            continue;
        }
        const QPoint at = sprite.placeFor(pt);
        if (shapes) {
            drawSymbolShape(p, *d.data, at + centre);
        } else {
            p.drawImage(at, sprite.image);
        }
    }
}

// Whether a segment lies wholly under the symbols at its two ends: every pixel a line of
// that width could touch, its smoothed edge included, is one both pictures' opaque parts
// cover. Such a segment is painted over at once, so it need not be drawn.
bool hiddenBySymbols(const Sprite& sprite, QPointF a, QPointF b, int width) {
    const double reach = std::max(1, width) / 2.0 * std::sqrt(2.0) + 0.75;
    const QPoint atA = sprite.placeFor(a);
    const QPoint atB = sprite.placeFor(b);
    // In 64 bits: the pixels of a point at the end of the range still count up past it.
    const std::int64_t left = toInt32(std::floor(std::min(a.x(), b.x()) - reach));
    const std::int64_t right = toInt32(std::ceil(std::max(a.x(), b.x()) + reach));
    const std::int64_t top = toInt32(std::floor(std::min(a.y(), b.y()) - reach));
    const std::int64_t bottom = toInt32(std::ceil(std::max(a.y(), b.y()) + reach));
    if (right - left > 2 * sprite.half + 1 || bottom - top > 2 * sprite.half + 1) {
        return false;  // longer than a symbol: something of it shows
    }
    const QPointF ab = b - a;
    const double length2 = QPointF::dotProduct(ab, ab);
    for (std::int64_t y = top; y <= bottom; ++y) {
        for (std::int64_t x = left; x <= right; ++x) {
            const QPointF c(double(x) + 0.5, double(y) + 0.5);
            const double t =
                length2 > 0 ? std::clamp(QPointF::dotProduct(c - a, ab) / length2, 0.0, 1.0) : 0;
            const QPointF off = c - (a + t * ab);
            if (QPointF::dotProduct(off, off) > reach * reach) {
                continue;
            }
            if (!sprite.covers(atA, x, y) && !sprite.covers(atB, x, y)) {
                return false;
            }
        }
    }
    return true;
}

constexpr std::size_t kThinnedFrom = 512;

// A long run's points with those that fall in one pixel column reduced to the column's
// highest and lowest, in the order they come: at a pixel's width the line looks the same,
// with far fewer segments.
std::vector<QPointF> thinned(const std::vector<QPointF>& run) {
    if (run.size() < kThinnedFrom) {
        return run;
    }
    std::vector<QPointF> out;
    out.reserve(run.size());
    std::size_t i = 0;
    while (i < run.size()) {
        const double column = std::floor(run[i].x());
        std::size_t j = i;
        std::size_t top = i;
        std::size_t bottom = i;
        while (j + 1 < run.size() && std::floor(run[j + 1].x()) == column) {
            ++j;
            if (run[j].y() < run[top].y()) {
                top = j;
            }
            if (run[j].y() > run[bottom].y()) {
                bottom = j;
            }
        }
        out.push_back(run[std::min(top, bottom)]);
        if (top != bottom) {
            out.push_back(run[std::max(top, bottom)]);
        }
        i = j + 1;
    }
    return out;
}

// Whether thinning leaves a long run as it is: what it keeps is taken from the run in order.
bool thinnedAsItIs(const std::vector<QPointF>& run) {
    return thinned(run).size() == run.size();
}

// The runs of valid points between missing ones.
std::vector<std::vector<QPointF>> runs(const DataSetLayout& d) {
    std::vector<std::vector<QPointF>> out(1);
    out.back().reserve(d.points.size());
    for (const PointLayout& pt : d.points) {
        if (pt.valid) {
            out.back().push_back(pt.at);
        } else if (!out.back().empty()) {
            out.emplace_back();
        }
    }
    return out;
}

// The same runs as places [from, to) in the data set's points, for what only looks at them:
// a large chart's series hold hundreds of thousands of points.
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

// More points than the pixel columns they span: smoothing the edges of such a line only
// blurs it, at several times the cost.
template <typename Xs>
bool denserThanColumns(std::size_t count, Xs xs) {
    double lo = std::numeric_limits<double>::infinity();
    double hi = -lo;
    xs([&](double x) {
        lo = std::min(lo, x);
        hi = std::max(hi, x);
    });
    return double(count) > std::floor(hi) - std::floor(lo) + 1;
}

bool denser(const std::vector<QPointF>& run) {
    return denserThanColumns(run.size(), [&](auto take) {
        for (const QPointF& q : run) {
            take(q.x());
        }
    });
}

bool denser(const DataSetLayout& d, std::size_t from, std::size_t to) {
    return denserThanColumns(to - from, [&](auto take) {
        for (std::size_t i = from; i < to; ++i) {
            take(d.points[i].at.x());
        }
    });
}

// A plain opaque line through points whose x never goes back, painted a pixel column at a
// time: each column is filled once over the rows the line's width covers there. A dense
// line crosses each of its columns several times; drawn segment by segment, most of its
// pixels would be painted again for every crossing. False, with nothing drawn, where the
// drawing is kept or scaled (a picture, a print), for a translucent colour, and for points that go
// back or lie too far out to be worth it. `ordered` tells whether the points are known to be
// in order (inOrder), or unknown yet.
bool drawByColumns(QPainter& p, const std::vector<QPointF>& points, int width, const QColor& colour,
                   const QRect* within, std::optional<bool> ordered = std::nullopt) {
    // Columns are device pixels only on a device drawn at its own size.
    if (!drawsDevicePixels(p) || points.size() < 2 || colour.alpha() != 255) {
        return false;
    }
    if (!(ordered ? *ordered : inOrder(points))) {
        return false;
    }
    const double half = std::max(1, width) / 2.0;
    // The columns whose centres the line's width reaches.
    const auto firstColumn = [half](double x) { return toInt32(std::ceil(x - half - 0.5)); };
    const auto lastColumn = [half](double x) { return toInt32(std::floor(x + half - 0.5)); };
    const int first = firstColumn(points.front().x());
    const int last = lastColumn(points.back().x());
    const int reach = p.device() ? p.device()->width() : 0;
    // Columns far beyond the picture are not worth it, and their rectangles would pass the
    // pixel range.
    constexpr int kFarColumn = 1 << 24;
    if (last < first || std::int64_t{last} - first > 4 * std::int64_t{std::max(reach, 1)} ||
        first < -kFarColumn || last > kFarColumn) {
        return false;
    }
    // Within an area, only its columns: each column's pixels are its own.
    const int firstDrawn = within ? std::max(first, within->left()) : first;
    const int lastDrawn = within ? std::min(last, within->right()) : last;
    if (lastDrawn < firstDrawn) {
        return true;
    }
    std::vector<double> top(std::size_t(lastDrawn - firstDrawn + 1),
                            std::numeric_limits<double>::infinity());
    std::vector<double> bottom(top.size(), -std::numeric_limits<double>::infinity());
    // The segments that reach the columns drawn: in order, those before end left of the
    // first, and those after begin right of the last.
    const std::size_t segments = points.size() - 1;
    const std::size_t firstSegment = firstNot(
        segments, [&](std::size_t i) { return lastColumn(points[i + 1].x()) < firstDrawn; });
    const std::size_t endSegment = std::max(firstSegment, firstNot(segments, [&](std::size_t i) {
                                                return firstColumn(points[i].x()) <= lastDrawn;
                                            }));
    for (std::size_t i = firstSegment; i < endSegment; ++i) {
        const QPointF a = points[i];
        const QPointF b = points[i + 1];
        const double run = b.x() - a.x();
        const int c0 = std::max(firstColumn(a.x()), firstDrawn);
        const int c1 = std::min(lastColumn(b.x()), lastDrawn);
        for (int c = c0; c <= c1; ++c) {
            // The stretch of the segment within the width around the column's centre; its
            // ends are its highest and lowest there.
            const double from = std::max(a.x(), c + 0.5 - half);
            const double to = std::min(b.x(), c + 0.5 + half);
            double y0 = a.y();
            double y1 = b.y();
            if (run > 0) {
                y0 = a.y() + (b.y() - a.y()) * ((from - a.x()) / run);
                y1 = a.y() + (b.y() - a.y()) * ((to - a.x()) / run);
            }
            const std::size_t k = std::size_t(c - firstDrawn);
            top[k] = std::min(top[k], std::min(y0, y1) - half);
            bottom[k] = std::max(bottom[k], std::max(y0, y1) + half);
        }
    }
    // Neighbouring columns with the same rows go as one rectangle, and all of them in one call.
    std::vector<QRect> rects;
    rects.reserve(top.size());
    // Far outside any picture, either way, yet whole rows.
    constexpr double kFarRow = 1e6;
    const auto rows = [&](std::size_t k) {
        return std::pair<int, int>(
            toInt32(std::ceil(std::clamp(top[k], -kFarRow, kFarRow) - 0.5)),
            toInt32(std::floor(std::clamp(bottom[k], -kFarRow, kFarRow) - 0.5)));
    };
    std::size_t k = 0;
    while (k < top.size()) {
        const auto [r0, r1] = rows(k);
        std::size_t next = k + 1;
        while (next < top.size() && rows(next) == std::pair<int, int>(r0, r1)) {
            ++next;
        }
        if (r1 >= r0) {
            rects.emplace_back(firstDrawn + int(k), r0, int(next - k), r1 - r0 + 1);
        }
        k = next;
    }
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRects(rects.data(), int(rects.size()));
    p.restore();
    return true;
}

// The spline's control points of the span from run[i] to run[i + 1]: each span's tangents
// come from its neighbours.
std::pair<QPointF, QPointF> controls(const std::vector<QPointF>& run, int i) {
    const int n = int(run.size());
    const QPointF p0 = run[std::max(0, i - 1)];
    const QPointF p1 = run[i];
    const QPointF p2 = run[i + 1];
    const QPointF p3 = run[std::min(n - 1, i + 2)];
    return {p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6};
}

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

// The box of a span's ends and control points, as a polygon of them has it, without one.
QRectF boxOf(const std::array<QPointF, 4>& points) {
    double left = points[0].x();
    double right = left;
    double top = points[0].y();
    double bottom = top;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const QPointF q = points[i];
        if (q.x() < left) {
            left = q.x();
        } else if (q.x() > right) {
            right = q.x();
        }
        if (q.y() < top) {
            top = q.y();
        } else if (q.y() > bottom) {
            bottom = q.y();
        }
    }
    return QRectF(left, top, right - left, bottom - top);
}

FlatSpline flattened(const std::vector<QPointF>& run) {
    FlatSpline out;
    const int n = int(run.size());
    out.spanEnds.reserve(run.size());
    out.spanBoxes.reserve(run.size());
    out.line.reserve(run.size());
    out.line.push_back(run.front());
    for (int i = 0; i + 1 < n; ++i) {
        const QPointF p1 = run[i];
        const QPointF p2 = run[i + 1];
        const auto [c1, c2] = controls(run, i);
        out.spanBoxes.push_back(boxOf({p1, c1, c2, p2}));
        const double reach =
            QLineF(p1, c1).length() + QLineF(c1, c2).length() + QLineF(c2, p2).length();
        const int steps = std::clamp(toInt32(std::ceil(reach / 4)), 1, 32);
        // The last step ends on p2 exactly, where the next span begins.
        for (int k = 1; k <= steps; ++k) {
            const double t = double(k) / steps;
            const double u = 1 - t;
            out.line.push_back(u * u * u * p1 + 3 * u * u * t * c1 + 3 * u * t * t * c2 +
                               t * t * t * p2);
        }
        out.spanEnds.push_back(out.line.size() - 1);
    }
    return out;
}

// A run as drawLineRun takes it: a line's thinned, a spline's as it is (one of two points
// drawn as a line).
std::vector<QPointF> drawnRun(const std::vector<QPointF>& run, bool spline) {
    return !spline || run.size() < 3 ? thinned(run) : run;
}

// A solid spline's run (of three points or more) comes with its curve flattened; `ordered`
// tells whether what is drawn of the run, its points or that curve, is in order (inOrder).
void drawLineRun(QPainter& p, const DataSetLayout& d, const std::vector<QPointF>& run, bool spline,
                 bool plain, const Sprite& sprite, const PaintRules& rules, const QRect* within,
                 const FlatSpline* solid, bool ordered) {
    const int width = d.source->lineWidth();
    const bool byColumns = plain && d.colour.dashes.empty();
    // A solid line goes as separate segments, which the painter rasterizes directly
    // instead of stroking an outline; at these widths the joins look the same. A
    // dashed one is stroked in pieces that share their end points, since the
    // painter's time for one stroke grows faster than its length.
    if (!spline || run.size() < 3) {
        const std::vector<QPointF>& few = run;
        const int n = int(few.size());
        if (byColumns && drawByColumns(p, few, width, qcolour(d.colour), within, ordered)) {
            return;
        }
        if (d.colour.dashes.empty()) {
            const bool skipHidden = rules.skipHiddenLines && sprite.valid();
            const bool opaqueSymbols = sprite.valid() && d.symbolFill.a == 255;
            const bool plainCovered = rules.plainCoveredLines && opaqueSymbols && !plain;
            const double symbolSize = d.data->symbolSize;
            std::vector<QLineF> segments;
            std::vector<QLineF> covered;
            segments.reserve(few.size());
            const double reach = reachOf(d);
            const auto [from, to] =
                within && ordered
                    ? reachingColumns(
                          std::size_t(n - 1), [&](std::size_t i) { return few[i].x(); },
                          [&](std::size_t i) { return few[i + 1].x(); }, reach, *within)
                    : std::pair<std::size_t, std::size_t>(0, std::size_t(std::max(0, n - 1)));
            for (int i = int(from); i < int(to); ++i) {
                if (within && !reaches(QRectF(few[i], few[i + 1]), reach, *within)) {
                    continue;
                }
                if (skipHidden && hiddenBySymbols(sprite, few[i], few[i + 1], width)) {
                    continue;
                }
                const QLineF segment(few[i], few[i + 1]);
                if (plainCovered && segment.length() < symbolSize) {
                    covered.push_back(segment);
                } else {
                    segments.push_back(segment);
                }
            }
            p.drawLines(segments.data(), int(segments.size()));
            if (!covered.empty()) {
                p.setRenderHint(QPainter::Antialiasing, false);
                p.drawLines(covered.data(), int(covered.size()));
                p.setRenderHint(QPainter::Antialiasing, !plain);
            }
            return;
        }
        for (int i = 0; i + 1 < n; i += kStrokePiece) {
            p.drawPolyline(few.data() + i, std::min(kStrokePiece + 1, n - i));
        }
        return;
    }
    const int n = int(run.size());
    if (d.colour.dashes.empty()) {
        // Solid: the flattened curve, drawn directly; within an area, only the spans that
        // reach into it, unless it is drawn by columns.
        const FlatSpline& flat = *solid;
        if (byColumns && drawByColumns(p, flat.line, width, qcolour(d.colour), within, ordered)) {
            return;
        }
        std::vector<QLineF> segments;
        segments.reserve(flat.line.size() - 1);
        const double painted = reachOf(d);
        std::size_t start = 0;
        for (std::size_t i = 0; i < flat.spanEnds.size(); ++i) {
            const std::size_t end = flat.spanEnds[i];
            if (!within || byColumns || reaches(flat.spanBoxes[i], painted, *within)) {
                for (std::size_t k = start; k < end; ++k) {
                    segments.emplace_back(flat.line[k], flat.line[k + 1]);
                }
            }
            start = end;
        }
        p.drawLines(segments.data(), int(segments.size()));
        return;
    }
    for (int start = 0; start + 1 < n; start += kStrokePiece) {
        QPainterPath path(run[start]);
        for (int i = start; i + 1 < n && i < start + kStrokePiece; ++i) {
            const auto [c1, c2] = controls(run, i);
            path.cubicTo(c1, c2, run[i + 1]);
        }
        p.drawPath(path);
    }
}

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

LineDrawing lineDrawing(const DataSetLayout& d, const PaintRules& rules) {
    LineDrawing out;
    out.sprite = makeSprite(d);
    out.copies = symbolCopies(d, out.sprite);
    out.copiesInOrder = inOrder(out.copies);
    if (d.colour.visible() && d.source->lineWidth() > 0) {
        const bool spline = d.source->kind() == LayerKind::Spline;
        const bool solid = spline && d.colour.dashes.empty();
        for (const std::vector<QPointF>& run : runs(d)) {
            if (run.size() >= 2) {
                out.plain.push_back(rules.plainDenseLines && denser(run));
                out.runs.push_back(drawnRun(run, spline));
                if (solid) {
                    out.flat.push_back(run.size() >= 3 ? flattened(run) : FlatSpline());
                }
                out.ordered.push_back(
                    inOrder(solid && run.size() >= 3 ? out.flat.back().line : out.runs.back()));
            }
        }
    }
    return out;
}

void drawLineSet(QPainter& p, const DataSetLayout& d, const LineDrawing& drawing,
                 const PaintRules& rules, const QRect* within) {
    const int width = d.source->lineWidth();
    if (d.colour.visible() && width > 0) {
        p.setPen(pen(d.colour, width));
        p.setBrush(Qt::NoBrush);
        const bool spline = d.source->kind() == LayerKind::Spline;
        for (std::size_t i = 0; i < drawing.runs.size(); ++i) {
            p.setRenderHint(QPainter::Antialiasing, !drawing.plain[i]);
            drawLineRun(p, d, drawing.runs[i], spline, drawing.plain[i], drawing.sprite, rules,
                        within, drawing.flat.empty() ? nullptr : &drawing.flat[i],
                        drawing.ordered[i]);
        }
        p.setRenderHint(QPainter::Antialiasing, true);
    }
    drawSymbols(p, d, drawing.sprite, drawing.copies, drawing.copiesInOrder, within);
}

void drawBarSet(QPainter& p, const DataSetLayout& d, const QRect* within) {
    const int width = d.source->lineWidth();
    const double reach = reachOf(d);
    for (const PointLayout& pt : d.points) {
        if (!pt.valid || (within && !reaches(QRectF(pt.bar), reach, *within))) {
            continue;
        }
        if (d.colour.visible()) {
            p.fillRect(pt.bar, qcolour(d.colour));
        }
        if (d.border.visible() && !(d.border == d.colour) && width > 0) {
            p.setPen(pen(d.border, 1));
            p.setBrush(Qt::NoBrush);
            for (int i = 0; i < width && pt.bar.width() > 2 * i && pt.bar.height() > 2 * i; ++i) {
                p.drawRect(pt.bar.adjusted(i, i, -i - 1, -i - 1));
            }
        }
    }
}

// Whether a mark's line paints its pixels over whatever lies beneath, the same however often
// it is drawn: opaque, solid and without antialiasing.
bool paintsOver(const QPainter& p, const MarkLayout& m) {
    return m.lineColour.a == 255 && m.lineColour.dashes.empty() &&
           !p.testRenderHint(QPainter::Antialiasing) &&
           p.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The marks in their order, each line with its name. A chart repeats a mark for each set it
// shows (the zone names): a line that a later one paints over pixel for pixel is not drawn,
// since the later one leaves its pixels as both together would.
void drawMarks(QPainter& p, const std::vector<MarkLayout>& marks,
               const std::vector<std::optional<PlacedText>>& names) {
    std::vector<bool> paintedOver(marks.size(), false);
    QSet<QByteArray> later;
    for (std::size_t i = marks.size(); i-- > 0;) {
        const MarkLayout& m = marks[i];
        if (!m.lineColour.visible() || m.mark->lineWidth <= 0 || !paintsOver(p, m)) {
            continue;
        }
        const double key[] = {m.line.x1(),
                              m.line.y1(),
                              m.line.x2(),
                              m.line.y2(),
                              double(m.lineColour.argb()),
                              double(m.mark->lineWidth)};
        const QByteArray bytes(reinterpret_cast<const char*>(key), sizeof key);
        paintedOver[i] = later.contains(bytes);
        later.insert(bytes);
    }
    for (std::size_t i = 0; i < marks.size(); ++i) {
        const MarkLayout& m = marks[i];
        // A line's pixels lie within its width, and a pixel for the antialiasing, of it.
        if (m.lineColour.visible() && m.mark->lineWidth > 0 && !paintedOver[i] &&
            !clippedAway(p, QRectF(m.line.p1(), m.line.p2()), m.mark->lineWidth + 2)) {
            p.setPen(pen(m.lineColour, m.mark->lineWidth));
            p.drawLine(m.line);
        }
        if (names[i]) {
            drawPlaced(p, *names[i]);
        }
    }
}

void drawAxis(QPainter& p, const ChartLayout& l, const AxisLayout& a,
              const std::vector<PlacedText>& labels) {
    const Axis& axis = *a.axis;
    const Rgba line = resolveColour(axis.axisColour(), kLineColor);
    const Rgba ticks = axis.tickColour() == -1 ? line : resolveColour(axis.tickColour());
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!a.vertical) {
        if (line.visible()) {
            p.setPen(pen(line, 1));
            p.drawLine(QPointF(l.plot.x(), a.line), QPointF(l.plot.x() + l.plot.width(), a.line));
        }
        for (const Tick& t : a.ticks) {
            if (ticks.visible()) {
                p.setPen(pen(ticks, 1));
                p.drawLine(QPointF(t.pos, a.line),
                           QPointF(t.pos, a.line + (t.major ? kTickLength : 2)));
            }
        }
    } else {
        if (line.visible()) {
            p.setPen(pen(line, 1));
            p.drawLine(QPointF(a.line, l.plot.y()), QPointF(a.line, l.plot.y() + l.plot.height()));
        }
        const double dir = a.labelSide;
        for (const Tick& t : a.ticks) {
            if (ticks.visible()) {
                p.setPen(pen(ticks, 1));
                p.drawLine(QPointF(a.line, t.pos), QPointF(a.line + dir * kTickLength, t.pos));
            }
        }
    }
    for (const PlacedText& label : labels) {
        drawPlaced(p, label);
    }
}

// A translucent fill in bands of whole rows: the painter hands a fill of more than about a
// hundred rows to its thread pool, and waking the threads costs more than blending a chart's
// area on this one. The rows filled are the same.
void fillTranslucent(QPainter& p, const QRectF& area, const QColor& colour) {
    constexpr int kBandRows = 64;
    // Nothing taller than a picture is worth cutting.
    constexpr int kMostRows = 1 << 15;
    if (colour.alpha() == 255 || !(area.height() > kBandRows && area.height() < kMostRows) ||
        !std::isfinite(area.top())) {
        p.fillRect(area, colour);
        return;
    }
    double top = area.top();
    const double bottom = area.bottom();
    for (double cut = std::floor(top) + kBandRows; cut < bottom; cut += kBandRows) {
        p.fillRect(QRectF(QPointF(area.left(), top), QPointF(area.right(), cut)), colour);
        top = cut;
    }
    p.fillRect(QRectF(QPointF(area.left(), top), QPointF(area.right(), bottom)), colour);
}

// What lies beneath the series: plot background, zones, grid and the marks behind.
void drawUnder(QPainter& p, const ChartLayout& l, const ChartTexts& texts) {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (l.plot.width() > 0 && l.plot.height() > 0 && l.plotBackground.visible()) {
        fillTranslucent(p, QRectF(l.plot), qcolour(l.plotBackground));
    }
    for (const ZoneLayout& z : l.zones) {
        if (z.colour.visible()) {
            fillTranslucent(p, z.area, qcolour(z.colour));
        }
    }
    if (l.hGrid.visible()) {
        p.setPen(pen(l.hGrid, 1));
        for (double y : l.hGridLines) {
            p.drawLine(QPointF(l.plot.x(), y), QPointF(l.plot.x() + l.plot.width(), y));
        }
    }
    if (l.vGrid.visible()) {
        p.setPen(pen(l.vGrid, 1));
        for (double x : l.vGridLines) {
            p.drawLine(QPointF(x, l.plot.y()), QPointF(x, l.plot.y() + l.plot.height()));
        }
    }
    drawMarks(p, l.marksBehind, texts.marksBehind);
}

// The line drawings of a layout's data sets, in their order (a bar's is empty).
std::vector<LineDrawing> lineDrawings(const ChartLayout& l, const PaintRules& rules) {
    std::vector<LineDrawing> out(l.dataSets.size());
    // A chart of many points, painted in strips, has each data set's runs taken and thinned at
    // once, before any strip begins: the largest log's laps chart holds half a million.
    runInParallel(
        int(l.dataSets.size()),
        [&](int k) {
            const DataSetLayout& d = l.dataSets[std::size_t(k)];
            if (d.source->kind() != LayerKind::Bar) {
                out[std::size_t(k)] = lineDrawing(d, rules);
            }
        },
        l.points() >= kStripsFrom ? parallelThreads() : 1);
    return out;
}

// The series in a clip; within an area, only what reaches into it (it still paints beyond).
// The line drawings are worked out here unless they are given.
void drawSeries(QPainter& p, const ChartLayout& l, const PaintRules& rules, const QRect& clip,
                const QRect* within = nullptr, const std::vector<LineDrawing>* given = nullptr) {
    p.save();
    if (!clip.isNull()) {
        p.setClipRect(clip);
    }
    for (std::size_t k = 0; k < l.dataSets.size(); ++k) {
        const DataSetLayout& d = l.dataSets[k];
        if (d.source->kind() == LayerKind::Bar) {
            p.setRenderHint(QPainter::Antialiasing, false);
            drawBarSet(p, d, within);
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            drawLineSet(p, d, given ? (*given)[k] : lineDrawing(d, rules), rules, within);
        }
    }
    p.restore();
}

// Whether each point of the series paints only within its reach, in an order its neighbours
// alone decide: bars, and solid lines of single segments, neither thinned nor drawn by
// columns, with their symbols. A spline's span bends by the points beyond its ends, a dash
// pattern runs on from the start of its line, and a thinned or dense line is drawn from its
// whole run; a long run that thinning leaves as it is is drawn segment by segment.
bool drawnPointByPoint(const ChartLayout& l, const PaintRules& rules) {
    for (const DataSetLayout& d : l.dataSets) {
        if (d.source->kind() == LayerKind::Bar) {
            continue;
        }
        if (d.source->kind() == LayerKind::Spline || !d.colour.dashes.empty()) {
            return false;
        }
        bool byPoint = true;
        forEachRun(d, [&](std::size_t from, std::size_t to) {
            // A run of one point draws no line.
            const std::size_t size = to - from;
            if (size < 2) {
                return true;
            }
            if (rules.plainDenseLines && denser(d, from, to)) {
                byPoint = false;
            } else if (size >= kThinnedFrom) {
                std::vector<QPointF> run;
                run.reserve(size);
                for (std::size_t k = from; k < to; ++k) {
                    run.push_back(d.points[k].at);
                }
                byPoint = thinnedAsItIs(run);
            }
            return byPoint;
        });
        if (!byPoint) {
            return false;
        }
    }
    return true;
}

// What lies over the series: the marks on top, the plot's edge, the axes, the titles and
// the chart's edge.
void drawOver(QPainter& p, const ChartLayout& l, const ChartTexts& texts) {
    p.setRenderHint(QPainter::Antialiasing, false);
    drawMarks(p, l.marksOnTop, texts.marksOnTop);
    if (l.plotEdge.visible()) {
        p.setPen(pen(l.plotEdge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.plot.adjusted(0, 0, -1, -1));
    }
    for (std::size_t i = 0; i < l.axes.size(); ++i) {
        if (l.axes[i].shown) {
            drawAxis(p, l, l.axes[i], texts.labels[i]);
        }
    }
    for (const PlacedText& title : texts.titles) {
        drawPlaced(p, title);
    }
    if (l.edge.visible() && l.chart.width() > 0 && l.chart.height() > 0) {
        p.setPen(pen(l.edge, 1));
        p.setBrush(Qt::NoBrush);
        p.drawRect(l.chart.adjusted(0, 0, -1, -1));
    }
}

void beginPainting(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// --- the static layers -------------------------------------------------------------------

// Everything of a layout the static layers are drawn from, as bytes: two layouts with the
// same key give the same background, grid, axes and texts.
class KeyWriter {
public:
    QByteArray bytes;

    void number(double v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void integer(qint64 v) { bytes.append(reinterpret_cast<const char*>(&v), sizeof v); }
    void text(const QString& s) {
        integer(s.size());
        bytes.append(reinterpret_cast<const char*>(s.constData()), s.size() * 2);
    }
    void rect(const QRectF& r) {
        number(r.x());
        number(r.y());
        number(r.width());
        number(r.height());
    }
    void point(QPointF q) {
        number(q.x());
        number(q.y());
    }
    void colour(const Rgba& c) {
        integer(c.argb());
        integer(qint64(c.dashes.size()));
        for (int d : c.dashes) {
            integer(d);
        }
    }
    void box(const TextBox& t) {
        text(t.text);
        text(t.font);
        number(t.size);
        integer(t.colour);
        integer(t.alignment);
        number(t.angle);
        integer(t.vertical);
    }
    void mark(const MarkLayout& m) {
        integer(m.vertical);
        point(m.line.p1());
        point(m.line.p2());
        colour(m.lineColour);
        colour(m.textColour);
        point(m.anchor);
        box(m.mark->label);
        integer(m.mark->lineWidth);
    }
};

QByteArray staticKey(const ChartLayout& l) {
    KeyWriter k;
    k.bytes.reserve(4096);
    // The default font the texts are drawn in.
    k.text(QFont().key());
    k.rect(l.chart);
    k.rect(l.plot);
    for (const Rgba* c :
         {&l.background, &l.edge, &l.plotBackground, &l.plotEdge, &l.hGrid, &l.vGrid}) {
        k.colour(*c);
    }
    for (const std::vector<double>* lines : {&l.hGridLines, &l.vGridLines}) {
        k.integer(qint64(lines->size()));
        for (double v : *lines) {
            k.number(v);
        }
    }
    k.integer(qint64(l.zones.size()));
    for (const ZoneLayout& z : l.zones) {
        k.rect(z.area);
        k.colour(z.colour);
    }
    for (const std::vector<MarkLayout>* marks : {&l.marksBehind, &l.marksOnTop}) {
        k.integer(qint64(marks->size()));
        for (const MarkLayout& m : *marks) {
            k.mark(m);
        }
    }
    k.integer(qint64(l.axes.size()));
    for (const AxisLayout& a : l.axes) {
        k.integer(a.shown);
        if (!a.shown) {
            continue;
        }
        k.integer(a.vertical);
        k.number(a.line);
        k.integer(a.labelSide);
        k.integer(a.axis->axisColour());
        k.integer(a.axis->tickColour());
        k.integer(a.axis->labelColour());
        k.integer(a.axis->title() != nullptr);
        k.integer(qint64(a.ticks.size()));
        for (const Tick& t : a.ticks) {
            k.number(t.pos);
            k.integer(t.major);
            k.text(t.label);
        }
    }
    k.integer(qint64(l.titles.size()));
    for (const TitleLayout& t : l.titles) {
        k.box(*t.box);
        k.colour(t.colour);
        k.point(t.anchor);
        k.integer(t.alignment);
        for (std::size_t i = 0; i < l.axes.size(); ++i) {
            if (l.axes[i].axis->title() == t.box) {
                k.integer(qint64(i));
            }
        }
    }
    return k.bytes;
}

// A picture painted on static layers, with the series it shows, the rules it was painted by
// and whether its series were drawn point by point.
struct PaintedPicture {
    QImage image;
    SeriesDrawing series;
    PaintRules rules;
    bool pointByPoint = false;
};

// The pictures of one layout's static layers: beneath the series alone, over them alone
// (transparent elsewhere), and both together as a chart without series; and the last few
// pictures painted on them, the last first. Charts that share their axes take turns on the
// same layers: the choices of a filter, each the picture it was.
struct StaticLayers {
    QByteArray key;
    QImage under;
    QImage over;
    QImage whole;
    std::deque<PaintedPicture> painted;
};

constexpr std::size_t kPicturesOnLayers = 6;

StaticLayers drawStaticLayers(const ChartLayout& l, QByteArray key, QSize size) {
    StaticLayers s;
    s.key = std::move(key);
    const ChartTexts texts = placeTexts(l);
    // Each layer painted on its own at once: what lies beneath the series, what lies over
    // them, and the whole static picture (beneath and over). They draw texts, so on threads
    // that end with the application.
    QImage* const layers[] = {&s.under, &s.over, &s.whole};
    paintWithHelpers(3, [&](int k) {
        QImage image = newPicture(size);
        if (k == 1) {
            image.fill(Qt::transparent);
        } else {
            image.fill(qcolour(l.background));
        }
        {
            QPainter p(&image);
            beginPainting(p);
            if (k != 1) {
                drawUnder(p, l, texts);
            }
        }
        if (k != 0) {
            QPainter p(&image);
            beginPainting(p);
            drawOver(p, l, texts);
        }
        *layers[k] = std::move(image);
    });
    return s;
}

qint64 bytesOf(const SeriesDrawing& d) {
    qint64 bytes = qint64(sizeof d);
    for (const DrawnSeries& s : d.sets) {
        bytes += qint64(sizeof s) + qint64(s.points.capacity() * sizeof(DrawnPoint));
    }
    return bytes;
}

qint64 bytesOf(const StaticLayers& s) {
    qint64 bytes =
        s.under.sizeInBytes() + s.over.sizeInBytes() + s.whole.sizeInBytes() + s.key.size();
    for (const PaintedPicture& each : s.painted) {
        bytes += each.image.sizeInBytes() + bytesOf(each.series);
    }
    return bytes;
}

// A picture painted without layers, its layers' key seen once so far: the chart first shown
// under a filter, a smoothing or a layer box, before a zoom into it. `paint` numbers it among
// the pictures the thread painted.
struct PaintedOnce {
    QByteArray key;
    QSize size;
    PaintedPicture picture;
    qint64 paint = 0;
};

// The last pictures painted without layers: a chart come back to after others before its
// layers are drawn (the zoom out to the chart shown before the zoom and its pans, a face of a
// chart turned away from and back) is the picture it was, as one on layers is. One painted
// again at once has its layers drawn, as its next pictures are likely to be painted on them.
// A few, for the zoomed views of a pan in between: some 2.4 MB each at 1500 x 950. A picture
// of more points than kPaintedOnceMostPoints is not kept so: the drawing of its series, which
// tells it again, would be larger than the picture many times over.
constexpr std::size_t kPaintedOnce = 4;
constexpr std::size_t kPaintedOnceMostPoints = 65536;

struct StaticLayerCache {
    std::deque<StaticLayers> kept;  // the last used first
    std::deque<QByteArray> seenOnce;
    std::deque<PaintedOnce> paintedOnce;  // the last painted first
    qint64 paints = 0;
    qint64 bytes = 0;
    qint64 picturesRepainted = 0;
    qint64 pixelsRepainted = 0;
    qint64 picturesReused = 0;
};

StaticLayerCache& staticLayerCache() {
    thread_local StaticLayerCache cache;
    return cache;
}

// The static layers of the last few charts drawn: one for each chart the window shows,
// while its series or its view port change, within a budget of bytes (a large window's
// layers are three full pictures each, and the last few pictures painted on them where they
// fit). Layers are drawn only for a key seen before: a zoom changes the axes at every
// step, and layers drawn for a single picture cost more than that picture painted straight
// away. Null when the chart is to be painted so.
StaticLayers* staticLayersFor(const ChartLayout& l, QByteArray key, QSize size) {
    constexpr std::size_t kKept = 6;
    StaticLayerCache& cache = staticLayerCache();
    std::deque<StaticLayers>& kept = cache.kept;
    std::deque<QByteArray>& seenOnce = cache.seenOnce;
    for (auto it = kept.begin(); it != kept.end(); ++it) {
        if (it->key == key && it->under.size() == size) {
            if (it != kept.begin()) {
                std::rotate(kept.begin(), it, it + 1);
            }
            return &kept.front();
        }
    }
    // The size is part of what was seen.
    QByteArray seenKey = key;
    seenKey.append(reinterpret_cast<const char*>(&size), sizeof size);
    const auto seen = std::find(seenOnce.begin(), seenOnce.end(), seenKey);
    if (seen == seenOnce.end()) {
        seenOnce.push_front(std::move(seenKey));
        if (seenOnce.size() > kKept) {
            seenOnce.pop_back();
        }
        return nullptr;
    }
    // Layers that would not fit the budget on their own are not drawn at all.
    const qint64 needed = 3 * qint64(size.width()) * size.height() * 4 + key.size();
    if (needed > kStaticLayerBudget) {
        return nullptr;
    }
    seenOnce.erase(seen);
    while (!kept.empty() && (kept.size() >= kKept || cache.bytes + needed > kStaticLayerBudget)) {
        cache.bytes -= bytesOf(kept.back());
        kept.pop_back();
    }
    // The pictures painted on them from now on are kept with them.
    std::erase_if(cache.paintedOnce,
                  [&](const PaintedOnce& once) { return once.key == key && once.size == size; });
    kept.push_front(drawStaticLayers(l, std::move(key), size));
    cache.bytes += bytesOf(kept.front());
    return &kept.front();
}

// Where the series can paint: their points widened by their lines and symbols (a curve by
// its control points too), within the clip. Outside it the static picture stands as it is.
QRect seriesArea(const ChartLayout& l) {
    // The bounds of the centres, each data set's widened by its margin once: a large chart's
    // series hold tens of thousands of points, and a rectangle joined at each costs several
    // times the comparisons.
    struct Bounds {
        double left = std::numeric_limits<double>::infinity();
        double top = std::numeric_limits<double>::infinity();
        double right = -std::numeric_limits<double>::infinity();
        double bottom = -std::numeric_limits<double>::infinity();
        bool any() const { return left <= right; }
        void add(double x0, double y0, double x1, double y1) {
            left = std::min(left, x0);
            top = std::min(top, y0);
            right = std::max(right, x1);
            bottom = std::max(bottom, y1);
        }
    };
    const auto boundsOf = [](const DataSetLayout& d) {
        Bounds area;
        const int width = std::max(1, d.source->lineWidth());
        if (d.source->kind() == LayerKind::Bar) {
            for (const PointLayout& pt : d.points) {
                if (pt.valid) {
                    const QRectF r =
                        QRectF(pt.bar).adjusted(-width - 1, -width - 1, width + 1, width + 1);
                    area.add(r.left(), r.top(), r.right(), r.bottom());
                }
            }
            return area;
        }
        const DataSet& ds = *d.data;
        double margin = width + 2;
        if (ds.symbol != kNoSymbol) {
            margin = std::max(margin, ds.symbolSize / 2.0 + ds.symbolLineWidth + 3);
        }
        Bounds centres;
        const auto add = [&centres](QPointF q) {
            // Far outside any picture, yet a whole rectangle.
            constexpr double kFar = 1e6;
            const double x = std::clamp(q.x(), -kFar, kFar);
            const double y = std::clamp(q.y(), -kFar, kFar);
            centres.add(x, y, x, y);
        };
        if (d.source->kind() != LayerKind::Spline) {
            for (const PointLayout& pt : d.points) {
                if (pt.valid) {
                    add(pt.at);
                }
            }
        } else {
            for (const std::vector<QPointF>& run : runs(d)) {
                for (std::size_t i = 0; i < run.size(); ++i) {
                    add(run[i]);
                    if (i + 1 < run.size()) {
                        const auto [c1, c2] = controls(run, int(i));
                        add(c1);
                        add(c2);
                    }
                }
            }
        }
        if (centres.any()) {
            area.add(centres.left - margin, centres.top - margin, centres.right + margin,
                     centres.bottom + margin);
        }
        return area;
    };
    // A chart of hundreds of thousands of points has its data sets' bounds taken at once.
    std::vector<Bounds> each(l.dataSets.size());
    runInParallel(
        int(l.dataSets.size()),
        [&](int k) { each[std::size_t(k)] = boundsOf(l.dataSets[std::size_t(k)]); },
        l.points() >= kParallelPoints ? parallelThreads() : 1);
    Bounds area;
    for (const Bounds& b : each) {
        if (b.any()) {
            area.add(b.left, b.top, b.right, b.bottom);
        }
    }
    if (!area.any()) {
        return {};
    }
    const QRectF bounds(QPointF(area.left, area.top), QPointF(area.right, area.bottom));
    QRect out = bounds.toAlignedRect().intersected(l.chart);
    return l.clip.isNull() ? out : out.intersected(l.clip);
}

// The series, which paint within the area, painted in strips of it side by side, each on a
// picture of its own at once: in each, what reaches into the strip is drawn whole in the clip
// the series are painted in, as the changed-area repaint draws it, so the strip's pixels are
// those of the series painted in one go. Each strip then goes into the picture from the thread
// that painted it.
//
// Given static layers (of the picture's size), the picture is painted afresh: its pixels beyond
// the area are the whole static picture's, each strip is painted on the layer beneath and has
// the layer over the series put over it, and the first strip is painted in the picture itself.
// What that one paints beyond its strip, the other strips cover: they go into the picture once
// it is done.
//
// Given the texts instead, with the series' line drawings and the picture's background, the
// picture is blank, and what lies beneath and over the series is painted with them, in columns
// of the picture's whole height: each strip's column on its picture filled with the background,
// cut to the column, and the columns left and right of the area on the picture itself, filled
// there first, cut to each, all at once, so that a picture painted afresh spends on one thread
// only what no strip can take. The series paint nothing above or below the area. Cut at the
// columns' edges, the layers' fills, lines and texts are the pixels they are painted in one go,
// and each part filled is the pixels the whole picture filled with the background has.
struct StripTexts {
    const ChartTexts& texts;
    const std::vector<LineDrawing>& drawings;
    QColor background;
};
void drawSeriesInStrips(QImage& image, const ChartLayout& l, const PaintRules& rules,
                        const QRect& area, const QRect& clip, const StaticLayers* layers = nullptr,
                        const StripTexts* withTexts = nullptr) {
    if (image.isNull()) {
        return;
    }
    constexpr int kNarrowest = 48;
    // A strip draws what reaches into it and copies its part of the picture twice: it is worth
    // a thread of its own from some eighty points on.
    constexpr std::size_t kPointsAStrip = 80;
    const int strips = std::clamp(
        std::min(area.width() / kNarrowest, int(l.points() / kPointsAStrip)), 1, parallelThreads());
    const auto stripOf = [&](int k) {
        const int left = area.left() + area.width() * k / strips;
        const int right = area.left() + area.width() * (k + 1) / strips;
        return QRect(left, area.top(), right - left, area.height());
    };
    const ChartTexts* const texts = withTexts ? &withTexts->texts : nullptr;
    std::vector<LineDrawing> worked;
    if (!withTexts) {
        worked = lineDrawings(l, rules);
    }
    const std::vector<LineDrawing>& drawings = withTexts ? withTexts->drawings : worked;
    const QImage& from = layers ? layers->under : image;
    const QSize size = image.size();
    const QImage::Format format = image.format();
    // Taken here, once: the image is not shared, and the threads write apart into its pixels.
    uchar* const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    const auto copyInto = [](const QImage& source, uchar* to, qsizetype line, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            std::copy_n(source.constScanLine(y) + r.left() * 4, r.width() * 4,
                        to + y * line + r.left() * 4);
        }
    };
    const auto copy = [&](const QImage& source, const QRect& r) {
        copyInto(source, pixels, bytesPerLine, r);
    };
    // The background's pixel, as filling the picture with it writes it.
    const QRgb ground = [&] {
        if (!withTexts) {
            return QRgb(0);
        }
        QImage one(1, 1, format);
        one.fill(withTexts->background);
        return reinterpret_cast<const QRgb*>(one.constBits())[0];
    }();
    const auto fillInto = [ground](uchar* to, qsizetype line, const QRect& r) {
        for (int y = r.top(); y <= r.bottom(); ++y) {
            auto* row = reinterpret_cast<QRgb*>(to + y * line) + r.left();
            std::fill_n(row, r.width(), ground);
        }
    };
    // Set when the first strip is painted in the picture, or failed to be.
    std::atomic<bool> firstDone = false;
    struct Done {
        std::atomic<bool>& done;
        ~Done() {
            done = true;
            done.notify_all();
        }
    };
    const int pieces = layers || texts ? strips + 1 : strips;
    const auto paint = [&](int piece) {
        // With the texts, the caller's own piece paints the picture left and right of the
        // area, one side at a time: cut to each, it draws only what reaches into it, as a strip
        // does.
        if (texts && piece == 0) {
            const QRegion beyond =
                QRegion(image.rect())
                    .subtracted(QRect(area.left(), 0, area.width(), size.height()));
            for (const QRect& r : beyond) {
                fillInto(pixels, bytesPerLine, r);
            }
            QPainter p(&image);
            beginPainting(p);
            for (const QRect& r : beyond) {
                p.setClipRect(r);
                drawUnder(p, l, *texts);
                drawOver(p, l, *texts);
            }
            return;
        }
        const int k = texts ? piece - 1 : piece;
        if (k == strips) {
            for (const QRect& r : QRegion(image.rect()).subtracted(area)) {
                copy(layers->whole, r);
            }
            return;
        }
        const QRect strip = stripOf(k);
        // With the texts, a strip paints the whole height of the picture above and below it,
        // where the series do not reach, and so what lies beneath and over them there too.
        const QRect column = texts ? QRect(strip.left(), 0, strip.width(), size.height()) : strip;
        if (layers && k == 0) {
            const Done done{firstDone};
            copy(layers->under, strip);
            QPainter p(&image);
            beginPainting(p);
            drawSeries(p, l, rules, clip, &strip, &drawings);
            p.drawImage(strip.topLeft(), layers->over, strip);
            return;
        }
        // Of the same size as the picture, so that the lines are cut at its edges as they
        // are in it. Only the strip is kept: what the buffer holds beside it is painted over
        // and let go.
        QImage part = newPicture(size, format);
        if (part.isNull()) {
            throw std::bad_alloc();
        }
        if (texts) {
            fillInto(part.bits(), part.bytesPerLine(), column);
        } else {
            copyInto(from, part.bits(), part.bytesPerLine(), strip);
        }
        {
            QPainter p(&part);
            beginPainting(p);
            if (texts) {
                p.setClipRect(column);
                drawUnder(p, l, *texts);
                p.setClipping(false);
            }
            drawSeries(p, l, rules, clip, &strip, &drawings);
            if (layers) {
                p.drawImage(strip.topLeft(), layers->over, strip);
            } else if (texts) {
                p.setClipRect(column);
                drawOver(p, l, *texts);
            }
        }
        if (layers) {
            firstDone.wait(false);
        }
        copy(part, column);
    };
    // Strips that draw texts are painted on the painting threads, which keep their fonts
    // only as long as the application does.
    if (texts) {
        paintWithHelpers(pieces, paint);
    } else {
        runInParallel(pieces, paint);
    }
}

// The layers as a picture of their own: within the area, what lies beneath the series;
// elsewhere, the whole static picture. Copied row by row, as a copy of the whole with the
// area's part of the layer beneath put over it unblended.
QImage wholeWithUnder(const StaticLayers& layers, const QRect& area) {
    QImage image = newPicture(layers.whole.size(), layers.whole.format());
    const QRect in = area.intersected(image.rect());
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        const auto* whole = reinterpret_cast<const QRgb*>(layers.whole.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        if (in.isEmpty() || y < in.top() || y > in.bottom()) {
            std::copy_n(whole, width, out);
            continue;
        }
        const auto* under = reinterpret_cast<const QRgb*>(layers.under.constScanLine(y));
        std::copy_n(whole, in.left(), out);
        std::copy_n(under + in.left(), in.width(), out + in.left());
        std::copy(whole + in.right() + 1, whole + width, out + in.right() + 1);
    }
    return image;
}

// The picture on its static layers: within the series' area, what lies beneath them, the
// series, then what lies over them.
QImage paintOnLayers(const StaticLayers& layers, const ChartLayout& l, const PaintRules& rules,
                     const QRect& area) {
    if (area.isEmpty()) {
        return copyPicture(layers.whole);
    }
    const QRect in = area.intersected(layers.whole.rect());
    if (rules.paintInStrips && l.points() >= kStripsFrom && !in.isEmpty()) {
        QImage image = newPicture(layers.whole.size(), layers.whole.format());
        drawSeriesInStrips(image, l, rules, in, area, &layers);
        return image;
    }
    QImage image = wholeWithUnder(layers, area);
    QPainter p(&image);
    beginPainting(p);
    drawSeries(p, l, rules, area);
    p.drawImage(area.topLeft(), layers.over, area);
    return image;
}

// The last picture on the layers with the changed areas painted again, each as the picture
// painted on its layers has it there. The lines and symbols that reach into an area are drawn
// whole, in the clip the whole picture's series are drawn in (the painter cuts a line at its
// clip, and a line cut elsewhere differs in its last bits), and what they paint beyond the
// area is put back.
QImage repaintChanged(const StaticLayers& layers, const ChartLayout& l, const PaintRules& rules,
                      const QRect& area, const SeriesDrawing& drawing,
                      const std::vector<QRect>& changed) {
    QImage image = copyPicture(layers.painted.front().image);
    QPainter p(&image);
    beginPainting(p);
    const QRect picture = image.rect();
    StaticLayerCache& cache = staticLayerCache();
    ++cache.picturesRepainted;
    for (const QRect& each : changed) {
        const QRect part = each.intersected(picture);
        if (part.isEmpty()) {
            continue;
        }
        cache.pixelsRepainted += qint64(part.width()) * part.height();
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(part.topLeft(), layers.whole, part);
        const QRect in = part.intersected(area);
        if (in.isEmpty()) {
            continue;
        }
        const QRect reached = paintedAround(drawing, in).intersected(picture);
        const QImage before = image.copy(reached);
        p.drawImage(in.topLeft(), layers.under, in);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        drawSeries(p, l, rules, area, &in);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& beyond : QRegion(reached).subtracted(in)) {
            p.drawImage(beyond.topLeft(), before, beyond.translated(-reached.topLeft()));
        }
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(in.topLeft(), layers.over, in);
    }
    return image;
}

// Painting again more than half the series' area costs about what painting it all does.
bool fewPixels(const std::vector<QRect>& changed, const QRect& area) {
    qint64 pixels = 0;
    for (const QRect& r : changed) {
        const QRect part = r.intersected(area);
        pixels += qint64(part.width()) * part.height();
    }
    return 2 * pixels < qint64(area.width()) * area.height();
}

// The picture painted last on the layers, kept within the budget, first of their pictures:
// over it, their other pictures go first, those painted longest ago first; then the layers
// used longest ago; then this picture.
void keepLast(StaticLayers& layers, PaintedPicture picture) {
    StaticLayerCache& cache = staticLayerCache();
    const auto dropOldest = [&] {
        cache.bytes -= bytesOf(layers);
        layers.painted.pop_back();
        cache.bytes += bytesOf(layers);
    };
    cache.bytes -= bytesOf(layers);
    layers.painted.push_front(std::move(picture));
    cache.bytes += bytesOf(layers);
    if (layers.painted.size() > kPicturesOnLayers) {
        dropOldest();
    }
    while (cache.bytes > kStaticLayerBudget && layers.painted.size() > 1) {
        dropOldest();
    }
    while (cache.bytes > kStaticLayerBudget && cache.kept.size() > 1) {
        cache.bytes -= bytesOf(cache.kept.back());
        cache.kept.pop_back();
    }
    while (cache.bytes > kStaticLayerBudget && !layers.painted.empty()) {
        dropOldest();
    }
}

// A picture of its own on the pixels of a kept one, which it keeps alive: read-only, so that
// whoever paints into it paints into a copy.
QImage pictureOn(const QImage& kept) {
    auto* owner = new QImage(kept);
    return QImage(
        owner->constBits(), owner->width(), owner->height(), owner->bytesPerLine(), owner->format(),
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
}

}  // namespace

QSizeF textSize(const QFont& font, const QString& text) {
    TextMeasures& m = measuresOf(font, text);
    if (!m.size) {
        m.size = QFontMetricsF(font).size(0, text);
    }
    return *m.size;
}

double textAdvance(const QFont& font, const QString& text) {
    return advanceOf(font, text);
}

QRectF textInk(const QFont& font, const QString& line) {
    TextMeasures& m = measuresOf(font, line);
    if (!m.ink) {
        m.ink = QFontMetricsF(font).tightBoundingRect(line);
    }
    return *m.ink;
}

void drawChart(QPainter& p, const ChartLayout& l, const PaintRules& rules) {
    // The texts are placed once for both layers.
    const ChartTexts texts = placeTexts(l);
    p.save();
    beginPainting(p);
    drawUnder(p, l, texts);
    drawSeries(p, l, rules, l.clip);
    drawOver(p, l, texts);
    p.restore();
}

namespace {

// The picture painted at once, on no layers: as drawChart paints it, a picture of many points
// with its series in strips (within `area`, the series' area, when it is known).
QImage paintAfresh(const ChartLayout& l, const PaintRules& rules, QSize size,
                   std::optional<QRect> area) {
    QImage image = newPicture(size);
    if (image.isNull()) {
        return image;
    }
    const QRect strips = rules.paintInStrips && l.points() >= kStripsFrom
                             ? (area ? *area : seriesArea(l)).intersected(image.rect())
                             : QRect();
    if (strips.isEmpty()) {
        image.fill(qcolour(l.background));
        QPainter painter(&image);
        drawChart(painter, l, rules);
        return image;
    }
    // What lies beneath and over the series, as the static layers are drawn, painted with the
    // strips, which fill the picture with its background as they go. The texts are placed on
    // this thread, which keeps their measures, while a helper works out the series' lines.
    std::optional<ChartTexts> texts;
    std::vector<LineDrawing> drawings;
    paintWithHelpers(2, [&](int piece) {
        if (piece == 0) {
            texts = placeTexts(l);
        } else {
            drawings = lineDrawings(l, rules);
        }
    });
    const StripTexts with{*texts, drawings, qcolour(l.background)};
    drawSeriesInStrips(image, l, rules, strips, l.clip, nullptr, &with);
    return image;
}

// Whether a picture painted without layers of the same key and size and with the same rules,
// before the last picture the thread painted, may be this one.
bool anyPaintedOnce(const QByteArray& key, QSize size, const PaintRules& rules) {
    const StaticLayerCache& cache = staticLayerCache();
    return std::any_of(cache.paintedOnce.begin(), cache.paintedOnce.end(),
                       [&](const PaintedOnce& once) {
                           return once.paint + 1 < cache.paints && once.key == key &&
                                  once.size == size && once.picture.rules == rules;
                       });
}

// Such a picture whose series are drawn alike; null when there is none.
const PaintedPicture* paintedOnceLike(const QByteArray& key, QSize size, const PaintRules& rules,
                                      const SeriesDrawing& drawing) {
    StaticLayerCache& cache = staticLayerCache();
    std::deque<PaintedOnce>& once = cache.paintedOnce;
    for (auto it = once.begin(); it != once.end(); ++it) {
        if (it->paint + 1 < cache.paints && it->key == key && it->size == size &&
            it->picture.rules == rules && it->picture.series == drawing) {
            if (it != once.begin()) {
                std::rotate(once.begin(), it, it + 1);
            }
            return &once.front().picture;
        }
    }
    return nullptr;
}

void keepPaintedOnce(QByteArray key, QSize size, PaintedPicture picture) {
    StaticLayerCache& cache = staticLayerCache();
    std::deque<PaintedOnce>& once = cache.paintedOnce;
    once.push_front({std::move(key), size, std::move(picture), cache.paints});
    if (once.size() > kPaintedOnce) {
        once.pop_back();
    }
}

QImage paintPicture(const ChartLayout& l, const PaintRules& rules) {
    const QSize size(std::max(1, l.chart.width()), std::max(1, l.chart.height()));
    if (!rules.reuseStaticLayers) {
        return paintAfresh(l, rules, size, std::nullopt);
    }
    ++staticLayerCache().paints;
    QByteArray key = staticKey(l);
    const QRect area = seriesArea(l);
    const bool keptOnce = rules.repaintChangedSeries && l.points() <= kPaintedOnceMostPoints;
    std::optional<SeriesDrawing> drawing;
    // The same series drawn alike on the same layers, not yet drawn: the picture painted so
    // before them is this one.
    if (keptOnce && anyPaintedOnce(key, size, rules)) {
        drawing = drawnSeries(l, area);
        if (const PaintedPicture* once = paintedOnceLike(key, size, rules, *drawing)) {
            ++staticLayerCache().picturesReused;
            return pictureOn(once->image);
        }
    }
    StaticLayers* kept = staticLayersFor(l, key, size);
    if (!kept) {
        QImage image = paintAfresh(l, rules, size, area);
        if (keptOnce) {
            if (!drawing) {
                drawing = drawnSeries(l, area);
            }
            keepPaintedOnce(std::move(key), size,
                            {image, std::move(*drawing), rules, drawnPointByPoint(l, rules)});
        }
        return image;
    }
    StaticLayers& layers = *kept;
    if (!rules.repaintChangedSeries) {
        return paintOnLayers(layers, l, rules, area);
    }
    if (!drawing) {
        drawing = drawnSeries(l, area);
    }
    const bool pointByPoint = drawnPointByPoint(l, rules);
    // The same series drawn alike on the same layers: a picture painted so is this one.
    for (auto it = layers.painted.begin(); it != layers.painted.end(); ++it) {
        if (it->rules == rules && it->series == *drawing) {
            if (it != layers.painted.begin()) {
                std::rotate(layers.painted.begin(), it, it + 1);
            }
            ++staticLayerCache().picturesReused;
            return pictureOn(layers.painted.front().image);
        }
    }
    std::optional<std::vector<QRect>> changed;
    if (!layers.painted.empty()) {
        const PaintedPicture& last = layers.painted.front();
        if (last.rules == rules && pointByPoint && last.pointByPoint) {
            changed = changedAreas(last.series, *drawing);
        }
    }
    const QImage image = changed && fewPixels(*changed, area)
                             ? repaintChanged(layers, l, rules, area, *drawing, *changed)
                             : paintOnLayers(layers, l, rules, area);
    keepLast(layers, {image, std::move(*drawing), rules, pointByPoint});
    return image;
}

}  // namespace

QImage makeChartPicture(const ChartLayout& l, const PaintRules& rules) {
    QImage image = paintPicture(l, rules);
    // Filled with the background, then painted over and copied opaque parts into: an opaque
    // background leaves no other pixel.
    if (qcolour(l.background).alpha() == 255) {
        markOpaque(image);
    }
    return image;
}

PainterCacheUse painterCacheUse() {
    const StaticLayerCache& layers = staticLayerCache();
    return {layers.bytes, textMeasureCache().bytes, layers.picturesRepainted,
            layers.pixelsRepainted, layers.picturesReused};
}

QImage makeChartPicture(const XYChart& chart, const PaintRules& rules) {
    return makeChartPicture(chart.layout(), rules);
}

}  // namespace lanewise::chartkit
