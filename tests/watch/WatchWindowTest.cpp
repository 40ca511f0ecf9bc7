// The watch set-up window on the simulated pod: how it opens, the change of page that reads
// the page being left back and is refused on a bad value, the buttons that save and write only
// what passed, the watch set-up command on a window already open, and a field left while the
// alarm page is the page whose values the form holds.
#include "support/BuiltLanguage.h"
#include "support/SimLink.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "device/PodCommands.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/widgets/DigitField.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "platform/widgets/TimeControl.h"
#include "watch/WatchCore.h"
#include "watch/WatchWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QSaveFile>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

using namespace lanewise;
using namespace lanewise::watch;
using namespace lanewise::podsim;

namespace {

class DirectHost : public WatchHost {
public:
    void held(const std::function<void()>& handler) override { handler(); }
};

class WatchWindowTest : public lanewise::testing::SimLinkTest {
protected:
    WatchWindowTest() {
        previousSeam_ = setMessageSeam([this](const MessageRequest& request) {
            messages << request.text;
            return answer;
        });
        EXPECT_TRUE(ensureDataFolder());
        QFile::remove(userFilePath());
        defaultValues(app);
        // The pod's connection step found a watch.
        state.PODCONNECT = true;
        state.Connected = true;
    }
    ~WatchWindowTest() override {
        window.reset();
        QFile::remove(userFilePath());
        setMessageSeam(std::move(previousSeam_));
    }

    // The watch set-up command: a new window, the watch read, the window shown in front.
    void open() {
        window = std::make_unique<WatchWindow>(app, link, host);
        window->watchSetUp();
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        messages.clear();
    }
    WatchWindow& w() { return *window; }

    void clickTab(int page) {
        QTabBar* bar = w().TabPanel1()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(page).center());
    }
    static void press(QWidget* control) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(4, 4));
    }
    // Types into a field as the user does, replacing what it shows; the focus stays there.
    static void type(DigitField* field, const QString& text) {
        field->setFocus(Qt::TabFocusReason);
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // A watch users file holding these records, as another session saved it.
    void storeUserFile(const AppState& records) {
        QSaveFile f(userFilePath());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(userFileText(records));
        ASSERT_TRUE(f.commit());
    }
    static QByteArray userFileBytes() { return readFileBytes(userFilePath()).value_or("<none>"); }
    std::vector<ReceivedFrame> writesHeard() const {
        std::vector<ReceivedFrame> out;
        for (const ReceivedFrame& f : pod.frames()) {
            if (f.code == podcmd::WriteWord) {
                out.push_back(f);
            }
        }
        return out;
    }

    const lanewise::testing::ActiveLanguage english;
    AppState app;
    DirectHost host;
    std::unique_ptr<WatchWindow> window;
    QStringList messages;
    MessageAnswer answer = MessageAnswer::Ok;

private:
    MessageSeam previousSeam_;
};

