#pragma once
// What each painting thread keeps of the pictures it painted, for the next ones, and what the
// picture jobs keep, whichever thread paints them: the static layers of the charts painted
// last with the last few pictures on each, and the last pictures painted without layers.

#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/SeriesChanges.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QtGlobal>
#include <cstddef>
#include <deque>
#include <mutex>

namespace lanewise::chartkit::painter_detail {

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
    qint64 used = 0;  // when last painted on, among the layers of every cache of the process
};

// A picture painted without layers, its layers' key seen once so far: the chart first shown
// under a filter, a smoothing or a layer box, before a zoom into it. `paint` numbers it among
// the pictures the thread painted.
struct PaintedOnce {
    QByteArray key;
    QSize size;
    PaintedPicture picture;
    qint64 paint = 0;
    qint64 used = 0;  // when kept or last taken, as StaticLayers::used
};

// The last pictures painted without layers: a chart come back to after others before its
// layers are drawn (the zoom out to the chart shown before the zoom and its pans, a face of a
// chart turned away from and back) is the picture it was, as one on layers is. One painted
// again at once has its layers drawn, as its next pictures are likely to be painted on them.
// A few, for the zoomed views of a pan in between: some 2.4 MB each at 1500 x 950. A picture
// of more points than kPaintedOnceMostPoints is not kept so: the drawing of its series, which
// tells it again, would be larger than the picture many times over.
inline constexpr std::size_t kPaintedOnce = 4;
inline constexpr std::size_t kPaintedOnceMostPoints = 65536;

// Each cache keeps no more layers than kStaticLayerBudget, and every cache's layers, their
// pictures and its pictures painted without layers count to one budget of the process,
// kStaticLayersOfProcess: the window's thread, the picture jobs and any other thread that paints
// keep no more together than the window's thread and the pictures' thread once did. Room for
// new ones is made from the cache's own layers used longest ago within its bound, and from the
// layers or pictures without layers used longest ago whichever cache keeps them within the
// process's: a cache is held by the thread painting on it, and one held by another is passed
// over (what it keeps stays, and what does not fit then is not kept).
struct StaticLayerCache {
    std::mutex use;                 // held while a thread paints on it, or takes room from it
    std::deque<StaticLayers> kept;  // the last used first
    std::deque<QByteArray> seenOnce;
    std::deque<PaintedOnce> paintedOnce;  // the last painted first
    qint64 paints = 0;
    qint64 bytes = 0;  // of its layers and their pictures (paintedOnce counts to the process's)
    qint64 picturesRepainted = 0;
    qint64 pixelsRepainted = 0;
    qint64 picturesReused = 0;
};

// The calling thread's own, or the picture jobs' while it paints on theirs.
StaticLayerCache& staticLayerCache();

// Holds the calling thread's own cache while it paints on it; nothing while it paints on the
// jobs', which OnJobsLayers holds.
std::unique_lock<std::mutex> holdStaticLayerCache();

// The bytes every cache of the process keeps together, the pictures painted without layers
// with them.
qint64 staticLayerBytesOfProcess();

// While it lives, the calling thread paints on the layers and pictures kept for the picture
// jobs (PictureJob.h) if it holds them, rather than on its own: whichever thread comes first to
// a job, it keeps what the job leaves where the next job finds it, and what each thread keeps
// of its own is the same however the threads took turns. One thread at a time holds them:
// with `wait`, it waits for another that does; without, it holds them only if none does (or
// this thread already does).
class OnJobsLayers {
public:
    explicit OnJobsLayers(bool wait);
    ~OnJobsLayers();
    OnJobsLayers(const OnJobsLayers&) = delete;
    OnJobsLayers& operator=(const OnJobsLayers&) = delete;

    bool held() const { return already_ || lock_.owns_lock(); }

private:
    bool already_ = false;  // held by this thread before
    std::unique_lock<std::mutex> lock_;
};

// The key of a layout's static layers (see KeyWriter).
QByteArray staticKey(const ChartLayout& l);

// The static layers of the last few charts drawn: one for each chart the window shows,
// while its series or its view port change, within a budget of bytes (a large window's
// layers are three full pictures each, and the last few pictures painted on them where they
// fit). Layers are drawn only for a key seen before: a zoom changes the axes at every
// step, and layers drawn for a single picture cost more than that picture painted straight
// away. Null when the chart is to be painted so.
StaticLayers* staticLayersFor(const ChartLayout& l, QByteArray key, QSize size);

// The picture painted last on the layers, kept within the budget, first of their pictures:
// over it, their other pictures go first, those painted longest ago first; then the layers
// used longest ago; then this picture.
void keepLast(StaticLayers& layers, PaintedPicture picture);

// Whether a picture painted without layers of the same key and size and with the same rules,
// before the last picture the thread painted, may be this one.
bool anyPaintedOnce(const QByteArray& key, QSize size, const PaintRules& rules);

// Such a picture whose series are drawn alike; null when there is none.
const PaintedPicture* paintedOnceLike(const QByteArray& key, QSize size, const PaintRules& rules,
                                      const SeriesDrawing& drawing);

void keepPaintedOnce(QByteArray key, QSize size, PaintedPicture picture);

}  // namespace lanewise::chartkit::painter_detail
