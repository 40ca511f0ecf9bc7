// A store filled by every way in (a heart-rate download and a memory-image upload from the
// simulated pods, an import of each of the four layouts, New Session, and an edit of each kind
// of log) is exported to CSV by the export's own writer, in metres and in yards, and imported
// into an empty store: every field of the file is the store's as written in that unit, and
// every log comes back with the figures the file carries. The downloaded logs are first held
// against what the simulated watch recorded. The parts run on their own cores, as the main
// window drives them.
#include "support/FieldMismatches.h"
#include "support/LogBuilder.h"
#include "support/MasterLogRowsCheck.h"
#include "support/SimLink.h"

#include "edit/Commit.h"
#include "hrdownload/FlashReading.h"
#include "hrdownload/LogDecoder.h"
#include "imageupload/ImageMerge.h"
#include "imageupload/ImageReception.h"
#include "imageupload/ImageScan.h"
#include "imageupload/PodImage.h"
#include "import/CsvImport.h"
#include "logtext/EditRules.h"
#include "logtext/LogFilter.h"
#include "logtext/SetRows.h"
#include "model/LogKinds.h"
#include "model/Units.h"
#include "newsession/NewSessionRules.h"
#include "podsim/HrLogs.h"
#include "podsim/ImageRings.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace lanewise::testing {
namespace {

const QStringList kStrokes{"", "Free", "Fly", "Back", "Breast", "Drill"};

// The reception's view, which these tests do not look at.
struct UnseenReception : imageupload::ReceptionView {
    void setLabel(imageupload::ReceptionText, int) override {}
    void setBar(qint64) override {}
    void showReceiving() override {}
};

csvimport::ImportContext annsContext() {
    csvimport::ImportContext context;
    context.UserNumber = 1;
    context.User1 = "Ann";
    context.User2 = "Ben";
    context.User3 = "Cat";
    context.dateOrder = "d/m/y";
    return context;
}

QByteArray lines(std::initializer_list<QByteArray> rows) {
    QByteArray text;
    for (const QByteArray& row : rows) {
        text += row + "\n";
    }
    return text;
}

// The figures a log carries in the master log's layout. A set's day and year are no column of
// it; a set's pool length and a lap's are the log's column, and a lap's average strokes are its
// set's, as every way in settles them. Notes come back as the file gives them.
FieldMismatches differences(const QString& where, const Log& sent, const Log& back) {
    FieldMismatches out;
    out.compare(where, "User", sent.User, back.User);
    out.compare(where, "LogTime", sent.LogTime, back.LogTime);
    out.compare(where, "LogType", sent.LogType, back.LogType);
    out.compare(where, "mPool", sent.mPool, back.mPool);
    out.compare(where, "TotalDuration", sent.TotalDuration, back.TotalDuration);
    out.compare(where, "Calories", sent.Calories, back.Calories);
    out.compare(where, "TotalLengths", sent.TotalLengths, back.TotalLengths);
    out.compare(where, "Version", sent.Version, back.Version);
    out.compare(where, "Edited", sent.Edited, back.Edited);
    out.compare(where, "OriginalDuration", sent.OriginalDuration, back.OriginalDuration);
    std::vector<const Set*> a;
    std::vector<const Set*> b;
    forEachSet(sent, [&a](const Set& set) { a.push_back(&set); });
    forEachSet(back, [&b](const Set& set) { b.push_back(&set); });
    out.compare(where, "set count", a.size(), b.size());
    for (std::size_t n = 0; n < std::min(a.size(), b.size()); ++n) {
        const Set& x = *a[n];
        const Set& y = *b[n];
        const QString set = where + QStringLiteral(" set %1").arg(n + 1);
        out.compare(set, "Duration", x.Duration, y.Duration);
        out.compare(set, "Strokes", x.Strokes, y.Strokes);
        out.compare(set, "Laps", x.Laps, y.Laps);
        out.compare(set, "mPoolLength", x.mPoolLength, y.mPoolLength);
        out.compare(set, "Calk", x.Calk, y.Calk);
        out.compare(set, "StrokeType", x.StrokeType, y.StrokeType);
        out.compare(set, "Notes", notesAsRead(x.Notes), y.Notes);
        out.compare(set, "RestTime", x.RestTime, y.RestTime);
        out.compare(set, "minHR", x.minHR, y.minHR);
        out.compare(set, "maxHR", x.maxHR, y.maxHR);
        out.compare(set, "avgHR", x.avgHR, y.avgHR);
        out.compare(set, "settype", x.settype, y.settype);
        out.compare(set, "lap count", x.LapDur.size(), y.LapDur.size());
        for (std::size_t l = 0; l < std::min(x.LapDur.size(), y.LapDur.size()); ++l) {
            const QString lap = set + QStringLiteral(" lap %1").arg(l + 1);
            out.compare(lap, "LapSecs", x.LapDur[l].LapSecs, y.LapDur[l].LapSecs);
            out.compare(lap, "Strokes", x.LapDur[l].Strokes, y.LapDur[l].Strokes);
            out.compare(lap, "mPoolLength", x.LapDur[l].mPoolLength, y.LapDur[l].mPoolLength);
            out.compare(lap, "AvgStrokes", x.LapDur[l].AvgStrokes, y.LapDur[l].AvgStrokes);
        }
        out.compare(set, "sample count", x.HeartRate.size(), y.HeartRate.size());
        for (std::size_t h = 0; h < std::min(x.HeartRate.size(), y.HeartRate.size()); ++h) {
            out.compare(set + QStringLiteral(" sample %1").arg(h + 1), "HR", x.HeartRate[h].HR,
                        y.HeartRate[h].HR);
        }
    }
    return out;
}

// A set as the heart-rate watch records it: its laps (time in eighths of a second, strokes),
// its heart-rate samples, four to a record, and the set record that ends it.
struct WatchSet {
    std::vector<std::pair<int, int>> laps;
    std::vector<quint8> samples;
    podsim::hr::SetRecord record;
    QString settype;  // what the record's type code names
};

struct WatchLog {
    int slot = 0;
    podsim::hr::Header header;
    std::vector<WatchSet> sets;
    QString type;  // the log's type as the download names it
};

QString clockText(int hours, int minutes, int seconds) {
    return QString::asprintf("%02d:%02d:%02d", hours, minutes, seconds);
}

// The logs on the watch: a pool swim in metres, one in yards with laps at odd eighths, and a
// stopwatch log without laps.
std::vector<WatchLog> watchLogs() {
    podsim::hr::Header swim;
    podsim::hr::Header yards;
    yards.day = 19;
    yards.hour = 6;
    yards.minute = 5;
    yards.second = 40;
    yards.durationMinutes = 12;
    yards.durationSeconds = 7;
    yards.unit = 1;
    yards.user = 2;
    podsim::hr::Header stopwatch;
    stopwatch.day = 18;
    stopwatch.hour = 18;
    return {
        {.slot = 10,
         .header = swim,
         .sets = {{.laps = {{245, 12}, {246, 13}, {247, 14}, {248, 15}},
                   .samples = {130, 131, 132, 133},
                   .record = {.lengths = 4,
                              .minutes = 2,
                              .seconds = 5,
                              .restSeconds = 30,
                              .calories = 40,
                              .minHR = 110,
                              .maxHR = 150,
                              .avgHR = 130},
                   .settype = "SwimHR"},
                  {.laps = {{250, 13}, {250, 13}},
                   .samples = {140, 141, 142, 143},
                   .record = {.lengths = 2,
                              .minutes = 1,
                              .restMinutes = 1,
                              .calories = 25,
                              .minHR = 120,
                              .maxHR = 160,
                              .avgHR = 140},
                   .settype = "SwimHR"}},
         .type = "SwimHR"},
        {.slot = 20,
         .header = stopwatch,
         .sets =
             {{.samples = {90, 95, 100, 105},
               .record = {.minutes = 6, .typeCode = 0x82, .minHR = 90, .maxHR = 105, .avgHR = 97},
               .settype = "HRChrono"}},
         .type = "HRChrono"},
        {.slot = 30,
         .header = yards,
         .sets = {{.laps = {{243, 17}, {251, 18}, {259, 16}},
                   .samples = {150, 152, 151, 149, 148, 147, 146, 145},
                   .record = {.lengths = 3,
                              .minutes = 1,
                              .seconds = 33,
                              .typeCode = 0x81,
                              .restMinutes = 2,
                              .restSeconds = 15,
                              .calories = 33,
                              .minHR = 140,
                              .maxHR = 155,
                              .avgHR = 149},
                   .settype = "Drill"}},
         .type = "SwimHR"},
    };
}

QByteArray watchLogBytes(const WatchLog& given) {
    podsim::hr::Header header = given.header;
    header.sets = int(given.sets.size());
    podsim::hr::LogBuilder log(header);
    for (const WatchSet& set : given.sets) {
        for (const auto& [eighths, strokes] : set.laps) {
            log.lap(eighths, strokes);
        }
        for (std::size_t k = 0; k + 3 < set.samples.size(); k += 4) {
            log.heartRate(set.samples[k], set.samples[k + 1], set.samples[k + 2],
                          set.samples[k + 3]);
        }
        log.set(set.record);
    }
    return log.build();
}

// How a downloaded log differs from what the watch recorded.
FieldMismatches downloadDifferences(const QString& where, const WatchLog& given, const Log& log,
                                    const LogPlace& place) {
    const podsim::hr::Header& h = given.header;
    const double pool = h.unit != 0 ? h.pool * units::kYardsToMetres : double(h.pool);
    int calories = 0;
    int lengths = 0;
    for (const WatchSet& set : given.sets) {
        calories += set.record.calories;
        lengths += set.record.lengths;
    }
    FieldMismatches out;
    out.compare(where, "User", h.user & 3, log.User);
    out.compare(where, "LogTime", clockText(h.hour, h.minute, h.second), log.LogTime);
    const QString duration = clockText(h.durationHours, h.durationMinutes, h.durationSeconds);
    out.compare(where, "TotalDuration", duration, log.TotalDuration.text());
    out.compare(where, "OriginalDuration", duration, log.OriginalDuration);
    out.compare(where, "LogType", given.type, log.LogType);
    out.compare(where, "Edited", QStringLiteral("New"), log.Edited);
    out.compare(where, "mPool", pool, log.mPool);
    out.compare(where, "Calories", calories, log.Calories);
    out.compare(where, "TotalLengths", lengths, log.TotalLengths);
    out.compare(where, "set count", given.sets.size(), std::size_t(log.setUpperBound()));
    for (std::size_t n = 0; n < given.sets.size(); ++n) {
        const Set* set = log.set(int(n) + 1);
        const QString at = where + QStringLiteral(" set %1").arg(n + 1);
        if (!set) {
            out.note(at, "set", "a set", "none");
            continue;
        }
        const WatchSet& w = given.sets[n];
        const podsim::hr::SetRecord& r = w.record;
        int strokes = 0;
        for (const auto& lap : w.laps) {
            strokes += lap.second;
        }
        // The set's strokes are its laps' average, in whole strokes.
        strokes = w.laps.empty() ? 0 : strokes / int(w.laps.size());
        out.compare(at, "Laps", r.lengths, set->Laps);
        out.compare(at, "Duration", clockText(r.hours, r.minutes, r.seconds), set->Duration.text());
        out.compare(at, "RestTime", QString::asprintf("%02d:%02d", r.restMinutes, r.restSeconds),
                    set->RestTime.text());
        out.compare(at, "Calories", r.calories, set->Calories());
        out.compare(at, "Strokes", strokes, set->Strokes);
        out.compare(at, "minHR", r.minHR, set->minHR);
        out.compare(at, "maxHR", r.maxHR, set->maxHR);
        out.compare(at, "avgHR", r.avgHR, set->avgHR);
        out.compare(at, "settype", w.settype, set->settype);
        out.compare(at, "mPoolLength", pool, set->mPoolLength);
        out.compare(at, "dayofyear", place.dayOfYear, set->dayofyear);
        out.compare(at, "year", place.year, set->year);
        out.compare(at, "lap count", w.laps.size(), set->LapDur.size());
        for (std::size_t l = 0; l < std::min(w.laps.size(), set->LapDur.size()); ++l) {
            const QString lap = at + QStringLiteral(" lap %1").arg(l + 1);
            const LapTimes& got = set->LapDur[l];
            out.compare(lap, "LapSecs", w.laps[l].first / 8.0, got.LapSecs);
            out.compare(lap, "Strokes", w.laps[l].second, got.Strokes);
            out.compare(lap, "mPoolLength", std::int32_t(pool), got.mPoolLength);
            out.compare(lap, "AvgStrokes", strokes, got.AvgStrokes);
        }
        out.compare(at, "sample count", w.samples.size(), set->HeartRate.size());
        for (std::size_t k = 0; k < std::min(w.samples.size(), set->HeartRate.size()); ++k) {
            out.compare(at + QStringLiteral(" sample %1").arg(k + 1), "HR",
                        std::int32_t(w.samples[k]), set->HeartRate[k].HR);
        }
    }
    return out;
}

// A log of the older pod's memory image, and how many of its sets the store keeps of it.
struct ImageLogGiven {
    podsim::ImageLog log;
    std::size_t keptSets = 0;
};

// How an uploaded log differs from what the older pod's image holds: a pool swim's pool is in
// metres, a stopwatch log has no pool, calories or lengths, and every set takes the first
// stroke of the list and its log's calories a length.
FieldMismatches imageDifferences(const QString& where, const ImageLogGiven& given, const Log& log) {
    const podsim::ImageLog& image = given.log;
    const bool pool = !image.stopwatch;
    const double metres = !pool         ? 0.0
                          : image.yards ? image.pool * units::kYardsToMetres
                                        : image.pool;
    int seconds = 0;
    int lengths = 0;
    for (const podsim::ImageSet& set : image.sets) {
        seconds += set.hours * 3600 + set.minutes * 60 + set.seconds;
        lengths += set.laps;
    }
    const QString duration = clockText(seconds / 3600, seconds / 60 % 60, seconds % 60);
    FieldMismatches out;
    out.compare(where, "LogTime", clockText(image.hour, image.minute, 0), log.LogTime);
    out.compare(where, "LogType", QString(pool ? "Swim" : "Chrono"), log.LogType);
    out.compare(where, "TotalDuration", duration, log.TotalDuration.text());
    out.compare(where, "OriginalDuration", duration, log.OriginalDuration);
    out.compare(where, "Edited", QStringLiteral("New"), log.Edited);
    out.compare(where, "Version", 0x1E, log.Version);
    out.compare(where, "mPool", metres, log.mPool);
    out.compare(where, "Calories", pool ? image.calories : 0, log.Calories);
    out.compare(where, "TotalLengths", pool ? lengths : 0, log.TotalLengths);
    out.compare(where, "set count", given.keptSets, std::size_t(std::max(log.setUpperBound(), 0)));
    for (std::size_t n = 0; n < given.keptSets; ++n) {
        const Set* set = log.set(int(n) + 1);
        const QString at = where + QStringLiteral(" set %1").arg(n + 1);
        if (!set) {
            out.note(at, "set", "a set", "none");
            continue;
        }
        const podsim::ImageSet& i = image.sets[n];
        out.compare(at, "Duration", clockText(i.hours, i.minutes, i.seconds), set->Duration.text());
        out.compare(at, "Laps", pool ? i.laps : 0, set->Laps);
        out.compare(at, "Strokes", pool ? i.strokes : 0, set->Strokes);
        out.compare(at, "mPoolLength", metres, set->mPoolLength);
        out.compare(at, "StrokeType", kStrokes[1], set->StrokeType);
        out.compare(at, "Calk", log.CalK(), set->Calk);
    }
    return out;
}

class RoundTrip : public SimLinkTest {
protected:
    // Downloads the watch's logs through the simulated pod in command mode; each comes into
    // the store as the watch recorded it.
    void download() {
        const std::vector<WatchLog> given = watchLogs();
        for (const WatchLog& log : given) {
            podsim::hr::placeLog(pod.watch(), log.slot, watchLogBytes(log));
        }
        hrdownload::FlashImage image;
        ASSERT_TRUE(hrdownload::readFlash(link, image).ok());
        const hrdownload::DecodeResult decoded = hrdownload::decodeFlash(image, store);
        ASSERT_EQ(decoded.newLogs.size(), given.size());
        for (const WatchLog& log : given) {
            const hrdownload::SlotResult* slot = decoded.slot(log.slot);
            ASSERT_NE(slot, nullptr) << log.slot;
            const Log* stored = store.log(slot->place);
            ASSERT_NE(stored, nullptr) << log.slot;
            const QString where = QStringLiteral("watch slot %1").arg(log.slot);
            EXPECT_EQ(downloadDifferences(where, log, *stored, slot->place).text(), "");
        }
    }

