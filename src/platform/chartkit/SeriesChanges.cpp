/*
 * Finds which pixels change when one drawing of a chart's data series replaces another.
 * drawnSeries boils a layout down to a SeriesDrawing: the clip, and each set's look, reach and
 * points. Two of these can be tested for equality, or passed to changedAreas, which looks for the
 * stretch of points both share and boxes in what lies before and after it; paintedAround grows an
 * area to hold the points and lines that touch it. Sets are paired by index throughout, and a
 * set's reach, how far its ink goes beyond its geometry, is what every box is grown by.
 */
#include "platform/chartkit/SeriesChanges.h"

#include "platform/Parallel.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numeric>

namespace lanewise::chartkit {

namespace {

// Far outside any picture, yet whole pixels.
constexpr double kFar = 1e6;

// Growing comes before clamping. It gives a lone point or a level line an area, without which
// QRectF::intersects is false for it, and the clamp keeps the later conversion to whole pixels
// within int. A point at (10, 20) with a reach of 3 becomes 7 to 13 by 17 to 23.
QRectF around(const QRectF& box, double reach) {
    const auto c = [](double v) { return std::clamp(v, -kFar, kFar); };
    const QRectF r = box.normalized().adjusted(-reach, -reach, reach, reach);
    return QRectF(QPointF(c(r.left()), c(r.top())), QPointF(c(r.right()), c(r.bottom())));
}

QRectF boxOf(const DrawnSeries& s, const DrawnPoint& p) {
    return s.kind == LayerKind::Bar ? QRectF(p.bar) : QRectF(p.at, p.at);
}

// The smallest rectangle that holds boxes, which may be points: QRectF leaves those out.
struct Bounds {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    // Until this is set the four edges mean nothing: the first box replaces them, so that the
    // origin is not drawn into the bounds.
    bool any = false;

    void add(const QRectF& box) {
        const QRectF b = box.normalized();
        left = any ? std::min(left, b.left()) : b.left();
        top = any ? std::min(top, b.top()) : b.top();
        right = any ? std::max(right, b.right()) : b.right();
        bottom = any ? std::max(bottom, b.bottom()) : b.bottom();
        any = true;
    }
    QRectF rect() const { return QRectF(QPointF(left, top), QPointF(right, bottom)); }
};

// An infinite place would be clamped by around() and give a box that says nothing of the ink, so
// changedAreas declines such sets. Points that are not valid are not drawn and may hold anything.
bool finite(const DrawnSeries& s) {
    return std::all_of(s.points.begin(), s.points.end(), [](const DrawnPoint& p) {
        return !p.valid || (std::isfinite(p.at.x()) && std::isfinite(p.at.y()));
    });
}

// The longest stretch both have, found from the first point either draws: at its place in
// the other, as far back and on as the two agree.
struct Shared {
    std::size_t before = 0;  // where it starts in the first
    std::size_t after = 0;   // and in the second
    std::size_t length = 0;
};

// With a = 1 2 3 4 and b = 3 4 5, b's first point is found in a at 2, which gives {2, 0, 2}. With
// a = 3 4 5 and b = 2 3 4, b's first is not in a, so a's first is sought in b: {0, 1, 2}. Where a
// point occurs twice the first match counts; a shorter stretch only makes more points count as
// changed.
std::optional<Shared> sharedStretch(const std::vector<DrawnPoint>& a,
                                    const std::vector<DrawnPoint>& b) {
    const auto firstValid = [](const std::vector<DrawnPoint>& v) {
        return std::find_if(v.begin(), v.end(), [](const DrawnPoint& p) { return p.valid; });
    };
    for (const bool fromB : {true, false}) {
        const std::vector<DrawnPoint>& from = fromB ? b : a;
        const std::vector<DrawnPoint>& in = fromB ? a : b;
        const auto first = firstValid(from);
        if (first == from.end()) {
            continue;
        }
        const auto found = std::find(in.begin(), in.end(), *first);
        if (found == in.end()) {
            continue;
        }
        std::size_t i = std::size_t(found - in.begin());
        std::size_t j = std::size_t(first - from.begin());
        // Everything before the first valid point is a gap, so this step only takes matching gaps
        // into the stretch.
        while (i > 0 && j > 0 && in[i - 1] == from[j - 1]) {
            --i;
            --j;
        }
        std::size_t n = 0;
        while (i + n < in.size() && j + n < from.size() && in[i + n] == from[j + n]) {
            ++n;
        }
        return fromB ? Shared{i, j, n} : Shared{j, i, n};
    }
    return std::nullopt;
}

// The parts of a rectangle outside another.
void addOutside(const QRect& r, const QRect& cut, std::vector<QRect>& out) {
    if (r.isEmpty()) {
        return;
    }
    const QRect in = r.intersected(cut);
    if (in.isEmpty()) {
        out.push_back(r);
        return;
    }
    // Full-width strips above and below, then the sides between them, so no two parts overlap.
    // QRect's right and bottom are inclusive, hence the ones. Columns 0 to 9 cut by 5 to 14 leave
    // 0 to 4.
    for (const QRect& part :
         {QRect(QPoint(r.left(), r.top()), QPoint(r.right(), in.top() - 1)),
          QRect(QPoint(r.left(), in.bottom() + 1), QPoint(r.right(), r.bottom())),
          QRect(QPoint(r.left(), in.top()), QPoint(in.left() - 1, in.bottom())),
          QRect(QPoint(in.right() + 1, in.top()), QPoint(r.right(), in.bottom()))}) {
        if (!part.isEmpty()) {
            out.push_back(part);
        }
    }
}

// Overlapping rectangles become the one that holds both, so no pixel is painted twice.
std::vector<QRect> merged(std::vector<QRect> rects) {
    for (bool again = true; again;) {
        // A united rectangle may now overlap one already passed over, so the search starts afresh
        // after each merge. It ends because every merge removes a rectangle.
        again = false;
        for (std::size_t i = 0; i < rects.size() && !again; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (rects[i].intersects(rects[j])) {
                    rects[i] = rects[i].united(rects[j]);
                    rects.erase(rects.begin() + std::ptrdiff_t(j));
                    again = true;
                    break;
                }
            }
        }
    }
    return rects;
}

}  // namespace

