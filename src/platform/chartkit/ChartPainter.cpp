#include "platform/chartkit/ChartPainter.h"

#include "platform/OpaquePictures.h"
#include "platform/Parallel.h"
#include "platform/chartkit/ChartDrawing.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureBuffers.h"
#include "platform/chartkit/SeriesChanges.h"
#include "platform/chartkit/SeriesStrips.h"
#include "platform/chartkit/StaticLayers.h"
#include "platform/chartkit/TextMeasures.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise::chartkit {

using namespace painter_detail;

namespace {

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

// What a pixel of smoothed line costs beside a point of a chart shown whole: drawn alone, the
// zoomed progress chart of a 1500 x 950 window, 2,313 points over 145,000 pixels of smoothed
// line, takes as long as some 20,000 points of a dense chart do.
constexpr double kSmoothedPixelsPerPoint = 8;

// Whether a picture's series are painted in strips: a picture of much drawing (many points,
// or fewer over long smoothed lines, as a zoomed chart has), where two of the process's
// processors stood idle lately, the caller's own and one for a helper. Where fewer did, a
// helper would wait its turn behind another program's thread and hold the whole picture,
// which its caller paints sooner alone; but not a picture of so many points that even a
// helper's share behind a busy thread ends before the caller's alone would (the largest log's,
// kEveryProcessorPoints). The pixels are the same either way.
bool paintedInStrips(const ChartLayout& l, const PaintRules& rules) {
    if (!rules.paintInStrips) {
        return false;
    }
    const std::size_t points = l.points();
    if (points < rules.stripsFrom &&
        double(points) + smoothedLinePixels(l, rules) / kSmoothedPixelsPerPoint <
            double(rules.stripsFrom)) {
        return false;
    }
    return drawingThreadsFor(points) > 1;
}

// The picture on its static layers: within the series' area, what lies beneath them, the
// series, then what lies over them.
QImage paintOnLayers(const StaticLayers& layers, const ChartLayout& l, const PaintRules& rules,
                     const QRect& area) {
    if (area.isEmpty()) {
        return copyPicture(layers.whole);
    }
    const QRect in = area.intersected(layers.whole.rect());
    if (!in.isEmpty() && paintedInStrips(l, rules)) {
        QImage image = newPicture(layers.whole.size(), layers.whole.format());
        drawSeriesInStripsOnLayers(image, l, rules, in, area, layers);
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

// A picture of its own on the pixels of a kept one, which it keeps alive: read-only, so that
// whoever paints into it paints into a copy.
QImage pictureOn(const QImage& kept) {
    auto* owner = new QImage(kept);
    return QImage(
        owner->constBits(), owner->width(), owner->height(), owner->bytesPerLine(), owner->format(),
        [](void* info) { delete static_cast<QImage*>(info); }, owner);
}

// The picture painted at once, on no layers: as drawChart paints it, a picture of many points
// with its series in strips (within `area`, the series' area, when it is known).
QImage paintAfresh(const ChartLayout& l, const PaintRules& rules, QSize size,
                   std::optional<QRect> area) {
    QImage image = newPicture(size);
    if (image.isNull()) {
        return image;
    }
    const QRect strips = paintedInStrips(l, rules)
                             ? (area ? *area : seriesArea(l)).intersected(image.rect())
                             : QRect();
    if (strips.isEmpty()) {
        // As drawChart paints it, on the background and the plot's laid down at once.
        const Ground ground = groundOf(l, image.format());
        if (ground.plot) {
            fillGround(image.bits(), image.bytesPerLine(), image.rect(), l, ground);
        } else {
            image.fill(qcolour(l.background));
        }
        const ChartTexts texts = placeTexts(l);
        QPainter painter(&image);
        beginPainting(painter);
        drawUnder(painter, l, texts, ground.plot.has_value());
        drawSeries(painter, l, rules, l.clip);
        drawOver(painter, l, texts);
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
    drawSeriesInStripsWithTexts(image, l, rules, strips, l.clip, with);
    return image;
}

QImage paintPicture(const ChartLayout& l, const PaintRules& rules) {
    const QSize size(std::max(1, l.chart.width()), std::max(1, l.chart.height()));
    if (!rules.reuseStaticLayers) {
        return paintAfresh(l, rules, size, std::nullopt);
    }
    const std::unique_lock held = holdStaticLayerCache();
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
    const bool pointByPoint = drawnPointByPoint(l, rules);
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

QImage makeJobPicture(const ChartLayout& l) {
    const OnJobsLayers jobs(onPaintingThread(0));
    if (!jobs.held()) {
        PaintRules afresh;
        afresh.reuseStaticLayers = false;
        return makeChartPicture(l, afresh);
    }
    return makeChartPicture(l);
}

PainterCacheUse painterCacheUse() {
    const std::unique_lock held = holdStaticLayerCache();
    const StaticLayerCache& layers = staticLayerCache();
    return {layers.bytes,           textMeasureCache().bytes, layers.picturesRepainted,
            layers.pixelsRepainted, layers.picturesReused,    staticLayerBytesOfProcess()};
}

QImage makeChartPicture(const XYChart& chart, const PaintRules& rules) {
    return makeChartPicture(chart.layout(), rules);
}

}  // namespace lanewise::chartkit
