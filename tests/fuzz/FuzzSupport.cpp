/*
 * Turns a fuzzer's bytes into log stores, texts and numbers, and gives the targets a private data
 * folder and one way to stop a run. Two builders work from the outside in, a store filled with
 * logs and each log with sets: one keeps the figures in ordinary ranges, the other takes them
 * mostly from the extreme number and duration helpers. Each draw consumes input, so the order of
 * the draws decides what a saved input means, and moving one changes the store it rebuilds. Once
 * the input runs out, draws return the low end of their range or the first value of their list.
 */
#include "FuzzSupport.h"

#include "model/WatchLimits.h"

#include <QDir>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace lanewise::fuzz {

// The static pointer keeps the folder until the process ends, since QTemporaryDir deletes its
// directory when destroyed. Later calls return at once, so a target may call this for every input,
// but the first call has to come before anything looks up the data or settings paths.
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
    // Caps the report at 4000 bytes, as a stretched input can run to many kilobytes.
    const QByteArray shown = detail.left(4000);
    std::fprintf(stderr, "%s\n", what);
    // Written by length rather than as a C string, so that a zero byte in the detail does not cut
    // it short.
    std::fwrite(shown.constData(), 1, static_cast<std::size_t>(shown.size()), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

// The reader's atEnd() also turns true on an error, so the loop ends at the first malformed spot
// and hasError() tells the two endings apart. An empty document counts as not well formed.
bool wellFormed(const QByteArray& document) {
    QXmlStreamReader reader(document);
    while (!reader.atEnd()) {
        reader.readNext();
    }
    return !reader.hasError();
}

namespace {

// Hours are unpadded, minutes and seconds take two digits: draws of 1, 5 and 9 give 1:05:09. The
// longest text is 3:59:59.
QString durationText(FuzzedDataProvider& input) {
    const auto part = [&input](int most) { return input.ConsumeIntegralInRange<int>(0, most); };
    return QStringLiteral("%1:%2:%3")
        .arg(part(3))
        .arg(part(59), 2, 10, QLatin1Char('0'))
        .arg(part(59), 2, 10, QLatin1Char('0'));
}

// Builds one set with the pool length of its log. The loops here do not check for remaining input,
// because their small bounds already limit the work.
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
        // The largest LapSecs is 32767 / 8 = 4095.875 seconds; eighths are exact in a double.
        LapTimes lap;
        // Eighths of a second, as the lap record counts them.
        lap.LapSecs = input.ConsumeIntegralInRange<int>(0, 32767) / 8.0;
        lap.Strokes = input.ConsumeIntegralInRange<int>(0, 32767);
        // The cast drops the fraction: a pool of 25 yards, 22.86 metres, is stored as 22 in the
        // lap.
        lap.mPoolLength = static_cast<std::int32_t>(pool);
        lap.AvgStrokes = lap.Strokes;
        set.LapDur.push_back(lap);
    }
    // Mostly up to a hundred lengths, now and then the most a set record holds (the workout
    // document writes a node for each).
    const bool most = input.ConsumeIntegral<quint8>() == 255;
    // With laps recorded, Laps equals the size of LapDur; without them the count stands alone. So
    // 12 laps give 12, and no laps give the record's limit when the byte above was 255, otherwise
    // 0 to 100.
    set.Laps = laps > 0 ? laps
               : most   ? static_cast<int>(watchlimits::kMostSetLengths)
                        : input.ConsumeIntegralInRange<int>(0, 100);
    set.Strokes = input.ConsumeIntegralInRange<int>(0, static_cast<int>(watchlimits::kMostStrokes));
    const int samples = input.ConsumeIntegralInRange<int>(0, 64);
    for (int i = 0; i < samples; ++i) {
        set.HeartRate.push_back({input.ConsumeIntegralInRange<int>(0, 255)});
    }
    // The three figures are drawn apart from the samples and from each other, so minHR may exceed
    // maxHR.
    set.minHR = input.ConsumeIntegralInRange<int>(0, 255);
    set.maxHR = input.ConsumeIntegralInRange<int>(0, 255);
    set.avgHR = input.ConsumeIntegralInRange<int>(0, 255);
    return set;
}

}  // namespace

