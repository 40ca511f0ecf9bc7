// The chart kit's painting threads: the parts of one painting run at once, each once, on the
// caller and whichever helpers are free; a part that fails is told only once every part has ended,
// since the parts paint into the caller's pictures; and a part that itself paints with helpers
// ends.
#include "platform/chartkit/PaintingThreads.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace lanewise::chartkit {
namespace {

// Whether the calling thread is the given one or a painting thread.
bool onCallerOrPaintingThread(std::thread::id caller) {
    if (std::this_thread::get_id() == caller) {
        return true;
    }
    for (int k = 0; k < kPaintingThreads; ++k) {
        if (onPaintingThread(k)) {
            return true;
        }
    }
    return false;
}

TEST(KitPaintingThreads, EachPartRunsOnceAtOnceWithTheOthers) {
    const std::thread::id caller = std::this_thread::get_id();
    for (const int parts : {1, 2, kPaintingThreads, kPaintingThreads + 2}) {
        std::mutex mutex;
        std::vector<int> runs(static_cast<std::size_t>(parts));
        std::vector<std::thread::id> on(static_cast<std::size_t>(parts));
        std::vector<bool> painting(static_cast<std::size_t>(parts));
        paintWithHelpers(parts, [&](int k) {
            std::lock_guard lock(mutex);
            ++runs[static_cast<std::size_t>(k)];
            on[static_cast<std::size_t>(k)] = std::this_thread::get_id();
            painting[static_cast<std::size_t>(k)] = onCallerOrPaintingThread(caller);
        });
        for (int k = 0; k < parts; ++k) {
            EXPECT_EQ(runs[static_cast<std::size_t>(k)], 1) << k << " of " << parts;
            EXPECT_TRUE(painting[static_cast<std::size_t>(k)]) << k << " of " << parts;
        }
        EXPECT_EQ(on[0], caller);
    }
    // At once: every part but the first waits until all have begun.
    std::atomic<int> begun = 0;
    paintWithHelpers(kPaintingThreads, [&](int k) {
        ++begun;
        if (k != 0) {
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (begun < kPaintingThreads && std::chrono::steady_clock::now() < until) {
                std::this_thread::yield();
            }
            EXPECT_EQ(begun.load(), kPaintingThreads);
        }
    });
}

// A helper busy elsewhere, or woken late, does not hold the call: its parts are done by the
// caller and the other helpers, and once it comes to the call, long over, it finds nothing left.
TEST(KitPaintingThreads, AHelperNotFreeLeavesItsPartsToTheOthers) {
    // Held until the calls are over, or for a few seconds, should a call wait for it.
    std::atomic<bool> free = false;
    std::atomic<bool> holding = false;
    std::thread::id held;
    ASSERT_TRUE(postToPaintingThread(1, [&] {
        held = std::this_thread::get_id();
        holding = true;
        holding.notify_all();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!free && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }));
    holding.wait(false);
    for (const int parts : {2, kPaintingThreads}) {
        std::mutex mutex;
        std::vector<int> runs(static_cast<std::size_t>(parts));
        std::set<std::thread::id> threads;
        paintWithHelpers(parts, [&](int k) {
            std::lock_guard lock(mutex);
            ++runs[static_cast<std::size_t>(k)];
            threads.insert(std::this_thread::get_id());
        });
        for (int k = 0; k < parts; ++k) {
            EXPECT_EQ(runs[static_cast<std::size_t>(k)], 1) << k << " of " << parts;
        }
        EXPECT_EQ(threads.count(held), 0U) << parts;
    }
    free = true;
    // The held helper then goes through the calls' jobs given it, the parts' work gone.
    std::atomic<bool> through = false;
    ASSERT_TRUE(postToPaintingThread(1, [&] {
        through = true;
        through.notify_all();
    }));
    through.wait(false);
}

// A window waiting for a picture paints the parts of it that no helper has taken: with every
// helper busy, the part the picture's own thread has not come to yet is painted by the waiter.
// Another thread waiting paints nothing, as it may keep the fonts beyond the application.
TEST(KitPaintingThreads, TheApplicationsThreadWaitingPaintsThePartsNoHelperTook) {
    std::atomic<bool> free = false;
    std::atomic<int> holding = 0;
    std::atomic<int> left = 0;
    const auto holdUntilFree = [&] {
        ++holding;
        holding.notify_all();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!free && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ++left;
        left.notify_all();
    };
    for (int k = 1; k < kPaintingThreads; ++k) {
        ASSERT_TRUE(postToPaintingThread(k, holdUntilFree));
    }
    for (int held = holding.load(); held < kPaintingThreads - 1; held = holding.load()) {
        holding.wait(held);
    }
    struct Case {
        bool fromTheApplication;
        bool paintedByTheWaiter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        std::atomic<bool> painted = false;
        std::atomic<bool> byWaiter = false;
        std::thread::id waiter;
        const auto paint = [&] {
            // The picture's own part waits a while for the other, so that the waiter, not
            // this thread, may take it.
            paintWithHelpers(2, [&](int k) {
                if (k == 1) {
                    byWaiter = std::this_thread::get_id() == waiter;
                    painted = true;
                    return;
                }
                const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
                while (!painted && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                }
            });
        };
        std::atomic<bool> done = false;
        const auto wait = [&] {
            waiter = std::this_thread::get_id();
            ASSERT_TRUE(postToPaintingThread(0, [&] {
                paint();
                done = true;
                paintingDone();
            }));
            waitPainting([&] { return done.load(); });
        };
        if (c.fromTheApplication) {
            wait();
        } else {
            std::thread(wait).join();
        }
        EXPECT_TRUE(done.load());
        EXPECT_EQ(byWaiter.load(), c.paintedByTheWaiter) << c.fromTheApplication;
    }
    free = true;
    for (int gone = left.load(); gone < kPaintingThreads - 1; gone = left.load()) {
        left.wait(gone);
    }
}

TEST(KitPaintingThreads, AFailedPartIsThrownOnceEveryPartHasEnded) {
    struct Case {
        std::set<int> failing;
        const char* thrown;
    };
    const Case cases[] = {{{1}, "1"}, {{0, 2}, "0"}, {{2, 1}, "1"}};
    for (const Case& c : cases) {
        std::atomic<int> ended = 0;
        try {
            paintWithHelpers(3, [&](int k) {
                std::this_thread::sleep_for(std::chrono::milliseconds(k == 0 ? 0 : 30 * k));
                ++ended;
                if (c.failing.count(k)) {
                    throw std::runtime_error(std::to_string(k));
                }
            });
            ADD_FAILURE() << "nothing thrown for " << c.thrown;
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), c.thrown);
            EXPECT_EQ(ended.load(), 3) << c.thrown;
        }
    }
}

TEST(KitPaintingThreads, APartThatPaintsWithHelpersItselfEnds) {
    std::atomic<int> inner = 0;
    paintWithHelpers(3, [&](int) { paintWithHelpers(3, [&](int) { ++inner; }); });
    EXPECT_EQ(inner.load(), 9);
}

}  // namespace
}  // namespace lanewise::chartkit
