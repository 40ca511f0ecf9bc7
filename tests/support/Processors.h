#pragma once
// The processors a test's or a benchmark's thread may run on, and narrowing it to some of
// them.

#include <vector>

#include <sched.h>

namespace lanewise::testing {

// The processors the calling thread may run on, lowest first.
inline std::vector<int> allowedProcessors() {
    cpu_set_t all;
    CPU_ZERO(&all);
    std::vector<int> allowed;
    if (sched_getaffinity(0, sizeof all, &all) != 0) {
        return allowed;
    }
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu) {
        if (CPU_ISSET(cpu, &all)) {
            allowed.push_back(cpu);
        }
    }
    return allowed;
}

// The processors given, as the system's calls take them.
inline cpu_set_t processorSet(const std::vector<int>& processors) {
    cpu_set_t set;
    CPU_ZERO(&set);
    for (const int cpu : processors) {
        CPU_SET(cpu, &set);
    }
    return set;
}

// Narrows the calling thread to the processors given; whether it could be.
inline bool runOn(const std::vector<int>& cpus) {
    const cpu_set_t set = processorSet(cpus);
    return sched_setaffinity(0, sizeof set, &set) == 0;
}

}  // namespace lanewise::testing
