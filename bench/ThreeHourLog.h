#pragma once
// A pool swim of three hours with the heart-rate watch: 12 sets of 30 lengths of 30 s, each
// length with its lap record and a heart-rate sample every two seconds (450 a set), the
// longest session a swimmer brings home; the benchmarks put it in place of a day's log of the
// ten-year store.

#include "model/Log.h"

#include <QString>
#include <cstdlib>

namespace lanewise::bench {

inline Log threeHourHeartRateLog() {
    Log log;
    log.User = 1;
    log.LogTime = QStringLiteral("06:00:00");
    log.LogType = QStringLiteral("SwimHR");
    log.mPool = 25.0;
    log.TotalDuration = QStringLiteral("03:00:00");
    log.OriginalDuration = log.TotalDuration;
    log.Calories = 1900;
    log.Version = 12;
    log.Edited = QStringLiteral("New");
    constexpr int kSets = 12;
    constexpr int kLaps = 30;
    constexpr int kSamples = 450;  // 15 minutes a set, one every two seconds
    log.TotalLengths = kSets * kLaps;
    for (int s = 0; s < kSets; ++s) {
        Set& set = log.addSet();
        set.Duration = QStringLiteral("00:15:00");
        set.Strokes = 15 + s % 4;
        set.Laps = kLaps;
        set.mPoolLength = log.mPool;
        set.StrokeType = s % 3 == 2 ? QStringLiteral("Breast") : QStringLiteral("Free");
        set.Calk = log.CalK();
        set.RestTime = QStringLiteral("0:20");
        set.settype = QStringLiteral("Interval");
        set.avgHR = 138;
        set.maxHR = 156;
        set.minHR = 120;
        for (int l = 0; l < kLaps; ++l) {
            LapTimes lap;
            lap.LapSecs = 30.0;
            lap.Strokes = 14 + l % 5;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
        }
        for (int h = 0; h < kSamples; ++h) {
            set.HeartRate.push_back(HeartRate{120 + std::abs((h * 2 + s) % 72 - 36)});
        }
    }
    return log;
}

}  // namespace lanewise::bench
