// The whole heart-rate download against the simulated pod: the master log on disk, the watch
// as it is left, and what the window is told. Every case ends with every log of the watch in
// the master log or still on the watch.
#include "WatchImage.h"

#include "hrdownload/HrDownload.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

#include <deque>
#include <optional>

namespace lanewise::testing {
namespace {

using downloads::HRUPLOAD;
using downloads::HrUploadResult;
using hrdownload::ReadOutcome;
using podsim::FaultKind;

// Runs the whole download with the fixture playing both the main window and the download window,
// against a real master log in the data folder. run() returns when the download is done; on the
// way the overrides record what they are told, in order. A few fields bend a run from within:
// failWrite, lostOnDisk, closing, onProgress and answers. The outcome is then judged from the
// result, the master log read from disk again and the logs left on the simulated watch.
class HrDownloadTest : public SimLinkTest,
                       public downloads::HrDownloadWindow,
                       public downloads::HrUploadView {
protected:
    // Each test starts from an empty data folder, since a master log left by an earlier one would
    // turn its logs into known ones. The switch lambda records false for a pause of the charge
    // loop and true for its resuming.
    HrDownloadTest() {
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        link.setChargeLoopSwitch([this](bool on) { chargeLoop.push_back(on); });
    }

    // A watch of count generated logs from slot 1000 on, filling totalPages.
    std::vector<int> fill(int count, int totalPages = 0) {
        // Kept in a field because expectNoLogLost and several tests build the same logs again from
        // it. The slots run round the ring: 51 logs from slot 1000 pass 1023 and go on at 0.
        fillSpec = {.count = count, .firstSlot = 1000, .totalPages = totalPages};
        return podsim::hr::fillWatch(pod.watch(), fillSpec);
    }

    HrUploadResult run() {
        downloads::HrDownload part{
            {store, link, AutoExport, Exportcomp, exitexportbool, rIvarEmailTrue}, *this, steps};
        return HRUPLOAD(part, *this, dataFolder());
    }

    // The logs of the master log on disk.
    int logsOnDisk() const { return masterlog::load(QString()).store.logCount(); }
    // A slot counts only if its start is marked and its page still begins with two zero bytes, as
    // a log header does. An erased page reads 0xFF, so a mark left over an erased page is not
    // counted.
    int logsOnWatch() const {
        int n = 0;
        for (int slot = 0; slot < 1024; ++slot) {
            n +=
                pod.watch().logStart(slot) && pod.watch().page(slot).startsWith(QByteArray(2, '\0'))
                    ? 1
                    : 0;
        }
        return n;
    }
    // Every generated log is in the master log or still begins its slot on the watch.
    void expectNoLogLost(const std::vector<int>& firstSlots) {
        // firstSlots must come from the latest fill(), as entry i is matched with generated log i.
        // A day counts as stored if it holds any log at all, so the test with two swims on one day
        // checks the entries themselves.
        const Store disk = masterlog::load(QString()).store;
        for (std::size_t i = 0; i < firstSlots.size(); ++i) {
            const auto h = podsim::hr::ringLog(static_cast<int>(i), fillSpec, -1).header();
            const Day* day = disk.day(QDate(2000 + h.yearByte, h.month, h.day));
            const bool stored = day && !day->logentry.empty();
            const bool kept = pod.watch().logStart(firstSlots[i]);
            EXPECT_TRUE(stored || kept) << "log " << i << " at slot " << firstSlots[i];
        }
    }

    // The main window as the download sees it.
    bool writeMasterLog() override {
        // Noted before the write is tried, so a refused write is in the list too.
        calls.push_back("CreateMasterLog");
        if (failWrite) {
            return false;
        }
        if (!masterlog::save(store, QString(), true, guard).ok()) {
            return false;
        }
        if (lostOnDisk) {
            // The file written does not hold the watch log of the day, as when the reader
            // cannot read its row.
            Store disk = masterlog::load(QString()).store;
            // lostOnDisk must be the day of a log that was just saved, because the pointer is used
            // unchecked. The file is then written again without that day's logs, and success is
            // still reported, so only reading it back can reveal the loss.
            disk.day(*lostOnDisk)->logentry.clear();
            EXPECT_TRUE(masterlog::writeTo(*masterlog::masterLogPath(QString()), disk, true).ok());
        }
        return true;
    }
    // Reads the file itself and not the store in memory, which would still hold a log that the
    // file lacks.
    Store readMasterLogBack() override { return masterlog::load(QString()).store; }
    void LoadCSV() override {
        calls.push_back("LoadCSV");
        store = masterlog::load(QString()).store;
    }
    void FindMax() override { calls.push_back("FindMax"); }
    void refreshCalender(bool) override { calls.push_back("refreshCalender"); }
    void setGraphsTab(int t) override { tab = t; }
    exports::UploadResult ExportLapcloudMethod(int year, int day, int index) override {
        uploads.push_back({year, day, index});
        // Exportcomp is noted at the moment of each upload, because its value changes during the
        // export.
        exportcompAtUpload.push_back(Exportcomp);
        if (answers.empty()) {
            return exports::UploadResult::posted(200);
        }
        // Queued answers are used up one an upload; with none left, each upload is answered with
        // 200.
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }

    // The download window.
    void showLogCount(quint32 logs) override { shownCount = static_cast<int>(logs); }
    void showProgress(int percent) override {
        progress.push_back(percent);
        // The hook gets the number of progress reports since the list was last cleared, not the
        // percentage. An empty std::function would throw if called, hence the test.
        if (onProgress) {
            onProgress(static_cast<int>(progress.size()));
        }
    }
    void showReadError() override { readError = true; }
    bool closeRequested() override { return closing; }
    void showUploadIncomplete() override { incomplete = true; }
    void showExportProgress(int percent) override { exportProgress.push_back(percent); }
    void closeExportProgress() override {}

    Store store;
    FileGuard guard;
    std::int32_t AutoExport = 0;
    int Exportcomp = 0;
    bool exitexportbool = false;
    bool rIvarEmailTrue = true;
    RecordingSteps steps;
    podsim::hr::RingFill fillSpec;

    bool failWrite = false;
    std::optional<QDate> lostOnDisk;  // a day whose logs the master log written leaves out
    bool closing = false;
    std::function<void(int logsMet)> onProgress;
    std::vector<std::string> calls;
    std::vector<bool> chargeLoop;
    // -1 here and in shownCount means never told, which sets it apart from a real 0.
    int tab = -1;
    int shownCount = -1;
    std::vector<int> progress;
    bool readError = false;
    bool incomplete = false;
    std::vector<LogPlace> uploads;
    std::vector<int> exportcompAtUpload;
    std::deque<exports::UploadResult> answers;
    std::vector<int> exportProgress;
};

TEST_F(HrDownloadTest, FiftyOneLogs_TwoOldestLeaveOnceOnDisk_SecondDownloadAddsNothing) {
    const auto first = fill(51);
    const HrUploadResult r = run();
    EXPECT_TRUE(r.reading.ok());
    EXPECT_EQ(shownCount, 51);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_FALSE(readError);
    EXPECT_EQ(r.decoded.newLogs.size(), 51u);
    EXPECT_TRUE(r.masterLogWritten);
    // Asserted, since the next lines index both passes.
    ASSERT_EQ(r.erase.passes.size(), 2u);
    EXPECT_EQ(r.erase.passes[0].slot, first[0]);
    EXPECT_EQ(r.erase.passes[1].slot, first[1]);
    EXPECT_EQ(r.unconfirmedPages, 0);
    EXPECT_EQ(logsOnDisk(), 51);
    EXPECT_EQ(store.logCount(), 51);  // read back from the master log
    EXPECT_EQ(logsOnWatch(), 49);
    EXPECT_FALSE(pod.watch().logStart(first[0]));
    EXPECT_FALSE(pod.watch().logStart(first[1]));
    // The order matters: the master log is written before the store is replaced from it, and the
    // calendar and maxima are refreshed from the reloaded store.
    EXPECT_EQ(calls, (std::vector<std::string>{"CreateMasterLog", "LoadCSV", "refreshCalender",
                                               "FindMax"}));
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"ProgressChart", "TechniqueChart", "MonthChart"}));
    // One bracket: the charge loop paused once and resumed once, after the erase.
    EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
    EXPECT_EQ(state.commsNesting, 0);
    expectNoLogLost(first);

    // Drops the erase frames of the first run, so that the count below belongs to the second. The
    // 49 logs still on the watch are all known by then, and 49 are few enough that none has to
    // leave.
    pod.clearFrames();
    const HrUploadResult again = run();
    EXPECT_TRUE(again.decoded.newLogs.empty());
    EXPECT_TRUE(again.erase.passes.empty());
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
    EXPECT_EQ(logsOnDisk(), 51);
}

