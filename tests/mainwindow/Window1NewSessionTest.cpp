// File > New Session through the real window: entering, editing and deleting sets, picking a
// stroke, saving into the store and the master log, cancelling, and the form it opens with.
#include "support/AppFixture.h"
#include "support/TextsWhole.h"

#include "mainwindow/Window1.h"
#include "newsession/NewSession.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"
#include "platform/widgets/CalendarControl.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TimeControl.h"
#include "store/MasterLogFormat.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <memory>

namespace lanewise::testing {
namespace {

using newsession::NewSession;

class Window1NewSessionTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        useBritishLocale();
        w_ = openMainWindow();
        ASSERT_NE(w_, nullptr);
        w_->state().UserNumber = 2;
        w_->state().mUser2m = 70.0;
        w_->state().StrokeType = 1;
        forgetMessages();
    }

    NewSession* open() {
        menuItem(w_, "NewSess")->trigger();
        flush();
        NewSession* ns = w_->newSessionWindow();
        if (ns) {
            ns->move(0, 0);  // on the screen, where the pointer can reach its cells
            QApplication::setActiveWindow(ns);
            flush();
        }
        return ns;
    }
    // The main window opened anew in a language, and New Session from it.
    NewSession* openInLanguage(const char* column) {
        closeAll();
        storeLanguage(column);
        app().Event_Open();
        flush();
        w_ = app().mainWindow();
        return w_ ? open() : nullptr;
    }
    static QByteArray masterLog() {
        return readFileBytes(*masterlog::masterLogPath(QString())).value_or("<none>");
    }
    static void click(NewSession& ns, const char* button) {
        ns.control<QPushButton>(QLatin1String(button))->click();
        flush();
    }
    static void addSet(NewSession& ns, QTime duration, const char* lengths, const char* strokes) {
        ns.Duration()->setTimeValue(duration);
        ns.control<QLineEdit>("Lengths")->setText(QLatin1String(lengths));
        ns.control<QLineEdit>("Strokes")->setText(QLatin1String(strokes));
        click(ns, "NewSet");
    }
    static void type(ListBox& table, const QString& text) {
        QLineEdit* field = table.findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setText(text);
        QTest::keyClick(field, Qt::Key_Return);
        flush();
    }
    static void chooseFromMenu(NewSession& ns, const QString& text) {
        QAction item(text);
        ns.NewSetDetails_ContextualMenuAction(&item);
        flush();
    }

    Window1* w_ = nullptr;
};