TEST_F(WatchWindowTest, OpensOnTheFirstUserPageWithItsGroupsInPlace) {
    // The window was last closed on the alarm page.
    app.alarmPanel = 2;
    app.prevPanel = 3;
    app.previous = 3;
    pod.watch().setWord(watchmap::userRecord(1) + watchmap::user::Age, 41);
    open();
    EXPECT_EQ(w().windowTitle(), QStringLiteral("Watch SetUp"));
    EXPECT_EQ(w().size(), QSize(545, 356));
    EXPECT_EQ(w().TabPanel1()->value(), 0);
    EXPECT_EQ(app.prevPanel, 0);
    EXPECT_EQ(app.previous, 0);
    EXPECT_EQ(app.alarmPanel, 0);
    EXPECT_EQ(w().TextAge()->text(), QStringLiteral("41"));  // read from the watch
    EXPECT_EQ(w().TabPanel1()->caption(3), languageText(texts::WatchTabAlarm));
    EXPECT_TRUE(w().LoadWatch()->isEnabled());
    EXPECT_TRUE(w().SetWatch()->isEnabled());

    const struct {
        QGroupBox* group;
        QRect place;
    } userGroups[] = {
        {w().GroupBoxUnits(), {46, 30, 211, 50}},
        {w().GroupBoxGender(), {46, 71, 211, 50}},
        {w().GroupBoxWeight(), {46, 112, 211, 50}},
        {w().GroupBoxAge(), {46, 153, 211, 50}},
        {w().GroupBoxArm(), {46, 194, 211, 50}},
        {w().GroupBoxPoolLength(), {46, 235, 211, 50}},
        {w().GroupBoxHeartRate(), {288, 30, 211, 50}},
        {w().GroupBoxVibration(), {288, 112, 211, 156}},
    };
    for (const auto& g : userGroups) {
        EXPECT_EQ(g.group->geometry(), g.place) << g.group->objectName().toStdString();
        EXPECT_TRUE(g.group->isVisible()) << g.group->objectName().toStdString();
    }
    // A field inside a group keeps its place in window coordinates.
    EXPECT_EQ(w().TextAge()->mapTo(&w(), QPoint(0, 0)), QPoint(46 + 74, 153 + 19));
    for (QGroupBox* g : {w().GroupBoxUserNo(), w().GroupBoxLCD(), w().GroupBoxAlarm()}) {
        EXPECT_FALSE(g->isVisible()) << g->objectName().toStdString();
    }
    // The range labels keep their own texts in every language, hidden until a check fails.
    EXPECT_EQ(w().LabelUserNoError()->text(), QStringLiteral(" Range: 01-03"));
    EXPECT_EQ(w().LabelAgeError()->text(), QStringLiteral("Range: 05-105"));
    EXPECT_FALSE(w().LabelAgeError()->isVisible());
    EXPECT_EQ(w().TextPool()->placeholderText(), QStringLiteral("25"));
    EXPECT_EQ(w().PopupMenu1()->count(), 4);
    // Mode 1, laps: only the lap count takes input.
    EXPECT_TRUE(w().TextLaps()->isEnabled());
    EXPECT_FALSE(w().TextDistance()->isEnabled());
    EXPECT_TRUE(messages.isEmpty());

    clickTab(3);
    EXPECT_EQ(w().GroupBoxAlarm()->geometry(), QRect(288, 68, 211, 152));
    EXPECT_TRUE(w().GroupBoxLCD()->isVisible());
    EXPECT_FALSE(w().GroupBoxAge()->isVisible());
    EXPECT_EQ(w().TextLCD()->text(), QStringLiteral("1"));  // 1024 on the watch
    EXPECT_EQ(app.alarmPanel, 1);
}

TEST_F(WatchWindowTest, WithoutAWatchTheReadAndWriteButtonsStayDisabled) {
    state.Connected = false;
    open();
    EXPECT_FALSE(w().LoadWatch()->isEnabled());
    EXPECT_FALSE(w().SetWatch()->isEnabled());
    // The pod tells of a watch again.
    state.Connected = true;
    w().podChanged();
    EXPECT_TRUE(w().LoadWatch()->isEnabled());
    // The watch does not answer the read: the records stay and both buttons go off.
    app.Users[0].Age = 77;
    pod.addFault(lanewise::testing::fault(FaultKind::NoEcho, 1, -1));
    press(w().LoadWatch());
    EXPECT_EQ(messages, QStringList{readMessage(ReadOutcome::NoAnswer)});
    EXPECT_EQ(app.Users[0].Age, 77);
    EXPECT_EQ(w().TextAge()->text(), QStringLiteral("77"));
    EXPECT_FALSE(w().LoadWatch()->isEnabled());
    EXPECT_FALSE(w().SetWatch()->isEnabled());
}

