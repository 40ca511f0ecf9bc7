/*
 * Runs layout and painting of the technique chart as one packaged task, either on a pool thread or
 * on the thread that asks for the result. start() hands the task out, its future carries the
 * result or the exception back, and painted() keeps the result for later calls.
 */
#include "charts/trends/TechniqueAhead.h"

#include "platform/chartkit/ChartPainter.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace lanewise::charts {

std::shared_ptr<TechniqueAhead> TechniqueAhead::start(DailyTechnique days,
                                                      TrendChartOptions options,
                                                      QThreadPool* pool) {
    std::shared_ptr<TechniqueAhead> ahead(new TechniqueAhead);
    ahead->work_ = std::packaged_task<PaintedTechnique()>(
        [days = std::move(days), options = std::move(options)] {
            PaintedTechnique p{layOutTechniqueChart(days, options), {}};
            // The picture is painted from the layout already stored in p, so the two belong
            // together.
            p.picture = chartkit::makeChartPicture(p.laidOut.layout);
            return p;
        });
    ahead->result_ = ahead->work_.get_future();
    // The pool's task keeps the work alive, so that a window gone before it ends loses
    // nothing the task still paints into.
    ahead->onPool_ = pool && pool->tryStart([ahead] { ahead->work_(); });
    return ahead;
}

namespace {

QThreadPool* g_paintingPool = nullptr;

void endPaintingPool() {
    delete g_paintingPool;  // waits for the work begun
    g_paintingPool = nullptr;
}

}  // namespace

QThreadPool* TechniqueAhead::paintingPool() {
    // Without an application there is no pool, and start() accepts the null by leaving the work to
    // painted().
    if (!g_paintingPool && QCoreApplication::instance()) {
        g_paintingPool = new QThreadPool;
        // With one thread, tryStart() refuses a second start while the first is still painting;
        // that work is then done in painted().
        g_paintingPool->setMaxThreadCount(1);
        qAddPostRoutine(endPaintingPool);
    }
    return g_paintingPool;
}

const PaintedTechnique& TechniqueAhead::painted() {
    if (!painted_) {
        if (!onPool_) {
            work_();
        }
        // A future gives its value only once, so it is moved into painted_, and later calls return
        // that.
        painted_.emplace(result_.get());
    }
    return *painted_;
}

}  // namespace lanewise::charts
