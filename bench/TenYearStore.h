#pragma once
// Ten years of a family's swimming as the program's own steps leave it in the store, three
// watch users on one master log:
//
// - user 1 swims four days a week with the heart-rate watch: downloaded logs of 6 to 14
//   sets, each set its lengths (lap times in eighths of a second, stroke counts), a
//   heart-rate sample every 2 seconds of the set and its rest (stored four to a record), the
//   set's rest, type and heart-rate summary, and its calories per length as the download
//   works them out; now and then an evening swim with the pool watch besides;
// - user 2 swims twice a week with the pool watch: memory-image uploads of 4 to 12 sets
//   without laps, in a 25 m, a 50 m or a 25 yd pool;
// - user 3 swims on Sundays: a stopwatch log one week, a session typed in by hand with
//   notes the next;
// - about one log in twelve edited afterwards (a shorter total, a stroke type, a note, with
//   commas and letters beyond ASCII), one in forty deleted.
//
// The samples are plausible (steps of 6 at most within 95 to 185), so the repair on reading
// changes nothing: the file reads back as the bytes it holds. The store is the same at every
// call.

#include "model/Store.h"

#include <QDate>
#include <QString>
#include <algorithm>
#include <array>
#include <cstdint>

namespace lanewise::bench {

constexpr int kFirstYear = 2014;
constexpr int kYears = 10;

namespace tenyear {

// A fixed sequence of draws, the same on every machine.
class Draws {
public:
    // A whole number from lo to hi.
    int between(int lo, int hi) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return lo + int((state_ >> 33) % std::uint64_t(hi - lo + 1));
    }
    bool oneIn(int n) { return between(1, n) == 1; }

private:
    std::uint64_t state_ = 20140101;
};

inline QString two(int v) {
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

inline QString clock(int seconds) {
    return two(seconds / 3600) + QLatin1Char(':') + two(seconds / 60 % 60) + QLatin1Char(':') +
           two(seconds % 60);
}

constexpr double kMetresPerYard = 0.9144;

// A pool as a watch reports it: 25 m, 50 m, or 25 yd in metres.
inline double poolOf(Draws& draw) {
    const int p = draw.between(1, 10);
    return p <= 6 ? 25.0 : p <= 8 ? 50.0 : 25 * kMetresPerYard;
}

// A log as the pool watch starts it: its user, the minute it started and its kind.
inline Log poolWatchLog(int user, int start, const QString& type) {
    Log log;
    log.User = user;
    log.LogTime =
        two(start / 3600) + QLatin1Char(':') + two(start / 60 % 60) + QStringLiteral(":00");
    log.LogType = type;
    log.Edited = QStringLiteral("New");
    log.Version = 12;
    return log;
}

// The total of a log's sets as the watch gave it, kept as the original too.
inline void setTotal(Log& log, int seconds) {
    log.TotalDuration = clock(seconds);
    log.OriginalDuration = log.TotalDuration;
}

// The heart-rate watch's download: every set with laps, samples and the tail's values.
inline Log heartRateLog(Draws& draw, int start) {
    Log log;
    log.User = 1;
    log.LogTime = clock(start);
    log.LogType = QStringLiteral("SwimHR");
    log.Edited = QStringLiteral("New");
    log.Version = 31;
    log.mPool = poolOf(draw);
    const int poolMetres = int(log.mPool + 0.5);
    const int sets = draw.between(6, 14);
    int heart = draw.between(100, 115);
    int seconds = 0;
    for (int s = 0; s < sets; ++s) {
        Set& set = log.addSet();
        set.mPoolLength = log.mPool;
        set.settype = draw.oneIn(5) ? QStringLiteral("Drill") : QStringLiteral("SwimHR");
        set.Laps = 2 * draw.between(1, 12);
        double setSecs = 0;
        int strokes = 0;
        const int pace = draw.between(200, 300);  // eighths of a second a length
        for (int l = 0; l < set.Laps; ++l) {
            LapTimes lap;
            lap.LapSecs = (pace + draw.between(-12, 16)) / 8.0;
            lap.Strokes = draw.between(13, 22);
            lap.mPoolLength = poolMetres;
            lap.AvgStrokes = 0;
            strokes += lap.Strokes;
            setSecs += lap.LapSecs;
            set.LapDur.push_back(lap);
        }
        set.Strokes = strokes / set.Laps;
        const int duration = int(setSecs);
        const int rest = draw.oneIn(4) ? draw.between(60, 150) : draw.between(10, 45);
        set.Duration = clock(duration);
        set.RestTime = two(rest / 60) + QLatin1Char(':') + two(rest % 60);
        set.setCalories(set.Laps * draw.between(17, 26) / 10);
        log.Calories += set.Calories();
        log.TotalLengths += set.Laps;
        // A sample every 2 seconds of the set and its rest, four to a record.
        const int samples = 4 * ((duration + rest + 7) / 8);
        int low = 255;
        int high = 0;
        int sum = 0;
        for (int h = 0; h < samples; ++h) {
            heart = std::clamp(heart + draw.between(-5, 6), 95, 185);
            set.HeartRate.push_back(HeartRate{heart});
            low = std::min(low, heart);
            high = std::max(high, heart);
            sum += heart;
        }
        set.minHR = low;
        set.maxHR = high;
        set.avgHR = sum / samples;
        seconds += duration + rest;
    }
    setTotal(log, seconds);
    log.settleLapAvgStrokes();
    return log;
}

// The pool watch's memory image: sets of lengths, no laps, the log's calories per length.
inline Log poolLog(Draws& draw, int user, int start) {
    Log log = poolWatchLog(user, start, QStringLiteral("Swim"));
    log.mPool = poolOf(draw);
    const int sets = draw.between(4, 12);
    int seconds = 0;
    for (int s = 0; s < sets; ++s) {
        Set& set = log.addSet();
        set.mPoolLength = log.mPool;
        set.Laps = 2 * draw.between(1, 16);
        set.Strokes = draw.between(12, 24);
        const int duration = set.Laps * draw.between(26, 45);
        set.Duration = clock(duration);
        log.TotalLengths += set.Laps;
        seconds += duration + draw.between(15, 90);
    }
    log.Calories = log.TotalLengths * draw.between(15, 25) / 10;
    for (auto [n, set] : log.storedSets()) {
        set->Calk = log.CalK();
    }
    setTotal(log, seconds);
    return log;
}

// The pool watch's stopwatch: splits only.
inline Log chronoLog(Draws& draw, int user, int start) {
    Log log = poolWatchLog(user, start, QStringLiteral("Chrono"));
    const int splits = draw.between(3, 10);
    int seconds = 0;
    for (int s = 0; s < splits; ++s) {
        Set& set = log.addSet();
        const int duration = draw.between(40, 400);
        set.Duration = clock(duration);
        seconds += duration;
    }
    setTotal(log, seconds);
    return log;
}

// Notes as the master log holds them after a load, which trims the blanks at their commas.
inline const std::array<QString, 6>& noteTexts() {
    static const std::array<QString, 6> notes{
        QStringLiteral("Kraul mit Paddles"),
        QStringLiteral("4x100,Pause 20 s"),
        QStringLiteral("müde nach der Arbeit"),
        QStringLiteral("Technik: Ellbogen hoch,Blick nach unten"),
        QStringLiteral("Wettkampfvorbereitung,Bahn 3"),
        QStringLiteral("Brust und Rücken im Wechsel"),
    };
    return notes;
}

inline const std::array<QString, 4>& strokeTypes() {
    static const std::array<QString, 4> strokes{QStringLiteral("Free"), QStringLiteral("Back"),
                                                QStringLiteral("Breast"), QStringLiteral("Fly")};
    return strokes;
}

// A session typed in by hand: stroke types and notes, calories per length of the log.
inline Log typedLog(Draws& draw, int user, int start) {
    Log log = poolLog(draw, user, start);
    log.Version = 0;
    for (auto [n, set] : log.storedSets()) {
        set->StrokeType = strokeTypes()[std::size_t(draw.between(0, 3))];
        if (draw.oneIn(2)) {
            set->Notes = noteTexts()[std::size_t(draw.between(0, 5))];
        }
    }
    return log;
}

// An edit in the set table: a stroke type and a note changed, the total worked out again.
inline void edit(Draws& draw, Log& log) {
    log.Edited = QStringLiteral("Edited");
    int seconds = 0;
    for (auto [n, set] : log.storedSets()) {
        if (draw.oneIn(3)) {
            set->StrokeType = strokeTypes()[std::size_t(draw.between(1, 3))];
        }
        if (draw.oneIn(3)) {
            set->Notes = noteTexts()[std::size_t(draw.between(0, 5))];
        }
        seconds += set->DurationSecs();
    }
    log.setTotalDurationSecs(seconds);
    for (auto [n, set] : log.storedSets()) {
        set->Calk = log.CalK();
    }
}

}  // namespace tenyear

// The ten years from `firstYear` on.
inline Store tenYearStore(int firstYear = kFirstYear) {
    using namespace tenyear;
    Store store;
    Draws draw;
    const QDate first(firstYear, 1, 1);
    const QDate end(firstYear + kYears, 1, 1);
    for (QDate date = first; date < end; date = date.addDays(1)) {
        std::array<Log, 2> logs;
        int count = 0;
        const int weekday = date.dayOfWeek();  // 1 Monday .. 7 Sunday
        const int morning = 6 * 3600 + draw.between(0, 5400);
        if (weekday == 1 || weekday == 3 || weekday == 5 || weekday == 6) {
            logs[std::size_t(count++)] = heartRateLog(draw, morning);
            if (draw.oneIn(8)) {
                logs[std::size_t(count++)] = poolLog(draw, 1, 18 * 3600 + draw.between(0, 3600));
            }
        } else if (weekday == 2 || weekday == 4) {
            logs[std::size_t(count++)] = poolLog(draw, 2, morning);
        } else if (date.weekNumber() % 2 == 0) {
            logs[std::size_t(count++)] = chronoLog(draw, 3, morning + 3 * 3600);
        } else {
            logs[std::size_t(count++)] = typedLog(draw, 3, morning + 3 * 3600);
        }
        for (int i = 0; i < count; ++i) {
            Log& log = logs[std::size_t(i)];
            if (draw.oneIn(12)) {
                edit(draw, log);
            }
            if (draw.oneIn(40)) {
                log.Edited = QStringLiteral("Deleted");
            }
            store.addLog(date, std::move(log));
        }
    }
    return store;
}

}  // namespace lanewise::bench