TEST_F(WatchWindowTest, AChangeOfPageIsRefusedWhileAValueFailsAndTheFormStaysWithItsUser) {
    open();
    AppState fromFile = app;
    fromFile.Users[0].Age = 150;
    storeUserFile(fromFile);
    press(w().LoadUser());
    EXPECT_EQ(w().TextAge()->text(), QStringLiteral("150"));
    const AppState::User user3 = app.Users[2];

    clickTab(2);
    EXPECT_EQ(w().TabPanel1()->value(), 0);
    EXPECT_EQ(app.Users[0].Age, 105);
    EXPECT_EQ(w().TextAge()->text(), QStringLiteral("105"));
    EXPECT_TRUE(w().LabelAgeError()->isVisible());
    EXPECT_EQ(app.Users[2], user3);
    EXPECT_EQ(app.prevPanel, 0);
    EXPECT_EQ(app.previous, 0);
    EXPECT_FALSE(app.inValidVal);
    EXPECT_TRUE(messages.isEmpty());  // no Save or SetWatch press: no message

    clickTab(2);
    EXPECT_EQ(w().TabPanel1()->value(), 2);
    EXPECT_EQ(app.prevPanel, 2);
    EXPECT_EQ(app.Users[0].Age, 105);
}

TEST_F(WatchWindowTest, TheAlarmPageIsKeptWhileItsContrastFails) {
    open();
    AppState fromFile = app;
    fromFile.alarmLCD.LCD = 9 * 1024;
    storeUserFile(fromFile);
    press(w().LoadUser());
    clickTab(3);
    EXPECT_EQ(w().TextLCD()->text(), QStringLiteral("9"));
    clickTab(1);
    EXPECT_EQ(w().TabPanel1()->value(), 3);
    EXPECT_EQ(app.alarmPanel, 1);
    EXPECT_EQ(app.prevPanel, 3);
    EXPECT_EQ(w().TextLCD()->text(), QStringLiteral("7"));
    EXPECT_TRUE(w().LabelLCDError()->isVisible());
}

TEST_F(WatchWindowTest, SaveWritesTheFileOnlyWhenEveryValuePassed) {
    open();
    type(w().TextAge(), QStringLiteral("150"));  // typed, not yet left
    press(w().Save());
    EXPECT_EQ(messages, QStringList{checkMessage(WatchField::Age, Verdict::Above)});
    EXPECT_EQ(w().flags().visited, 0);
    EXPECT_EQ(w().TextAge()->text(), QStringLiteral("105"));
    EXPECT_EQ(app.Users[0].Age, 105);
    EXPECT_TRUE(w().LabelAgeError()->isVisible());
    EXPECT_FALSE(userFileExists());

    messages.clear();
    press(w().Save());
    EXPECT_TRUE(messages.isEmpty());  // no file yet: no question
    EXPECT_TRUE(userFileExists());
    const QByteArray saved = userFileBytes();
    AppState back;
    ASSERT_EQ(watch::readUserFile(back), LoadOutcome::Loaded);
    EXPECT_EQ(back.Users[0].Age, 105);

    type(w().TextAge(), QStringLiteral("50"));
    answer = MessageAnswer::Cancel;
    press(w().Save());
    EXPECT_EQ(messages, QStringList{replaceQuestion()});
    EXPECT_EQ(userFileBytes(), saved);
    EXPECT_EQ(w().flags().visited, 0);
}

