// The workout files of the earlier form, run through the main window's handler: which logs
// get a file, where the files go, what they hold, and the messages and progress on the way.
#include "export/ExportFixtures.h"
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "export/LapcloudExportWindow.h"
#include "export/OnlineExportCommands.h"
#include "export/workout/WorkoutDocument.h"
#include "mainwindow/Window1.h"
#include "platform/Dates.h"
#include "platform/Files.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>

namespace lanewise::testing {
namespace {

// Runs the main window's ExportDataToLapcloud_Action and checks three things: the files in the
// WorkoutXML folder, the returned bool and one list of events. SetUp hooks both the message
// display and the file replacement. Each message and each write goes into that list as it happens,
// so one comparison proves their order. A test steers the run through the fault function, which
// sees every write before it takes place and can observe the progress window, close it or refuse
// the file. Writes made by a test itself are recorded too, so the list is cleared before the
// export starts.
class WorkoutFilesTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        // Kept before the change below, because TearDown puts this locale back.
        locale = displayLocale();
        setDisplayLocale(QLocale(QStringLiteral("en_GB")));
        w->state().UserEmail = "ann@example.com";
        w->state().UserPassword = "pw1";
        w->state().User1 = "Ann";
        folder = QDir(dataFolder()).filePath("WorkoutXML");
        // Each message with the progress window's label as it stood then; each write with
        // the Export submenu's state.
        entrySeam_ = setMessageSeam([this](const MessageRequest& request) {
            // The window is looked up anew for each message because it comes and goes during an
            // export. A "-" after the @ therefore states that no progress window existed when the
            // message appeared.
            const LapcloudExportWindow* window = LapcloudExportWindow::instance().find();
            events << request.text + " @" + (window ? window->ExportLabel->text() : "-");
            return answer;
        });
        setReplaceFault([this](const QString& path) {
            // Recorded before the fault is asked, so a refused write leaves its entry as well.
            // Only WriteStatus::Ok lets the real write go ahead.
            events << "write " + QFileInfo(path).fileName();
            exportEnabled << menuItem(w, "Export")->isEnabled();
            return fault ? fault(path) : WriteStatus::Ok;
        });
    }
    void TearDown() override {
        // Both hooks hold this fixture's pointer, so they have to be gone before the fixture is.
        setReplaceFault({});
        setMessageSeam(std::move(entrySeam_));
        setDisplayLocale(locale);
        AppFixture::TearDown();
    }

    // n logs of user 1, each on a day of its own from 1 January 2001.
    void addLogs(int n) {
        // The logs share one start time and differ by day, which gives each its own file name: k =
        // 0 becomes 01012001073000.xml, k = 1 becomes 02012001073000.xml.
        for (int k = 0; k < n; ++k) {
            Log log = swimLog();
            log.LogTime = "07:30:00";
            w->state().yeararray.addLog(QDate(2001, 1, 1).addDays(k), log);
        }
    }
    QStringList files(const QString& path) const {
        // Folders are listed along with files, so a stray subfolder fails a comparison too. A
        // missing folder gives an empty list.
        return QDir(path).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    }
    static QString text(TextId id) { return languageText(id); }

    Window1* w = nullptr;
    QLocale locale;
    QString folder;
    QStringList events;
    QList<bool> exportEnabled;
    // Empty means that every write succeeds.
    std::function<WriteStatus(const QString&)> fault;

private:
    MessageSeam entrySeam_;
};

