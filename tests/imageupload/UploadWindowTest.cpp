// The upload window against the simulated older pod in process, on the simulated clock: the
// port search, the reception tick by tick, the check, the merge and the steps after it.
#include "ImageFixtures.h"

#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "imageupload/UploadWindows.h"
#include "platform/Files.h"
#include "platform/serial/PortList.h"
#include "platform/serial/SimTransport.h"
#include "support/BuiltLanguage.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QTimer>
#include <functional>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

// Notes the callbacks by name, in the order they come, in a vector it only refers to. That vector
// must outlive the host, so the fixture declares calls before host.
class RecordingHost : public imageupload::UploadHost {
public:
    explicit RecordingHost(std::vector<std::string>& calls) : calls_(calls) {}
    // One entry for each call of exportNewLogs, so its size tells how often the export ran and an
    // entry tells which logs were handed over.
    std::vector<std::vector<LogPlace>> exports;
    // Runs inside the export, as a user's click would during its waits.
    std::function<void()> duringExport;

    void refreshCalender() override { calls_.push_back("refreshCalender"); }
    void CreateMasterLog() override { calls_.push_back("CreateMasterLog"); }
    void exportNewLogs(const std::vector<LogPlace>& created) override {
        calls_.push_back("exportNewLogs");
        exports.push_back(created);
        // The call and its list are recorded before the hook runs, so a hook that closes the
        // window cannot lose them. Calling an empty std::function would throw, and most tests set
        // none.
        if (duringExport) {
            duringExport();
        }
    }
    void FindMax() override { calls_.push_back("FindMax"); }

private:
    std::vector<std::string>& calls_;
};

// A pod that streams the given bytes after each opening, whatever they are.
class RawImagePod : public WireDevice {
public:
    // Set this before the port opens: portOpened copies it into the queue, and a later change
    // shows only at the next opening.
    QByteArray image;

    // An opening starts the image again from byte 0 and drops whatever was still queued. Byte k is
    // due when the line has finished it, counted from the opening, so the reader sees the image
    // arrive over time and not all at once.
    void portOpened(const LineSettings& line, qint64 at) override {
        out_.clear();
        for (qsizetype k = 0; k < image.size(); ++k) {
            out_.emplace_back(at + line.byteDoneMicros(k), static_cast<quint8>(image[k]));
        }
    }
    void portClosed(qint64) override { out_.clear(); }
    void lineChanged(const LineSettings&, qint64) override {}
    void modemLines(bool, bool, qint64) override {}
    void receive(const QByteArray&, const LineSettings&, qint64) override {}
    // Shows the next byte and its time without taking it, and leaves both outputs untouched when
    // nothing is queued. The byte stays at the front until popOutgoing is called.
    bool peekOutgoing(quint8* byte, qint64* arrivesAt) const override {
        if (out_.empty()) {
            return false;
        }
        *arrivesAt = out_.front().first;
        *byte = out_.front().second;
        return true;
    }
    // Calling pop_front on an empty deque is undefined, so this may follow only a peekOutgoing
    // that returned true.
    void popOutgoing() override { out_.pop_front(); }

private:
    // Time due first, byte second, queued in the order of the image.
    std::deque<std::pair<qint64, quint8>> out_;
};

// A transport whose reads return fewer bytes than it says are waiting, while capped.
class ShortReads : public SimTransport {
public:
    using SimTransport::SimTransport;
    // Below zero means no limit; from 0 up it is the most one read may return.
    qint64 cap = -1;
    // Only the read is cut, not the count the base class reports as waiting. A caller that trusts
    // the count gets fewer bytes than it asked for, as when cap is 4000 and 4104 are waiting.
    qint64 read(char* data, qint64 maxSize) override {
        return SimTransport::read(data, cap >= 0 ? std::min(cap, maxSize) : maxSize);
    }
};

