// The rows the writer makes of what the store keeps are rows the reader reads: a log is kept
// only while rowsFit says so, and the log it refuses would give the reader a row too long.
// Each case fills one field of the widest kind, every other field at its widest too, up to
// the reader's longest line and one step past it.

#include "StoreFixtures.h"

#include "model/WatchLimits.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

#include <gtest/gtest.h>
#include <QByteArrayView>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <utility>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

constexpr std::int32_t kWidestInt = std::numeric_limits<std::int32_t>::min();
// The widest digits of a lap time a lap record holds, and of any double: seventeen.
const double kWidestLapSeconds = std::nextafter(watchlimits::kMostLapSeconds, 0.0);
constexpr double kWidestDouble = 0.1 + 0.2;
// A character the reader makes of a byte that is not UTF-8, three bytes as written.
const QChar kWidestCharacter(0xFFFD);
// A row's date at its widest.
constexpr int kYear = 2100;
constexpr int kDay = 363;  // 29/12/2100
constexpr int kSetNumber = 2;

// A log of two sets, the second with every field at its widest; fill puts n units of the
// case's field into it.
Log widestLog(const std::function<void(Log&, Set&, int)>& fill, int n) {
    Log log;
    log.User = kWidestInt;
    log.LogTime = "127:127:127";
    log.LogType = "HRChrono";
    log.mPool = kWidestDouble;
    log.TotalDuration = "127:127:127";
    log.OriginalDuration = "127:127:127";
    log.Calories = kWidestInt;
    log.TotalLengths = static_cast<std::int32_t>(watchlimits::kMostLogLengths);
    log.Version = kWidestInt;
    log.Edited = "Deleted";
    for (int k = 1; k < kSetNumber; ++k) {
        Set& set = log.addSet();
        set.Duration = "0:01:00";
        set.Laps = 1;
    }
    Set& set = log.addSet();
    set.Duration = "127:127:127";
    set.Strokes = static_cast<std::int32_t>(watchlimits::kMostStrokes);
    set.Laps = static_cast<std::int32_t>(watchlimits::kMostSetLengths) - (kSetNumber - 1);
    set.StrokeType = "Breast";
    set.RestTime = "127:127";
    set.settype = "HRChrono";
    set.avgHR = set.maxHR = set.minHR = kWidestInt;
    set.Calk = kWidestDouble;
    fill(log, set, n);
    finishLog(log);
    set.Calk = kWidestDouble;  // its own, which the tail carries
    return log;
}

// The longest line of the file the store is written to in either unit, its end not counted.
qsizetype longestLine(const Store& store) {
    qsizetype longest = 0;
    for (const bool metric : {true, false}) {
        const QByteArray bytes = masterlog::render(store, metric);
        qsizetype start = 0;
        while (start < bytes.size()) {
            const qsizetype end = bytes.indexOf('\n', start);
            longest = std::max(longest, end - start);
            start = end + 1;
        }
    }
    return longest;
}

Store storeOf(Log log) {
    Store store;
    store.addLog(kYear, kDay, std::move(log));
    return store;
}

// The most units of the field whose rows are no longer than the reader's line.
int mostThatFit(const std::function<void(Log&, Set&, int)>& fill, int unitBytes) {
    const qsizetype empty = longestLine(storeOf(widestLog(fill, 0)));
    int n = static_cast<int>((masterlog::kLongestLine - empty) / unitBytes);
    while (longestLine(storeOf(widestLog(fill, n + 1))) <= masterlog::kLongestLine) {
        ++n;
    }
    while (n > 0 && longestLine(storeOf(widestLog(fill, n))) > masterlog::kLongestLine) {
        --n;
    }
    return n;
}

TEST(MasterLogRowBounds, TheWidestLogTheStoreKeepsReadsBackWholeAndOneStepMoreIsRefused) {
    const auto widest = [](int n) { return QString(n, kWidestCharacter); };
    const struct {
        const char* name;
        std::function<void(Log&, Set&, int)> fill;
        int unitBytes;
    } cases[] = {
        {"notes of characters a byte that is not UTF-8 becomes",
         [&](Log&, Set& set, int n) { set.Notes = widest(n); }, 3},
        {"a log's type of such characters, on each of its rows",
         [&](Log& log, Set&, int n) { log.LogType = widest(n); }, 3},
        {"a stroke type, rest time and set type of such characters",
         [&](Log&, Set& set, int n) { set.StrokeType = set.RestTime = set.settype = widest(n); },
         9},
        {"heart-rate samples beside the most lap records, each with the widest figures",
         [](Log&, Set& set, int n) {
             set.LapDur.assign(
                 watchlimits::kMostLapRecords,
                 LapTimes{.LapSecs = kWidestLapSeconds,
                          .Strokes = static_cast<std::int32_t>(watchlimits::kMostStrokes)});
             set.HeartRate.assign(static_cast<std::size_t>(n), HeartRate{150});
         },
         4},
    };
    for (const auto& c : cases) {
        const int n = mostThatFit(c.fill, c.unitBytes);
        // Every other field at its widest leaves room for the case's field.
        ASSERT_GT(n, 0) << c.name;
        const Log fits = widestLog(c.fill, n);
        const Log beyond = widestLog(c.fill, n + 1);
        ASSERT_TRUE(storerule::past(fits, storerule::Bound::LapRecords).empty()) << c.name;
        EXPECT_TRUE(masterlog::rowsFit(fits)) << c.name;
        EXPECT_FALSE(masterlog::rowsFit(beyond)) << c.name;
        // The widest set as one about to join the log.
        const auto joining = [](Log log) {
            const Set set = *log.set(kSetNumber);
            log.setno.pop_back();
            return std::pair{log, set};
        };
        const auto [fitsBefore, fitting] = joining(fits);
        EXPECT_TRUE(masterlog::rowFits(fitsBefore, fitting)) << c.name;
        const auto [beyondBefore, notFitting] = joining(beyond);
        EXPECT_FALSE(masterlog::rowFits(beyondBefore, notFitting)) << c.name;
        EXPECT_LE(longestLine(storeOf(fits)), masterlog::kLongestLine) << c.name;
        for (const bool metric : {true, false}) {
            const QByteArray file = masterlog::render(storeOf(fits), metric);
            const masterlog::LoadResult read = masterlog::parse(file, fixedDraw(0));
            EXPECT_TRUE(read.readWhole()) << c.name << " " << metric;
            EXPECT_EQ(masterlog::render(read.store, metric), file) << c.name << " " << metric;
        }
        // The log refused is one whose row the reader would not read.
        const masterlog::LoadResult refused =
            masterlog::parse(masterlog::render(storeOf(beyond), true), fixedDraw(0));
        const masterlog::LoadResult refusedInYards =
            masterlog::parse(masterlog::render(storeOf(beyond), false), fixedDraw(0));
        EXPECT_GT(refused.skippedRows + refusedInYards.skippedRows, 0) << c.name;
    }
}

}  // namespace
