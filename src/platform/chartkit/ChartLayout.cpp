/*
 * Turns a chart description into pixel geometry: axes with their ranges and ticks, zones, marks,
 * titles, and a place for the points of the data sets, from which the hot spots are then found.
 * layoutChart scales the axes first, since zones, marks, titles and points are all placed through
 * AxisLayout::pixel, and lays out the data sets last. The result points back into the chart for
 * its axes, layers and data sets, so the chart must live as long as those pointers are followed.
 * Finding hot spots is split in two for that reason: planSpots copies what it needs of the chart,
 * and foundSpots then works from the layout's own points. Larger charts share the work among
 * threads, with each task writing only to its own slot.
 */
#include "platform/chartkit/ChartLayout.h"

#include "platform/Numbers.h"
#include "platform/Parallel.h"
#include "platform/chartkit/LabelFormat.h"
#include "platform/chartkit/Scale.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>

namespace lanewise::chartkit {

namespace {

// The kit's dates are seconds from 1 January 1970, whole days, no time zone.
constexpr qint64 kEpochJulianDay = 2440588;
// An axis includes 0 when the value nearest 0 is at most this share of the farthest one. Values
// from 70 to 100 bring 0 in, as 70 is not above 80; values from 90 to 100 do not.
constexpr double kZeroAffinity = 0.8;

QString dateText(double seconds) {
    // Rounds down, not towards zero, so that a time before 1970 stays on its own day: -1 second is
    // day -1, written 31/12/69.
    const qint64 day = qint64(std::floor(seconds / 86400.0));
    int y = 0;
    int m = 0;
    int d = 0;
    QDate::fromJulianDay(kEpochJulianDay + day).getDate(&y, &m, &d);
    // dd/MM/yy, written out: a format string would be parsed for every hot spot.
    const QChar text[8] = {QChar(u'0' + d / 10),        QChar(u'0' + d % 10), QChar(u'/'),
                           QChar(u'0' + m / 10),        QChar(u'0' + m % 10), QChar(u'/'),
                           QChar(u'0' + (y / 10) % 10), QChar(u'0' + y % 10)};
    // The length is given because the array has no terminating zero.
    return QString(text, 8);
}

// The decimals a label needs to show a step of this size: 0.05 gives 2, and steps of 1 or more
// give none. The test is written as a negation so that a NaN step also ends here.
int decimalsFor(double step) {
    if (!(step > 0) || step >= 1) {
        return 0;
    }
    // The small subtraction absorbs rounding in the logarithm, which could otherwise lift an exact
    // power of ten to one decimal more: 0.01 must give 2, not 3.
    return std::min(15, int(std::ceil(-std::log10(step) - 1e-9)));
}

bool isDurationFormat(const Axis& axis) {
    return axis.labelFormat().contains(QLatin1String("|h:nn:ss}"));
}

// An axis's text of a value, from its label format; a date axis without one writes dates.
QString valueText(const QString& format, bool dates, double value, double step) {
    if (dates && format.isEmpty()) {
        return dateText(value);
    }
    return formatLabel(format, value, decimalsFor(step));
}

QString tickText(const Axis& axis, bool dates, double value, double step) {
    return valueText(axis.labelFormat(), dates, value, step);
}

// The y axis a layer is scaled by: the secondary axis wins over an axis of the layer's own, and
// the primary one serves when neither is set. Callers compare the result by address, so it has to
// point at the chart's own axis and not at a copy.
const Axis* boundAxis(const XYChart& c, const Layer& layer) {
    if (layer.useY2()) {
        return &c.yAxis2();
    }
    return layer.yAxis() ? layer.yAxis() : &c.yAxis();
}

// Without x data a point's x is its index. Where the x data is shorter than the values, the points
// past its end get kNoValue instead of a read beyond the list.
double xValueAt(const Layer& layer, int i) {
    if (!layer.hasXData()) {
        return i;
    }
    return i < int(layer.xData().size()) ? layer.xData()[i] : kNoValue;
}

// A running minimum and maximum. It starts inside out, from plus to minus infinity, so the first
// value added sets both ends and any() stays false until then.
struct Extent {
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
    bool any() const { return min <= max; }
    void add(double v) {
        if (isValue(v)) {
            min = std::min(min, v);
            max = std::max(max, v);
        }
    }
};

void addTicks(AxisLayout& a, const Axis& axis, double step) {
    for (double v : tickValues(a.lo, a.hi, step)) {
        a.ticks.push_back({v, a.pixel(v), tickText(axis, a.dates, v, step), true});
    }
}

// Gives the axis its range and the ticks of its step. An axis with nothing to scale gets a
// range but no ticks: an empty chart draws empty axes, not labels for values nobody has.
void applyScale(AxisLayout& a, const Axis& axis, const ScaleRange& r, bool ticked = true) {
    // The range must be set before the ticks are added, as addTicks places them through a.pixel,
    // which reads lo and hi.
    a.lo = r.lo;
    a.hi = r.hi;
    if (ticked) {
        addTicks(a, axis, r.step);
    }
}

// The axis's own range; without a step of its own, a nice one for about target ticks.
ScaleRange fixedScale(const Axis& axis, int target, StepKind kind) {
    const double lo = axis.fixedLo();
    const double hi = axis.fixedHi();
    return {lo, hi,
            axis.fixedMajorStep() > 0 ? axis.fixedMajorStep() : niceStep(hi - lo, target, kind)};
}

// The points of all the chart's data sets.
std::size_t pointsOf(const XYChart& c) {
    std::size_t points = 0;
    for (const Layer& layer : c.layers()) {
        for (const DataSet& ds : layer.dataSets()) {
            points += ds.values.size();
        }
    }
    return points;
}

// The x axis over `threads` threads at most: a large chart's data sets' x values are gone
// through at once, each by one of them.
AxisLayout layoutXAxis(const XYChart& c, const QRect& plot, int threads) {
    const Axis& axis = c.xAxis();
    AxisLayout a;
    a.axis = &axis;
    a.vertical = false;
    a.line = plot.y() + plot.height();
    a.from = plot.x();
    a.to = plot.x() + plot.width();
    a.labelSide = 1;
    // An axis with labels is laid out by categories alone: the data sets' x values and a fixed
    // scale have no say in its range.
    if (axis.hasLabels()) {
        a.categories = true;
        const int n = int(axis.labels().size());
        // Category i sits at x = i with half a unit of room on both sides, so a label is centred
        // in its slot. Four labels over 400 pixels run from -0.5 to 3.5 and stand 50, 150, 250 and
        // 350 pixels in.
        a.lo = -0.5;
        a.hi = std::max(n, 1) - 0.5;
        // At least 1, as the step divides in the remainder below.
        const int step = std::max(1, axis.labelStep());
        for (int i = 0; i < n; ++i) {
            // An offset of 1 and a step of 3 label categories 1, 4 and 7. The first test is needed
            // because a negative multiple of the step also leaves no remainder: with offset 3 and
            // step 3, category 0 would be labelled too.
            const bool major = i >= axis.labelOffset() && (i - axis.labelOffset()) % step == 0;
            a.ticks.push_back({double(i), a.pixel(i), major ? axis.labels()[i] : QString(), major});
        }
        return a;
    }
    bool bars = false;
    std::vector<std::pair<const Layer*, const DataSet*>> sets;
    for (const Layer& layer : c.layers()) {
        a.dates = a.dates || layer.xIsDate();
        bars = bars || layer.kind() == LayerKind::Bar;
        for (const DataSet& ds : layer.dataSets()) {
            sets.emplace_back(&layer, &ds);
        }
    }
    std::vector<Extent> each(sets.size());
    // A task fills only the extent of its own data set, so no lock is needed; the extents are
    // merged on the calling thread once all are done.
    runInParallel(
        int(sets.size()),
        [&](int k) {
            const auto [layer, ds] = sets[std::size_t(k)];
            Extent& set = each[std::size_t(k)];
            for (int i = 0; i < int(ds->values.size()); ++i) {
                set.add(xValueAt(*layer, i));
            }
        },
        threads);
    Extent e;
    for (const Extent& set : each) {
        // A set without a value still holds its infinite starting ends, which say nothing about
        // the range.
        if (set.any()) {
            e.add(set.min);
            e.add(set.max);
        }
    }
    // Dates take precedence over a duration format when the kind of step is chosen.
    const StepKind kind = a.dates                  ? StepKind::Date
                          : isDurationFormat(axis) ? StepKind::Duration
                                                   : StepKind::Number;
    // Aims at a tick for about every 80 pixels, so 10 over a width of 800, but never fewer than
    // two.
    const int target = std::max(2, plot.width() / 80);
    // A fixed range is taken as it is: ticks are added even when there is no data, and bars get no
    // extra room at the ends.
    if (axis.hasFixedScale()) {
        applyScale(a, axis, fixedScale(axis, target, kind));
        return a;
    }
    // With no values, 0 stands in for both ends; e.any() is then false below, so the axis gets a
    // range without ticks.
    double lo = e.any() ? e.min : 0;
    double hi = e.any() ? e.max : 0;
    if (bars && e.any()) {
        // Bars stand on their x value: half a step of room on each side.
        lo -= 0.5;
        hi += 0.5;
    }
    applyScale(a, axis, autoScale(lo, hi, target, false, kind), e.any());
    return a;
}

AxisLayout layoutYAxis(const XYChart& c, const Axis& axis, const QRect& plot) {
    AxisLayout a;
    a.axis = &axis;
    a.vertical = true;
    // The axis runs from the plot's bottom to its top, so pixel() gives smaller y coordinates for
    // larger values. Code that needs two positions in order has to sort them.
    a.from = plot.y() + plot.height();
    a.to = plot.y();
    bool bound = false;
    Extent e;
    bool bars = false;
    for (const Layer& layer : c.layers()) {
        if (boundAxis(c, layer) != &axis) {
            continue;
        }
        // A data set counts here even when it holds no values, which is enough to have the
        // secondary axis shown.
        bound = bound || !layer.dataSets().empty();
        const bool isBar = layer.kind() == LayerKind::Bar;
        bars = bars || isBar;
        // Stacked bars reach as far as their sums, not their single values, and positive and
        // negative values pile up apart, as layoutDataSets stacks them. Values 3, 4 and -2 at one
        // index give 7 up and -2 down.
        if (isBar && layer.combine() == kStack) {
            std::vector<double> up, down;
            for (const DataSet& ds : layer.dataSets()) {
                // Both sums grow with zeros to the longest data set so far, so sets of different
                // lengths can be stacked. Those zeros also go into the extent, which keeps the
                // base line of the stack in range.
                up.resize(std::max(up.size(), ds.values.size()), 0.0);
                down.resize(up.size(), 0.0);
                for (std::size_t i = 0; i < ds.values.size(); ++i) {
                    if (isValue(ds.values[i])) {
                        (ds.values[i] >= 0 ? up[i] : down[i]) += ds.values[i];
                    }
                }
            }
            for (double v : up) e.add(v);
            for (double v : down) e.add(v);
            continue;
        }
        // Every data set counts, drawn or not: hidden sets give several axes one scale.
        for (const DataSet& ds : layer.dataSets()) {
            for (double v : ds.values) {
                e.add(v);
            }
        }
    }
    switch (axis.role()) {
        case AxisRole::Y:
            a.line = plot.x();
            a.labelSide = -1;
            break;
        case AxisRole::Y2:
            a.line = plot.x() + plot.width();
            a.labelSide = 1;
            // The secondary axis is shown only when something uses it: a layer with a data set, a
            // title, a zone or a mark.
            a.shown = bound || axis.hasTitle() || !axis.zones().empty() || !axis.marks().empty();
            break;
        default:
            // An added axis stands outside the plot, its offset away from the edge on its side,
            // with its labels facing outwards.
            a.line = axis.side() == kRight ? plot.x() + plot.width() + axis.offset()
                                           : plot.x() - axis.offset();
            a.labelSide = axis.side() == kRight ? 1 : -1;
            break;
    }
    const StepKind kind = isDurationFormat(axis) ? StepKind::Duration : StepKind::Number;
    const int target = std::max(2, plot.height() / 40);
    if (axis.hasFixedScale()) {
        applyScale(a, axis, fixedScale(axis, target, kind));
        return a;
    }
    // Bars stand on 0; other values start at 0 too unless they lie far from it.
    const bool nearZero = e.any() && ((e.min >= 0 && e.min <= kZeroAffinity * e.max) ||
                                      (e.max <= 0 && e.max >= kZeroAffinity * e.min));
    // The flag that brings 0 into the range is set for bars whatever their values, and for other
    // data by nearZero.
    applyScale(a, axis,
               autoScale(e.any() ? e.min : 0, e.any() ? e.max : 0, target, bars || nearZero, kind),
               e.any());
    return a;
}

// Places an axis's zones as rectangles and its marks as lines across the plot, so the axis must
// have its range already. It does not look at a.shown: zones and marks are laid out for a hidden
// axis too.
void layoutZonesAndMarks(const XYChart& c, const AxisLayout& a, const QRect& plot,
                         ChartLayout& out) {
    const Axis& axis = *a.axis;
    const double left = plot.x();
    const double right = plot.x() + plot.width();
    const double top = plot.y();
    const double bottom = plot.y() + plot.height();
    for (const Zone& z : axis.zones()) {
        if (!isValue(z.from) || !isValue(z.to)) {
            continue;
        }
        double p1 = a.pixel(z.from);
        double p2 = a.pixel(z.to);
        // The ends come in falling order when the zone is written from high to low, and also on a
        // vertical axis, where larger values lie higher up.
        if (p1 > p2) {
            std::swap(p1, p2);
        }
        // The zone is cut to the plot along its axis and spans the plot the other way. A zone
        // wholly outside comes out with a negative size and is dropped below: pixels 220 to 260
        // against a bottom of 200 give a height of -20.
        QRectF area =
            a.vertical
                ? QRectF(QPointF(left, std::max(p1, top)), QPointF(right, std::min(p2, bottom)))
                : QRectF(QPointF(std::max(p1, left), top), QPointF(std::min(p2, right), bottom));
        if (area.width() > 0 && area.height() > 0) {
            out.zones.push_back({area, c.resolve(z.colour)});
        }
    }
    // The range may run downwards, so its ends are put in order before marks are tested against
    // it.
    const double lo = std::min(a.lo, a.hi);
    const double hi = std::max(a.lo, a.hi);
    for (const Mark& m : axis.marks()) {
        // Unlike a zone, which is cut to fit, a mark outside the range is left out whole; one
        // exactly on either end stays.
        if (!isValue(m.value) || m.value < lo || m.value > hi) {
            continue;
        }
        MarkLayout ml;
        ml.mark = &m;
        // This is the direction of the mark's line, not of the axis: a mark on a y axis is a
        // horizontal line.
        ml.vertical = !a.vertical;
        const double p = a.pixel(m.value);
        if (a.vertical) {
            ml.line = QLineF(left, p, right, p);
            ml.anchor = QPointF((left + right) / 2, p);
        } else {
            ml.line = QLineF(p, top, p, bottom);
            ml.anchor = QPointF(p, top);
        }
        ml.lineColour = c.resolve(m.lineColour, kLineColor);
        ml.textColour = c.resolve(m.label.colour, kTextColor);
        (m.drawOnTop ? out.marksOnTop : out.marksBehind).push_back(ml);
    }
}

void layoutTitle(const XYChart& c, const AxisLayout& a, const QRect& plot, ChartLayout& out) {
    const Axis& axis = *a.axis;
    if (!a.shown || !axis.title()) {
        return;
    }
    TitleLayout t;
    t.box = axis.title();
    // The axis's own title colour goes before that of the text box; -1 means that none is set.
    t.colour = c.resolve(axis.titleColour() != -1 ? axis.titleColour() : t.box->colour, kTextColor);
    if (!a.vertical) {
        t.anchor = QPointF(plot.x() + plot.width() / 2.0, a.line);
        t.alignment = kBottomCenter;
    } else if (t.box->alignment == kTopLeft2 || t.box->alignment == kTopRight2 ||
               t.box->alignment == kTopCenter) {
        // Horizontal, above the axis's top end, ending, starting or centred at the axis line.
        t.anchor = QPointF(a.line, plot.y());
        t.alignment = t.box->alignment;
    } else {
        t.anchor = QPointF(a.line, plot.y() + plot.height() / 2.0);
        // Any other alignment on a vertical axis gives a rotated title halfway up, on the side
        // where the labels are.
        t.alignment = a.labelSide < 0 ? kLeft : kRight;
        t.rotated = true;
    }
    out.titles.push_back(t);
}

// The pixels from one bar position to the next, from which the bar widths are taken. With x data
// this is the smallest gap between two different x values, so that bars at the closest pair do not
// run into each other.
double barUnitPixels(const AxisLayout& x, const Layer& layer) {
    if (x.categories || !layer.hasXData()) {
        return std::abs(x.pixel(1) - x.pixel(0));
    }
    std::vector<double> xs;
    for (double v : layer.xData()) {
        if (isValue(v)) {
            xs.push_back(v);
        }
    }
    // Gaps are taken between neighbours, so the values must be in order; the x data may come in
    // any order.
    std::sort(xs.begin(), xs.end());
    double unit = 0;
    for (std::size_t i = 1; i < xs.size(); ++i) {
        const double d = xs[i] - xs[i - 1];
        // Equal x values give a gap of 0, which would leave the bars no width, so it is passed
        // over: 1, 2, 4, 4 gives a unit of 1.
        if (d > 0 && (unit == 0 || d < unit)) {
            unit = d;
        }
    }
    // The scale is linear, so the distance from 0 to the unit is right anywhere on the axis. With
    // no two different x values there is no gap to go by, and a tenth of the axis is used.
    return unit > 0 ? std::abs(x.pixel(unit) - x.pixel(0)) : std::abs(x.to - x.from) / 10;
}

// Places the points of all data sets. The axes must be finished: the data sets keep pointers into
// out.axes, so nothing may be added to that vector afterwards.
void layoutDataSets(const XYChart& c, ChartLayout& out) {
    const AxisLayout& x = out.axes[0];
    int global = 0;
    // A chart of many points has each of its larger data sets laid out in pieces at once: the
    // largest log's laps chart holds five series of 43,688 laps beside its 262,124 samples.
    const std::size_t chartPoints = pointsOf(c);
    constexpr std::size_t kPiecesFrom = 4096;
    for (int li = 0; li < int(c.layers().size()); ++li) {
        const Layer& layer = c.layers()[li];
        const AxisLayout* y = out.axisOf(boundAxis(c, layer));
        const bool bar = layer.kind() == LayerKind::Bar;
        const int count = int(layer.dataSets().size());
        const double unit = bar ? barUnitPixels(x, layer) : 0;
        const double gap = layer.barGap() == kTouchBar ? 0 : std::clamp(layer.barGap(), 0.0, 1.0);
        const double subGap =
            layer.subBarGap() == kTouchBar ? 0 : std::clamp(layer.subBarGap(), 0.0, 1.0);
        // With a unit of 100 pixels, a gap of 0.2 and two sets side by side with a gap of 0.1
        // between them, the group is 80 wide, a slot 40 and a bar 36.
        const double group = unit * (1 - gap);
        const bool side = layer.combine() == kSide && count > 0;
        const double slot = side ? group / count : group;
        const double barWidth = side ? slot * (1 - subGap) : group;
        // The running sums of a stack, kept from one data set to the next within the layer and
        // started afresh for the next layer.
        std::vector<double> stackUp, stackDown;
        for (int di = 0; di < count; ++di) {
            const DataSet& ds = layer.dataSets()[di];
            DataSetLayout d;
            d.layer = li;
            d.dataSet = di;
            d.source = &layer;
            d.data = &ds;
            // The default colour is chosen by the set's number across all layers. Symbol and
            // border colours left unset follow this base.
            const Colour base = ds.colour == kDefaultColour ? dataColour(global) : ds.colour;
            d.colour = c.resolve(base);
            // A set with an invisible colour is still laid out, but gets no hot spots.
            d.visible = d.colour.visible();
            d.symbolFill = c.resolve(ds.symbolFill, base);
            d.symbolEdge = c.resolve(ds.symbolEdge, base);
            d.border = c.resolve(layer.borderColour(), base);
            d.yAxis = y;
            // Counts sets with a colour of their own as well, so giving one set a colour does not
            // shift the default colours of those after it.
            ++global;
            const int n = int(ds.values.size());
            d.points.resize(n);
            if (int(stackUp.size()) < n) {
                stackUp.resize(n, 0.0);
                stackDown.resize(n, 0.0);
            }
            const bool stacked = bar && layer.combine() == kStack;
            const auto place = [&](int i) {
                PointLayout& p = d.points[i];
                p = PointLayout{};
                p.index = i;
                p.x = xValueAt(layer, i);
                p.value = ds.values[i];
                p.valid = isValue(p.x) && isValue(p.value);
                // A point without an axis to place it is treated as missing, so p.at and p.bar are
                // not set for it.
                if (!p.valid || !y) {
                    p.valid = false;
                    return;
                }
                // A bar starts from 0, or from the end of the range nearest to it when 0 is
                // outside: on an axis from 50 to 100 it starts at 50.
                double base0 = std::clamp(0.0, std::min(y->lo, y->hi), std::max(y->lo, y->hi));
                double top = p.value;
                if (stacked) {
                    // A stacked bar starts where the last one of its sign ended: 3 and then 4
                    // gives a second bar from 3 to 7. Its p.at lies at 7 while p.value stays 4, so
                    // hot spots report the set's own value.
                    double& acc = p.value >= 0 ? stackUp[i] : stackDown[i];
                    base0 = acc;
                    acc += p.value;
                    top = acc;
                }
                const double cx = x.pixel(p.x);
                p.at = QPointF(cx, y->pixel(top));
                if (bar) {
                    const double left =
                        side ? cx - group / 2 + di * slot + (slot - barWidth) / 2 : cx - group / 2;
                    // A QRect made from two corners includes both, hence the 1 taken off the far
                    // edge. Bars that touch round their shared edge alike, so they neither overlap
                    // nor leave a gap, and std::max keeps a very narrow bar one pixel wide.
                    const int l = int(std::lround(left));
                    const int r = std::max(l, int(std::lround(left + barWidth)) - 1);
                    const double y0 = y->pixel(base0);
                    const double y1 = y->pixel(top);
                    // The same rounding down the picture: a bar of value 0 still gets a height of
                    // one pixel.
                    const int t = int(std::lround(std::min(y0, y1)));
                    const int b = std::max(t, int(std::lround(std::max(y0, y1))) - 1);
                    p.bar = QRect(QPoint(l, t), QPoint(r, b));
                }
            };
            // Each point is laid out by itself (but a stack's, which adds to the last): a
            // large chart's data sets in pieces at once.
            const int pieces =
                stacked || std::size_t(n) < kPiecesFrom ? 1 : layoutThreadsFor(chartPoints);
            runInParallel(pieces, [&](int piece) {
                // Neighbouring pieces share their bounds, so no point is missed or laid out twice:
                // 10 points in 4 pieces split at 2, 5 and 7. The product is taken in 64 bits, as
                // it could overflow an int.
                for (int i = int(std::int64_t(n) * piece / pieces),
                         to = int(std::int64_t(n) * (piece + 1) / pieces);
                     i < to; ++i) {
                    place(i);
                }
            });
            out.dataSets.push_back(std::move(d));
        }
    }
}

}  // namespace

std::size_t ChartLayout::points() const {
    std::size_t n = 0;
    for (const DataSetLayout& d : dataSets) {
        n += d.points.size();
    }
    return n;
}

// Maps a value linearly onto the axis without clamping, so a value outside the range lands outside
// the plot. With lo 0, hi 50, from 300 and to 100, the value 25 lies at 200. A range of no width
// would divide by zero and gives the start instead.
double AxisLayout::pixel(double v) const {
    if (hi == lo) {
        return from;
    }
    return from + (v - lo) / (hi - lo) * (to - from);
}

// The inverse of pixel(), guarded in the same way against an axis of no length.
double AxisLayout::value(double p) const {
    if (to == from) {
        return lo;
    }
    return lo + (p - from) / (to - from) * (hi - lo);
}

// Finds the layout of an axis by its address, so an equal copy of the axis is not found. A null
// result makes layoutDataSets mark the points invalid.
const AxisLayout* ChartLayout::axisOf(const Axis* axis) const {
    for (const AxisLayout& a : axes) {
        if (a.axis == axis) {
            return &a;
        }
    }
    return nullptr;
}

namespace {

// A data set's hot spots, its last point first. A data set of more points than the chart has
// pixel columns keeps one hot spot per pixel: of the points whose spots fall on one another,
// only the first, the one a pointer finds, is kept. So a large chart's map costs what its
// pixels do.
std::vector<HotSpotMap::Kept> keptSpots(const DataSetLayout& d, int series, bool bar, int half,
                                        QSize chart, int dx, int dy) {
    const int w = chart.width();
    const int h = chart.height();
    std::vector<std::uint64_t> seen;
    // One bit for each pixel of the chart, rounded up to whole words. It stays empty for bars and
    // for small data sets, which keep all their spots.
    if (!bar && int(d.points.size()) > w && w > 0 && h > 0) {
        seen.assign((std::size_t(w) * std::size_t(h) + 63) / 64, 0);
    }
    std::vector<HotSpotMap::Kept> out;
    // Going backwards lets the later of two points on the same pixel be kept, and gives the
    // falling index order that the merge in foundSpots relies on.
    for (int i = int(d.points.size()) - 1; i >= 0; --i) {
        const PointLayout& p = d.points[std::size_t(i)];
        if (!p.valid) {
            continue;
        }
        HotSpotMap::Kept spot;
        if (bar) {
            spot.area = p.bar;
        } else {
            // A point far beyond any picture keeps its spot far beyond it, whole and within
            // the pixel range however it is offset.
            constexpr double kFar = 1e6;
            const QPoint c(toInt32(std::round(std::clamp(p.at.x(), -kFar, kFar))),
                           toInt32(std::round(std::clamp(p.at.y(), -kFar, kFar))));
            // Only points inside the picture have a bit; those outside are kept without a test.
            if (!seen.empty() && c.x() >= 0 && c.x() < w && c.y() >= 0 && c.y() < h) {
                // In a chart 800 pixels wide, the pixel (5, 2) has bit 1605, which is bit 5 of
                // word 25.
                const std::size_t bit = std::size_t(c.y()) * std::size_t(w) + std::size_t(c.x());
                const std::uint64_t mask = std::uint64_t(1) << (bit % 64);
                if (seen[bit / 64] & mask) {
                    continue;
                }
                seen[bit / 64] |= mask;
            }
            // Both corners are included, so the square is 2 * half + 1 pixels a side, 9 for the
            // smallest half of 4.
            spot.area = QRect(c - QPoint(half, half), c + QPoint(half, half));
        }
        // The offset is applied last, as the bits above are numbered in the chart's own
        // coordinates.
        spot.area.translate(dx, dy);
        spot.x = p.x;
        spot.value = p.value;
        spot.series = series;
        spot.index = i;
        out.push_back(spot);
    }
    return out;
}

}  // namespace

std::vector<HotSpot> ChartLayout::hotSpots(const QString& path, int dx, int dy) const {
    return hotSpotList(path, dx, dy)->all();
}

// Finds the hot spots at once, so the chart must still be there; hotSpotsWhenAsked puts the search
// off.
HotSpotList ChartLayout::hotSpotList(const QString& path, int dx, int dy) const {
    return std::make_shared<const HotSpotMap>(foundHotSpots(path, dx, dy));
}

namespace {

// What a layout's hot spots take of its chart, which the layout points into: taken at once, as
// the chart may change or go before the hot spots are found from the layout's own points.
struct SpotsPlan {
    HotSpotMap::Found found;    // the series and the x labeller, no hot spot yet
    std::vector<int> seriesOf;  // each data set's place among the series; -1 for one not shown
    std::vector<bool> bars;
    std::vector<int> halves;  // half a symbol's size, at least 4 pixels
    std::size_t points = 0;
};

// Follows the layout's pointers to the axis, layers and data sets, so it must run while the chart
// is there and unchanged.
SpotsPlan planSpots(const ChartLayout& layout, const QString& path) {
    const AxisLayout& x = layout.xAxis();
    const Axis& xa = *x.axis;
    const std::vector<DataSetLayout>& dataSets = layout.dataSets;
    SpotsPlan plan;
    plan.seriesOf.assign(dataSets.size(), -1);
    for (std::size_t k = 0; k < dataSets.size(); ++k) {
        const DataSetLayout& d = dataSets[k];
        plan.bars.push_back(d.source->kind() == LayerKind::Bar);
        plan.halves.push_back(std::max(4, d.data->symbolSize / 2));
        if (d.visible) {
            // Only visible sets are numbered, without gaps: visible, hidden, visible gives 0, -1,
            // 1.
            plan.seriesOf[k] = int(plan.found.series.size());
            plan.found.series.push_back({path, d.data->name, d.dataSet});
            plan.points += d.points.size();
        }
    }
    if (x.categories) {
        // The labels are captured by value, as is the format below, so the labeller can be called
        // after the chart is gone.
        plan.found.xLabel = [labels = xa.labels()](double, int index) {
            return index < labels.size() ? labels[index] : QString();
        };
    } else {
        plan.found.xLabel = [format = xa.labelFormat(), dates = x.dates](double value, int) {
            // The step serves only to choose the decimals here: 1e-6 allows for six.
            return valueText(format, dates, value, 1e-6);
        };
    }
    return plan;
}

// The hot spots of the plan, from the layout's points alone.
HotSpotMap::Found foundSpots(const ChartLayout& layout, SpotsPlan plan, int dx, int dy) {
    // The layout's source, data and axis pointers must not be followed from here on, as the chart
    // may be gone by now.
    const std::vector<DataSetLayout>& dataSets = layout.dataSets;
    const std::vector<int>& seriesOf = plan.seriesOf;
    // Each data set's hot spots, its last point first; a large chart's data sets at once.
    std::vector<std::vector<HotSpotMap::Kept>> each(dataSets.size());
    runInParallel(
        int(dataSets.size()),
        [&](int k) {
            const std::size_t d = std::size_t(k);
            if (seriesOf[d] >= 0) {
                each[d] = keptSpots(dataSets[d], seriesOf[d], plan.bars[d], plan.halves[d],
                                    layout.chart.size(), dx, dy);
            }
        },
        layoutThreadsFor(plan.points));
    // Layers in order; within a layer, its data sets' points from the last, the data sets in
    // turn at each point.
    std::vector<HotSpotMap::Kept>& kept = plan.found.kept;
    kept.reserve([&] {
        std::size_t n = 0;
        for (const auto& e : each) {
            n += e.size();
        }
        return n;
    }());
    std::size_t first = 0;
    while (first < dataSets.size()) {
        std::size_t end = first;
        int longest = 0;
        // The data sets of a layer stand next to one another, as layoutDataSets adds them layer by
        // layer, so a layer is one unbroken stretch.
        while (end < dataSets.size() && dataSets[end].layer == dataSets[first].layer) {
            longest = std::max(longest, int(dataSets[end].points.size()));
            ++end;
        }
        if (end - first == 1) {
            kept.insert(kept.end(), each[first].begin(), each[first].end());
        } else {
            // Merges the lists by falling index, with a cursor in each. Indices 2, 1, 0 of one set
            // and 2, 0 of another come out as 2, 2, 1, 0, 0, the first set ahead at equal indices.
            std::vector<std::size_t> next(end - first, 0);
            for (int i = longest - 1; i >= 0; --i) {
                for (std::size_t k = first; k < end; ++k) {
                    const std::vector<HotSpotMap::Kept>& e = each[k];
                    std::size_t& at = next[k - first];
                    // Missing points and those dropped by keptSpots have no entry; the cursor then
                    // waits until i comes down to its next index.
                    if (at < e.size() && e[at].index == i) {
                        kept.push_back(e[at++]);
                    }
                }
            }
        }
        first = end;
    }
    // A member of a local object is not moved on return by itself; without the move the whole list
    // would be copied.
    return std::move(plan.found);
}

}  // namespace

HotSpotMap::Found ChartLayout::foundHotSpots(const QString& path, int dx, int dy) const {
    return foundSpots(*this, planSpots(*this, path), dx, dy);
}

QString ChartLayout::chartMetrics() const {
    // Seventeen significant digits are enough to read the same double back.
    return QStringLiteral("plot=%1,%2,%3,%4;x=%5,%6")
        .arg(plot.x())
        .arg(plot.y())
        .arg(plot.width())
        .arg(plot.height())
        .arg(QString::number(xAxis().lo, 'g', 17))
        .arg(QString::number(xAxis().hi, 'g', 17));
}

// The larger threshold is tested first, as a count that passes it passes the other as well. Below
// both, drawing may still take a few idle threads, where layoutThreadsFor stays with one.
int drawingThreadsFor(std::size_t points) {
    return points >= kEveryProcessorPoints ? parallelThreads()
           : points >= kParallelPoints     ? idleParallelThreads()
                                           : fewIdleParallelThreads();
}

int layoutThreadsFor(std::size_t points) {
    return points >= kEveryProcessorPoints ? parallelThreads()
           : points >= kParallelPoints     ? idleParallelThreads()
                                           : 1;
}

ChartLayout layoutChart(const XYChart& c) {
    ChartLayout out;
    out.chart = QRect(0, 0, std::max(0, c.width()), std::max(0, c.height()));
    out.background = c.resolve(c.background(), kBackgroundColor);
    out.edge = c.resolve(c.edge(), kTransparent);
    const PlotArea& p = c.getPlotArea();
    out.plot = QRect(p.x, p.y, std::max(0, p.width), std::max(0, p.height));
    out.plotBackground = c.resolve(p.background, kTransparent);
    out.plotEdge = c.resolve(p.edge, kTransparent);
    out.hGrid = c.resolve(p.hGrid, kTransparent);
    out.vGrid = c.resolve(p.vGrid, kTransparent);
    if (c.clipping()) {
        const int m = c.clipMargin();
        out.clip = out.plot.adjusted(-m, -m, m, m);
    }
    // The axes, each of which goes through the values of the data sets it scales: a large
    // chart's at once.
    std::vector<const Axis*> yAxes = {&c.yAxis(), &c.yAxis2()};
    for (const Axis& added : c.addedAxes()) {
        yAxes.push_back(&added);
    }
    const int threads = layoutThreadsFor(pointsOf(c));
    // Sized before the tasks start, so that each can write its own slot while the vector stays
    // put. Slot 0 is the x axis, 1 the primary y axis, 2 the secondary, and the added axes follow.
    out.axes.resize(yAxes.size() + 1);
    runInParallel(
        int(out.axes.size()),
        [&](int k) {
            out.axes[std::size_t(k)] = k == 0
                                           ? layoutXAxis(c, out.plot, threads)
                                           : layoutYAxis(c, *yAxes[std::size_t(k) - 1], out.plot);
        },
        threads);
    // The grid follows the primary y axis, or the secondary one when only it carries data.
    const AxisLayout* grid = &out.axes[1];
    bool primaryBound = false;
    bool secondaryBound = false;
    for (const Layer& layer : c.layers()) {
        primaryBound = primaryBound || boundAxis(c, layer) == &c.yAxis();
        secondaryBound = secondaryBound || boundAxis(c, layer) == &c.yAxis2();
    }
    // A layer binds an axis here even when it has no data sets. If only added axes are bound, or
    // there are no layers, the grid stays with the primary axis.
    if (!primaryBound && secondaryBound) {
        grid = &out.axes[2];
    }
    for (const Tick& t : grid->ticks) {
        out.hGridLines.push_back(t.pos);
    }
    for (const Tick& t : out.axes[0].ticks) {
        // The ticks of a category axis that carry no label get no grid line.
        if (t.major) {
            out.vGridLines.push_back(t.pos);
        }
    }
    for (const AxisLayout& a : out.axes) {
        layoutZonesAndMarks(c, a, out.plot, out);
        layoutTitle(c, a, out.plot, out);
    }
    layoutDataSets(c, out);
    return out;
}

LaidOutChart layOut(const XYChart& chart, const std::optional<QString>& hotSpotAddress) {
    LaidOutChart laid;
    laid.layout = std::make_shared<const ChartLayout>(chart.layout());
    if (hotSpotAddress) {
        laid.hotSpots = hotSpotsWhenAsked(laid.layout, *hotSpotAddress);
    }
    return laid;
}

// The shared pointer keeps the layout alive until the hot spots are found, but not the chart, so
// the plan is made now.
HotSpotList hotSpotsWhenAsked(std::shared_ptr<const ChartLayout> layout, const QString& path) {
    SpotsPlan plan = planSpots(*layout, path);
    return std::make_shared<const HotSpotMap>(
        [layout = std::move(layout), plan = std::move(plan)]() mutable {
            // The plan is moved out of the lambda, which is why it is mutable, and so it can give
            // its result only once.
            return foundSpots(*layout, std::move(plan), 0, 0);
        });
}

}  // namespace lanewise::chartkit
