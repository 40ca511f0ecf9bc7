#pragma once
// Ten years of heavy use: a session a day, every other one a heart-rate log of 10 sets with
// 20 laps and 60 samples a set, the others pool swims of 10 sets without a tail.

#include "model/Store.h"

#include <QDate>
#include <QString>
#include <cstdlib>

namespace lanewise::bench {

constexpr int kFirstYear = 2014;
constexpr int kYears = 10;
constexpr int kSets = 10;
constexpr int kLaps = 20;
constexpr int kSamples = 60;

inline Store tenYearStore() {
    Store store;
    int session = 0;
    for (int year = kFirstYear; year < kFirstYear + kYears; ++year) {
        const int days = QDate(year, 1, 1).daysInYear();
        for (int day = 1; day <= days; ++day, ++session) {
            const bool heartRate = session % 2 == 0;
            Log log;
            log.User = 1 + session % 3;
            log.LogTime = QStringLiteral("07:%1:00").arg(session % 60, 2, 10, QLatin1Char('0'));
            log.LogType = heartRate ? QStringLiteral("SwimHR") : QStringLiteral("Swim");
            log.mPool = session % 5 == 0 ? 22.86 : 25.0;
            log.TotalDuration = QStringLiteral("00:52:30");
            log.OriginalDuration = log.TotalDuration;
            log.Calories = 420 + session % 50;
            log.TotalLengths = kSets * kLaps;
            log.Version = 12;
            log.Edited = QStringLiteral("New");
            for (int s = 0; s < kSets; ++s) {
                Set& set = log.addSet();
                set.Duration = QStringLiteral("00:0%1:%2").arg(4 + s % 5).arg(10 + s * 3);
                set.Strokes = 14 + s % 6;
                set.Laps = kLaps;
                set.mPoolLength = log.mPool;
                set.StrokeType = s % 4 == 3 ? QStringLiteral("Back") : QStringLiteral("Free");
                set.Calk = log.CalK();
                if (!heartRate) {
                    continue;
                }
                set.RestTime = QStringLiteral("0:30");
                set.settype = QStringLiteral("Interval");
                set.avgHR = 132;
                set.maxHR = 148;
                set.minHR = 118;
                for (int l = 0; l < kLaps; ++l) {
                    LapTimes lap;
                    lap.LapSecs = 30.0 + (l % 16) * 0.125 + s;
                    lap.Strokes = 14 + l % 5;
                    lap.mPoolLength = static_cast<int>(log.mPool);
                    set.LapDur.push_back(lap);
                }
                for (int h = 0; h < kSamples; ++h) {
                    // Plausible samples, steps of 7 at most between 118 and 148, so the
                    // repair on reading changes nothing and draws nothing: the file reads
                    // back as the bytes it holds.
                    set.HeartRate.push_back(HeartRate{118 + std::abs((h * 7 + s) % 60 - 30)});
                }
            }
            store.addLog(year, day, std::move(log));
        }
    }
    return store;
}

}  // namespace lanewise::bench
