#include "FuzzSupport.h"

#include "model/WatchLimits.h"

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace lanewise::fuzz {

void useOwnFolders() {
    static std::unique_ptr<QTemporaryDir> folder;
    if (folder) {
        return;
    }
    folder = std::make_unique<QTemporaryDir>();
    qputenv("XDG_DATA_HOME", QDir(folder->path()).filePath("data").toUtf8());
    qputenv("XDG_CONFIG_HOME", QDir(folder->path()).filePath("config").toUtf8());
}

void fail(const char* what, const QByteArray& detail) {
    const QByteArray shown = detail.left(4000);
    std::fprintf(stderr, "%s\n", what);
    std::fwrite(shown.constData(), 1, static_cast<std::size_t>(shown.size()), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

bool wellFormed(const QByteArray& document) {
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return !reader.hasError();
}

namespace {

QString durationText(FuzzedDataProvider& input) {
    const auto part = [&input](int most) { return input.ConsumeIntegralInRange<int>(0, most); };
    return QStringLiteral("%1:%2:%3")
        .arg(part(3))
        .arg(part(59), 2, 10, QLatin1Char('0'))
        .arg(part(59), 2, 10, QLatin1Char('0'));
}

Set generatedSet(FuzzedDataProvider& input, double pool) {
    Set set;
    set.Duration = durationText(input);
    set.mPoolLength = pool;
    set.StrokeType = input.PickValueInArray({"Free", "Back", "Breast", "Fly", "IM", ""});
    set.Notes = QString::fromStdString(input.ConsumeRandomLengthString(12));
    set.RestTime = input.ConsumeBool() ? QStringLiteral("0:30") : QString();
    set.settype = input.PickValueInArray({"SwimHR", "Drill", "HRChrono", "Raw", ""});
    set.Calk = input.ConsumeIntegralInRange<int>(0, 40000);
    const int laps = input.ConsumeIntegralInRange<int>(0, 40);
    for (int i = 0; i < laps; ++i) {
        LapTimes lap;
        // Eighths of a second, as the lap record counts them.
        lap.LapSecs = input.ConsumeIntegralInRange<int>(0, 32767) / 8.0;
        lap.Strokes = input.ConsumeIntegralInRange<int>(0, 32767);
        lap.mPoolLength = static_cast<std::int32_t>(pool);
        lap.AvgStrokes = lap.Strokes;
        set.LapDur.push_back(lap);
    }
    // Mostly up to a hundred lengths, now and then the most a set record holds (the workout
    // document writes a node for each).
    const bool most = input.ConsumeIntegral<quint8>() == 255;
    set.Laps = laps > 0 ? laps
               : most   ? static_cast<int>(watchlimits::kMostSetLengths)
                        : input.ConsumeIntegralInRange<int>(0, 100);
    set.Strokes = input.ConsumeIntegralInRange<int>(0, static_cast<int>(watchlimits::kMostStrokes));
    const int samples = input.ConsumeIntegralInRange<int>(0, 64);
    for (int i = 0; i < samples; ++i) {
        set.HeartRate.push_back({input.ConsumeIntegralInRange<int>(0, 255)});
    }
    set.minHR = input.ConsumeIntegralInRange<int>(0, 255);
    set.maxHR = input.ConsumeIntegralInRange<int>(0, 255);
    set.avgHR = input.ConsumeIntegralInRange<int>(0, 255);
    return set;
}

}  // namespace

Store generatedStore(FuzzedDataProvider& input) {
    Store store;
    const int logs = input.ConsumeIntegralInRange<int>(1, 4);
    for (int l = 0; l < logs && input.remaining_bytes() > 0; ++l) {
        Log log;
        log.User = input.ConsumeIntegralInRange<int>(1, 3);
        log.LogType = input.PickValueInArray({"Swim", "SwimHR", "Chrono", "HRChrono"});
        log.LogTime = QStringLiteral("%1:%2:00")
                          .arg(input.ConsumeIntegralInRange<int>(0, 23), 2, 10, QLatin1Char('0'))
                          .arg(input.ConsumeIntegralInRange<int>(0, 59), 2, 10, QLatin1Char('0'));
        log.TotalDuration = durationText(input);
        log.OriginalDuration = log.TotalDuration;
        log.Edited = input.PickValueInArray({"New", "Edited"});
        log.Version = input.ConsumeIntegralInRange<int>(0, 255);
        // Whole metres or yards of a pool, or open water.
        log.mPool = input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 100)
                                        : input.ConsumeIntegralInRange<int>(10, 60) * 0.9144;
        log.Calories = input.ConsumeIntegralInRange<int>(0, 32767);
        const int sets = input.ConsumeIntegralInRange<int>(0, 5);
        for (int s = 0; s < sets; ++s) {
            log.addSet(generatedSet(input, log.mPool));
            log.TotalLengths += log.setno.back()->Laps;
        }
        const int year = input.ConsumeIntegralInRange<int>(2000, 2030);
        const int day = input.ConsumeIntegralInRange<int>(1, 365);
        store.addLog(year, day, std::move(log));
    }
    return store;
}

}  // namespace lanewise::fuzz
