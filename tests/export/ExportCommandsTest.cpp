// The export commands of the main window, run through its handlers with the dialogs and
// message boxes answered by their seams.
#include "export/ExportFixtures.h"
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/ExportProgressWindow.h"
#include "export/tcx/TcxWriter.h"
#include "mainwindow/Window1.h"
#include "platform/Dates.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "platform/widgets/ListBox.h"
#include "shell/MenuBarView.h"
#include "support/LogCapture.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimer>

#include <utility>

namespace lanewise::testing {
namespace {

// Opens the main window and answers file dialogs from dialogAnswer, noting each request in
// dialogs. Exports go to the folder "out" inside the temporary one, so a file that lands beside it
// can be noticed.
class ExportCommandsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QDir(dir.path()).mkdir("out"));
        folder = dir.filePath("out");
        locale = displayLocale();
        // Fixed so that the day-first dates expected in messages do not depend on the settings of
        // the machine.
        setDisplayLocale(QLocale(QStringLiteral("en_GB")));
        entryDialogs_ = setFileDialogSeam([this](const FileDialogRequest& request) {
            dialogs.push_back(request);
            return dialogAnswer;
        });
    }
    // The dialog seam points at this fixture, and some write faults refer to variables of a test
    // that has ended. Both are taken out before the base class tears down, so later code cannot
    // call them.
    void TearDown() override {
        setFileDialogSeam(std::move(entryDialogs_));
        setReplaceFault({});
        setDisplayLocale(locale);
        AppFixture::TearDown();
    }

    // Shows a day in the main window, with its log list filled.
    void showDay(const QDate& day, int reallog = 0) {
        w->state().drawlogdate = QDateTime(day, QTime(0, 0));
        // The index of the log within its day, counted from 0. Day and index are both set before
        // DrawLogs, which draws from the state.
        w->state().reallog = reallog;
        w->DrawLogs();
    }
    // Folders are listed too, so a stray one also breaks an expectation of an empty list. The
    // order is by name, not by time of writing.
    QStringList files(const QString& path) const {
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    QByteArray bytes(const QString& path) const { return readFileBytes(path).value_or("<none>"); }
    static QString text(TextId id) { return languageText(id); }

    TimeZone zone{"UTC"};
    Window1* w = nullptr;
    QTemporaryDir dir;
    QString folder;
    QLocale locale;
    std::vector<FileDialogRequest> dialogs;
    // No value stands for a cancelled dialog, and that is the state a test starts in.
    std::optional<QString> dialogAnswer;

private:
    FileDialogSeam entryDialogs_;
};

// The log is taken by value, so the one the caller passed keeps its own time.
Log logAt(const QString& time, Log log) {
    log.LogTime = time;
    return log;
}

// The hidden export buttons.

TEST_F(ExportCommandsTest, TheHiddenExportButtonsDoNothing) {
    w->state().yeararray = csvStore();
    showDay(QDate(2012, 5, 17));
    // Messages from the preparation are dropped, so the empty list expected below speaks for the
    // buttons alone.
    forgetMessages();
    // The folder and the master log are recorded after the day is drawn; anything the drawing
    // itself writes is then not blamed on the buttons.
    const QStringList before = files(dataFolder());
    const QByteArray log = bytes(dataFile("MasterLog.csv"));
    // The button cannot be clicked; its event raised directly does nothing either.
    QPushButton* button = w->controls().Exportbut();
    // Calling click() on a disabled button does nothing, whereas emitting the signal reaches
    // whatever is connected to it.
    emit button->clicked();
    w->Exportbut1_Action();
    // Lets work that a handler may have queued run before the checks; without it a delayed write
    // would be missed.
    QCoreApplication::processEvents();
    EXPECT_EQ(messages, QStringList());
    EXPECT_EQ(files(dataFolder()), before);
    EXPECT_EQ(bytes(dataFile("MasterLog.csv")), log);
    EXPECT_FALSE(button->isVisible() || button->isEnabled());
    EXPECT_FALSE(w->controls().Exportbut1()->isVisible() ||
                 w->controls().Exportbut1()->isEnabled());
}

// The export to CSV.

