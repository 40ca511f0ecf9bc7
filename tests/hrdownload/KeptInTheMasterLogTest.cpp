// What a download, an import and New Session give the store reads back from the master log as
// it was written, start after start: the longest row a watch log makes, and the calories of
// each set.
#include "WatchImage.h"

#include "import/CsvImport.h"
#include "model/LogEntry.h"
#include "newsession/NewSessionRules.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>
#include <QDir>

#include <vector>

namespace lanewise::testing {
namespace {

using hrdownload::decodeFlash;
using hrdownload::SlotOutcome;
using podsim::hr::LogBuilder;
using podsim::hr::SetRecord;

// The longest line of a file.
qsizetype longestLine(const QByteArray& bytes) {
    qsizetype longest = 0;
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = bytes.indexOf('\n', at);
        end = end < 0 ? bytes.size() : end;
        longest = std::max(longest, end - at);
        at = end + 1;
    }
    return longest;
}

TEST(KeptInTheMasterLog, AWatchLogOfTheWholeRingReadsBack) {
    // A header whose page count spans the ring: what its records leave of its pages is read
    // as heart-rate samples, as erased pages (0xFF) are, or as samples all through.
    struct Case {
        const char* what;
        int records;  // heart-rate records of samples 200 before the rest of the pages
        bool readsBackEqual;
    };
    const Case cases[] = {
        {"erased pages behind a few records", 3, false},  // samples of 255, repaired
        {"samples all through", (1024 * 256 - 20) / 4, true},
    };
    for (const Case& c : cases) {
        LogBuilder log;
        log.header().sets = 1;
        log.header().pages = 1024;
        for (int r = 0; r < c.records; ++r) {
            log.heartRate(200, 200, 200, 200);
        }
        Store store;
        const auto decoded = decodeFlash(imageWith({{0, log}}), store);
        ASSERT_EQ(decoded.entries.size(), 1u) << c.what;
        ASSERT_EQ(decoded.entries[0].outcome, SlotOutcome::Added) << c.what;
        const Log* watchLog = store.log(decoded.entries[0].place);
        ASSERT_NE(watchLog, nullptr);
        ASSERT_NE(watchLog->set(1), nullptr);
        const std::size_t samples = watchLog->set(1)->HeartRate.size();
        EXPECT_GT(samples, 262000u) << c.what;

        const QByteArray written = masterlog::render(store, true);
        EXPECT_GT(longestLine(written), 1024 * 1024) << c.what;
        const auto read = masterlog::parse(written, [](int lo, int) { return lo; });
        EXPECT_EQ(read.status, masterlog::LoadStatus::Loaded) << c.what;
        EXPECT_EQ(read.unreadRows(), 0) << c.what;
        const Log* readLog = read.store.log(decoded.entries[0].place);
        ASSERT_NE(readLog, nullptr) << c.what;
        ASSERT_NE(readLog->set(1), nullptr) << c.what;
        EXPECT_EQ(readLog->set(1)->HeartRate.size(), samples) << c.what;
        if (c.readsBackEqual) {
            // Written again, what was read is the row written.
            EXPECT_EQ(masterlog::render(read.store, true), written) << c.what;
            EXPECT_EQ(readLog->set(1)->HeartRate.back().HR, 200) << c.what;
        }
        // Its CSV export, the same row, comes back whole through the import.
        Store imported;
        const csvimport::ImportResult again = csvimport::importBytes(
            masterlog::render(store, true, masterlog::StrokeColumn::AsStored), imported,
            csvimport::ImportContext{});
        EXPECT_EQ(again.ImportedCount, 1) << c.what;
        EXPECT_EQ(again.skippedRows, 0) << c.what;
        EXPECT_TRUE(masterlog::render(imported, true) == written) << c.what;
    }
}

// Each set's calories, log by log.
std::vector<std::int32_t> setCalories(const Store& store) {
    std::vector<std::int32_t> calories;
    store.forEachLog([&calories](const LogPlace&, const Log& log) {
        for (const auto& set : log.setno) {
            if (set) {
                calories.push_back(set->Calories());
            }
        }
    });
    return calories;
}

TEST(KeptInTheMasterLog, ThreeStartsKeepEachSetsCaloriesByteForByte) {
    ASSERT_TRUE(ensureDataFolder());
    QFile::remove(*masterlog::masterLogPath(QString()));
    Store store;

    // Downloaded: 300 kcal over 4 lengths, then 50 over 2.
    LogBuilder watchLog;
    watchLog.header().sets = 2;
    for (int l = 0; l < 4; ++l) {
        watchLog.lap(245, 12);
    }
    watchLog.heartRate(130, 131, 132, 133);
    SetRecord first;
    first.lengths = 4;
    first.minutes = 2;
    first.calories = 300;
    watchLog.set(first);
    for (int l = 0; l < 2; ++l) {
        watchLog.lap(250, 13);
    }
    SetRecord second = first;
    second.lengths = 2;
    second.calories = 50;
    watchLog.set(second);
    const auto decoded = decodeFlash(imageWith({{10, watchLog}}), store);
    ASSERT_EQ(decoded.newLogs.size(), 1u);

    // Imported: a master log another computer wrote, with 120 kcal over 6 and 30 over 4.
    Store other;
    Log imported = makeLog({.time = "18:00:00",
                            .duration = "00:15:00",
                            .lengths = 10,
                            .calories = 150,
                            .sets = {{.laps = 6, .duration = "00:09:00", .strokes = 14},
                                     {.laps = 4, .duration = "00:06:00", .strokes = 15}},
                            .version = 3,
                            .originalDuration = "00:15:00"});
    imported.set(1)->setCalories(120);
    imported.set(2)->setCalories(30);
    other.addLog(2020, 40, imported);
    const auto importResult =
        csvimport::importBytes(masterlog::render(other, true), store, csvimport::ImportContext{});
    ASSERT_FALSE(importResult.refused());
    ASSERT_EQ(importResult.ImportedCount, 1);

    // Entered in New Session: 90 kcal over 8 lengths, then 10 over 2.
    std::vector<LogEntry> rows;
    for (const auto& [number, lengths, calories] : {std::tuple{1, 8, 90}, std::tuple{2, 2, 10}}) {
        LogEntry row;
        row.User = 1;
        row.LogDate = QDate(2021, 3, 4);
        row.LogTime = "06:30:00";
        row.LogType = "Swim";
        row.Pool = 25;
        row.TotalDuration = "00:20:00";
        row.TotalLengths = 10;
        row.Nset = number;
        row.Duration = "00:10:00";
        row.Strokes = 15;
        row.Laps = lengths;
        row.Calories = calories;
        row.StrokeType = "Free";
        rows.push_back(row);
    }
    ASSERT_TRUE(newsession::fileEntry(store, rows));

    const std::vector<std::int32_t> calories = setCalories(store);
    ASSERT_EQ(calories, (std::vector<std::int32_t>{300, 50, 120, 30, 90, 10}));
    FileGuard guard;
    ASSERT_TRUE(masterlog::save(store, QString(), true, guard).ok());
    const auto written = readFileBytes(*masterlog::masterLogPath(QString()));
    ASSERT_TRUE(written);

    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE(start);
        const auto loaded = masterlog::load(QString());
        ASSERT_EQ(loaded.status, masterlog::LoadStatus::Loaded);
        EXPECT_EQ(setCalories(loaded.store), calories);
        FileGuard startGuard;
        masterlog::noteLoad(startGuard, loaded);
        ASSERT_TRUE(masterlog::save(loaded.store, QString(), true, startGuard).ok());
        EXPECT_EQ(readFileBytes(*masterlog::masterLogPath(QString())), written);
    }
    QFile::remove(*masterlog::masterLogPath(QString()));
}

}  // namespace
// Every rest a download can make, the rest-minutes byte whole and the seconds 0 to 59, goes
// into the store, out through the CSV export and back in through the import as it was: 64
// logs of 240 sets fill the watch's 1,024 pages.
TEST(KeptInTheMasterLog, EveryRestADownloadMakesIsExportedAndImportedAsItWas) {
    constexpr int kLogs = 64;
    constexpr int kSets = 240;
    static_assert(kLogs * kSets == 256 * 60);
    podsim::Watch watch;
    for (int l = 0; l < kLogs; ++l) {
        LogBuilder log;
        log.header().sets = kSets;
        log.header().month = 1 + l / 28;
        log.header().day = 1 + l % 28;
        for (int s = 0; s < kSets; ++s) {
            const int rest = l * kSets + s;
            SetRecord set;
            set.lengths = 4;
            set.minutes = 2;
            set.restMinutes = rest / 60;
            set.restSeconds = rest % 60;
            log.set(set);
        }
        ASSERT_EQ(log.pages(), 16);
        podsim::hr::placeLog(watch, l * 16, log.build());
    }
    Store downloaded;
    const auto decoded = decodeFlash(imageOf(watch), downloaded);
    ASSERT_EQ(decoded.newLogs.size(), std::size_t(kLogs));
    const auto restsOf = [](const Store& store) {
        QStringList rests;
        store.forEachLog([&](const LogPlace&, const Log& log) {
            forEachSet(log, [&](const Set& set) { rests << set.RestTime; });
        });
        return rests;
    };
    const QStringList rests = restsOf(downloaded);
    ASSERT_EQ(rests.size(), kLogs * kSets);
    EXPECT_EQ(rests[0], "00:00");
    EXPECT_EQ(rests[0x85 * 60 + 30], "133:30");
    EXPECT_EQ(rests.last(), "255:59");

    const QByteArray exported =
        masterlog::render(downloaded, true, masterlog::StrokeColumn::AsStored);
    Store imported;
    const csvimport::ImportResult result =
        csvimport::importBytes(exported, imported, csvimport::ImportContext{});
    ASSERT_FALSE(result.refused());
    EXPECT_EQ(result.ImportedCount, kLogs);
    EXPECT_EQ(result.skippedRows, 0);
    EXPECT_EQ(restsOf(imported), rests);
    EXPECT_EQ(masterlog::render(imported, true, masterlog::StrokeColumn::AsStored), exported);
}

}  // namespace lanewise::testing