// Wants one to four logs but stops once the input is used up, so an input of a single byte, spent
// on the count, gives an empty store.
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
            // Keeps the log's total in step with its sets: sets of 12 and 40 lengths add 52. It
            // has to follow addSet, because back() reads the set just added.
            log.TotalLengths += log.setno.back()->Laps;
        }
        const int year = input.ConsumeIntegralInRange<int>(2000, 2030);
        // Stops at 365 so that the day exists in common and leap years alike.
        const int day = input.ConsumeIntegralInRange<int>(1, 365);
        store.addLog(year, day, std::move(log));
    }
    return store;
}

// Two of the four selector values fall to the default, so about half the results are moderate, a
// quarter come from the list and a quarter from the whole finite range. NaN and infinity do not
// occur; anyDouble gives those.
double extremeDouble(FuzzedDataProvider& input) {
    constexpr double kMost = std::numeric_limits<double>::max();
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            // 2147483648 and -2147483649 lie just outside an Int32 at either end, which tests
            // conversions to int.
            return input.PickValueInArray<double>({0.0,
                                                   -0.0,
                                                   0.5,
                                                   1.0,
                                                   -1.0,
                                                   1.01,
                                                   25.0,
                                                   22.86,
                                                   1e7,
                                                   -1e7,
                                                   1e13,
                                                   -1.19e13,
                                                   2147483648.0,
                                                   -2147483649.0,
                                                   1e300,
                                                   -1e300,
                                                   kMost,
                                                   -kMost,
                                                   std::numeric_limits<double>::min(),
                                                   std::numeric_limits<double>::denorm_min()});
        case 1:
            // Scaled between the lowest and highest finite double, so small values are rare here.
            return input.ConsumeFloatingPoint<double>();
        default:
            return input.ConsumeFloatingPointInRange<double>(-1000.0, 1000.0);
    }
}

// Chooses among its sources in the same proportions as extremeDouble.
std::int32_t extremeInt(FuzzedDataProvider& input) {
    constexpr std::int32_t kMost = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLeast = std::numeric_limits<std::int32_t>::min();
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            // Includes the neighbours of the 8-bit and 16-bit limits, and both ends of Int32 with
            // the value next to each.
            return input.PickValueInArray<std::int32_t>({0, 1, -1, 2, 13, 14, 15, 254, 255, 256,
                                                         32767, 65535, 65536, 10000000, kMost,
                                                         kMost - 1, kLeast, kLeast + 1});
        case 1:
            return input.ConsumeIntegral<std::int32_t>();
        default:
            return input.ConsumeIntegralInRange<std::int32_t>(-300, 300);
    }
}

double anyDouble(FuzzedDataProvider& input) {
    const std::uint64_t bits = input.ConsumeIntegral<std::uint64_t>();
    double value = 0;
    // Copying the bytes keeps the exact bit pattern without breaking the aliasing rules:
    // 0x7FF0000000000000 becomes positive infinity.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {

// A duration or rest as the file may hold it: well formed, at the ends of what an Int32 of
// seconds holds, beyond it, or not a time at all.
QString extremeDurationText(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            // 596523:14:07 is 2147483647 seconds, the most an Int32 holds, and 596523:14:08 is one
            // more.
            return QString::fromLatin1(input.PickValueInArray(
                {"", "0:00:00", "0:00:01", "596523:14:07", "596523:14:08", "999999:59:59",
                 "99999999999:00:00", "-1:00:00", "0:-5:00", "1:2", "12", "::", "x", "1e300:00:00",
                 "0:59:60", "23:59:59"}));
        case 1:
            // The parts are neither padded nor limited, so a text such as -1:300:14 can come out.
            return QStringLiteral("%1:%2:%3")
                .arg(extremeInt(input))
                .arg(extremeInt(input))
                .arg(extremeInt(input));
        case 2:
            return QString::fromStdString(input.ConsumeRandomLengthString(16));
        default:
            return QStringLiteral("%1:%2").arg(extremeInt(input)).arg(extremeInt(input));
    }
}

