#pragma once
// How many of the processors the calling thread may run on stood idle lately, told from the
// system's counts of each one's idle time: whether work a caller waits for is worth spreading
// over helpers (idleParallelThreads() in Parallel.h), and whether a pause may nap.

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

}  // namespace lanewise
