// The settings and help windows through the running program's main window: Set Up, OK and
// Cancel, the zones from a test swim, the help commands and their links.
#include "support/AppFixture.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "app/userfile/PasswordKey.h"
#include "app/userfile/UserFile.h"
#include "mainwindow/Window1.h"
#include "model/Log.h"
#include "model/Set.h"
#include "platform/Clock.h"
#include "platform/FileGuard.h"
#include "platform/Files.h"
#include "platform/OpenUrl.h"
#include "settings/HelpAddresses.h"
#include "settings/HelpWindows.h"
#include "settings/PictureScale.h"
#include "settings/SetUpWindow.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSettings>
#include <QTest>
#include <QWheelEvent>

#include <cstdio>

namespace lanewise::testing {
namespace {

using settings::SetUpWindow;

// Drives the settings and help windows as a user would: a command on the main window opens one,
// and the test then types, clicks and reads the result. The settings form is filled from the main
// window's state, OK stores it there and in the settings file, and Cancel drops it. Web links go
// to an opener that lists them in opened instead of starting a browser. State and files that a
// window reads when it opens must be set before its command, and flush() must run before a check
// that a closed window is gone.
class SetUpWindowTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        // setUrlOpener hands back the opener it displaces, which is kept for TearDown. Returning
        // true reports the link as opened.
        opener_ = setUrlOpener([this](const QUrl& url) {
            opened << url.toString();
            return true;
        });
    }
    void TearDown() override {
        // The test's opener points to this fixture, so it has to be replaced before the fixture is
        // destroyed.
        setUrlOpener(std::move(opener_));
        AppFixture::TearDown();
    }

    Window1* open() {
        Window1* w = openMainWindow();
        messages.clear();  // the start's own messages are not the test's
        return w;
    }

    // Empty lines are dropped, so an index counts the lines that hold something. A file that
    // cannot be opened gives an empty list, on which value(1) is an empty string rather than an
    // access out of range.
    static QStringList fileLines(const QString& name) {
        QFile file(dataFile(name));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }

    // Finds a control by its name and type. A null result is recorded with the name, so that the
    // output tells which control was not found.
    template <class T>
    static T* c(SetUpWindow* w, const char* name) {
        T* control = w->control<T>(QString::fromLatin1(name));
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    QStringList opened;

private:
    UrlOpener opener_;
};

TEST_F(SetUpWindowTest, SetUpOpensOnceFilledFromTheMainWindowWithItsTextsAndLayout) {
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    // The form takes its values when the window opens, so the state is set before the command. The
    // weight is held in kilograms even when pounds are shown.
    w->state().Metric = false;
    w->state().mUser1m = 70;
    w->state().UserNumber = 2;
    w->state().U2Stroketype = 0;
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(s->windowTitle(), languageText(texts::SetUpTitle));
    EXPECT_EQ(s->size(), QSize(545, 356));
    EXPECT_TRUE(c<QRadioButton>(s, "Imperialbutton")->isChecked());
    EXPECT_EQ(c<QLabel>(s, "Label1")->text(), languageText(texts::SetUpOpenHeadingLbs));
    // 70 kg is shown in pounds without rounding: 70 x 2.20462262... = 154.32358...
    EXPECT_EQ(c<QLineEdit>(s, "TextField8")->text(), "154.3235835294143");
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field2")->text(), "200");
    EXPECT_TRUE(c<QRadioButton>(s, "RadioButton2")->isChecked());
    EXPECT_FALSE(c<QRadioButton>(s, "RadioButton1")->isChecked());
    // A stored stroke type of 0 shows as entry 1. This is no plain offset, since entry 4 is stored
    // as 4 in the OK test.
    EXPECT_EQ(c<QComboBox>(s, "PopupMenu2")->currentIndex(), 1);
    // The three groups lie on the same spot, so exactly one may be visible: here user 2's, as
    // UserNumber is 2.
    for (const char* group : {"User1groupbox", "User2groupbox", "User3groupbox"}) {
        EXPECT_EQ(s->control(group)->pos(), QPoint(274, 16)) << group;
        // One side is made a QByteArray so that the names are compared by their characters; two
        // plain char pointers would be compared by address.
        EXPECT_EQ(s->control(group)->isVisible(), QByteArray(group) == "User2groupbox") << group;
    }
    for (const char* popup : {"PopupMenu1", "PopupMenu2", "PopupMenu3"}) {
        EXPECT_EQ(s->control(popup)->pos(), QPoint(155, 281)) << popup;
    }
    EXPECT_FALSE(s->control("LapcloudSettings")->isVisible());
    // User 1's Age and Max HR buttons place the buttons after them in every group.
    const QWidget* age = s->control("AgeButton");
    const QWidget* maxHR = s->control("MaxHRButton");
    for (const char* b : {"MaxHRButton", "MaxHRButton1", "MaxHRButton2"}) {
        EXPECT_EQ(s->control(b)->x(), age->x() + age->width()) << b;
    }
    for (const char* b : {"ZonestestButton", "ZonestestButton1", "ZonestestButton2"}) {
        EXPECT_EQ(s->control(b)->x(), maxHR->x() + maxHR->width()) << b;
    }
    EXPECT_EQ(c<QGroupBox>(s, "User2groupbox")->title(), languageText(texts::SetUpUser2Group));
    EXPECT_EQ(c<QPushButton>(s, "Okay")->text(), "OK");
    // These controls exist but must stay out of reach: hidden, disabled and, with a negative y,
    // starting above the window's top edge.
    for (const char* spare :
         {"MAXHRcalculate", "MAXHRcalculate1", "MAXHRcalculate11", "ZoneCalculator1",
          "ZoneCalculator11", "ZoneCalculator12", "ZoneCalculator121", "ZoneCalculator1211"}) {
        EXPECT_FALSE(s->control(spare)->isVisible()) << spare;
        EXPECT_FALSE(s->control(spare)->isEnabled()) << spare;
        EXPECT_LT(s->control(spare)->y(), 0) << spare;
    }

    // Asking again shows the same window, with what was typed in it.
    c<QLineEdit>(s, "TextField1")->setText("typed");
    w->runCommand("SetUp");
    EXPECT_EQ(w->setUpWindow(), s);
    EXPECT_EQ(c<QLineEdit>(s, "TextField1")->text(), "typed");
    // No radio button was clicked since user 2 was found selected: putting text in user 1's field
    // has moved the selection, and with it the visible group, to user 1.
    EXPECT_TRUE(c<QRadioButton>(s, "RadioButton1")->isChecked());
    EXPECT_TRUE(s->control("User1groupbox")->isVisible());
    EXPECT_FALSE(s->control("User2groupbox")->isVisible());
}

TEST_F(SetUpWindowTest, TheUnitsSwitchActsAtOnceAndCancelWritesNothing) {
    Window1* w = open();
    w->state().mUser1m = 65;
    w->state().mUser2m = 80;
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    c<QRadioButton>(s, "Imperialbutton")->click();
    // The unit reaches the main window's state at the click, without waiting for OK, unlike the
    // fields of the form.
    EXPECT_FALSE(w->state().Metric);
    // Every weight is converted, not just the current user's: 65 kg gives 143.30... and 80 kg
    // gives 176.36..., while a weight that was not set stays 0.
    EXPECT_EQ(c<QLineEdit>(s, "TextField8")->text(), "143.30047042017043");
    EXPECT_EQ(c<QLineEdit>(s, "TextField7")->text(), "176.36980974790205");
    EXPECT_EQ(c<QLineEdit>(s, "TextField6")->text(), "0");
    EXPECT_EQ(c<QLabel>(s, "Label1")->text(), languageText(texts::SetUpWeightHeadingLbs));
    c<QRadioButton>(s, "Metricbutton")->click();
    // Going to pounds and back must give 65 exactly, with no trace of the long decimal fraction in
    // between.
    EXPECT_EQ(c<QLineEdit>(s, "TextField8")->text(), "65");
    c<QLineEdit>(s, "TextField2")->setText("Changed");
    c<QPushButton>(s, "Cancel")->click();
    // The window is still being closed when the click returns; the main window's pointer to it is
    // checked once the pending events have run.
    flush();
    EXPECT_EQ(w->setUpWindow(), nullptr);
    EXPECT_EQ(w->state().User2, "");
    EXPECT_FALSE(QFile::exists(dataFile("Users1.csv")));
}

TEST_F(SetUpWindowTest, CalculateFillsOnlyItsOwnGroupAndTheTestMethodShowsOneExplanation) {
    Window1* w = open();
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    c<QLineEdit>(s, "AgeField")->setText("30");
    c<QLineEdit>(s, "AgeField2")->setText("50");
    c<QPushButton>(s, "ZoneCalculator")->click();
    // By age the top zone is 220 - 30 = 190, and the lowest is 60 percent of that, 114.
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field")->text(), "190");
    EXPECT_EQ(c<QLineEdit>(s, "Zone1Field")->text(), "114");
    // User 2's group has no method on until one is chosen.
    c<QPushButton>(s, "ZoneCalculator13")->click();
    // The age of 50 is already typed, yet the field keeps its 200, because without a method
    // Calculate has nothing to go by.
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field2")->text(), "200");
    // The names do not count alike: AgeButton1 belongs to user 2, whose fields end in 2, and so
    // does ZoneCalculator13.
    c<QRadioButton>(s, "AgeButton1")->setChecked(true);
    c<QPushButton>(s, "ZoneCalculator13")->click();
    // 220 - 50 = 170, while user 1's 190 must stay as it was.
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field2")->text(), "170");
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field")->text(), "190");

    // With the test method, Calculate works out no zones but opens the explanation window; a
    // second click finds that window again, and the 190 from before stays.
    c<QRadioButton>(s, "ZonestestButton")->setChecked(true);
    c<QPushButton>(s, "ZoneCalculator")->click();
    settings::HRzonesExplanationWin* zones = w->zonesExplanationWindow();
    ASSERT_NE(zones, nullptr);
    c<QPushButton>(s, "ZoneCalculator")->click();
    EXPECT_EQ(w->zonesExplanationWindow(), zones);
    EXPECT_EQ(c<QLineEdit>(s, "Zone5Field")->text(), "190");
    EXPECT_EQ(zones->PushButton2()->text(), languageText(texts::HRzonesCalculate));
    // The shipped picture, 1000 x 1400, spans the canvas of 500 x 430 at 700 high and moves
    // up with the scroll bar, as far as its foot and no farther.
    EXPECT_EQ(zones->ScrollBar1()->maximum(), 54);
    zones->ScrollBar1()->setValue(30);
    // 30 units of 5 px move the picture up by 150 px, which is the -150 in the drawn rectangle
    // below.
    EXPECT_EQ(zones->yscroll(), 150);
    // grab() paints the canvas at once, so that the rectangle read next belongs to the new scroll
    // position.
    zones->Canvas1()->grab();
    EXPECT_EQ(zones->Canvas1()->drawnRect(), QRect(0, -150, 500, 700));
    // A wheel notch is 120 in angle delta, so -240 is two notches down. At 8 units each the bar
    // goes from 30 to 46.
    QWheelEvent wheel(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -240), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers the wheel event before it returns, so the bar can be read on the next
    // line without a flush().
    QCoreApplication::sendEvent(zones->Canvas1(), &wheel);
    EXPECT_EQ(zones->ScrollBar1()->value(), 46);
    for (const QSize size : {QSize(540, 486), QSize(900, 900), QSize(900, 486)}) {
        zones->resize(size);
        zones->ScrollBar1()->setValue(zones->ScrollBar1()->maximum());
        zones->Canvas1()->grab();
        const QRect drawn = zones->Canvas1()->drawnRect();
        // QRect::bottom() is the last row inside the rectangle, hence the + 1. For a canvas of 860
        // x 430 the picture is 1204 high and the bar ends at 155 units, 775 px, so the foot is at
        // 429 and below is -1.
        const int below = drawn.bottom() + 1 - zones->Canvas1()->height();
        // Above 0 a part of the picture could not be reached; at -5 or less the bar would run a
        // whole unit too far. In between lies the last unit when it is a part.
        EXPECT_TRUE(below <= 0 && below > -settings::kPixelsPerScrollUnit)
            << size.width() << "x" << size.height() << ": the picture's foot " << below
            << " px below the canvas's";
        // QPixmap::save does not create folders, so the folder is made first.
        QDir().mkpath(QStringLiteral(LANEWISE_BINARY_DIR "/screenshots"));
        zones->grab().save(
            QStringLiteral(LANEWISE_BINARY_DIR "/screenshots/zones-scrolled-%1x%2.png")
                .arg(size.width())
                .arg(size.height()));
    }
}

TEST_F(SetUpWindowTest, OkStoresTheFormWritesTheFileAndReadsItBack) {
    // The first pass runs without a club member and the second with one, which changes the name of
    // the settings file.
    for (const QString& member : {QString(), QStringLiteral("Ann")}) {
        closeAll();
        // The first pass leaves this file behind. It has to go before the second, which checks
        // that a member's settings do not land in it.
        QFile::remove(dataFile("Users1.csv"));
        // The member is set before the main window opens, as it decides which settings file
        // belongs to the run.
        app().state.ClubMember = member;
        Window1* w = open();
        ASSERT_NE(w, nullptr);
        w->state().User1Password = "pw-in-clear";
        w->runCommand("SetUp");
        SetUpWindow* s = w->setUpWindow();
        c<QLineEdit>(s, "TextField2")->setText("Bea");
        // The weight is read from the leading digits, so "72abc" must be stored as 72.
        c<QLineEdit>(s, "TextField7")->setText("72abc");
        c<QLineEdit>(s, "Zone5Field2")->setText("190");
        c<QComboBox>(s, "PopupMenu2")->setCurrentIndex(4);
        c<QPushButton>(s, "Okay")->click();
        flush();
        EXPECT_EQ(w->setUpWindow(), nullptr);
        // User 2 was not chosen by a click: filling in that user's controls has made it the
        // current one.
        EXPECT_EQ(w->state().UserNumber, 2);
        EXPECT_EQ(w->state().mUser2m, 72);
        EXPECT_EQ(w->state().Zone5UpperLimit, 190);
        EXPECT_EQ(w->state().StrokeType, 4);
        EXPECT_EQ(w->windowTitle(), "LanewisePro - Bea");
        // The member's name goes before the extension: "Ann" gives Users1-Ann.csv.
        const QString name = member.isEmpty() ? "Users1.csv" : "Users1-" + member + ".csv";
        const QStringList lines = fileLines(name);
        // This must end the test, as the checks below index the list directly.
        ASSERT_GE(lines.size(), 8) << name.toStdString();
        // The first line holds the current user and the unit. Each user then has two lines, one
        // with name and weight and one starting with the stroke type, so user 2 is at indexes 3
        // and 4.
        EXPECT_EQ(lines[0], "2,Metric");
        EXPECT_EQ(lines[3], "Bea,72");
        EXPECT_TRUE(lines[4].startsWith("4,0,190,")) << lines[4].toStdString();
        // The password is stored enciphered only, and comes back in clear when read.
        EXPECT_FALSE(lines.join('\n').contains("pw-in-clear"));
        // The ninth field of user 1's second line holds the password. value() gives an empty
        // string for a line that is too short, which fails here instead of reading past the list.
        EXPECT_FALSE(lines[2].split(',').value(8).isEmpty());
        EXPECT_EQ(w->state().User1Password, "pw-in-clear");
        EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
        if (!member.isEmpty()) {
            EXPECT_FALSE(QFile::exists(dataFile("Users1.csv")));
        }
    }
    // The last pass leaves "Ann" set, and with it a settings file would still be named after that
    // member.
    app().state.ClubMember.clear();
}

TEST_F(SetUpWindowTest, ASettingsFileAnotherProgramReplacedIsKeptAsideBeforeOkWritesIt) {
    ASSERT_TRUE(ensureDataFolder());
    FileGuard guard;  // another run's
    // The file is written before the main window starts, so that the start reads it and a later
    // replacement can be noticed. That needs the data folder, which is why it is made first.
    ASSERT_TRUE(CreateUserFile1(UserFileFields{}, QString(), guard).ok());
    Window1* w = open();
    ASSERT_NE(w, nullptr);
    // Another program's settings, renamed over the file the window read.
    UserFileFields other;
    other.User1 = "Theirs";
    // The other settings go to Users1-Other.csv first. Renaming that over Users1.csv puts a
    // different file in its place, where writing to Users1.csv would go through the program's own
    // path.
    ASSERT_TRUE(CreateUserFile1(other, "Other", guard).ok());
    const QString path = dataFile("Users1.csv");
    // The bytes are read before the rename, while the file still has this name, and are compared
    // with the kept copy later.
    const QByteArray theirs = *readFileBytes(dataFile("Users1-Other.csv"));
    // The C function replaces an existing target, which QFile::rename refuses to do. It takes the
    // names as the file system encodes them.
    ASSERT_EQ(::rename(QFile::encodeName(dataFile("Users1-Other.csv")).constData(),
                       QFile::encodeName(path).constData()),
              0);
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    c<QLineEdit>(s, "TextField1")->setText("Cleo");
    c<QPushButton>(s, "Okay")->click();
    flush();
    // The time is added to the second, so noon on 1 June 2024 would give
    // Users1.csv.unread-20240601120000.
    const QString kept = path + ".unread-" + now().toString("yyyyMMddHHmmss");
    // The result is compared as an optional: a missing file is a failed check here, not a read
    // through nothing.
    EXPECT_EQ(readFileBytes(kept), theirs);
    // Comparing the whole list also proves that no second message was given.
    EXPECT_EQ(messages, QStringList{languageText(texts::UserFileReplaced).arg(kept)});
    EXPECT_EQ(fileLines("Users1.csv").value(1), "Cleo,0");
}

TEST_F(SetUpWindowTest, ASettingsFileTheStartCouldNotReadIsKeptAsideWhenOkWritesIt) {
    ASSERT_TRUE(ensureDataFolder());
    // Each byte that is not UTF-8 would be written as a character of three: the file would
    // widen past what its reader reads.
    const QByteArray unread = "1,Metric\n" + QByteArray(400'000, '\xFF') + ",60\n";
    const QString path = dataFile("Users1.csv");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The full size is checked, and the end of the block closes the file, so that the start
        // finds all of it on disk.
        ASSERT_EQ(file.write(unread), unread.size());
    }
    // openMainWindow() is called directly because open() would clear the start's messages, and one
    // of them is checked here.
    Window1* w = openMainWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(messages.contains(languageText(texts::UserFileCannotOpen)));
    // From here on the list holds just what OK reports, so the comparison below can be exact.
    messages.clear();
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    c<QLineEdit>(s, "TextField1")->setText("Cleo");
    c<QPushButton>(s, "Okay")->click();
    flush();
    const QString kept = path + ".unread-" + now().toString("yyyyMMddHHmmss");
    EXPECT_EQ(readFileBytes(kept), unread);
    // The text differs from the one for a replaced file: this file was there at the start but
    // could not be read.
    EXPECT_EQ(messages, QStringList{languageText(texts::UserFileUnreadKept).arg(kept)});
    EXPECT_EQ(fileLines("Users1.csv").value(1), "Cleo,0");
}

TEST_F(SetUpWindowTest, AFailedWriteIsToldAndNotCoveredByTheOldFile) {
    Window1* w = open();
    // A folder with the settings file's name makes the write fail whatever rights the test runs
    // with. It is made after the start, which therefore does not meet it.
    ASSERT_TRUE(QDir().mkpath(dataFile("Users1.csv")));
    w->runCommand("SetUp");
    SetUpWindow* s = w->setUpWindow();
    c<QLineEdit>(s, "TextField1")->setText("Cleo");
    c<QPushButton>(s, "Okay")->click();
    flush();
    EXPECT_EQ(messages, QStringList{languageText(texts::UserFileNotSaved)});
    // The typed name stays in the state although it did not reach the disk; reading the file back
    // after the failure would have lost it.
    EXPECT_EQ(w->state().User1, "Cleo");
    EXPECT_EQ(w->setUpWindow(), nullptr);
}

TEST_F(SetUpWindowTest, TheSettingsWindowClosesWithTheMainWindowStoringNothing) {
    Window1* w = open();
    w->runCommand("SetUp");
    QPointer<SetUpWindow> s = w->setUpWindow();
    w->runCommand("HelpUnits");
    QPointer<QWidget> units = w->unitsWindow();
    c<QLineEdit>(s, "TextField1")->setText("Dan");
    // Closing the main window has to destroy both windows it opened, which the QPointers show by
    // turning null, and must not treat the typed name as confirmed.
    w->close();
    flush();
    EXPECT_TRUE(s.isNull());
    EXPECT_TRUE(units.isNull());
    EXPECT_FALSE(QFile::exists(dataFile("Users1.csv")));
}

TEST_F(SetUpWindowTest, ACanvasWithoutAPictureStaysBlank) {
    // One image is null and the other has a height but no width; neither can be scaled to the
    // canvas.
    for (const QImage& picture : {QImage(), QImage(0, 10, QImage::Format_RGB32)}) {
        settings::PictureCanvas canvas([picture] { return picture; }, nullptr);
        canvas.resize(200, 100);
        const QImage shown = canvas.grab().toImage();
        EXPECT_TRUE(canvas.drawnRect().isEmpty());
        // The middle and a spot near the corner have the same colour, so nothing was painted over
        // the background.
        EXPECT_EQ(shown.pixel(100, 50), shown.pixel(5, 5));
    }
}

// Adds a recorded swim to the settings fixture and the way to the window that calculates from it.
// The swim must be selected before that window's button is clicked.
class TestSwimRunTest : public SetUpWindowTest {
protected:
    // A SwimHR log whose first set's averaged samples read 130, selected in the window.
    void selectTestSwim(Window1* w, const char* type, int samples) {
        Log log;
        log.LogType = type;
        log.User = 3;
        Set set;
        set.HeartRate.assign(static_cast<std::size_t>(samples), HeartRate{130});
        log.addSet(set);
        const QDate day(2024, 6, 1);
        // ASSERT_TRUE returns from this helper alone, not from the test that called it, and it
        // needs a function returning void.
        ASSERT_TRUE(w->state().yeararray.addLog(day, log));
        w->state().drawlogdate = QDateTime(day, QTime(0, 0));
        // The log just added is the last of its day, so its index is the size less one: 0 when it
        // is the first. Taken before addLog, the size would be one short.
        w->state().reallog = static_cast<int>(w->state().yeararray.day(day)->logentry.size()) - 1;
    }

