#pragma once
// How many of the processors the calling thread may run on stood idle lately, told from the
// system's counts of each one's idle time: whether work a caller waits for is worth spreading
// over helpers (idleParallelThreads() in Parallel.h), and whether a pause may nap.

#include <cstdint>
#include <string>

namespace lanewise {

// How many of the processors the calling thread may run on stood idle lately: those the
// system counted busy between two samples some 50 ms or more apart, less what this process's
// own threads took (work a caller spreads it waits for, so it is done when the caller asks
// again), leave the rest idle, a processor counted busy for more than half of one. The samples
// are read by whichever thread asks, at most every 20 ms, and the answer kept in between, so
// the window's thread may ask on every turn of a pause. Until two samples that far apart
// exist, at the process's start, every one of them counts as idle, as a quiet start usually
// is; asked again after a rest, the answer covers the whole rest. Where the system tells
// nothing, every one counts as idle too.
int idleProcessorsOfProcess();

// For tests: the count idleProcessorsOfProcess() gives, in place of the processors' own;
// nullptr puts theirs back.
using IdleProcessorsProbe = int (*)();
void setIdleProcessorsProbe(IdleProcessorsProbe probe);

// For tests: what the system tells of its processors, in place of its own, for the count
// itself: the steady clock's time and the process's processor time, both in nanoseconds, and
// the text of /proc/stat (empty where it tells nothing).
struct ProcessorCounts {
    std::int64_t (*now)();
    std::int64_t (*ownTime)();
    std::string (*stat)();
};

// The counts taken from `counts`, which lives while they are, or from the system again for
// nullptr; either way from no sample on, as at the process's start.
void setProcessorCounts(const ProcessorCounts* counts);

}  // namespace lanewise
