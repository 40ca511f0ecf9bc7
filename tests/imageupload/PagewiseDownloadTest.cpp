// The page-wise heart-rate download against the simulated pod: what it reads, what it enters
// into the store, and what a failed read leaves.
#include "support/RecordingSteps.h"
#include "support/SimLink.h"

#include "device/PodCommands.h"
#include "hrdownload/LogDecoder.h"
#include "imageupload/PagewiseDownload.h"
#include "podsim/HrLogs.h"

#include <QLoggingCategory>
#include <QTimer>

using namespace lanewise;
using namespace lanewise::podsim;
using lanewise::testing::fault;
using lanewise::testing::RecordingSteps;
using lanewise::testing::SimLinkTest;

namespace {

// Calls go into one list in the order they happen. The fixture adds the chart steps to the same
// list, so a test can check the order between saving, views and charts.
class Host : public imageupload::UploadHost {
public:
    std::vector<std::string> calls;
    void refreshCalender() override { calls.push_back("refreshCalender"); }
    void CreateMasterLog() override { calls.push_back("CreateMasterLog"); }
    void exportNewLogs(const std::vector<LogPlace>&) override { calls.push_back("export"); }
    void FindMax() override { calls.push_back("FindMax"); }
};

// The main link and its pod come from the base class; the window's own port has a second pod. The
// store and the flash image live as long as the fixture, so a second download in one test meets
// the logs the first one entered.
class PagewiseDownloadTest : public SimLinkTest {
protected:
    PagewiseDownloadTest() {
        link.setChargeLoopSwitch([this](bool on) { chargeLoop.push_back(on); });
        steps.onStep = [this](const std::string& step) { host.calls.push_back(step); };
    }
    imageupload::PagewiseResult download() {
        return imageupload::HeartRateDownload(
            {up, Flash, store, host, steps, [this] { ++failures; }});
    }
    // The flash addresses of the page reads the pod heard, each once.
    std::vector<quint32> pageReads() const {
        // Drops a read that repeats the address just before it, which is how a retry looks. A page
        // asked for again after a different one would be listed twice, so an order with returns
        // stays visible.
        std::vector<quint32> out;
        for (const auto& f : pod.frames()) {
            if (f.code == podcmd::ReadFlashPage && (out.empty() || out.back() != f.words[0])) {
                out.push_back(f.words[0]);
            }
        }
        return out;
    }
    // Slot n begins at flash address n * 256, so slot 16 is at 0x1000 and slot 1023 at 0x3FF00.
    void place(int slot, const hr::LogBuilder& log) {
        hr::placeLog(pod.watch(), slot, log.build());
    }
    // Logs are keyed by year, day of the year and an index within that day; a second log of the
    // same day would be index 1. Returns null when there is none.
    const Log* logOf(int year, int month, int day, int index = 0) const {
        return store.log({year, dayOfYear(QDate(year, month, day)), index});
    }
    static int dayOfYear(const QDate& d) { return d.dayOfYear(); }