    // Goes the user's way: opens the settings, selects the test method for user 1 and clicks
    // Calculate, which opens the explanation window that is returned.
    settings::HRzonesExplanationWin* explanation(Window1* w) {
        w->runCommand("SetUp");
        SetUpWindow* s = w->setUpWindow();
        c<QRadioButton>(s, "ZonestestButton")->setChecked(true);
        c<QPushButton>(s, "ZoneCalculator")->click();
        return w->zonesExplanationWindow();
    }
};

TEST_F(TestSwimRunTest, ASelectedTestSwimSetsUserOnesZonesAndReopensTheSettings) {
    // The swim sets user 1's zones whoever is current; the second pass shows that user 2, when
    // current, keeps the limit in force.
    for (const int current : {1, 2}) {
        closeAll();
        QFile::remove(dataFile("Users1.csv"));
        Window1* w = open();
        w->state().UserNumber = current;
        w->state().Zone5User2 = 210;
        // The limit in force is made to agree with the current user's top zone, 210 for user 2, so
        // that a wrong overwrite would show.
        w->state().Zone5UpperLimit = current == 2 ? 210 : 200;
        selectTestSwim(w, "SwimHR", 181);
        SetUpWindow* before = nullptr;
        settings::HRzonesExplanationWin* zones = explanation(w);
        before = w->setUpWindow();
        // This text is a marker: it must be gone afterwards, which shows that the settings window
        // was filled anew rather than left as it was.
        c<QLineEdit>(before, "TextField3")->setText("not kept");
        ASSERT_NE(zones, nullptr);
        zones->PushButton2()->click();
        flush();
        EXPECT_EQ(messages, QStringList{languageText(texts::TestSwimZonesSet)});
        EXPECT_EQ(w->zonesExplanationWindow(), nullptr);
        SetUpWindow* after = w->setUpWindow();
        ASSERT_NE(after, nullptr);
        EXPECT_TRUE(after->isVisible());
        // Samples of 130 give a top zone of 148, and each lower one is 16 less: 132, 116, 100 and
        // 84.
        EXPECT_EQ(c<QLineEdit>(after, "Zone5Field")->text(), "148");
        EXPECT_EQ(c<QLineEdit>(after, "Zone1Field")->text(), "84");
        EXPECT_EQ(c<QLineEdit>(after, "TextField3")->text(), "");
        // With user 1 current the limit follows the new zone to 148; with user 2 current it stays
        // at 210.
        EXPECT_EQ(w->state().Zone5UpperLimit, current == 1 ? 148 : 210) << current;
        const QStringList lines = fileLines("Users1.csv");
        ASSERT_GE(lines.size(), 3);
        // The zones are in the file although OK was not clicked; the calculation writes them
        // itself.
        EXPECT_TRUE(lines[2].startsWith("0,0,148,132,116,100,84,")) << lines[2].toStdString();
    }
}

TEST_F(TestSwimRunTest, AnUnsuitableSelectionIsRefusedAndChangesNothing) {
    struct Case {
        const char* type;
        int samples;
        TextId message;
    };
    // 180 samples are one short of the 181 accepted above. The second swim is long enough but of
    // the wrong type, and the last case selects a day without a log.
    const Case cases[] = {{"SwimHR", 180, texts::TestSwimNotSuitable},
                          {"Swim", 400, texts::TestSwimNotSuitable},
                          {nullptr, 0, texts::TestSwimNoLog}};
    for (const Case& k : cases) {
        closeAll();
        Window1* w = open();
        if (k.type) {
            selectTestSwim(w, k.type, k.samples);
        } else {
            // No case adds a log on 2 June, as selectTestSwim() uses 1 June, so this day has
            // nothing to calculate from.
            w->state().drawlogdate = QDateTime(QDate(2024, 6, 2), QTime(0, 0));
        }
        settings::HRzonesExplanationWin* zones = explanation(w);
        ASSERT_NE(zones, nullptr);
        zones->PushButton2()->click();
        flush();
        EXPECT_EQ(messages, QStringList{languageText(k.message)});
        // After a refusal the window stays open, whereas a successful calculation closes it.
        EXPECT_EQ(w->zonesExplanationWindow(), zones);
        EXPECT_EQ(w->state().Zone5User1, 200);
        EXPECT_FALSE(QFile::exists(dataFile("Users1.csv")));
    }
}

// The information window's texts stand on a pale part of its backdrop, clear of the emblem,
// in every language: each pixel of the backdrop under a text's lines is light.
TEST_F(SetUpWindowTest, TheInformationWindowsTextsStandOnAPaleGround) {
    for (const char* column : {"7", "8", "9", "10"}) {
        SCOPED_TRACE(column);
        // The language is stored before the start, which is run here through Event_Open().
        storeLanguage(column);
        app().Event_Open();
        flush();
        Window1* w = app().mainWindow();
        ASSERT_NE(w, nullptr);
        w->runCommand("Info");
        settings::InfoWindow* info = w->infoWindow();
        ASSERT_NE(info, nullptr);
        const QImage backdrop = app().pictures.aboutscreen().toImage();
        ASSERT_FALSE(backdrop.isNull());
        // With a backdrop at least as large as the window, a position in the window is also one in
        // the image, and no part of the window goes unchecked.
        EXPECT_GE(backdrop.width(), info->width());
        EXPECT_GE(backdrop.height(), info->height());
        for (const char* name : {"Label1", "Label2", "Label3"}) {
            const auto* label = info->findChild<QLabel*>(name);
            ASSERT_NE(label, nullptr) << name;
            // The text's own rectangle is measured, with the label's alignment and wrapping,
            // because the label may be larger than its text. It is then moved to the window's
            // coordinates, and the intersection keeps pixel() inside the image.
            const QRect lines =
                label->fontMetrics()
                    .boundingRect(
                        label->contentsRect(),
                        int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0),
                        label->text())
                    .translated(label->pos())
                    .intersected(backdrop.rect());
            int dark = 0;
            // bottom() and right() still belong to the rectangle, hence the <= in both loops.
            for (int y = lines.top(); y <= lines.bottom(); ++y) {
                for (int x = lines.left(); x <= lines.right(); ++x) {
                    // Lightness runs from 0 to 255, so a pixel counts as light from 200 upwards.
                    if (QColor(backdrop.pixel(x, y)).lightness() < 200) {
                        ++dark;
                    }
                }
            }
            EXPECT_EQ(dark, 0) << name << " lies over the emblem or a dark ground";
        }
        closeAll();
    }
}