TEST_F(ExportCommandsTest, TheCsvExportWritesEveryLogToTheFileChosen) {
    w->state().yeararray = csvStore();
    dialogAnswer = dir.filePath("mine.csv");
    // Started from the menu item rather than by calling the handler, so the link between the two
    // is tested as well.
    menuItem(w, "ExportDataToFile")->trigger();
    // An assertion and not an expectation, because the lines below read the first request.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogKind::Save);
    EXPECT_EQ(dialogs[0].filter, "Comma Separated Varible (*.csv *.CSV)");
    EXPECT_EQ(dialogs[0].suggestedName, "LanewiseProExport.csv");
    // The same golden file is used for the CSV writer on its own, so the menu command must give
    // exactly the writer's bytes.
    EXPECT_EQ(bytes(dir.filePath("mine.csv")), golden("export.csv"));
    EXPECT_EQ(messages, QStringList());
}

TEST_F(ExportCommandsTest, TheCsvExportWritesNothingWhenCancelledOrWhenTheWriteFails) {
    w->state().yeararray = csvStore();
    const QString path = dir.filePath("LanewiseProExport.csv");
    // With an older export in place, a write that emptied the file before failing would show in
    // the last expectation.
    QFile older(path);
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    older.write("older export\n");
    older.close();

    dialogAnswer.reset();
    // Cancelling still returns true here, whereas the two TCX commands return false when their
    // dialog is cancelled.
    EXPECT_TRUE(w->ExportDataToFile_Action());
    EXPECT_EQ(messages, QStringList());

    dialogAnswer = path;
    // The fault makes the replacement of the file report a failure without needing a full or
    // protected disk.
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    EXPECT_TRUE(w->ExportDataToFile_Action());
    EXPECT_EQ(messages, QStringList{text(texts::CsvExportWriteFailed).arg(path)});
    EXPECT_EQ(bytes(path), "older export\n");
}

// The export of the selected log.

TEST_F(ExportCommandsTest, TheSelectedLogGoesToTheFileChosenUnderItsDateAndTime) {
    Log log = logAt("10:23:45", swimHrLog());
    w->state().yeararray.addLog(QDate(2012, 2, 14), log);
    showDay(QDate(2012, 2, 14));
    // Differs from the suggested name, so the test shows that the file goes where the dialog
    // answered and not where the suggestion pointed.
    dialogAnswer = folder + "/chosen.TCX";
    EXPECT_TRUE(w->ToTcxSelectedLog_Action());
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogKind::Save);
    // Day, month and year, then the time without its colons: 14 02 2012 and 10:23:45.
    EXPECT_EQ(dialogs[0].suggestedName, "14022012102345.TCX");
    EXPECT_EQ(dialogs[0].filter, "TCXfiles (*.TCX)");
    EXPECT_EQ(dialogs[0].title, text(texts::TcxSelectedSaveTitle));
    EXPECT_EQ(dialogs[0].prompt, text(texts::TcxSelectedSavePrompt));
    EXPECT_EQ(dialogs[0].actionCaption, text(texts::TcxSelectedSaveButton));
    // The expected text comes from the same writer, so what is checked here is that the command
    // hands it the right log, date, style and version.
    const tcx::Document doc = tcx::write(
        {&log, QDate(2012, 2, 14), tcx::Style::SelectedLog, true, tcx::programVersion()});
    EXPECT_EQ(bytes(dialogAnswer.value()), doc.text);
    // The program's own version, 2.20.0.3, names the author.
    EXPECT_TRUE(doc.text.contains(
        "<Name>LanewiseProV2</Name><Build><Version><VersionMajor>2</VersionMajor>"
        "<VersionMinor>20</VersionMinor><BuildMajor>0</BuildMajor><BuildMinor>3</BuildMinor>"))
        << doc.text.toStdString();
    EXPECT_EQ(messages, QStringList{text(texts::TcxSelectedComplete)});
    EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);
}