TEST_F(Window1NewSessionTest, AnEditedSessionReachesTheStoreAndTheMasterLog) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    const QDate day(2026, 5, 12);
    ns->DateF()->setSelectedDate(day);
    ns->TimeOfDay()->setTimeValue(QTime(6, 45));
    addSet(*ns, QTime(0, 10), "20", "20");
    addSet(*ns, QTime(0, 2), "4", "30");
    addSet(*ns, QTime(0, 5, 30), "10", "18");
    addSet(*ns, QTime(0, 20), "40", "22");
    ListBoxPopup& list = *ns->NewSetDetails();
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(list.cell(0, 1), "00:10:00");
    EXPECT_EQ(list.cell(0, 9), "137");  // 3526 per length x 20 >> 9
    EXPECT_EQ(list.cell(0, 10), "Free");
    EXPECT_EQ(list.cellType(0, 10), ListBox::TypePopup);

    // Delete the second set; the rows below close up.
    list.setListIndex(1);
    click(*ns, "DeleteSet");
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3"}));
    EXPECT_EQ(list.cell(1, 2), "10");

    // Edit the last set's lengths; the row is recomputed and its duration normalised.
    doubleClickCell(list, 2, 2);
    ASSERT_NE(list.findChild<QLineEdit*>(), nullptr);
    EXPECT_EQ(list.findChild<QLineEdit*>()->inputMask(), "000");
    type(list, "30");
    EXPECT_EQ(list.cell(2, 2), "30");
    EXPECT_EQ(list.cell(2, 1), "00:20:00");
    EXPECT_EQ(list.cell(2, 3), "750");
    EXPECT_EQ(list.cell(2, 5), "160");
    EXPECT_EQ(list.cell(2, 9), "206");  // 3526 x 30 >> 9

    // A stroke picked from the pop-up, and a note.
    QAction back(QStringLiteral("Back"));
    ns->NewSetDetails_MenuAction(1, 10, &back);
    ns->NewSetDetails_MenuAction(0, 10, nullptr);  // closed without a choice
    doubleClickCell(list, 0, 11);
    type(list, "easy");

    click(*ns, "Save");
    EXPECT_EQ(w_->newSessionWindow(), nullptr);
    EXPECT_TRUE(messages.empty());
    const Store& store = w_->state().yeararray;
    ASSERT_EQ(store.logCount(), 1);
    const Log* log = store.log({2026, day.dayOfYear(), 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->Edited, "New");
    EXPECT_EQ(log->User, 2);
    EXPECT_EQ(log->LogType, "Swim");
    EXPECT_EQ(log->LogTime, "06:45:00");
    EXPECT_EQ(log->TotalDuration, "00:35:30");
    EXPECT_EQ(log->OriginalDuration, "00:35:30");
    EXPECT_EQ(log->TotalLengths, 60);
    EXPECT_EQ(log->Calories, 137 + 68 + 206);
    EXPECT_DOUBLE_EQ(log->mPool, 25.0);
    ASSERT_EQ(log->setUpperBound(), 3);
    const struct {
        const char* duration;
        int laps, strokes, calories;
        const char* stroke;
        const char* notes;
    } sets[] = {{"00:10:00", 20, 20, 137, "Free", "easy"},  // the note recomputed the row
                {"00:05:30", 10, 18, 68, "Back", ""},
                {"00:20:00", 30, 22, 206, "Free", ""}};
    for (int n = 1; n <= 3; ++n) {
        const Set& set = *log->set(n);
        const auto& want = sets[n - 1];
        EXPECT_EQ(set.Duration, want.duration) << n;
        EXPECT_EQ(set.Laps, want.laps) << n;
        EXPECT_EQ(set.Strokes, want.strokes) << n;
        EXPECT_EQ(set.StrokeType, want.stroke) << n;
        EXPECT_EQ(set.Notes, want.notes) << n;
        EXPECT_DOUBLE_EQ(set.Calk, want.calories * 512.0 / want.laps) << n;
        EXPECT_DOUBLE_EQ(set.mPoolLength, 25.0) << n;
    }
    const QByteArray file = masterLog();
    EXPECT_TRUE(file.contains("00:35:30")) << file.toStdString();
    EXPECT_TRUE(file.contains("easy")) << file.toStdString();
    EXPECT_TRUE(file.contains(",00:05:30,")) << file.toStdString();
    EXPECT_FALSE(file.contains(" 00:")) << file.toStdString();

    // A second session of the same duration on the same day, in yards, is a log of its own.
    ns = open();
    ASSERT_NE(ns, nullptr);
    ns->DateF()->setSelectedDate(day);
    ns->control<QRadioButton>("Imp")->click();
    EXPECT_FALSE(ns->control<QRadioButton>("Met")->isChecked());
    addSet(*ns, QTime(0, 35, 30), "40", "16");
    EXPECT_EQ(ns->NewSetDetails()->cell(0, 9), "251");  // 3224 per 25 yd x 40 >> 9
    click(*ns, "Save");
    ASSERT_EQ(store.logCount(), 2);
    const Log* yards = store.log({2026, day.dayOfYear(), 1});
    ASSERT_NE(yards, nullptr);
    EXPECT_EQ(yards->OriginalDuration, "00:35:30");
    EXPECT_DOUBLE_EQ(yards->mPool, 25 * 0.9144);
    EXPECT_EQ(yards->LogTime, "00:00:00");
    EXPECT_DOUBLE_EQ(yards->set(1)->Calk, 251 * 512.0 / 40);
    EXPECT_EQ(store.log({2026, day.dayOfYear(), 0})->setUpperBound(), 3);
}

