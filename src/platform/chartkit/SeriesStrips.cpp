#include "platform/chartkit/SeriesStrips.h"

#include "platform/Parallel.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/chartkit/StaticLayers.h"

#include <QPainter>
#include <QPointF>
#include <QRegion>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>

namespace lanewise::chartkit::painter_detail {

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
            // Each run's points and the control points between them, read in place: the
            // smoothed curves of a long log are tens of thousands of points each.
            const PointLayouts& points = d.points;
            forEachRun(d, [&](std::size_t from, std::size_t to) {
                for (std::size_t i = from; i < to; ++i) {
                    add(points[i].at);
                    if (i + 1 < to) {
                        const auto [c1, c2] =
                            controls(points[i > from ? i - 1 : from].at, points[i].at,
                                     points[i + 1].at, points[std::min(to - 1, i + 2)].at);
                        add(c1);
                        add(c2);
                    }
                }
                return true;
            });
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
        layoutThreadsFor(l.points()));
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

std::vector<int> stripEdges(const QRect& area, int strips, int width,
                            const std::vector<std::pair<double, double>>& textSpans) {
    std::vector<int> edges(std::size_t(strips) + 1);
    for (int k = 0; k <= strips; ++k) {
        edges[std::size_t(k)] = area.left() + area.width() * k / strips;
    }
    // A text is drawn on both sides of an edge at x when its span holds x within it (its box
    // meets the columns either side): those x, as runs of whole pixels, joined where they touch.
    std::vector<std::pair<int, int>> across;
    for (const auto& [from, to] : textSpans) {
        const int first = int(std::floor(from)) + 1;
        const int last = int(std::ceil(to)) - 1;
        if (first <= last) {
            across.emplace_back(first, last);
        }
    }
    std::sort(across.begin(), across.end());
    std::vector<std::pair<int, int>> runs;
    for (const std::pair<int, int>& r : across) {
        if (!runs.empty() && r.first <= runs.back().second + 1) {
            runs.back().second = std::max(runs.back().second, r.second);
        } else {
            runs.push_back(r);
        }
    }
    // An edge between two strips may go as far as leaves each of them a quarter of its share;
    // the area's own edges go outwards only, half a share at most, and stay within the picture.
    const int share = area.width() / strips;
    const int narrowest = std::max(1, share / 4);
    const std::vector<int> even = edges;
    for (int k = 0; k <= strips; ++k) {
        int& edge = edges[std::size_t(k)];
        auto run =
            std::upper_bound(runs.begin(), runs.end(), edge,
                             [](int x, const std::pair<int, int>& r) { return x < r.first; });
        if (run == runs.begin() || edge > (--run)->second) {
            continue;
        }
        const int lowest = k == 0        ? std::max(0, edge - share / 2)
                           : k == strips ? edge
                                         : edges[std::size_t(k) - 1] + narrowest;
        const int highest = k == strips ? std::min(width, edge + share / 2)
                            : k == 0    ? edge
                                        : even[std::size_t(k) + 1] - narrowest;
        const int left = run->first - 1;
        const int right = run->second + 1;
        const bool leftFits = left >= lowest;
        const bool rightFits = right <= highest;
        if (leftFits && (!rightFits || edge - left <= right - edge)) {
            edge = left;
        } else if (rightFits) {
            edge = right;
        }
    }
    return edges;
}

namespace {

// The strips an area is painted in: none narrower than some fifty pixels, and as many as the
// drawing's threads where the points are many.
int stripsFor(const ChartLayout& l, const QRect& area) {
    constexpr int kNarrowest = 48;
    // A strip draws what reaches into it and copies its part of the picture twice: it is worth
    // a thread of its own from some eighty points on.
    constexpr std::size_t kPointsAStrip = 80;
    return std::clamp(std::min(area.width() / kNarrowest, int(l.points() / kPointsAStrip)), 1,
                      drawingThreadsFor(l.points()));
}

QRect stripOf(const std::vector<int>& edges, const QRect& area, int k) {
    const int left = edges[std::size_t(k)];
    const int right = edges[std::size_t(k) + 1];
    return QRect(left, area.top(), right - left, area.height());
}

void copyInto(const QImage& source, uchar* to, qsizetype line, const QRect& r) {
    for (int y = r.top(); y <= r.bottom(); ++y) {
        std::copy_n(source.constScanLine(y) + r.left() * 4, r.width() * 4,
                    to + y * line + r.left() * 4);
    }
}

// Of each text drawn, the span of x it reaches, from its box's left to its right.
std::vector<std::pair<double, double>> textSpans(const ChartTexts& texts, const QImage& image) {
    std::vector<std::pair<double, double>> spans;
    const auto add = [&](const PlacedText& t) {
        if (!t.text.isEmpty() && t.colour.visible()) {
            const double reach = textReach(t, image);
            const QRectF box = t.box.normalized();
            spans.emplace_back(box.left() - reach, box.right() + reach);
        }
    };
    for (const std::vector<PlacedText>& axis : texts.labels) {
        std::for_each(axis.begin(), axis.end(), add);
    }
    std::for_each(texts.titles.begin(), texts.titles.end(), add);
    for (const auto* marks : {&texts.marksBehind, &texts.marksOnTop}) {
        for (const std::optional<PlacedText>& name : *marks) {
            if (name) {
                add(*name);
            }
        }
    }
    return spans;
}

}  // namespace

