#pragma once
// Where everything of an XY chart goes, in pixels: the plot area, each axis with its scale
// and ticks, zones, marks, every point and bar, and the hot spots. The painter draws from it.

#include "platform/chartkit/ChartColours.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/XYChart.h"

#include <QLineF>
#include <QPointF>
#include <QRect>
#include <QRectF>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise::chartkit {

struct Tick {
    double value = 0;
    double pos = 0;  // pixel along the axis
    QString label;   // empty for a minor tick
    bool major = true;
};

struct AxisLayout {
    const Axis* axis = nullptr;
    bool vertical = true;
    bool shown = true;
    double line = 0;  // x of a vertical axis, y of the x axis
    double from = 0;  // pixel of lo
    double to = 0;    // pixel of hi
    double lo = 0;
    double hi = 1;
    bool categories = false;
    bool dates = false;
    int labelSide = -1;  // -1 labels left of (or above) the line, +1 right of (below) it
    std::vector<Tick> ticks;

    // The pixel of a value along the axis.
    double pixel(double value) const;
    double value(double pixel) const;
};

struct PointLayout {
    int index = 0;
    double x = 0;  // x value
    double value = 0;
    bool valid = false;
    QPointF at;  // pixel centre
    QRect bar;   // bars only, inclusive
};

// Storage for a chart's points that leaves each point unset as it is made: laying a chart out
// sets every field of every point, a large chart's in pieces on several threads, which then make
// the first writes to the tens of megabytes of the largest log's points at once rather than the
// caller alone before them. (A point is an aggregate, so storage holds one without a
// constructor run; a point copied or given is made as any other.)
template <typename T>
struct LeftUnset : std::allocator<T> {
    template <typename U>
    struct rebind {
        using other = LeftUnset<U>;
    };
    LeftUnset() = default;
    template <typename U>
    LeftUnset(const LeftUnset<U>&) noexcept {}
    template <typename U>
    void construct(U*) noexcept {}
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};
using PointLayouts = std::vector<PointLayout, LeftUnset<PointLayout>>;

struct DataSetLayout {
    int layer = 0;
    int dataSet = 0;  // place in its layer
    const Layer* source = nullptr;
    const DataSet* data = nullptr;
    Rgba colour;
    Rgba symbolFill;
    Rgba symbolEdge;
    Rgba border;
    bool visible = false;
    const AxisLayout* yAxis = nullptr;
    PointLayouts points;  // each set by the layout
};

struct ZoneLayout {
    QRectF area;
    Rgba colour;
};

struct MarkLayout {
    const Mark* mark = nullptr;
    bool vertical = false;  // a mark on the x axis
    QLineF line;
    Rgba lineColour;
    Rgba textColour;
    QPointF anchor;  // the text's reference point; the alignment says how it sits
};

struct TitleLayout {
    const TextBox* box = nullptr;
    Rgba colour;
    QPointF anchor;
    int alignment = 0;  // resolved alignment, kTopLeft2… or kLeft/kRight/kBottomCenter
    bool rotated = false;
};

struct ChartLayout {
    QRect chart;
    QRect plot;
    Rgba background;
    Rgba edge;
    Rgba plotBackground;
    Rgba plotEdge;
    Rgba hGrid;
    Rgba vGrid;
    QRect clip;                    // null: nothing clipped
    std::vector<AxisLayout> axes;  // x, y, y2, then the added axes
    std::vector<TitleLayout> titles;
    std::vector<double> hGridLines;
    std::vector<double> vGridLines;
    std::vector<ZoneLayout> zones;
    std::vector<MarkLayout> marksBehind;
    std::vector<MarkLayout> marksOnTop;
    std::vector<DataSetLayout> dataSets;

    const AxisLayout& xAxis() const { return axes[0]; }
    const AxisLayout* axisOf(const Axis* axis) const;
    // The points of all its data sets.
    std::size_t points() const;
    // One hot spot per visible point and bar: layers in order, a layer's last point first.
    std::vector<HotSpot> hotSpots(const QString& path, int offsetX = 0, int offsetY = 0) const;
    // The same, shared, as XYChart::getHotSpots gives them.
    HotSpotList hotSpotList(const QString& path, int offsetX = 0, int offsetY = 0) const;
    // The same, as a map keeps them.
    HotSpotMap::Found foundHotSpots(const QString& path, int offsetX = 0, int offsetY = 0) const;
    // The plot area and the x scale, as XYChart::getChartMetrics gives them.
    QString chartMetrics() const;
};

// The points from which a chart's data sets are laid out, given their hot spots, bounded and
// described on several threads at once.
inline constexpr std::size_t kParallelPoints = 65536;

// The threads the drawing of a picture of `points` points spreads over while its caller waits:
// every processor the process may run on from kEveryProcessorPoints on, idle or not, every one
// standing idle from kParallelPoints on, no more than a few below.
int drawingThreadsFor(std::size_t points);

// The points from which a chart's layout, hot spots and lines, and the strips its picture is
// painted in, take every processor the process may run on, idle or not, as a long log's
// smoothing does: each share takes milliseconds there, and a helper woken behind another
// program's busy thread still ends it sooner than the caller alone at half a processor.
inline constexpr std::size_t kEveryProcessorPoints = 4 * kParallelPoints;

// The threads that work out a chart of `points` points (laid out, bounded, described, its hot
// spots kept, its lines taken and thinned): every processor from kEveryProcessorPoints on,
// those standing idle from kParallelPoints on, the caller alone below.
int layoutThreadsFor(std::size_t points);

ChartLayout layoutChart(const XYChart& chart);

// A chart laid out, with its hot spots (none when none were asked for), found when asked.
struct LaidOutChart {
    std::shared_ptr<const ChartLayout> layout;
    HotSpotList hotSpots;
};

// The chart laid out, with its hot spots for the address given.
LaidOutChart layOut(const XYChart& chart, const std::optional<QString>& hotSpotAddress);

// The layout's hot spots for `path`, found the first time anything is asked of them, on the
// thread that asks: they are wanted where the pointer rests over a chart or a report reads
// them, and most charts shown are replaced by the next before either. What they take of the
// chart (the series' names, the x labels) is taken at once, so the chart may change or go; the
// map keeps the layout until then.
HotSpotList hotSpotsWhenAsked(std::shared_ptr<const ChartLayout> layout, const QString& path);

}  // namespace lanewise::chartkit