    // Uploads the logs from an older pod's memory image, as the upload window takes it: the
    // port opened, DTR pulsed, the image received tick by tick, checked, scanned and merged.
    void upload(const std::vector<ImageLogGiven>& given) {
        std::vector<podsim::ImageLog> logs;
        for (const ImageLogGiven& log : given) {
            logs.push_back(log.log);
        }
        podsim::PodSimulator older;
        older.setMode(podsim::PodMode::MemoryImage);
        older.setImageRing(podsim::buildRing(logs));
        older.setImageVersion(0x1E);
        SimTransport port(clock, older);
        port.configure(kImageLine);
        ASSERT_EQ(port.open(), TransportStatus::Ok);
        port.setDtr(true);
        port.setDtr(false);
        port.close();
        ASSERT_EQ(port.open(), TransportStatus::Ok);
        imageupload::ReceptionState reception;
        UnseenReception view;
        bool whole = false;
        for (int tick = 0; tick < 10 && !whole; ++tick) {
            pause(500000);
            whole = imageupload::receptionTick(reception, port, view);
        }
        ASSERT_TRUE(whole);
        const imageupload::Received received =
            imageupload::completeReception(reception, port, view);
        ASSERT_TRUE(received.whole);
        const imageupload::CheckedImage checked = imageupload::checkImage(received.image);
        ASSERT_TRUE(checked.passed);
        const std::vector<LogPlace> added = imageupload::ImportValidLogs(
            store, imageupload::scanImage(checked.working, checked.version, checked.user),
            {kStrokes, 1});
        ASSERT_EQ(added.size(), given.size());
        for (std::size_t n = 0; n < given.size(); ++n) {
            const Log* log = store.log(added[n]);
            ASSERT_NE(log, nullptr);
            const QString where = QStringLiteral("image log %1").arg(n + 1);
            EXPECT_EQ(imageDifferences(where, given[n], *log).text(), "");
        }
    }

