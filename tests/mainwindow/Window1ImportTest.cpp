// File > Import Data through the file dialog and message box seams: the master log written
// first, then the one message, then the redraw in its order.
#include "support/AppFixture.h"
#include "support/RecordingSteps.h"
#include "support/TextsWhole.h"

#include "import/ImportCommand.h"
#include "mainwindow/Window1.h"
#include "platform/Dates.h"
#include "platform/FileDialogs.h"
#include "platform/Files.h"
#include "store/MasterLogFormat.h"

#include <QAction>
#include <QFile>
#include <QTemporaryDir>

namespace lanewise::testing {
namespace {

// One log in the older layout: a heading row, the owner row "x,Ann", then one row per set. Both
// set rows carry the same date and the same total, so they make one log of two sets. Their parts
// add up to that total: 0.20.00 and 0.25.10 give 0.45.10, and 20 and 20 laps give 40. Tests build
// their variants by replacing or appending text, so a changed date or name here must be changed in
// those replacements too.
const char kLegacy[] =
    "Date,Name,Dist(M),Dist(Yards),Laps,Time,Calories,Av stroke, Av Speed,Efficiency, Swim "
    "Rating, Set Number, Set Date, Time,Laps,Distance(M), Distance(Y),Strokes,Speed,"
    "Efficiency,Strokerate\n"
    "x,Ann\n"
    "12/05/2010,Ann,1000,1094,40,0.45.10,300,,,,,Set 1,,0.20.00,20,,,18,,,\n"
    "12/05/2010,Ann,1000,1094,40,0.45.10,300,,,,,Set 2,,0.25.10,20,,,16,,,\n";

class Window1ImportTest : public AppFixture {
protected:
    // The first watch user is named Ann to match the owner row of kLegacy; with another name the
    // import would be refused. Messages recorded while the window opened are dropped last, so a
    // test that expects one message counts the import's own.
    void SetUp() override {
        AppFixture::SetUp();
        useBritishLocale();
        w_ = openMainWindow();
        ASSERT_NE(w_, nullptr);
        w_->state().User1 = "Ann";
        w_->state().UserNumber = 1;
        forgetMessages();
    }
    // The dialog seam holds a lambda that captures this fixture, so it is taken out before the
    // fixture goes.
    void TearDown() override {
        setFileDialogSeam(nullptr);
        AppFixture::TearDown();
    }

    // Each call overwrites the same logs.csv, so a test that imports twice must write the second
    // file after the first import has run. The bytes reach the disk when the QFile is destroyed on
    // return, before the import opens the path.
    QString writeFile(const QByteArray& bytes) {
        const QString path = dir_.filePath("logs.csv");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }
    // Answers the open dialog with a path (nullopt: cancel), recording what it was asked.
    void answerDialog(std::optional<QString> path) {
        // The path is captured by value because the lambda runs later, when the import opens its
        // dialog.
        setFileDialogSeam([this, path](const FileDialogRequest& request) {
            requests.push_back(request);
            return path;
        });
    }
    static QByteArray masterLog() {
        return readFileBytes(*masterlog::masterLogPath(QString())).value_or("<none>");
    }
    void importData() { menuItem(w_, "Import")->trigger(); }

    Window1* w_ = nullptr;
    // Grows with each dialog shown; a test that loops over imports clears it before each one.
    std::vector<FileDialogRequest> requests;

private:
    QTemporaryDir dir_;
};

TEST_F(Window1ImportTest, ACompletedImportTellsTheCountAndRewritesTheMasterLog) {
    const QByteArray before = masterLog();
    answerDialog(writeFile(kLegacy));
    importData();

    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].kind, FileDialogKind::Open);
    EXPECT_TRUE(requests[0].filter.contains("*.csv *.CSV")) << requests[0].filter.toStdString();
    ASSERT_EQ(messageRequests.size(), 1u);
    EXPECT_EQ(messageRequests[0].text, "Import complete.");
    // The count is of logs, not rows: the two set rows of 12/05/2010 count as one.
    EXPECT_EQ(messageRequests[0].explanation, "1 logs were added.");
    EXPECT_EQ(messageRequests[0].icon, MessageIcon::Note);
    EXPECT_NE(masterLog(), before);
    // The file's 0.45.10 is written with colons in the master log.
    EXPECT_TRUE(masterLog().contains("0:45:10")) << masterLog().toStdString();
    EXPECT_EQ(w_->state().yeararray.logCount(), 1);
}