TEST_F(Window1NewSessionTest, CancelAndAnEmptyListStoreNothing) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    addSet(*ns, QTime(0, 10), "20", "20");
    click(*ns, "Cancel");
    EXPECT_EQ(w_->newSessionWindow(), nullptr);
    EXPECT_EQ(w_->state().yeararray.logCount(), 0);

    ns = open();
    ASSERT_NE(ns, nullptr);
    EXPECT_EQ(ns->NewSetDetails()->rowCount(), 0);
    click(*ns, "Save");
    EXPECT_EQ(w_->newSessionWindow(), nullptr);
    EXPECT_EQ(w_->state().yeararray.logCount(), 0);
}

TEST_F(Window1NewSessionTest, ASetWithoutLengthsIsRefusedWithAMessage) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    ns->DateF()->setSelectedDate(QDate(2026, 1, 2));
    const QString incomplete = "Please enter the duration and the laps and strokes of the set.";

    // The add button with the lengths left empty adds nothing.
    addSet(*ns, QTime(0, 10), "", "20");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], incomplete);
    ListBoxPopup& list = *ns->NewSetDetails();
    EXPECT_EQ(list.rowCount(), 0);
    forgetMessages();

    addSet(*ns, QTime(0, 10), "20", "20");
    chooseFromMenu(*ns, "Add Set");
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(1, 0), "2");
    EXPECT_EQ(list.cell(1, 10), "");
    EXPECT_EQ(list.cellType(1, 10), ListBox::TypePopup);

    // Ending an edit of the empty row only tells the user.
    ns->NewSetDetails_CellAction(1, 11);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(list.cell(1, 3), "");
    forgetMessages();

    // Saving with the row still empty is refused; the entry stays to be completed.
    const QByteArray before = masterLog();
    click(*ns, "Save");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], incomplete);
    EXPECT_EQ(w_->newSessionWindow(), ns);
    EXPECT_EQ(w_->state().yeararray.logCount(), 0);
    EXPECT_EQ(masterLog(), before);
    forgetMessages();

    // Without the empty row the session saves.
    list.setListIndex(1);
    click(*ns, "DeleteSet");
    click(*ns, "Save");
    EXPECT_TRUE(messages.empty()) << messages.join("|").toStdString();
    EXPECT_EQ(w_->newSessionWindow(), nullptr);
    const Log* log = w_->state().yeararray.log({2026, 2, 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->TotalDuration, "00:10:00");
    EXPECT_EQ(log->TotalLengths, 20);
    EXPECT_EQ(log->setUpperBound(), 1);
}

TEST_F(Window1NewSessionTest, TheContextMenuInsertsAndRemovesSets) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    QMenu menu;
    EXPECT_TRUE(ns->NewSetDetails_ConstructContextualMenu(menu));
    ASSERT_EQ(menu.actions().size(), 3);
    addSet(*ns, QTime(0, 1), "1", "1");
    addSet(*ns, QTime(0, 2), "2", "2");
    addSet(*ns, QTime(0, 3), "3", "3");
    ListBoxPopup& list = *ns->NewSetDetails();

    list.setListIndex(1);
    chooseFromMenu(*ns, menu.actions()[1]->text());  // insert before the second set
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(list.cell(1, 2), "");
    EXPECT_EQ(list.cell(2, 2), "2");

    list.setListIndex(0);
    chooseFromMenu(*ns, menu.actions()[1]->text());  // insert before the first
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3", "4", "5"}));

    list.setListIndex(0);
    chooseFromMenu(*ns, menu.actions()[0]->text());
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(list.cell(0, 2), "1");

    // The delete key removes the selected set; with none selected it only renumbers.
    list.setListIndex(3);
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_Delete);
    EXPECT_EQ(columnTexts(list, 2), QStringList({"1", "", "2"}));
    list.setListIndex(-1);
    click(*ns, "DeleteSet");
    EXPECT_EQ(list.rowCount(), 3);
    EXPECT_EQ(columnTexts(list, 0), QStringList({"1", "2", "3"}));

    chooseFromMenu(*ns, "Something else");
    EXPECT_EQ(list.rowCount(), 3);
}

