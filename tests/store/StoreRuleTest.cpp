// One rule of what the store keeps, and every way into the store asking it: a log past each
// of its bounds is refused by each way that can carry it (the import, New Session, the edit
// tables, a download, the image merge), and kept whole by the master log's reader unless its
// rows could not be read back.
#include "hrdownload/WatchImage.h"
#include "support/LogBuilder.h"

#include "edit/Commit.h"
#include "hrdownload/LogDecoder.h"
#include "imageupload/ImageMerge.h"
#include "import/CsvImport.h"
#include "logtext/EditRules.h"
#include "model/LogEntry.h"
#include "model/WatchLimits.h"
#include "newsession/NewSessionRules.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace lanewise::testing {
namespace {

using storerule::Bound;
using storerule::Bounds;
using storerule::Way;

constexpr int kYear = 2014;
constexpr int kDay = 137;

// A pool swim of two sets, and a heart-rate swim whose first set has three lap records.
Log swim() {
    return makeLog({.time = "07:30:00",
                    .duration = "00:21:00",
                    .lengths = 20,
                    .calories = 200,
                    .sets = {{.laps = 8, .duration = "00:10:00", .strokes = 14, .rest = "00:30"},
                             {.laps = 12, .duration = "00:10:00", .strokes = 16}},
                    .originalDuration = "00:21:00"});
}
Log heartRateSwim() {
    Log log = swim();
    log.LogType = "SwimHR";
    Set& set = *log.set(1);
    set.LapDur = makeSet({.lapTimes = {{30.04, 15}, {31.57, 15}, {31.27, 15}}}).LapDur;
    set.Laps = 3;
    return log;
}

// The ways in, one bit each.
enum Ways : unsigned {
    Import = 1,
    NewSession = 2,
    Edit = 4,
    Download = 8,
    Merge = 16,
};

// The figures of a log as the tables show them: set rows of duration, lengths, strokes,
// stroke and notes.
std::vector<QStringList> setCells(const Log& log) {
    std::vector<QStringList> rows;
    for (auto [n, set] : log.storedSets()) {
        QStringList cells(newsession::kColumns);
        cells[0] = Str(n);
        cells[1] = set->Duration;
        cells[2] = Str(set->Laps);
        cells[4] = Str(set->Strokes);
        cells[newsession::kStrokeColumn] = set->StrokeType;
        cells[11] = set->Notes;
        rows.push_back(cells);
    }
    return rows;
}

// Each way, given the log past a bound, says whether it refused it.
bool importRefuses(const Log& past, const std::optional<QByteArray>& file, Bounds bounds) {
    Store store;
    Store written;
    written.addLog(kYear, kDay, past);
    const csvimport::ImportResult result = csvimport::importBytes(
        file.value_or(masterlog::render(written, true, masterlog::StrokeColumn::AsStored)), store,
        csvimport::ImportContext{});
    bool stored = false;
    store.forEachLog([&](const LogPlace&, const Log& log) {
        stored = stored || !storerule::past(log, bounds).empty();
    });
    return !result.refused() && result.skippedRows > 0 && !stored;
}

// New Session's form with the log's set rows.
newsession::SaveForm sessionForm(const Log& log) {
    newsession::SaveForm form;
    form.date = QDate(kYear, 5, 17);
    form.time = QTime(7, 0);
    form.poolText = "25";
    form.rows = setCells(log);
    return form;
}

bool newSessionRefuses(const Log& past) {
    return !newsession::sessionFits(sessionForm(past));
}

// What the edit tables commit of the stored log before once they show past's figures.
Log edited(const Log& before, const Log& past) {
    edit::CommitInputs in;
    in.poolCell = "25";
    in.startTime = before.LogTime;
    in.restTime = "00:01:00";
    for (const QStringList& cells : setCells(past)) {
        in.rows.push_back({cells.value(0).toInt(), cells});
    }
    if (past.set(1) && !past.set(1)->LapDur.empty()) {
        edit::LapTableEdit laps{1, {}};
        const std::size_t stored = before.set(1)->LapDur.size();
        for (const QStringList& cells : edit::lapRows(*past.set(1), true)) {
            const int lap = int(laps.rows.size());
            laps.rows.push_back({cells, std::size_t(lap) < stored ? lap : -1});
        }
        in.laps = laps;
    }
    Log committed = before;
    edit::commitEdits(committed, in);
    return committed;
}

bool editRefuses(const Log& before, const Log& past) {
    return !storerule::keepsEdit(before, edited(before, past));
}

// The merge's rows of the log, one a set, each with the log's figures: whether the store
// holds none past the bounds and none with all the log's sets.
bool mergeRefuses(const Log& past, const QString& stroke, Bounds bounds) {
    std::vector<LogEntry> rows;
    for (auto [n, set] : past.storedSets()) {
        LogEntry row;
        row.User = past.User;
        row.LogDate = QDate(kYear, 5, 17);
        row.LogTime = past.LogTime;
        row.LogType = past.LogType;
        row.Pool = past.mPool;
        row.TotalDuration = past.TotalDuration;
        row.TotalLengths = past.TotalLengths;
        row.Nset = n;
        row.Duration = set->Duration;
        row.Laps = set->Laps;
        row.Strokes = set->Strokes;
        rows.push_back(row);
    }
    Store store;
    imageupload::ImportValidLogs(store, rows, {{"", stroke}, 1});
    bool kept = false;
    store.forEachLog([&](const LogPlace&, const Log& log) {
        int sets = 0;
        forEachSet(log, [&sets](const Set&) { ++sets; });
        kept = kept || !storerule::past(log, bounds).empty() || sets == int(rows.size());
    });
    return !kept;
}

bool downloadRefuses(const podsim::hr::LogBuilder& log, const hrdownload::DecodeStyle& style) {
    Store store;
    const auto result = hrdownload::decodeFlash(imageWith({{4, log}}), store, style);
    return result.slot(4) && result.slot(4)->outcome == hrdownload::SlotOutcome::TooLong &&
           store.logCount() == 0;
}

podsim::hr::LogBuilder watchLog(std::initializer_list<int> lengths) {
    podsim::hr::Header header;
    header.sets = int(lengths.size());
    podsim::hr::LogBuilder log(header);
    for (const int l : lengths) {
        podsim::hr::SetRecord set;
        set.lengths = l;
        set.minutes = 10;
        log.set(set);
    }
    return log;
}

TEST(StoreRule, ALogPastEachBoundIsRefusedByEveryWayInAndKeptByTheReader) {
    const QString wide(1'400'000, QChar(0xFFFD));
    // A row the import takes whose log's durations, written on every row, and a later set's
    // notes, both bytes that are not UTF-8, make the second row longer than a row can be.
    const QByteArray half(500'000, '\xFF');
    const QByteArray widening =
        QByteArray(masterlog::kHeader) + "\n1,1/1/2012,10:00:00,SwimHR,25,," + half +
        ",100,4,100,1,0:05:00,12,2,0,0,0,Free,,,,,12,New," + half +
        ",\n1,1/1/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:05:00,12,2,0,0,0,Free,,,,,12,"
        "New,0:10:00," +
        QByteArray(1'000'000, '\xFF') + "\n";
    hrdownload::DecodeStyle wideType;
    wideType.setTypes[0] = wide;
    // The one-field layout adds a set for each row of a log, whatever their count.
    QByteArray oneFieldRows = "Export\nx,1\n";
    for (int n = 0; n <= masterlog::kHighestSetNumber; ++n) {
        oneFieldRows += "a,b,1/1/2012,d,07:30:00,Swim,25,m,0:30:00,200,40,,,0:01:00,12,500\n";
    }
    const struct {
        const char* name;
        std::function<void(Log&)> past;
        bool heartRate;
        Bounds bounds;
        unsigned ways;
        std::optional<QByteArray> importFile = std::nullopt;
        std::optional<podsim::hr::LogBuilder> download = std::nullopt;
        hrdownload::DecodeStyle style = {};
        QString mergeStroke = "Free";
    } cases[] = {
        {"a set of 65,536 lengths", [](Log& log) { log.set(1)->Laps = 65'536; }, false,
         Bound::SetLengths | Bound::LogLengths, Import | NewSession | Edit | Merge},
        {"sets of 70,000 lengths together",
         [](Log& log) {
             log.set(1)->Laps = 40'000;
             log.set(2)->Laps = 30'000;
         },
         false, Bound::LogLengths, Import | NewSession | Edit | Download | Merge, std::nullopt,
         watchLog({40'000, 30'000})},
        {"a set of 32,768 strokes", [](Log& log) { log.set(1)->Strokes = 32'768; }, false,
         Bound::Strokes, Import | NewSession | Edit | Merge},
        {"a set of 128 hours", [](Log& log) { log.set(1)->Duration = "128:00:00"; }, false,
         Bound::SetDuration, Import | NewSession | Edit | Merge},
        {"a rest of 256 minutes", [](Log& log) { log.set(1)->RestTime = "256:00"; }, false,
         Bound::RestTime, Import},
        {"a log's duration no clock writes", [](Log& log) { log.TotalDuration = "0:1O:00"; }, false,
         Bound::ClockTexts, Import | Merge},
        {"a log's original duration longer than 255 sets of 127:59:59",
         [](Log& log) { log.OriginalDuration = "32639:55:46"; }, false, Bound::ClockTexts, Import},
        {"a set's duration no clock writes", [](Log& log) { log.set(1)->Duration = "0:O5:00"; },
         false, Bound::ClockTexts, Import | Merge},
        {"a rest no clock writes", [](Log& log) { log.set(1)->RestTime = "1x30"; }, false,
         Bound::ClockTexts, Import},
        {"a log counting more lengths than a pod's memory image can",
         [](Log& log) { log.TotalLengths = 255 * 32'767 + 1; }, false, Bound::LogCount, Import},
        {"a lap of 4,096 seconds", [](Log& log) { log.set(1)->LapDur[1].LapSecs = 4096; }, true,
         Bound::LapTime, Import | Edit},
        {"a lap record more than a watch's log holds",
         [](Log& log) {
             log.set(1)->LapDur.resize(watchlimits::kMostLapRecords + 1,
                                       LapTimes{30.5, 15, 25, 15});
             log.set(1)->Laps = int(watchlimits::kMostLapRecords + 1);
         },
         true, Bound::LapRecords, Import | Edit},
        {"a heart-rate sample more than a watch's log holds",
         [](Log& log) {
             log.set(1)->HeartRate.assign(watchlimits::kMostHeartRateSamples + 1, {90});
         },
         true, Bound::HeartRateSamples, Import},
        {"notes no row of the master log holds", [&](Log& log) { log.set(2)->Notes = wide; }, false,
         Bound::Rows, Import | NewSession | Edit | Download | Merge, widening, watchLog({8, 12}),
         wideType, wide},
        {"more sets than a row's set number counts",
         [](Log& log) {
             for (int n = 3; n <= masterlog::kHighestSetNumber + 1; ++n) {
                 log.putSet(n, *log.set(2));
             }
         },
         false, Bound::Rows, Import | NewSession | Edit, oneFieldRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Log before = c.heartRate ? heartRateSwim() : swim();
        ASSERT_TRUE(storerule::keeps(before, Way::Taken));
        Log past = before;
        c.past(past);
        // The rule names the bound, for every way that holds a log to it: all but a log's own
        // count for the ways that are not the import.
        EXPECT_EQ(storerule::past(past, storerule::boundsOf(Way::Imported)), c.bounds);
        EXPECT_EQ(storerule::past(past, storerule::boundsOf(Way::Taken)),
                  c.bounds - Bound::LogCount);
        // A document is refused past a watch's figures, not for the log's rows, its texts or
        // its own count, since it writes its sets', laps' and samples' figures.
        EXPECT_EQ(storerule::withinWatch(past),
                  (c.bounds - Bound::Rows - Bound::ClockTexts - Bound::LogCount).empty());
        // Built a set at a time, as the import and the merge build it, the same answer.
        Log head = past;
        head.setno.resize(1);
        bool joined = storerule::keeps(head, Way::Imported);
        for (auto [n, set] : past.storedSets()) {
            joined = joined && storerule::keepsSet(*set, Way::Imported) &&
                     storerule::keepsJoining(head, *set, Way::Imported);
            head.putSet(n, *set);
        }
        EXPECT_FALSE(joined);

        if (c.ways & Import) {
            EXPECT_TRUE(importRefuses(past, c.importFile, c.bounds)) << "import";
        }
        if (c.ways & NewSession) {
            EXPECT_TRUE(newSessionRefuses(past)) << "New Session";
        }
        if (c.ways & Edit) {
            EXPECT_TRUE(editRefuses(before, past)) << "edit";
        }
        if (c.ways & Download) {
            EXPECT_TRUE(downloadRefuses(*c.download, c.style)) << "download";
        }
        if (c.ways & Merge) {
            EXPECT_TRUE(mergeRefuses(past, c.mergeStroke, c.bounds)) << "merge";
        }
        // The reader keeps what a file holds past a watch's bounds; only a row it could not
        // read back again is refused.
        Store written;
        written.addLog(kYear, kDay, past);
        const masterlog::LoadResult read = masterlog::parse(masterlog::render(written, true));
        if (c.bounds.has(Bound::Rows)) {
            EXPECT_FALSE(read.readWhole());
            EXPECT_GT(read.skippedRows, 0);
        } else {
            EXPECT_TRUE(read.readWhole());
            ASSERT_NE(read.store.log({kYear, kDay, 0}), nullptr);
            EXPECT_EQ(storerule::past(*read.store.log({kYear, kDay, 0}), c.bounds), c.bounds);
        }
    }
    // What each way is given within the bounds, it keeps.
    EXPECT_FALSE(newSessionRefuses(swim()));
    EXPECT_FALSE(editRefuses(swim(), swim()));
    EXPECT_FALSE(downloadRefuses(watchLog({40'000, 25'535}), {}));
    EXPECT_FALSE(mergeRefuses(swim(), "Free", storerule::boundsOf(Way::Taken)));
}

// What New Session and the edit tables make, the import takes back from its export, whatever
// their sets' durations add up to: a log's total is theirs, longer than a watch's header says.
TEST(StoreRule, WhatNewSessionAndTheEditTablesMakeTheImportTakesBack) {
    Store entered;
    Log twoLongSets = swim();
    twoLongSets.set(1)->Duration = "99:99:99";  // the most the duration cell takes
    twoLongSets.set(2)->Duration = "99:00:00";
    ASSERT_FALSE(newSessionRefuses(twoLongSets));
    std::vector<LogEntry> rows = newsession::logEntriesOf(sessionForm(twoLongSets));
    ASSERT_TRUE(newsession::fileEntry(entered, rows));

    Store editedLogs;
    Log longer = swim();
    longer.set(1)->Duration = "127:00:00";
    longer.set(2)->Duration = "127:00:00";
    ASSERT_FALSE(editRefuses(swim(), longer));
    editedLogs.addLog(kYear, kDay, edited(swim(), longer));

    for (const auto& [what, store] :
         {std::pair{"New Session", &entered}, {"edited", &editedLogs}}) {
        ASSERT_EQ(store->logCount(), 1) << what;
        for (const bool metric : {true, false}) {
            SCOPED_TRACE(std::string(what) + (metric ? " metric" : " imperial"));
            Store imported;
            const csvimport::ImportResult again = csvimport::importBytes(
                masterlog::render(*store, metric, masterlog::StrokeColumn::AsStored), imported,
                csvimport::ImportContext{});
            EXPECT_EQ(again.ImportedCount, 1);
            EXPECT_EQ(again.skippedRows, 0);
            EXPECT_TRUE(masterlog::render(imported, metric) == masterlog::render(*store, metric));
        }
    }
    EXPECT_EQ(entered.log({kYear, QDate(kYear, 5, 17).dayOfYear(), 0})->TotalDuration.text(),
              "199:40:39");
    EXPECT_EQ(editedLogs.log({kYear, kDay, 0})->TotalDuration.text(), "254:01:00");
}

// What a download makes, the import takes back: the page-wise download counts a set's
// strokes as its laps' sum, past what one record counts, and such a set is within the rule.
TEST(StoreRule, ASetOfTheLapsStrokesSummedIsKeptByTheDownloadAndTheImport) {
    podsim::hr::Header header;
    header.sets = 1;
    podsim::hr::LogBuilder watch(header);
    for (int lap = 0; lap < 3; ++lap) {
        watch.lap(240, 20'000);
    }
    podsim::hr::SetRecord set;
    set.lengths = 3;
    set.minutes = 2;
    watch.set(set);
    hrdownload::DecodeStyle summed;
    summed.averageStrokes = false;
    Store downloaded;
    const auto result = hrdownload::decodeFlash(imageWith({{4, watch}}), downloaded, summed);
    ASSERT_EQ(result.newLogs.size(), 1u);
    ASSERT_EQ(downloaded.log(result.newLogs[0])->set(1)->Strokes, 60'000);

    Store imported;
    const csvimport::ImportResult again = csvimport::importBytes(
        masterlog::render(downloaded, true, masterlog::StrokeColumn::AsStored), imported,
        csvimport::ImportContext{});
    EXPECT_EQ(again.ImportedCount, 1);
    EXPECT_EQ(again.skippedRows, 0);
    // Without lap records, a set counts what one record does.
    Log alone = *downloaded.log(result.newLogs[0]);
    alone.set(1)->LapDur.clear();
    EXPECT_EQ(storerule::past(alone, storerule::kWatchBounds), Bounds(Bound::Strokes));
}

}  // namespace
}  // namespace lanewise::testing
