// Update Watch and the hidden upload end to end, in real time: podsim-cli plays the pod and
// the watch, the running program finds it through the port folder, and the command is chosen
// from the menu (the upload by its hidden button), its questions and its file dialog answered
// through the seams.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/PasswordKey.h"
#include "device/Crc32.h"
#include "device/PodCommands.h"
#include "firmware/ProgressWindow.h"
#include "firmware/UpdateWatch.h"
#include "hrdownload/HeartRateUpload.h"
#include "mainwindow/Window1.h"
#include "platform/FileDialogs.h"
#include "platform/serial/PortList.h"
#include "support/PatientClock.h"
#include "support/PodsimCli.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

namespace lanewise::testing {
namespace {

using firmware::ProgressWindow;

// One message the program showed: its text and the caption given for its action button.
struct Asked {
    QString text;
    QString action;
};

// Fixture that runs the whole program against the simulator process. Messages and file dialogs are
// answered by the seams set in SetUp, and a timer samples the progress window while a command
// runs, since the command doesn't return until its transfer has ended.
class UpdateWatch : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // Set before start() opens the program, so that its search for ports looks in the folder
        // where the simulator puts its link.
        qputenv(kPortDirVariable, dir.path().toLocal8Bit());
        // Records the message before it answers, so a question that ends the command is listed
        // too. Prepared answers are used up from the front; once none is left, a Yes/No question
        // gets Yes and the rest get OK, which carries a command through to its end.
        setMessageSeam([this](const MessageRequest& request) {
            asked.push_back({request.text, request.actionCaption});
            if (!answers.empty()) {
                const MessageAnswer next = answers.front();
                answers.erase(answers.begin());
                return next;
            }
            if (request.buttons == MessageButtons::YesNo) {
                return MessageAnswer::Yes;
            }
            return MessageAnswer::Ok;
        });
        // The call returns the seam that was set before, which TearDown puts back. An empty choice
        // stands for a dialog closed without a file.
        dialogSeam_ = setFileDialogSeam([this](const FileDialogRequest& request) {
            dialogs.push_back(request);
            return chosen;
        });
        // The bar as the transfer leaves it at each turn of the event loop.
        watch_.setInterval(0);
        QObject::connect(&watch_, &QTimer::timeout, [this] {
            if (ProgressWindow* p = ProgressWindow::instance().find()) {
                // A value is stored when it differs from the one before, so bars shows the changes
                // and not the number of timer ticks.
                if (p->isVisible() && (bars.empty() || bars.back() != p->ProgressBar1->value())) {
                    bars.push_back(p->ProgressBar1->value());
                }
                if (onProgress) {
                    // The function is taken out of the member before it is called. It may turn the
                    // event loop and let this timer fire again, and the second tick must find
                    // nothing left to run.
                    std::exchange(onProgress, {})();
                }
            }
        });
    }
    void TearDown() override {
        // Removes the folder setting, which lives in the program's settings file and would
        // otherwise outlast this test's temporary folder.
        setFirmwareFolder(QString());
        watch_.stop();
        setFileDialogSeam(std::move(dialogSeam_));
        AppFixture::TearDown();
        qunsetenv(kPortDirVariable);
    }

    QString linkPath() const { return dir.filePath(QStringLiteral("VEZEZ3410-sim")); }
    // Writes straight to the program's settings file, as an earlier choice of folder would have
    // left it; an empty folder removes the entry.
    static void setFirmwareFolder(const QString& folder) {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        if (folder.isEmpty()) {
            settings.remove(QLatin1String(firmware::kFirmwareFolderSetting));
        } else {
            settings.setValue(QLatin1String(firmware::kFirmwareFolderSetting), folder);
        }
    }