// The reader cannot read the oldest log back from the master log just written: it stays on
// the watch, and so do the logs after it.
TEST_F(HrDownloadTest, ALogTheMasterLogDoesNotHoldWhenReadBackStaysOnTheWatch) {
    const auto first = fill(51);
    const auto oldest = podsim::hr::ringLog(0, fillSpec, -1).header();
    lostOnDisk = QDate(2000 + oldest.yearByte, oldest.month, oldest.day);
    const HrUploadResult r = run();
    EXPECT_TRUE(r.reading.ok());
    // The write reports success although a log is missing from the file. That alone must not
    // release any page; the erase depends on what is read back.
    EXPECT_TRUE(r.masterLogWritten);
    EXPECT_TRUE(r.erase.passes.empty());
    // The second oldest log is on disk, yet it stays as well: the erase goes from the oldest on
    // and does not skip a log it has to hold.
    EXPECT_EQ(r.erase.heldSlot, first[0]);
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
    EXPECT_EQ(logsOnWatch(), 51);
    EXPECT_EQ(logsOnDisk(), 50);
    expectNoLogLost(first);
}

// The master log holds another user's swim of the same date and duration as the watch's
// oldest log: the watch log is a swim of its own, so it is stored before its pages go, and
// both swims are on disk after the erase.
TEST_F(HrDownloadTest, AnotherUsersSwimOfTheSameDateAndDurationIsNotTakenForTheOldestLog) {
    const auto first = fill(51);
    const auto h = podsim::hr::ringLog(0, fillSpec, -1).header();
    const QDate day(2000 + h.yearByte, h.month, h.day);
    // Pads both numbers to two digits, so 7 minutes and 5 seconds become 00:07:05. The two swims
    // can only be confused if this text equals the duration the decoder writes.
    const QString duration = QStringLiteral("00:%1:%2")
                                 .arg(h.durationMinutes, 2, 10, QLatin1Char('0'))
                                 .arg(h.durationSeconds, 2, 10, QLatin1Char('0'));
    Log other;
    // Never the watch log's user: 1 becomes 2, 2 becomes 3 and 3 becomes 1.
    other.User = h.user % 3 + 1;
    other.LogTime = QStringLiteral("05:00:00");
    other.TotalDuration = duration;
    other.OriginalDuration = duration;
    other.LogType = QStringLiteral("SwimHR");
    other.Edited = QStringLiteral("New");
    other.mPool = 25;
    store.addLog(day, other);
    // Saved before the run, so that the other swim is on disk as well as in the store when the
    // watch log is compared.
    ASSERT_TRUE(masterlog::save(store, QString(), true, guard).ok());

    const HrUploadResult r = run();
    EXPECT_EQ(r.decoded.slot(first[0])->outcome, hrdownload::SlotOutcome::Added);
    ASSERT_EQ(r.erase.passes.size(), 2u);
    EXPECT_EQ(r.erase.passes[0].slot, first[0]);
    EXPECT_FALSE(pod.watch().logStart(first[0]));
    // The 51 logs of the watch and the other user's swim.
    EXPECT_EQ(logsOnDisk(), 52);
    const Store disk = masterlog::load(QString()).store;
    const Day* stored = disk.day(day);
    ASSERT_NE(stored, nullptr);
    // Both entries are checked one by one, as the day would count as stored with the other user's
    // swim alone. The swim that was there first keeps its place and the watch log follows it.
    ASSERT_EQ(stored->logentry.size(), 2u);
    EXPECT_EQ(stored->logentry[0].User, other.User);
    EXPECT_EQ(stored->logentry[0].LogTime, QStringLiteral("05:00:00"));
    EXPECT_EQ(stored->logentry[1].User, h.user);
    EXPECT_EQ(stored->logentry[1].OriginalDuration, duration);
    EXPECT_FALSE(stored->logentry[1].setno.empty());
    expectNoLogLost(first);
}