    // A pool swim whose three sets count 65,537 lengths: the merge keeps the first two, whose
    // 65,534 a log holds, and the pod's count of all three.
    static ImageLogGiven podSwimOf65537Lengths() {
        return {{.date = QDate(2012, 5, 17),
                 .hour = 7,
                 .minute = 30,
                 .calories = 564,
                 .sets = {{0, 20, 16, 32767, 18}, {0, 25, 0, 32767, 275}, {0, 1, 0, 3, 4}}},
                2};
    }

    void importFile(const QByteArray& text) {
        const csvimport::ImportResult result = csvimport::importBytes(text, store, annsContext());
        ASSERT_FALSE(result.refused()) << int(result.refusal);
        EXPECT_EQ(result.skippedRows, 0);
        EXPECT_EQ(result.ImportedCount, 1);
    }

    void importEachLayout() {
        importFile(
            lines({"Date,Name,Dist(M),Dist(Yards),Laps,Time,Calories,Av stroke, Av Speed,"
                   "Efficiency, Swim Rating, Set Number, Set Date, Time,Laps,Distance(M), "
                   "Distance(Y),Strokes,Speed,Efficiency,Strokerate",
                   "x,Ann", "12/05/2010,Ann,1000,1094,40,0.45.10,300,,,,,Set 1,,0.20.00,20,,,18,,,",
                   "12/05/2010,Ann,1000,1094,40,0.45.10,300,,,,,Set 2,,0.25.10,20,,,16,,,"}));
        importFile(lines(
            {"Lanewise export", "owner,1",
             "a,b,05/07/"
             "2012,d,07:30:00,Swim,25,yd,0:30:00,200,40,,,0:15:00,12,500,,,,,,,,Back,easy",
             "a,b,05/07/2012,d,07:30:00,Swim,25,yd,0:30:00,200,40,,,0:15:00,14,450,,,,,,,,,easy,"
             "kick"}));
        importFile(lines(
            {masterlog::kHeader,
             "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,1,0:05:00,12,2,0,0,0,Free,,,,,12,"
             "New,0:10:00,warm up,STARTOFLAPDATA,130,150,110,999,0:30,swim,1,2,31.5,12,30,11,120,"
             "250,0",
             "2,5/3/2012,10:00:00,SwimHR,25,,0:10:00,100,4,100,2,0:05:00,14,2,0,0,0,Back,,,,,12,"
             "New,0:10:00,kick, drill ,STARTOFLAPDATA,15,0,0,1,,,0,-1,29,14"}));
        importFile(lines(
            {masterlog::kOlderHeader,
             "3,1/2/2011,09:00:00,Swim,33.33,,0:40:00,250,30,1000,1,0:20:00,16,15,0,0,0,Breast,"
             "long,,,,7,New",
             "3,1/2/2011,09:00:00,Swim,33.33,,0:40:00,250,30,1000,2,0:20:00,17,15,0,0,0,,,,,,7,"
             "New"}));
    }