    // The program started, with the pod found and the watch in it.
    Window1* start() {
        storeLanguage("7");
        app().Event_Open();
        w = app().mainWindow();
        if (w == nullptr) {
            return nullptr;
        }
        const DeviceLinkState& pod = w->state().link;
        // The window is tested first because pod refers to state inside it; if the window goes
        // away during the wait, the QPointer turns null and the reference is not read.
        if (!QTest::qWaitFor([&] { return w && pod.PODCONNECT && pod.Connected; }, 60000)) {
            return nullptr;
        }
        return w;
    }
    QString file(const QByteArray& bytes, const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    static QByteArray withCrc(const QByteArray& image) {
        // Low byte first, as in the Update Watch file: a CRC of 0x12345678 would be appended as 78
        // 56 34 12.
        const quint32 crc = crc32::of(image);
        QByteArray bytes = image;
        for (int i = 0; i < 4; ++i) {
            bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
        }
        return bytes;
    }
    static QByteArray pattern(int bytes) {
        QByteArray image(bytes, '\0');
        for (int i = 0; i < bytes; ++i) {
            // The step of 7 runs through all 256 byte values before it repeats, so the two halves
            // of that run differ: byte 0 is 0x03 and byte 128 is 0x83. A block written at its
            // neighbour's place would show.
            image[i] = static_cast<char>(i * 7 + 3);
        }
        return image;
    }
    // A watch word read back through the program's link; all ones when it cannot be read.
    quint32 word(quint32 address) {
        // Uses the link of the running program, so it needs start() to have succeeded and is
        // called between commands. The value comes from the link's shared state, which is read
        // after a successful reply.
        DeviceLink& link = w->pod().link();
        return link.ReadWord(address, 4).ok() ? link.state().word_read : 0xFFFFFFFFu;
    }
    // Runs a command with the progress window watched.
    void run(const std::function<void()>& command) {
        asked.clear();
        dialogs.clear();
        bars.clear();
        watch_.start();
        command();
        watch_.stop();
    }
    void run(const QString& item) {
        QAction* action = menuItem(w, item);
        // A failed assertion here leaves this method, not the test that called it.
        ASSERT_NE(action, nullptr);
        run([action] { action->trigger(); });
    }
    // Builds the word the watch should hold at an offset, low byte first, with zeros past the end
    // of the image as in a padded block. For 389 bytes of the pattern, offset 388 has one image
    // byte, 0x9F, and gives 0x0000009F.
    static quint32 wordOf(const QByteArray& bytes, int at) {
        quint32 value = 0;
        for (int i = 3; i >= 0; --i) {
            value =
                (value << 8) | (at + i < bytes.size() ? static_cast<quint8>(bytes[at + i]) : 0u);
        }
        return value;
    }
    QStringList texts() const {
        QStringList out;
        for (const Asked& a : asked) {
            out << a.text;
        }
        return out;
    }
    // The three questions every command that reaches the file asks.
    QStringList questions() const {
        return {languageText(texts::UpdateWatchQuestion) + QStringLiteral("\n\n") +
                    languageText(texts::UpdateWatchContinue),
                languageText(texts::UpdateWatchWarning),
                QStringLiteral("The watch's application version is 112. Choose Proceed to "
                               "select the firmware file.")};
    }

    PatientClock clock;
    QTemporaryDir dir;
    // Declared after dir, whose path its link argument uses, and so destroyed before the folder is
    // removed.
    PodsimCli sim{{QStringLiteral("--link"), linkPath()}};
    // Becomes null by itself when the main window is deleted.
    QPointer<Window1> w;
    std::vector<Asked> asked;
    std::vector<FileDialogRequest> dialogs;
    // The path the file dialog returns; with no value the dialog counts as cancelled.
    std::optional<QString> chosen;
    // The answers to the next questions, in order; then Yes or OK.
    std::vector<MessageAnswer> answers;
    std::vector<int> bars;
    // Runs once, at the first timer tick that finds a progress window, which places it in the
    // middle of a transfer.
    std::function<void()> onProgress;

private:
    FileDialogSeam dialogSeam_;
    QTimer watch_;
};

TEST_F(UpdateWatch, WritesTheImageAndItsInformationBlockThenClosesItsProgressWindow) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    // 389 bytes: three full blocks and a fourth with 5 image bytes, so both the padding and the
    // rounding of the word count are covered.
    const QByteArray image = pattern(3 * 128 + 5);
    chosen = file(withCrc(image), QStringLiteral("LW2app.bin"));
    // Stored before the command so that the dialog can be seen to open in this folder.
    setFirmwareFolder(dir.path());
    // A second Update Watch while this one writes is refused.
    onProgress = [this] { menuItem(w, QStringLiteral("UpdateWatch"))->trigger(); };

    run(QStringLiteral("UpdateWatch"));
    QStringList expected = questions();
    // The second command goes straight to the busy message. It asks none of the three questions
    // again and opens no second dialog.
    expected << languageText(texts::LoadCodeBusy);
    EXPECT_EQ(texts(), expected);
    ASSERT_EQ(asked.size(), 4u);
    EXPECT_EQ(asked[1].action, QStringLiteral("Update"));
    EXPECT_EQ(asked[2].action, QStringLiteral("Proceed"));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Select the firmware file"));
    EXPECT_EQ(dialogs[0].filter, QStringLiteral("bin (*.bin)"));
    EXPECT_EQ(dialogs[0].initialFolder, dir.path());

