// Work spread over threads in small calls, as the start makes them: 64 pieces of about 10 us
// each, spread over the machine's threads against the same pieces on one thread, in calls
// one after another and in calls after a rest, and a call of empty pieces, which is all that
// handing pieces out costs. The aim is a small call that
// pays for itself: in parallel well under the time on one thread.

#include "platform/Parallel.h"
#include "Aims.h"
#include "Measured.h"
#include "MedianReport.h"

#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <thread>
#include <vector>

using namespace lanewise;

namespace {

constexpr int kPieces = 64;
constexpr double kPieceSeconds = 10e-6;

// Arithmetic that the compiler cannot fold away, `rounds` steps of it.
std::uint64_t spin(std::uint64_t rounds) {
    std::uint64_t x = 0x9e3779b97f4a7c15u;
    for (std::uint64_t r = 0; r < rounds; ++r) {
        x = x * 6364136223846793005u + 1442695040888963407u;
        benchmark::DoNotOptimize(x);
    }
    return x;
}

// The rounds of spin() that take about one piece's time on this machine.
std::uint64_t roundsPerPiece() {
    static const std::uint64_t rounds = [] {
        constexpr std::uint64_t kTrial = 1'000'000;
        double best = 1e9;
        for (int i = 0; i < 5; ++i) {
            const auto from = std::chrono::steady_clock::now();
            spin(kTrial);
            best = std::min(
                best,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
        }
        return std::max<std::uint64_t>(1, std::uint64_t(kTrial * kPieceSeconds / best));
    }();
    return rounds;
}

void BM_SmallWorkOneThread(benchmark::State& state) {
    const std::uint64_t rounds = roundsPerPiece();
    for (auto _ : state) {
        for (int i = 0; i < kPieces; ++i) {
            benchmark::DoNotOptimize(spin(rounds));
        }
    }
}
BENCHMARK(BM_SmallWorkOneThread)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SmallWorkInParallel(benchmark::State& state) {
    const std::uint64_t rounds = roundsPerPiece();
    for (auto _ : state) {
        runInParallel(kPieces, [&](int) { benchmark::DoNotOptimize(spin(rounds)); });
    }
}
BENCHMARK(BM_SmallWorkInParallel)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The same after a rest of a millisecond, as calls come at start: between them the helpers
// have gone to sleep and must be woken.
void BM_SmallWorkInParallelAfterRest(benchmark::State& state) {
    const std::uint64_t rounds = roundsPerPiece();
    for (auto _ : state) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        const auto from = std::chrono::steady_clock::now();
        runInParallel(kPieces, [&](int) { benchmark::DoNotOptimize(spin(rounds)); });
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count());
    }
}
BENCHMARK(BM_SmallWorkInParallelAfterRest)->Unit(benchmark::kMicrosecond)->UseManualTime();

void BM_EmptyPiecesInParallel(benchmark::State& state) {
    for (auto _ : state) {
        runInParallel(parallelThreads(), [](int i) { benchmark::DoNotOptimize(i); });
    }
}
BENCHMARK(BM_EmptyPiecesInParallel)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    bench::MedianReporter reporter;
    bench::runMeasured(argc, argv, &reporter);
    const double one = reporter.seconds("BM_SmallWorkOneThread");
    const double spread = reporter.seconds("BM_SmallWorkInParallel");
    if (one > 0 && spread > 0) {
        std::printf(
            "\n%d pieces of %.0f us, %d threads / one thread: %.2f (%.0f us against %.0f us), %s\n",
            kPieces, kPieceSeconds * 1e6, parallelThreads(), spread / one, spread * 1e6, one * 1e6,
            bench::aimWords(bench::meetsAim(spread / one)));
    }
    if (const double rested = reporter.seconds("BM_SmallWorkInParallelAfterRest");
        one > 0 && rested > 0) {
        std::printf("the same after a rest of 1 ms / one thread: %.2f (%.0f us), %s\n",
                    rested / one, rested * 1e6, bench::aimWords(bench::meetsAim(rested / one)));
    }
    if (const double empty = reporter.seconds("BM_EmptyPiecesInParallel"); empty > 0) {
        std::printf("a call of %d empty pieces: %.1f us\n", parallelThreads(), empty * 1e6);
    }
    return bench::exitStatus();
}