TEST_F(WorkoutFilesTest, EveryLogOfTheCurrentUserGetsItsDocumentInTheWorkoutFolder) {
    Store& store = w->state().yeararray;
    Log first = swimHrLog();
    first.LogTime = "10:23:45";
    store.addLog(QDate(2012, 2, 14), first);
    Log second = swimLog();
    // Same day as the first log, so only the start time keeps the two file names apart.
    second.LogTime = "18:00:00";
    store.addLog(QDate(2012, 2, 14), second);
    // Not the current user's, deleted, or before the years the export walks.
    Log other = swimLog();
    other.User = 2;
    store.addLog(QDate(2012, 2, 15), other);
    store.addLog(QDate(2012, 2, 16), exportLog({.edited = "Deleted", .time = "09:00:00"}));
    store.addLog(QDate(1989, 6, 1), swimLog());
    // The upload marker of the first log stays what it is and where it is.
    const QString marker = dataFile("14022012102345.xml");
    // The marker has the very name of the first log's workout file but lies directly in the data
    // folder. An export that wrote there would replace its content.
    ASSERT_TRUE(replaceFile(marker, "uploaded").ok());
    events.clear();
    exportEnabled.clear();
    // Opened only so that the check after the export can show that the export closes it.
    w->SetUp_Action();
    ASSERT_NE(w->setUpWindow(), nullptr);

    EXPECT_TRUE(w->ExportDataToLapcloud_Action());

    EXPECT_EQ(files(folder), QStringList({"14022012102345.xml", "14022012180000.xml"}));
    EXPECT_EQ(events, QStringList({"write 14022012102345.xml", "write 14022012180000.xml",
                                   text(texts::WorkoutFilesDone) + " @100%"}));
    // One entry for each of the two writes: the submenu is disabled during both and enabled again
    // afterwards.
    EXPECT_EQ(exportEnabled, QList<bool>({false, false}));
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
    EXPECT_EQ(readFileBytes(marker), QByteArray("uploaded"));
    EXPECT_EQ(w->setUpWindow(), nullptr);
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);

    // Day 45 of 2012 is 14 February (31 + 14), and index 0 is the first log added on it.
    const auto document = workout::workoutDocument(store, {2012, 45, 0}, w->state(), true,
                                                   workout::WorkoutStyle::EarlierFile);
    ASSERT_TRUE(document);
    const QByteArray written = readFileBytes(folder + "/14022012102345.xml").value_or("");
    EXPECT_EQ(written, document->marker.toUtf8());
    // The password element stays in the document but is empty, although the state holds a
    // password.
    EXPECT_TRUE(written.contains("<athleteID>ann@example.com</athleteID><password></password>"));
    EXPECT_FALSE(written.contains("pw1"));
}

