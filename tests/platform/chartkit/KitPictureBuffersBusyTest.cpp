// The buffers' maker beside a busy loop on its processor: the pictures taken and given back
// on the other processors never wait for it. Its own executable, whose tests run while no
// other test does. The maker takes no lock of the memory map either (its mappings are made,
// and their first pages written, by a thread of the takers' priority), which showed only with
// every processor taken, a taker now and then sleeping 80 to 330 ms on that lock: run as it
// is under a busy loop on each processor, the test shows it. And the process ends at once
// though the maker, at idle priority, cannot get a processor to end with it.
#include "platform/chartkit/PictureBuffers.h"
#include "support/Processors.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/capability.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

namespace lanewise::chartkit {
namespace {

// How long the calling thread has slept, not waiting for its processor, in microseconds: the
// time on the wall less its time on a processor and its time waiting in line for one.
class SleptClock {
public:
    SleptClock() : schedstat_(::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC)) {}
    ~SleptClock() {
        if (schedstat_ >= 0) {
            ::close(schedstat_);
        }
    }
    bool ok() const { return schedstat_ >= 0; }
    // The three are read one after another, and a thread beside a busy one loses its processor
    // most often as a call returns: a wait in line between the wall's reading and the waits'
    // would count in the waits now and in the wall only at the next reading, a whole slice
    // (4 ms and more) slept that was not. So it reads again until none fell between them.
    double micros() const {
        constexpr double kReadingWithin = 50e-6;
        for (;;) {
            const double wallBefore = seconds(CLOCK_MONOTONIC);
            const double cpu = seconds(CLOCK_THREAD_CPUTIME_ID);
            char text[96] = {};
            const ssize_t n = ::pread(schedstat_, text, sizeof text - 1, 0);
            const double waitedNs = n > 0 ? std::strtod(std::strchr(text, ' ') + 1, nullptr) : 0;
            const double wallAfter = seconds(CLOCK_MONOTONIC);
            if (wallAfter - wallBefore < kReadingWithin) {
                return ((wallBefore + wallAfter) / 2 - cpu) * 1e6 - waitedNs / 1e3;
            }
        }
    }

    // How many times the thread has gone to sleep: a wait for a lock is one, losing the
    // processor to another thread or the machine's own host is not.
    static long sleeps() {
        rusage use{};
        getrusage(RUSAGE_THREAD, &use);
        return use.ru_nvcsw;
    }

private:
    static double seconds(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
    }
    int schedstat_;
};

// The thread that makes buffers ahead runs at idle priority: beside a busy thread on its
// processor it gets that processor for moments, now and then, and may lose it anywhere. The
// pictures taken and given back meanwhile, on the other processors, never wait for it. Many
// small buffers wait beside them, so that every look through the waiting ones is long, as a
// lock held for one would be. In a process of its own, so that the maker starts here, on the
// busy loop's processor.
TEST(KitPictureBuffersDeathTest, NoTakerWaitsForTheMakerBesideABusyLoop) {
    const std::vector<int> allowed = lanewise::testing::allowedProcessors();
    if (allowed.size() < 2 || !SleptClock().ok()) {
        GTEST_SKIP() << "needs two processors and the thread's scheduling figures";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto takeAndGiveBack = [&] {
        const std::vector<int> busy{allowed.back()};
        const std::vector<int> others(allowed.begin(), allowed.end() - 1);
        releaseWaitingPictures();
        std::vector<QImage> small;
        for (int n = 0; n < 300000; ++n) {
            small.push_back(newPicture(QSize(4, 4)));
        }
        small.clear();
        // The busy loop and the maker start on the one processor.
        if (!lanewise::testing::runOn(busy)) {
            std::exit(2);
        }
        std::atomic<bool> stop{false};
        std::thread loop([&] {
            while (!stop.load(std::memory_order_relaxed)) {
            }
        });
        // A step's pictures, in as many sizes as the maker makes ahead at once.
        std::vector<QSize> sizes;
        for (int k = 0; k < 8; ++k) {
            sizes.emplace_back(64 + k, 32);
            (void)newPicture(sizes.back());
            (void)newPicture(sizes.back());
        }
        if (!lanewise::testing::runOn(others)) {
            std::exit(2);
        }
        const SleptClock slept;
        double longest = 0;
        // Only a call in which the taker went to sleep counts: a virtual machine's processor
        // stopped by its host for a few milliseconds shows as neither time on a processor nor
        // time waiting for one.
        const auto timed = [&](auto&& what) {
            const long sleepsBefore = SleptClock::sleeps();
            const double before = slept.micros();
            what();
            const double after = slept.micros();
            if (SleptClock::sleeps() != sleepsBefore) {
                longest = std::max(longest, after - before);
            }
        };
        // Each step's pictures are kept, so that the maker has a step's to make every time.
        std::vector<QImage> kept;
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            std::vector<QImage> step;
            for (const QSize& size : sizes) {
                for (int n = 0; n < picturesMadeAhead(); ++n) {
                    timed([&] { step.push_back(newPicture(size)); });
                }
            }
            kept.insert(kept.end(), step.begin(), step.end());
            timed([&] { step.clear(); });
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        stop = true;
        loop.join();
        // The maker made some meanwhile: the steps took buffers it made.
        const qint64 reused = pictureBufferUse().reused;
        std::fprintf(stderr, "longest sleep taking or giving back: %.0f us, %lld reused\n", longest,
                     static_cast<long long>(reused));
        std::exit(longest <= 1000 && reused > qint64(sizes.size()) ? 0 : 1);
    };
    EXPECT_EXIT(takeAndGiveBack(), ::testing::ExitedWithCode(0), "");
}

// The process ends as its window's thread does, though the maker, at idle priority, cannot get a
// processor: beside busy loops on the one processor the process runs on, it would have to wait
// seconds for its turn to end, and the process with it, holding its files. In a process of
// its own, forked from this one, whose busy loops stay here; as the program runs for a user,
// who may not give a thread back its priority, and as it runs for one who may.

// Whether a thread of this process has gone to idle priority, read from outside it: a thread at
// idle priority beside busy loops may not get a turn to say so itself for a long while.
bool aThreadIsAtIdlePriority() {
#ifdef SCHED_IDLE
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (::sched_getscheduler(static_cast<pid_t>(tid.toInt())) == SCHED_IDLE) {
            return true;
        }
    }
#endif
    return false;
}

double monotonicSeconds() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Takes from this process what lets a thread leave idle priority: the capability and the limit.
bool asAUser() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (::syscall(SYS_capget, &header, data) != 0) {
        return false;
    }
    data[0].effective &= ~(1U << CAP_SYS_NICE);
    data[0].permitted &= ~(1U << CAP_SYS_NICE);
    if (::syscall(SYS_capset, &header, data) != 0) {
        return false;
    }
    const rlimit none{0, 0};
    return ::setrlimit(RLIMIT_NICE, &none) == 0;
}