    // The bar after each block, ending at 100, and no window left open.
    ASSERT_FALSE(bars.empty());
    // Sorted values mean that the bar never went back during the update.
    EXPECT_TRUE(std::is_sorted(bars.begin(), bars.end()));
    EXPECT_EQ(bars.back(), 100);
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
    // The timer of the charge loop has to be running again once the update is over.
    EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());

    // 389 / 4 gives 97 whole words; the byte left over is still covered by the CRC checked next.
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock), static_cast<quint32>(image.size() / 4));
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock + 4), crc32::of(image));
    EXPECT_EQ(word(watchmap::Application), wordOf(image, 0));
    // Offset 384 is where the fourth block starts, so this shows that the short block reached its
    // place.
    EXPECT_EQ(word(watchmap::Application + 384), wordOf(image, 384));
    // The image's last byte and the zeros after it.
    EXPECT_EQ(word(watchmap::Application + 388), wordOf(image, 388));
    // The last word of the fourth block, well past the image's end at 389, holds padding alone.
    EXPECT_EQ(word(watchmap::Application + 508), 0u);
    w->close();
    flush();
}

TEST_F(UpdateWatch, RefusesFilesBeforeAnyFrame) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    // Both words are read before the first command and compared after the last one, so a write by
    // any of the cases would show in them.
    const quint32 infoBefore = word(watchmap::FirmwareInfoBlock);
    const quint32 appBefore = word(watchmap::Application);
    QByteArray mismatched = pattern(128) + QByteArray::fromHex("00000000");
    struct Case {
        const char* name;
        std::optional<QString> path;
        QString message;  // empty: none
    };
    // The image of 131073 bytes is one byte over the limit and carries a matching CRC, so its
    // length decides. The unreadable path is never created.
    const Case cases[] = {
        {"4 bytes", file(QByteArray::fromHex("43155FB9"), QStringLiteral("crc-only.bin")),
         languageText(texts::LoadCodeEmpty)},
        {"an image of 131073 bytes", file(withCrc(pattern(131073)), QStringLiteral("too-long.bin")),
         languageText(texts::LoadCodeTooLarge)},
        {"unreadable", dir.filePath(QStringLiteral("gone.bin")),
         languageText(texts::LoadCodeUnreadable)},
        {"a stored CRC that differs", file(mismatched, QStringLiteral("mismatch.bin")),
         languageText(texts::UpdateWatchCrcMismatch)},
        {"no file chosen", std::nullopt, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        chosen = c.path;
        run(QStringLiteral("UpdateWatch"));
        // The file is examined after the dialog, so all three questions come first in each case.
        QStringList expected = questions();
        // Closing the dialog without a file ends the command with no further message.
        if (!c.message.isEmpty()) {
            expected << c.message;
        }
        EXPECT_EQ(texts(), expected);
        // No sample means the progress window was never seen open: a refused file stops the
        // command before the transfer begins.
        EXPECT_TRUE(bars.empty());
        EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
        EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());
    }
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock), infoBefore);
    EXPECT_EQ(word(watchmap::Application), appBefore);
    w->close();
    flush();
}

TEST_F(UpdateWatch, EachQuestionEndsTheCommandUnlessAnswered) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    const quint32 infoBefore = word(watchmap::FirmwareInfoBlock);
    // A valid file is ready, so an answer that failed to stop the command would lead to a real
    // update and show in the checks below.
    chosen = file(withCrc(pattern(128)), QStringLiteral("LW2app.bin"));
    struct Case {
        const char* name;
        std::vector<MessageAnswer> answers;
        qsizetype asked;
    };
    // Each list is as long as the number of questions expected, so its answers are used up and
    // none carries over into the next case.
    const Case cases[] = {
        {"No to the first question", {MessageAnswer::No}, 1},
        {"Cancel at the warning", {MessageAnswer::Yes, MessageAnswer::Cancel}, 2},
        {"Cancel at Proceed", {MessageAnswer::Yes, MessageAnswer::Ok, MessageAnswer::Cancel}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        answers = c.answers;
        run(QStringLiteral("UpdateWatch"));
        // The questions up to and including the one that was declined, and nothing after it.
        EXPECT_EQ(texts(), questions().mid(0, c.asked));
        EXPECT_TRUE(dialogs.empty());
        EXPECT_TRUE(bars.empty());
        EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());
    }
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock), infoBefore);
    w->close();
    flush();
}