// The start time and a set's duration typed over what the fields show, digit by digit.
TEST_F(Window1NewSessionTest, TypedTimesAreTheOnesSaved) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    ns->DateF()->setSelectedDate(QDate(2026, 4, 7));
    TimeControl* start = ns->TimeOfDay();
    start->setTimeValue(QTime(3, 0));
    start->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(start, "18");
    EXPECT_EQ(start->TimeValue(), QTime(18, 0));
    QTest::keyClicks(start, "45");
    EXPECT_EQ(start->TimeValue(), QTime(18, 45));

    TimeControl* duration = ns->Duration();
    duration->setFocus(Qt::TabFocusReason);
    QTest::keyClick(duration, Qt::Key_Backspace);
    QTest::keyClicks(duration, "001230");
    EXPECT_EQ(duration->TimeValue(), QTime(0, 12, 30));
    ns->control<QLineEdit>("Lengths")->setText("20");
    ns->control<QLineEdit>("Strokes")->setText("18");
    click(*ns, "NewSet");
    ListBoxPopup& list = *ns->NewSetDetails();
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, 1), "00:12:30");
    EXPECT_EQ(list.cell(0, 8), "1.38");  // 500 m in 360 strokes, as the set table shows it

    click(*ns, "Save");
    const Log* log = w_->state().yeararray.log({2026, QDate(2026, 4, 7).dayOfYear(), 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(log->LogTime, "18:45:00");
    EXPECT_EQ(log->TotalDuration, "00:12:30");
    EXPECT_EQ(log->set(1)->Duration, "00:12:30");
}

// Lengths and strokes typed as a user types them: a click anywhere in a field, or Tab into
// it, and the digits typed are the field's figure, whatever it held.
TEST_F(Window1NewSessionTest, TypedLengthsAndStrokesAreTheOnesAdded) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    QLineEdit* lengths = ns->control<QLineEdit>("Lengths");
    QLineEdit* strokes = ns->control<QLineEdit>("Strokes");
    ListBoxPopup& list = *ns->NewSetDetails();
    const auto clickAndType = [](QLineEdit* field, QPoint at, const char* digits) {
        QTest::mouseClick(field, Qt::LeftButton, {}, at);
        flush();
        QTest::keyClicks(field, QLatin1String(digits));
        flush();
    };
    const auto middle = [](QLineEdit* field) { return field->rect().center(); };
    const auto rightEnd = [](QLineEdit* field) {
        return QPoint(field->width() - 3, field->height() / 2);
    };
    ns->Duration()->setTimeValue(QTime(0, 5, 30));

    // Empty fields: a click in the middle or at the right end.
    clickAndType(lengths, middle(lengths), "16");
    clickAndType(strokes, rightEnd(strokes), "18");
    EXPECT_EQ(lengths->text(), "16");
    EXPECT_EQ(strokes->text(), "18");
    click(*ns, "NewSet");
    ASSERT_EQ(list.rowCount(), 1);
    EXPECT_EQ(list.cell(0, 2), "16");
    EXPECT_EQ(list.cell(0, 4), "18");

    // After Add Set the fields show the last set; what is typed next replaces it.
    EXPECT_EQ(lengths->text(), "16");
    clickAndType(lengths, middle(lengths), "8");
    EXPECT_EQ(lengths->text(), "8");
    QTest::keyClick(lengths, Qt::Key_Tab);  // on to the strokes, whose figure is replaced
    flush();
    ASSERT_EQ(QApplication::focusWidget(), strokes);
    QTest::keyClicks(strokes, "2");
    EXPECT_EQ(strokes->text(), "2");
    click(*ns, "NewSet");
    ASSERT_EQ(list.rowCount(), 2);
    EXPECT_EQ(list.cell(1, 2), "8");
    EXPECT_EQ(list.cell(1, 4), "2");
    EXPECT_EQ(list.cell(1, 3), "200");

    // Straight after Add Set, with the focus still in the strokes field, and after a click in
    // the middle of each field: the figures typed are the next set's.
    QTest::keyClicks(strokes, "17");
    EXPECT_EQ(strokes->text(), "17");
    clickAndType(lengths, middle(lengths), "120");
    clickAndType(strokes, middle(strokes), "9");
    click(*ns, "NewSet");
    ASSERT_EQ(list.rowCount(), 3);
    EXPECT_EQ(list.cell(2, 2), "120");
    EXPECT_EQ(list.cell(2, 4), "9");

    // Straight after Add Set the field with the focus keeps it, its figure selected. A click
    // in it, the natural step when only that figure changes, selects the figure as a click in
    // any field does, so the digit typed replaces it; a second click places the cursor.
    const struct {
        QLineEdit* field;
        int column;
    } focused[] = {{lengths, 2}, {strokes, 4}};
    for (const auto& f : focused) {
        SCOPED_TRACE(f.column);
        clickAndType(f.field, middle(f.field), "16");
        click(*ns, "NewSet");
        ASSERT_EQ(QApplication::focusWidget(), f.field);
        clickAndType(f.field, rightEnd(f.field), "8");
        EXPECT_EQ(f.field->text(), "8");
        click(*ns, "NewSet");
        EXPECT_EQ(list.cell(list.rowCount() - 1, f.column), "8");
        QTest::mouseClick(f.field, Qt::LeftButton, {}, rightEnd(f.field));
        QTest::mouseClick(f.field, Qt::LeftButton, {}, rightEnd(f.field));
        QTest::keyClicks(f.field, "0");
        EXPECT_EQ(f.field->text(), "80");
    }
    // Four digits are one too many for the field; nothing typed turns into another figure.
    clickAndType(lengths, middle(lengths), "1234");
    EXPECT_EQ(lengths->text(), "123");
    EXPECT_TRUE(messages.empty()) << messages.join("|").toStdString();
}

