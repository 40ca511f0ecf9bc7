// The form controls of the platform: buttons whose owner sees a press before the button acts,
// digit fields with a cue text, the time entry's parts and events, and a tab panel whose
// change handler may set the page back from inside itself.
#include "platform/widgets/DigitField.h"
#include "platform/widgets/PressButtons.h"
#include "platform/widgets/TabPanel.h"
#include "platform/widgets/TimeControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <memory>

#include <ostream>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace lanewise {
namespace {

void showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
}

class FormWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        field = new QLineEdit(window.get());
        field->setGeometry(10, 10, 100, 20);
        frame = new QFrame(window.get());
        frame->setGeometry(10, 40, 200, 30);
        left = new RadioButton(QStringLiteral("Left"), frame);
        left->setGeometry(0, 0, 80, 20);
        right = new RadioButton(QStringLiteral("Right"), frame);
        right->setGeometry(100, 0, 80, 20);
        button = new PushButton(QStringLiteral("Save"), window.get());
        button->setGeometry(10, 80, 100, 22);
        showActive(*window);
        field->setFocus();
    }

    static void press(QWidget* w) { QTest::mousePress(w, Qt::LeftButton, {}, QPoint(5, 5)); }
    static void release(QWidget* w) { QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    std::unique_ptr<QWidget> window;
    QLineEdit* field = nullptr;
    QFrame* frame = nullptr;
    RadioButton* left = nullptr;
    RadioButton* right = nullptr;
    PushButton* button = nullptr;
};

TEST_F(FormWidgets, ARadioPressHookRunsBeforeTheButtonTakesTheFocusOrItsChoice) {
    std::vector<QString> seen;
    left->onMouseDown = [&](int x, int y) {
        seen.push_back(QStringLiteral("press %1,%2 focus:%3 checked:%4")
                           .arg(x)
                           .arg(y)
                           .arg(left->hasFocus())
                           .arg(left->isChecked()));
        return false;
    };
    left->onGotFocus = [&] { seen.push_back(QStringLiteral("focus")); };
    press(left);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("press 5,5 focus:0 checked:0"),
                                          QStringLiteral("focus")}));
    EXPECT_TRUE(left->hasFocus());
    EXPECT_TRUE(left->isDown());  // the press went on to the button
    release(left);
    EXPECT_TRUE(left->isChecked());
}

TEST_F(FormWidgets, AHookThatHandsTheFocusToThePairKeepsItThere) {
    right->setChecked(true);
    // With an entry in error the press on the other button keeps the choice where it was.
    left->onMouseDown = [&](int, int) {
        left->setChecked(false);
        right->setChecked(true);
        right->setFocus();
        return false;
    };
    int leftFocus = 0;
    left->onGotFocus = [&] { ++leftFocus; };
    press(left);
    EXPECT_TRUE(right->hasFocus());
    EXPECT_EQ(leftFocus, 0);
    EXPECT_TRUE(right->isChecked());
}

TEST_F(FormWidgets, AConsumedPressNeverReachesTheButton) {
    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    button->onMouseDown = [](int, int) { return true; };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(field->hasFocus());

    std::vector<QString> seen;
    QObject::connect(button, &QPushButton::pressed, [&] { seen.push_back("pressed"); });
    button->onMouseDown = [&](int, int) {
        seen.push_back(QStringLiteral("hook, field focus:%1").arg(field->hasFocus()));
        return false;
    };
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(seen, (std::vector<QString>{QStringLiteral("hook, field focus:1"), "pressed"}));
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(field->hasFocus());  // a click leaves the field being edited its focus
}

TEST_F(FormWidgets, TheFocusHooksFollowTheKeyboardFocus) {
    int got = 0;
    int lost = 0;
    right->onGotFocus = [&] { ++got; };
    right->onLostFocus = [&] { ++lost; };
    right->setFocus(Qt::TabFocusReason);
    field->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(got, 1);
    EXPECT_EQ(lost, 1);
}

TEST(DigitFieldTest, TakesOnlyDigitsUpToItsPlacesAndShowsItsCueWhileEmpty) {
    QWidget window;
    auto* pool = new DigitField(QStringLiteral("###"), QStringLiteral("25"), &window);
    auto* user = new DigitField(QStringLiteral("#"), QString(), &window);
    showActive(window);
    EXPECT_EQ(pool->digitPlaces(), 3);
    EXPECT_EQ(pool->placeholderText(), QStringLiteral("25"));
    EXPECT_EQ(pool->text(), QString());  // empty, so the cue shows
    pool->setFocus();
    QTest::keyClicks(pool, QStringLiteral("4a-2.95"));
    EXPECT_EQ(pool->text(), QStringLiteral("429"));
    pool->clear();
    QTest::keyClicks(pool, QStringLiteral("7"));
    EXPECT_EQ(pool->text(), QStringLiteral("7"));  // a place may stay empty

    int lost = 0;
    pool->onLostFocus = [&] { ++lost; };
    user->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
    // A move the program makes is no departure of the user's: an owner putting the focus
    // back from its hook does not run the hooks of the fields it passes.
    pool->setFocus();
    user->setFocus();
    EXPECT_EQ(lost, 1);
    pool->setFocus(Qt::MouseFocusReason);  // a move made for a click counts
    user->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(lost, 2);
    QTest::keyClicks(user, QStringLiteral("12"));
    EXPECT_EQ(user->text(), QStringLiteral("1"));
}

