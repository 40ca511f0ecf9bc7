// The selected-log display on a bare set of the main window's tables: what each filter
// shows in the widgets, which cells pop up the stroke menu when clicked, and the order of
// the steps around the charts.
#include "logview/SelectLogStep.h"
#include "platform/widgets/ListBox.h"
#include "platform/widgets/ListBoxPopup.h"
#include "support/LogFixtures.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <string>
#include <vector>

namespace lanewise {
namespace {

using logview::SelectLogInputs;
using testing::everyKindDay;
using testing::kShownDay;
using testing::makeLog;
using testing::storeWith;

const QStringList kStrokes = {"", "Free", "Fly", "Back", "Breast", "Drill"};
// All works as a filter without being in this list; a text that is neither, such as Laps below,
// selects nothing.
const QStringList kItems = {"Swims",  "Swims no HR",  "Swims HR",
                            "Chrono", "Chrono no HR", "Chrono HR"};

// A set table whose pop-up menus answer from the test instead of waiting for the user.
class ScriptedPopup : public ListBoxPopup {
public:
    int menus = 0;
    QStringList offered;

protected:
    // A real menu would block the test until someone answers it. Null is what QMenu returns when
    // it is closed without a choice, so each click here ends with nothing chosen.
    QAction* execMenu(QMenu& menu, const QPoint&) override {
        ++menus;
        offered.clear();
        for (const QAction* action : menu.actions()) {
            offered << action->text();
        }
        return nullptr;
    }
};

// The tables and buttons of the main window that the display touches, and what was asked
// of the charts.
struct BareWindow {
    // Must stay the first member: members are destroyed in reverse order, so the child widgets
    // below go first and detach themselves. If root went before them, it would delete children
    // that are members and not heap objects.
    QWidget root;
    ListBoxPopup LapDetails;
    ScriptedPopup SetDetails;
    ListBox PoolDetails;
    QPushButton Savechanges2{"Save date"};
    QPushButton Cancel{"Cancel"};
    std::vector<std::string> calls;
    // Starts away from 0, and SelectLog changes it in place. The snapshots below start at -1,
    // which no row count can be, so a step that never ran is noticed.
    int reallog = 5;
    int reallogAtChart = -1;
    int setRowsAtChart = -1;
    int setRowsAtFit = -1;
    int cellClicks = 0;

    BareWindow() {
        for (QWidget* w : std::initializer_list<QWidget*>{&LapDetails, &SetDetails, &PoolDetails,
                                                          &Savechanges2, &Cancel}) {
            w->setParent(&root);
        }
        SetDetails.setColumnCount(15);
        SetDetails.setHasHeading(true);
        // The pop-up type covers the whole stroke column, so a row without a menu has to set its
        // own cell back to plain; otherwise a click there would open the menu.
        SetDetails.setColumnType(10, ListBox::TypePopup);
        SetDetails.setGeometry(0, 0, 1700, 300);
        // Counts the clicks that the table passes on as ordinary ones; a click that opens the
        // stroke menu does not get here.
        SetDetails.onCellClick = [this](int, int, int, int) {
            ++cellClicks;
            return false;
        };
        LapDetails.setColumnCount(8);
        PoolDetails.setColumnCount(2);
        PoolDetails.setGeometry(0, 310, 300, 60);
        root.resize(1720, 400);
        // isVisible is true only when the parents are shown as well, so without this the checks
        // that the buttons are hidden would pass whatever SelectLog did.
        root.show();
    }

    // Leaves the state a previous display and a pending date edit would leave.
    void dirty() {
        // Stale rows in all three tables make sure that a row count of 0 or 1 afterwards comes
        // from clearing, not from tables that were empty to begin with.
        LapDetails.addRow({"1", "25"});
        SetDetails.addRow({"9", "old"});
        PoolDetails.addRow({"old", "old"});
        Savechanges2.setEnabled(true);
        Savechanges2.setVisible(true);
        Cancel.setEnabled(true);
        Cancel.setVisible(true);
    }

    logview::SelectedLog select(const Store& store, const QString& filter, int logselected,
                                QDate day = kShownDay) {
        SelectLogInputs in;
        in.yeararray = &store;
        in.drawlogdate = day;
        in.logselected = logselected;
        in.UserNumber = 1;
        in.Metric = true;
        in.s = kStrokes;
        in.StrokeType = 1;
        in.filterText = filter;
        in.filterItems = kItems;
        in.poolLengthCaption = "Pool Length";
        calls.clear();
        View view(*this);
        return logview::SelectLog(in, reallog, view, view.steps);
    }

