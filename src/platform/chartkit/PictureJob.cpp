#include "platform/chartkit/PictureJob.h"

#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/XYChart.h"

#include <QCoreApplication>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace lanewise::chartkit {

namespace {

// One thread for every job, in turn: its kept layers and texts serve the next picture as the
// window's thread's serve its own. It ends with the application, before the fonts its
// pictures were drawn in go; a job asked for after that is painted on the caller's thread.
class Painter {
public:
    static Painter& instance() {
        static Painter painter;
        return painter;
    }

    // False once the thread has ended: the job is then the caller's.
    bool post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return false;
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
            if (QCoreApplication::instance()) {
                qAddPostRoutine([] { instance().stop(); });
            }
        }
        jobs_.push_back(std::move(job));
        wake_.notify_one();
        return true;
    }

    // Ends the thread once the jobs given are done.
    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopped_ = true;
            wake_.notify_one();
        }
        if (thread_.joinable()) {
            thread_.join();
        }
    }

    ~Painter() { stop(); }

private:
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopped_ || !jobs_.empty(); });
            if (jobs_.empty()) {
                return;
            }
            std::function<void()> job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    bool stopped_ = false;
    std::thread thread_;
};

}  // namespace

PictureJob::PictureJob(std::shared_ptr<const XYChart> chart) : chart_(std::move(chart)) {}

std::shared_ptr<PictureJob> PictureJob::start(std::shared_ptr<const XYChart> chart,
                                              std::optional<QString> hotSpotAddress) {
    auto job = std::make_shared<PictureJob>(std::move(chart));
    auto task = std::make_shared<std::packaged_task<JobResult()>>(
        [chart = job->chart_, address = std::move(hotSpotAddress)] {
            JobResult made;
            auto layout = std::make_shared<const ChartLayout>(chart->layout());
            made.picture = makeChartPicture(*layout);
            if (address) {
                made.hotSpots = layout->hotSpotList(*address);
            }
            made.layout = std::move(layout);
            return made;
        });
    job->result_ = task->get_future().share();
    if (!Painter::instance().post([task] { (*task)(); })) {
        (*task)();
    }
    return job;
}

QImage PictureJob::picture() {
    return result_.get().picture;
}

const JobResult& PictureJob::result() {
    return result_.get();
}

}  // namespace lanewise::chartkit