TEST_F(HrDownloadTest, AFailedMasterLogWriteErasesNothingAndKeepsTheStore) {
    // Sixty logs over all 1024 pages: more than the 51 that already lead to an erase, so it is the
    // failed write that keeps the pages.
    const auto first = fill(60, 1024);
    failWrite = true;
    const HrUploadResult r = run();
    EXPECT_EQ(r.decoded.newLogs.size(), 60u);
    EXPECT_FALSE(r.masterLogWritten);
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
    EXPECT_EQ(logsOnWatch(), 60);
    EXPECT_EQ(store.logCount(), 60);  // kept, not emptied and read back
    // Reloading would replace the store with a file that lacks the new logs, and they would be
    // gone from memory.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "LoadCSV"), 0);
    EXPECT_EQ(state.commsNesting, 0);
    expectNoLogLost(first);
}

TEST_F(HrDownloadTest, APageFailingMidLogKeepsThatLogOnTheWatch) {
    const auto first = fill(51, 3 * 51);
    // Every read of the second page of the second oldest log fails.
    const quint32 bad = (static_cast<quint32>(first[1]) + 1) % 1024 * 256;
    podsim::Fault f = fault(FaultKind::BadCrc, 1, -1, podcmd::ReadFlashPage);
    // The page after the log's first one, taken round the ring: % and * run from left to right, so
    // a log starting at slot 1023 would give page 0 and address 0.
    f.address = bad;
    pod.addFault(f);
    const HrUploadResult r = run();
    // A lost page does not fail the reading as a whole. pageFailed reports it apart, and the
    // window shows the read error for it.
    EXPECT_TRUE(r.reading.ok());
    EXPECT_TRUE(r.reading.pageFailed);
    EXPECT_TRUE(readError);
    EXPECT_EQ(r.decoded.slot(first[1])->outcome, hrdownload::SlotOutcome::Unread);
    EXPECT_EQ(r.decoded.newLogs.size(), 50u);
    // The oldest goes; the erase stops at the log that was not read whole.
    ASSERT_EQ(r.erase.passes.size(), 1u);
    EXPECT_EQ(r.erase.passes[0].slot, first[0]);
    EXPECT_EQ(r.erase.heldSlot, first[1]);
    EXPECT_TRUE(pod.watch().logStart(first[1]));
    EXPECT_EQ(logsOnDisk(), 50);
    expectNoLogLost(first);
}