// A click that selects a field's digits keeps them all selected though the pointer moves a
// little while the button is down, as a hand's click does: the digits typed next replace them.
TEST(DigitFieldTest, AClickThatSelectsTheDigitsKeepsThemAllThoughThePointerMoves) {
    QWidget window;
    auto* other = new DigitField(QStringLiteral("###"), QString(), &window);
    auto* field = new DigitField(QStringLiteral("###"), QString(), &window);
    field->setGeometry(0, 30, 80, 22);
    field->setSelectsOnEntry(true);
    showActive(window);
    const struct {
        const char* what;
        bool focused;
        int move;      // pixels the pointer moves with the button down, left (<0) or right
        bool earlier;  // the field was clicked into before
    } cases[] = {
        {"focused, moved left", true, -3, false},
        {"focused, moved right", true, 2, false},
        {"not focused, moved left", false, -3, false},
        {"focused, not moved", true, 0, false},
        {"clicked before, focused, moved left", true, -3, true},
        {"clicked before, focused, moved right", true, 2, true},
        {"clicked before, not focused, moved", false, 1, true},
        {"clicked before, not moved", true, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        field->setText(QStringLiteral("168"));
        (c.focused ? field : other)->setFocus(Qt::TabFocusReason);
        // On the digits, between the first two.
        const QPoint at(4 + field->fontMetrics().horizontalAdvance(QStringLiteral("1")),
                        field->height() / 2);
        if (c.earlier) {  // a click that selected, and one that placed the cursor
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
            QTest::mouseClick(field, Qt::LeftButton, {}, at);
        }
        field->setCursorPosition(3);
        QTest::mousePress(field, Qt::LeftButton, {}, at);
        if (c.move != 0) {
            const QPointF to(at + QPoint(c.move, 0));
            QMouseEvent move(QEvent::MouseMove, to, field->mapToGlobal(to), Qt::NoButton,
                             Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(field, &move);
        }
        QTest::mouseRelease(field, Qt::LeftButton, {}, at + QPoint(c.move, 0));
        EXPECT_EQ(field->selectedText(), QStringLiteral("168"));
        QTest::keyClicks(field, QStringLiteral("8"));
        EXPECT_EQ(field->text(), QStringLiteral("8"));
    }
}

TEST(TimeControlTest, PartsAreSetAndReadAsWholeNumbersWithoutRaisingTheChangeHook) {
    QWidget window;
    auto* vibration = new TimeControl(true, &window);
    auto* alarm = new TimeControl(false, &window);
    EXPECT_TRUE(vibration->ShowSeconds());
    EXPECT_FALSE(alarm->ShowSeconds());
    int changes = 0;
    vibration->onValueChanged = [&] { ++changes; };
    vibration->setSeconds(0);
    vibration->setMinutes(1);
    vibration->setHours(2);
    EXPECT_EQ(vibration->Hours(), 2);
    EXPECT_EQ(vibration->Minutes(), 1);
    EXPECT_EQ(vibration->Seconds(), 0);
    vibration->setSeconds(75);  // held to the part's range
    EXPECT_EQ(vibration->Seconds(), 59);
    EXPECT_EQ(vibration->Minutes(), 1);
    vibration->setMinutes(-3);
    EXPECT_EQ(vibration->Minutes(), 0);
    EXPECT_EQ(changes, 0);
    alarm->setHours(7);
    alarm->setMinutes(30);
    EXPECT_EQ(alarm->TimeValue(), QTime(7, 30));
}

TEST(TimeControlTest, RaisesItsHooksForTheUsersChangesTheFocusAndThePointer) {
    QWidget window;
    auto* vibration = new TimeControl(true, &window);
    auto* other = new QLineEdit(&window);
    showActive(window);
    std::vector<QTime> changes;
    // The hook may correct the time; that correction raises nothing more.
    vibration->onValueChanged = [&] {
        changes.push_back(vibration->TimeValue());
        if (vibration->Hours() == 0 && vibration->Minutes() == 0 && vibration->Seconds() < 30) {
            vibration->setSeconds(30);
        }
    };
    int lost = 0;
    int entered = 0;
    vibration->onLostFocus = [&] { ++lost; };
    vibration->onMouseEnter = [&] { ++entered; };

    vibration->setFocus();
    vibration->setCurrentSection(QDateTimeEdit::SecondSection);
    QTest::keyClick(vibration, Qt::Key_Up);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0], QTime(0, 0, 1));
    EXPECT_EQ(vibration->TimeValue(), QTime(0, 0, 30));

    other->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(lost, 1);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(vibration, &enter);
    EXPECT_EQ(entered, 1);
}

