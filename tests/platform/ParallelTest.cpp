#include "platform/Parallel.h"

#include <gtest/gtest.h>
#include <atomic>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lanewise {
namespace {

TEST(RunInParallel, EveryPieceRunsOnceWhateverTheThreads) {
    struct Case {
        int pieces;
        int threads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{7, 1}, Case{7, 3}, Case{64, 8}, Case{3, 16},
                         Case{100, parallelThreads()}}) {
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(c.pieces));
        runInParallel(
            c.pieces, [&](int i) { ++runs[std::size_t(i)]; }, c.threads);
        for (int i = 0; i < c.pieces; ++i) {
            EXPECT_EQ(runs[std::size_t(i)], 1)
                << c.pieces << " pieces on " << c.threads << " threads, piece " << i;
        }
    }
}

TEST(RunInParallel, SpreadsOverThreadsAndTheCallerTakesPiecesToo) {
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::set<std::thread::id> seen;
    std::atomic<int> waiting{0};
    // Each of the first two pieces waits for the other, so two threads must run them.
    runInParallel(
        2,
        [&](int) {
            {
                const std::lock_guard guard(lock);
                seen.insert(std::this_thread::get_id());
            }
            ++waiting;
            while (waiting < 2) {
                std::this_thread::yield();
            }
        },
        2);
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen.count(caller));
}

TEST(RunInParallel, AFailingPieceIsThrownOnTheCaller) {
    std::atomic<int> ran{0};
    EXPECT_THROW(runInParallel(
                     50,
                     [&](int i) {
                         ++ran;
                         if (i == 3) {
                             throw std::runtime_error("piece 3");
                         }
                     },
                     4),
                 std::runtime_error);
    EXPECT_GE(ran, 4);
    EXPECT_THROW(runInParallel(
                     5, [](int) { throw std::logic_error("inline"); }, 1),
                 std::logic_error);
}

}  // namespace
}  // namespace lanewise