// Each row ends the command at a different step, and its messages and dialog flag show how far it
// got. The steps run in the order day, question, kind of log, sets or type, dialog, write.
TEST_F(ExportCommandsTest, TheSelectedLogExportEndsWithoutAFileWhereItCannotWriteOne) {
    struct Case {
        const char* what;
        std::vector<Log> logs;  // of the day shown; none: the day is not in the store
        int reallog;
        MessageAnswer answer;
        bool failWrite;
        bool result;
        QStringList messages;
        bool dialog;
    };
    // Built with a time only, this log has no sets to export.
    Log noSets = exportLog({.time = "08:00:00"});
    Log drill = logAt("08:00:00", swimLog());
    drill.LogType = "Drill";
    Log openWater = logAt("08:00:00", swimLog());
    // A pool value of 1.0 is what makes the command refuse the log as open water.
    openWater.mPool = 1.0;
    const QString target = folder + "/chosen.TCX";
    const QString question = text(texts::TcxSelectedQuestion);
    const QString refused = "Tcx export is not enabled for Open water swims";
    // The question comes up only in the rows where the day holds two logs, and before the shown
    // log is examined: with Yes, the open water refusal follows it. The result is false when the
    // user says No or cancels, but true when the log is refused or the write fails.
    const Case cases[] = {
        {"no log on the day",
         {},
         0,
         MessageAnswer::Yes,
         false,
         true,
         {text(texts::TcxSelectedNoDay)},
         false},
        {"two logs and No",
         {swimLog(), swimHrLog()},
         1,
         MessageAnswer::No,
         false,
         false,
         {question},
         false},
        {"open water", {openWater}, 0, MessageAnswer::Yes, false, true, {refused}, false},
        {"the shown one of two is open water",
         {swimLog(), openWater},
         1,
         MessageAnswer::Yes,
         false,
         true,
         {question, refused},
         false},
        {"no sets",
         {noSets},
         0,
         MessageAnswer::Yes,
         false,
         true,
         {text(texts::TcxSelectedNoSets)},
         false},
        {"unknown type", {drill}, 0, MessageAnswer::Yes, false, true, {"logtype unknown"}, false},
        {"dialog cancelled", {swimLog()}, 0, MessageAnswer::Yes, false, false, {}, true},
        {"failed write",
         {swimLog()},
         0,
         MessageAnswer::Yes,
         true,
         true,
         {text(texts::TcxSelectedWriteFailed).arg(target)},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one day, so logs left from the row before would bring up the question
        // where none is expected.
        w->state().yeararray.clear();
        for (const Log& log : c.logs) {
            w->state().yeararray.addLog(QDate(2012, 2, 14), log);
        }
        showDay(QDate(2012, 2, 14), c.reallog);
        messages.clear();
        dialogs.clear();
        answer = c.answer;
        // Only the failing write needs a path. In the other rows the dialog either must not open
        // or is meant to be cancelled, and no value serves both.
        dialogAnswer = c.failWrite ? std::optional<QString>(target) : std::nullopt;
        const bool fail = c.failWrite;
        // The flag is captured by value because the seam stays installed after this round's
        // variables are gone.
        setReplaceFault(
            [fail](const QString&) { return fail ? WriteStatus::CommitFailed : WriteStatus::Ok; });
        EXPECT_EQ(w->ToTcxSelectedLog_Action(), c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(dialogs.size(), c.dialog ? 1u : 0u);
        // Holds for the failed write too: neither the target nor a partly written file may be left
        // in the folder.
        EXPECT_EQ(files(folder), QStringList());
        EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);
    }
}

// The export of all logs.

class AllLogsTest : public ExportCommandsTest {
protected:
    // Three logs are to be exported, two on 14 February and one on 4 March, and three more are to
    // be passed over. The counts, percentages and file names in the tests below rest on this set.
    void SetUp() override {
        ExportCommandsTest::SetUp();
        Store& store = w->state().yeararray;
        store.addLog(QDate(2012, 2, 14), logAt("10:23:45", swimHrLog()));
        store.addLog(QDate(2012, 2, 14), logAt("18:00:00", swimLog()));
        // Keeps the time it is built with, 10:00:00, which shows in its file name.
        store.addLog(QDate(2012, 3, 4), hrChronoLog());
        // Not the current user's, deleted, or before the years the export walks.
        Log other = swimLog();
        other.User = 2;
        store.addLog(QDate(2012, 2, 15), other);
        store.addLog(QDate(2012, 2, 16), logAt("09:00:00", exportLog({.edited = "Deleted"})));
        store.addLog(QDate(1989, 6, 1), swimLog());
        dialogAnswer = folder;
        answer = MessageAnswer::Ok;
    }

    // Records the progress window as each file is written.
    void watchWrites() {
        // The fault seam serves as a probe: it is called with the path of a file about to be
        // written, and returning Ok lets the write go on.
        setReplaceFault([this](const QString& path) {
            writes << QFileInfo(path).fileName();
            // With no window open only the file name is noted, so progress and bars can be shorter
            // than writes.
            if (TCXexportWindow* window = TCXexportWindow::instance().find()) {
                progress << window->ExportLabel->text();
                bars << window->ProgressBar1->value();
            }
            return WriteStatus::Ok;
        });
    }

    QStringList writes;
    QStringList progress;
    QList<int> bars;
};

TEST_F(AllLogsTest, EveryLogOfTheCurrentUserGetsAFileAndASecondRunSkipsThem) {
    watchWrites();
    EXPECT_TRUE(w->TotcxAllnew_Action());
    const QStringList names = {"04032012100000.TCX", "14022012102345.TCX", "14022012180000.TCX"};
    EXPECT_EQ(files(folder), names);
    // Files are written in order of date, but listed by name, where "04032012" sorts before
    // "14022012". Hence the second and third names come first.
    EXPECT_EQ(writes, QStringList({names[1], names[2], names[0]}));
    // Each of the three files moves the bar on by about a third, without the fraction. The step is
    // taken before the file is written, and the last one stands at 99, not 100.
    EXPECT_EQ(progress, QStringList({"33%", "66%", "99%"}));
    EXPECT_EQ(bars, QList<int>({33, 66, 99}));
    EXPECT_EQ(messages, QStringList({text(texts::TcxAllQuestion), text(texts::TcxAllComplete)}));
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].kind, FileDialogKind::ChooseFolder);
    EXPECT_EQ(dialogs[0].title, text(texts::TcxAllFolderTitle));
    EXPECT_EQ(dialogs[0].prompt, text(texts::TcxAllFolderPrompt));
    EXPECT_EQ(dialogs[0].actionCaption, text(texts::TcxAllFolderButton));
    // Read back from the store, as the export saw it; this command uses the style for all logs,
    // not the one for a selected log.
    const Log& chrono = w->state().yeararray.day(QDate(2012, 3, 4))->logentry[0];
    EXPECT_EQ(
        bytes(folder + "/" + names[0]),
        tcx::write({&chrono, QDate(2012, 3, 4), tcx::Style::AllLogs, true, tcx::programVersion()})
            .text);
    // The main window stays at the last log written.
    EXPECT_EQ(w->state().drawlogdate, QDateTime(QDate(2012, 3, 4), QTime(10, 0)));
    EXPECT_EQ(w->state().Year, 2012);
    // The scroll bar follows the month, 3 for March.
    EXPECT_EQ(w->controls().CalenderScrollBar()->value(), 3);
    EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);

    writes.clear();
    progress.clear();
    messages.clear();
    // The day is moved away from the last log first. If it is still 1 January afterwards, the
    // second run did not draw the logs it skipped.
    w->state().drawlogdate = QDateTime(QDate(2012, 1, 1), QTime(0, 0));
    // A run with nothing left to write still asks its question, reports completion and returns
    // true.
    EXPECT_TRUE(w->TotcxAllnew_Action());
    EXPECT_EQ(writes, QStringList());
    EXPECT_EQ(messages, QStringList({text(texts::TcxAllQuestion), text(texts::TcxAllComplete)}));
    EXPECT_EQ(w->state().drawlogdate, QDateTime(QDate(2012, 1, 1), QTime(0, 0)));
}