// Name and location differ on purpose: the search judges the name and opens the location, so
// "VEZEZ3410 Pod" must turn up in the transport as "/dev/VEZEZ3410 Pod".
PortInfo port(const QString& name) {
    PortInfo p;
    p.name = name;
    p.location = QStringLiteral("/dev/") + name;
    return p;
}

// The window code runs here without real time or hardware: the clock, the port list and the
// transport are all replaced, and the tests call the timer slots themselves. Member order matters,
// since windows refers to nearly all the members above it; being last, it is built after them and
// destroyed before them.
class UploadWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(language_.loaded());
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(ensureDataFolder());
        setWaitClock(&clock);
        pod.setMode(podsim::PodMode::MemoryImage);
        // With this ring the pod's image is 4104 bytes long: 4096 of ring, 4 of CRC and 4 more.
        pod.setImageRing(ringWith(kSampleLog));
        pod.setImageVersion(0x1E);
        // The lambda reads the member at each call, so a test can change ports between two
        // searches and the next FindCOM sees the new list.
        setPortListSource([this] { return ports; });
    }
    // The windows must be gone, deferred deletions included, while the clock and the port list
    // still work. Both are then reset, because they point into this fixture, which is about to be
    // destroyed.
    void TearDown() override {
        windows.closeAll();
        flush();
        setPortListSource({});
        setWaitClock(nullptr);
    }
    // Outside a running event loop processEvents does not carry out deleteLater, so those events
    // are sent explicitly. Three rounds are made because handling one event or deletion may post
    // another.
    static void flush() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // One tick of the reception timer, half a second after the last.
    void tick(UploadWindow* w) {
        // Moves the simulated clock by 500000 microseconds and then calls the slot directly; no
        // real timer has to fire.
        pause(500000);
        w->MacUploadTimer_Action();
    }
    // Ticks until the window closed or stopped its reception, at most n times.
    void receive(QPointer<UploadWindow>& w, int n = 6) {
        // The QPointer is tested before its timer is asked, because a tick may end in the window's
        // deletion. The flush after each tick carries that deletion out, so the loop sees the null
        // at once. Six ticks are three simulated seconds.
        for (int i = 0; i < n && w && w->MacUploadTimer()->isActive(); ++i) {
            tick(w);
            flush();
        }
    }
    static QByteArray fileBytes(const char* name) {
        return readFileBytes(dataFile(QString::fromLatin1(name))).value_or("<none>");
    }

    ActiveLanguage language_;
    SimulatedClock clock;
    podsim::PodSimulator pod;
    // Read when a transport is made, so a test that wants another device must set this before it
    // asks for a window.
    WireDevice* device = &pod;
    QList<PortInfo> ports{port(QStringLiteral("VEZEZ3410-sim"))};
    // Not owned: the unique_ptr goes to the window code. An entry is kept to steer the transport
    // from outside and must not be used once its owner is gone.
    std::vector<ShortReads*> transports;
    Store store;
    QStringList s{"", "Free", "Fly", "Back", "Breast", "Drill"};
    std::int32_t strokeType = 1;
    std::int32_t autoExport = 0;
    std::vector<std::string> calls;
    RecordingHost host{calls};
    RecordingSteps steps;
    DeviceLinkState mainState;
    DeviceLink mainLink{mainState, nullptr};
    UploadWindows windows{{store, s, strokeType, autoExport}, host, steps, mainLink, {}, [this] {
                              auto t = std::make_unique<ShortReads>(clock, *device);
                              transports.push_back(t.get());
                              return t;
                          }};
};