    PodSimulator ownPod;
    SimTransport ownPort{clock, ownPod};
    // Refers to the link and the own port, so the port has to be declared before it.
    imageupload::UploadLink up{link, ownPort};
    hrdownload::FlashImage Flash;
    Store store;
    Host host;
    RecordingSteps steps;
    std::vector<bool> chargeLoop;
    int failures = 0;
};

TEST_F(PagewiseDownloadTest, TheOnePageLogOfSlot16) {
    // Date and time bytes are interleaved: 0E 07 05 1E 11 09 is year 14, hour 7, month 5, minute
    // 30, day 17, second 9. Further on, 19 is the 25 m pool, and 2D and 1E are 45 minutes and 30
    // seconds. In the set record 20 is 32 seconds, 0F the rest of 15, 30 the 48 calories, and 5A
    // 5F 5C the lowest, highest and average heart rate.
    QByteArray page = QByteArray::fromHex(
        "00000100 00000E07 051E1109 0000192D 011E0001"  // header
        "5A5C5D5F"                                      // heart-rate group
        "00012000 0C00"                                 // lap: 32 eighths, 12 strokes
        "00020100 00002080 000F3000 5A5F5C00");         // set record
    page.append(256 - page.size(), static_cast<char>(0xFF));
    pod.watch().setFlash(16 * 256, page);
    // The bytes in flash are not enough: the download picks the slots to read from the log bitmap.
    pod.watch().setLogStart(16, true);

    const auto r = download();
    ASSERT_TRUE(r.read);
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(pageReads(), std::vector<quint32>{0x1000});
    ASSERT_EQ(r.decoded.newLogs.size(), 1u);
    const Log* log = logOf(2014, 5, 17);
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->LogTime, "07:30:09");
    EXPECT_EQ(log->TotalDuration, "00:45:30");
    EXPECT_EQ(log->OriginalDuration, "00:45:30");
    EXPECT_DOUBLE_EQ(log->mPool, 25.0);
    EXPECT_EQ(log->User, 1);
    EXPECT_EQ(log->Edited, "New");
    EXPECT_EQ(log->Version, 0);
    EXPECT_EQ(log->Calories, 48);
    EXPECT_EQ(log->TotalLengths, 1);
    // Sets are numbered from 1, so entry 0 stays empty and the vector is one longer than the
    // number of sets.
    ASSERT_EQ(log->setno.size(), 2u);
    EXPECT_FALSE(log->setno[0].has_value());
    ASSERT_TRUE(log->setno[1].has_value());
    const Set& set = *log->setno[1];
    EXPECT_EQ(set.settype, "SwimHR");
    EXPECT_EQ(set.Laps, 1);
    EXPECT_EQ(set.Duration, "00:00:32");  // the set record's own duration, as stored
    EXPECT_EQ(set.RestTime, "00:15");
    // The set keeps its calories scaled by 512, unlike the log's plain 48 above.
    EXPECT_DOUBLE_EQ(set.Calk, 48.0 * 512);
    // 17 May in a common year: 31 + 28 + 31 + 30 + 17 = 137.
    EXPECT_EQ(set.dayofyear, 137);
    EXPECT_EQ(set.year, 2014);
    EXPECT_DOUBLE_EQ(set.mPoolLength, 25.0);
    EXPECT_EQ(set.minHR, 90);
    EXPECT_EQ(set.maxHR, 95);
    EXPECT_EQ(set.avgHR, 92);
    EXPECT_EQ(set.Strokes, 12);
    ASSERT_EQ(set.HeartRate.size(), 4u);
    EXPECT_EQ(set.HeartRate[0].HR, 90);
    EXPECT_EQ(set.HeartRate[3].HR, 95);
    ASSERT_EQ(set.LapDur.size(), 1u);
    EXPECT_DOUBLE_EQ(set.LapDur[0].LapSecs, 4.0);  // eighths of a second
    EXPECT_EQ(set.LapDur[0].Strokes, 12);
    EXPECT_EQ(set.LapDur[0].mPoolLength, 0);

    // The reading ran with the charge loop paused; the new log went to the master log and
    // the views before the download ended.
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"CreateMasterLog", "refreshCalender", "ProgressChart",
                                        "TechniqueChart", "MonthChart", "FindMax"}));
}