    void enterSession(const QString& notes) {
        newsession::SaveForm form;
        form.date = QDate(2013, 1, 10);
        form.time = QTime(6, 45);
        form.poolText = "25";
        const newsession::RowInputs in{.poolText = "25", .calk = 3000};
        form.rows.push_back(newsession::addedRow(1, QTime(0, 10, 0), "16", "14", "Fly", in));
        form.rows.push_back(newsession::addedRow(2, QTime(0, 12, 30), "20", "15", "Free", in));
        form.rows[1][11] = notes;
        ASSERT_TRUE(newsession::sessionFits(form));
        std::vector<LogEntry> entries = newsession::logEntriesOf(form);
        ASSERT_TRUE(newsession::fileEntry(store, entries));
    }

    // The set table's rows of the log as it shows them, changed as the user would, and
    // committed as the Save button does, through a copy the store's rule keeps.
    void edit(const LogPlace& place, const std::function<void(std::vector<QStringList>&)>& cells,
              std::optional<edit::LapTableEdit> laps = std::nullopt) {
        Log* log = store.log(place);
        ASSERT_NE(log, nullptr);
        const logview::RowSettings settings{.strokeNames = kStrokes};
        std::vector<QStringList> rows;
        std::vector<int> numbers;
        for (auto [n, set] : log->storedSets()) {
            rows.push_back(
                logview::setRow(logfilter::rowForm(logfilter::Key::All, *log), n, set, settings)
                    .texts);
            numbers.push_back(n);
        }
        cells(rows);
        edit::CommitInputs in;
        in.poolCell = logview::poolDetailsRow(*log, true, "Pool")[1];
        in.startTime = log->LogTime;
        in.restTime = "00:01:00";
        for (std::size_t r = 0; r < rows.size(); ++r) {
            in.rows.push_back({numbers[r], rows[r]});
        }
        in.laps = std::move(laps);
        Log committed = *log;
        edit::commitEdits(committed, in);
        ASSERT_TRUE(storerule::keepsEdit(*log, committed));
        *log = std::move(committed);
    }

