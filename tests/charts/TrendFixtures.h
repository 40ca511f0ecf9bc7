#pragma once
// Small logs on chosen dates for the progress, technique and monthly totals charts.

#include "charts/trends/DaySeries.h"
#include "model/Log.h"
#include "model/Store.h"

#include <QDate>
#include <initializer_list>
#include <utility>

namespace lanewise::testing {

// A pool set: lengths, strokes per length, duration, calories per length × 512.
inline Set poolSet(int laps, int strokes = 16, const char* duration = "00:05:00", double calk = 512,
                   const char* stroke = "Free", double pool = 25) {
    Set s;
    s.Laps = laps;
    s.Strokes = strokes;
    s.Duration = QString::fromLatin1(duration);
    s.Calk = calk;
    s.StrokeType = QString::fromLatin1(stroke);
    s.mPoolLength = pool;
    return s;
}

inline Log dayLog(std::initializer_list<Set> sets, const char* type = "Swim", int user = 1,
                  const char* edited = "New") {
    Log log;
    log.LogType = QString::fromLatin1(type);
    log.User = user;
    log.Edited = QString::fromLatin1(edited);
    log.mPool = 25;
    for (const Set& s : sets) {
        log.addSet(s);
        log.TotalLengths += s.Laps;
    }
    return log;
}

// A log as the month totals read it: lengths of a pool, a duration text and calories.
inline Log totalsLog(int lengths, double pool, const char* duration, int calories,
                     const char* type = "Swim", int user = 1, const char* edited = "New") {
    Log log;
    log.LogType = QString::fromLatin1(type);
    log.User = user;
    log.Edited = QString::fromLatin1(edited);
    log.mPool = pool;
    log.TotalLengths = lengths;
    log.TotalDuration = QString::fromLatin1(duration);
    log.Calories = calories;
    return log;
}

// A pool swim at seven in the morning as the master log stores it: sets of 8, 10, 12, ...
// lengths of 4:30 each, its totals, and every second set swum in oddStroke.
inline Log storedSwim(int sets, int user = 1, const char* oddStroke = "Free") {
    Log log = dayLog({}, "Swim", user);
    log.LogTime = "07:00:00";
    log.Version = 3;
    for (int i = 0; i < sets; ++i) {
        log.addSet(poolSet(8 + 2 * i, 15 + i, "00:04:30", 2048, i % 2 ? oddStroke : "Free"));
        log.TotalLengths += 8 + 2 * i;
    }
    log.TotalDuration = QStringLiteral("00:%1:00").arg(sets * 5, 2, 10, QLatin1Char('0'));
    log.Calories = 60 * sets;
    return log;
}

// Daily figures for the trend charts straight, without a store: `days` days from `first`, one
// every `step` days, each measure going round a few sizes.
inline charts::DailyVolume steadyVolume(const QDate& first, int days, int step) {
    charts::DailyVolume v;
    for (int i = 0; i < days; ++i) {
        v.dates.push_back(first.addDays(i * step));
        v.distance.push_back(1500 + (i % 4) * 400);
        v.duration.push_back(3300 + (i % 5) * 300);
        v.calories.push_back(300 + (i % 6) * 35);
    }
    return v;
}

inline charts::DailyTechnique steadyTechnique(const QDate& first, int days, int step) {
    charts::DailyTechnique t;
    for (int i = 0; i < days; ++i) {
        t.TechDates.push_back(first.addDays(i * step));
        t.TechStrokes.push_back(15 + (i % 4));
        t.TechStrokeRate.push_back(28 + (i % 5));
        t.TechSpeed.push_back(95 + (i % 7) * 2);
        t.TechEfficiency.push_back(38 + (i % 3));
        t.TechStrokeLength.push_back(1.4 + (i % 4) * 0.05);
    }
    return t;
}

using Dated = std::pair<QDate, Log>;

inline Store datedStore(std::initializer_list<Dated> logs) {
    Store store;
    for (const auto& [date, log] : logs) {
        store.addLog(date, log);
    }
    return store;
}

}  // namespace lanewise::testing
