#include "platform/chartkit/ChartDrawing.h"

#include "platform/Numbers.h"
#include "platform/Parallel.h"
#include "platform/PictureDraw.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/SeriesChanges.h"

#include <QByteArray>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace lanewise::chartkit {

namespace painter_detail {

QColor qcolour(const Rgba& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

namespace {

constexpr int kStrokePiece = 32;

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

// An image's pixels as a painter on it lays pictures over them: where its origin falls and
// what it is cut to, both in the image's pixels.
struct DirectPixels {
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    QPoint origin;
    QRect clip;
};

// The pixels of the image a painter draws on, where it lays a premultiplied picture over
// them as they are, pixel for pixel: an image in that form at its size, painted by the
// raster engine moved by whole pixels (its device transform, the world's and any view's),
// at full opacity, source over, and cut to the given clip (the one the caller set) or to
// nothing. Nothing where any of it does not hold.
std::optional<DirectPixels> directPixels(QPainter& p, const QRect& clip) {
    QPaintDevice* device = p.device();
    const QPaintEngine* engine = p.paintEngine();
    if (!device || !engine || engine->type() != QPaintEngine::Raster ||
        device->devType() != QInternal::Image || device->devicePixelRatio() != 1 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.opacity() != 1.0 ||
        (clip.isNull() && p.hasClipping())) {
        return std::nullopt;
    }
    const std::optional<QPoint> origin = wholePixelOffset(p);
    if (!origin) {
        return std::nullopt;
    }
    const auto* image = static_cast<const QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied) {
        return std::nullopt;
    }
    DirectPixels out;
    // The painter writes through the same pixels: taking them writable would copy an image
    // shared with another and leave the painter on the old one.
    out.bits = const_cast<uchar*>(image->constBits());
    out.bytesPerLine = image->bytesPerLine();
    out.origin = *origin;
    out.clip = clip.isNull() ? image->rect() : clip.translated(out.origin) & image->rect();
    return out;
}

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
    s.shown.assign(std::size_t(side), {0, 0});
    for (int y = 0; y < side; ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(s.image.constScanLine(y));
        auto& [from, to] = s.shown[std::size_t(y)];
        for (int x = 0; x < side; ++x) {
            s.opaque[std::size_t(y * side + x)] = qAlpha(row[x]) == 255;
            if (row[x] != 0) {
                from = from < to ? from : x;
                to = x + 1;
            }
        }
    }
    return s;
}

// x·a / 255 in each byte of a pixel, rounded as the raster painter rounds it: the two bytes
// of each half side by side in a 64-bit number, each with room for its product.
std::uint32_t byteTimes(std::uint32_t x, std::uint32_t a) {
    constexpr std::uint64_t kBytes = 0x00ff00ff00ff00ffULL;
    std::uint64_t t = ((std::uint64_t(x) | (std::uint64_t(x) << 24)) & kBytes) * a;
    t = ((t + ((t >> 8) & kBytes) + 0x0080008000800080ULL) >> 8) & kBytes;
    return std::uint32_t(t) | std::uint32_t(t >> 24);
}

// A symbol's picture laid over an image's pixels from `at` on, within the clip, pixel by pixel
// as the raster painter lays a premultiplied picture over one (source over): a clear pixel
// leaves what lies beneath, an opaque one replaces it, and any other adds to it what shows
// through. Only the part of each row the symbol covers is looked at.
void blendSymbol(const DirectPixels& into, const Sprite& sprite, QPoint at) {
    const std::int64_t side = sprite.image.height();
    const std::int64_t left = std::int64_t(at.x()) + into.origin.x();
    const std::int64_t top = std::int64_t(at.y()) + into.origin.y();
    const std::int64_t firstRow = std::max<std::int64_t>(0, into.clip.top() - top);
    const std::int64_t endRow = std::min<std::int64_t>(side, into.clip.bottom() + 1 - top);
    for (std::int64_t r = firstRow; r < endRow; ++r) {
        const auto [from, to] = sprite.shown[std::size_t(r)];
        const std::int64_t x0 = std::max<std::int64_t>(left + from, into.clip.left());
        const std::int64_t x1 = std::min<std::int64_t>(left + to, into.clip.right() + 1);
        if (x0 >= x1) {
            continue;
        }
        auto* line = reinterpret_cast<QRgb*>(into.bits + (top + r) * into.bytesPerLine);
        const auto* row = reinterpret_cast<const QRgb*>(sprite.image.constScanLine(int(r)));
        for (std::int64_t x = x0; x < x1; ++x) {
            const QRgb s = row[x - left];
            if (s >= 0xff000000U) {
                line[x] = s;
            } else if (s != 0) {
                line[x] = s + byteTimes(line[x], qAlpha(~s));
            }
        }
    }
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
// its picture, as dense series put several points on one pixel; where it stands at the lone
// points only, those.
std::vector<QPointF> symbolCopies(const DataSetLayout& d, const Sprite& sprite) {
    std::vector<QPointF> out;
    if (!sprite.valid()) {
        return out;
    }
    const bool loneOnly = d.data->symbolAtLonePointsOnly;
    const std::size_t n = d.points.size();
    const auto lone = [&](std::size_t i) {
        return (i == 0 || !d.points[i - 1].valid) && (i + 1 == n || !d.points[i + 1].valid);
    };
    QPoint last(std::numeric_limits<int>::min(), 0);
    for (std::size_t i = 0; i < n; ++i) {
        const PointLayout& pt = d.points[i];
        if (pt.valid && (!loneOnly || lone(i))) {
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
// Where the painter's pixels can be reached, the symbol is laid over them here: a hundred
// thousand symbols drawn one by one through the painter take several times as long, most
// of it in what the painter does for each before it touches a pixel.
void drawSymbols(QPainter& p, const DataSetLayout& d, const Sprite& sprite,
                 const std::vector<QPointF>& copies, bool ordered, const QRect* within,
                 const DirectPixels* direct) {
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
        } else if (direct) {
            blendSymbol(*direct, sprite, at);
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

}  // namespace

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

namespace {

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

}  // namespace

std::pair<QPointF, QPointF> controls(QPointF before, QPointF from, QPointF to, QPointF after) {
    return {from + (to - before) / 6, to - (after - from) / 6};
}

std::pair<QPointF, QPointF> controls(const std::vector<QPointF>& run, int i) {
    const int n = int(run.size());
    return controls(run[std::max(0, i - 1)], run[i], run[i + 1], run[std::min(n - 1, i + 2)]);
}

namespace {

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

// The distance between two points by its square root: QLineF::length's hypot guards against
// overflow at some ten times the cost, and a spline of the largest log's measures asks it
// three times for each of hundreds of thousands of spans.
double distance(QPointF a, QPointF b) {
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    return std::sqrt(dx * dx + dy * dy);
}

// The longest step of a spline's flattened curve, in pixels.
constexpr double kStepPixels = 4;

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
        // Spans of a few pixels take one step: no leg is longer than its sum of the two
        // sides, so where those sums stay within one step the roots are not needed (a long
        // log's hundreds of thousands of spans, several to a pixel).
        const auto sides = [](QPointF a, QPointF b) {
            return std::abs(b.x() - a.x()) + std::abs(b.y() - a.y());
        };
        const bool oneStep = sides(p1, c1) + sides(c1, c2) + sides(c2, p2) <= kStepPixels;
        const double reach = oneStep ? 0 : distance(p1, c1) + distance(c1, c2) + distance(c2, p2);
        const int steps = std::clamp(toInt32(std::ceil(reach / kStepPixels)), 1, 32);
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
            // A line's points carry the symbol, unless it stands at the lone points only,
            // which no line reaches.
            const bool endsOnSymbols = sprite.valid() && !d.data->symbolAtLonePointsOnly;
            const bool skipHidden = rules.skipHiddenLines && endsOnSymbols;
            const bool opaqueSymbols = endsOnSymbols && d.symbolFill.a == 255;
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
                if (plainCovered && distance(few[i], few[i + 1]) < symbolSize) {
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
                 const PaintRules& rules, const QRect* within, const DirectPixels* direct) {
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
    drawSymbols(p, d, drawing.sprite, drawing.copies, drawing.copiesInOrder, within, direct);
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
// area on this one. The rows filled are the same. Each band in turn, from the top.
template <typename Each>
void forEachFillBand(const QRectF& area, const QColor& colour, Each each) {
    constexpr int kBandRows = 64;
    // Nothing taller than a picture is worth cutting.
    constexpr int kMostRows = 1 << 15;
    if (colour.alpha() == 255 || !(area.height() > kBandRows && area.height() < kMostRows) ||
        !std::isfinite(area.top())) {
        each(area);
        return;
    }
    double top = area.top();
    const double bottom = area.bottom();
    for (double cut = std::floor(top) + kBandRows; cut < bottom; cut += kBandRows) {
        each(QRectF(QPointF(area.left(), top), QPointF(area.right(), cut)));
        top = cut;
    }
    each(QRectF(QPointF(area.left(), top), QPointF(area.right(), bottom)));
}

void fillTranslucent(QPainter& p, const QRectF& area, const QColor& colour) {
    forEachFillBand(area, colour, [&](const QRectF& band) { p.fillRect(band, colour); });
}

// The pixel a fill of the colour writes over a pixel of the format, worked out by painting so a
// run long enough for the painter's wide fills and a few pixels over; unset where those pixels
// do not come out alike. A fill writes each pixel from that pixel alone, so fills in turn write
// what this gives for each over the last. Each thread keeps those it worked out: a window's
// charts lay the same few colours over the same few pixels.
std::optional<QRgb> filledOver(QImage::Format format, QRgb below, QRgb colour) {
    using Key = std::tuple<int, QRgb, QRgb>;
    constexpr std::size_t kKept = 4096;
    thread_local std::map<Key, std::optional<QRgb>> kept;
    const Key key{int(format), below, colour};
    if (const auto it = kept.find(key); it != kept.end()) {
        return it->second;
    }
    constexpr int kWidth = 67;
    QImage sample(kWidth, 2, format);
    sample.fill(uint(below));
    {
        QPainter p(&sample);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.fillRect(QRectF(0, 0, kWidth, 2), QColor::fromRgba(colour));
    }
    const QRgb first = reinterpret_cast<const QRgb*>(sample.constScanLine(0))[0];
    bool alike = true;
    for (int y = 0; y < sample.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(sample.constScanLine(y));
        alike = alike && std::all_of(row, row + kWidth, [first](QRgb v) { return v == first; });
    }
    if (kept.size() >= kKept) {
        kept.clear();
    }
    return kept[key] = alike ? std::optional<QRgb>(first) : std::nullopt;
}

}  // namespace

QRgb filledWith(QImage::Format format, const QColor& colour) {
    QImage sample(1, 1, format);
    sample.fill(colour);
    return reinterpret_cast<const QRgb*>(sample.constScanLine(0))[0];
}

Ground groundOf(const ChartLayout& l, QImage::Format format) {
    const QColor background = qcolour(l.background);
    Ground ground;
    ground.background = filledWith(format, background);
    const QRect& plot = l.plot;
    if (background.alpha() != 255 || plot.width() <= 0 || plot.height() <= 0) {
        return ground;
    }
    // What lies on the plot beneath the series, in the order it is filled: its background over
    // all of it, then each zone over its rows and columns, one bit each in the masks of the rows
    // and of the columns it fills. A pixel takes the fills whose bits its row and column share.
    std::vector<QColor> fills;
    std::vector<std::uint64_t> rowMasks(std::size_t(plot.height()), 0);
    std::vector<std::uint64_t> columnMasks(std::size_t(plot.width()), 0);
    const auto add = [&](const QRectF& area, const QColor& colour) {
        if (fills.size() >= 64) {
            return false;
        }
        const std::uint64_t bit = std::uint64_t{1} << fills.size();
        fills.push_back(colour);
        bool inside = true;
        const auto mark = [&](std::vector<std::uint64_t>& masks, int from, int to, int first) {
            for (int k = from; k < to; ++k) {
                if (k < first || k - first >= int(masks.size())) {
                    inside = false;
                    return;
                }
                masks[std::size_t(k - first)] |= bit;
            }
        };
        // The rows and columns an unsmoothed fill of each band takes, as the painter rounds
        // its edges: every band of a fill takes the same columns.
        forEachFillBand(area, colour, [&](const QRectF& band) {
            mark(rowMasks, qRound(band.top()), qRound(band.bottom()), plot.top());
        });
        mark(columnMasks, qRound(area.left()), qRound(area.right()), plot.left());
        return inside;
    };
    if (l.plotBackground.visible()) {
        add(QRectF(plot), qcolour(l.plotBackground));
    }
    for (const ZoneLayout& z : l.zones) {
        if (z.colour.visible() && !add(z.area, qcolour(z.colour))) {
            return ground;
        }
    }
    // Runs of rows, and of columns, with the same mask.
    const auto runsOf = [](const std::vector<std::uint64_t>& masks, int first) {
        std::vector<Ground::Run> runs;
        for (std::size_t k = 0; k < masks.size(); ++k) {
            if (runs.empty() || masks[k] != masks[std::size_t(runs.back().from - first)]) {
                runs.push_back({first + int(k), first + int(k)});
            } else {
                runs.back().to = first + int(k);
            }
        }
        return runs;
    };
    Ground::Plot laid{runsOf(rowMasks, plot.top()), runsOf(columnMasks, plot.left()), {}};
    laid.pixels.reserve(laid.rows.size() * laid.columns.size());
    for (const Ground::Run& row : laid.rows) {
        for (const Ground::Run& column : laid.columns) {
            const std::uint64_t mask = rowMasks[std::size_t(row.from - plot.top())] &
                                       columnMasks[std::size_t(column.from - plot.left())];
            // The run's fills in turn, each over the pixel the last one wrote.
            std::optional<QRgb> pixel = ground.background;
            for (std::size_t k = 0; k < fills.size() && pixel; ++k) {
                if (mask & (std::uint64_t{1} << k)) {
                    pixel = filledOver(format, *pixel, fills[k].rgba());
                }
            }
            if (!pixel) {
                return ground;
            }
            laid.pixels.push_back(*pixel);
        }
    }
    ground.plot = std::move(laid);
    return ground;
}

void fillGround(uchar* pixels, qsizetype bytesPerLine, const QRect& r, const ChartLayout& l,
                const Ground& ground) {
    const QRect plot = ground.plot ? l.plot.intersected(r) : QRect();
    std::size_t row = 0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(pixels + y * bytesPerLine);
        if (plot.isEmpty() || y < plot.top() || y > plot.bottom()) {
            std::fill(line + r.left(), line + r.right() + 1, ground.background);
            continue;
        }
        const Ground::Plot& laid = *ground.plot;
        while (laid.rows[row].to < y) {
            ++row;
        }
        std::fill(line + r.left(), line + plot.left(), ground.background);
        const QRgb* const cells = laid.pixels.data() + row * laid.columns.size();
        for (std::size_t k = 0; k < laid.columns.size(); ++k) {
            const int from = std::max(laid.columns[k].from, plot.left());
            const int to = std::min(laid.columns[k].to, plot.right());
            if (from <= to) {
                std::fill(line + from, line + to + 1, cells[k]);
            }
        }
        std::fill(line + plot.right() + 1, line + r.right() + 1, ground.background);
    }
}

void drawUnder(QPainter& p, const ChartLayout& l, const ChartTexts& texts, bool groundFilled) {
    p.setRenderHint(QPainter::Antialiasing, false);
    if (!groundFilled && l.plot.width() > 0 && l.plot.height() > 0 && l.plotBackground.visible()) {
        fillTranslucent(p, QRectF(l.plot), qcolour(l.plotBackground));
    }
    for (const ZoneLayout& z : l.zones) {
        if (!groundFilled && z.colour.visible()) {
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

std::vector<LineDrawing> lineDrawings(const ChartLayout& l, const PaintRules& rules) {
    std::vector<LineDrawing> out(l.dataSets.size());
    // A chart of many points, painted in strips, has each data set's runs taken and thinned at
    // once, before any strip begins: the largest log's laps chart holds half a million, which
    // take every processor the process may run on, painted in strips or not.
    const std::size_t points = l.points();
    runInParallel(
        int(l.dataSets.size()),
        [&](int k) {
            const DataSetLayout& d = l.dataSets[std::size_t(k)];
            if (d.source->kind() != LayerKind::Bar) {
                out[std::size_t(k)] = lineDrawing(d, rules);
            }
        },
        points >= std::min(rules.stripsFrom, kEveryProcessorPoints) ? drawingThreadsFor(points)
                                                                    : 1);
    return out;
}

double smoothedLinePixels(const ChartLayout& l, const PaintRules& rules) {
    double pixels = 0;
    for (const DataSetLayout& d : l.dataSets) {
        const int width = d.source->lineWidth();
        if (d.source->kind() == LayerKind::Bar || !d.colour.visible() || width <= 0) {
            continue;
        }
        forEachRun(d, [&](std::size_t from, std::size_t to) {
            if (to - from >= 2 && !(rules.plainDenseLines && denser(d, from, to))) {
                double length = 0;
                for (std::size_t i = from + 1; i < to; ++i) {
                    const QPointF step = d.points[i].at - d.points[i - 1].at;
                    length += std::sqrt(step.x() * step.x() + step.y() * step.y());
                }
                pixels += length * width;
            }
            return true;
        });
    }
    return pixels;
}

void drawSeries(QPainter& p, const ChartLayout& l, const PaintRules& rules, const QRect& clip,
                const QRect* within, const std::vector<LineDrawing>* given) {
    // A picture of so many points that its lines are worked out on every processor, painted by
    // its caller alone, has them worked out before it paints the first.
    std::vector<LineDrawing> workedOut;
    if (!given && l.points() >= kEveryProcessorPoints) {
        workedOut = lineDrawings(l, rules);
        given = &workedOut;
    }
    p.save();
    if (!clip.isNull()) {
        p.setClipRect(clip);
    }
    const std::optional<DirectPixels> direct = directPixels(p, clip);
    for (std::size_t k = 0; k < l.dataSets.size(); ++k) {
        const DataSetLayout& d = l.dataSets[k];
        if (d.source->kind() == LayerKind::Bar) {
            p.setRenderHint(QPainter::Antialiasing, false);
            drawBarSet(p, d, within);
        } else {
            p.setRenderHint(QPainter::Antialiasing, true);
            // A given drawing is drawn where it is: every strip of a picture draws from it.
            LineDrawing own;
            if (!given) {
                own = lineDrawing(d, rules);
            }
            drawLineSet(p, d, given ? (*given)[k] : own, rules, within,
                        direct ? &*direct : nullptr);
        }
    }
    p.restore();
}

bool drawnPointByPoint(const ChartLayout& l, const PaintRules& rules) {
    // In turn from the cheapest question: a curve or a dashed line anywhere, before any
    // point is read; then a run denser than its pixel columns, the largest set first (where a
    // long log's heart rate lies); last, whether thinning leaves the long runs as they are.
    std::vector<const DataSetLayout*> lines;
    for (const DataSetLayout& d : l.dataSets) {
        if (d.source->kind() == LayerKind::Bar) {
            continue;
        }
        if (d.source->kind() == LayerKind::Spline || !d.colour.dashes.empty()) {
            return false;
        }
        lines.push_back(&d);
    }
    if (rules.plainDenseLines) {
        std::stable_sort(lines.begin(), lines.end(), [](const auto* a, const auto* b) {
            return a->points.size() > b->points.size();
        });
        for (const DataSetLayout* d : lines) {
            bool dense = false;
            forEachRun(*d, [&](std::size_t from, std::size_t to) {
                dense = to - from >= 2 && denser(*d, from, to);
                return !dense;
            });
            if (dense) {
                return false;
            }
        }
    }
    const auto thinnedAlike = [](const DataSetLayout& d) {
        bool byPoint = true;
        forEachRun(d, [&](std::size_t from, std::size_t to) {
            if (to - from >= kThinnedFrom) {
                std::vector<QPointF> run;
                run.reserve(to - from);
                for (std::size_t k = from; k < to; ++k) {
                    run.push_back(d.points[k].at);
                }
                byPoint = thinnedAsItIs(run);
            }
            return byPoint;
        });
        return byPoint;
    };
    // A chart of so many points that its lines are worked out on every processor has its lines
    // looked at at once; another's in turn, up to the first drawn otherwise.
    const std::size_t points = l.points();
    if (points < kEveryProcessorPoints) {
        return std::all_of(lines.begin(), lines.end(),
                           [&](const DataSetLayout* d) { return thinnedAlike(*d); });
    }
    std::vector<char> each(lines.size());
    runInParallel(
        int(lines.size()),
        [&](int k) { each[std::size_t(k)] = thinnedAlike(*lines[std::size_t(k)]); },
        layoutThreadsFor(points));
    return std::all_of(each.begin(), each.end(), [](char byPoint) { return byPoint != 0; });
}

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

}  // namespace painter_detail

using namespace painter_detail;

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

}  // namespace lanewise::chartkit