    // The first log of the day of that kind.
    LogPlace placeOf(const QDate& date, LogKind kind) {
        const Day* day = store.day(date);
        EXPECT_NE(day, nullptr) << date.toString().toStdString();
        for (int i = 0; day && i < int(day->logentry.size()); ++i) {
            if (hasKind(day->logentry[std::size_t(i)], kind)) {
                return {date.year(), date.dayOfYear(), i};
            }
        }
        ADD_FAILURE() << "no log of the kind on " << date.toString().toStdString();
        return {};
    }

    void editEachKind() {
        edit(placeOf(QDate(2010, 5, 12), LogKind::Swim), [](std::vector<QStringList>& rows) {
            rows[0][2] = "22";
            rows[1][11] = "kick,then\npull";
        });
        const LogPlace heartRateSwim = placeOf(QDate(2014, 5, 17), LogKind::SwimHR);
        edit::LapTableEdit laps{1, {}};
        for (const QStringList& cells : edit::lapRows(*store.log(heartRateSwim)->set(1), true)) {
            laps.rows.push_back({cells, int(laps.rows.size())});
        }
        edit::mergeLap(laps.rows, 0, 25);
        edit(
            heartRateSwim,
            [](std::vector<QStringList>& rows) { rows[0][11] = "drill,STARTOFLAPDATA"; }, laps);
        edit(placeOf(QDate(2012, 5, 18), LogKind::Chrono), [](std::vector<QStringList>& rows) {
            rows[0][11] = "Wende\nüben";
            rows[1][1] = "00/02/30";
        });
        edit(placeOf(QDate(2014, 5, 18), LogKind::HRChrono),
             [](std::vector<QStringList>& rows) { rows[0][11] = "threshold\nthen steady"; });
    }

