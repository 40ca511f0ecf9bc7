#pragma once
// Work spread over the machine's cores: the master log is read and written in pieces at once.
//
// runInParallel(count, work) runs work(i) for every i in [0, count) and returns when all
// are done. The calling thread takes pieces too; pieces are handed out in order, one at a
// time, to whichever thread is free. The first exception a piece throws is thrown again on
// the calling thread once every thread has stopped (pieces not yet begun are not begun).

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace lanewise {

// Threads a piece of work is spread over: the machine's hardware threads, 1 to 8.
inline int parallelThreads() {
    constexpr unsigned kMost = 8;
    return static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, kMost));
}

template <typename Work>
void runInParallel(int count, Work&& work, int threads = parallelThreads()) {
    threads = std::min(threads, count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    std::atomic<int> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex failureLock;
    auto take = [&] {
        for (int i = next++; i < count && !failed; i = next++) {
            try {
                work(i);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (!failure) {
                    failure = std::current_exception();
                }
                failed = true;
            }
        }
    };
    {
        std::vector<std::jthread> helpers;
        helpers.reserve(std::size_t(threads - 1));
        for (int t = 1; t < threads; ++t) {
            try {
                helpers.emplace_back(take);
            } catch (const std::system_error&) {
                break;  // no more threads to be had: those running share the pieces
            }
        }
        take();
    }  // the helpers are joined here
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace lanewise