TEST_F(WatchWindowTest, SaveOnTheAlarmPageReadsThatPageAloneIntoItsRecord) {
    open();
    clickTab(1);
    type(w().TextWeight(), QStringLiteral("80"));
    clickTab(3);  // user 2's form is read back on the way
    EXPECT_EQ(app.Users[1].Weightkg, 80);
    const std::array<AppState::User, 3> users = app.Users;
    type(w().TextUserNo(), QStringLiteral("2"));
    press(w().Save());
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(app.Users, users);  // user 1 did not take user 2's hidden fields
    AppState back;
    ASSERT_EQ(watch::readUserFile(back), LoadOutcome::Loaded);
    EXPECT_EQ(back.Users[0].Weightkg, 65);
    EXPECT_EQ(back.Users[1].Weightkg, 80);
    EXPECT_EQ(back.alarmLCD.UserNo, 2);
    EXPECT_EQ(back.alarmLCD.LCD, 1024);

    // A bad contrast on the page stops the save with the contrast's message.
    const QByteArray saved = userFileBytes();
    type(w().TextLCD(), QStringLiteral("9"));
    press(w().Save());
    EXPECT_EQ(messages, QStringList{checkMessage(WatchField::LCD, Verdict::Above)});
    EXPECT_EQ(userFileBytes(), saved);
    EXPECT_EQ(w().TextLCD()->text(), QStringLiteral("7"));
}

