/*
 * Drives DrawLogs and FindMax against real widgets, handed over through a Controls object that
 * holds whichever of them a test sets. SetUp stores two logs on one day, shows both edit buttons
 * and leaves an old row in the list, so each test starts from a window that needs refilling.
 */
#include "loglists/LogListsView.h"
#include "platform/Dates.h"
#include "platform/widgets/ListBox.h"
#include "support/BuiltLanguage.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>

#include <QLocale>
#include <QPushButton>

using namespace lanewise;
using namespace lanewise::loglists;
using lanewise::testing::addAt;

namespace {

// Day slot 74 of the leap year 2024: 31 + 29 + 14.
const QDate kDay(2024, 3, 14);

// The window as the steps see it: whichever of these controls a test gives.
struct Controls : LogListWindow {
    ListBox* list = nullptr;
    QWidget* saveChanges = nullptr;
    QWidget* cancel = nullptr;
    ListBox* summary = nullptr;
    ListBox* LogDetails() override { return list; }
    QWidget* SaveChanges() override { return saveChanges; }
    QWidget* Cancel() override { return cancel; }
    ListBox* Summary() override { return summary; }
};

class LogListsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Fixes the short date form, so that the day reads 3/14/24 on every machine.
        setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        addAt(store_, 2024, kDay.dayOfYear(),
              {.type = "Swim",
               .time = "07:30:00",
               .duration = "00:10:00",
               .lengths = 20,
               .calories = 150,
               .sets = {{.laps = 20, .duration = "00:09:00", .strokes = 15}}});
        addAt(store_, 2024, kDay.dayOfYear(),
              {.type = "Chrono", .time = "11:00:00", .duration = "00:30:00"});
        in_.drawlogdate = kDay;
        // A pending edit shows both buttons.
        for (QPushButton* button : {&saveChanges_, &cancel_}) {
            button->setEnabled(true);
            button->setVisible(true);
        }
        list_.setColumnCount(2);
        // A refill that forgot to clear the list would keep this row and give one row too many.
        list_.addRow({QStringLiteral("left"), QStringLiteral("over")});
    }

    void expectButtonsHidden() {
        for (QPushButton* button : {&saveChanges_, &cancel_}) {
            EXPECT_FALSE(button->isEnabled());
            // The window is never shown, so isVisible() would be false in any case; isHidden()
            // tells whether the button itself was hidden.
            EXPECT_TRUE(button->isHidden());
        }
    }

    lanewise::testing::ActiveLanguage language_;
    Store store_;
    LogListInputs in_;
    // Declared before its children, so they are destroyed first and the window does not delete
    // members of this class.
    QWidget window_;
    ListBox list_{&window_};
    QPushButton saveChanges_{&window_};
    QPushButton cancel_{&window_};
};

}  // namespace

TEST_F(LogListsViewTest, DrawLogsRefillsTheListAndHidesTheEditButtons) {
    Controls all;
    all.list = &list_;
    all.saveChanges = &saveChanges_;
    all.cancel = &cancel_;
    DrawLogs(store_, QStringLiteral("All"), in_, all);
    // Two logs of 14 rows each.
    ASSERT_EQ(list_.rowCount(), 28);
    EXPECT_EQ(list_.cell(0, 0), QStringLiteral("Date:"));
    EXPECT_EQ(list_.cell(0, 1), QStringLiteral("3/14/24"));
    // The second log's block starts at row 14; its time stands one row down and its duration ten
    // rows down.
    EXPECT_EQ(list_.cell(14 + 1, 1), QStringLiteral("11:00:00"));
    EXPECT_EQ(list_.cell(14 + 10, 1), QStringLiteral("00:30:00"));
    expectButtonsHidden();

    // A filter that names no painter leaves the list empty, and the buttons hidden.
    saveChanges_.setVisible(true);
    DrawLogs(store_, QStringLiteral("Kayaks"), in_, all);
    EXPECT_EQ(list_.rowCount(), 0);
    expectButtonsHidden();

    // Missing controls are left alone.
    Controls none;
    DrawLogs(store_, QStringLiteral("All"), in_, none);
}

TEST_F(LogListsViewTest, FindMaxRefillsTheSummaryAndReturnsTheTotals) {
    // The summary needs a third column for the dates of the bests.
    list_.setColumnCount(3);
    Controls summary;
    summary.summary = &list_;
    const FindMaxResult result =
        FindMax(store_, 1, true, QStringLiteral("m"), QDate(2025, 1, 1), summary);
    ASSERT_EQ(list_.rowCount(), 6);
    EXPECT_EQ(list_.cell(0, 0), QStringLiteral("Total distance(m)"));
    // 20 lengths of 25 m; the stopwatch log has no lengths and adds nothing.
    EXPECT_EQ(list_.cell(0, 1), QStringLiteral("500"));
    EXPECT_EQ(list_.cell(0, 2), QString());
    EXPECT_EQ(list_.cell(2, 2), QStringLiteral("3/14/24"));
    EXPECT_EQ(result.totals.TotalDistance, 500);
    EXPECT_EQ(result.totals.TotalCalories, 150);
    Controls none;
    // The totals do not depend on there being a list to fill.
    EXPECT_EQ(FindMax(store_, 1, true, QStringLiteral("m"), QDate(2025, 1, 1), none).totals,
              result.totals);
}
