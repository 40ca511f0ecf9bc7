#pragma once
// The largest logs the program accepts, for the benchmarks of the documents written of one
// log: a heart-rate swim of the most lengths a watch counts for a log, with the most lap
// records and the most heart-rate samples a watch's log holds, and a pool swim of the most
// lengths without lap records. The store is the same at every call.
//
// A memory child is this binary run again with --memory-child=<mode>: it prints its peak
// resident size in kB and a count of what it built, so that a fresh process's peak can be set
// against one that only holds the store.

#include "ProcessMemory.h"
#include "model/Store.h"
#include "model/WatchLimits.h"
#include "store/StoreRule.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace lanewise::bench {

inline constexpr int kLargestLengths = static_cast<int>(watchlimits::kMostLogLengths);
inline constexpr int kLargestLapRecords = static_cast<int>(watchlimits::kMostLapRecords);
inline constexpr int kLargestSamples = static_cast<int>(watchlimits::kMostHeartRateSamples);
inline const LogPlace kHeartRatePlace{2024, 100, 0};
inline const LogPlace kPoolPlace{2024, 101, 0};

inline Log largestSwimOf(const char* type) {
    Log log;
    log.LogType = QString::fromLatin1(type);
    log.LogTime = QStringLiteral("06:00:00");
    log.User = 1;
    log.Edited = QStringLiteral("New");
    log.mPool = 25;
    log.TotalLengths = kLargestLengths;
    log.TotalDuration = QStringLiteral("127:00:00");
    Set& set = log.addSet();
    set.Laps = kLargestLengths;
    set.Strokes = 16;
    set.StrokeType = QStringLiteral("Free");
    set.mPoolLength = 25;
    set.Duration = QStringLiteral("127:00:00");
    return log;
}

// 65,535 lengths of 25 m, the first 43,688 with their lap records of 24 to 31 s and 14 to 19
// strokes, and 262,124 samples, one every 2 s of them (the lap records last 1.2 million
// seconds, so every sample falls within them); and 65,535 lengths of a pool swim.
inline Store largestLogs() {
    Log log = largestSwimOf("SwimHR");
    Set& set = *log.set(1);
    for (int n = 0; n < kLargestLapRecords; ++n) {
        LapTimes lap;
        lap.LapSecs = 24 + n % 8;
        lap.Strokes = 14 + n % 6;
        lap.AvgStrokes = lap.Strokes;
        lap.mPoolLength = 25;
        set.LapDur.push_back(lap);
    }
    for (int k = 0; k < kLargestSamples; ++k) {
        set.HeartRate.push_back({120 + k % 40});
    }
    set.avgHR = 140;
    set.maxHR = 159;
    set.minHR = 120;
    Store store;
    store.addLog(kHeartRatePlace.year, kHeartRatePlace.dayOfYear, std::move(log));
    store.addLog(kPoolPlace.year, kPoolPlace.dayOfYear, largestSwimOf("Swim"));
    return store;
}

inline const Store& largestStore() {
    static const Store s = largestLogs();
    return s;
}

// Whether the store would take the log in: what a watch records, in rows the master log reads.
inline bool accepted(const LogPlace& place) {
    return storerule::keeps(*largestStore().log(place), storerule::Way::Taken);
}

inline long peakResidentKb() {
    return statusKb("VmHWM:");
}

// The child's side: when this binary was started as a memory child (--memory-child=<mode>),
// builds the largest store and, for any mode but "idle", the document `make` gives (its size,
// or none when it failed), prints the peak resident size and that size, and gives the exit
// status; otherwise none, and the benchmark runs.
template <typename Make>
std::optional<int> runAsMemoryChild(int argc, char** argv, Make make) {
    const char* prefix = "--memory-child=";
    if (argc != 2 || std::strncmp(argv[1], prefix, std::strlen(prefix)) != 0) {
        return std::nullopt;
    }
    largestStore();
    long long size = 0;
    if (std::strcmp(argv[1] + std::strlen(prefix), "idle") != 0) {
        const std::optional<long long> made = make();
        if (!made) {
            return 3;
        }
        size = *made;
    }
    std::printf("%ld %lld\n", peakResidentKb(), size);
    return 0;
}

// Runs this binary as a memory child: its peak resident size in kB (-1 when it could not be
// measured) and the count it printed.
inline std::pair<long, long long> memoryChild(const char* mode) {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    const std::string command = self.toStdString() + " --memory-child=" + mode;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        return {-1, 0};
    }
    long kb = -1;
    long long count = 0;
    if (std::fscanf(pipe, "%ld %lld", &kb, &count) != 2) {
        kb = -1;
    }
    return {pclose(pipe) == 0 ? kb : -1, count};
}

}  // namespace lanewise::bench