// Nothing has ticked yet, so this is the state before any search: the search timer runs, the two
// upload timers wait, and the window stays hidden.
TEST_F(UploadWindowTest, OpeningStartsTheSearchHidden) {
    UploadWindow* w = windows.uploadWindow();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), languageText(texts::UploadTitle));
    EXPECT_EQ(w->PercentageLabel()->text(), languageText(texts::UploadFirstStatus));
    EXPECT_TRUE(w->USBConnect()->isActive());
    EXPECT_EQ(w->USBConnect()->interval(), 500);
    EXPECT_EQ(w->TimerInt, 500);
    EXPECT_EQ(w->UploadTimer()->interval(), 500);
    EXPECT_FALSE(w->UploadTimer()->isActive());
    EXPECT_FALSE(w->MacUploadTimer()->isActive());
    EXPECT_FALSE(w->ErrorBox()->isVisible());
    EXPECT_EQ(w->height(), UploadWindow::kOpenHeight);
    // Asking again gives the same window.
    EXPECT_EQ(windows.showUploadWindow(), w);
}

TEST_F(UploadWindowTest, TheSearchListsEveryPortAndTakesOnlyThePrefixes) {
    ports = {port("ttyS0"), port("Lane-Wise USB"), port("VEZEZ3410 Pod"), port("myVEZEZ3410"),
             port("ttyUSB7")};
    UploadWindow* w = windows.uploadWindow();
    w->FindCOM();
    EXPECT_EQ(fileBytes("ports.txt"),
              "ttyS0\nLane-Wise USB\nVEZEZ3410 Pod\nmyVEZEZ3410\nttyUSB7\n");
    // One transport serves the whole search; the pulse and the second opening use it again and do
    // not make new ones.
    ASSERT_EQ(transports.size(), 1u);
    EXPECT_EQ(transports[0]->portName(), "/dev/VEZEZ3410 Pod");
    EXPECT_EQ(transports[0]->settings(), kImageLine);
    EXPECT_TRUE(transports[0]->isOpen());
    EXPECT_FALSE(transports[0]->dtr());
    EXPECT_EQ(pod.imagesSent(), 3);  // the opening, the pulse, the second opening
    // The label counts from zero: "VEZEZ3410 Pod" is third in the list, so the number shown is 2.
    EXPECT_EQ(w->COMLabel()->text(), languageText(texts::UploadComPort).arg(2));
    EXPECT_TRUE(w->COMLabel()->isVisibleTo(w));
    EXPECT_EQ(w->PercentageLabel()->text(), languageText(texts::UploadPortOpened));
    EXPECT_FALSE(w->USBConnect()->isActive());
    EXPECT_TRUE(w->MacUploadTimer()->isActive());

    // A name that merely holds a prefix, or only the product word, is no pod.
    for (const char* name : {"myVEZEZ3410", "Lane-Wise", "xTessalinePod"}) {
        // Asking for a window while one exists returns that one, so the old window must be closed
        // and flushed away before the next name gets a fresh search.
        windows.closeAll();
        flush();
        ports = {port(name)};
        UploadWindow* again = windows.uploadWindow();
        again->FindCOM();
        EXPECT_FALSE(again->Serial1().isOpen()) << name;
        EXPECT_TRUE(again->USBConnect()->isActive()) << name;
    }
    windows.closeAll();
    flush();
    ports = {port("TessalinePod-2")};
    windows.uploadWindow()->FindCOM();
    EXPECT_TRUE(windows.uploadWindow()->Serial1().isOpen());
}

TEST_F(UploadWindowTest, NoPortsOrABusyPortKeepTheSearchGoing) {
    ports = {};
    UploadWindow* w = windows.uploadWindow();
    w->FindCOM();
    EXPECT_EQ(fileBytes("ports.txt"), "");
    EXPECT_EQ(w->PercentageLabel()->text(), languageText(texts::UploadSearching));
    EXPECT_TRUE(w->USBConnect()->isActive());

    ports = {port("VEZEZ3410")};
    // The transport exists although no port was found, so the failure can be set before the first
    // attempt to open. With the open refused, the pod sees no opening and sends no image.
    transports[0]->setOpenFailure(TransportStatus::InUse);
    w->FindCOM();
    EXPECT_EQ(pod.imagesSent(), 0);
    EXPECT_TRUE(w->USBConnect()->isActive());
    EXPECT_FALSE(w->MacUploadTimer()->isActive());
    // Once free, the next tick takes it.
    transports[0]->setOpenFailure(TransportStatus::Ok);
    w->FindCOM();
    EXPECT_TRUE(w->MacUploadTimer()->isActive());
}

