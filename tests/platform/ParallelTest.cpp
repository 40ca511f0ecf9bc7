#include "platform/Parallel.h"
#include "support/IdleProcessors.h"
#include "support/Processors.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <future>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include <sched.h>

namespace lanewise {
namespace {

using namespace std::chrono_literals;

// Threads that ever touched bornThreadNumber(): a thread made anew counts once more.
std::atomic<int> threadsBorn{0};
int bornThreadNumber() {
    thread_local const int number = ++threadsBorn;
    return number;
}

// Waits until `done` holds, for a few seconds at most; false when it never did.
template <typename Done>
bool waitFor(Done done) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(100us);
    }
    return true;
}

// A call made while the process ends, after the helpers have gone: its caller does it all.
// Made before any call, so it ends after them; a fault here fails the test binary.
struct CallAtExit {
    ~CallAtExit() {
        std::atomic<int> ran{0};
        runInParallel(64, [&](int) { ++ran; });
        if (ran != 64) {
            std::abort();
        }
    }
} callAtExit;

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

TEST(RunInParallel, NoMoreThreadsWorkOnACallThanItAllows) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const int threads : {1, 2, 3, 5, parallelThreads(), 4 * parallelThreads()}) {
        std::mutex lock;
        std::set<std::thread::id> seen;
        std::atomic<int> atOnce{0};
        std::atomic<int> most{0};
        runInParallel(
            200,
            [&](int) {
                {
                    const std::lock_guard guard(lock);
                    seen.insert(std::this_thread::get_id());
                }
                const int now = ++atOnce;
                for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {
                }
                std::this_thread::sleep_for(50us);
                --atOnce;
            },
            threads);
        const int allowed = std::min(threads, parallelThreads());
        EXPECT_LE(int(seen.size()), allowed) << threads << " threads";
        EXPECT_LE(most, allowed) << threads << " threads";
        EXPECT_TRUE(seen.count(caller)) << threads << " threads";
    }
}