// The pool length as a user types it over the one the window starts with: a click anywhere in
// the field, or Tab into it, and the digits typed are the pool's.
TEST_F(Window1NewSessionTest, TypedPoolLengthIsTheOneKept) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    QLineEdit* pool = ns->control<QLineEdit>("PoolL");
    const auto poolAfter = [&](const auto& enter, const char* digits) {
        pool->setText("25");
        ns->control<QLineEdit>("Strokes")->setFocus(Qt::OtherFocusReason);
        flush();
        enter();
        flush();
        QTest::keyClicks(pool, QLatin1String(digits));
        flush();
        return pool->text();
    };
    const auto clickAt = [&](QPoint at) {
        return [=] { QTest::mouseClick(pool, Qt::LeftButton, {}, at); };
    };
    const auto tabIn = [&] { pool->setFocus(Qt::TabFocusReason); };
    EXPECT_EQ(poolAfter(tabIn, "17"), "17");
    EXPECT_EQ(poolAfter(tabIn, "123"), "12");  // two digit places
    EXPECT_EQ(poolAfter(clickAt(pool->rect().center()), "50"), "50");
    EXPECT_EQ(poolAfter(clickAt(QPoint(2, pool->height() / 2)), "20"), "20");
    EXPECT_EQ(poolAfter(clickAt(QPoint(pool->width() - 3, pool->height() / 2)), "33"), "33");

    addSet(*ns, QTime(0, 10), "4", "20");
    EXPECT_EQ(ns->NewSetDetails()->cell(0, 3), "132");  // four lengths of the 33 typed
    EXPECT_TRUE(messages.empty()) << messages.join("|").toStdString();
}