TEST_F(UploadWindowTest, AnImageThatPassesIsMergedAndTheWindowCloses) {
    for (int exportOn : {0, 1}) {
        autoExport = exportOn;
        // Both rounds receive the same image, so the store and the records are emptied first and
        // the expected counts hold for one round alone.
        store.clear();
        calls.clear();
        host.exports.clear();
        QPointer<UploadWindow> w = windows.uploadWindow();
        w->FindCOM();
        // The whole image is waiting at the first tick, which completes the upload.
        tick(w);
        flush();
        // Null means the window was really deleted, not merely hidden.
        EXPECT_EQ(w, nullptr) << exportOn;
        EXPECT_EQ(fileBytes("log.bin"), pod.memoryImage());
        const Day* day = store.day(QDate(2012, 5, 17));
        ASSERT_NE(day, nullptr);
        ASSERT_EQ(day->logentry.size(), 1u);
        EXPECT_EQ(day->logentry[0].Edited, "New");
        EXPECT_EQ(day->logentry[0].Version, 0x1E);
        // This is the number of the last set, not a size; sets are numbered from 1.
        EXPECT_EQ(day->logentry[0].setUpperBound(), 2);
        std::vector<std::string> want{"refreshCalender", "CreateMasterLog"};
        if (exportOn) {
            want.push_back("exportNewLogs");
        }
        want.push_back("FindMax");
        EXPECT_EQ(calls, want);
        EXPECT_EQ(steps.calls,
                  (std::vector<std::string>{"ProgressChart", "TechniqueChart", "MonthChart"}));
        steps.calls.clear();
        if (exportOn) {
            ASSERT_EQ(host.exports.size(), 1u);
            // A place is year, day of the year and index within that day. 17 May 2012 is day 138
            // of a leap year, and the day's first log has index 0.
            EXPECT_EQ(host.exports[0],
                      (std::vector<LogPlace>{{2012, QDate(2012, 5, 17).dayOfYear(), 0}}));
        }
    }
}

// The charts and totals are the main window's: closing the upload's window while the
// automatic export waits for the service does not keep them from showing the new log.
TEST_F(UploadWindowTest, ClosingTheWindowDuringTheExportStillRedrawsTheChartsAndTotals) {
    autoExport = 1;
    QPointer<UploadWindow> w = windows.uploadWindow();
    // The close comes from inside exportNewLogs, in the middle of the tick. FindMax after it in
    // the list shows that the remaining steps did not depend on the window staying open.
    host.duringExport = [&w] { w->close(); };
    w->FindCOM();
    tick(w);
    flush();
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"refreshCalender", "CreateMasterLog",
                                               "exportNewLogs", "FindMax"}));
    EXPECT_EQ(steps.calls,
              (std::vector<std::string>{"ProgressChart", "TechniqueChart", "MonthChart"}));
}

TEST_F(UploadWindowTest, ACrcMismatchShowsTheErrorAndImportsNothing) {
    pod.addFault(podsim::parseFault(QStringLiteral("bad-image-crc")).value());
    QPointer<UploadWindow> w = windows.uploadWindow();
    w->FindCOM();
    // The three openings each start an image; the fault spoils the first, the last comes whole.
    pod.clearFaults();
    transports[0]->close();
    // The fault is spent on the next image to start, so it has to be set between this close and
    // open; the image begun by this opening is the one the ticks read.
    pod.addFault(podsim::parseFault(QStringLiteral("bad-image-crc")).value());
    transports[0]->open();
    receive(w);
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->MacUploadTimer()->isActive());
    EXPECT_TRUE(w->ErrorBox()->isVisible());
    EXPECT_TRUE(w->ErrorBox()->isEnabled());
    EXPECT_EQ(w->ErrorBox()->toPlainText(), languageText(texts::UploadCheckFailed));
    EXPECT_EQ(w->height(), UploadWindow::kErrorHeight);
    EXPECT_EQ(store.logCount(), 0);
    EXPECT_TRUE(calls.empty());
    const QByteArray saved = fileBytes("log.bin");
    // The received bytes are saved even though the check failed, at the full length of 4096 + 4 +
    // 4.
    ASSERT_EQ(saved.size(), 4104);
    EXPECT_NE(saved, pod.memoryImage());
    EXPECT_TRUE(w->Serial1().isOpen());
}

