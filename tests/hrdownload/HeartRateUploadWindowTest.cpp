// The download window over the in-process simulator: what it shows, and its close in the
// middle of the reading.
#include "support/BuiltLanguage.h"
#include "support/RecordingSteps.h"
#include "support/SimLink.h"

#include "app/TextIds.h"
#include "device/PodCommands.h"
#include "hrdownload/HeartRateUpload.h"
#include "platform/widgets/FitTexts.h"
#include "podsim/HrLogs.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTextEdit>
#include <QTimer>

namespace lanewise::testing {
namespace {

// Opens the real download window over the simulated link, with the fixture itself standing in for
// the main window. The master log never touches the disk here: writing it reports success and
// reading it back returns the store in memory. open() comes back only when the download is over
// and the window can no longer be found, so the tests copy what they want to check inside the
// result observer, while the window is still up.
class HeartRateUploadWindow : public SimLinkTest, public downloads::HrDownloadWindow {
protected:
    // The observer is set on the class, not on one window, and its lambdas hold references to a
    // test's local variables. Left in place, it would write to dead variables in the next test.
    ~HeartRateUploadWindow() override { HeartRateUpload::setResultObserver({}); }

    void open() {
        downloads::HrDownload part{
            {store, link, AutoExport, Exportcomp, exitexportbool, rIvarEmailTrue}, *this, steps};
        HeartRateUpload::open(part);
    }

    bool writeMasterLog() override { return true; }
    Store readMasterLogBack() override { return store; }
    void LoadCSV() override {}
    void FindMax() override {}
    void refreshCalender(bool) override {}
    void setGraphsTab(int) override {}
    exports::UploadResult ExportLapcloudMethod(int, int, int) override {
        return exports::UploadResult::notPosted();
    }

    ActiveLanguage english;
    Store store;
    std::int32_t AutoExport = 0;
    int Exportcomp = 0;
    bool exitexportbool = false;
    bool rIvarEmailTrue = true;
    RecordingSteps steps;
};

TEST_F(HeartRateUploadWindow, AWatchThatDoesNotAnswerShowsTheErrorAndTheWindowCloses) {
    pod.addFault(fault(podsim::FaultKind::NoEcho, 1, -1, podcmd::GetLogHeader));
    // A QPointer turns null by itself if the widget is deleted, so the check after open() never
    // touches a dangling pointer.
    QPointer<HeartRateUpload> shown;
    int height = 0;
    QString error;
    QString label;
    HeartRateUpload::setResultObserver([&](const downloads::HrUploadResult&) {
        shown = HeartRateUpload::find();
        height = shown->height();
        // The text counts only if the box can be seen; a message set in a hidden box arrives as an
        // empty string and fails the comparison.
        error = shown->ErrorBox->isVisible() ? shown->ErrorBox->toPlainText() : QString();
        label = shown->PercentageLabel->text();
    });
    open();
    ASSERT_TRUE(shown);
    EXPECT_EQ(height, 120);
    EXPECT_EQ(error, languageText(texts::HrUploadReadError));
    EXPECT_EQ(label, languageText(texts::HrUploadLogCount) + QStringLiteral(" 0"));
    EXPECT_EQ(HeartRateUpload::find(), nullptr);
}

TEST_F(HeartRateUploadWindow, ThePortLabelNamesThePodsPortWholeInTheLanguage) {
    const struct {
        Language language;
        const char* text;
    } cases[] = {{Language::English, "Port: ttyUSB0"},
                 {Language::Deutsch, "Anschluss: ttyUSB0"},
                 {Language::Francais, "Port : ttyUSB0"},
                 {Language::Espanol, "Puerto: ttyUSB0"}};
    transport.setPortName(QStringLiteral("ttyUSB0"));
    for (const auto& c : cases) {
        // Holds for one pass of the loop, and must be in place before open() builds the window.
        ActiveLanguage active(c.language);
        QString text;
        // Starts at a value no fitting label gives, as inside starts false, so an observer that is
        // never called fails the case.
        QSize shortfall(-1, -1);
        bool inside = false;
        HeartRateUpload::setResultObserver([&](const downloads::HrUploadResult&) {
            HeartRateUpload* w = HeartRateUpload::find();
            text = w->COMLabel->text();
            shortfall = textShortfall(w->COMLabel);
            inside = w->rect().contains(w->COMLabel->geometry());
        });
        open();
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        EXPECT_EQ(shortfall, QSize(0, 0)) << c.text;
        EXPECT_TRUE(inside) << c.text;
    }
}

TEST_F(HeartRateUploadWindow, ACloseDuringTheReadingEndsItAndTheWindowWaitsForItsDownload) {
    podsim::hr::fillWatch(pod.watch(), {.count = 20});
    downloads::HrUploadResult result;
    bool openAtEnd = false;
    HeartRateUpload::setResultObserver([&](const downloads::HrUploadResult& r) {
        // Copied, because the checks run after open() has returned.
        result = r;
        // close() during the reading may only ask for the end: the window must still exist when
        // the result is reported, and be gone once open() returns.
        openAtEnd = HeartRateUpload::find() != nullptr;
    });
    // The close arrives inside the link's waits, while the pages are read.
    QTimer::singleShot(0, [] {
        // The timer is started before the window exists and fires when events are first handled,
        // which happens within open(). The null check covers a turn of the event loop without a
        // window.
        if (HeartRateUpload* w = HeartRateUpload::find()) {
            w->close();
        }
    });
    open();
    EXPECT_EQ(result.reading.outcome, hrdownload::ReadOutcome::Stopped);
    EXPECT_TRUE(result.decoded.newLogs.empty());
    EXPECT_TRUE(openAtEnd);
    // A stopped reading leaves no partial result: no log reaches the store, and no page is erased
    // from the watch.
    EXPECT_EQ(store.logCount(), 0);
    EXPECT_EQ(HeartRateUpload::find(), nullptr);
    EXPECT_EQ(pod.framesWithCode(podcmd::EraseFlashPage), 0);
}

}  // namespace
}  // namespace lanewise::testing