TEST_F(WatchWindowTest, SetWatchWritesOnlyWhatPassedAndTellsHowTheWriteEnded) {
    const quint32 lastAge = watchmap::userRecord(3) + watchmap::user::Age;
    const struct {
        const char* name;
        int page;
        const char* age;  // typed into the age field of a user page; null: none
        bool failLastWord;
        size_t frames;
        QString message;
    } cases[] = {
        {"bad age on a user page", 0, "200", false, 0,
         checkMessage(WatchField::Age, Verdict::Above)},
        {"all good on a user page", 1, "44", false, 44, writeMessage(WriteOutcome::Written)},
        {"all good on the alarm page", 3, nullptr, false, 44, writeMessage(WriteOutcome::Written)},
        // The last word is tried as often as the link tries a word.
        {"the last word fails", 0, nullptr, true, 43 + kWordTries,
         writeMessage(WriteOutcome::Incomplete)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaultValues(app);
        pod.clearFaults();
        open();
        if (c.page != 0) {
            clickTab(c.page);
        }
        if (c.age) {
            type(w().TextAge(), QString::fromLatin1(c.age));
        }
        if (c.failLastWord) {
            Fault f;
            f.kind = FaultKind::NoStatus;
            f.times = -1;
            f.command = podcmd::WriteWord;
            f.address = lastAge;
            pod.addFault(f);
        }
        pod.clearFrames();
        const std::array<AppState::User, 3> before = app.Users;
        press(w().SetWatch());
        EXPECT_EQ(writesHeard().size(), c.frames);
        EXPECT_EQ(messages, QStringList{c.message});
        if (c.page == 3) {
            EXPECT_EQ(app.Users, before);
        }
        EXPECT_TRUE(w().SetWatch()->isEnabled());
    }
}

TEST_F(WatchWindowTest, ARecordOutOfRangeIsShownOnItsPageAndNothingIsWritten) {
    for (PushButton* (WatchWindow::*button)() const :
         {&WatchWindow::SetWatch, &WatchWindow::Save}) {
        open();
        AppState fromFile = app;
        fromFile.Users[2].Age = 150;
        storeUserFile(fromFile);
        const QByteArray file = userFileBytes();
        press(w().LoadUser());
        pod.clearFrames();
        press((w().*button)());
        EXPECT_EQ(w().TabPanel1()->value(), 2);
        EXPECT_EQ(app.prevPanel, 2);
        EXPECT_EQ(w().TextAge()->text(), QStringLiteral("105"));
        EXPECT_TRUE(w().LabelAgeError()->isVisible());
        EXPECT_EQ(app.Users[2].Age, 105);
        EXPECT_EQ(messages, QStringList{checkMessage(WatchField::Age, Verdict::Above)});
        EXPECT_TRUE(writesHeard().empty());
        EXPECT_EQ(userFileBytes(), file);
        QFile::remove(userFilePath());
    }
}

// What reading the page back cannot mend without the user: a mode the menu has no row for and
// a weight in the other units. Each press refuses it with its check and leaves the record as it
// was, until the user picks a row or enters a weight.
TEST_F(WatchWindowTest, AModeWithoutARowOrADerivedWeightOutOfRangeWaitsForTheUser) {
    const struct {
        const char* name;
        std::function<void(AppState::User&)> spoil;
        QString message;
        QLabel* (WatchWindow::*label)() const;  // null: the mode has no label
        QWidget* (*focus)(const WatchWindow&);
        std::function<void(WatchWindow&)> act;
        std::function<void(const AppState::User&)> expectActed;
    } cases[] = {
        {"a mode with no row", [](AppState::User& u) { u.Vibrate = 7; },
         languageText(texts::WatchModeNoRow), nullptr,
         [](const WatchWindow& w) -> QWidget* { return w.PopupMenu1(); },
         [](WatchWindow& w) { QTest::keyClick(w.PopupMenu1(), Qt::Key_Home); },
         [](const AppState::User& u) { EXPECT_EQ(u.Vibrate, 0); }},
        {"pounds below the range beside kilograms",
         [](AppState::User& u) {
             u.Units = false;
             u.Weightlbs = 5;
         },
         checkMessage(WatchField::Weightlbs, Verdict::Below), &WatchWindow::LabelWeightlbError,
         [](const WatchWindow& w) -> QWidget* { return w.TextWeight(); },
         [](WatchWindow& w) { type(w.TextWeight(), QStringLiteral("81")); },
         [](const AppState::User& u) {
             EXPECT_EQ(u.Weightkg, 81);
             EXPECT_EQ(u.Weightlbs, poundsOf(81));
         }},
        {"kilograms above the range beside pounds",
         [](AppState::User& u) {
             u.Units = true;
             u.Weightkg = 300;
         },
         checkMessage(WatchField::Weightkg, Verdict::Above), &WatchWindow::LabelWeightkgError,
         [](const WatchWindow& w) -> QWidget* { return w.TextWeight(); },
         [](WatchWindow& w) { type(w.TextWeight(), QStringLiteral("150")); },
         [](const AppState::User& u) {
             EXPECT_EQ(u.Weightlbs, 150);
             EXPECT_EQ(u.Weightkg, kilogramsOf(150));
         }},
    };
    for (const auto& c : cases) {
        for (const bool setWatch : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (setWatch ? " / SetWatch" : " / Save"));
            open();
            // The factory records, whatever the watch holds from the case before.
            AppState fromFile;
            defaultValues(fromFile);
            c.spoil(fromFile.Users[2]);
            storeUserFile(fromFile);
            const QByteArray file = userFileBytes();
            press(w().LoadUser());
            PushButton* button = setWatch ? w().SetWatch() : w().Save();
            for (int round = 0; round < 2; ++round) {
                SCOPED_TRACE(round == 0 ? "first press" : "second press");
                messages.clear();
                pod.clearFrames();
                press(button);
                EXPECT_EQ(w().TabPanel1()->value(), 2);
                EXPECT_EQ(messages, QStringList{c.message});
                if (c.label) {
                    EXPECT_TRUE((w().*c.label)()->isVisible());
                    EXPECT_TRUE(w().flags().errorWeightField);
                }
                EXPECT_EQ(QApplication::focusWidget(), c.focus(w()));
                EXPECT_EQ(app.Users[2], fromFile.Users[2]);
                EXPECT_TRUE(writesHeard().empty());
                EXPECT_EQ(userFileBytes(), file);
            }
            c.act(w());
            pod.clearFrames();
            messages.clear();
            press(button);
            c.expectActed(app.Users[2]);
            if (setWatch) {
                EXPECT_EQ(writesHeard().size(), std::size_t{kWatchWordCount});
                EXPECT_EQ(messages, QStringList{writeMessage(WriteOutcome::Written)});
            } else {
                EXPECT_EQ(messages, QStringList{replaceQuestion()});
                AppState back;
                ASSERT_EQ(watch::readUserFile(back), LoadOutcome::Loaded);
                EXPECT_EQ(back.Users[2], app.Users[2]);
            }
            QFile::remove(userFilePath());
        }
    }
}