TEST_F(PagewiseDownloadTest, ALogWrappingPastSlot1023) {
    hr::Header h;
    h.sets = 2;
    hr::LogBuilder log(h);
    // Lap times are in eighths of a second: 240 is 30.0 s and 248 is 31.0 s.
    log.lap(240, 14).lap(248, 16);
    hr::SetRecord first;
    first.lengths = 2;
    first.calories = 20;
    log.set(first);
    // 130 groups of 4 samples make 520 bytes, more than two pages of 256 hold.
    for (int i = 0; i < 130; ++i) {  // samples that carry the log into a third page
        log.heartRate(100, 101, 102, static_cast<quint8>(i));
    }
    hr::SetRecord second;
    second.lengths = 7;
    second.typeCode = 0x81;
    second.calories = 30;
    log.set(second);
    // Guards the setup: if the log took fewer pages, the wrap over two pages after slot 1023 would
    // go untested.
    ASSERT_EQ(log.pages(), 3);
    place(1023, log);

    const auto r = download();
    ASSERT_TRUE(r.read);
    // The pages after slot 1023 are asked for at the start of the ring.
    EXPECT_EQ(pageReads(), (std::vector<quint32>{0x3FF00, 0x00000, 0x00100}));
    const Log* got = logOf(2014, 5, 17);
    ASSERT_NE(got, nullptr);
    ASSERT_EQ(got->setno.size(), 3u);
    const Set& s1 = *got->setno[1];
    EXPECT_EQ(s1.Laps, 2);
    EXPECT_EQ(s1.Strokes, 15);  // the laps' average
    EXPECT_DOUBLE_EQ(s1.LapDur[1].LapSecs, 31.0);
    const Set& s2 = *got->setno[2];
    EXPECT_EQ(s2.settype, "Drill");
    // No laps were recorded for this set, so the 7 comes from its set record.
    EXPECT_EQ(s2.Laps, 7);
    ASSERT_EQ(s2.HeartRate.size(), 520u);
    // The last group was written with i = 129, and its fourth value is the last of the 520.
    EXPECT_EQ(s2.HeartRate[519].HR, 129);
    // The log's totals are the sums over its sets: 20 + 30 calories here, 2 + 7 lengths below.
    EXPECT_EQ(got->Calories, 50);
    EXPECT_EQ(got->TotalLengths, 9);
}

// The kinds of the set records name the sets and the log as the whole-flash download names
// them, so a heart-rate stopwatch log is one here too.
TEST_F(PagewiseDownloadTest, SetKindsAndTheLogsTypeAreTheWholeFlashDownloads) {
    // One set per code, with one expected set name for each, and the name the whole log gets from
    // them. A drill counts as a heart-rate swim for the log, and a stopwatch set does not change a
    // log that began as a swim.
    struct Case {
        std::vector<int> codes;
        std::vector<const char*> setTypes;
        const char* logType;
    };
    const Case cases[] = {
        {{0x80}, {"SwimHR"}, "SwimHR"},
        {{0x81}, {"Drill"}, "SwimHR"},
        {{0x82}, {"HRChrono"}, "HRChrono"},
        {{0x83}, {"Raw"}, "Raw"},
        {{0x82, 0x83}, {"HRChrono", "Raw"}, "Raw"},
        {{0x80, 0x82}, {"SwimHR", "HRChrono"}, "SwimHR"},
        // A kind the records do not know keeps the one before.
        {{0x82, 0x55}, {"HRChrono", "HRChrono"}, "HRChrono"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logType);
        pod.watch() = Watch();
        // The cases share one date and one slot, so without an empty store a log from an earlier
        // case could be found at index 0 instead of this one.
        store = Store();
        hr::Header h;
        h.sets = static_cast<int>(c.codes.size());
        hr::LogBuilder log(h);
        for (const int code : c.codes) {
            hr::SetRecord set;
            set.lengths = 2;
            set.typeCode = code;
            // Laps and samples are the same for each set, which leaves the type code as the one
            // thing that varies.
            log.lap(200, 10).lap(208, 12).heartRate(90, 91, 92, 93).set(set);
        }
        place(4, log);

        const auto r = download();
        ASSERT_TRUE(r.read);
        const Log* got = logOf(2014, 5, 17);
        ASSERT_NE(got, nullptr);
        EXPECT_EQ(got->LogType, QLatin1String(c.logType));
        ASSERT_EQ(got->setno.size(), c.setTypes.size() + 1);
        for (std::size_t n = 0; n < c.setTypes.size(); ++n) {
            EXPECT_EQ(got->setno[n + 1]->settype, QLatin1String(c.setTypes[n])) << n;
        }
        // The same bytes through the whole-flash decoding.
        Store whole;
        // Decodes the pages the download just left in the flash image, into a store of its own so
        // that its log is index 0 there too.
        hrdownload::decodeFlash(Flash, whole);
        const Log* wholeLog = whole.log({2014, 137, 0});
        ASSERT_NE(wholeLog, nullptr);
        EXPECT_EQ(wholeLog->LogType, got->LogType);
    }
}

