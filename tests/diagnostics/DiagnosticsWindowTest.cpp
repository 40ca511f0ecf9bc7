// The Diagnostics window over the in-process simulator: its controls, the self-test from its
// button, and the boot loader and application reload for each course, with the image files
// present, missing, unfit and failing.
#include "support/BuiltLanguage.h"
#include "support/SimLink.h"

#include "FreshPod.h"

#include "app/TextIds.h"
#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "diagnostics/Diagnostics.h"
#include "firmware/ProgressWindow.h"
#include "firmware/UpdateWatch.h"
#include "platform/MessageBox.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

namespace lanewise::testing {
namespace {

using podsim::FaultKind;

// Fixture for the window tests. Message boxes are caught by a seam that records their text and
// returns the default answer, so no test waits for a user. Image files go into a BootLoader folder
// inside a temporary data folder, and the link runs to the simulated pod of the base class.
class DiagnosticsWindow : public SimLinkTest {
protected:
    DiagnosticsWindow() {
        // The earlier seam is kept so that the destructor can put it back; the lambda captures
        // this and must not outlive the fixture.
        previousSeam_ = setMessageSeam([this](const MessageRequest& r) {
            messages.push_back(r.text);
            return r.defaultAnswer;
        });
        images = QDir(data.path()).filePath(QStringLiteral("BootLoader"));
    }
    ~DiagnosticsWindow() override {
        // The windows go first, while the link they work on and the message seam still exist.
        closeWindow();
        setMessageSeam(previousSeam_);
    }
    static void closeWindow() {
        Diagnostics::closeOpen();
        firmware::ProgressWindow::instance().close();
        // No event loop runs between tests, so deletions put off with deleteLater have to be
        // carried out by hand. Otherwise a closed window would live on into the next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The next case of a table: no window, no images, a factory pod.
    void fresh() {
        // Closing comes before the pod is reset, so no window is left holding on to the link while
        // it changes.
        closeWindow();
        QDir(images).removeRecursively();
        messages.clear();
        freshPod(transport, pod, state, link);
    }

    Diagnostics* open(bool bootLoaderMode = true) {
        // While a window is open this returns that same window, and bootLoaderMode then has no
        // effect on it.
        return Diagnostics::open({link, bootLoaderMode, data.path(), nullptr});
    }
    void writeImage(const char* name, const QByteArray& bytes) {
        QDir().mkpath(images);
        QFile file(QDir(images).filePath(QLatin1String(name)));
        // A fatal assertion in a helper returns from the helper alone; the calling test is marked
        // as failed but goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Images told apart by their first byte.
    static QByteArray image(char tag, int size) {
        QByteArray bytes(size, '\0');
        for (int i = 0; i < size; ++i) {
            // The first byte is the tag and the others follow from index and tag, so images differ
            // throughout: byte 1 is 72 for 'A' (65 + 7) and 89 for 'R' (82 + 7).
            bytes[i] = static_cast<char>(i == 0 ? tag : (i * 7 + tag) & 0xFF);
        }
        return bytes;
    }
    void allImages() {
        writeImage("Rebooter.bin", rebooter);
        writeImage("BootLoader.bin", bootLoader);
        writeImage("LW2app.bin", application);
    }
    // Gives the simulated watch a boot loader version, presses the button and returns the report.
    // The click runs the course to its end before it returns, so the text is complete. A window
    // already open is used again.
    QString reload(quint32 version) {
        pod.watch().setWord(watchmap::BootLoaderVersion, version);
        Diagnostics* w = open();
        w->BootLoader->click();
        return w->report();
    }
    // Counts frames sent, so a block that is repeated after a refusal counts each time.
    int writes() const { return pod.framesWithCode(podcmd::WriteBlock); }
    int protectionSwitches() const {
        return pod.framesWithCode(podcmd::EnableWRP) + pod.framesWithCode(podcmd::DisableWRP);
    }

    ActiveLanguage english;
    QTemporaryDir data;
    QString images;
    std::vector<QString> messages;
    const QByteArray rebooter = image('R', 200);
    const QByteArray bootLoader = image('B', 300);
    const QByteArray application = image('A', 129);

private:
    MessageSeam previousSeam_;
};

// The report's lines, the elapsed seconds of a finished course shown as "s.mmm".
QStringList linesOf(QString report) {
    // Every report line ends with CR LF. The last pair is cut off so that the split does not yield
    // an empty entry at the end.
    EXPECT_TRUE(report.endsWith(QStringLiteral("\r\n"))) << report.toStdString();
    report.chop(2);
    QStringList lines = report.split(QStringLiteral("\r\n"));
    // Real times vary from run to run, so a last line such as "1.234" becomes a fixed text.
    // Exactly three decimals are required; any other form stays as it is and fails the comparison.
    if (!lines.isEmpty() &&
        QRegularExpression(QStringLiteral("^\\d+\\.\\d{3}$")).match(lines.last()).hasMatch()) {
        lines.last() = QStringLiteral("s.mmm");
    }
    return lines;
}

TEST_F(DiagnosticsWindow, OpensWithItsCaptionsAndTheBootLoaderButtonByMode) {
    Diagnostics* w = open(false);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Heart Rate Pod Diagnostics"));
    EXPECT_EQ(w->PodDiagnostics->text(), languageText(texts::DiagnosticsPodDiagnostics));
    EXPECT_EQ(w->BootLoader->text(), languageText(texts::DiagnosticsBootLoader));
    EXPECT_EQ(w->WatchRefresh->text(), languageText(texts::DiagnosticsWatchRefresh));
    EXPECT_TRUE(w->WatchRefresh->isHidden());
    EXPECT_FALSE(w->BootLoader->isEnabled());
    EXPECT_TRUE(w->report().isEmpty());
    // Opening the window alone sends nothing to the pod.
    EXPECT_EQ(pod.frames().size(), 0u);

    // Enlarged, the report grows with the window and the buttons stay.
    w->resize(w->width() + 100, w->height() + 50);
    // The width of 513 and the height of 580 include the 100 and 50 just added.
    EXPECT_EQ(w->TextArea1->geometry(), QRect(20, 14, 513, 580));
    EXPECT_EQ(w->PodDiagnostics->geometry(), QRect(296, 556, 137, 22));

    // Asked for again it is the same window; after a close, a new one follows the mode.
    w->TextArea1->setPlainText(QStringLiteral("kept"));
    EXPECT_EQ(open(true), w);
    EXPECT_EQ(w->report(), QStringLiteral("kept"));
    w->close();
    Diagnostics* again = open(true);
    // Not compared with w, which has been closed and may be gone; the empty report and the enabled
    // button show that this window is new.
    EXPECT_NE(again, nullptr);
    EXPECT_TRUE(again->BootLoader->isEnabled());
    EXPECT_TRUE(again->report().isEmpty());
}

TEST_F(DiagnosticsWindow, TheSelfTestWritesIntoTheReport) {
    // With no watch seated the self-test stops at the watch step, which keeps the expected report
    // down to three lines.
    pod.setSeated(false);
    Diagnostics* w = open();
    // Earlier text must vanish: a run starts with an empty report.
    w->TextArea1->setPlainText(QStringLiteral("typed"));
    w->PodDiagnostics->click();
    EXPECT_EQ(w->report(),
              QStringLiteral("Unconnect ok \r\nPod loopback ok \r\nWatch comms or no watch? \r\n"));
}

TEST_F(DiagnosticsWindow, AClickDuringARunIsRefused) {
    pod.setSeated(false);
    Diagnostics* w = open();
    // The zero timer fires once the self-test handles events while it waits, so the second click
    // lands in the middle of the run. Clicking in sequence would only start a second run after the
    // first.
    QTimer::singleShot(0, w, [w] { w->BootLoader->click(); });
    w->PodDiagnostics->click();
    // The boot loader course begins by reading the version from the watch, so no ReadWord frame
    // means that it did not start.
    EXPECT_EQ(pod.framesWithCode(podcmd::ReadWord), 0);
    EXPECT_TRUE(w->report().startsWith(QStringLiteral("Unconnect ok \r\n")));
}

TEST_F(DiagnosticsWindow, UpdateWatchDuringARunIsRefusedAndTheRunGoesOn) {
    pod.setSeated(false);
    Diagnostics* w = open();
    // Started from a timer for the same reason as above, this time with the firmware update, which
    // would use the same link as the running self-test.
    QTimer::singleShot(0, w, [this, w] { firmware::UpdateWatch_Action(link, w); });
    w->PodDiagnostics->click();
    // Refused at once, before its first question.
    EXPECT_EQ(messages, std::vector<QString>{languageText(texts::LoadCodeBusy)});
    EXPECT_EQ(pod.framesWithCode(podcmd::WriteBlock), 0);
    EXPECT_EQ(w->report(),
              QStringLiteral("Unconnect ok \r\nPod loopback ok \r\nWatch comms or no watch? \r\n"));
}

TEST_F(DiagnosticsWindow, ClosingDuringARunEndsItAndTheWindowGoesAfterIt) {
    // The QPointer turns null when the window is destroyed, which lets the test tell closed from
    // deleted.
    QPointer<Diagnostics> w = open();
    // The close comes inside the settle wai
    QTimer::singleShot(0, w, [w] { w->close(); });
    w->PodDiagnostics->click();
    // The run stopped after its first pod check, and the two lines below show that it still
    // cleaned up: the nesting count is back at 0 and RTS is set.
    EXPECT_EQ(pod.framesWithCode(podcmd::CheckPod), 1);
    EXPECT_EQ(state.commsNesting, 0);
    EXPECT_TRUE(pod.rts());
    // The window can no longer be found at once, but the object itself goes only with the deferred
    // deletion below.
    EXPECT_EQ(Diagnostics::find(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
}

TEST_F(DiagnosticsWindow, TheFullCourseWritesBootLoaderAndApplication) {
    allImages();
    // Version 104 takes the longest course: protection off, rebooter loaded and started, boot
    // loader written, protection on, application written. The status text of the switch and "Write
    // protected" share one line because no line break comes between them.
    const QStringList full = {"Boot loader version 104",
                              "No write protect",
                              "Rebooter.bin",
                              "Load complete",
                              "Rebooter loaded",
                              "Rebooter started",
                              "BootLoader.bin",
                              "Load complete",
                              "Boot code loaded",
                              "Success Response 0Write protected",
                              "LW2app.bin",
                              "Load complete",
                              "Application loaded",
                              "s.mmm"};
    EXPECT_EQ(linesOf(reload(104)), full);
    const podsim::Watch& watch = pod.watch();
    EXPECT_EQ(watch.bytes(watchmap::BootLoader, bootLoader.size()), bootLoader);
    EXPECT_EQ(watch.bytes(watchmap::Application, application.size()), application);
    // The last information block is the application's.
    EXPECT_EQ(watch.word(watchmap::FirmwareInfoBlock), 32u);
    EXPECT_EQ(watch.word(watchmap::FirmwareInfoBlock + 4), crc32::of(application));
    // The course switched protection off on its way, so this shows that it was restored.
    EXPECT_TRUE(watch.writeProtected);
    EXPECT_TRUE(pod.rts());
    EXPECT_EQ(state.commsNesting, 0);
    EXPECT_TRUE(messages.empty());
    // The window's f keeps the path of the file loaded last.
    EXPECT_TRUE(Diagnostics::find()->f.endsWith(QStringLiteral("/BootLoader/LW2app.bin")));
    // The loads showed their progress; the finished course closed the window.
    EXPECT_EQ(firmware::ProgressWindow::instance().find(), nullptr);
}

TEST_F(DiagnosticsWindow, EachVersionTakesItsCourse) {
    // One version with its expected report, frames and message. A refused version shows its reason
    // in a message box, and its report has the version line alone.
    struct Course {
        quint32 version;
        QStringList lines;
        int writes;  // blocks and information blocks
        int switches;
        bool refused;
    };
    const QStringList appOnly = {"LW2app.bin", "Load complete", "Application loaded", "s.mmm"};
    // The values sit at the edges: 105 and 299 both load the application alone, and 300 is the
    // first refused here. An all-ones word is taken as unsigned, 4294967295, and so falls in the
    // refused range and not below 105.
    const Course courses[] = {
        {105, QStringList{"Boot loader version 105"} + appOnly, 3, 0, false},
        {299, QStringList{"Boot loader version 299"} + appOnly, 3, 0, false},
        {300, {"Boot loader version 300"}, 0, 0, true},
        {0xFFFFFFFF, {"Boot loader version 4294967295"}, 0, 0, true},
    };
    for (const Course& c : courses) {
        fresh();
        allImages();
        EXPECT_EQ(linesOf(reload(c.version)), c.lines) << c.version;
        EXPECT_EQ(writes(), c.writes) << c.version;
        EXPECT_EQ(protectionSwitches(), c.switches) << c.version;
        EXPECT_EQ(messages,
                  c.refused
                      ? std::vector<QString>{QString::fromLatin1(diagnostics::kNoBootloaderUpgrade)}
                      : std::vector<QString>{})
            << c.version;
        if (!c.refused) {
            EXPECT_EQ(pod.watch().bytes(watchmap::Application, application.size()), application);
        }
    }
}

TEST_F(DiagnosticsWindow, NothingIsWrittenUnlessEveryImageOfTheCourseIsWhole) {
    // The version picks the course, and with it the images that must be present. A row names
    // either a file to leave out or a file to replace, with null for the one that does not apply.
    struct Case {
        const char* name;
        quint32 version;
        const char* missing;  // left out of the folder
        const char* unfit;    // replaced by an unfit file
        QByteArray unfitBytes;
        QString report;
    };
    const auto line = [](const char* text) { return QLatin1String(text) + QStringLiteral("\r\n"); };
    // An unfit file gives two lines, its name and the reason; a missing one gives a single line.
    // Neither report has a version line, so the whole text can be compared.
    const auto refused = [&](const char* file, TextId why) {
        return line(file) + languageText(why) + QStringLiteral("\r\n");
    };
    // In the full course even a missing application, the last image to be loaded, must stop
    // everything before the first write. The oversized file has 131073 bytes, which is 128 * 1024
    // + 1.
    const Case cases[] = {
        {"no rebooter", 104, "Rebooter.bin", nullptr, {}, line("No Rebooter code")},
        {"no boot loader", 104, "BootLoader.bin", nullptr, {}, line("No Bootloader code")},
        {"no application, full course",
         104,
         "LW2app.bin",
         nullptr,
         {},
         line("No application code")},
        {"no application", 105, "LW2app.bin", nullptr, {}, line("No application code")},
        {"no application, last version",
         299,
         "LW2app.bin",
         nullptr,
         {},
         line("No application code")},
        {"empty boot loader", 104, nullptr, "BootLoader.bin", QByteArray(),
         refused("BootLoader.bin", texts::LoadCodeEmpty)},
        {"application too large", 105, nullptr, "LW2app.bin", QByteArray(131073, 'x'),
         refused("LW2app.bin", texts::LoadCodeTooLarge)},
    };
    for (const Case& c : cases) {
        fresh();
        // The full set is written first, so that the file removed or replaced below is the one
        // thing wrong.
        allImages();
        if (c.missing != nullptr) {
            QFile::remove(QDir(images).filePath(QLatin1String(c.missing)));
        }
        if (c.unfit != nullptr) {
            writeImage(c.unfit, c.unfitBytes);
        }
        EXPECT_EQ(reload(c.version), c.report) << c.name;
        EXPECT_EQ(writes(), 0) << c.name;
        // Checked besides the writes because the full course switches protection off before its
        // first load; a late image check would show here.
        EXPECT_EQ(protectionSwitches(), 0) << c.name;
    }

    // A folder in the place of an image cannot be read; with no folder at all every image is
    // missing.
    fresh();
    allImages();
    QFile::remove(QDir(images).filePath(QStringLiteral("LW2app.bin")));
    // The name exists but cannot be opened as a file, which must be reported as unreadable and not
    // as missing.
    QDir(images).mkdir(QStringLiteral("LW2app.bin"));
    EXPECT_EQ(reload(200), QStringLiteral("LW2app.bin\r\n") +
                               languageText(texts::LoadCodeUnreadable) + QStringLiteral("\r\n"));
    QDir(images).removeRecursively();
    // The same window is used again, and the text of the reload before is gone from its report.
    EXPECT_EQ(reload(200), QStringLiteral("No application code\r\n"));
    EXPECT_EQ(writes(), 0);
    // Without an upgrade the images are not looked at.
    EXPECT_EQ(reload(300), QStringLiteral("Boot loader version 300\r\n"));
    // Of the reloads since the reset, only the one with version 300 raised a message; image
    // problems go to the report alone.
    EXPECT_EQ(messages,
              std::vector<QString>{QString::fromLatin1(diagnostics::kNoBootloaderUpgrade)});
}

// An unanswered protection switch changes a line of the report but does not stop the course, so
// the application is still loaded.
TEST_F(DiagnosticsWindow, WriteProtectionAnswersAreFindingsOnly) {
    struct Case {
        const char* name;
        quint8 silent;  // the switch whose status byte does not come
        const char* off;
        const char* on;
        bool pauseOff;  // the second after switching it off
    };
    const Case cases[] = {
        {"switching off unanswered", podcmd::DisableWRP, "Write protect disabled",
         "Success Response 0Write protected", true},
        {"switching on unanswered", podcmd::EnableWRP, "No write protect", "TimeoutWrite protected",
         false},
    };
    for (const Case& c : cases) {
        fresh();
        allImages();
        // The last argument ties the fault to one command, so the status bytes of the block writes
        // still arrive.
        pod.addFault(fault(FaultKind::NoStatus, 1, 1, c.silent));
        // Restarted after the pod was made fresh, so that the limits below measure this course
        // alone.
        restartClock();
        const QStringList lines = linesOf(reload(104));
        // Positions in the full course: 1 is the line for switching off, 9 for switching on and 12
        // the loaded application.
        ASSERT_EQ(lines.size(), 14) << c.name;
        EXPECT_EQ(lines[1], QLatin1String(c.off)) << c.name;
        EXPECT_EQ(lines[9], QLatin1String(c.on)) << c.name;
        EXPECT_EQ(lines[12], QStringLiteral("Application loaded")) << c.name;
        // Each switch is followed by its pause only where the course calls for one: the second
        // after switching on always, the second after switching off only when unanswered.
        EXPECT_GE(elapsed(), c.pauseOff ? 2000000 : 1000000) << c.name;
        EXPECT_LT(elapsed(), c.pauseOff ? 3000000 : 2000000) << c.name;
    }
}

TEST_F(DiagnosticsWindow, AnUnreadableVersionWritesNothing) {
    allImages();
    pod.addFault(fault(FaultKind::NoEcho, 1, -1, podcmd::ReadWord));
    // An earlier read left a version that would take the full course.
    state.word_read = 30;
    // The course must go by the outcome of the read and not by word_read, which a failed read
    // leaves unchanged.
    EXPECT_EQ(reload(104), QStringLiteral("Boot loader version not read\r\n"));
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(protectionSwitches(), 0);
    EXPECT_TRUE(messages.empty());
}

TEST_F(DiagnosticsWindow, AFailedLoadEndsTheCourseWithTheLoadersAccount) {
    struct Case {
        quint32 version;
        QStringList lines;
    };
    // The loader's message is built with the same arguments as the loader is expected to fill in,
    // so the test does not depend on its wording.
    const QString failed = languageText(texts::LoadCodeBlockFailed)
                               .arg(0)
                               .arg(4)
                               .arg(QStringLiteral("Success Response 4"));
    const Case cases[] = {
        {104, {"Boot loader version 104", "No write protect", "Rebooter.bin", failed}},
        {105, {"Boot loader version 105", "LW2app.bin", failed}},
        {299, {"Boot loader version 299", "LW2app.bin", failed}},
    };
    for (const Case& c : cases) {
        fresh();
        allImages();
        // The pod refuses every block.
        pod.addFault(fault(FaultKind::Status, 4, -1, podcmd::WriteBlock));
        EXPECT_EQ(linesOf(reload(c.version)), c.lines) << c.version;
        // The first block is sent four times and then given up. The clean application course needs
        // just three writes, so four can only come from repeats.
        EXPECT_EQ(writes(), 4) << c.version;
        // The course ends at the failed load, so version 104 does not reach the step that switches
        // protection on again.
        EXPECT_EQ(pod.framesWithCode(podcmd::EnableWRP), 0) << c.version;
        EXPECT_EQ(state.commsNesting, 0) << c.version;
        // The failed load leaves its progress window open, its Close button enabled.
        const firmware::ProgressWindow* progress = firmware::ProgressWindow::instance().find();
        // A finished course closes this window; after a failure it stays so that the message can
        // be read. The next fresh() closes it.
        ASSERT_NE(progress, nullptr) << c.version;
        EXPECT_TRUE(progress->BevelButton1->isEnabled()) << c.version;
    }
}

TEST_F(DiagnosticsWindow, RepeatedSendsLeaveOnlyTheLoadersResult) {
    allImages();
    // The first block is refused once and goes through on the second try. The report must look
    // just like that of a course without faults.
    pod.addFault(fault(FaultKind::Status, 4, 1, podcmd::WriteBlock));
    const QStringList lines = linesOf(reload(105));
    EXPECT_EQ(lines, (QStringList{"Boot loader version 105", "LW2app.bin", "Load complete",
                                  "Application loaded", "s.mmm"}));
}

}  // namespace
}  // namespace lanewise::testing