TEST_F(UploadWindowTest, APageWiseDownloadThatFailsSaysSoInEveryLanguage) {
    // The main window's link has no port: the bitmap never comes.
    using lanewise::testing::Language;
    const Language languages[] = {Language::English, Language::Deutsch, Language::Francais,
                                  Language::Espanol};
    for (const Language language : languages) {
        // Made anew in each round and before the window, so the window's texts and the expected
        // ones come from the same language table.
        ActiveLanguage active(language);
        SCOPED_TRACE(static_cast<int>(language));
        QPointer<UploadWindow> w = windows.uploadWindow();
        w->show();
        w->HeartRateDownload();
        EXPECT_TRUE(w->ErrorBox()->isVisible());
        EXPECT_TRUE(w->ErrorBox()->isEnabled());
        EXPECT_EQ(w->ErrorBox()->toPlainText(), languageText(texts::UploadFailedAfterRetries));
        EXPECT_EQ(w->height(), UploadWindow::kErrorHeight);
        EXPECT_TRUE(w->rect().contains(w->ErrorBox()->geometry()));
        // The text fits the box on one line.
        const QPlainTextEdit* box = w->ErrorBox();
        // The viewport is the box without its frame, so it is the width the text really has. A
        // translation that grows too long fails here, in its own language.
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->toPlainText()),
                  box->viewport()->width());
        EXPECT_EQ(store.logCount(), 0);
        EXPECT_TRUE(calls.empty());
        // Lets pending layout and painting finish, so the picture shows the error state.
        QApplication::processEvents();
        const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/screenshots");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file =
            folder + "/upload-failed-after-retries-" + QString::number(static_cast<int>(language));
        EXPECT_TRUE(w->grab().save(file + ".png"));
        windows.closeAll();
        flush();
    }
}

TEST_F(UploadWindowTest, TheWatchsImageByItsCrcBytes) {
    struct Case {
        const char* name;
        QByteArray ring;
        const char* crc;
        // The logs the store must hold after an image that passes; -1 marks one the check must
        // refuse. The zeros case expects 0, a valid image with nothing to import, which still
        // closes the window.
        int logs;
    };
    const Case cases[] = {
        {"sample log", ringWith(kSampleLog), "5BD6223B", 1},
        {"sample log, CRC bytes reversed", ringWith(kSampleLog), "3B22D65B", -1},
        {"zeros", QByteArray(4096, '\0'), "880038E3", 0},
        {"zeros, CRC bytes reversed", QByteArray(4096, '\0'), "E3380088", -1},
    };
    // The transports refer to this local object, so no window may outlive the test body. Each
    // round ends with its window gone, closed by the upload itself or by closeAll.
    RawImagePod raw;
    device = &raw;
    for (const Case& c : cases) {
        store.clear();
        // The CRC follows the ring in the order the hex text gives. Each ring is tried with its
        // four bytes both ways round, 5BD6223B and 3B22D65B for the sample, so the order of the
        // bytes is tested along with their value.
        raw.image = c.ring + QByteArray::fromHex(c.crc) + QByteArray::fromHex("1E010000");
        QPointer<UploadWindow> w = windows.uploadWindow();
        w->FindCOM();
        receive(w);
        if (c.logs < 0) {
            ASSERT_TRUE(w) << c.name;
            EXPECT_TRUE(w->ErrorBox()->isVisible()) << c.name;
            EXPECT_EQ(w->ErrorBox()->toPlainText(), languageText(texts::UploadCheckFailed));
            EXPECT_EQ(store.logCount(), 0) << c.name;
            windows.closeAll();
            flush();
        } else {
            EXPECT_EQ(w, nullptr) << c.name;
            EXPECT_EQ(store.logCount(), c.logs) << c.name;
        }
        EXPECT_EQ(fileBytes("log.bin"), raw.image) << c.name;
    }
}