TEST_F(HrDownloadTest, APodPulledOrAWindowClosedMidReadStoresAndErasesNothing) {
    struct Case {
        const char* what;
        bool pull;
        ReadOutcome outcome;
    };
    const Case cases[] = {
        {"pod pulled", true, ReadOutcome::PagesFailed},
        {"window closed", false, ReadOutcome::Stopped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both cases share one fixture, so disk, store, flags, lists and watch are all put back.
        // The progress list matters most: its length is what onProgress counts.
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        store.clear();
        readError = false;
        closing = false;
        progress.clear();
        chargeLoop.clear();
        pod.watch() = podsim::Watch();
        // The pulled case leaves the transport closed, and the next case needs it open.
        if (!transport.isOpen()) {
            ASSERT_EQ(transport.open(), TransportStatus::Ok);
        }
        const auto first = fill(55);
        onProgress = [&](int met) {
            // Strikes at the tenth of 55 progress reports, when some logs have been read and
            // others have not. What was read by then must not be stored either.
            if (met == 10) {
                if (c.pull) {
                    transport.close();
                } else {
                    closing = true;
                }
            }
        };
        pod.clearFrames();
        const HrUploadResult r = run();
        // The lambda refers to this pass's case and must not outlive it.
        onProgress = nullptr;
        EXPECT_EQ(r.reading.outcome, c.outcome);
        EXPECT_TRUE(readError);
        EXPECT_TRUE(r.decoded.newLogs.empty());
        EXPECT_EQ(logsOnDisk(), 0);
        EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
        EXPECT_EQ(logsOnWatch(), 55);
        // The charge loop is resumed and the nesting returns to 0 however the reading ends, even
        // with the port closed.
        EXPECT_EQ(chargeLoop, (std::vector<bool>{false, true}));
        EXPECT_EQ(state.commsNesting, 0);
        expectNoLogLost(first);
    }
}

TEST_F(HrDownloadTest, AWatchThatDoesNotAnswer) {
    fill(3);
    pod.addFault(fault(FaultKind::NoEcho, 1, -1, podcmd::GetLogHeader));
    const HrUploadResult r = run();
    EXPECT_EQ(r.reading.outcome, ReadOutcome::HeaderFailed);
    EXPECT_TRUE(readError);
    // 0 and not -1: the window is told a count even though the watch gave no header.
    EXPECT_EQ(shownCount, 0);
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadFlashPage), 0);
    // The rest of the download still runs with nothing read: the master log is written and a tab
    // is chosen.
    EXPECT_TRUE(r.masterLogWritten);
    EXPECT_EQ(tab, downloads::kSetsTab);
    EXPECT_EQ(state.commsNesting, 0);
}