TEST_F(Window1ImportTest, ARefusalOrACancelChangesNothing) {
    const struct {
        const char* name;
        std::optional<QByteArray> file;  // nullopt: the dialog is cancelled
        const char* message;             // nullptr: no message
        const char* explanation;
    } cases[] = {
        {"cancelled", std::nullopt, nullptr, nullptr},
        {"no layout", QByteArray("what,is,this\n1,2\n"),
         "The file is not in a layout that can be imported.", "Nothing was imported."},
        {"another user's file", QByteArray(kLegacy).replace("x,Ann", "x,Ben"),
         "This file belongs to another user.",
         "The file belongs to watch user: 2. Choose the file's user in the settings and import it "
         "again."},
        {"an unknown owner", QByteArray(kLegacy).replace("x,Ann", "x,Zoe"),
         "This file belongs to an unknown user.",
         "No watch user has the name given in the file (Zoe). Choose the file's user in the "
         "settings and import it again."},
        {"a bad date after a good row",
         QByteArray(kLegacy) + "31-05,Ann,1000,1094,40,0.30.00,300,,,,,Set 1,,,,,,,,,\n" +
             ",Ann,1000,1094,40,0.30.00,300,,,,,Set 1,,,,,,,,,\n",
         "A date in the file cannot be read.",
         "Nothing was imported. The file was refused at line 6."},
    };
    // Makes the owner "Ben" a known user, number 2, while user 1 is the one chosen. That separates
    // the "another user" refusal from the "unknown user" one, where Zoe matches nobody.
    w_->state().User2 = "Ben";
    for (const auto& c : cases) {
        forgetMessages();
        requests.clear();
        const QByteArray before = masterLog();
        // The type is spelled out because a QString and nullopt have no common type for the
        // conditional.
        answerDialog(c.file ? std::optional<QString>(writeFile(*c.file)) : std::nullopt);
        importData();
        EXPECT_EQ(requests.size(), 1u) << c.name;
        if (c.message) {
            ASSERT_EQ(messageRequests.size(), 1u) << c.name;
            EXPECT_EQ(messageRequests[0].text.toStdString(), c.message) << c.name;
            EXPECT_EQ(messageRequests[0].explanation.toStdString(), c.explanation) << c.name;
            EXPECT_EQ(messageRequests[0].icon, MessageIcon::Caution) << c.name;
        } else {
            EXPECT_TRUE(messageRequests.empty()) << c.name;
        }
        // Stays 0 through all the cases, also when good rows came before the refused one: a
        // refused file adds none of its logs.
        EXPECT_EQ(w_->state().yeararray.logCount(), 0) << c.name;
        EXPECT_EQ(masterLog(), before) << c.name;
    }
}

// The window as the import sees it, recording what is asked of it among the steps.
class RecordingImportWindow : public csvimport::ImportWindow {
public:
    // Writes into the same list as the recorded steps and the message seam, so one vector shows
    // the order across all three. The list must outlive this object.
    explicit RecordingImportWindow(std::vector<std::string>& calls) : calls_(calls) {}
    QWidget* dialogParent() override { return nullptr; }
    // Day first, so 12/05/2010 is 12 May, and 13/05/2010 is a date at all.
    QString ImportFormat() override { return "d/m/y"; }
    void FindMax() override { calls_.push_back("FindMax"); }
    // The two names tell a refresh that erases from one that does not; the expected order asks for
    // the latter.
    void refreshCalender(bool erase) override {
        calls_.push_back(erase ? "Calender erased" : "Calender");
    }
    bool saveMasterLog() override {
        calls_.push_back("saveMasterLog");
        return saves;
    }
    // Set to false to play a master log that cannot be written.
    bool saves = true;

private:
    std::vector<std::string>& calls_;
};