// A set that no watch could record is refused at Add Set with the log tables' message, and
// the list and fields stay as they were.
TEST_F(Window1NewSessionTest, ASetBeyondTheWatchIsRefusedAtAddSet) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    addSet(*ns, QTime(0, 10), "20", "20");
    forgetMessages();
    const struct {
        const char* lengths;
        const char* strokes;
    } beyond[] = {{"70000", "20"}, {"20", "40000"}};
    for (const auto& c : beyond) {
        // The fields take three digits when typed; a text put in by the program is not typed.
        addSet(*ns, QTime(0, 10), c.lengths, c.strokes);
        ASSERT_EQ(messages.size(), 1) << c.lengths;
        EXPECT_EQ(messages[0],
                  "A duration or a count of a set or lap is beyond what a watch can "
                  "record. Please correct it.");
        EXPECT_EQ(ns->NewSetDetails()->rowCount(), 1);
        EXPECT_EQ(ns->control<QLineEdit>("Lengths")->text(), c.lengths);
        forgetMessages();
    }
}

TEST_F(Window1NewSessionTest, NotesNoRowOfTheMasterLogHoldsAreRefusedAtSave) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    ns->DateF()->setSelectedDate(QDate(2026, 1, 2));
    addSet(*ns, QTime(0, 10), "20", "20");
    forgetMessages();
    // Three bytes each once written.
    ns->NewSetDetails()->setCell(0, 11, QString(1'400'000, QChar(0xFFFD)));
    const QByteArray before = masterLog();
    click(*ns, "Save");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "A duration or a count of a set is beyond what a watch can record");
    EXPECT_EQ(w_->newSessionWindow(), ns);
    EXPECT_EQ(w_->state().yeararray.logCount(), 0);
    EXPECT_EQ(masterLog(), before);
}

// The month calendar at its place shows the whole month name and all seven week days, in the
// language the program runs in.
TEST_F(Window1NewSessionTest, TheCalendarSpeaksTheChosenLanguageAtItsSize) {
    const struct {
        const char* column;
        const char* december;
        const char* monday;
    } languages[] = {
        {"7", "December", "Mon"},
        {"8", "Dezember", "Mo"},
        {"9", "Décembre", "Lun"},
        {"10", "Diciembre", "Lun"},
    };
    for (const auto& language : languages) {
        SCOPED_TRACE(language.column);
        NewSession* ns = openInLanguage(language.column);
        ASSERT_NE(ns, nullptr);
        CalendarControl& calendar = *ns->DateF();
        EXPECT_EQ(calendar.geometry(), QRect(18, 14, 134, 140));
        calendar.setSelectedDate(QDate(2026, 12, 19));
        EXPECT_EQ(calendar.monthTitle(), language.december);
        const QFontMetrics metrics(calendar.textFont());
        EXPECT_LE(metrics.horizontalAdvance(calendar.monthTitle()),
                  calendar.monthTitleRect().width());
        EXPECT_TRUE(QString::fromUtf8(language.monday).startsWith(calendar.weekdayLabel(0)));
        EXPECT_LE(calendar.weekdayRect(6).right(), calendar.width() - 1);
        EXPECT_LE(calendar.cellRect(CalendarControl::kCells - 1).bottom(), calendar.height() - 1);
        // Saturday 19 December 2026 in the week's sixth column, in the window.
        const int cell = calendar.cellAt(calendar.cellRect(19).center());
        EXPECT_EQ(calendar.cellDate(cell), QDate(2026, 12, 19));
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, calendar.cellRect(20).center());
        EXPECT_EQ(ns->control<QLineEdit>("DateField")->text(), shortDate(QDate(2026, 12, 20)));
        calendar.grab().save(QStringLiteral(LANEWISE_BINARY_DIR "/tests/newsession_calendar_") +
                             QLatin1String(language.column) + QStringLiteral(".png"));
        click(*ns, "Cancel");
    }
}

