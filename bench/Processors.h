#pragma once
// The processors a benchmark runs a program on, and the loads it puts on them: a program pinned
// to a few of them, as on a laptop with four, and busy loops, one a processor, that want them
// as other programs do.

#include "support/Processors.h"

#include <sched.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace lanewise::bench {

using testing::allowedProcessors;
using testing::processorSet;

// The processors as a reader writes them: "0-3", "0,2,5".
inline std::string processorsText(const std::vector<int>& processors) {
    std::string text;
    for (std::size_t i = 0; i < processors.size();) {
        std::size_t j = i;
        while (j + 1 < processors.size() && processors[j + 1] == processors[j] + 1) {
            ++j;
        }
        if (!text.empty()) {
            text += ',';
        }
        text += std::to_string(processors[i]);
        if (j > i) {
            text += '-';
            text += std::to_string(processors[j]);
        }
        i = j + 1;
    }
    return text;
}

// The calling thread on `processors` while it lives, as it was after: a process it starts
// meanwhile inherits them, with every thread that process makes.
class PinnedWhile {
public:
    explicit PinnedWhile(const std::vector<int>& processors) {
        if (processors.empty() || sched_getaffinity(0, sizeof before_, &before_) != 0) {
            return;
        }
        const cpu_set_t set = processorSet(processors);
        pinned_ = sched_setaffinity(0, sizeof set, &set) == 0;
    }
    ~PinnedWhile() {
        if (pinned_) {
            sched_setaffinity(0, sizeof before_, &before_);
        }
    }
    PinnedWhile(const PinnedWhile&) = delete;
    PinnedWhile& operator=(const PinnedWhile&) = delete;

private:
    cpu_set_t before_;
    bool pinned_ = false;
};

// A busy loop on each of `processors`, at the ordinary priority, while it lives, or `Anywhere`
// loops free to run on any processor the benchmark may, as a load of that many: a process of
// its own each, so that it counts in none of the benchmark's own threads' times, ended with the
// benchmark if the benchmark ends first.
class BusyLoops {
public:
    struct Anywhere {
        int loops;
    };
    explicit BusyLoops(const std::vector<int>& processors) {
        for (const int cpu : processors) {
            start(processorSet({cpu}), true);
        }
        ok_ = loops_.size() == processors.size();
    }
    explicit BusyLoops(Anywhere free) {
        for (int i = 0; i < free.loops; ++i) {
            start(cpu_set_t{}, false);
        }
        ok_ = loops_.size() == std::size_t(std::max(free.loops, 0));
    }
    ~BusyLoops() {
        for (const pid_t pid : loops_) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
    }
    BusyLoops(const BusyLoops&) = delete;
    BusyLoops& operator=(const BusyLoops&) = delete;

    // Whether every loop started.
    bool ok() const { return ok_; }

private:
    // Made before the fork: the child of a process with threads calls nothing that allocates.
    void start(const cpu_set_t& set, bool pinned) {
        const pid_t parent = getpid();
        const pid_t pid = fork();
        if (pid == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (getppid() != parent) {
                _exit(0);
            }
            if (pinned) {
                sched_setaffinity(0, sizeof set, &set);
            }
            volatile unsigned long spin = 0;
            for (;;) {
                spin = spin + 1;
            }
        }
        if (pid > 0) {
            loops_.push_back(pid);
        }
    }

    std::vector<pid_t> loops_;
    bool ok_ = false;
};

// The processors of a laptop with four: the first four the benchmark may run on.
inline constexpr int kLaptopProcessors = 4;
inline std::vector<int> laptopProcessors() {
    std::vector<int> all = allowedProcessors();
    all.resize(std::min(all.size(), std::size_t(kLaptopProcessors)));
    return all;
}

// The machine as a row finds it: the program pinned to a laptop's four processors or on any,
// and the busy loops that want the processors beside it: four free to run on any (a load of
// four), one on each of the four the program is pinned to, or one on every processor.
struct MachineLoad {
    enum class Busy { None, FourAnywhere, OnThePinned, Everywhere };
    bool pinned = false;
    Busy busy = Busy::None;

    // The processors the program is pinned to, none (any) when empty.
    std::vector<int> pinnedTo() const { return pinned ? laptopProcessors() : std::vector<int>{}; }
    // Why the row cannot be run as it says on the processors the benchmark may use, or empty.
    std::string whyNot() const {
        const bool four = pinned || busy == Busy::OnThePinned;
        if (!four || laptopProcessors().size() == std::size_t(kLaptopProcessors)) {
            return {};
        }
        return "the benchmark may run on " + std::to_string(laptopProcessors().size()) +
               " processors, not " + std::to_string(kLaptopProcessors);
    }
    // Its busy loops, started; null where it has none.
    std::unique_ptr<BusyLoops> busyLoops() const {
        switch (busy) {
            case Busy::None:
                return nullptr;
            case Busy::FourAnywhere:
                return std::make_unique<BusyLoops>(BusyLoops::Anywhere{kLaptopProcessors});
            case Busy::OnThePinned:
                return std::make_unique<BusyLoops>(laptopProcessors());
            case Busy::Everywhere:
                return std::make_unique<BusyLoops>(allowedProcessors());
        }
        return nullptr;
    }
};

}  // namespace lanewise::bench
