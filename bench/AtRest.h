#pragma once
// When a program's window thread is at rest after an input: the one rule both the benchmarks
// that drive a program from outside and those that watch their own window use, so that their
// figures of the thread's time on a processor end at the same moment.

#include "XvfbServer.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <utility>
#include <vector>

namespace lanewise::bench {

// The steady clock in nanoseconds, the clock every time of the benchmarks' watches is on.
inline std::int64_t steadyNow() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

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

// A quick user's pace: the next input comes this long after the last new pixels of the input
// before, whether or not the program has come to rest; what it still does then meets the input.
inline constexpr auto kQuickPause = std::chrono::milliseconds(80);

// A chart shows a tip of the point under the pointer when the pointer has rested over it for a
// second; a move over a chart starts that second anew. The tip belongs to the move that started
// it, not to the timed input after it: the soonest a timed input follows the pointer's last move
// over a chart is that second and a little more, so that the tip is painted before the rest
// that waitForRest finds, in the benchmark's own window and a driven program alike.
inline constexpr auto kChartTipPause = std::chrono::milliseconds(1150);

// When the last inputs were sent, on the steady clock in nanoseconds: any input, and the
// pointer's last coming to a place over a chart (one of `tipAreas`, in the coordinates the
// input is sent in). Noted by the thread that sends, read by the one that waits.
class InputTimes {
public:
    // The charts' places, set before the inputs that cross them.
    void setTipAreas(std::vector<QRect> areas) { tipAreas_ = std::move(areas); }
    // An input sent, the pointer at `at` with it; `startsTip` for a move with no button held,
    // which over a chart starts its tip's second anew (a drag's moves do not).
    void note(QPoint at, bool startsTip = false) {
        const std::int64_t t = steadyNow();
        last_ = t;
        if (std::any_of(tipAreas_.begin(), tipAreas_.end(),
                        [at](const QRect& r) { return r.contains(at); })) {
            overChart_ = t;
            if (startsTip) {
                tipStarted_ = t;
            }
        }
    }
    std::int64_t last() const { return last_; }
    std::int64_t lastOverChart() const { return overChart_; }
    std::int64_t lastTipStarted() const { return tipStarted_; }

private:
    std::vector<QRect> tipAreas_;
    std::atomic<std::int64_t> last_ = 0;
    std::atomic<std::int64_t> overChart_ = 0;
    std::atomic<std::int64_t> tipStarted_ = 0;
};

// Sleeps until `kUserPause` has passed since the last input and `kChartTipPause` since the
// pointer last came over a chart.
inline void waitForUserPause(const InputTimes& inputs) {
    const auto at = [](std::int64_t nanoseconds, auto pause) {
        return std::chrono::steady_clock::time_point{
            std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                std::chrono::nanoseconds(nanoseconds) + pause)};
    };
    std::this_thread::sleep_until(
        std::max(at(inputs.last(), kUserPause), at(inputs.lastOverChart(), kChartTipPause)));
}

// Sleeps until `kChartTipPause` has passed since a move last started a chart's tip: the tip
// painted, a quick user's next input comes apart from it, not into it.
inline void waitOutChartTip(const InputTimes& inputs) {
    std::this_thread::sleep_until(std::chrono::steady_clock::time_point{
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::nanoseconds(inputs.lastTipStarted()) + kChartTipPause)});
}

// Waits until the thread whose times `times` reads has run less than a millisecond in each of
// a few stretches in a row, each ended by `roundTrip` (the X server having carried out what it
// was sent); `gone` says whether the thread has ended. Called on another thread than the one
// watched, which sleeps in its event loop meanwhile.
template <class Times, class RoundTrip, class Gone>
Rest waitForRest(Times times, RoundTrip roundTrip, Gone gone, double limitSeconds) {
    int quiet = 0;
    ThreadTimes last = times();
    const std::int64_t limit = steadyNow() + std::int64_t(limitSeconds * 1e9);
    while (quiet < kQuietStretches) {
        if (gone()) {
            return Rest::Gone;
        }
        if (steadyNow() > limit) {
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
