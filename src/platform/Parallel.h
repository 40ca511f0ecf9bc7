#pragma once
// Work spread over the machine's cores: the master log is read and written in pieces at once,
// the store's days are visited at once.
//
// runInParallel(count, work, threads) runs work(i) for every i in [0, count) and returns when
// all are done. The calling thread takes pieces too; pieces are handed out in order, one at a
// time, to whichever thread is free, and at most `threads` threads (the caller among them)
// work on one call; threads <= 1 or count <= 1 runs on the caller alone. The first exception
// a piece throws is thrown again on the calling thread once every thread working on the call
// has left it; pieces not yet handed out are not begun after a failure.
//
// The other threads are helpers the process keeps, started on first use and idle between
// calls, so a call starts and joins no thread. A caller always works on its own call, so calls
// made from several threads at once, or from inside a piece, all end even when every helper is
// busy elsewhere; with no helper free (or none to be had) the caller does all the pieces.
// Hence the one rule for a piece that waits for another piece of its call: it may wait for a
// piece with a lower index, which was handed out first and runs on another thread, but never
// for one with a higher index, which may only begin once the waiting piece has ended. What it
// waits for must come even when that other piece fails. (Piece 0 producing and the rest
// consuming until told to stop is safe, as long as the producer never waits for them.)

#include <algorithm>
#include <memory>
#include <thread>
#include <type_traits>

namespace lanewise {

// The processors the process may run on (its affinity, as taskset or a container narrows
// it), at least 1. The machine's count of them says nothing of how many this process gets.
int processorsOfProcess();

// Threads a piece of work is spread over: the processors the process may run on, 1 to 8.
// Read afresh on each call, so that a process moved onto fewer processors spreads over fewer.
int parallelThreads();

// Threads a caller that waits for its work spreads it over: as parallelThreads(), but no more
// than the processors that stood idle lately, and the caller alone when fewer than two did,
// its own and one for a helper. A helper that waits its turn behind another program's thread
// holds the whole call, which its caller alone would have ended sooner.
int idleParallelThreads();

// As idleParallelThreads(), but no more than three: the most worth waking for a picture of the
// thousands of points a swimmer's years make, or for copying one. Past three, a helper's wake
// and its share of what each strip does again cost more processor time than it takes off the
// wall (on fifteen processors, a chart of a few thousand points took half as much again of
// every thread's time in eight strips as in three, its wall no shorter). Work of hundreds of
// thousands of points keeps every idle processor.
inline constexpr int kFewWaitedForThreads = 3;
int fewIdleParallelThreads();

namespace detail {

using Piece = void (*)(void* work, int i);

// Runs piece(work, i) for every i in [0, count) on the caller and at most threads - 1 helpers.
void runPieces(int count, int threads, Piece piece, void* work);

}  // namespace detail

template <typename Work>
void runInParallel(int count, Work&& work, int threads = parallelThreads()) {
    threads = std::min(threads, count);
    if (threads <= 1) {
        for (int i = 0; i < count; ++i) {
            work(i);
        }
        return;
    }
    using Held = std::remove_reference_t<Work>;
    detail::runPieces(
        count, threads, [](void* held, int i) { (*static_cast<Held*>(held))(i); },
        const_cast<void*>(static_cast<const void*>(std::addressof(work))));
}

}  // namespace lanewise