// Fields are drawn independently and may contradict each other: Laps can be negative or differ
// from the size of LapDur, and the set's pool can differ from its log's.
Set extremeSet(FuzzedDataProvider& input, double pool) {
    Set set;
    set.Duration = extremeDurationText(input);
    set.RestTime = input.ConsumeBool() ? extremeDurationText(input) : QString();
    set.mPoolLength = input.ConsumeBool() ? pool : extremeDouble(input);
    set.StrokeType = input.PickValueInArray(
        {"Free", "free", "Back", "Breast", "Fly", "IM", "", "Drill", "Mixed"});
    set.settype = input.PickValueInArray({"SwimHR", "Drill", "HRChrono", "Raw", "Chrono", ""});
    set.Calk = extremeDouble(input);
    set.Laps = extremeInt(input);
    set.Strokes = extremeInt(input);
    // The inner draw picks the limit first, so that short lists stay common beside long ones.
    const int laps = input.ConsumeIntegralInRange<int>(0, input.ConsumeBool() ? 8 : 300);
    // Checking the remaining input keeps a large count from padding the set with laps made of
    // default draws.
    for (int i = 0; i < laps && input.remaining_bytes() > 0; ++i) {
        LapTimes lap;
        lap.LapSecs = extremeDouble(input);
        lap.Strokes = extremeInt(input);
        lap.mPoolLength = input.ConsumeBool() ? static_cast<std::int32_t>(25) : extremeInt(input);
        lap.AvgStrokes = extremeInt(input);
        set.LapDur.push_back(lap);
    }
    const int samples = input.ConsumeIntegralInRange<int>(0, input.ConsumeBool() ? 8 : 2000);
    for (int i = 0; i < samples && input.remaining_bytes() > 0; ++i) {
        // 256 is one past what a byte holds.
        set.HeartRate.push_back(
            {input.ConsumeBool() ? input.ConsumeIntegralInRange<int>(0, 256) : extremeInt(input)});
    }
    set.minHR = extremeInt(input);
    set.maxHR = extremeInt(input);
    set.avgHR = extremeInt(input);
    return set;
}

}  // namespace

Store extremeStore(FuzzedDataProvider& input) {
    Store store;
    const int logs = input.ConsumeIntegralInRange<int>(1, 6);
    for (int l = 0; l < logs && input.remaining_bytes() > 0; ++l) {
        Log log;
        // User 1 about half the time, so that several logs often belong to the same user.
        log.User = input.ConsumeBool() ? 1 : extremeInt(input);
        log.LogType =
            input.PickValueInArray({"Swim", "SwimHR", "swimhr", "Chrono", "HRChrono", ""});
        log.LogTime = input.ConsumeBool() ? QStringLiteral("07:30:00") : extremeDurationText(input);
        log.TotalDuration = extremeDurationText(input);
        log.OriginalDuration = log.TotalDuration;
        log.Edited = input.PickValueInArray({"New", "Edited", "Deleted", "deleted", ""});
        log.Version = extremeInt(input);
        log.mPool = input.ConsumeBool() ? input.PickValueInArray({25.0, 50.0, 22.86, 0.0, 1.0})
                                        : extremeDouble(input);
        log.Calories = extremeInt(input);
        // Drawn on its own rather than summed from the sets as generatedStore does, so the total
        // need not match them.
        log.TotalLengths = extremeInt(input);
        const int sets = input.ConsumeIntegralInRange<int>(0, input.ConsumeBool() ? 4 : 60);
        for (int s = 0; s < sets && input.remaining_bytes() > 0; ++s) {
            // Now and then a slot left empty between sets, as an edit can leave one.
            if (input.ConsumeIntegral<quint8>() < 16) {
                // Sixteen of the 256 byte values grow setno by one default element before the set
                // is added.
                log.setno.resize(log.setno.size() + 1);
            }
            log.addSet(extremeSet(input, log.mPool));
        }
        // Mostly one year, so that the logs meet on the charts; days at the year's ends.
        const int year = input.ConsumeBool() ? 2024 : input.ConsumeIntegralInRange<int>(1899, 2100);
        // Day 366 is 31 December in 2024, a leap year, but lies one day past the end of a common
        // year such as 2023.
        const int day = input.ConsumeBool() ? input.PickValueInArray({1, 2, 365, 366})
                                            : input.ConsumeIntegralInRange<int>(1, 366);
        store.addLog(year, day, std::move(log));
    }
    return store;
}

}  // namespace lanewise::fuzz
