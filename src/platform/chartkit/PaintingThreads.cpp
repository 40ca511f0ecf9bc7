#include "platform/chartkit/PaintingThreads.h"

#include <QCoreApplication>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace lanewise::chartkit {

namespace {

std::atomic<PaintingThreadGate> gate{nullptr};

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
            if (const PaintingThreadGate held = gate.load()) {
                lock.unlock();
                held(number());
                lock.lock();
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

    int number() const;
};

std::array<PaintingThread, kPaintingThreads>& threads() {
    static std::array<PaintingThread, kPaintingThreads> all;
    return all;
}

int PaintingThread::number() const {
    return int(this - threads().data());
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

void setPaintingThreadGate(PaintingThreadGate held) {
    gate.store(held);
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

// One call's parts, handed out in order to whichever of the caller, its helpers and the threads
// waiting for a picture asks first. The helpers' jobs share it, so that a helper woken after
// the call has returned finds every part taken and leaves without touching the caller's work.
struct Call {
    explicit Call(int count, const std::function<void(int)>& work)
        : parts(count), part(&work), failures(static_cast<std::size_t>(count)) {}

    bool open() const { return next.load() < parts; }

    // Runs the next part, if one is left; false when none was.
    bool runNext() {
        const int k = next.fetch_add(1);
        if (k >= parts) {
            return false;
        }
        try {
            (*part)(k);
        } catch (...) {
            failures[static_cast<std::size_t>(k)] = std::current_exception();
        }
        finished();
        return true;
    }

    // A part done; the caller is told once every part is.
    void finished() {
        if (done.fetch_add(1) + 1 == parts) {
            // Taken between the count and the wake-up, so the caller cannot miss it.
            { const std::lock_guard held(doneLock); }
            allDone.notify_all();
        }
    }

    // Blocks until every part is done. A plain wait: an atomic's would spin and yield first,
    // behind whatever else runs.
    void waitForAll() {
        std::unique_lock held(doneLock);
        allDone.wait(held, [this] { return done.load() == parts; });
    }

    // Runs parts until none is left to take.
    void work() {
        while (runNext()) {
        }
    }

    const int parts;
    // Read only by whoever took a part, which the caller waits for.
    const std::function<void(int)>* const part;
    std::atomic<int> next = 1;
    std::atomic<int> done = 0;
    std::vector<std::exception_ptr> failures;
    std::mutex doneLock;
    std::condition_variable allDone;
};

// The calls whose parts are not all taken yet, for the threads waiting in waitPainting; the
// count of changes tells those threads to look again at what they wait for.
struct OpenCalls {
    std::mutex lock;
    std::vector<std::shared_ptr<Call>> calls;
    std::atomic<unsigned> changes = 0;
    std::mutex waitLock;
    std::condition_variable changedWake;

    void changed() {
        changes.fetch_add(1);
        // Taken between the count and the wake-up, so a waiter cannot miss it.
        { const std::lock_guard held(waitLock); }
        changedWake.notify_all();
    }

    // Blocks until a change after `seen`.
    void waitForChange(unsigned seen) {
        std::unique_lock held(waitLock);
        changedWake.wait(held, [&] { return changes.load() != seen; });
    }

    // Runs a part of the first call with one left; false when there was none.
    bool runAPart() {
        std::shared_ptr<Call> call;
        {
            const std::lock_guard held(lock);
            const auto it = std::find_if(calls.begin(), calls.end(),
                                         [](const auto& each) { return each->open(); });
            if (it == calls.end()) {
                return false;
            }
            call = *it;
        }
        call->runNext();
        return true;
    }
};

// Never destroyed: a painting thread may still paint while the process's statics go.
OpenCalls& openCalls() {
    static OpenCalls* const all = new OpenCalls;
    return *all;
}

// Parts may be painted on the application's own thread, which ends with it: a helper of the
// pool that waited would keep the fonts it drew with beyond the application.
bool mayPaintParts() {
    const QCoreApplication* const app = QCoreApplication::instance();
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

void paintWithHelpers(int parts, const std::function<void(int)>& part) {
    if (parts <= 1) {
        if (parts == 1) {
            part(0);
        }
        return;
    }
    const auto call = std::make_shared<Call>(parts, part);
    if (!onAHelper()) {
        for (int k = 1; k < std::min(parts, kPaintingThreads); ++k) {
            if (!postToPaintingThread(k, [call] { call->work(); })) {
                break;
            }
        }
    }
    OpenCalls& open = openCalls();
    {
        const std::lock_guard held(open.lock);
        open.calls.push_back(call);
    }
    open.changed();
    try {
        part(0);
    } catch (...) {
        call->failures[0] = std::current_exception();
    }
    call->finished();
    call->work();
    {
        const std::lock_guard held(open.lock);
        std::erase(open.calls, call);
    }
    // Every part is waited for before any failure is thrown: each refers to the caller's work.
    call->waitForAll();
    for (const std::exception_ptr& failed : call->failures) {
        if (failed) {
            std::rethrow_exception(failed);
        }
    }
}

void waitPainting(const std::function<bool()>& done) {
    OpenCalls& open = openCalls();
    const bool painting = mayPaintParts();
    for (;;) {
        const unsigned seen = open.changes.load();
        if (done()) {
            return;
        }
        if (painting && open.runAPart()) {
            continue;
        }
        open.waitForChange(seen);
    }
}

void paintingDone() {
    openCalls().changed();
}

}  // namespace lanewise::chartkit