TEST_F(PagewiseDownloadTest, AKind3RecordIsSteppedOver) {
    hr::LogBuilder log;
    // A lap stands on each side of the raw block. The second is decoded correctly only if the
    // block's full length was skipped; a wrong step would land inside it.
    log.lap(200, 10).raw(QByteArray(48, '\x07')).heartRate(80, 81, 82, 83).lap(208, 12);
    hr::SetRecord set;
    set.lengths = 2;
    log.set(set);
    place(5, log);

    const auto r = download();
    ASSERT_TRUE(r.read);
    const Log* got = logOf(2014, 5, 17);
    ASSERT_NE(got, nullptr);
    const Set& s = *got->setno[1];
    ASSERT_EQ(s.LapDur.size(), 2u);
    EXPECT_EQ(s.LapDur[1].Strokes, 12);
    // Only the real samples: the block's bytes are no heart rate.
    ASSERT_EQ(s.HeartRate.size(), 4u);
    EXPECT_EQ(s.HeartRate[0].HR, 80);
    EXPECT_EQ(s.Laps, 2);
    // The average of 10 and 12 strokes; both laps must have been counted for it to be 11.
    EXPECT_EQ(s.Strokes, 11);
}

TEST_F(PagewiseDownloadTest, AFailedReadStoresNothing) {
    struct Case {
        const char* what;
        // The page addresses the pod should hear before the download gives up.
        Fault f;
        std::vector<quint32> reads;
    };
    // The count of -1 keeps the fault on for every try, so retries cannot get past it.
    Fault page = fault(FaultKind::BadCrc, 1, -1, podcmd::ReadFlashPage);
    page.address = 0x100;  // the second page of the log in slot 0
    const Case cases[] = {
        {"the bitmap", fault(FaultKind::NoEcho, 1, -1, podcmd::GetLogHeader), {}},
        {"a further page", page, {0x000, 0x100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        pod.watch() = Watch();
        // Faults that do not run out would otherwise carry over into the next case, and old frames
        // would show up in pageReads().
        pod.clearFaults();
        pod.clearFrames();
        host.calls.clear();
        chargeLoop.clear();
        failures = 0;
        hr::Header h;
        // The header's page count decides how many pages are asked for. The log itself is short,
        // but the claim of 2 makes the download go on to 0x100, where the fault waits.
        h.pages = 2;
        hr::LogBuilder log(h);
        hr::SetRecord set;
        set.lengths = 1;
        log.set(set);
        place(0, log);
        pod.addFault(c.f);

        const auto r = download();
        EXPECT_FALSE(r.read);
        EXPECT_EQ(failures, 1);
        EXPECT_EQ(pageReads(), c.reads);
        // In the second case the first page was read correctly, yet nothing of the log is entered:
        // the store is filled after the whole read has succeeded.
        EXPECT_EQ(logOf(2014, 5, 17), nullptr);
        EXPECT_TRUE(host.calls.empty());
        // The charge loop is resumed on the failure path as well; otherwise it would stay paused
        // after one bad read.
        EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    }
}

// A first page that fails ends the walk after its bitmap byte: the other log of that byte is
// still read, the log of the next byte is not.
TEST_F(PagewiseDownloadTest, AFailedFirstPageEndsTheWalkAfterItsByte) {
    // A bitmap byte covers eight slots: 8 and 10 are both in byte 1 (slots 8 to 15), 16 is in byte
    // 2. Their pages are at 0x800, 0xA00 and 0x1000.
    for (const int slot : {8, 10, 16}) {
        hr::SetRecord set;
        set.lengths = 1;
        place(slot, hr::LogBuilder().set(set));
    }
    Fault first = fault(FaultKind::BadCrc, 1, -1, podcmd::ReadFlashPage);
    first.address = 0x800;
    pod.addFault(first);

    const auto r = download();
    EXPECT_FALSE(r.read);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(pageReads(), (std::vector<quint32>{0x800, 0xA00}));
    // Slot 10's page arrived intact, but a failed walk enters none of its logs.
    EXPECT_EQ(logOf(2014, 5, 17), nullptr);
}

// What the pod had been asked for when a debug line was written.
struct PageReadsAtLines {
    // Static because a Qt message handler is a plain function pointer and cannot carry a capture.
    // The pod must be set before the handler is installed, and the handler removed before that pod
    // is gone.
    static inline const PodSimulator* pod = nullptr;
    static inline std::vector<std::pair<QString, int>> lines;
    static void handler(QtMsgType, const QMessageLogContext&, const QString& line) {
        lines.emplace_back(line, pod->framesWithCode(podcmd::ReadFlashPage));
    }
};

TEST_F(PagewiseDownloadTest, EachLogIsFoundBeforeItsFurtherPagesAreRead) {
    hr::Header h;
    h.pages = 3;
    hr::SetRecord set;
    set.lengths = 1;
    place(2, hr::LogBuilder(h).set(set));
    place(9, hr::LogBuilder().set(set));

    PageReadsAtLines::pod = &pod;
    PageReadsAtLines::lines.clear();
    // Debug lines may be filtered out by default, and the handler would then not see them.
    QLoggingCategory::setFilterRules(QStringLiteral("lanewise.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(&PageReadsAtLines::handler);
    const auto r = download();
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    // Checked after the old handler and the filter rules are back, since a failing ASSERT leaves
    // the test at once.
    ASSERT_TRUE(r.read);

    std::vector<std::pair<QString, int>> found;
    for (const auto& line : PageReadsAtLines::lines) {
        if (line.first.startsWith(QLatin1String("Log found at"))) {
            found.push_back(line);
        }
    }
    // Each line right after its log's first page: slot 2's before its pages 2 and 3.
    const std::vector<std::pair<QString, int>> expected = {
        {QStringLiteral("Log found at 512 pages read 3"), 1},
        {QStringLiteral("Log found at 2304 pages read 1"), 4}};
    EXPECT_EQ(found, expected);
}

TEST_F(PagewiseDownloadTest, ADownloadFromInsideAnotherExchangeSendsNothing) {
    place(0, hr::LogBuilder().set({}));
    std::optional<imageupload::PagewiseResult> r;
    // The late answer keeps ReadWord waiting, and the zero timer fires inside that wait, so the
    // download starts while the link is in use.
    pod.addFault(fault(FaultKind::LateData, 10000));
    QTimer::singleShot(0, [&] { r = download(); });
    EXPECT_TRUE(link.ReadWord(watchmap::LCD, 4).ok());
    // An empty result would mean that the timer did not run during the exchange and nothing was
    // tested.
    ASSERT_TRUE(r.has_value());
    EXPECT_FALSE(r->read);
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(pod.framesWithCode(podcmd::GetLogHeader), 0);
    // The refusal comes before the bracket, so the charge loop is not even paused.
    EXPECT_TRUE(chargeLoop.empty());
}

TEST_F(PagewiseDownloadTest, ASecondDownloadEntersNothingAgain) {
    hr::LogBuilder log;
    hr::SetRecord set;
    set.lengths = 3;
    log.set(set);
    place(7, log);
    ASSERT_EQ(download().decoded.newLogs.size(), 1u);
    host.calls.clear();
    const auto again = download();
    // Finding nothing new still counts as a successful read.
    EXPECT_TRUE(again.read);
    EXPECT_TRUE(again.decoded.newLogs.empty());
    EXPECT_TRUE(host.calls.empty());  // nothing new to write
    EXPECT_NE(logOf(2014, 5, 17, 0), nullptr);
    // A log entered again would have been given the next index of the same day.
    EXPECT_EQ(logOf(2014, 5, 17, 1), nullptr);
    // The watch keeps its logs: the download erases nothing.
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
}

}  // namespace