TEST_F(WatchWindowTest, TheCommandOnAnOpenWindowPutsItOnTheFirstPageBeforeShowingUser1) {
    pod.watch().setWord(watchmap::userRecord(2) + watchmap::user::Weightkg, 80);
    open();
    clickTab(1);
    EXPECT_EQ(w().TextWeight()->text(), QStringLiteral("80"));
    w().watchSetUp();
    EXPECT_EQ(w().TabPanel1()->value(), 0);
    EXPECT_EQ(app.prevPanel, 0);
    EXPECT_EQ(app.previous, 0);
    EXPECT_EQ(w().TextWeight()->text(), QStringLiteral("65"));
    clickTab(1);  // user 1's form goes into user 1's record
    EXPECT_EQ(app.Users[1].Weightkg, 80);
    EXPECT_EQ(app.Users[0].Weightkg, 65);

    clickTab(3);
    w().watchSetUp();
    EXPECT_EQ(w().TabPanel1()->value(), 0);
    EXPECT_EQ(app.alarmPanel, 0);
    EXPECT_TRUE(w().GroupBoxAge()->isVisible());
    EXPECT_FALSE(w().GroupBoxLCD()->isVisible());
    const AppState::AlarmLCD alarm = app.alarmLCD;
    clickTab(2);  // user 1's form is read back, not the hidden alarm page
    EXPECT_EQ(app.alarmLCD, alarm);
    EXPECT_EQ(w().TabPanel1()->value(), 2);
}

// Leaving a field with the user's own move of the focus: a changed entry is checked, shown and
// stored at once; a bad one takes its bound, its label and the focus back.
TEST_F(WatchWindowTest, AFieldLeftWithANewEntryIsCheckedAndStored) {
    const struct {
        const char* name;
        DigitField* (WatchWindow::*field)() const;
        const char* typed;
        const char* shown;
        int AppState::User::*member;
        int stored;
        QLabel* (WatchWindow::*label)() const;  // the label a failure shows; null: it passes
    } cases[] = {
        {"age below", &WatchWindow::TextAge, "3", "5", &AppState::User::Age, 5,
         &WatchWindow::LabelAgeError},
        {"age above", &WatchWindow::TextAge, "200", "105", &AppState::User::Age, 105,
         &WatchWindow::LabelAgeError},
        {"age at its bound", &WatchWindow::TextAge, "105", "105", &AppState::User::Age, 105,
         nullptr},
        {"pool below", &WatchWindow::TextPool, "17", "18", &AppState::User::PoolLength, 18,
         &WatchWindow::LabelPoolError},
        {"pool above", &WatchWindow::TextPool, "300", "255", &AppState::User::PoolLength, 255,
         &WatchWindow::LabelPoolError},
        {"kilograms above", &WatchWindow::TextWeight, "200", "190", &AppState::User::Weightkg, 190,
         &WatchWindow::LabelWeightkgError},
        {"kilograms at the lower bound", &WatchWindow::TextWeight, "19", "19",
         &AppState::User::Weightkg, 19, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaultValues(app);
        app.inValidVal = false;
        open();
        DigitField* field = (w().*c.field)();
        type(field, QString::fromLatin1(c.typed));
        w().TextLaps()->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(field->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(app.Users[0].*c.member, c.stored);
        if (c.label) {
            EXPECT_TRUE((w().*c.label)()->isVisible());
            EXPECT_TRUE(field->hasFocus());  // given back to the failing field
            EXPECT_TRUE(app.inValidVal);
            // Left again unchanged: the error closes and no control keeps the focus.
            w().TextLaps()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            EXPECT_FALSE((w().*c.label)()->isVisible());
            EXPECT_EQ(QApplication::focusWidget(), nullptr);
            EXPECT_TRUE(app.inValidVal);
        } else {
            EXPECT_FALSE(app.inValidVal);
        }
        EXPECT_TRUE(messages.isEmpty());  // a message only for a Save or SetWatch press
    }
    // The stored weight follows in the other unit; the distance follows the pool length.
    EXPECT_EQ(app.Users[0].Weightlbs, 42);
    defaultValues(app);
    open();
    type(w().TextPool(), QStringLiteral("50"));
    w().TextLaps()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w().TextDistance()->text(), QStringLiteral("200"));
    EXPECT_EQ(w().TextLaps()->text(), QStringLiteral("4"));
}

TEST_F(WatchWindowTest, TheUnitsSwitchConvertsTheWeightAndChangesTheCaptions) {
    open();
    type(w().TextWeight(), QStringLiteral("80"));
    press(w().RadioButtonlbyd());
    EXPECT_EQ(w().TextWeight()->text(), QStringLiteral("176"));
    EXPECT_TRUE(app.Users[0].Units);
    EXPECT_EQ(app.Users[0].Weightkg, 80);
    EXPECT_EQ(w().LabelWeight()->text(), languageText(texts::WatchImperialWeight));
    EXPECT_EQ(w().TextPool()->text(), QStringLiteral("25"));  // never converted
    press(w().RadioButtonkgm());
    EXPECT_EQ(w().TextWeight()->text(), QStringLiteral("80"));
    EXPECT_FALSE(app.Users[0].Units);

    press(w().RadioButtonlbyd());
    type(w().TextWeight(), QStringLiteral("10"));
    w().TextLaps()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w().TextWeight()->text(), QStringLiteral("42"));
    EXPECT_EQ(app.Users[0].Weightlbs, 42);
    EXPECT_EQ(app.Users[0].Weightkg, 19);
    EXPECT_TRUE(w().LabelWeightlbError()->isVisible());
}