TEST_F(Window1ImportTest, TheMasterLogIsWrittenBeforeTheMessageAndTheRedrawComesAfter) {
    RecordingSteps steps;
    RecordingImportWindow window(steps.calls);
    std::vector<MessageRequest> shown;
    setMessageSeam([&steps, &shown](const MessageRequest& request) {
        steps.calls.push_back("message");
        shown.push_back(request);
        return MessageAnswer::Ok;
    });
    Store store;
    const int user = 1;
    const int stroke = 1;
    // The owner row names Ann, who is user 1 here; the other two names are left empty.
    const QString ann = "Ann", none;
    const QStringList strokes = {"", "Free"};
    csvimport::ImportPart x{{store, user, ann, none, none, strokes, stroke}, window, steps};
    answerDialog(writeFile(kLegacy));
    EXPECT_TRUE(csvimport::Import_Action(x));
    const std::vector<std::string> order = {
        "saveMasterLog", "message",     "MonthChart", "ProgressChart", "TechniqueChart",
        "FindMax",       "clearcanvas", "SelectLog",  "DrawLogs",      "Calender"};
    EXPECT_EQ(steps.calls, order);
    EXPECT_EQ(store.logCount(), 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MessageIcon::Note);

    // A master log that cannot be written: the message says so, and the views still show
    // the logs the store now holds.
    steps.calls.clear();
    shown.clear();
    window.saves = false;
    // Both set rows move to another day, so the second import brings one log that the store does
    // not hold yet.
    answerDialog(writeFile(QByteArray(kLegacy).replace("12/05/2010", "13/05/2010")));
    EXPECT_TRUE(csvimport::Import_Action(x));
    // A failed save changes the message, not the sequence: the redraw still follows.
    EXPECT_EQ(steps.calls, order);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, MessageIcon::Caution);
    EXPECT_TRUE(shown[0].explanation.contains("could not be saved"))
        << shown[0].explanation.toStdString();

    // A refusal writes nothing, shows its message and stops there.
    steps.calls.clear();
    answerDialog(writeFile("what,is,this\n"));
    // Import_Action returns true for a refusal as well, so the recorded calls, not the result,
    // show that it stopped after the message.
    EXPECT_TRUE(csvimport::Import_Action(x));
    EXPECT_EQ(steps.calls, std::vector<std::string>{"message"});
}

TEST_F(Window1ImportTest, AnImportEndedAtItsMessageLeavesTheNewMasterLog) {
    // What is on disk while the message shows is what a program killed there leaves.
    QByteArray onDisk;
    // Reads the master log from inside the message. A check after the import returned would also
    // pass if the file were written only once the message was answered.
    setMessageSeam([&onDisk](const MessageRequest&) {
        onDisk = masterLog();
        return MessageAnswer::Ok;
    });
    answerDialog(writeFile(kLegacy));
    importData();
    EXPECT_TRUE(onDisk.contains("0:45:10")) << onDisk.toStdString();
    // The date 12/05/2010 is written without the leading zero of its month.
    EXPECT_TRUE(onDisk.contains("12/5/2010")) << onDisk.toStdString();
}

// A row of the master log's layout: one set of 0:05:00 and 2 lengths of a log of 0:10:00 at
// 10:00, with the tail after the notes.
QByteArray masterRow(const char* date, const char* set = "1", const char* tail = "") {
    // The log's duration follows an empty field, while the 0:10:00 near the end follows "New".
    // Replacing ",,0:10:00," therefore changes the first and leaves the second alone.
    return QStringLiteral(
               "1,%1,10:00:00,SwimHR,25,,0:10:00,100,4,100,%2,0:05:00,12,2,0,0,0,Free,,,,,12,New,"
               "0:10:00,%3")
        .arg(QLatin1String(date), QLatin1String(set), QLatin1String(tail))
        .toUtf8();
}

