#include "platform/chartkit/StaticLayers.h"

#include "platform/chartkit/ChartDrawing.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/PictureBuffers.h"

#include <QFont>
#include <QPainter>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <utility>
#include <vector>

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

qint64 bytesOf(const PaintedOnce& once) {
    return once.picture.image.sizeInBytes() + bytesOf(once.picture.series) + once.key.size();
}

qint64 onceBytesOf(const StaticLayerCache& cache) {
    qint64 bytes = 0;
    for (const PaintedOnce& once : cache.paintedOnce) {
        bytes += bytesOf(once);
    }
    return bytes;
}

}  // namespace

namespace {

// The caches of the process and the bytes they keep together. Never destroyed: a painting
// thread may still paint while the process's statics go.
struct Ledger {
    std::mutex lock;  // over the list, and any change made to a cache another thread holds
    std::vector<StaticLayerCache*> caches;
    std::atomic<qint64> bytes{0};
    std::atomic<qint64> uses{0};
};
Ledger& ledger() {
    static Ledger* const kept = new Ledger;
    return *kept;
}

void enter(StaticLayerCache& cache) {
    Ledger& l = ledger();
    const std::lock_guard lock(l.lock);
    l.caches.push_back(&cache);
}

// A thread's own cache, which goes with it.
struct OwnCache {
    StaticLayerCache cache;
    OwnCache() { enter(cache); }
    ~OwnCache() {
        Ledger& l = ledger();
        const std::lock_guard lock(l.lock);
        std::erase(l.caches, &cache);
        l.bytes.fetch_sub(cache.bytes + onceBytesOf(cache));
    }
    OwnCache(const OwnCache&) = delete;
    OwnCache& operator=(const OwnCache&) = delete;
};

// Never destroyed, as the ledger.
StaticLayerCache& jobsLayers() {
    static StaticLayerCache* const kept = [] {
        auto* cache = new StaticLayerCache;
        enter(*cache);
        return cache;
    }();
    return *kept;
}

// The jobs' cache while this thread holds it.
thread_local StaticLayerCache* onJobs = nullptr;

StaticLayerCache& ownCache() {
    thread_local OwnCache own;
    return own.cache;
}

void counted(StaticLayerCache& cache, qint64 change) {
    cache.bytes += change;
    ledger().bytes.fetch_add(change);
}

// A picture painted without layers kept or given up: counted to the process's bytes alone.
void countedOnce(qint64 change) {
    ledger().bytes.fetch_add(change);
}

qint64 nextUse() {
    return ledger().uses.fetch_add(1) + 1;
}

void used(StaticLayers& layers) {
    layers.used = nextUse();
}

// With the ledger's lock held: drops what was used longest ago, the layers or the picture
// painted without layers, of `mine`, which the calling thread holds, and of the caches no other
// thread holds, but the layers `keep` and the picture `keepOnce`; false when there is nothing.
bool dropLeastRecent(StaticLayerCache& mine, const StaticLayers* keep,
                     const PaintedOnce* keepOnce = nullptr) {
    Ledger& l = ledger();
    std::vector<std::unique_lock<std::mutex>> held;
    StaticLayerCache* from = nullptr;
    bool once = false;
    qint64 oldest = 0;
    const auto consider = [&](StaticLayerCache& cache) {
        if (!cache.kept.empty() && &cache.kept.back() != keep &&
            (from == nullptr || cache.kept.back().used < oldest)) {
            from = &cache;
            once = false;
            oldest = cache.kept.back().used;
        }
        if (!cache.paintedOnce.empty() && &cache.paintedOnce.back() != keepOnce &&
            (from == nullptr || cache.paintedOnce.back().used < oldest)) {
            from = &cache;
            once = true;
            oldest = cache.paintedOnce.back().used;
        }
    };
    consider(mine);
    for (StaticLayerCache* cache : l.caches) {
        if (cache == &mine) {
            continue;
        }
        std::unique_lock lock(cache->use, std::try_to_lock);
        if (lock.owns_lock()) {
            consider(*cache);
            held.push_back(std::move(lock));
        }
    }
    if (from == nullptr) {
        return false;
    }
    if (once) {
        countedOnce(-bytesOf(from->paintedOnce.back()));
        from->paintedOnce.pop_back();
    } else {
        counted(*from, -bytesOf(from->kept.back()));
        from->kept.pop_back();
    }
    return true;
}

// Room in the process's budget for `needed` more bytes of `mine`, counted at once; false when
// there is none to be had.
bool makeRoom(StaticLayerCache& mine, qint64 needed) {
    Ledger& l = ledger();
    const std::lock_guard lock(l.lock);
    // Each cache within its own bound first, from its own layers used longest ago, then the
    // process within its bound, from whoever's.
    while (!mine.kept.empty() && mine.bytes + needed > kStaticLayerBudget) {
        counted(mine, -bytesOf(mine.kept.back()));
        mine.kept.pop_back();
    }
    while (l.bytes.load() + needed > kStaticLayersOfProcess) {
        if (!dropLeastRecent(mine, nullptr)) {
            return false;
        }
    }
    counted(mine, needed);
    return true;
}

bool overBudget() {
    return ledger().bytes.load() > kStaticLayersOfProcess;
}

}  // namespace

