#include "platform/chartkit/PaintingThreads.h"

#include <QCoreApplication>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

namespace lanewise::chartkit {

namespace {

class PaintingThread {
public:
    // False once the thread has ended.
    bool post(std::function<void()> job) {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            return false;
        }
        if (!thread_.joinable()) {
            thread_ = std::thread([this] { run(); });
            id_ = thread_.get_id();
            endWithTheApplication();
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
        if (thread_.joinable() && !isCurrent()) {
            thread_.join();
        }
    }

    bool isCurrent() const { return id_.load() == std::this_thread::get_id(); }

    ~PaintingThread() { stop(); }

    static void stopAll();

private:
    static void endWithTheApplication() {
        static std::atomic<bool> registered = false;
        if (QCoreApplication::instance() && !registered.exchange(true)) {
            qAddPostRoutine(stopAll);
        }
    }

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
    std::atomic<std::thread::id> id_;
};

std::array<PaintingThread, kPaintingThreads>& threads() {
    static std::array<PaintingThread, kPaintingThreads> all;
    return all;
}

void PaintingThread::stopAll() {
    for (PaintingThread& each : threads()) {
        each.stop();
    }
}

}  // namespace

bool postToPaintingThread(int which, std::function<void()> job) {
    return threads().at(static_cast<std::size_t>(which)).post(std::move(job));
}

bool onPaintingThread(int which) {
    return threads().at(static_cast<std::size_t>(which)).isCurrent();
}

namespace {

// A helper that gave parts to helpers could wait for one that waits for it.
bool onAHelper() {
    for (int k = 1; k < kPaintingThreads; ++k) {
        if (onPaintingThread(k)) {
            return true;
        }
    }
    return false;
}

}  // namespace

void paintWithHelpers(int parts, const std::function<void(int)>& part) {
    std::vector<std::future<void>> others;
    std::vector<std::shared_ptr<std::packaged_task<void()>>> here;
    const bool helper = onAHelper();
    for (int k = 1; k < parts; ++k) {
        auto task = std::make_shared<std::packaged_task<void()>>([&part, k] { part(k); });
        others.push_back(task->get_future());
        if (helper || k >= kPaintingThreads || !postToPaintingThread(k, [task] { (*task)(); })) {
            here.push_back(std::move(task));
        }
    }
    std::exception_ptr failed;
    try {
        part(0);
    } catch (...) {
        failed = std::current_exception();
    }
    for (const auto& task : here) {
        (*task)();
    }
    // Every part is waited for before any failure is thrown: each refers to the caller's work.
    for (std::future<void>& each : others) {
        each.wait();
    }
    for (std::future<void>& each : others) {
        try {
            each.get();
        } catch (...) {
            if (!failed) {
                failed = std::current_exception();
            }
        }
    }
    if (failed) {
        std::rethrow_exception(failed);
    }
}

}  // namespace lanewise::chartkit