TEST_F(Window1NewSessionTest, ASetsFiguresAreReadWholeUnderTheirHeadingsInEveryLanguage) {
    // "Dauer" and "Durée" are narrower than the duration under them, and a stroke picked
    // may be wider than the one the row was added with.
    for (const char* column : {"7", "8", "9", "10"}) {
        SCOPED_TRACE(column);
        NewSession* ns = openInLanguage(column);
        ASSERT_NE(ns, nullptr);
        addSet(*ns, QTime(1, 25, 30), "120", "18");
        addSet(*ns, QTime(0, 5, 30), "12", "18");
        ns->NewSetDetails_MenuAction(1, 10, std::make_unique<QAction>("Breast").get());
        const ListBoxPopup& list = *ns->NewSetDetails();
        const QFontMetrics metrics(list.font());
        ASSERT_EQ(list.rowCount(), 2);
        for (int row = 0; row < list.rowCount(); ++row) {
            for (int c = 0; c < list.columnCount(); ++c) {
                // The list draws a cell's text 4 pixels in and keeps 2 clear at its end, and a
                // stroke cell's arrow beside it.
                EXPECT_LE(
                    metrics.horizontalAdvance(list.cell(row, c)) + list.cellDecorationWidth(row, c),
                    list.columnWidth(c) - 6)
                    << "row " << row << " column " << c << " \"" << list.cell(row, c).toStdString()
                    << "\" under \"" << list.heading(c).toStdString() << "\"";
            }
        }
        saveScreenshot(ns, QStringLiteral("newsession-figures-%1").arg(QLatin1String(column)));
        click(*ns, "Cancel");
    }
}

// The columns' widths added up, against the room the list shows them in.
int columnsWidth(const ListBox& list) {
    int width = 0;
    for (int c = 0; c < list.columnCount(); ++c) {
        width += list.columnWidth(c);
    }
    return width;
}

TEST_F(Window1NewSessionTest, TheSetListScrollsSidewaysOnceItsColumnsPassItsWidth) {
    for (const char* column : {"7", "8", "9", "10"}) {
        SCOPED_TRACE(column);
        NewSession* ns = openInLanguage(column);
        ASSERT_NE(ns, nullptr);
        ListBoxPopup& list = *ns->NewSetDetails();
        QScrollBar& sideways = *list.horizontalScrollBar();
        // As it opens, the bar shows where the headings alone pass the list's width.
        EXPECT_EQ(sideways.isVisible(), columnsWidth(list) > list.viewport()->width());
        // Columns that fit show none.
        list.setColumnWidths(QStringList(newsession::kColumns, QStringLiteral("50")).join(','));
        flush();
        ASSERT_LE(columnsWidth(list), list.viewport()->width());
        EXPECT_FALSE(sideways.isVisible());

        // A set's figures widen the columns past the list again.
        addSet(*ns, QTime(1, 25, 30), "120", "18");
        ASSERT_GT(columnsWidth(list), list.viewport()->width());
        EXPECT_TRUE(sideways.isVisible());
        saveScreenshot(ns, QStringLiteral("newsession-scroll-start-%1").arg(QLatin1String(column)));
        // Scrolled to its end, the notes column lies whole inside the list.
        sideways.setValue(sideways.maximum());
        flush();
        const int notes = newsession::kColumns - 1;
        EXPECT_GE(list.columnViewportPosition(notes), 0);
        EXPECT_LE(list.columnViewportPosition(notes) + list.columnWidth(notes),
                  list.viewport()->width());
        saveScreenshot(ns, QStringLiteral("newsession-scroll-end-%1").arg(QLatin1String(column)));

        // Rows past its height bring the other scroll bar.
        EXPECT_FALSE(list.verticalScrollBar()->isVisible());
        for (int n = 0; n < 12; ++n) {
            addSet(*ns, QTime(0, 5, 30), "12", "18");
        }
        EXPECT_TRUE(list.verticalScrollBar()->isVisible());
        click(*ns, "Cancel");
    }
}