    // The window as the step sees it: these tables, and steps that record what was asked of
    // the charts.
    struct View : logview::SelectLogWindow {
        explicit View(BareWindow& w) : w(w) {
            steps.onStep = [&w](const std::string& step) {
                w.calls.push_back(step);
                // The state is read at the moment of the Chart step, because once SelectLog has
                // returned the table is filled and the order can no longer be seen from it.
                if (step == "Chart") {
                    w.reallogAtChart = w.reallog;
                    w.setRowsAtChart = w.SetDetails.rowCount();
                }
            };
        }
        ListBox* LapDetails() override { return &w.LapDetails; }
        ListBox* SetDetails() override { return &w.SetDetails; }
        ListBox* PoolDetails() override { return &w.PoolDetails; }
        QWidget* Savechanges2() override { return &w.Savechanges2; }
        QWidget* Cancel() override { return &w.Cancel; }
        void setFinalWidths() override {
            w.calls.push_back("setFinalWidths");
            w.setRowsAtFit = w.SetDetails.rowCount();
        }
        BareWindow& w;
        testing::RecordingSteps steps;
    };

    // Reads every column of the table and not just the texts a row was given, so the 12 texts of a
    // plain stopwatch row come back as 15, the last three empty.
    QStringList setRow(int row) const {
        QStringList texts;
        for (int c = 0; c < SetDetails.columnCount(); ++c) {
            texts << SetDetails.cell(row, c);
        }
        return texts;
    }