TEST_F(HrDownloadTest, AnEraseNeverConfirmedIsPassedOver) {
    const auto first = fill(51, 2 * 51);
    podsim::Fault f = fault(FaultKind::Status, 5, -1, podcmd::EraseFlashPage);
    // No wrap is needed here, as the oldest log starts at slot 1000: its second page is at 1001 *
    // 256 = 256256.
    f.address = static_cast<qint64>(first[0]) * 256 + 256;  // the oldest log's second page
    pod.addFault(f);
    const HrUploadResult r = run();
    // One page without a confirmation neither ends the erase nor counts as a read error: both logs
    // lose their start marks.
    EXPECT_EQ(r.unconfirmedPages, 1);
    EXPECT_EQ(r.erase.passes.size(), 2u);
    EXPECT_FALSE(pod.watch().logStart(first[0]));
    EXPECT_FALSE(pod.watch().logStart(first[1]));
    EXPECT_FALSE(readError);
}

TEST_F(HrDownloadTest, AutomaticExportOfTheNewLogsBeforeTheReload) {
    const auto first = fill(3);
    AutoExport = 1;
    // Starts false so that the check below can show that the export sets it.
    rIvarEmailTrue = false;
    const HrUploadResult r = run();
    EXPECT_TRUE(r.exported);
    EXPECT_EQ(uploads, r.decoded.newLogs);
    // Exportcomp turns 1 only for the last of the three uploads, so the final one can be told from
    // those before it.
    EXPECT_EQ(exportcompAtUpload, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(exportProgress, (std::vector<int>{50, 100, 100}));
    EXPECT_TRUE(rIvarEmailTrue);
    EXPECT_FALSE(incomplete);
    // Exported before the store was read back, so the places were the download's own.
    EXPECT_EQ(calls[0], "CreateMasterLog");
    EXPECT_EQ(calls[1], "LoadCSV");

    // A refusal waits in the queue, so any upload in the second run would meet it. The run has no
    // new logs, and the answer stays unused.
    answers = {exports::UploadResult::posted(401)};
    pod.watch() = podsim::Watch();
    fill(2);  // the same first two logs: nothing new to export
    uploads.clear();
    run();
    EXPECT_TRUE(uploads.empty());
    EXPECT_FALSE(incomplete);
}

TEST_F(HrDownloadTest, TheChartTabFollowsTheLastLogsDay) {
    struct Case {
        const char* what;
        int pool;
        int tab;
    };
    const Case cases[] = {
        {"a pool swim", 25, downloads::kLapsTab},
        {"open water", 0, downloads::kSetsTab},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both swims carry the header's default date, so the first must be gone from disk and
        // store before the second is read.
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
        store.clear();
        pod.watch() = podsim::Watch();
        podsim::hr::Header h;
        h.pool = c.pool;
        podsim::hr::LogBuilder log(h);
        podsim::hr::SetRecord set;
        set.lengths = 1;
        log.set(set);
        podsim::hr::placeLog(pod.watch(), 7, log.build());
        run();
        EXPECT_EQ(tab, c.tab);
    }
    pod.watch() = podsim::Watch();
    run();
    EXPECT_EQ(tab, downloads::kSetsTab);  // no logs on the watch
}

TEST_F(HrDownloadTest, TheRawLogFileOfADownload) {
    fill(3);
    const HrUploadResult r = run();
    const QString name =
        QStringLiteral("Raw00") +
        QString::number(r.decoded.newLogs[0].dayOfYear).rightJustified(2, QLatin1Char('0')) +
        QString::number(r.decoded.newLogs[0].year) + QStringLiteral(".csv");
    QFile file(dataFile(name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    const QList<QByteArray> lines = file.readAll().split('\n');
    // 3 * 16 = 48 lines, and split() adds an empty piece after the last line break, which makes
    // 49.
    ASSERT_EQ(lines.size(), 3 * 16 + 1);  // one block a log, and the last line's end
    EXPECT_EQ(lines[0], "00000,000,000,001,002");
    // The second log's block starts here, and the first field counts on from the first block
    // instead of starting at 0 again.
    EXPECT_EQ(lines[16], "00016,000,001,002,003");
}

}  // namespace
}  // namespace lanewise::testing