TEST(RunInParallel, CallsInARowReuseTheSameThreads) {
    bornThreadNumber();  // the caller
    runInParallel(64, [](int) { bornThreadNumber(); });
    const int before = threadsBorn;
    std::atomic<int> ran{0};
    for (int call = 0; call < 300; ++call) {
        runInParallel(parallelThreads(), [&](int) {
            bornThreadNumber();
            std::this_thread::sleep_for(20us);
            ++ran;
        });
    }
    EXPECT_EQ(ran, 300 * parallelThreads());
    // At most the helpers the first call may not have woken yet.
    EXPECT_LE(threadsBorn - before, parallelThreads() - 1);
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

TEST(RunInParallel, AFailureIsThrownOnceEveryThreadHasLeftAndStopsTheRest) {
    struct Case {
        const char* what;
        int failing;  // -1: every piece fails
        int threads;
    };
    for (const Case c : {Case{"the first piece", 0, 4}, Case{"a later piece", 5, 4},
                         Case{"every piece", -1, parallelThreads()}, Case{"inline", 2, 1}}) {
        constexpr int kPieces = 1000;
        std::atomic<int> begun{0};
        std::atomic<int> inside{0};
        int caughtFrom = -2;
        try {
            runInParallel(
                kPieces,
                [&](int i) {
                    ++begun;
                    ++inside;
                    if (c.failing < 0 || i == c.failing) {
                        --inside;
                        throw i;
                    }
                    std::this_thread::sleep_for(20ms);
                    --inside;
                },
                c.threads);
        } catch (const int i) {
            caughtFrom = i;
            EXPECT_EQ(inside, 0) << c.what << ": a thread still worked on the call";
        }
        if (c.failing >= 0) {
            EXPECT_EQ(caughtFrom, c.failing) << c.what;
        } else {
            EXPECT_GE(caughtFrom, 0) << c.what;
        }
        // Besides the pieces before the failing one, each thread had at most one in hand.
        EXPECT_LE(begun, std::max(c.failing, 0) + std::min(c.threads, parallelThreads())) << c.what;
    }
}

TEST(RunInParallel, ACallEndsWhileAnotherHoldsEveryHelper) {
    const int threads = parallelThreads();
    if (threads < 2) {
        GTEST_SKIP() << "one hardware thread: no helpers";
    }
    std::atomic<int> holding{0};
    std::atomic<bool> release{false};
    std::thread holder([&] {
        runInParallel(threads, [&](int) {
            ++holding;
            while (!release) {
                std::this_thread::sleep_for(100us);
            }
        });
    });
    const bool allHeld = waitFor([&] { return holding == threads; });
    EXPECT_TRUE(allHeld) << holding << " of " << threads << " threads took the holding call";

    std::atomic<int> ran{0};
    std::atomic<int> elsewhere{0};
    auto other = std::async(std::launch::async, [&] {
        const std::thread::id caller = std::this_thread::get_id();
        runInParallel(100, [&](int) {
            ++ran;
            if (std::this_thread::get_id() != caller) {
                ++elsewhere;
            }
        });
    });
    const bool ended = other.wait_for(10s) == std::future_status::ready;
    EXPECT_TRUE(ended) << "the second call waited for the helpers";
    release = true;
    other.wait();
    holder.join();
    EXPECT_EQ(ran, 100);
    if (allHeld) {
        EXPECT_EQ(elsewhere, 0) << "a helper of the holding call took a piece";
    }
}

TEST(RunInParallel, CallsFromSeveralThreadsAtOnceShareTheHelpers) {
    constexpr int kCallers = 4;
    constexpr int kCalls = 200;
    constexpr int kPieces = 32;
    std::vector<std::vector<std::atomic<int>>> runs(kCallers);
    for (auto& r : runs) {
        r = std::vector<std::atomic<int>>(std::size_t(kCalls * kPieces));
    }
    {
        std::vector<std::jthread> callers;
        for (int t = 0; t < kCallers; ++t) {
            callers.emplace_back([&, t] {
                for (int call = 0; call < kCalls; ++call) {
                    runInParallel(kPieces, [&](int i) {
                        ++runs[std::size_t(t)][std::size_t(call * kPieces + i)];
                    });
                }
            });
        }
    }
    for (int t = 0; t < kCallers; ++t) {
        int wrong = 0;
        for (const std::atomic<int>& r : runs[std::size_t(t)]) {
            wrong += r != 1;
        }
        EXPECT_EQ(wrong, 0) << "caller " << t;
    }
}

TEST(RunInParallel, CallsFromInsidePiecesEnd) {
    // Outer pieces keep every helper busy while their own calls are made.
    struct Case {
        int outer;
        int inner;
        int depth;
    };
    for (const Case c : {Case{parallelThreads(), 32, 2}, Case{3, 5, 4}, Case{64, 2, 2}}) {
        std::atomic<int> leaves{0};
        auto nest = [&](auto& self, int depth) -> void {
            runInParallel(depth == 1 ? c.outer : c.inner, [&](int) {
                if (depth == c.depth) {
                    ++leaves;
                    std::this_thread::sleep_for(20us);
                } else {
                    self(self, depth + 1);
                }
            });
        };
        nest(nest, 1);
        int expected = c.outer;
        for (int d = 2; d <= c.depth; ++d) {
            expected *= c.inner;
        }
        EXPECT_EQ(leaves, expected) << c.outer << " x " << c.inner << ", " << c.depth << " deep";
    }
}

TEST(RunInParallel, LaterPiecesMayWaitForEarlierOnes) {
    // Piece 0 produces, the rest take what it made until it is done: whatever the threads,
    // each thing made is taken once.
    for (const int threads : {1, 2, 4, parallelThreads()}) {
        constexpr int kMade = 2000;
        std::mutex lock;
        std::condition_variable wake;
        std::deque<int> made;
        bool done = false;
        std::vector<int> taken(kMade);
        runInParallel(
            12,
            [&](int i) {
                if (i == 0) {
                    for (int m = 0; m < kMade; ++m) {
                        {
                            const std::lock_guard guard(lock);
                            made.push_back(m);
                        }
                        wake.notify_one();
                    }
                    {
                        const std::lock_guard guard(lock);
                        done = true;
                    }
                    wake.notify_all();
                    return;
                }
                std::unique_lock guard(lock);
                for (;;) {
                    wake.wait(guard, [&] { return done || !made.empty(); });
                    if (made.empty()) {
                        return;
                    }
                    ++taken[std::size_t(made.front())];
                    made.pop_front();
                }
            },
            threads);
        EXPECT_EQ(std::count(taken.begin(), taken.end(), 1), kMade) << threads << " threads";
    }
}

// Under taskset, or in a container, the machine's count of processors is not the process's: a
// thread narrowed to a few processors spreads its work over those and no more.
TEST(ParallelThreads, FollowTheProcessorsTheThreadMayRunOn) {
    const std::vector<int> allowed = lanewise::testing::allowedProcessors();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(processorsOfProcess(), int(allowed.size()));
    EXPECT_EQ(parallelThreads(), std::min(int(allowed.size()), 8));
    // The helpers are there before the narrowed thread asks, so none of them inherits its
    // narrowed processors.
    runInParallel(64, [](int) { std::this_thread::sleep_for(50us); });
    for (const int narrowed : {1, 2, 3}) {
        if (narrowed > int(allowed.size())) {
            continue;
        }
        std::thread([&] {
            ASSERT_TRUE(lanewise::testing::runOn({allowed.begin(), allowed.begin() + narrowed}));
            EXPECT_EQ(processorsOfProcess(), narrowed);
            EXPECT_EQ(parallelThreads(), narrowed);
            std::mutex lock;
            std::set<std::thread::id> seen;
            runInParallel(200, [&](int) {
                {
                    const std::lock_guard guard(lock);
                    seen.insert(std::this_thread::get_id());
                }
                std::this_thread::sleep_for(50us);
            });
            EXPECT_LE(int(seen.size()), narrowed) << narrowed << " processors";
        }).join();
    }
}

// A caller waiting for its work spreads it over the processors that stood idle, its own among
// them: with fewer than two there is no helper to have that would not wait its turn.
TEST(IdleParallelThreads, NoMoreThanTheProcessorsThatStoodIdleAndNoHelperForOne) {
    const int most = parallelThreads();
    struct Case {
        int idle;
        int threads;
    };
    {
        lanewise::testing::ProcessorsStandingIdle idle(0);
        for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, std::min(2, most)},
                              Case{3, std::min(3, most)}, Case{idle.kAll, most}}) {
            idle.set(c.idle);
            EXPECT_EQ(idleProcessorsOfProcess(), c.idle);
            EXPECT_EQ(idleParallelThreads(), c.threads) << c.idle << " idle";
            EXPECT_EQ(fewIdleParallelThreads(), std::min(c.threads, kFewWaitedForThreads))
                << c.idle << " idle";
        }
    }
    // The machine's own count again, of the processors the process may run on.
    const int own = idleProcessorsOfProcess();
    EXPECT_GE(own, 0);
    EXPECT_LE(own, processorsOfProcess());
}

TEST(RunInParallelDeathTest, AForkedProcessStillExits) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizer's own runtime is not safe to fork while other threads run: a child may
    // stop on a lock a helper held at the fork, whatever the pool does.
    GTEST_SKIP() << "fork with running threads under AddressSanitizer";
#endif
    runInParallel(64, [](int) {});  // the helpers are there, but not in the child
    EXPECT_EXIT(
        {
            std::atomic<int> ran{0};
            runInParallel(64, [&](int) { ++ran; });
            std::exit(ran == 64 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lanewise