// Leaves out the points and the reach. Everything reachOf reads must be compared here, since
// changedAreas grows the old points' boxes by the new set's reach.
bool DrawnSeries::sameLook(const DrawnSeries& o) const {
    return kind == o.kind && lineWidth == o.lineWidth && colour == o.colour &&
           symbolFill == o.symbolFill && symbolEdge == o.symbolEdge && border == o.border &&
           symbol == o.symbol && symbolSize == o.symbolSize &&
           symbolLineWidth == o.symbolLineWidth &&
           symbolAtLonePointsOnly == o.symbolAtLonePointsOnly;
}

// Too small a reach would leave old ink outside the changed areas. A line of width 2 reaches 4;
// with a symbol of size 9 and edge 1 it reaches 4.5 + 1 + 3 = 8.5. Widths below 1 count as 1.
double reachOf(const DataSetLayout& d) {
    const int width = std::max(1, d.source->lineWidth());
    if (d.source->kind() == LayerKind::Bar) {
        return width + 1.0;
    }
    double reach = width + 2.0;
    const DataSet& ds = *d.data;
    if (ds.symbol != kNoSymbol) {
        reach = std::max(reach, ds.symbolSize / 2.0 + ds.symbolLineWidth + 3);
    }
    return reach;
}

bool reaches(const QRectF& box, double reach, const QRect& area) {
    return around(box, reach).intersects(QRectF(area));
}

bool SeriesDrawing::operator==(const SeriesDrawing& o) const {
    if (clip != o.clip || sets.size() != o.sets.size()) {
        return false;
    }
    for (std::size_t k = 0; k < sets.size(); ++k) {
        if (!sets[k].sameLook(o.sets[k]) || sets[k].reach != o.sets[k].reach ||
            sets[k].points.size() != o.sets[k].points.size()) {
            return false;
        }
    }
    // The smaller sets first: where two pictures of a long log differ, their measures
    // differ, and the heart rate of a quarter of a million samples is alike.
    std::vector<std::size_t> order(sets.size());
    // Sorts indices, not the sets, whose places pair them with the other drawing's.
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return sets[a].points.size() < sets[b].points.size();
    });
    return std::all_of(order.begin(), order.end(),
                       [&](std::size_t k) { return sets[k].points == o.sets[k].points; });
}

SeriesDrawing drawnSeries(const ChartLayout& l, const QRect& clip) {
    SeriesDrawing drawing;
    drawing.clip = clip;
    // Sized before the threads start, so each task writes only its own element and nothing is
    // moved under another.
    drawing.sets.resize(l.dataSets.size());
    // A chart of hundreds of thousands of points (the largest log's laps chart) has each of its
    // data sets described at once.
    runInParallel(
        int(l.dataSets.size()),
        [&](int k) {
            const DataSetLayout& d = l.dataSets[std::size_t(k)];
            DrawnSeries& s = drawing.sets[std::size_t(k)];
            s.kind = d.source->kind();
            s.lineWidth = d.source->lineWidth();
            s.colour = d.colour;
            s.symbolFill = d.symbolFill;
            s.symbolEdge = d.symbolEdge;
            s.border = d.border;
            s.symbol = d.data->symbol;
            s.symbolSize = d.data->symbolSize;
            s.symbolLineWidth = d.data->symbolLineWidth;
            s.symbolAtLonePointsOnly = d.data->symbolAtLonePointsOnly;
            s.reach = reachOf(d);
            s.points.reserve(d.points.size());
            for (const PointLayout& p : d.points) {
                s.points.push_back({p.valid, p.at, p.bar});
            }
        },
        layoutThreadsFor(l.points()));
    return drawing;
}

