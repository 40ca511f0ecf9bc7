// The chart kit's painting threads: the parts of one painting run at once, each on a thread of
// its own, each once; a part that fails is told only once every part has ended, since the parts
// paint into the caller's pictures; and a part that itself paints with helpers ends.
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

TEST(KitPaintingThreads, EachPartRunsOnceAtOnceWithTheOthers) {
    for (const int parts : {1, 2, kPaintingThreads, kPaintingThreads + 2}) {
        std::mutex mutex;
        std::vector<int> runs(static_cast<std::size_t>(parts));
        std::vector<std::thread::id> on(static_cast<std::size_t>(parts));
        paintWithHelpers(parts, [&](int k) {
            std::lock_guard lock(mutex);
            ++runs[static_cast<std::size_t>(k)];
            on[static_cast<std::size_t>(k)] = std::this_thread::get_id();
        });
        std::set<std::thread::id> threads;
        for (int k = 0; k < parts; ++k) {
            EXPECT_EQ(runs[static_cast<std::size_t>(k)], 1) << k << " of " << parts;
            if (k < kPaintingThreads) {
                threads.insert(on[static_cast<std::size_t>(k)]);
            } else {
                EXPECT_EQ(on[static_cast<std::size_t>(k)], std::this_thread::get_id()) << k;
            }
        }
        EXPECT_EQ(on[0], std::this_thread::get_id());
        EXPECT_EQ(threads.size(), std::size_t(std::min(parts, kPaintingThreads))) << parts;
    }
    // At once: each helper's part waits until every part has begun.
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
