#include "platform/Parallel.h"

#include "platform/IdleProcessors.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <pthread.h>
#include <sched.h>

namespace lanewise {

int processorsOfProcess() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) {
        return 1;
    }
    return std::max(1, CPU_COUNT(&set));
}

int parallelThreads() {
    constexpr int kMost = 8;
    return std::min(processorsOfProcess(), kMost);
}

int idleParallelThreads() {
    const int idle = idleProcessorsOfProcess();
    return idle < 2 ? 1 : std::min(idle, parallelThreads());
}

int fewIdleParallelThreads() {
    return std::min(idleParallelThreads(), kFewWaitedForThreads);
}

}  // namespace lanewise

namespace lanewise::detail {

namespace {

// In a process forked from this one the helpers are not there, and the pool's lock and
// wake-ups may stand as the other threads left them: there every call runs on its caller.
std::atomic<bool> forked{false};

// One call of runInParallel, on its caller's stack.
struct Call {
    Piece piece;
    void* work;
    int count;
    // The next piece to hand out; 64 bits, as every taker counts on past the end once.
    // A failure moves it to the end, so the pieces handed out are always those below it.
    std::atomic<std::int64_t> next{0};
    // Helpers that may still join, and those working on it: under the pool's lock.
    int seats = 0;
    int inside = 0;
    std::mutex failureLock;
    std::exception_ptr failure;

    bool open() const { return seats > 0 && next.load(std::memory_order_relaxed) < count; }

    // Hands out the next piece; past the end when none is left.
    std::int64_t claim() { return next.fetch_add(1, std::memory_order_relaxed); }

    // Runs piece `first` if there is one, then further pieces until none is left or, for a
    // helper, the pool ends.
    void take(std::int64_t first, const std::atomic<bool>* ending) {
        for (std::int64_t i = first; i < count; i = claim()) {
            try {
                piece(work, int(i));
            } catch (...) {
                {
                    const std::lock_guard lock(failureLock);
                    if (!failure) {
                        failure = std::current_exception();
                    }
                }
                next.store(count, std::memory_order_relaxed);
            }
            if (ending && ending->load(std::memory_order_relaxed)) {
                return;
            }
        }
    }
};

// Helper threads kept for the whole process. Each waits for a call with a seat open, works
// on it and goes back to waiting; the caller of a call works on it too and waits for its
// helpers to leave before it returns.
class Pool {
public:
    Pool() {
        pthread_atfork(nullptr, nullptr, [] { forked.store(true, std::memory_order_relaxed); });
    }

    void run(Call& call, int threads) {
        // The caller's first piece is its own before any helper can see the call, so the
        // caller works on every call it makes even when the helpers would take all the rest
        // before it is scheduled again.
        const std::int64_t first = call.claim();
        if (forked.load(std::memory_order_relaxed)) {
            call.take(first, nullptr);
            return;
        }
        std::unique_lock lock(lock_);
        int wake = 0;
        if (!ending_) {
            call.seats = std::min(threads - 1, mostHelpers());
            calls_.push_back(&call);
            startHelpers(call.seats);
            wake = std::min(call.seats, idle_);
        }
        const bool wakeAll = wake > 0 && wake == idle_;
        lock.unlock();
        // Woken after the lock is let go, so that they need not wait for it at once.
        if (wakeAll) {
            wake_.notify_all();
        } else {
            for (int s = 0; s < wake; ++s) {
                wake_.notify_one();
            }
        }

        call.take(first, nullptr);

        lock.lock();
        std::erase(calls_, &call);
        call.seats = 0;
        left_.wait(lock, [&] { return call.inside == 0; });
    }

    // At exit: the helpers finish the piece in hand and end; later calls run on their caller.
    void end() {
        if (forked.load(std::memory_order_relaxed)) {
            return;
        }
        {
            const std::lock_guard lock(lock_);
            ending_ = true;
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& helper : helpers_) {
            if (helper.get_id() == std::this_thread::get_id()) {
                helper.detach();  // the exit came from a piece on this helper
            } else if (helper.joinable()) {
                helper.join();
            }
        }
    }

private:
    static int mostHelpers() { return parallelThreads() - 1; }

    // Enough helpers for `wanted` seats, as far as the machine allows; under the lock.
    void startHelpers(int wanted) {
        while (idle_ < wanted && int(helpers_.size()) < mostHelpers()) {
            try {
                helpers_.emplace_back([this] { serve(); });
            } catch (const std::system_error&) {
                return;  // no more threads to be had: those running share the pieces
            }
            ++idle_;
        }
    }

    Call* openCall() const {
        for (Call* call : calls_) {
            if (call->open()) {
                return call;
            }
        }
        return nullptr;
    }

    void serve() {
        std::unique_lock lock(lock_);
        for (;;) {
            Call* call = nullptr;
            wake_.wait(lock, [&] { return ending_ || (call = openCall()) != nullptr; });
            if (ending_) {
                return;
            }
            // A helper joins a call only with a piece in hand, so that a caller never waits
            // for one that comes too late to find any.
            const std::int64_t first = call->claim();
            if (first >= call->count) {
                continue;
            }
            --call->seats;
            ++call->inside;
            --idle_;
            lock.unlock();

            call->take(first, &stopping_);

            lock.lock();
            ++idle_;
            // The caller may return as soon as the lock is let go: the call is not touched
            // after this.
            if (--call->inside == 0) {
                left_.notify_all();
            }
        }
    }

    std::mutex lock_;
    std::condition_variable wake_;  // helpers wait here for a call
    std::condition_variable left_;  // callers wait here for their helpers to leave
    std::vector<Call*> calls_;
    std::vector<std::thread> helpers_;
    int idle_ = 0;
    bool ending_ = false;
    std::atomic<bool> stopping_{false};  // ending_, read by helpers between pieces
};

// Never freed, so a call made while the process ends still finds it; its helpers are ended
// and joined at exit.
Pool& pool() {
    static Pool* const pool = new Pool;
    static const struct Ender {
        ~Ender() { pool->end(); }
    } ender;
    return *pool;
}

}  // namespace

void runPieces(int count, int threads, Piece piece, void* work) {
    Call call;
    call.piece = piece;
    call.work = work;
    call.count = count;
    pool().run(call, threads);
    if (call.failure) {
        std::rethrow_exception(call.failure);
    }
}

}  // namespace lanewise::detail
