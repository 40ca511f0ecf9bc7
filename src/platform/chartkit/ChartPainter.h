#pragma once
// Draws a chart's layout with QPainter.

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/XYChart.h"

#include <QImage>
#include <cstddef>

class QPainter;

namespace lanewise::chartkit {

// The points from which a picture's series are painted in strips. Painted alone, a chart of
// 1461 x 412 takes some 0.25 µs a point, about 2 ms for 8,000; in three strips it takes about
// 1.3 ms more processor time (each strip's column filled and copied into the picture, the
// lines across its edges drawn on both sides, three helpers woken) to come some 0.7 ms sooner.
// Below this many points the strips cost more than they take off the wall. A point counts here
// with the smoothed line it draws, eight pixels of which cost as much as a point (a zoomed chart
// of a few thousand points can draw a hundred thousand pixels of it).
inline constexpr std::size_t kStripsFrom = 8192;

// How a picture is painted. Each rule only saves time; turned off, the picture is painted
// plainly, which is what a comparison of pixels measures the rules against.
struct PaintRules {
    // A run of a line with more points than pixel columns is drawn without smoothing.
    bool plainDenseLines = true;
    // A segment that the opaque symbols at its ends cover whole is not drawn.
    bool skipHiddenLines = true;
    // Background, grid, axes and texts are drawn once for the layouts that share them (from
    // the second picture of the same layers on).
    bool reuseStaticLayers = true;
    // Segments shorter than the opaque symbols at their ends, which cover all of them but
    // their smoothed edges, are drawn once, together and without smoothing, beneath them.
    bool plainCoveredLines = true;
    // A picture of the same static layers as the last one, whose series keep most of their
    // points where they were (a pan that keeps the scales), is that picture with only the
    // parts around the points that came or went painted again; one whose series are drawn
    // alike has that picture's pixels.
    bool repaintChangedSeries = true;
    // The series of a picture of many points (stripsFrom and more) are painted in
    // strips side by side at once, each on a picture of its own: a strip for each of the
    // process's processors that stand idle, and none (the picture painted plainly by its
    // caller) where fewer than two do (idleParallelThreads() in platform/Parallel.h). Their
    // smoothed lines count beside their points, as kStripsFrom says.
    bool paintInStrips = true;
    std::size_t stripsFrom = kStripsFrom;

    bool operator==(const PaintRules&) const = default;
};

// The chart as a picture of its size, in premultiplied ARGB32, the form it is painted and
// shown in (a chart of no size gives a 1 × 1 picture).
QImage makeChartPicture(const XYChart& chart, const PaintRules& rules = {});
QImage makeChartPicture(const ChartLayout& layout, const PaintRules& rules = {});
void drawChart(QPainter& painter, const ChartLayout& layout, const PaintRules& rules = {});

// A picture job's picture (PictureJob.h), as makeChartPicture paints it, on the layers and
// pictures kept for the jobs, whichever thread paints it: the calling thread keeps nothing of
// it. The pictures' thread waits its turn at them; another thread, while one paints on them,
// paints the picture afresh rather than wait.
QImage makeJobPicture(const ChartLayout& layout);

// What the painting threads and the picture jobs keep for the next pictures, at most: the static
// layers of the charts painted last with the last few pictures of each, all of them together
// (the layers used longest ago go first, whoever keeps them), and the measures of the texts each
// thread wrote. (Beside them each keeps the last four pictures it painted without layers, whose
// layers it has seen once: within the process's bound, not a cache's.) A chart of a 1500 x 950
// window is 1461 x 412 pixels, 2.4 MB a picture, and its layers 7.2 MB. The progress chart has four
// faces a user turns between, the smoothing on or off and the layer box ticked or not: their layers
// with a picture each take 38.5 MB, and the layers of the technique chart the smoothing draws
// too 7.2 MB more. Within less, every other turn or so finds its face's layers gone and paints the
// whole chart afresh on every thread of the pool. More than that is held for reuse a user's next
// step seldom makes. That is each cache's bound. The window's thread and the picture jobs keep
// theirs apart, so that what each keeps does not follow which thread took a job, but all the caches
// of the process together keep no more than the program did when the trend charts and the jobs were
// painted on one thread beside the window's: that thread's 48 MB, and beside them what the window's
// thread kept for the month chart (its layers and a picture, 9.6 MB at 1500 x 950) and a little
// more, the pictures painted without layers among them. Each keeping as much as its own bound again
// held a cache's worth more, and each its own four pictures without layers beside the process's
// bound some 20 MB more after a user's round.
inline constexpr qint64 kStaticLayerBudget = qint64(48) << 20;
inline constexpr qint64 kStaticLayersOfProcess = qint64(64) << 20;
inline constexpr qint64 kTextMeasureBudget = qint64(2) << 20;

// The bytes the calling thread keeps now (of its own, or the jobs' in makeJobPicture), and the
// process's; how many of its pictures, and how many of their pixels, it has painted again from
// the last picture on the same layers; and how many were that picture, their series drawn alike.
struct PainterCacheUse {
    qint64 staticLayerBytes = 0;
    qint64 textMeasureBytes = 0;
    qint64 picturesRepainted = 0;
    qint64 pixelsRepainted = 0;
    qint64 picturesReused = 0;
    qint64 staticLayerBytesOfProcess = 0;  // every thread's and the jobs' together
};
PainterCacheUse painterCacheUse();

}  // namespace lanewise::chartkit