TEST_F(WatchWindowTest, WhileAnEntryIsInErrorThePairsAndTheModeHoldTheirChoice) {
    open();
    type(w().TextAge(), QStringLiteral("3"));
    w().TextLaps()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(w().flags().errorAgeField);
    ASSERT_TRUE(w().RadioButtonMale()->isChecked());
    w().TextLaps()->setFocus();  // out of the failing field, which a departure would close

    QTest::mousePress(w().RadioButtonFemale(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(w().flags().counter1, 1);
    EXPECT_TRUE(w().RadioButtonMale()->isChecked());
    EXPECT_TRUE(w().RadioButtonMale()->hasFocus());
    QTest::mouseRelease(w().RadioButtonFemale(), Qt::LeftButton, {}, QPoint(4, 4));

    // The mode picked from the menu is taken back and the focus goes to the failing age.
    QTest::mouseClick(w().PopupMenu1(), Qt::LeftButton);
    w().PopupMenu1()->hidePopup();
    w().PopupMenu1()->setCurrentIndex(2);
    EXPECT_EQ(w().PopupMenu1()->currentIndex(), 1);
    EXPECT_TRUE(w().TextAge()->hasFocus());
    EXPECT_EQ(w().flags().counter, 1);
    EXPECT_FALSE(w().flags().clicked);
    EXPECT_TRUE(w().TextLaps()->isEnabled());
}

TEST_F(WatchWindowTest, TheModeEnablesItsOwnInputAndTheTimeIsAtLeastHalfAMinute) {
    open();
    w().PopupMenu1()->setCurrentIndex(2);
    EXPECT_TRUE(w().TextDistance()->isEnabled());
    EXPECT_FALSE(w().TextLaps()->isEnabled());
    EXPECT_FALSE(w().TimeControl1()->isEnabled());
    w().PopupMenu1()->setCurrentIndex(3);
    EXPECT_TRUE(w().TimeControl1()->isEnabled());
    EXPECT_FALSE(w().TextDistance()->isEnabled());

    // 0:01:00 turned down to 0:00:00 by the user becomes 0:00:30.
    TimeControl* time = w().TimeControl1();
    time->setFocus(Qt::TabFocusReason);
    time->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClick(time, Qt::Key_Down);
    EXPECT_EQ(time->TimeValue(), QTime(0, 0, 30));
    time->setCurrentSection(QDateTimeEdit::MinuteSection);
    QTest::keyClick(time, Qt::Key_Up);
    EXPECT_EQ(time->TimeValue(), QTime(0, 1, 30));
}

TEST_F(WatchWindowTest, AfterThePointerEnteredATimeControlAFailingFieldKeepsNoFocus) {
    open();
    w().PopupMenu1()->setCurrentIndex(3);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(w().TimeControl1(), &enter);
    EXPECT_EQ(w().flags().time, 1);
    type(w().TextAge(), QStringLiteral("3"));
    w().RadioButtonMale()->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(w().LabelAgeError()->isVisible());
    EXPECT_TRUE(w().RadioButtonMale()->hasFocus());
    // The time control losing the focus closes one error and ends the pointer's mark.
    w().TimeControl1()->setFocus(Qt::TabFocusReason);
    w().RadioButtonMale()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w().flags().time, 0);
    EXPECT_FALSE(w().flags().errorAgeField);
    EXPECT_FALSE(w().LabelAgeError()->isVisible());
}

TEST_F(WatchWindowTest, TheAlarmPageChecksItsFieldsAsTheyAreLeft) {
    open();
    clickTab(3);
    type(w().TextUserNo(), QStringLiteral("5"));
    w().TextLCD()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(w().TextUserNo()->text(), QStringLiteral("3"));
    EXPECT_EQ(app.alarmLCD.UserNo, 3);
    EXPECT_TRUE(w().LabelUserNoError()->isVisible());
    EXPECT_TRUE(w().TextUserNo()->hasFocus());
    w().TextLCD()->setFocus();  // out of the failing field, which a departure would close

    // An error pending on the page: the alarm buttons keep their choice.
    ASSERT_TRUE(w().RadioButtonAlarmoff()->isChecked());
    QTest::mousePress(w().RadioButtonAlarmon(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(w().RadioButtonAlarmoff()->isChecked());
    EXPECT_TRUE(w().RadioButtonAlarmoff()->hasFocus());
    QTest::mouseRelease(w().RadioButtonAlarmon(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_TRUE(w().flags().errorUserNoField);

    type(w().TextLCD(), QStringLiteral("0"));
    w().TextUserNo()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(app.alarmLCD.LCD, 0);
    EXPECT_FALSE(w().LabelLCDError()->isVisible());
    // The time control's loss of the focus closes the user number's error.
    w().TimeControl2()->setFocus(Qt::TabFocusReason);
    w().TextLCD()->setFocus(Qt::TabFocusReason);
    EXPECT_FALSE(w().flags().errorUserNoField);
    EXPECT_FALSE(w().LabelUserNoError()->isVisible());
}

TEST_F(WatchWindowTest, TheWatchButtonsAreOffWhileATransferRuns) {
    open();
    pod.clearFrames();
    // Runs inside the transfer's first wait: a press there finds both buttons off.
    std::vector<bool> enabled;
    QTimer::singleShot(0, &w(), [&] {
        enabled = {w().LoadWatch()->isEnabled(), w().SetWatch()->isEnabled()};
        press(w().LoadWatch());
        press(w().SetWatch());
    });
    press(w().SetWatch());
    EXPECT_EQ(enabled, (std::vector<bool>{false, false}));
    EXPECT_EQ(pod.frames().size(), 44u);
    EXPECT_EQ(writesHeard().size(), 44u);
    EXPECT_EQ(messages, QStringList{writeMessage(WriteOutcome::Written)});
    EXPECT_TRUE(w().LoadWatch()->isEnabled());
    EXPECT_TRUE(w().SetWatch()->isEnabled());
}

}  // namespace
