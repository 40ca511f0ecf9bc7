#pragma once
// The whole-range technique chart laid out and painted on a pool thread while the window's
// own thread draws something else; the window installs the result later on its thread.
// Away from the window's thread only the layout and a QImage are made: the window's
// controls and state are neither read nor touched there.

#include "charts/trends/DaySeries.h"
#include "charts/trends/TrendChartsPart.h"

#include <QImage>
#include <future>
#include <memory>
#include <optional>

class QThreadPool;

namespace lanewise::charts {

struct PaintedTechnique {
    TechniqueLayout laidOut;
    QImage picture;  // premultiplied ARGB, as the window shows it
};

class TechniqueAhead {
public:
    // Starts the work on a thread of the pool; without a pool, or with no thread to be had
    // in it, the work is done when painted() is first asked for, on the asking thread.
    static std::shared_ptr<TechniqueAhead> start(DailyTechnique days, TrendChartOptions options,
                                                 QThreadPool* pool);
    // Waits until the chart is painted; what the work threw is thrown here.
    const PaintedTechnique& painted();
    // Whether the work was handed to a thread of the pool.
    bool onPool() const { return onPool_; }
    // A pool of one thread kept for this painting, so that the chart kit's caches of that
    // thread (text sizes, static layers, fonts) serve each start; Qt's own pool hands its
    // work to whichever of its threads is free. Made on the application's thread and gone
    // with the application.
    static QThreadPool* paintingPool();

private:
    TechniqueAhead() = default;

    std::packaged_task<PaintedTechnique()> work_;
    std::future<PaintedTechnique> result_;
    std::optional<PaintedTechnique> painted_;
    bool onPool_ = false;
};

}  // namespace lanewise::charts