TEST(KitPictureBuffersDeathTest, TheProcessEndsAtOnceThoughTheMakerCannotGetAProcessor) {
    // ThreadSanitizer cannot follow the threads a forked child starts.
#if defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "a forked child's new threads are beyond the sanitizer";
#endif
    const std::vector<int> allowed = lanewise::testing::allowedProcessors();
    if (allowed.size() < 2) {
        GTEST_SKIP() << "needs two processors";
    }
    // Forked without a new program, so that the busy loops, this process's, are not its.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::vector<int> busy{allowed.back()};
    for (const bool user : {true, false}) {
        SCOPED_TRACE(user ? "as a user" : "as the test runs");
        int told[2];
        ASSERT_EQ(::pipe(told), 0);
        std::atomic<bool> stop{false};
        std::vector<std::thread> loops;
        for (int k = 0; k < 8; ++k) {
            loops.emplace_back([&] {
                if (lanewise::testing::runOn(busy)) {
                    while (!stop.load(std::memory_order_relaxed)) {
                    }
                }
            });
        }
        const auto endAsTheWindowCloses = [&] {
            if (!lanewise::testing::runOn(busy) || (user && !asAUser())) {
                std::_Exit(2);
            }
            // A size taken again: its buffers are made ahead, by a maker started here.
            (void)newPicture(QSize(300, 200));
            const QImage again = newPicture(QSize(300, 200));
            const double until = monotonicSeconds() + 60;
            while (!aThreadIsAtIdlePriority() && monotonicSeconds() < until) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            if (!aThreadIsAtIdlePriority()) {
                std::_Exit(3);
            }
            // Until it has lost its processor to the loops.
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            const double closed = monotonicSeconds();
            if (::write(told[1], &closed, sizeof closed) != sizeof closed) {
                std::_Exit(4);
            }
            std::exit(0);
        };
        EXPECT_EXIT(endAsTheWindowCloses(), ::testing::ExitedWithCode(0), "");
        const double ended = monotonicSeconds();
        stop = true;
        for (std::thread& loop : loops) {
            loop.join();
        }
        double closed = 0;
        ::close(told[1]);
        const bool read = ::read(told[0], &closed, sizeof closed) == sizeof closed;
        ::close(told[0]);
        ASSERT_TRUE(read);
        std::fprintf(stderr, "ended %.3f s after its close\n", ended - closed);
        EXPECT_LT(ended - closed, 1.0);
    }
}

}  // namespace
}  // namespace lanewise::chartkit