// Digits typed over a shown time fill the part under the cursor and move on when it is whole.
TEST(TimeControlTest, TypedDigitsFillEachPartInTurn) {
    struct Case {
        const char* what;
        bool seconds;
        QTime before;
        QDateTimeEdit::Section from;
        const char* typed;  // digits; "<" stands for BackSpace
        QTime after;
    };
    const Case cases[] = {
        {"hours over 03:00", false, QTime(3, 0), QDateTimeEdit::HourSection, "18", QTime(18, 0)},
        {"hours then minutes", false, QTime(3, 0), QDateTimeEdit::HourSection, "1830",
         QTime(18, 30)},
        {"after a BackSpace", false, QTime(3, 0), QDateTimeEdit::HourSection, "<18", QTime(18, 0)},
        // A digit no second one could follow is a whole part.
        {"one digit hours", false, QTime(3, 0), QDateTimeEdit::HourSection, "745", QTime(7, 45)},
        {"one digit minutes", true, QTime(0, 0), QDateTimeEdit::MinuteSection, "712",
         QTime(0, 7, 12)},
        {"held to the part's range", false, QTime(3, 0), QDateTimeEdit::HourSection, "2959",
         QTime(23, 59)},
        {"a whole duration", true, QTime(0, 0), QDateTimeEdit::HourSection, "011530",
         QTime(1, 15, 30)},
        {"the last part starts afresh", true, QTime(0, 0), QDateTimeEdit::SecondSection, "4512",
         QTime(0, 0, 12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget window;
        auto* entry = new TimeControl(c.seconds, &window);
        showActive(window);
        entry->setTimeValue(c.before);
        std::vector<QTime> changes;
        entry->onValueChanged = [&] { changes.push_back(entry->TimeValue()); };
        entry->setFocus(Qt::TabFocusReason);
        entry->setCurrentSection(c.from);
        for (const char* k = c.typed; *k; ++k) {
            if (*k == '<') {
                QTest::keyClick(entry, Qt::Key_Backspace);
            } else {
                QTest::keyClicks(entry, QString(QLatin1Char(*k)));
            }
        }
        EXPECT_EQ(entry->TimeValue(), c.after);
        ASSERT_FALSE(changes.empty());
        EXPECT_EQ(changes.back(), c.after);
    }
}

class TabPanelChange : public ::testing::Test {
protected:
    void SetUp() override {
        window = std::make_unique<QWidget>();
        window->resize(500, 300);
        panel = new TabPanel(
            {QStringLiteral("One"), QStringLiteral("Two"), QStringLiteral("Three")}, window.get());
        panel->setGeometry(0, 0, 500, 280);
        group = new QGroupBox(QStringLiteral("Group"), window.get());
        placeInWindow(group, QRect(-300, 40, 200, 80));
        inner = new QLineEdit(group);
        placeInWindow(inner, QRect(-280, 70, 60, 20));
        group->hide();
        window->show();
    }

    std::unique_ptr<QWidget> window;
    TabPanel* panel = nullptr;
    QGroupBox* group = nullptr;
    QLineEdit* inner = nullptr;
};

TEST_F(TabPanelChange, AGroupMovesOntoAPageInWindowCoordinatesWithItsFields) {
    EXPECT_EQ(inner->pos(), QPoint(20, 30));  // inside its group
    placeInWindow(group, QRect(46, 71, 211, 50));
    panel->setControlVisible(group, true);  // not on a page yet: shown as it is
    panel->attach(group, 1);
    EXPECT_FALSE(group->isVisible());  // page 1 is not shown
    panel->setValue(1);
    EXPECT_TRUE(group->isVisible());
    EXPECT_TRUE(inner->isVisible());
    EXPECT_EQ(inner->mapTo(window.get(), QPoint(0, 0)), QPoint(66, 101));
    panel->setControlVisible(group, false);
    EXPECT_FALSE(inner->isVisible());
    EXPECT_FALSE(panel->isControlVisible(group));
}

TEST_F(TabPanelChange, APageSetBackFromInsideTheHandlerRunsItAgainAtOnce) {
    panel->attach(group, 0);
    panel->setControlVisible(group, true);
    std::vector<QString> runs;
    int refusals = 1;
    panel->onChange = [&] {
        const int page = panel->value();
        runs.push_back(QStringLiteral("in %1, group shown %2").arg(page).arg(group->isVisible()));
        if (page != 0 && refusals > 0) {
            --refusals;
            panel->setValue(0);
        }
        runs.push_back(QStringLiteral("out %1").arg(page));
    };
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, panel->tabBar()->tabRect(2).center());
    EXPECT_EQ(runs, (std::vector<QString>{"in 2, group shown 0", "in 0, group shown 1", "out 0",
                                          "out 2"}));
    EXPECT_EQ(panel->value(), 0);
    EXPECT_EQ(panel->tabBar()->currentIndex(), 0);
    EXPECT_TRUE(group->isVisible());

    // A page set from code raises the handler as a click does; the next click goes through.
    runs.clear();
    panel->setValue(1);
    EXPECT_EQ(runs, (std::vector<QString>{"in 1, group shown 0", "out 1"}));
    QTest::mouseClick(panel->tabBar(), Qt::LeftButton, {}, panel->tabBar()->tabRect(2).center());
    EXPECT_EQ(panel->value(), 2);
}

}  // namespace
}  // namespace lanewise
