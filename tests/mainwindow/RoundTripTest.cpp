// A store filled by every way in (a heart-rate download and a memory-image upload from the
// simulated pods, an import of each of the four layouts, New Session, and an edit of each kind
// of log) is exported to CSV by the export's own writer and imported into an empty store: every
// log comes back with the figures the file carries. The parts run on their own cores, as the
// main window drives them.
#include "support/LogBuilder.h"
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
#include "newsession/NewSessionRules.h"
#include "podsim/HrLogs.h"
#include "podsim/ImageRings.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogWriter.h"
#include "store/StoreRule.h"

#include <gtest/gtest.h>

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
// set's, as every way in settles them.
QStringList differences(const Log& sent, const Log& back) {
    QStringList out;
    const auto differ = [&out](const char* what, bool same) {
        if (!same) {
            out << what;
        }
    };
    differ("User", sent.User == back.User);
    differ("LogTime", sent.LogTime == back.LogTime);
    differ("LogType", sent.LogType == back.LogType);
    differ("mPool", sent.mPool == back.mPool);
    differ("TotalDuration", sent.TotalDuration == back.TotalDuration);
    differ("Calories", sent.Calories == back.Calories);
    differ("TotalLengths", sent.TotalLengths == back.TotalLengths);
    differ("Version", sent.Version == back.Version);
    differ("Edited", sent.Edited == back.Edited);
    differ("OriginalDuration", sent.OriginalDuration == back.OriginalDuration);
    std::vector<const Set*> a;
    std::vector<const Set*> b;
    forEachSet(sent, [&a](const Set& set) { a.push_back(&set); });
    forEachSet(back, [&b](const Set& set) { b.push_back(&set); });
    differ("set count", a.size() == b.size());
    for (std::size_t n = 0; n < std::min(a.size(), b.size()); ++n) {
        const Set& x = *a[n];
        const Set& y = *b[n];
        const auto setDiffers = [&](const char* what, bool same) {
            if (!same) {
                out << QStringLiteral("set %1 %2").arg(n + 1).arg(QLatin1String(what));
            }
        };
        setDiffers("Duration", x.Duration == y.Duration);
        setDiffers("Strokes", x.Strokes == y.Strokes);
        setDiffers("Laps", x.Laps == y.Laps);
        setDiffers("mPoolLength", x.mPoolLength == y.mPoolLength);
        setDiffers("Calk", x.Calk == y.Calk);
        setDiffers("StrokeType", x.StrokeType == y.StrokeType);
        setDiffers("Notes", x.Notes == y.Notes);
        setDiffers("RestTime", x.RestTime == y.RestTime);
        setDiffers("HeartRate", x.HeartRate == y.HeartRate);
        setDiffers("LapDur", x.LapDur == y.LapDur);
        setDiffers("minHR", x.minHR == y.minHR);
        setDiffers("maxHR", x.maxHR == y.maxHR);
        setDiffers("avgHR", x.avgHR == y.avgHR);
        setDiffers("settype", x.settype == y.settype);
    }
    return out;
}

class RoundTrip : public SimLinkTest {
protected:
    // Downloads the watch's logs through the simulated pod in command mode.
    void download() {
        podsim::hr::Header header;
        header.sets = 2;
        podsim::hr::LogBuilder swim(header);
        for (int l = 0; l < 4; ++l) {
            swim.lap(245 + l, 12 + l);
        }
        swim.heartRate(130, 131, 132, 133);
        swim.set({.lengths = 4,
                  .minutes = 2,
                  .seconds = 5,
                  .restSeconds = 30,
                  .calories = 40,
                  .minHR = 110,
                  .maxHR = 150,
                  .avgHR = 130});
        for (int l = 0; l < 2; ++l) {
            swim.lap(250, 13);
        }
        swim.heartRate(140, 141, 142, 143);
        swim.set({.lengths = 2,
                  .minutes = 1,
                  .restMinutes = 1,
                  .calories = 25,
                  .minHR = 120,
                  .maxHR = 160,
                  .avgHR = 140});
        podsim::hr::placeLog(pod.watch(), 10, swim.build());

        podsim::hr::Header stopwatchHeader;
        stopwatchHeader.day = 18;
        stopwatchHeader.hour = 18;
        podsim::hr::LogBuilder stopwatch(stopwatchHeader);
        stopwatch.heartRate(90, 95, 100, 105);
        stopwatch.set({.minutes = 6, .typeCode = 0x82, .minHR = 90, .maxHR = 105, .avgHR = 97});
        podsim::hr::placeLog(pod.watch(), 20, stopwatch.build());

        hrdownload::FlashImage image;
        ASSERT_TRUE(hrdownload::readFlash(link, image).ok());
        const hrdownload::DecodeResult decoded = hrdownload::decodeFlash(image, store);
        ASSERT_EQ(decoded.newLogs.size(), 2u);
    }