TEST_F(SetUpWindowTest, TheInformationWindowsVersionLineIsInTheLanguage) {
    const struct {
        const char* column;
        const char* line;
    } cases[] = {{"7", "\nVersion 2.20.0.3\n"},
                 {"8", "\nVersion 2.20.0.3\n"},
                 {"9", "\nVersion 2.20.0.3\n"},
                 {"10", "\nVersi\u00f3n 2.20.0.3\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        storeLanguage(c.column);
        app().Event_Open();
        flush();
        Window1* w = app().mainWindow();
        ASSERT_NE(w, nullptr);
        w->runCommand("Info");
        ASSERT_NE(w->infoWindow(), nullptr);
        const QString body = w->infoWindow()->findChild<QLabel*>("Label1")->text();
        // The line breaks are part of the expected ending, so the version must stand on a line of
        // its own. The accented letter takes two bytes in UTF-8, which is why the literal is
        // decoded with fromUtf8.
        EXPECT_TRUE(body.endsWith(QString::fromUtf8(c.line))) << body.toStdString();
        closeAll();
    }
}

TEST_F(SetUpWindowTest, EachHelpWindowOpensOnceAndItsLinksOpenTheMakersPages) {
    Window1* w = open();
    w->runCommand("Info");
    settings::InfoWindow* info = w->infoWindow();
    ASSERT_NE(info, nullptr);
    w->runCommand("Info");
    EXPECT_EQ(w->infoWindow(), info);
    EXPECT_EQ(info->findChild<QLabel*>("Label3")->text(), languageText(texts::InfoSupportPrompt));
    // The title's version, the fixed version line of the text and the one the updater
    // compares with are one.
    const QString body = info->findChild<QLabel*>("Label1")->text();
    EXPECT_EQ(info->windowTitle(), "LanewisePro 2.20.0.3");
    EXPECT_TRUE(body.endsWith("\nVersion 2.20.0.3\n")) << body.toStdString();
    EXPECT_EQ(QCoreApplication::applicationVersion(), "2.20.0.3");
    QTest::mousePress(info->Label2(), Qt::LeftButton);

    w->runCommand("HelpUnits");
    settings::UnitsWindow* units = w->unitsWindow();
    ASSERT_NE(units, nullptr);
    w->runCommand("HelpUnits");
    EXPECT_EQ(w->unitsWindow(), units);
    EXPECT_EQ(units->windowTitle(), "Units Explanation");
    units->Canvas1()->grab();
    // The picture fills the canvas's width of 526 and starts at the top, as nothing has been
    // scrolled.
    EXPECT_EQ(units->Canvas1()->drawnRect(), QRect(0, 0, 526, 418));

    w->runCommand("HelpQuickStart");
    settings::Window4* help = w->quickStartWindow();
    ASSERT_NE(help, nullptr);
    w->runCommand("HelpQuickStart");
    EXPECT_EQ(w->quickStartWindow(), help);
    EXPECT_EQ(help->windowTitle(), "Help");
    EXPECT_EQ(qobject_cast<QLabel*>(help->control("Label4"))->text(),
              languageText(texts::QuickStartPodHeading));
    // The labels have no text, yet Label3 and Label6 react to a press below: they are links
    // without words of their own.
    for (const char* blank : {"Label3", "Label6", "Label9"}) {
        EXPECT_EQ(qobject_cast<QLabel*>(help->control(blank))->text(), "") << blank;
    }
    QTest::mousePress(help->control("Label3"), Qt::LeftButton);
    QTest::mousePress(help->control("Label6"), Qt::LeftButton);
    // This press must add nothing. Four labels are pressed in all and three addresses are
    // expected; the link test gets its three from Label2, Label3 and Label6.
    QTest::mousePress(help->control("Label8"), Qt::LeftButton);
    EXPECT_EQ(opened, (QStringList{"https://lanewise.example/downloads/",
                                   "https://lanewise.example/contact-us/",
                                   "https://lanewise.example/battery-replacement/"}));
    // Escape closes the window, and the main window then has to forget it.
    QTest::keyClick(help, Qt::Key_Escape);
    flush();
    EXPECT_EQ(w->quickStartWindow(), nullptr);
}

TEST_F(SetUpWindowTest, TheHelpLinksOpenOnlyWebAndMailAddresses) {
    struct Case {
        const char* makerAddress;
        bool opens;
    };
    // http, https and mailto pass in either case of letters. The others are refused, among them a
    // plain path, which has no scheme at all.
    const Case cases[] = {
        {"http://maker.example", true},      {"HTTPS://maker.example", true},
        {"mailto:help@maker.example", true}, {"file:///etc", false},
        {"javascript:alert(1)", false},      {"/usr/share", false},
        {"ftp://maker.example", false},      {"x-scheme-handler:run", false},
    };
    for (const Case& c : cases) {
        {
            QSettings settings(programSettingsPath(), QSettings::IniFormat);
            settings.setValue(QLatin1String(settings::kMakerAddressName), c.makerAddress);
        }
        // The windows of the case before are closed and its links dropped, so that the count below
        // belongs to this address alone.
        closeAll();
        opened.clear();
        Window1* w = open();
        ASSERT_NE(w, nullptr);
        w->runCommand("Info");
        ASSERT_NE(w->infoWindow(), nullptr);
        QTest::mousePress(w->infoWindow()->Label2(), Qt::LeftButton);
        w->runCommand("HelpQuickStart");
        settings::Window4* help = w->quickStartWindow();
        ASSERT_NE(help, nullptr);
        QTest::mousePress(help->control("Label3"), Qt::LeftButton);
        QTest::mousePress(help->control("Label6"), Qt::LeftButton);
        // One link is pressed in the information window and two in the quick start window, so an
        // accepted address gives three and a refused one none.
        EXPECT_EQ(opened.size(), c.opens ? 3 : 0) << c.makerAddress;
        for (const QString& link : opened) {
            // QUrl turns a scheme into lower case, so "HTTPS" in the setting matches "https" in
            // the opened link.
            EXPECT_EQ(QUrl(link).scheme(), QUrl(c.makerAddress).scheme()) << c.makerAddress;
        }
    }
    // The setting is in a file that outlasts this test; left there, it would change the addresses
    // expected by tests that rely on the default.
    QSettings(programSettingsPath(), QSettings::IniFormat)
        .remove(QLatin1String(settings::kMakerAddressName));
}

}  // namespace
}  // namespace lanewise::testing
