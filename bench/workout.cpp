// The workout documents of the largest logs the program accepts, as the upload builds them on
// the window's thread: one heart-rate swim of the most lengths a watch counts for a log, with
// the most lap records a watch's log holds and heart-rate samples every two seconds, whose
// document writes a node for each lap record; and one pool swim of the most lengths without
// lap records, whose document writes a node for each length. Each time is held against one
// second; memory, the peak resident size of a fresh process that builds the heart-rate
// document over one that only holds the store, against twice the document's size in memory.
// The binary runs itself with --memory-child=build|idle for that.

#include "MedianReport.h"
#include "ProcessMemory.h"
#include "export/workout/WorkoutDocument.h"
#include "model/Store.h"
#include "model/WatchLimits.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <string>
#include <tuple>

using namespace lanewise;

namespace {

constexpr int kLengths = static_cast<int>(watchlimits::kMostLogLengths);
constexpr int kLapRecords = static_cast<int>(watchlimits::kMostLapRecords);
const LogPlace kPlace{2024, 100, 0};
const LogPlace kPoolPlace{2024, 101, 0};

Log swimOf(const char* type) {
    Log log;
    log.LogType = QString::fromLatin1(type);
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
    return log;
}

// 65,535 lengths of 25 m, the first 43,688 with their lap records of 24 to 31 s and 14 to 19
// strokes, one sample every 2 s of them; and 65,535 lengths of a pool swim.
Store largestLogs() {
    Log log = swimOf("SwimHR");
    Set& set = *log.set(1);
    double seconds = 0;
    for (int n = 0; n < kLapRecords; ++n) {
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
    store.addLog(kPoolPlace.year, kPoolPlace.dayOfYear, swimOf("Swim"));
    return store;
}

const Store& store() {
    static const Store s = largestLogs();
    return s;
}

// Whether the store would take the log in: what a watch records, in rows the master log reads.
bool accepted(const LogPlace& place) {
    const Log& log = *store().log(place);
    return watchlimits::lapRecordsFit(log) && watchlimits::setFits(*log.set(1)) &&
           masterlog::rowsFit(log);
}

UserFileFields account() {
    UserFileFields user;
    user.UserNumber = 1;
    user.User1 = QStringLiteral("Ann");
    user.UserEmail = QStringLiteral("ann@example.com");
    user.UserPassword = QStringLiteral("pw1");
    return user;
}

std::optional<workout::WorkoutDocument> build(const LogPlace& place = kPlace) {
    return workout::workoutDocument(store(), place, account(), true,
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
    documentOf(state, kPlace);
}
BENCHMARK(BM_WorkoutDocumentOfTheLargestHeartRateLog)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5);

void BM_WorkoutDocumentOfTheLargestPoolLog(benchmark::State& state) {
    documentOf(state, kPoolPlace);
}
BENCHMARK(BM_WorkoutDocumentOfTheLargestPoolLog)->Unit(benchmark::kMillisecond)->Repetitions(5);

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

    std::printf("\n");
    for (const auto& [name, place, what] :
         {std::tuple{"BM_WorkoutDocumentOfTheLargestHeartRateLog", kPlace, "lap records"},
          std::tuple{"BM_WorkoutDocumentOfTheLargestPoolLog", kPoolPlace, "lengths"}}) {
        const auto doc = build(place);
        const double seconds = reporter.seconds(name);
        std::printf(
            "workout document of one log of %d lengths, a node for each of its %s: "
            "%lld characters%s\n",
            kLengths, what, doc ? static_cast<long long>(doc->text.size()) : 0LL,
            accepted(place) ? "" : " (a log the store would not take!)");
        std::printf("build time / 1 s limit: %.2f (%.3f s)\n", seconds, seconds);
    }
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
