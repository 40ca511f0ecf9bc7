// The display on the main window's real controls, with the build's language table: each
// item of the swim-type filter menu selects its logs, the set table pops up the stroke menu
// where a row offers one, and the set table's columns are fitted.
#include "hub/Window1State.h"
#include "mainwindow/Window1SelectLog.h"
#include "mainwindow/controls/Window1Controls.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "support/BuiltLanguage.h"
#include "support/LogFixtures.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <vector>

namespace lanewise {
namespace {

using testing::kShownDay;
using testing::makeLog;
using testing::storeWith;

const QStringList kStrokes = {"", "Free", "Fly", "Back", "Breast", "Drill"};

class MainWindowTables : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(language_.loaded());

        controls.create(&window);
        controls.applyCaptions();
        window.resize(1200, 700);
        controls.applyLayout(layout::SizeObjects(QSize(1200, 700), controls.captionWidths()));
        controls.LogPanel()->setValue(2);  // the sets page
        window.show();

        Log pool = makeLog({.user = 1,
                            .type = "Swim",
                            .sets = {{.duration = "00:01:00"}, {.duration = "00:01:00"}}});
        pool.set(1)->Laps = 4;
        Log hrChrono = makeLog(
            {.user = 1,
             .type = "HRChrono",
             .pool = 50.0,
             .sets = {
                 {.duration = "00:01:00", .poolLength = 50.0, .samples = std::vector<int>(8)}}});
        state.yeararray = storeWith(
            {makeLog({.user = 2, .type = "Swim", .sets = {{.duration = "00:01:00"}}}), pool,
             makeLog({.user = 1, .type = "Chrono", .sets = {{.duration = "00:01:00"}}}), hrChrono});
        state.drawlogdate = QDateTime(kShownDay, QTime(9, 30));
        state.s = kStrokes;
        state.reallog = 3;
    }

    void select(int filterRow, int logselected) {
        controls.SwimTypeFilter()->setCurrentIndex(filterRow);
        state.logselected = logselected;
        testing::RecordingSteps steps;
        logview::SelectLog(state, controls, steps);
        for (const std::string& step : steps.calls) {
            calls << QString::fromStdString(step);
        }
    }

    // Clicks the stroke cell of a row and reports the menu that popped up, if any.
    std::optional<QStringList> clickStrokeCell(int row) {
        ListBoxPopup& table = *controls.SetDetails();
        QTableWidgetItem* item = table.item(row, 10);
        if (!item) {
            return std::nullopt;
        }
        std::optional<QStringList> offered;
        // Without a menu the shot stays pending; it must not fire after `offered` is gone.
        QObject scope;
        QTimer::singleShot(0, &scope, [&offered] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                offered.emplace();
                for (const QAction* action : menu->actions()) {
                    *offered << action->text();
                }
                menu->close();
            }
        });
        table.scrollToItem(item);
        QTest::mouseClick(table.viewport(), Qt::LeftButton, {},
                          table.visualItemRect(item).center());
        return offered;
    }

    testing::ActiveLanguage language_;
    QWidget window;
    Window1Controls controls;
    Window1State state;
    QStringList calls;
};

TEST_F(MainWindowTables, EveryFilterItemShowsItsLog) {
    ASSERT_EQ(controls.SwimTypeFilter()->count(), 7);
    struct Case {
        int filterRow;  // 0 "All", then the six items
        int logselected;
        int reallog;
        int rows;
        bool strokeMenu;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 2, true},  {0, 2, 3, 1, false}, {1, 0, 1, 2, true},
        {2, 0, 1, 2, true},  {3, 0, 0, 0, false}, {4, 1, 3, 1, false},
        {5, 0, 2, 1, false}, {6, 0, 3, 1, false}, {6, 1, 0, 0, false},
    };
    for (const Case& c : cases) {
        const std::string name = controls.SwimTypeFilter()->itemText(c.filterRow).toStdString() +
                                 " " + std::to_string(c.logselected);
        controls.Savechanges2()->setVisible(true);
        select(c.filterRow, c.logselected);
        EXPECT_EQ(state.reallog, c.reallog) << name;
        EXPECT_EQ(controls.SetDetails()->rowCount(), c.rows) << name;
        EXPECT_EQ(controls.PoolDetails()->rowCount(), c.rows > 0 ? 1 : 0) << name;
        EXPECT_FALSE(controls.Savechanges2()->isVisible()) << name;
        if (c.rows > 0) {
            // The columns were fitted to the rows just added.
            EXPECT_EQ(controls.SetDetails()->columnWidths().split(',').size(), 15) << name;
            const std::optional<QStringList> menu = clickStrokeCell(0);
            EXPECT_EQ(menu.has_value(), c.strokeMenu) << name;
            if (menu) {
                EXPECT_EQ(*menu, kStrokes) << name;
            }
        }
    }
}

TEST_F(MainWindowTables, PoolDetailsCaptionComesFromTheLanguageTable) {
    select(0, 0);
    ASSERT_EQ(controls.PoolDetails()->rowCount(), 1);
    EXPECT_EQ(controls.PoolDetails()->cell(0, 0), "Pool Length");
    EXPECT_EQ(controls.PoolDetails()->cell(0, 1), "25m");
    EXPECT_EQ(calls, (QStringList{"MonthChart", "clearcanvas", "Chart"}));
}

}  // namespace
}  // namespace lanewise