StaticLayerCache& staticLayerCache() {
    return onJobs != nullptr ? *onJobs : ownCache();
}

std::unique_lock<std::mutex> holdStaticLayerCache() {
    if (onJobs != nullptr) {
        return {};
    }
    return std::unique_lock(ownCache().use);
}

qint64 staticLayerBytesOfProcess() {
    return ledger().bytes.load();
}

OnJobsLayers::OnJobsLayers(bool wait)
    : already_(onJobs != nullptr), lock_(jobsLayers().use, std::defer_lock) {
    if (already_) {
        return;
    }
    if (wait) {
        lock_.lock();
    } else if (!lock_.try_lock()) {
        return;
    }
    onJobs = &jobsLayers();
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
            used(kept.front());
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
    while (!kept.empty() && kept.size() >= kKept) {
        counted(cache, -bytesOf(kept.back()));
        kept.pop_back();
    }
    // Counted before they are drawn, so that threads drawing at once stay within the budget.
    if (!makeRoom(cache, needed)) {
        return nullptr;  // seen again, and drawn next time if there is room then
    }
    seenOnce.erase(seen);
    // The pictures painted on them from now on are kept with them.
    std::erase_if(cache.paintedOnce, [&](const PaintedOnce& once) {
        if (once.key != key || once.size != size) {
            return false;
        }
        countedOnce(-bytesOf(once));
        return true;
    });
    kept.push_front(drawStaticLayers(l, std::move(key), size));
    counted(cache, bytesOf(kept.front()) - needed);
    used(kept.front());
    return &kept.front();
}

void keepLast(StaticLayers& layers, PaintedPicture picture) {
    StaticLayerCache& cache = staticLayerCache();
    const auto dropOldest = [&] {
        const qint64 before = bytesOf(layers);
        layers.painted.pop_back();
        counted(cache, bytesOf(layers) - before);
    };
    const qint64 before = bytesOf(layers);
    layers.painted.push_front(std::move(picture));
    counted(cache, bytesOf(layers) - before);
    used(layers);
    if (layers.painted.size() > kPicturesOnLayers) {
        dropOldest();
    }
    const auto overOwn = [&] { return cache.bytes > kStaticLayerBudget; };
    const auto over = [&] { return overOwn() || overBudget(); };
    while (over() && layers.painted.size() > 1) {
        dropOldest();
    }
    {
        const std::lock_guard lock(ledger().lock);
        while (overOwn() && !cache.kept.empty() && &cache.kept.back() != &layers) {
            counted(cache, -bytesOf(cache.kept.back()));
            cache.kept.pop_back();
        }
        while (overBudget() && dropLeastRecent(cache, &layers)) {
        }
    }
    while (over() && !layers.painted.empty()) {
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
            once.front().used = nextUse();
            return &once.front().picture;
        }
    }
    return nullptr;
}

void keepPaintedOnce(QByteArray key, QSize size, PaintedPicture picture) {
    StaticLayerCache& cache = staticLayerCache();
    std::deque<PaintedOnce>& once = cache.paintedOnce;
    once.push_front({std::move(key), size, std::move(picture), cache.paints, nextUse()});
    countedOnce(bytesOf(once.front()));
    if (once.size() > kPaintedOnce) {
        countedOnce(-bytesOf(once.back()));
        once.pop_back();
    }
    if (!overBudget()) {
        return;
    }
    // Within the process's budget, from what was used longest ago; this one, were it all.
    const std::lock_guard lock(ledger().lock);
    while (overBudget() && dropLeastRecent(cache, nullptr, &once.front())) {
    }
    if (overBudget()) {
        countedOnce(-bytesOf(once.front()));
        once.pop_front();
    }
}

}  // namespace lanewise::chartkit::painter_detail