// The export of all logs writes its count, then for each log it writes the day the main
// window moved to and, once the file is written, that it was.
TEST_F(AllLogsTest, TheExportWritesTheLogsItShowsAndWrites) {
    // Starts after the fixture is set up, so lines logged while the window opened are not among
    // those examined.
    LogCapture capture;
    EXPECT_TRUE(w->TotcxAllnew_Action());
    QStringList lines;
    // Only the three kinds of line that belong to the export are kept; other entries may come
    // between them without breaking the test.
    for (const QString& line : capture.lines()) {
        if (line.startsWith(QStringLiteral("logcount: ")) ||
            line.startsWith(QStringLiteral("drawlog sql ")) ||
            line == QStringLiteral("Exportdata TCX")) {
            lines << line;
        }
    }
    // The count is 3 although the store holds six logs: those of another user, deleted or from
    // 1989 are left out before counting. Each day line precedes its own written line.
    EXPECT_EQ(lines,
              QStringList({"logcount: 3", "drawlog sql 2012-02-14 10:23:45", "Exportdata TCX",
                           "drawlog sql 2012-02-14 18:00:00", "Exportdata TCX",
                           "drawlog sql 2012-03-04 10:00:00", "Exportdata TCX"}))
        << lines.join(QStringLiteral(" | ")).toStdString();
}

