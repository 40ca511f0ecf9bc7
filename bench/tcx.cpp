// The TCX documents of the largest logs the program accepts (LargestLogs.h), as the exports
// write them: the heart-rate swim in both styles, a track point for each of its lap records
// and for each heart-rate sample within its time, and the pool swim of the most lengths. Each
// time, and the CPU time it takes, is held against one second; memory, the peak resident size
// of a fresh process that writes the heart-rate swim's document over one that only holds the
// store, against twice the document's size (the text and the buffer it is written into). The
// binary runs itself with --memory-child=write|idle for that.

#include "Aims.h"
#include "LargestLogs.h"
#include "Measured.h"
#include "MedianReport.h"
#include "export/tcx/TcxWriter.h"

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

tcx::Document write(const LogPlace& place, tcx::Style style) {
    tcx::Request request;
    request.log = bench::largestStore().log(place);
    request.date = tcx::placeDate(place.year, place.dayOfYear);
    request.style = style;
    request.version = tcx::programVersion();
    return tcx::write(request);
}

void documentOf(benchmark::State& state, const LogPlace& place, tcx::Style style) {
    qsizetype bytes = 0;
    for (auto _ : state) {
        const tcx::Document doc = write(place, style);
        bytes = doc.text.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_TcxOfTheLargestHeartRateLog(benchmark::State& state) {
    documentOf(state, kHeartRatePlace, tcx::Style::AllLogs);
}
BENCHMARK(BM_TcxOfTheLargestHeartRateLog)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TcxOfTheLargestHeartRateLogSelected(benchmark::State& state) {
    documentOf(state, kHeartRatePlace, tcx::Style::SelectedLog);
}
BENCHMARK(BM_TcxOfTheLargestHeartRateLogSelected)->Unit(benchmark::kMillisecond)->Repetitions(5);

void BM_TcxOfTheLargestPoolLog(benchmark::State& state) {
    documentOf(state, kPoolPlace, tcx::Style::AllLogs);
}
BENCHMARK(BM_TcxOfTheLargestPoolLog)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    if (const auto status = bench::runAsMemoryChild(argc, argv, []() -> std::optional<long long> {
            const tcx::Document doc = write(kHeartRatePlace, tcx::Style::AllLogs);
            return doc.ok() ? std::optional<long long>(doc.text.size()) : std::nullopt;
        })) {
        return *status;
    }
    benchmark::Initialize(&argc, argv);
    const auto [idleKb, unused] = bench::memoryChild("idle");
    const auto [writeKb, bytes] = bench::memoryChild("write");

    bench::MedianReporter reporter;
    bench::runMeasuredBenchmarks(&reporter);

    std::printf("\n");
    for (const auto& [name, place, style] :
         {std::tuple{"BM_TcxOfTheLargestHeartRateLog", kHeartRatePlace, tcx::Style::AllLogs},
          std::tuple{"BM_TcxOfTheLargestHeartRateLogSelected", kHeartRatePlace,
                     tcx::Style::SelectedLog},
          std::tuple{"BM_TcxOfTheLargestPoolLog", kPoolPlace, tcx::Style::AllLogs}}) {
        const tcx::Document doc = write(place, style);
        const int points = static_cast<int>(doc.text.count("<Trackpoint>"));
        const double seconds = reporter.seconds(name);
        const double cpu = reporter.cpuSeconds(name);
        std::printf("%s: %d lengths, %d track points, %lld bytes%s\n", name, bench::kLargestLengths,
                    points, static_cast<long long>(doc.text.size()),
                    bench::accepted(place) ? "" : " (a log the store would not take!)");
        if (!bench::accepted(place)) {
            bench::cannotMeasure(std::string(name) + ": a log the store would not take");
        }
        if (seconds > 0) {  // not run when a filter left it out
            bench::printSecondLimits("write", seconds, cpu);
        }
    }
    if (idleKb > 0 && writeKb > 0 && bytes > 0) {
        const double documentMb = bytes / (1024.0 * 1024.0);
        const double extraMb = (writeKb - idleKb) / 1024.0;
        std::printf(
            "peak resident for the heart-rate swim's document: %.1f MiB; the document %.1f MiB: "
            "%.2f x its size (limit about 2), %s\n",
            extraMb, documentMb, extraMb / documentMb,
            bench::aimWords(bench::meetsAim(extraMb / documentMb / kPeakAim)));
    } else {
        bench::cannotMeasure("the peak resident size");
    }
    return bench::exitStatus();
}