TEST_F(UpdateWatch, ABlockRefusedAtEverySendEndsTheUpdateWithAMessage) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    const quint32 infoBefore = word(watchmap::FirmwareInfoBlock);
    // Block 1 of four, at 0x08004280, refused at each of its four sends.
    ASSERT_EQ(sim.control("fault status=4*4@2:0x08004280"), QStringLiteral("ok"));
    chosen = file(withCrc(pattern(4 * 128)), QStringLiteral("LW2app.bin"));

    run(QStringLiteral("UpdateWatch"));
    QStringList expected = questions();
    expected << QStringLiteral(
        "Load failed: block 1 was not accepted after 4 tries (Success Response 4). The firmware "
        "information block was not written.");
    EXPECT_EQ(texts(), expected);
    ASSERT_FALSE(bars.empty());
    // Block 0 of four brings the bar to 25, and the failure of block 1 keeps it from going
    // further.
    EXPECT_LT(*std::max_element(bars.begin(), bars.end()), 100);
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
    // The old word count stays, in line with what the message tells the user.
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock), infoBefore);
    EXPECT_EQ(word(watchmap::Application + 256), 0xFFFFFFFFu);  // block 2 never went
    EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());
    w->close();
    flush();
}

TEST_F(UpdateWatch, AVersionThatCannotBeReadStopsBeforeProceed) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    // An earlier read leaves a word behind, which must not pass for the version.
    ASSERT_NE(word(watchmap::ApplicationVersion), 0xFFFFFFFFu);
    // Four damaged replies, one for each try of the read at the version's address, so the command
    // ends up with no version.
    ASSERT_EQ(sim.control("fault bad-crc*4@1:0x08080004"), QStringLiteral("ok"));
    chosen = file(withCrc(pattern(128)), QStringLiteral("LW2app.bin"));

    run(QStringLiteral("UpdateWatch"));
    // The third question quotes the version, so it can't be asked; the message takes its place and
    // the file dialog doesn't open.
    QStringList expected = questions().mid(0, 2);
    expected << languageText(texts::UpdateWatchNoVersion);
    EXPECT_EQ(texts(), expected);
    EXPECT_TRUE(dialogs.empty());
    EXPECT_TRUE(bars.empty());
    EXPECT_TRUE(w->controls().ChargeLoopTimer()->isActive());
    w->close();
    flush();
}

TEST_F(UpdateWatch, TheHiddenUploadShowsItsProgressInTheProgressWindow) {
    ASSERT_TRUE(sim.running());
    ASSERT_NE(start(), nullptr);
    // The upload takes the bare image with no CRC at its end. The program works out the CRC
    // itself, over all 1000 bytes, as the information block shows below.
    const QByteArray image = pattern(1000);
    chosen = file(image, QStringLiteral("raw.bin"));
    run([this] { w->controls().LoadAppButton()->click(); });

    // The one message is the summary: 1000 bytes, FA (250) words and 8 blocks. None of the three
    // Update Watch questions is asked.
    EXPECT_EQ(texts(), QStringList{QStringLiteral("1000 FA 8")});
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].title, QStringLiteral("Select a .BIN file"));
    // The window stays open with its bar back at 0 and its Close button enabled.
    ProgressWindow* p = ProgressWindow::instance().find();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ProgressBar1->value(), 0);
    EXPECT_TRUE(p->BevelButton1->isEnabled());
    ASSERT_FALSE(bars.empty());
    // The bar stands at 0 again by now, so the sampled values are what shows that it moved during
    // the transfer.
    EXPECT_GT(*std::max_element(bars.begin(), bars.end()), 0);
    EXPECT_EQ(HeartRateUpload::find(), nullptr);
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock), 250u);
    EXPECT_EQ(word(watchmap::FirmwareInfoBlock + 4), crc32::of(image));

    // The window doesn't close by itself after an upload, so the test closes it as the user would.
    p->BevelButton1->click();
    flush();
    EXPECT_EQ(ProgressWindow::instance().find(), nullptr);
    w->close();
    flush();
}

}  // namespace
}  // namespace lanewise::testing