// No value means the two cannot be compared set by set; an empty list means nothing differs. The
// rectangles are not cut to either clip.
std::optional<std::vector<QRect>> changedAreas(const SeriesDrawing& before,
                                               const SeriesDrawing& after) {
    if (before.sets.size() != after.sets.size()) {
        return std::nullopt;
    }
    std::vector<QRect> out;
    for (std::size_t k = 0; k < before.sets.size(); ++k) {
        const DrawnSeries& a = before.sets[k];
        const DrawnSeries& b = after.sets[k];
        if (!a.sameLook(b) || !finite(a) || !finite(b)) {
            return std::nullopt;
        }
        // Without a stretch in common, every point has changed.
        const Shared shared = sharedStretch(a.points, b.points).value_or(Shared{});
        // One box each side of the stretch is enough, as a straight line between two points lies
        // within the box that holds both. If a point at (40, 5) is added after (30, 5), with a
        // reach of 4, the tail becomes 26 to 44 by 1 to 9.
        Bounds head;
        Bounds tail;
        const auto add = [&b](Bounds& bounds, const DrawnPoint& p) {
            if (p.valid) {
                bounds.add(boxOf(b, p));
            }
        };
        // The old points count as well as the new: their ink has to go.
        for (std::size_t i = 0; i < shared.before; ++i) {
            add(head, a.points[i]);
        }
        for (std::size_t i = 0; i < shared.after; ++i) {
            add(head, b.points[i]);
        }
        for (std::size_t i = shared.before + shared.length; i < a.points.size(); ++i) {
            add(tail, a.points[i]);
        }
        for (std::size_t i = shared.after + shared.length; i < b.points.size(); ++i) {
            add(tail, b.points[i]);
        }
        // The first and last points drawn of the stretch meet what changed at its ends: the
        // lines to them, and a symbol left out where it would stand on the one before.
        const auto sharedBegin = b.points.begin() + std::ptrdiff_t(shared.after);
        const auto sharedEnd = sharedBegin + std::ptrdiff_t(shared.length);
        const auto first =
            std::find_if(sharedBegin, sharedEnd, [](const DrawnPoint& p) { return p.valid; });
        if (first != sharedEnd) {
            // The reversed range still includes first, so a valid point is always found, the same
            // one if the stretch has no other.
            const auto last = std::find_if(std::make_reverse_iterator(sharedEnd),
                                           std::make_reverse_iterator(first),
                                           [](const DrawnPoint& p) { return p.valid; });
            // Only where that side changed; otherwise an unchanged end would be reported.
            if (head.any) {
                add(head, *first);
            }
            if (tail.any) {
                add(tail, *last);
            }
        }
        for (const Bounds* bounds : {&head, &tail}) {
            if (bounds->any) {
                out.push_back(around(bounds->rect(), b.reach).toAlignedRect());
            }
        }
    }
    // Where one clip holds pixels the other does not, one picture shows its series and the
    // other its background.
    if (before.clip != after.clip) {
        addOutside(before.clip, after.clip, out);
        addOutside(after.clip, before.clip, out);
    }
    return merged(std::move(out));
}

// Each box is tested against the area asked for, not the grown one, so growth does not spread from
// neighbour to neighbour. A level line from x 0 to 100 with a reach of 3 that crosses the area
// widens it to -3 to 103.
QRect paintedAround(const SeriesDrawing& drawing, const QRect& area) {
    QRectF out(area);
    for (const DrawnSeries& s : drawing.sets) {
        const DrawnPoint* previous = nullptr;
        for (const DrawnPoint& p : s.points) {
            if (!p.valid) {
                // A gap breaks the line, so the points on either side of it are not joined.
                previous = nullptr;
                continue;
            }
            const QRectF box = boxOf(s, p);
            if (reaches(box, s.reach, area)) {
                out |= around(box, s.reach);
            }
            if (previous && s.kind != LayerKind::Bar) {
                // Its width or height is negative where the line runs left or up; around()
                // normalizes it. A slanting line counts once its box touches the area, which can
                // only widen the result.
                const QRectF line(previous->at, p.at);
                if (reaches(line, s.reach, area)) {
                    out |= around(line, s.reach);
                }
            }
            previous = &p;
        }
    }
    return out.toAlignedRect();
}

}  // namespace lanewise::chartkit
