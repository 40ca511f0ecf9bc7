#include "StoreFixtures.h"

#include "platform/Numbers.h"
#include "store/MasterLogFormat.h"
#include "support/Golden.h"

#include <QFile>

namespace lanewise::testing {

Log makeLog(int user, const QString& time, const QString& type, double pool,
            const QString& status) {
    Log log;
    log.User = user;
    log.LogTime = time;
    log.LogType = type;
    log.mPool = pool;
    log.TotalDuration = "00:30:00";
    log.Calories = 250;
    log.TotalLengths = 40;
    log.Version = 7;
    log.Edited = status;
    log.OriginalDuration = "00:30:00";
    return log;
}

Set poolSet(const QString& duration, int strokes, int laps, const QString& stroke,
            const QString& notes) {
    Set set;
    set.Duration = duration;
    set.Strokes = strokes;
    set.Laps = laps;
    set.StrokeType = stroke;
    set.Notes = notes;
    return set;
}

void addLaps(Set& set, std::initializer_list<std::pair<double, int>> laps) {
    for (const auto& [secs, strokes] : laps) {
        LapTimes lap;
        lap.LapSecs = secs;
        lap.Strokes = strokes;
        set.LapDur.push_back(lap);
    }
}

void addSamples(Set& set, std::initializer_list<int> samples) {
    for (int hr : samples) {
        set.HeartRate.push_back(HeartRate{hr});
    }
}

void finishLog(Log& log) {
    for (auto& slot : log.setno) {
        if (slot) {
            slot->mPoolLength = log.mPool;
            slot->Calk = log.CalK();
            for (LapTimes& lap : slot->LapDur) {
                lap.mPoolLength = toInt32(log.mPool);
            }
        }
    }
}

namespace {

void add(Store& store, int year, int day, Log log) {
    finishLog(log);
    ASSERT_TRUE(store.addLog(year, day, std::move(log)));
}

}  // namespace

Store everyKindStore() {
    Store store;

    // 29/2/2008: a heart-rate log whose sets carry laps and samples, laps alone, samples
    // alone; notes with a comma, and notes holding the tail marker's own word.
    Log hr = makeLog(1, "18:05:10", "SwimHR", 25, "Edited");
    hr.TotalDuration = "00:32:40";
    hr.Calories = 410;
    hr.OriginalDuration = "00:33:00";
    Set& warm = hr.addSet(poolSet("00:08:00", 17, 20));
    addLaps(warm, {{35.125, 17}, {34.5, 17}, {36, 18}});
    addSamples(warm, {120, 124, 127, 131, 129, 126});
    warm.avgHR = 126;
    warm.maxHR = 131;
    warm.minHR = 120;
    warm.RestTime = "1:30";
    warm.settype = "Interval";
    Set& back = hr.addSet(poolSet("00:04:10", 19, 10, "Back", "tired,slow"));
    addLaps(back, {{31.75, 18}, {32.5, 19}});
    back.RestTime = "0:45";
    back.settype = "Normal";
    Set& easy = hr.addSet(poolSet("00:02:00", 0, 0, "Free", "see,STARTOFLAPDATA"));
    addSamples(easy, {118, 121, 125});
    easy.avgHR = 121;
    easy.maxHR = 125;
    easy.minHR = 118;
    add(store, 2008, 60, hr);

    // 1/3/2009: a stopwatch log with laps and no samples.
    Log chrono = makeLog(3, "06:00:00", "Chrono", 50, "New");
    Set& split = chrono.addSet(poolSet("00:01:10", 0, 2, "Fly"));
    addLaps(split, {{33.875, 0}, {36.125, 0}});
    add(store, 2009, 60, chrono);

    // 5/3/2009: six logs of one date, time and status, told apart by the user, by set 1
    // coming again, and by the rows of logs without sets.
    Log a = makeLog(1, "07:30:00", "Swim", 25, "New");
    a.addSet(poolSet("00:10:00", 15, 20, "Free", "warm up"));
    a.addSet(poolSet("00:12:30", 18, 24, "Breast", "kick,then pull"));
    a.addSet(poolSet("00:03:00", 20, 6, "IM", "word,"));
    add(store, 2009, 64, a);
    Log b = makeLog(2, "07:30:00", "Swim", 25, "New");
    b.addSet(poolSet("00:06:00", 14, 12));
    add(store, 2009, 64, b);
    Log c = makeLog(2, "07:30:00", "Swim", 25, "New");
    c.addSet(poolSet("00:05:00", 16, 10));
    c.addSet(poolSet("00:05:30", 16, 10));
    add(store, 2009, 64, c);
    Log d = makeLog(2, "07:30:00", "Swim", 25, "New");
    d.TotalLengths = 0;
    add(store, 2009, 64, d);
    Log e = makeLog(2, "07:30:00", "Swim", 25, "New");
    e.TotalLengths = 0;
    add(store, 2009, 64, e);
    Log f = makeLog(2, "07:30:00", "Swim", 25, "New");
    f.addSet(poolSet("00:07:00", 15, 14));
    add(store, 2009, 64, f);

    // 19/7/2010: open water, and a deleted log on the same day.
    Log open = makeLog(1, "10:00:00", "Swim", 1, "New");
    open.TotalLengths = 1500;
    open.addSet(poolSet("00:28:00", 1200, 1500, "Free", "lake"));
    add(store, 2010, 200, open);
    Log gone = makeLog(1, "17:00:00", "Swim", 25, "Deleted");
    gone.addSet(poolSet("00:04:00", 15, 8));
    add(store, 2010, 200, gone);

    // 10/1/2011: a pool of 25 yards and the empty status of an old file.
    Log yards = makeLog(2, "12:15:00", "Swim", 22.86, "");
    yards.addSet(poolSet("00:09:00", 14, 20, "Free", "Müde"));
    add(store, 2011, 10, yards);

    // 31/12/2012 and 31/12/2100: the last day of a leap year, the last year of the store.
    Log late = makeLog(3, "23:00:00", "HRChrono", 25, "New");
    Set& pulse = late.addSet(poolSet("00:01:00", 0, 2));
    addSamples(pulse, {140, 150, 160, 170});
    pulse.avgHR = 155;
    pulse.maxHR = 170;
    pulse.minHR = 140;
    add(store, 2012, 366, late);
    Log last = makeLog(1, "08:00:00", "Swim", 33.33, "New");
    last.addSet(poolSet("00:02:00", 12, 4));
    add(store, 2100, 365, last);
    return store;
}

QString rowText(const RowSpec& r) {
    const QStringList fields{r.user,     r.date, r.time, r.type, r.pool,      "",
                             "00:30:00", "250",  "40",   "1000", r.setNumber, r.setDuration,
                             r.strokes,  r.laps, "75",   "40",   "30",        r.stroke,
                             "",         "",     "",     "",     "7",         r.status,
                             "00:30:00", r.notes};
    return fields.join(',') + r.tail;
}

QByteArray fileOf(const QStringList& rows, bool olderHeader) {
    QByteArray bytes = olderHeader ? masterlog::kOlderHeader : masterlog::kHeader;
    bytes += '\n';
    for (const QString& row : rows) {
        bytes += row.toUtf8();
        bytes += '\n';
    }
    return bytes;
}

QByteArray golden(const QString& name) {
    return goldenBytes(QStringLiteral("store"), name);
}

::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name) {
    return matchesGoldenFile(actual, QStringLiteral("store"), name);
}

}  // namespace lanewise::testing