TEST_F(UploadWindowTest, APauseMidStreamIsAStreamThatStoppedShort) {
    QPointer<UploadWindow> w = windows.uploadWindow();
    w->FindCOM();
    transports[0]->close();
    pod.addFault(podsim::parseFault(QStringLiteral("image-pause=2000000")).value());
    transports[0]->open();
    tick(w);  // half the image
    EXPECT_EQ(w->PercentageLabel()->text(), "50" + languageText(texts::UploadPercentReceived));
    tick(w);  // nothing new: dropped
    EXPECT_EQ(w->PercentageLabel()->text(), languageText(texts::UploadStoppedShort));
    EXPECT_EQ(w->UploadProgressBar()->value(), 0);
    // Up to six more ticks pass, and whatever still arrives after the dropped half must not be
    // taken for an image.
    receive(w);
    ASSERT_TRUE(w);
    EXPECT_TRUE(w->MacUploadTimer()->isActive());
    EXPECT_EQ(store.logCount(), 0);
    EXPECT_EQ(fileBytes("log.bin"), "<none>");
}

TEST_F(UploadWindowTest, AReadThatComesBackShortSavesAndImportsNothing) {
    QPointer<UploadWindow> w = windows.uploadWindow();
    w->FindCOM();
    // Less than the 4104 bytes waiting at the tick, so the read falls 104 short.
    transports[0]->cap = 4000;
    tick(w);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->PercentageLabel()->text(), languageText(texts::UploadStoppedShort));
    EXPECT_EQ(w->UploadProgressBar()->value(), 0);
    EXPECT_TRUE(w->MacUploadTimer()->isActive());
    EXPECT_EQ(fileBytes("log.bin"), "<none>");
    EXPECT_EQ(store.logCount(), 0);
    // The reception goes on: the pod's next image is taken.
    transports[0]->cap = -1;
    // Opening again makes the pod send a new image from its start; the rest of the cut one could
    // not be completed.
    transports[0]->close();
    transports[0]->open();
    receive(w);
    EXPECT_EQ(w, nullptr);
    EXPECT_EQ(store.logCount(), 1);
}

TEST_F(UploadWindowTest, BytesAfterTheImageAreSavedAndIgnored) {
    QPointer<UploadWindow> w = windows.uploadWindow();
    w->FindCOM();
    transports[0]->close();
    pod.addFault(podsim::parseFault(QStringLiteral("image-trail=20")).value());
    transports[0]->open();
    receive(w);
    EXPECT_EQ(w, nullptr);
    // 4104 bytes of image and the 20 after it: the file keeps them all, while the check covers
    // just the image.
    EXPECT_EQ(fileBytes("log.bin").size(), 4124);
    EXPECT_EQ(store.logCount(), 1);
}

TEST_F(UploadWindowTest, ClosingStopsTheTimersAndLetsGoOfThePort) {
    // The first round closes during the search, with no port open; the second closes during the
    // reception. Each has a different timer running that must stop.
    for (bool receiving : {false, true}) {
        if (!receiving) {
            ports = {};
        } else {
            ports = {port("VEZEZ3410")};
        }
        QPointer<UploadWindow> w = windows.showUploadWindow();
        w->FindCOM();
        EXPECT_EQ(w->Serial1().isOpen(), receiving);
        w->close();
        // These checks stand between close and flush, because the flush deletes the window they
        // look at.
        EXPECT_FALSE(w->Serial1().isOpen());
        EXPECT_FALSE(w->MacUploadTimer()->isActive());
        EXPECT_FALSE(w->USBConnect()->isActive());
        EXPECT_EQ(w->PercentageLabel()->text(), "");
        flush();
        EXPECT_EQ(w, nullptr);
    }
    // The next window finds the pod again.
    QPointer<UploadWindow> next = windows.showUploadWindow();
    next->FindCOM();
    EXPECT_TRUE(next->MacUploadTimer()->isActive());
    receive(next);
    EXPECT_EQ(next, nullptr);
    EXPECT_EQ(store.logCount(), 1);
}

