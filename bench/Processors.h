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

// A busy loop on each of `processors`, at the ordinary priority, while it lives: a process of
// its own each, so that it counts in none of the benchmark's own threads' times, ended with the
// benchmark if the benchmark ends first.
class BusyLoops {
public:
    explicit BusyLoops(const std::vector<int>& processors) {
        const pid_t parent = getpid();
        for (const int cpu : processors) {
            // Made before the fork: the child of a process with threads calls nothing that
            // allocates.
            const cpu_set_t set = processorSet({cpu});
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
        ok_ = loops_.size() == processors.size();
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
    std::vector<pid_t> loops_;
    bool ok_ = false;
};

}  // namespace lanewise::bench
