// The workout document of the largest log the program accepts: one heart-rate swim of the
// most lengths a watch counts for a log, each length with its lap record, with heart-rate
// samples every two seconds, as the upload builds it on the window's thread. Time is held
// against one second; memory, the peak resident size of a fresh process that builds the
// document over one that only holds the store, against twice the document's size in memory.
// The binary runs itself with --memory-child=build|idle for that.

#include "MedianReport.h"
#include "ProcessMemory.h"
#include "export/workout/WorkoutDocument.h"
#include "model/Store.h"
#include "model/WatchLimits.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <string>

using namespace lanewise;

namespace {

constexpr int kLengths = static_cast<int>(watchlimits::kMostLogLengths);
const LogPlace kPlace{2024, 100, 0};

// 65,535 lengths of 25 m between 24 and 31 s with 14 to 19 strokes, one sample every 2 s.
Store largestLog() {
    Log log;
    log.LogType = QStringLiteral("SwimHR");
    log.LogTime = QStringLiteral("06:00:00");
    log.User = 1;
    log.Edited = QStringLiteral("New");
    log.mPool = 25;
    log.TotalLengths = kLengths;
    log.TotalDuration = QStringLiteral("127:00:00");
    Set& set = log.addSet();
    set.Laps = kLengths;
    set.Strokes = 16;
    set.StrokeType = QStringLiteral("Free");
    set.mPoolLength = 25;
    set.Duration = QStringLiteral("127:00:00");
    double seconds = 0;
    for (int n = 0; n < kLengths; ++n) {
        LapTimes lap;
        lap.LapSecs = 24 + n % 8;
        lap.Strokes = 14 + n % 6;
        lap.AvgStrokes = lap.Strokes;
        lap.mPoolLength = 25;
        seconds += lap.LapSecs;
        set.LapDur.push_back(lap);
    }
    for (int k = 0; k < static_cast<int>(seconds / 2); ++k) {
        set.HeartRate.push_back({120 + k % 40});
    }
    set.avgHR = 140;
    set.maxHR = 159;
    set.minHR = 120;
    Store store;
    store.addLog(kPlace.year, kPlace.dayOfYear, std::move(log));
    return store;
}

const Store& store() {
    static const Store s = largestLog();
    return s;
}

UserFileFields account() {
    UserFileFields user;
    user.UserNumber = 1;
    user.User1 = QStringLiteral("Ann");
    user.UserEmail = QStringLiteral("ann@example.com");
    user.UserPassword = QStringLiteral("pw1");
    return user;
}

std::optional<workout::WorkoutDocument> build() {
    return workout::workoutDocument(store(), kPlace, account(), true,
                                    workout::WorkoutStyle::AfterDownload);
}

void BM_WorkoutDocumentOfTheLargestLog(benchmark::State& state) {
    qsizetype characters = 0;
    for (auto _ : state) {
        const auto doc = build();
        characters = doc ? doc->text.size() : 0;
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = static_cast<double>(characters);
}
BENCHMARK(BM_WorkoutDocumentOfTheLargestLog)->Unit(benchmark::kMillisecond)->Repetitions(5);

long peakResidentKb() {
    return bench::statusKb("VmHWM:");
}

int memoryChild(const char* mode) {
    store();
    if (std::strcmp(mode, "build") == 0) {
        const auto doc = build();
        if (!doc) {
            return 3;
        }
        std::printf("%ld %lld\n", peakResidentKb(), static_cast<long long>(doc->text.size()));
    } else {
        std::printf("%ld 0\n", peakResidentKb());
    }
    return 0;
}

// Runs this binary as a memory child: its peak resident size in kB and the characters built.
std::pair<long, long long> child(const char* mode) {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const std::string command = self.toStdString() + " --memory-child=" + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {-1, 0};
    }
    long kb = -1;
    long long characters = 0;
    if (std::fscanf(pipe, "%ld %lld", &kb, &characters) != 2) {
        kb = -1;
    }
    return {pclose(pipe) == 0 ? kb : -1, characters};
}

}  // namespace

int main(int argc, char** argv) {
    const char* prefix = "--memory-child=";
    if (argc == 2 && std::strncmp(argv[1], prefix, std::strlen(prefix)) == 0) {
        return memoryChild(argv[1] + std::strlen(prefix));
    }
    benchmark::Initialize(&argc, argv);
    const auto [idleKb, unused] = child("idle");
    const auto [buildKb, characters] = child("build");

    bench::MedianReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    const double seconds = reporter.seconds("BM_WorkoutDocumentOfTheLargestLog");
    std::printf("\nworkout document of one log of %d lengths: %lld characters\n", kLengths,
                characters);
    std::printf("build time / 1 s limit: %.2f (%.3f s)\n", seconds, seconds);
    if (idleKb > 0 && buildKb > 0 && characters > 0) {
        // The document in memory: its text and its kept copy, two bytes a character.
        const double documentMb = 2.0 * characters / (1024.0 * 1024.0);
        const double extraMb = (buildKb - idleKb) / 1024.0;
        std::printf(
            "peak resident for the build: %.1f MiB; the text in memory %.1f MiB: "
            "%.2f x its size (limit about 2)\n",
            extraMb, documentMb, extraMb / documentMb);
    } else {
        std::printf("peak resident: could not be measured\n");
    }
    return 0;
}