    // Uploads the logs from an older pod's memory image, as the upload window takes it: the
    // port opened, DTR pulsed, the image received tick by tick, checked, scanned and merged.
    void upload(const std::vector<podsim::ImageLog>& logs) {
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
        imageupload::ImportValidLogs(
            store, imageupload::scanImage(checked.working, checked.version, checked.user),
            {kStrokes, 1});
    }

    // A pool swim whose three sets count 65,537 lengths: the merge keeps the first two, whose
    // 65,534 a log holds, and the pod's count of all three.
    static podsim::ImageLog podSwimOf65537Lengths() {
        return {.date = QDate(2012, 5, 17),
                .hour = 7,
                .minute = 30,
                .calories = 564,
                .sets = {{0, 20, 16, 32767, 18}, {0, 25, 0, 32767, 275}, {0, 1, 0, 3, 4}}};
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
            rows[1][11] = "kick,then pull";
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
        edit(placeOf(QDate(2012, 5, 18), LogKind::Chrono),
             [](std::vector<QStringList>& rows) { rows[1][1] = "00/02/30"; });
        edit(placeOf(QDate(2014, 5, 18), LogKind::HRChrono),
             [](std::vector<QStringList>& rows) { rows[0][11] = "threshold"; });
    }

    // The store as File > Export Data writes it, then File > Import Data of that file in a
    // fresh data folder.
    Store exportedAndImported(bool metric, csvimport::ImportResult& result) {
        QTemporaryDir dir;
        const QString path = dir.filePath("LanewiseProExport.csv");
        EXPECT_TRUE(
            masterlog::writeTo(path, store, metric, masterlog::StrokeColumn::AsStored).ok());
        Store fresh;
        result = csvimport::importFile(path, fresh, annsContext());
        return fresh;
    }

    void expectEveryLogBack(bool metric) {
        SCOPED_TRACE(metric ? "exported in metres" : "exported in yards");
        csvimport::ImportResult result;
        const Store back = exportedAndImported(metric, result);
        EXPECT_FALSE(result.refused());
        EXPECT_EQ(result.skippedRows, 0);
        EXPECT_EQ(result.droppedTails, 0);
        EXPECT_EQ(result.ImportedCount, store.logCount());
        EXPECT_EQ(back.logCount(), store.logCount());
        store.forEachLog([&back](const LogPlace& place, const Log& sent) {
            const Log* returned = back.log(place);
            ASSERT_NE(returned, nullptr) << place.year << "/" << place.dayOfYear << "/"
                                         << place.index << " " << sent.LogType.toStdString();
            EXPECT_EQ(differences(sent, *returned).join(", ").toStdString(), "")
                << place.year << "/" << place.dayOfYear << "/" << place.index << " "
                << sent.LogType.toStdString();
        });
        // Written again, the same file.
        EXPECT_EQ(
            masterlog::render(back, metric, masterlog::StrokeColumn::AsStored).toStdString(),
            masterlog::render(store, metric, masterlog::StrokeColumn::AsStored).toStdString());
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
            {.date = QDate(2012, 5, 18),
             .hour = 18,
             .minute = 5,
             .stopwatch = true,
             .sets = {{0, 1, 10}, {0, 2, 0}}},
            {.date = QDate(2012, 5, 19),
             .hour = 6,
             .minute = 0,
             .pool = 25,
             .yards = true,
             .calories = 300,
             .sets = {{0, 10, 0, 20, 15}, {0, 12, 0, 24, 14}}}});
    importEachLayout();
    // Notes with a comma, which the layout splits into fields; the blanks at the commas are
    // not kept by the layout, whose reader trims each piece.
    enterSession("cool down,easy");
    // Each kind's logs, one of each edited.
    for (const LogKind kind :
         {LogKind::Swim, LogKind::SwimHR, LogKind::Chrono, LogKind::HRChrono}) {
        int logs = 0;
        store.forEachLog([&](const LogPlace&, const Log& log) { logs += hasKind(log, kind); });
        EXPECT_GT(logs, 0) << word(kind).toStdString();
    }
    editEachKind();
    ASSERT_EQ(store.logCount(), 10);
    for (const bool metric : {true, false}) {
        expectEveryLogBack(metric);
    }
}

}  // namespace
}  // namespace lanewise::testing