TEST_F(WorkoutFilesTest, TheDoneMessageFollowsTheFileThatTakesTheProgressPast99) {
    struct Case {
        int logs;
        QList<int> doneAfter;  // the files, counted from 1, after which the message came
        QString lastLabel;
    };
    // The 100-log case fixes the limit: 99 files make exactly 99%, which is not past 99, so the
    // message waits for the last file. With 1000 logs a file is worth 0.1%, so file 991 reaches
    // 99.1% and it and each of the nine after it bring the message again.
    const Case cases[] = {
        {1, {1}, "100%"},
        // 3 x 33.33... stays below 100 in doubles, and above 99.
        {3, {3}, "99%"},
        {4, {4}, "100%"},
        {100, {100}, "100%"},
        {1000, {991, 992, 993, 994, 995, 996, 997, 998, 999, 1000}, "99%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logs);
        // Together with the folder's removal at the end of the loop, this keeps one case's logs
        // and files out of the next one's counts.
        w->state().yeararray.clear();
        addLogs(c.logs);
        events.clear();
        EXPECT_TRUE(w->ExportDataToLapcloud_Action());
        QList<int> doneAfter;
        QString lastLabel;
        int written = 0;
        for (const QString& event : events) {
            if (event.startsWith("write ")) {
                ++written;
            } else {
                EXPECT_TRUE(event.startsWith(text(texts::WorkoutFilesDone))) << event.toStdString();
                // The number of writes seen so far tells which file the message followed.
                doneAfter << written;
                lastLabel = event.section('@', 1);
            }
        }
        EXPECT_EQ(written, c.logs);
        EXPECT_EQ(doneAfter, c.doneAfter);
        EXPECT_EQ(lastLabel, c.lastLabel);
        // Even 1000 logs need 1000 different names; their days run on to 27 September 2003.
        EXPECT_EQ(files(folder).size(), c.logs);
        EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
        QDir(folder).removeRecursively();
    }
}

TEST_F(WorkoutFilesTest, FourLogsMoveTheBarAQuarterAtATime) {
    addLogs(4);
    QList<int> bars;
    QStringList labels;
    // Used here as an observer: it reads the window in the middle of the export and lets each
    // write pass.
    fault = [&](const QString&) {
        if (const LapcloudExportWindow* window = LapcloudExportWindow::instance().find()) {
            bars << window->ProgressBar1->value();
            labels << window->ExportLabel->text();
        }
        return WriteStatus::Ok;
    };
    EXPECT_TRUE(w->ExportDataToLapcloud_Action());
    // As each file is written, the bar shows the files before it.
    EXPECT_EQ(bars, QList<int>({0, 25, 50, 75}));
    // The label is still empty at the first write, while the bar already stands at 0. The final
    // 100% is not seen, since no write follows it.
    EXPECT_EQ(labels, QStringList({"", "25%", "50%", "75%"}));
}

TEST_F(WorkoutFilesTest, TheExportEndsEarlyWithItsMessage) {
    struct Case {
        const char* what;
        QString email, password;
        int user;
        QStringList events;
    };
    const Case cases[] = {
        {"no e-mail", "", "pw1", 1, {text(texts::WorkoutFilesNoAccount) + " @-"}},
        {"no password", "ann@example.com", "", 1, {text(texts::WorkoutFilesNoAccount) + " @-"}},
        {"no logs of user 3",
         "ann@example.com",
         "pw1",
         3,
         {text(texts::WorkoutFilesNoLogs) + " @-"}},
    };
    // User 1 has logs, so the first two cases can end only for want of an account.
    addLogs(2);
    w->state().yeararray.addLog(QDate(2001, 2, 1),
                                exportLog({.user = 3, .edited = "deleted", .time = "09:00:00"}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        events.clear();
        w->state().UserEmail = c.email;
        w->state().UserPassword = c.password;
        w->state().UserNumber = c.user;
        // Ending early with a message still returns true; a closed window or a failed write
        // returns false, as the next two tests show.
        EXPECT_TRUE(w->ExportDataToLapcloud_Action());
        EXPECT_EQ(events, c.events);
        EXPECT_FALSE(QFileInfo::exists(folder));
        EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
        EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
    }
}

TEST_F(WorkoutFilesTest, AClosedWindowStopsTheExportBeforeTheNextLog) {
    addLogs(5);
    int writes = 0;
    fault = [&](const QString&) {
        // Closing during the third write does not undo it: that file is completed, and the fourth
        // log is never begun.
        if (++writes == 3) {
            LapcloudExportWindow::instance().close();
        }
        return WriteStatus::Ok;
    };
    EXPECT_FALSE(w->ExportDataToLapcloud_Action());
    EXPECT_EQ(files(folder),
              QStringList({"01012001073000.xml", "02012001073000.xml", "03012001073000.xml"}));
    EXPECT_EQ(events.filter("write ").size(), 3);
    // Three events, all of them writes, so the stopped export shows no done message.
    EXPECT_EQ(events.size(), 3);
    EXPECT_EQ(LapcloudExportWindow::instance().find(), nullptr);
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());
}

TEST_F(WorkoutFilesTest, AFileThatCannotBeWrittenEndsTheExportWithItsName) {
    addLogs(3);
    int writes = 0;
    fault = [&](const QString&) {
        return ++writes == 2 ? WriteStatus::CommitFailed : WriteStatus::Ok;
    };
    EXPECT_FALSE(w->ExportDataToLapcloud_Action());
    const QString failed = QDir::toNativeSeparators(folder + "/02012001073000.xml");
    // The third log is not tried after the failure, and the progress window is already gone when
    // the message appears. The file written before the failure stays.
    EXPECT_EQ(events, QStringList({"write 01012001073000.xml", "write 02012001073000.xml",
                                   text(texts::WorkoutFilesWriteFailed).arg(failed) + " @-"}));
    EXPECT_EQ(files(folder), QStringList{"01012001073000.xml"});
    EXPECT_TRUE(menuItem(w, "Export")->isEnabled());

    // A file where the folder should be: nothing can be written at all.
    QDir(folder).removeRecursively();
    ASSERT_TRUE(replaceFile(folder, "not a folder").ok());
    events.clear();
    fault = {};
    EXPECT_FALSE(w->ExportDataToLapcloud_Action());
    // No write entry comes before the message, so the export gives up before it replaces a file.
    // The message still names the first log's file.
    ASSERT_EQ(events.size(), 1);
    EXPECT_EQ(events[0], text(texts::WorkoutFilesWriteFailed)
                                 .arg(QDir::toNativeSeparators(folder + "/01012001073000.xml")) +
                             " @-");
}

}  // namespace
}  // namespace lanewise::testing
