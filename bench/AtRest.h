#pragma once
// When a program's window thread is at rest after an input: the one rule both the benchmarks
// that drive a program from outside and those that watch their own window use, so that their
// figures of the thread's time on a processor end at the same moment.

#include "XvfbServer.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace lanewise::bench {

inline constexpr int kQuietStretches = 3;
inline constexpr auto kQuietStretch = std::chrono::milliseconds(80);
inline constexpr std::int64_t kQuietNanoseconds = 1000000;

enum class Rest { Reached, Gone, TooLong };

// The soonest a timed input follows the input before it, before the rest that waitForRest
// finds: a user's next click comes after the window has shown what the last one did, and what
// the program does some time after an input (a list view scrolls to the row pressed in it half
// a second after the press) belongs to that input, not to the next. The benchmark's own window
// and a driven program wait the same, so that such work falls outside the timed span on both.
inline constexpr auto kUserPause = std::chrono::milliseconds(400);

// Sleeps until `kUserPause` has passed since `lastInput` (the steady clock in nanoseconds).
inline void waitForUserPause(std::int64_t lastInput) {
    const std::chrono::steady_clock::time_point until{
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(lastInput) + kUserPause)};
    std::this_thread::sleep_until(until);
}

// Waits until the thread whose times `times` reads has run less than a millisecond in each of
// a few stretches in a row, each ended by `roundTrip` (the X server having carried out what it
// was sent); `gone` says whether the thread has ended. Called on another thread than the one
// watched, which sleeps in its event loop meanwhile.
template <class Times, class RoundTrip, class Gone>
Rest waitForRest(Times times, RoundTrip roundTrip, Gone gone, double limitSeconds) {
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    };
    int quiet = 0;
    ThreadTimes last = times();
    const std::int64_t limit = now() + std::int64_t(limitSeconds * 1e9);
    while (quiet < kQuietStretches) {
        if (gone()) {
            return Rest::Gone;
        }
        if (now() > limit) {
            return Rest::TooLong;
        }
        std::this_thread::sleep_for(kQuietStretch);
        roundTrip();
        const ThreadTimes t = times();
        quiet = t.ran - last.ran < kQuietNanoseconds ? quiet + 1 : 0;
        last = t;
    }
    return Rest::Reached;
}

}  // namespace lanewise::bench