TEST_F(AllLogsTest, CancelStopsTheExportBeforeTheNextFile) {
    setReplaceFault([](const QString&) {
        if (TCXexportWindow* window = TCXexportWindow::instance().find()) {
            // The click is queued, not made on the spot, so the file being written is finished and
            // Cancel takes effect when events are next handled. Tying the timer to the button
            // drops the click if the button is gone by then.
            QTimer::singleShot(0, window->BevelButton1, &QPushButton::click);
        }
        return WriteStatus::Ok;
    });
    // A cancelled run returns false and shows no completion message; the file already written
    // stays.
    EXPECT_FALSE(w->TotcxAllnew_Action());
    EXPECT_EQ(files(folder), QStringList{"14022012102345.TCX"});
    EXPECT_EQ(messages, QStringList{text(texts::TcxAllQuestion)});
    EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);
}

TEST_F(AllLogsTest, TheExportEndsEarlyWithoutAWindowWhenNotAskedToRun) {
    struct Case {
        const char* what;
        MessageAnswer answer;
        int user;  // whose logs are exported
        bool folderChosen;
        bool result;
        QStringList messages;
        std::size_t dialogs;
    };
    // The folder is asked for only after logs have been found: user 3 has none, so no dialog
    // opens, yet both the "no logs" and the completion message appear. Cancelling the question or
    // the folder returns false without a completion message.
    const Case cases[] = {
        {"question cancelled",
         MessageAnswer::Cancel,
         1,
         true,
         false,
         {text(texts::TcxAllQuestion)},
         0},
        {"no logs of user 3",
         MessageAnswer::Ok,
         3,
         true,
         true,
         {text(texts::TcxAllQuestion), text(texts::TcxAllNoLogs), text(texts::TcxAllComplete)},
         0},
        {"folder cancelled", MessageAnswer::Ok, 1, false, false, {text(texts::TcxAllQuestion)}, 1},
    };
    watchWrites();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        dialogs.clear();
        answer = c.answer;
        w->state().UserNumber = c.user;
        dialogAnswer = c.folderChosen ? std::optional<QString>(folder) : std::nullopt;
        EXPECT_EQ(w->TotcxAllnew_Action(), c.result);
        EXPECT_EQ(messages, c.messages);
        EXPECT_EQ(dialogs.size(), c.dialogs);
        EXPECT_EQ(progress, QStringList());
        EXPECT_EQ(files(folder), QStringList());
    }
}

TEST_F(AllLogsTest, ALogThatCannotBeWrittenGetsItsMessageAndNoFile) {
    Store& store = w->state().yeararray;
    // Drops the logs of the fixture, so the four below are the whole export.
    store.clear();
    store.addLog(QDate(2012, 2, 1), exportLog({.time = "08:00:00"}));
    Log drill = logAt("08:00:00", swimLog());
    drill.LogType = "Drill";
    store.addLog(QDate(2012, 2, 2), drill);
    // The time becomes part of the file name, so this one tries to carry path steps into it.
    store.addLog(QDate(2012, 2, 3), logAt("../../evil", swimLog()));
    store.addLog(QDate(2012, 2, 4), logAt("08:00:00", swimLog()));
    // A log without sets or of an unknown type does not stop the run: the logs after it are still
    // written and the result is true.
    EXPECT_TRUE(w->TotcxAllnew_Action());
    EXPECT_EQ(messages, QStringList({text(texts::TcxAllQuestion),
                                     text(texts::TcxAllNoSets).arg("01/02/2012", "08:00:00"),
                                     "logtype unknown", text(texts::TcxAllComplete)}));
    // The name from outside input stays in the folder chosen.
    EXPECT_EQ(files(folder), QStringList({"03022012__evil.TCX", "04022012080000.TCX"}));
    // The folder above still holds nothing but "out", so no file was written one level up.
    EXPECT_EQ(files(dir.path()), QStringList{"out"});
}