    // The store as File > Export Data writes it, in metres or in yards: every field of the
    // file is the store's; then File > Import Data of that file in a fresh data folder brings
    // every log back with the figures the file carries.
    void expectEveryLogBack(bool metric) {
        SCOPED_TRACE(metric ? "exported in metres" : "exported in yards");
        QTemporaryDir dir;
        const QString path = dir.filePath("LanewiseProExport.csv");
        ASSERT_TRUE(
            masterlog::writeTo(path, store, metric, masterlog::StrokeColumn::AsStored).ok());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(rowsAgainstStore(bytes, store, metric).text(), "");

        Store back;
        const csvimport::ImportResult result = csvimport::importFile(path, back, annsContext());
        EXPECT_FALSE(result.refused());
        EXPECT_EQ(result.skippedRows, 0);
        EXPECT_EQ(result.droppedTails, 0);
        EXPECT_EQ(result.ImportedCount, store.logCount());
        EXPECT_EQ(back.logCount(), store.logCount());
        store.forEachLog([&back](const LogPlace& place, const Log& sent) {
            const QString where = placeText(place) + QLatin1Char(' ') + sent.LogType;
            const Log* returned = back.log(place);
            ASSERT_NE(returned, nullptr) << where.toStdString();
            EXPECT_EQ(differences(where, sent, *returned).text(), "");
        });
        // Written again, the same file.
        EXPECT_EQ(masterlog::render(back, metric, masterlog::StrokeColumn::AsStored).toStdString(),
                  bytes.toStdString());
    }

