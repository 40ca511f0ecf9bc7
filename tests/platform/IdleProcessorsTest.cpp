// The idle processors of the process, told from the system's own counts, beside busy loops on
// two of the test's processors. Its own executable, whose tests run while no other test does:
// processors another test keeps busy would not stand idle when this one wants them quiet.
#include "platform/IdleProcessors.h"
#include "platform/Parallel.h"
#include "platform/Waits.h"
#include "support/Processors.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lanewise {
namespace {

using namespace std::chrono_literals;
using lanewise::testing::allowedProcessors;
using lanewise::testing::runOn;

// A busy loop on each of the processors given while it lives, a process of its own each: the
// probe leaves what the process's own threads take of the processors to them.
class BusyLoops {
public:
    explicit BusyLoops(const std::vector<int>& processors) {
        const pid_t parent = getpid();
        for (const int cpu : processors) {
            // Made before the fork: the child of a process with threads calls nothing that
            // allocates.
            const cpu_set_t set = lanewise::testing::processorSet({cpu});
            const pid_t pid = fork();
            if (pid == 0) {
                prctl(PR_SET_PDEATHSIG, SIGKILL);
                if (getppid() != parent) {
                    _exit(0);
                }
                sched_setaffinity(0, sizeof set, &set);
                volatile unsigned long spin = 0;
                for (;;) {
                    spin = spin + 1;
                }
            }
            if (pid > 0) {
                loops_.push_back(pid);
            }
        }
    }
    ~BusyLoops() {
        for (const pid_t pid : loops_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

    bool ok(std::size_t wanted) const { return loops_.size() == wanted; }

private:
    std::vector<pid_t> loops_;
};

// Asks the probe every few milliseconds until `met` holds of its answer, for `most` at most.
bool answersWithin(std::chrono::milliseconds most, const std::function<bool(int)>& met) {
    const auto until = std::chrono::steady_clock::now() + most;
    while (!met(idleProcessorsOfProcess())) {
        if (std::chrono::steady_clock::now() > until) {
            return false;
        }
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

// Those of the processors given that stood idle lately, the probe asked on each alone.
std::vector<int> idleOf(const std::vector<int>& processors) {
    std::vector<int> idle;
    std::thread([&] {
        // Two samples far enough apart, the second of them now.
        idleProcessorsOfProcess();
        std::this_thread::sleep_for(60ms);
        for (const int cpu : processors) {
            if (runOn({cpu}) && idleProcessorsOfProcess() == 1) {
                idle.push_back(cpu);
            }
        }
    }).join();
    return idle;
}

// Two of the test's processors, the asking thread narrowed to them: just left by the
// process's own busy threads, both stand idle; with another program's busy loop on each, none
// of them does, however quiet the machine's others are; quiet again, both do.
// (Judged on the machine's run queue, two busy threads on a machine of more processors leave
// some idle.) Two that stood idle before are taken, so that what else runs on the machine does
// not keep them busy.
TEST(IdleProcessors, JudgedOnTheProcessorsTheThreadMayRunOn) {
    const std::vector<int> allowed = allowedProcessors();
    if (allowed.size() < 3) {
        GTEST_SKIP() << "needs three processors: two busy, one for the rest of the test";
    }
    // On a machine busy with other work, a few tries for two quiet ones.
    std::vector<int> idle = idleOf(allowed);
    for (int tries = 1; tries < 20 && idle.size() < 2; ++tries) {
        std::this_thread::sleep_for(100ms);
        idle = idleOf(allowed);
    }
    if (idle.size() < 2) {
        GTEST_SKIP() << "fewer than two of the test's processors stand idle: " << idle.size();
    }
    const std::vector<int> two{idle[idle.size() - 2], idle.back()};
    std::thread([&] {
        ASSERT_TRUE(runOn(two));
        // What the process's own threads took of them is theirs again once they are done: both
        // stand idle, unless another program took a share of one meanwhile (a few tries for
        // both). Counted as busy, the process's own work leaves neither.
        const auto afterOwnWork = [&] {
            std::atomic<bool> stop{false};
            std::vector<std::thread> own;
            for (const int cpu : two) {
                own.emplace_back([&stop, cpu] {
                    runOn({cpu});
                    while (!stop.load(std::memory_order_relaxed)) {
                    }
                });
            }
            std::this_thread::sleep_for(150ms);
            stop = true;
            for (std::thread& t : own) {
                t.join();
            }
            std::this_thread::sleep_for(25ms);
            return idleProcessorsOfProcess();
        };
        int idleAfter = afterOwnWork();
        for (int tries = 1; tries < 5 && idleAfter != 2; ++tries) {
            idleAfter = afterOwnWork();
        }
        EXPECT_GT(idleAfter, 0) << "the process's own work counted as busy";
        {
            const BusyLoops loops(two);
            ASSERT_TRUE(loops.ok(two.size()));
            ASSERT_TRUE(answersWithin(3000ms, [](int idle) { return idle == 0; }))
                << "the busy processors still stand idle";
            // Every answer from then on covers the loops' time alone.
            for (int i = 0; i < 20; ++i) {
                std::this_thread::sleep_for(15ms);
                EXPECT_EQ(idleProcessorsOfProcess(), 0);
                EXPECT_FALSE(processorStandsIdle());
                EXPECT_EQ(idleParallelThreads(), 1);
            }
        }
        EXPECT_TRUE(answersWithin(5000ms, [](int idle) { return idle == 2; }))
            << "the quiet processors never stood idle";
        EXPECT_TRUE(processorStandsIdle());
    }).join();
}

// Before two samples far enough apart exist every processor counts as idle, busy or not; a
// moment later the busy ones no longer do. In a process of its own, where nothing asked before.
TEST(IdleProcessorsDeathTest, AtTheStartEveryProcessorCountsAsIdle) {
    const std::vector<int> allowed = allowedProcessors();
    if (allowed.size() < 3) {
        GTEST_SKIP() << "needs three processors: two busy, one for the rest of the test";
    }
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::vector<int> two{allowed[allowed.size() - 2], allowed.back()};
    EXPECT_EXIT(
        {
            const int code = [&] {
                if (!runOn(two)) {
                    return 2;
                }
                const BusyLoops loops(two);
                if (!loops.ok(two.size())) {
                    return 5;
                }
                std::this_thread::sleep_for(100ms);
                if (idleProcessorsOfProcess() != 2) {
                    return 3;
                }
                return answersWithin(3000ms, [](int idle) { return idle == 0; }) ? 0 : 4;
            }();
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace lanewise