    void clickStrokeCell(int row) {
        QTableWidgetItem* item = SetDetails.item(row, 10);
        ASSERT_NE(item, nullptr);
        // visualItemRect is relative to the viewport, so the cell must be scrolled into view first
        // and the click sent to the viewport, not to the table.
        SetDetails.scrollToItem(item);
        QTest::mouseClick(SetDetails.viewport(), Qt::LeftButton, {},
                          SetDetails.visualItemRect(item).center());
    }
};

TEST(SelectLogStep, EveryFilterFillsTheTablesWithItsLog) {
    const QString na = "N/A";
    // 4 x 25 m in 60 s is a pace of 60, and a quarter of it with no strokes gives an efficiency of
    // 15. Free is the default, as this set has no stored stroke. In the open water row, 400 m in
    // 60 s is a pace of 15, and 3.75 shows as 4.
    const QStringList poolRow0 = {"1", "00:01:00", "4",    "100", "0", "60", "15", "0",
                                  "0", "0",        "Free", "",    "0", "0",  "0"};
    const QStringList openWaterRow0 = {"1", "00:01:00", "OWS", "400", "0",   "15", "4", "0",
                                       "0", "0",        "OWS", "",    "140", "0",  "0"};
    const QStringList chronoRow1 = {"2", "00:01:00", na, na,     na, na, na, na,
                                    na,  na,         "", "kick", "", "", ""};
    const QStringList hrChronoRow0 = {"1", "00:01:00", na, na, na,    na,    na,  na,
                                      na,  na,         "", "", "130", "170", "95"};
    struct Case {
        QString filter;
        int logselected;
        int reallog;
        int rows;
        int checkedRow;
        QStringList texts;
        bool strokeMenu;
        QStringList pool;
    };
    // logselected counts only the logs the filter lets through, while reallog is the place among
    // all logs of the day: 1 means slot 3 under All but slot 5 under Chrono.
    const std::vector<Case> cases = {
        {"All", 0, 2, 2, 0, poolRow0, true, {"Pool Length", "25m"}},
        {"All", 1, 3, 1, 0, openWaterRow0, false, {"OWS", " "}},
        {"All", 2, 4, 3, 1, chronoRow1, false, {"OWS", " "}},
        {"All", 3, 5, 1, 0, hrChronoRow0, false, {"Pool Length", "50m"}},
        {"Swims", 0, 2, 2, 0, poolRow0, true, {"Pool Length", "25m"}},
        {"Swims no HR", 0, 2, 2, 0, poolRow0, true, {"Pool Length", "25m"}},
        {"Swims HR", 0, 3, 1, 0, openWaterRow0, false, {"OWS", " "}},
        {"Chrono", 0, 4, 3, 1, chronoRow1, false, {"OWS", " "}},
        {"Chrono", 1, 5, 1, 0, hrChronoRow0, false, {"Pool Length", "50m"}},
        {"Chrono no HR", 0, 4, 3, 1, chronoRow1, false, {"OWS", " "}},
        {"Chrono HR", 0, 5, 1, 0, hrChronoRow0, false, {"Pool Length", "50m"}},
    };
    // The argument is the pool length of the heart-rate stopwatch log in slot 5; the pool swim in
    // slot 2 keeps its 25 m.
    const Store store = everyKindDay(50.0);
    BareWindow window;
    for (const Case& c : cases) {
        const std::string name = c.filter.toStdString() + " " + std::to_string(c.logselected);
        window.dirty();
        window.select(store, c.filter, c.logselected);
        EXPECT_EQ(window.reallog, c.reallog) << name;
        EXPECT_EQ(window.LapDetails.rowCount(), 0) << name;
        ASSERT_EQ(window.SetDetails.rowCount(), c.rows) << name;
        EXPECT_EQ(window.setRow(c.checkedRow), c.texts) << name;
        ASSERT_EQ(window.PoolDetails.rowCount(), 1) << name;
        EXPECT_EQ(window.PoolDetails.cell(0, 0), c.pool[0]) << name;
        EXPECT_EQ(window.PoolDetails.cell(0, 1), c.pool[1]) << name;
        EXPECT_FALSE(window.Savechanges2.isEnabled() || window.Savechanges2.isVisible()) << name;
        EXPECT_FALSE(window.Cancel.isEnabled() || window.Cancel.isVisible()) << name;

        // A click on the stroke cell opens the stroke menu only where the row offers one;
        // elsewhere it is an ordinary click on the table.
        const int menus = window.SetDetails.menus;
        const int clicks = window.cellClicks;
        window.clickStrokeCell(c.checkedRow);
        if (c.strokeMenu) {
            EXPECT_EQ(window.SetDetails.menus, menus + 1) << name;
            EXPECT_EQ(window.SetDetails.offered, kStrokes) << name;
            EXPECT_EQ(window.cellClicks, clicks) << name;
        } else {
            EXPECT_EQ(window.SetDetails.menus, menus) << name;
            EXPECT_EQ(window.cellClicks, clicks + 1) << name;
        }
    }
}

TEST(SelectLogStep, TheStoredStrokeAndTheDefaultBothOfferTheMenu) {
    const Store store = everyKindDay(50.0);
    BareWindow window;
    window.select(store, "All", 0);
    ASSERT_EQ(window.SetDetails.rowCount(), 2);
    EXPECT_EQ(window.SetDetails.cell(1, 10), "Fly");
    window.clickStrokeCell(1);
    EXPECT_EQ(window.SetDetails.menus, 1);
    EXPECT_EQ(window.SetDetails.offered, kStrokes);
    // The default shown in row 0 is not written back to the store.
    EXPECT_EQ(store.day(kShownDay)->logentry[2].set(1)->StrokeType, "");
}

TEST(SelectLogStep, ChartComesBeforeTheRowsAndNothingIsDrawnWithoutALog) {
    const Store store = everyKindDay(50.0);
    BareWindow window;

    window.dirty();
    window.select(store, "All", 3);
    EXPECT_EQ(window.calls,
              (std::vector<std::string>{"MonthChart", "clearcanvas", "Chart", "setFinalWidths"}));
    EXPECT_EQ(window.reallogAtChart, 5);  // the chart reads the log at reallog
    // Cleared but not yet refilled: the stale row from dirty is gone, and the new row comes after
    // the chart.
    EXPECT_EQ(window.setRowsAtChart, 0);
    EXPECT_EQ(window.setRowsAtFit, 1);

    struct Case {
        const char* name;
        QString filter;
        int logselected;
        QDate day;
    };
    // The selection fails at different points: All lets four logs through, so 4 is the first place
    // past them; the next two cases have no day to search; the last has a filter text that is not
    // known.
    const std::vector<Case> cases = {
        {"no such log", "All", 4, kShownDay},
        {"no such day", "All", 0, kShownDay.addDays(1)},
        {"year outside the store", "All", 0, QDate(2101, 1, 1)},
        {"unknown filter", "Laps", 0, kShownDay},
    };
    // Without a log, the month chart and the clearing of the canvas still run, but not the chart
    // or the width step. reallog is 5 before the first case, so the 0 is a real reset.
    for (const Case& c : cases) {
        window.dirty();
        window.select(store, c.filter, c.logselected, c.day);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"MonthChart", "clearcanvas"})) << c.name;
        EXPECT_EQ(window.reallog, 0) << c.name;
        EXPECT_EQ(window.LapDetails.rowCount(), 0) << c.name;
        EXPECT_EQ(window.SetDetails.rowCount(), 0) << c.name;
        EXPECT_EQ(window.PoolDetails.rowCount(), 0) << c.name;
        EXPECT_FALSE(window.Savechanges2.isEnabled() || window.Savechanges2.isVisible()) << c.name;
        EXPECT_FALSE(window.Cancel.isEnabled() || window.Cancel.isVisible()) << c.name;
    }
}

}  // namespace
}  // namespace lanewise