// A file another program puts under a log's name while the export writes it is the log's
// file from then on: it stays as it is, and the export goes on with the next log.
TEST_F(AllLogsTest, AFileThatTakesALogsNameMeanwhileIsKeptAndTheExportGoesOn) {
    const QByteArray theirs = "another program's file\n";
    bool put = false;
    setReplaceFault([&](const QString& path) {
        // The exchange gives false on the first call only, so just the first log finds its name
        // taken. The file appears after the export has begun this write, too late for a check made
        // before it.
        if (!std::exchange(put, true)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(theirs) == theirs.size());
        }
        return WriteStatus::Ok;
    });
    EXPECT_TRUE(w->TotcxAllnew_Action());
    // The taken name brings no message of its own and does not end the run.
    EXPECT_EQ(messages, QStringList({text(texts::TcxAllQuestion), text(texts::TcxAllComplete)}));
    EXPECT_EQ(files(folder),
              QStringList({"04032012100000.TCX", "14022012102345.TCX", "14022012180000.TCX"}));
    EXPECT_EQ(bytes(folder + "/14022012102345.TCX"), theirs);
    EXPECT_TRUE(bytes(folder + "/14022012180000.TCX").startsWith("<?xml"));
}

TEST_F(AllLogsTest, AFailedWriteNamesTheFileAndStopsTheExport) {
    // Unlike a log that has nothing to export, a write that fails ends the run at once: one
    // message naming the first file, no completion message and a result of false.
    setReplaceFault([](const QString&) { return WriteStatus::WriteFailed; });
    EXPECT_FALSE(w->TotcxAllnew_Action());
    EXPECT_EQ(messages,
              QStringList({text(texts::TcxAllQuestion),
                           text(texts::TcxAllWriteFailed)
                               .arg(QDir::toNativeSeparators(folder + "/14022012102345.TCX"))}));
    EXPECT_EQ(files(folder), QStringList());
    EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);
}

// The progress window.

TEST_F(ExportCommandsTest, TheProgressWindowSpeaksTheLanguageAndCancelClosesIt) {
    TCXexportWindow* window = TCXexportWindow::instance().show();
    EXPECT_EQ(window->windowTitle(), "TCX Export");
    EXPECT_EQ(window->size(), QSize(432, 86));
    EXPECT_EQ(window->ProgressBar1->value(), 0);
    EXPECT_EQ(window->ExportLabel->text(), "");
    EXPECT_EQ(window->Label1->text(), "Exporting logs:");
    EXPECT_EQ(window->BevelButton1->text(), "Cancel");
    // Set by hand so that the click on Cancel can be seen to clear it; a newly shown window has it
    // false.
    window->Open = true;
    // The fraction is cut off, not rounded: 37.9 shows as 37 on the bar and in the text.
    window->showProgress(37.9);
    EXPECT_EQ(window->ProgressBar1->value(), 37);
    EXPECT_EQ(window->ExportLabel->text(), "37%");
    window->BevelButton1->click();
    EXPECT_FALSE(window->Open);
    EXPECT_EQ(TCXexportWindow::instance().find(), nullptr);
    flush();
    // A new window starts afresh.
    window = TCXexportWindow::instance().show();
    EXPECT_EQ(window->ExportLabel->text(), "");
    EXPECT_FALSE(window->Open);
    // This second window was not cancelled, so the test closes it rather than leave it open behind
    // the shared instance.
    TCXexportWindow::instance().close();
}

}  // namespace
}  // namespace lanewise::testing