// Rows no clock or watch wrote, beside good ones, as a user brings them: only the good logs
// are added, the master log holds them alone, and the message counts the rows left out.
TEST_F(Window1ImportTest, RowsNoClockWroteAreLeftOutAndCountedBesideTheGoodOnes) {
    // Eight rows: the two sets of 1/3 form one log and 7/3 another, which gives the 2 added. The
    // other five each spoil one value: an hour of 1e300, a letter O in the log's duration, the
    // same in the set's, a lap time of 1x30, and 8355586 in place of 4. The 7/3 row differs from
    // the 5/3 one in its lap time, 1:30, besides the date, so lap data as such is not what gets a
    // row left out.
    const QByteArray master =
        QByteArray(masterlog::kHeader) + "\n" + masterRow("1/3/2012") + "\n" +
        masterRow("1/3/2012", "2") + "\n" +
        masterRow("2/3/2012").replace(",,0:10:00,", ",,1e300:00:00,") + "\n" +
        masterRow("3/3/2012").replace(",,0:10:00,", ",,0:1O:00,") + "\n" +
        masterRow("4/3/2012").replace(",0:05:00,", ",0:O5:00,") + "\n" +
        masterRow("5/3/2012", "1", "n,STARTOFLAPDATA,0,0,0,0,1x30,,-1,-1") + "\n" +
        masterRow("6/3/2012").replace(",100,4,100,", ",100,8355586,100,") + "\n" +
        masterRow("7/3/2012", "1", "n,STARTOFLAPDATA,0,0,0,0,1:30,,-1,-1") + "\n";
    // The log of kLegacy is good; each of the three added rows has a time that cannot be read. In
    // the first, commas inside the time also push the later fields out of their columns. Unlike
    // the unreadable date in the refusal test, these cost their own row and not the whole file.
    const QByteArray legacy =
        QByteArray(kLegacy) +
        "13/05/2010,Ann,1000,1094,40,0,10,00,300,,,,,Set 1,,0.20.00,20,,,18,,,\n" +
        "14/05/2010,Ann,1000,1094,40,half an hour,300,,,,,Set 1,,0.20.00,20,,,18,,,\n" +
        "15/05/2010,Ann,1000,1094,40,0.30.00,300,,,,,Set 1,,1x30,20,,,18,,,\n";
    const struct {
        const char* name;
        QByteArray file;
        int added;
        const char* explanation;
        std::vector<const char*> kept;  // in the master log
        std::vector<const char*> gone;
    } cases[] = {
        {"master log",
         master,
         2,
         "2 logs were added.\n5 rows could not be read and were left out.",
         {"1/3/2012", "7/3/2012"},
         {"2/3/2012", "3/3/2012", "4/3/2012", "5/3/2012", "6/3/2012", "1e300", "1O", "O5", "1x30",
          "8355586"}},
        {"legacy",
         legacy,
         1,
         "1 logs were added.\n3 rows could not be read and were left out.",
         {"12/5/2010"},
         {"13/5/2010", "14/5/2010", "15/5/2010", "half an hour", "1x30"}},
    };
    for (const auto& c : cases) {
        // The store is not emptied between the cases, so the second starts with the 2 logs of the
        // first and ends with 3. The added logs are counted as a difference.
        const int before = w_->state().yeararray.logCount();
        forgetMessages();
        answerDialog(writeFile(c.file));
        importData();
        ASSERT_EQ(messageRequests.size(), 1u) << c.name;
        EXPECT_EQ(messageRequests[0].text, "Import complete.") << c.name;
        EXPECT_EQ(messageRequests[0].explanation.toStdString(), c.explanation) << c.name;
        EXPECT_EQ(w_->state().yeararray.logCount() - before, c.added) << c.name;
        const QByteArray written = masterLog();
        for (const char* text : c.kept) {
            EXPECT_TRUE(written.contains(text)) << c.name << ": " << text;
        }
        // Searched for in the whole file, so neither the date of a row left out nor its unreadable
        // value may appear anywhere in it.
        for (const char* text : c.gone) {
            EXPECT_FALSE(written.contains(text)) << c.name << ": " << text;
        }
        saveScreenshot(w_, QStringLiteral("import-rows-no-clock-wrote-") +
                               QString::fromLatin1(c.name).replace(' ', '-'));
    }
}

}  // namespace
}  // namespace lanewise::testing
