#include "platform/chartkit/StaticLayers.h"

#include "platform/chartkit/ChartDrawing.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureBuffers.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <mutex>
#include <utility>

namespace lanewise::chartkit::painter_detail {

namespace {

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

}  // namespace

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

namespace {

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
        // On the background and the plot's laid down at once, as a picture painted afresh.
        const Ground ground = k == 1 ? Ground{} : groundOf(l, image.format());
        if (k == 1) {
            image.fill(Qt::transparent);
        } else if (ground.plot) {
            fillGround(image.bits(), image.bytesPerLine(), image.rect(), l, ground);
        } else {
            image.fill(qcolour(l.background));
        }
        {
            QPainter p(&image);
            beginPainting(p);
            if (k != 1) {
                drawUnder(p, l, texts, ground.plot.has_value());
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

}  // namespace

namespace {

struct JobsLayers {
    std::mutex lock;
    StaticLayerCache cache;
};

// Never destroyed: a painting thread may still paint while the process's statics go.
JobsLayers& jobsLayers() {
    static JobsLayers* const kept = new JobsLayers;
    return *kept;
}

// The jobs' cache while this thread holds it.
thread_local StaticLayerCache* onJobs = nullptr;

}  // namespace

StaticLayerCache& staticLayerCache() {
    thread_local StaticLayerCache own;
    return onJobs != nullptr ? *onJobs : own;
}

OnJobsLayers::OnJobsLayers(bool wait)
    : already_(onJobs != nullptr), lock_(jobsLayers().lock, std::defer_lock) {
    if (already_) {
        return;
    }
    if (wait) {
        lock_.lock();
    } else if (!lock_.try_lock()) {
        return;
    }
    onJobs = &jobsLayers().cache;
}

OnJobsLayers::~OnJobsLayers() {
    if (lock_.owns_lock()) {
        onJobs = nullptr;
    }
}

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

bool anyPaintedOnce(const QByteArray& key, QSize size, const PaintRules& rules) {
    const StaticLayerCache& cache = staticLayerCache();
    return std::any_of(cache.paintedOnce.begin(), cache.paintedOnce.end(),
                       [&](const PaintedOnce& once) {
                           return once.paint + 1 < cache.paints && once.key == key &&
                                  once.size == size && once.picture.rules == rules;
                       });
}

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

}  // namespace lanewise::chartkit::painter_detail