TEST_F(Window1NewSessionTest, AYearTheStoreCannotHoldIsRefusedAndTheEntryStays) {
    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    ns->DateF()->setSelectedDate(QDate(2101, 3, 1));
    addSet(*ns, QTime(0, 10), "20", "20");
    const QByteArray before = masterLog();
    click(*ns, "Save");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], "Please choose a date between the years 1 and 2100");
    EXPECT_EQ(w_->newSessionWindow(), ns);
    EXPECT_EQ(ns->NewSetDetails()->rowCount(), 1);
    EXPECT_EQ(w_->state().yeararray.logCount(), 0);
    EXPECT_EQ(masterLog(), before);
}

TEST_F(Window1NewSessionTest, TheFormOpensWithTheUnitsCaptionsAndLayout) {
    for (const bool metric : {true, false}) {
        w_->state().Metric = metric;
        NewSession* ns = open();
        ASSERT_NE(ns, nullptr);
        EXPECT_EQ(ns->windowTitle(), "Add New Session");
        EXPECT_EQ(ns->size(), QSize(674, 451));
        EXPECT_EQ(ns->control<QRadioButton>("Met")->isChecked(), metric);
        EXPECT_EQ(ns->control<QRadioButton>("Imp")->isChecked(), !metric);
        EXPECT_EQ(ns->control<QLineEdit>("PoolL")->text(), metric ? "25" : "27");
        EXPECT_EQ(ns->DateF()->SelectedDate(), today());
        EXPECT_EQ(ns->control<QLineEdit>("DateField")->text(), shortDate(today()));
        EXPECT_FALSE(ns->control<QLineEdit>("DateField")->isEnabled());
        ns->DateF()->setSelectedDate(QDate(2026, 7, 9));
        EXPECT_EQ(ns->control<QLineEdit>("DateField")->text(), shortDate(QDate(2026, 7, 9)));
        EXPECT_EQ(ns->s(), QStringList({"", "Free", "Fly", "Back", "Breast", "Drill"}));
        click(*ns, "Cancel");
    }

    NewSession* ns = open();
    ASSERT_NE(ns, nullptr);
    const QFontMetricsF metrics{QFont()};
    auto* label1 = ns->control<QLabel>("Label1");
    EXPECT_EQ(label1->text(), "Date:");
    EXPECT_EQ(label1->width(), static_cast<int>(metrics.horizontalAdvance("Date:")) + 30);
    EXPECT_EQ(ns->control("DateField")->x(), 164 + label1->width());
    auto* met = ns->control("Met");
    EXPECT_EQ(ns->control("Imp")->x(), met->x() + met->width());
    auto* cancel = ns->control("Cancel");
    EXPECT_EQ(cancel->x() + cancel->width(), 654);
    EXPECT_EQ(ns->control("GroupBox1")->width(), 650);

    // Headings go to the columns by their own order, each column its heading + 15 wide.
    ListBoxPopup& list = *ns->NewSetDetails();
    const char* headings[12] = {"Set",           "Duration", "Laps",       "Distance",
                                "Strokes",       "Speed",    "Efficiency", "Stroke Rate",
                                "Stroke Length", "Calories", "Stroke",     "Notes"};
    const QFontMetricsF listMetrics(list.font());
    const QStringList widths = list.columnWidths().split(',');
    ASSERT_EQ(widths.size(), 12);
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(list.heading(c), headings[c]) << c;
        EXPECT_EQ(widths[c].toInt(),
                  static_cast<int>(listMetrics.horizontalAdvance(headings[c])) + 15)
            << c;
    }

    // A second File > New Session brings the same window back with its sets.
    addSet(*ns, QTime(0, 10), "20", "20");
    EXPECT_EQ(open(), ns);
    EXPECT_EQ(ns->NewSetDetails()->rowCount(), 1);
}

}  // namespace
}  // namespace lanewise::testing