void drawSeriesInStripsOnLayers(QImage& image, const ChartLayout& l, const PaintRules& rules,
                                const QRect& area, const QRect& clip, const StaticLayers& layers) {
    if (image.isNull()) {
        return;
    }
    const int strips = stripsFor(l, area);
    const std::vector<int> edges = stripEdges(area, strips, image.width(), {});
    const std::vector<LineDrawing> drawings = lineDrawings(l, rules);
    const QSize size = image.size();
    const QImage::Format format = image.format();
    // Taken here, once: the image is not shared, and the threads write apart into its pixels.
    uchar* const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    // Set when the first strip is painted in the picture, or failed to be.
    std::atomic<bool> firstDone = false;
    struct Done {
        std::atomic<bool>& done;
        ~Done() {
            done = true;
            done.notify_all();
        }
    };
    // The strips, then the picture beyond the area.
    const auto paint = [&](int k) {
        if (k == strips) {
            for (const QRect& r : QRegion(image.rect()).subtracted(area)) {
                copyInto(layers.whole, pixels, bytesPerLine, r);
            }
            return;
        }
        const QRect strip = stripOf(edges, area, k);
        if (k == 0) {
            const Done done{firstDone};
            copyInto(layers.under, pixels, bytesPerLine, strip);
            QPainter p(&image);
            beginPainting(p);
            drawSeries(p, l, rules, clip, &strip, &drawings);
            p.drawImage(strip.topLeft(), layers.over, strip);
            return;
        }
        // Of the same size as the picture, so that the lines are cut at its edges as they
        // are in it. Only the strip is kept: what the buffer holds beside it is painted over
        // and let go.
        QImage part = newPicture(size, format);
        if (part.isNull()) {
            throw std::bad_alloc();
        }
        copyInto(layers.under, part.bits(), part.bytesPerLine(), strip);
        {
            QPainter p(&part);
            beginPainting(p);
            drawSeries(p, l, rules, clip, &strip, &drawings);
            p.drawImage(strip.topLeft(), layers.over, strip);
        }
        firstDone.wait(false);
        copyInto(part, pixels, bytesPerLine, strip);
    };
    runInParallel(strips + 1, paint);
}

void drawSeriesInStripsWithTexts(QImage& image, const ChartLayout& l, const PaintRules& rules,
                                 const QRect& area, const QRect& clip, const StripTexts& with) {
    if (image.isNull()) {
        return;
    }
    const int strips = stripsFor(l, area);
    const ChartTexts& texts = with.texts;
    // A text across an edge would be laid out and drawn on both sides of it: a zone's name in
    // the middle of the plot, with the edge between the middle strips, once for each set. The
    // edges keep clear of them where they can.
    const std::vector<int> edges = stripEdges(area, strips, image.width(), textSpans(texts, image));
    const QSize size = image.size();
    const QImage::Format format = image.format();
    // Taken here, once: the image is not shared, and the threads write apart into its pixels.
    uchar* const pixels = image.bits();
    const qsizetype bytesPerLine = image.bytesPerLine();
    // The background's pixels and the plot's over them, as filling the picture and then the
    // plot area writes them, each laid down at once. Told another background than the
    // layout's, the strips fill with it alone.
    const Ground ground = [&] {
        if (qcolour(l.background) != with.background) {
            Ground g;
            g.background = filledWith(format, with.background);
            return g;
        }
        return groundOf(l, format);
    }();
    const bool groundFilled = ground.plot.has_value();
    // The caller's own piece, then the strips.
    const auto paint = [&](int piece) {
        // The caller's piece paints the picture left and right of the area, one side at a
        // time: cut to each, it draws only what reaches into it, as a strip does.
        if (piece == 0) {
            const QRegion beyond =
                QRegion(image.rect())
                    .subtracted(
                        QRect(edges.front(), 0, edges.back() - edges.front(), size.height()));
            for (const QRect& r : beyond) {
                fillGround(pixels, bytesPerLine, r, l, ground);
            }
            QPainter p(&image);
            beginPainting(p);
            for (const QRect& r : beyond) {
                p.setClipRect(r);
                drawUnder(p, l, texts, groundFilled);
                drawOver(p, l, texts);
            }
            return;
        }
        const QRect strip = stripOf(edges, area, piece - 1);
        // A strip paints the whole height of the picture above and below it, where the series
        // do not reach, and so what lies beneath and over them there too.
        const QRect column(strip.left(), 0, strip.width(), size.height());
        // Of the same size as the picture, so that the lines are cut at its edges as they
        // are in it. Only the column is kept: what the buffer holds beside it is painted over
        // and let go.
        QImage part = newPicture(size, format);
        if (part.isNull()) {
            throw std::bad_alloc();
        }
        fillGround(part.bits(), part.bytesPerLine(), column, l, ground);
        {
            QPainter p(&part);
            beginPainting(p);
            p.setClipRect(column);
            drawUnder(p, l, texts, groundFilled);
            p.setClipping(false);
            drawSeries(p, l, rules, clip, &strip, &with.drawings);
            p.setClipRect(column);
            drawOver(p, l, texts);
        }
        copyInto(part, pixels, bytesPerLine, column);
    };
    // Strips that draw texts are painted on the painting threads, which keep their fonts
    // only as long as the application does.
    paintWithHelpers(strips + 1, paint);
}

}  // namespace lanewise::chartkit::painter_detail
