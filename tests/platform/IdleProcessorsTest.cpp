// The idle processors of the process, told from the system's counts: as a test tells them,
// and at the start beside busy loops on two of the test's processors. Its own executable, whose
// tests run while no other test does: processors another test keeps busy would not stand idle
// when this one wants them quiet.
#include "platform/IdleProcessors.h"
#include "platform/Parallel.h"
#include "platform/Waits.h"
#include "support/Processors.h"

#include <gtest/gtest.h>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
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

// The system's counts as the test tells them: its clock, the process's processor time, both in
// nanoseconds, and each processor's idle time in its ticks.
struct ToldCounts {
    std::int64_t now = 0;
    std::int64_t own = 0;
    std::vector<double> idle;
    bool silent = false;
};

ToldCounts& told() {
    static ToldCounts counts;
    return counts;
}

// /proc/stat as the system writes it: the processors' sum, then a line for each (user, nice,
// system, idle, iowait, irq, softirq, steal, guest, guest_nice), a third of the idle time
// counted as waiting for I/O, then the lines of the rest.
std::string toldStat() {
    if (told().silent) {
        return {};
    }
    std::string lines;
    long long sum = 0;
    for (std::size_t cpu = 0; cpu < told().idle.size(); ++cpu) {
        const long long idle = std::llround(told().idle[cpu]);
        sum += idle;
        lines += "cpu" + std::to_string(cpu) + " 4711 3 902 " + std::to_string(idle - idle / 3) +
                 " " + std::to_string(idle / 3) + " 0 17 0 0 0\n";
    }
    return "cpu  40000 30 9000 " + std::to_string(sum - sum / 3) + " " + std::to_string(sum / 3) +
           " 0 170 0 0 0\n" + lines +
           "intr 114 9 0 0\nctxt 2245\nbtime 1700000000\nprocesses 51\nprocs_running 3\n"
           "procs_blocked 0\nsoftirq 12 0 5 0 7 0 0 0 0 0 0\n";
}

const ProcessorCounts kToldCounts{[] { return told().now; }, [] { return told().own; }, &toldStat};

// Feeds the sampler these counts for the given number of processors while it is alive,
// starting with no samples taken.
class TellingCounts {
public:
    explicit TellingCounts(std::size_t processors) {
        told() = {};
        told().now = std::int64_t(1) << 40;
        told().idle.assign(processors, 0);
        setProcessorCounts(&kToldCounts);
    }
    ~TellingCounts() { setProcessorCounts(nullptr); }
    TellingCounts(const TellingCounts&) = delete;
    TellingCounts& operator=(const TellingCounts&) = delete;

    // `ms` milliseconds pass, each processor busy for its share of them (those not given for
    // `others`), the process's own threads taking `own` processors' worth of time.
    void pass(int ms, const std::map<int, double>& busy, double others, double own) {
        static const double ticksASecond = double(sysconf(_SC_CLK_TCK));
        told().now += std::int64_t(ms) * 1'000'000;
        told().own += std::llround(own * ms * 1e6);
        for (std::size_t cpu = 0; cpu < told().idle.size(); ++cpu) {
            const auto given = busy.find(int(cpu));
            const double share = given == busy.end() ? others : given->second;
            told().idle[cpu] += (1 - share) * ms * ticksASecond / 1000;
        }
    }
};

// Two processors the asking thread is narrowed to, the system's counts told: what the process's
// own threads took of them leaves them idle, another program's busy loop on one leaves it busy,
// however quiet or busy the machine's others are, and a processor counts as busy for more than
// half of one. Every answer covers the last samples far enough apart alone, not what came
// before; a thread narrowed to one of them is told of that one alone. Before two samples far
// enough apart exist both count as idle, and so they do where the system tells nothing.
TEST(IdleProcessors, JudgedOnTheProcessorsTheThreadMayRunOn) {
    const std::vector<int> allowed = allowedProcessors();
    if (allowed.size() < 2) {
        GTEST_SKIP() << "needs two processors to narrow the asking thread to";
    }
    const int first = allowed[allowed.size() - 2];
    const int second = allowed.back();
    struct Case {
        const char* what;
        double onFirst;
        double onSecond;
        double others;
        double own;  // the process's own threads, in processors
        int idle;
        int idleOfFirst;  // asked from a thread narrowed to the first alone
    };
    const Case cases[] = {
        {"quiet, the machine's others busy", 0, 0, 1, 0, 2, 1},
        {"another program's busy loop on each, the others quiet", 1, 1, 0, 0, 0, 0},
        {"the process's own busy threads on each", 1, 1, 0, 2, 2, 1},
        {"a busy loop on the first", 1, 0, 1, 0, 1, 0},
        {"a busy loop on the second", 0, 1, 0, 0, 1, 1},
        {"the process's own thread beside a busy loop", 1, 1, 1, 1, 1, 1},
        {"less than half of one busy", 0.4, 0, 1, 0, 2, 1},
        {"more than half of one busy", 0.6, 0, 0, 0, 1, 0},
        {"two shares making one", 0.6, 0.4, 0, 0, 1, 0},
        {"quiet again", 0, 0, 0, 0, 2, 1},
    };
    TellingCounts counts(std::size_t(second) + 2);
    std::thread([&] {
        ASSERT_TRUE(runOn({first, second}));
        const auto ofFirstAlone = [&] {
            int idle = -1;
            std::thread([&] {
                if (runOn({first})) {
                    idle = idleProcessorsOfProcess();
                }
            }).join();
            return idle;
        };
        // At the start, busy loops on both: idle until a sample 50 ms older exists.
        for (int ms = 0; ms < 50; ms += 20) {
            EXPECT_EQ(idleProcessorsOfProcess(), 2) << ms << " ms";
            counts.pass(20, {{first, 1}, {second, 1}}, 0, 0);
        }
        EXPECT_EQ(idleProcessorsOfProcess(), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            // Asked every 50 ms: each answer covers the 50 ms before it.
            for (int step = 0; step < 3; ++step) {
                counts.pass(50, {{first, c.onFirst}, {second, c.onSecond}}, c.others, c.own);
                EXPECT_EQ(idleProcessorsOfProcess(), c.idle) << "step " << step;
                EXPECT_EQ(idleParallelThreads(), c.idle < 2 ? 1 : 2);
                EXPECT_EQ(processorStandsIdle(), c.idle > 0);
                EXPECT_EQ(ofFirstAlone(), c.idleOfFirst);
            }
        }
    }).join();
    // Where the system tells nothing, both count as idle.
    told().silent = true;
    setProcessorCounts(&kToldCounts);
    std::thread([&] {
        ASSERT_TRUE(runOn({first, second}));
        for (int step = 0; step < 4; ++step) {
            counts.pass(50, {{first, 1}, {second, 1}}, 1, 0);
            EXPECT_EQ(idleProcessorsOfProcess(), 2);
        }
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
