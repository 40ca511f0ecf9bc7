#include "platform/chartkit/PictureJob.h"

#include "platform/Parallel.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/PaintingThreads.h"
#include "platform/chartkit/XYChart.h"

#include <QCoreApplication>
#include <QThread>
#include <atomic>
#include <chrono>
#include <functional>

namespace lanewise::chartkit {

namespace job_detail {

// A task given to the pictures' thread that whoever comes first runs, exactly once: that
// thread, or the application's thread that waits for it before that thread has begun it, so
// that a window never waits for a picture nobody is painting. Texts are drawn on those two
// only. The job's owner letting go of it comes first too, so that nobody paints it.
struct FirstComer {
    explicit FirstComer(std::function<JobResult()> work) : task(std::move(work)) {}
    std::packaged_task<JobResult()> task;
    std::atomic<bool> taken{false};

    void run() {
        if (!taken.exchange(true)) {
            task();
        }
    }
    void drop() { taken.store(true); }
};

}  // namespace job_detail

namespace {

using job_detail::FirstComer;

std::atomic<PictureJobSeam> jobSeam{nullptr};

// Waits for the painting threads' result, painting parts of their pictures meanwhile.
template <typename Future>
void waitUntilReady(const Future& result) {
    waitPainting(
        [&] { return result.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
}

bool onApplicationThread() {
    const QCoreApplication* const app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

// Posts the task to the pictures' thread; runs it here once the threads have ended.
void post(const std::shared_ptr<FirstComer>& job) {
    if (!postToPaintingThread(0, [job] {
            job->run();
            paintingDone();
        })) {
        job->run();
    }
}

// The task run here, on the application's thread, if the pictures' thread has not begun it.
void runIfNotBegun(FirstComer& job) {
    if (onApplicationThread()) {
        job.run();
    }
}

}  // namespace

PictureJob::PictureJob(std::shared_ptr<const XYChart> chart) : chart_(std::move(chart)) {}

PictureJob::~PictureJob() {
    // Begun, it ends on its own; not begun, nobody runs it now.
    if (task_) {
        task_->drop();
    }
}

std::shared_ptr<PictureJob> PictureJob::start(std::shared_ptr<const XYChart> chart,
                                              std::optional<QString> hotSpotAddress) {
    auto job = std::make_shared<PictureJob>(std::move(chart));
    auto task =
        std::make_shared<FirstComer>([chart = job->chart_, address = std::move(hotSpotAddress)] {
            if (const PictureJobSeam seam = jobSeam.load()) {
                seam(chart.get());
            }
            JobResult made;
            made.layout = std::make_shared<const ChartLayout>(chart->layout());
            if (address) {
                made.hotSpots = hotSpotsWhenAsked(made.layout, *address);
            }
            made.picture = makeJobPicture(*made.layout);
            return made;
        });
    job->result_ = task->task.get_future().share();
    job->task_ = task;
    // One thread for every job, in turn: its kept layers and texts serve the next picture as
    // the window's thread's serve its own.
    post(task);
    return job;
}

QImage PictureJob::picture() {
    return result().picture;
}

const JobResult& PictureJob::result() {
    if (task_) {
        runIfNotBegun(*task_);
    }
    waitUntilReady(result_);
    return result_.get();
}

void setPictureJobSeam(PictureJobSeam seam) {
    jobSeam.store(seam);
}

}  // namespace lanewise::chartkit
