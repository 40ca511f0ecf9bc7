#include "platform/chartkit/PictureJob.h"

#include "platform/Parallel.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/XYChart.h"

#include <chrono>

namespace lanewise::chartkit {

namespace {

// Waits for the painting threads' result, painting parts of their pictures meanwhile.
template <typename Future>
void waitUntilReady(const Future& result) {
    waitPainting(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

}  // namespace

PictureJob::PictureJob(std::shared_ptr<const XYChart> chart) : chart_(std::move(chart)) {}

std::shared_ptr<PictureJob> PictureJob::start(std::shared_ptr<const XYChart> chart,
                                              std::optional<QString> hotSpotAddress) {
    auto job = std::make_shared<PictureJob>(std::move(chart));
    auto task = std::make_shared<std::packaged_task<JobResult()>>(
        [chart = job->chart_, address = std::move(hotSpotAddress)] {
            JobResult made;
            made.layout = std::make_shared<const ChartLayout>(chart->layout());
            // The hot spots only read the layout: a helper of the pool takes them while this
            // thread paints, which the picture's texts need (piece 0 is the caller's own).
            runInParallel(2, [&](int piece) {
                if (piece == 0) {
                    made.picture = makeChartPicture(*made.layout);
                } else if (address) {
                    made.hotSpots = made.layout->hotSpotList(*address);
                }
            });
            return made;
        });
    job->result_ = task->get_future().share();
    // One thread for every job, in turn: its kept layers and texts serve the next picture as
    // the window's thread's serve its own.
    if (!postToPaintingThread(0, [task] {
            (*task)();
            paintingDone();
        })) {
        (*task)();
    }
    return job;
}

QImage paintOnPictureThread(const ChartLayout& layout) {
    if (onPaintingThread(0)) {
        return makeChartPicture(layout);
    }
    // The layout outlives the task: the caller waits for it.
    auto task = std::make_shared<std::packaged_task<QImage()>>(
        [&layout] { return makeChartPicture(layout); });
    std::future<QImage> picture = task->get_future();
    if (!postToPaintingThread(0, [task] {
            (*task)();
            paintingDone();
        })) {
        (*task)();
    }
    waitUntilReady(picture);
    return picture.get();
}

QImage PictureJob::picture() {
    return result().picture;
}

const JobResult& PictureJob::result() {
    waitUntilReady(result_);
    return result_.get();
}

}  // namespace lanewise::chartkit