TEST_F(UploadWindowTest, TheTimingWindowShowsAndStoresTheSettings) {
    ports = {};
    QPointer<TestWindow> t = windows.showTestWindow();
    QPointer<UploadWindow> w = windows.openUploadWindow();
    ASSERT_TRUE(w);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->USBConnect()->isActive());
    EXPECT_EQ(t->windowTitle(), languageText(texts::TestWindowTitle));
    EXPECT_EQ(t->Interval()->text(), "500");
    EXPECT_EQ(t->Bytes()->text(), "256");
    // The radio buttons form two separate pairs: 1 and 2 decide Before, 3 and 4 decide
    // BytesOption.
    EXPECT_TRUE(t->RadioButton1()->isChecked());
    EXPECT_TRUE(t->RadioButton3()->isChecked());

    // An empty field is stored as 0. The upload timer takes that interval but must stay stopped,
    // since a running QTimer with interval 0 fires on each pass of the event loop.
    t->Interval()->clear();
    t->Bytes()->setText("12");
    t->RadioButton2()->setChecked(true);
    t->RadioButton4()->setChecked(true);
    t->BevelButton1_Action();
    flush();
    EXPECT_EQ(t, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->TestMode);
    EXPECT_EQ(w->TimerInt, 0);
    EXPECT_EQ(w->Bytes, 12);
    EXPECT_FALSE(w->Before);
    EXPECT_TRUE(w->BytesOption);
    EXPECT_EQ(w->UploadTimer()->interval(), 0);
    EXPECT_FALSE(w->UploadTimer()->isActive());

    t = windows.showTestWindow();
    EXPECT_EQ(t->Interval()->text(), "0");
    EXPECT_EQ(t->Bytes()->text(), "12");
    EXPECT_TRUE(t->RadioButton2()->isChecked());
    EXPECT_TRUE(t->RadioButton4()->isChecked());
    EXPECT_FALSE(t->RadioButton3()->isChecked());
    // Cancel stores nothing.
    t->Bytes()->setText("99");
    t->BevelButton2_Action();
    flush();
    EXPECT_EQ(w->Bytes, 12);

    // The upload window closed meanwhile: Okay stores into a new one.
    t = windows.showTestWindow();
    w->close();
    flush();
    // Just the interval is typed again. The 12 expected below comes from the timing window's own
    // field, filled while the first upload window still existed.
    t->Interval()->setText("750");
    t->BevelButton1_Action();
    flush();
    UploadWindow* fresh = windows.openUploadWindow();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->TimerInt, 750);
    EXPECT_EQ(fresh->Bytes, 12);
    EXPECT_TRUE(fresh->isVisible());
}

TEST_F(UploadWindowTest, TheTimingFieldsTakeFourDigitsAtMost) {
    QPointer<TestWindow> t = windows.showTestWindow();
    for (QLineEdit* field : {t->Interval(), t->Bytes()}) {
        field->clear();
        // insert runs the field's validator, which setText would bypass. The text holds a letter
        // and five digits, so it breaks both rules; whether the field takes part of it or none is
        // left open.
        field->insert(QStringLiteral("12a345"));
        EXPECT_LE(field->text().size(), 4);
        for (QChar c : field->text()) {
            EXPECT_TRUE(c.isDigit());
        }
    }
}

}  // namespace