    Store store;
};

TEST_F(RoundTrip, APodsLogCountingMoreLengthsThanTwoBytesHoldComesBackWhole) {
    upload({podSwimOf65537Lengths()});
    const Log* uploaded = store.log({2012, 138, 0});
    ASSERT_NE(uploaded, nullptr);
    EXPECT_EQ(uploaded->TotalLengths, 65537);
    EXPECT_NE(uploaded->set(2), nullptr);
    EXPECT_EQ(uploaded->set(3), nullptr);
    expectEveryLogBack(true);
}

TEST_F(RoundTrip, EveryWayInComesBackWithTheFiguresTheFileCarries) {
    download();
    upload({podSwimOf65537Lengths(),
            {{.date = QDate(2012, 5, 18),
              .hour = 18,
              .minute = 5,
              .stopwatch = true,
              .sets = {{0, 1, 10}, {0, 2, 0}}},
             2},
            {{.date = QDate(2012, 5, 19),
              .hour = 6,
              .minute = 0,
              .pool = 25,
              .yards = true,
              .calories = 300,
              .sets = {{0, 10, 0, 20, 15}, {0, 12, 0, 24, 14}}},
             2}});
    importEachLayout();
    // Notes with a comma, which the layout splits into fields; the blanks at the commas are
    // not kept by the layout, whose reader trims each piece. Notes pasted from several lines
    // are in the edits, with and without a comma, in plain ASCII and not.
    enterSession("cool down,easy\nthen über 200");
    // Each kind's logs, one of each edited.
    for (const LogKind kind :
         {LogKind::Swim, LogKind::SwimHR, LogKind::Chrono, LogKind::HRChrono}) {
        int logs = 0;
        store.forEachLog([&](const LogPlace&, const Log& log) { logs += hasKind(log, kind); });
        EXPECT_GT(logs, 0) << word(kind).toStdString();
    }
    editEachKind();
    ASSERT_EQ(store.logCount(), 11);
    for (const bool metric : {true, false}) {
        expectEveryLogBack(metric);
    }
}

}  // namespace
}  // namespace lanewise::testing
