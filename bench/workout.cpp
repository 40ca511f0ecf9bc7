// The workout documents of the largest logs the program accepts (LargestLogs.h), as the upload
// builds them on the window's thread: the heart-rate swim, with the most lap records and the
// most heart-rate samples a watch's log holds, whose document writes a node for each lap
// record and reads the samples for the figures of a rest; and the pool swim of the most
// lengths without lap records, whose document writes a node for each length. Each time, and
// the CPU time it takes, is held against one second; memory, the peak resident size of a
// fresh process that builds the heart-rate document over one that only holds the store,
// against twice the document's size in memory. The binary runs itself with
// --memory-child=build|idle for that.

#include "Aims.h"
#include "LargestLogs.h"
#include "Measured.h"
#include "MedianReport.h"
#include "export/workout/WorkoutDocument.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <optional>
#include <tuple>

using namespace lanewise;
using bench::kHeartRatePlace;
using bench::kPoolPlace;

namespace {

// The document of the largest log within a second (printSecondLimits), and at its peak no more
// than about twice its size in memory.
constexpr double kPeakAim = 2.0;

UserFileFields account() {
    UserFileFields user;
    user.UserNumber = 1;
    user.User1 = QStringLiteral("Ann");
    user.UserEmail = QStringLiteral("ann@example.com");
    user.UserPassword = QStringLiteral("pw1");
    return user;
}

std::optional<workout::WorkoutDocument> build(const LogPlace& place = kHeartRatePlace) {
    return workout::workoutDocument(bench::largestStore(), place, account(), true,
                                    workout::WorkoutStyle::AfterDownload);
}

void documentOf(benchmark::State& state, const LogPlace& place) {
    qsizetype characters = 0;
    for (auto _ : state) {
        const auto doc = build(place);
        characters = doc ? doc->text.size() : 0;
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
}

void BM_WorkoutDocumentOfTheLargestHeartRateLog(benchmark::State& state) {
    documentOf(state, kHeartRatePlace);
}
BENCHMARK(BM_WorkoutDocumentOfTheLargestHeartRateLog)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_WorkoutDocumentOfTheLargestPoolLog(benchmark::State& state) {
    documentOf(state, kPoolPlace);
}
BENCHMARK(BM_WorkoutDocumentOfTheLargestPoolLog)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = bench::runAsMemoryChild(argc, argv, []() -> std::optional<long long> {
            const auto doc = build();
            return doc ? std::optional<long long>(doc->text.size()) : std::nullopt;
        })) {
        return *status;
    }
    benchmark::Initialize(&argc, argv);
    const auto [idleKb, unused] = bench::memoryChild("idle");
    const auto [buildKb, characters] = bench::memoryChild("build");

    bench::MedianReporter reporter;
    bench::runMeasuredBenchmarks(&reporter);

    std::printf("\n");
    for (const auto& [name, place, what] :
         {std::tuple{"BM_WorkoutDocumentOfTheLargestHeartRateLog", kHeartRatePlace, "lap records"},
          std::tuple{"BM_WorkoutDocumentOfTheLargestPoolLog", kPoolPlace, "lengths"}}) {
        const auto doc = build(place);
        const double seconds = reporter.seconds(name);
        const double cpu = reporter.cpuSeconds(name);
        std::printf(
            "workout document of one log of %d lengths, a node for each of its %s: "
            "%lld characters%s\n",
            bench::kLargestLengths, what, doc ? static_cast<long long>(doc->text.size()) : 0LL,
            bench::accepted(place) ? "" : " (a log the store would not take!)");
        if (!bench::accepted(place) || !doc) {
            bench::cannotMeasure(std::string(name) + ": no document of a log the store takes");
        }
        if (seconds > 0) {  // not run when a filter left it out
            bench::printSecondLimits("build", seconds, cpu);
        }
    }
    if (idleKb > 0 && buildKb > 0 && characters > 0) {
        // The document in memory: its text and its kept copy, two bytes a character.
        const double documentMb = 2.0 * characters / (1024.0 * 1024.0);
        const double extraMb = (buildKb - idleKb) / 1024.0;
        std::printf(
            "peak resident for the build: %.1f MiB; the text in memory %.1f MiB: "
            "%.2f x its size (limit about 2), %s\n",
            extraMb, documentMb, extraMb / documentMb,
            bench::aimWords(bench::meetsAim(extraMb / documentMb / kPeakAim)));
    } else {
        bench::cannotMeasure("the peak resident size");
    }
    return bench::exitStatus();
}
