// A day press as a user makes it on a large window, with a long log list: the list shows
// the pressed day's logs from its first row, wherever the list stood before, and paints them
// once when its scroll bar comes or goes; the set table of the day's first log shows no row
// highlighted until one is clicked; a heart-rate swim's laps chart is painted away from the
// window's thread whichever chart was shown before.
#include "support/AppFixture.h"

#include "charts/ChartTabs.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Dates.h"
#include "platform/Files.h"
#include "platform/Text.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/LogBuilder.h"
#include "support/TextsWhole.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <vector>

namespace lanewise::testing {
namespace {

// Nine pool swims on one day and two on a later one, of three sets each.
class Window1DayPress : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        const auto swim = [](int hour) {
            const SetFigures set{
                .laps = 8, .duration = "00:04:00", .strokes = 14, .stroke = "Free", .calk = 512};
            return makeLog({.time = QStringLiteral("%1:00:00").arg(hour, 2, 10, QLatin1Char('0')),
                            .duration = "00:12:00",
                            .pool = 25,
                            .lengths = 24,
                            .calories = 30,
                            .sets = {set, set, set},
                            .version = 3});
        };
        for (int hour = 6; hour < 15; ++hour) {
            ASSERT_TRUE(store.addLog(manyLogs, swim(hour)));
        }
        for (int hour = 7; hour < 9; ++hour) {
            ASSERT_TRUE(store.addLog(twoLogs, swim(hour)));
        }
        std::vector<LapFigures> laps;
        for (int lap = 0; lap < 40; ++lap) {
            laps.push_back({30.0 + lap % 5, 14 + lap % 3});
        }
        const Log heartRate = makeLog({.type = "SwimHR",
                                       .time = "10:00:00",
                                       .duration = "00:21:00",
                                       .pool = 25,
                                       .lengths = 40,
                                       .calories = 200,
                                       .sets = {{.laps = 40,
                                                 .duration = "00:21:00",
                                                 .strokes = 15,
                                                 .samples = risingSamples(110, 80),
                                                 .maxHR = 189,
                                                 .avgHR = 150,
                                                 .minHR = 110,
                                                 .calk = 512,
                                                 .lapTimes = laps}},
                                       .version = 12});
        ASSERT_TRUE(store.addLog(heartRateDay, heartRate));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        w->resize(1500, 950);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        flush();
    }

    // The log list's bottom, as its scroll bar takes it there.
    void scrollListToBottom() {
        ListBox& list = *w->controls().LogDetails();
        list.verticalScrollBar()->setValue(list.verticalScrollBar()->maximum());
        flush();
        ASSERT_GT(list.scrollPosition(), 0) << "the list is too short to scroll";
    }

    // The first row the list shows, and its texts, once the list has laid its rows out.
    std::string firstShown() {
        ListBox& list = *w->controls().LogDetails();
        flush();
        const int row = list.rowAt(0);
        return std::to_string(row) + " " + list.cell(row, 0).toStdString() + " " +
               list.cell(row, 1).toStdString();
    }

    const QDate firstOfMonth{lanewise::today().year(), lanewise::today().month(), 1};
    const QDate manyLogs = firstOfMonth.addDays(4);
    const QDate twoLogs = firstOfMonth.addDays(5);
    const QDate noLogs = firstOfMonth.addDays(6);
    const QDate heartRateDay = firstOfMonth.addDays(7);
    Window1* w = nullptr;
};

TEST_F(Window1DayPress, TheLogListStartsAtItsFirstRowAfterEveryDayPress) {
    pressDay(*w, manyLogs);
    ASSERT_EQ(w->controls().LogDetails()->rowCount(), 9 * 14);
    const std::string dateRow = firstShown();
    EXPECT_EQ(dateRow.substr(0, 2), "0 ");
    EXPECT_NE(dateRow.find(shortDate(manyLogs).toStdString()), std::string::npos) << dateRow;

    // The same day again, from the list's bottom: the first log, as the charts show it.
    scrollListToBottom();
    pressDay(*w, manyLogs);
    EXPECT_EQ(w->controls().LogDetails()->scrollPosition(), 0);
    EXPECT_EQ(firstShown(), dateRow);
    saveScreenshot(w, QStringLiteral("daypress-again-1500x950"));

    // A day of fewer logs, from the bottom: its first log's date row at the top.
    scrollListToBottom();
    pressDay(*w, twoLogs);
    ASSERT_EQ(w->controls().LogDetails()->rowCount(), 2 * 14);
    EXPECT_EQ(w->controls().LogDetails()->scrollPosition(), 0);
    const std::string twoFirst = firstShown();
    EXPECT_EQ(twoFirst.substr(0, 2), "0 ");
    EXPECT_NE(twoFirst.find(shortDate(twoLogs).toStdString()), std::string::npos) << twoFirst;
    saveScreenshot(w, QStringLiteral("daypress-fewer-1500x950"));
}

// Counts the paints a widget gets.
class PaintCount : public QObject {
public:
    explicit PaintCount(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~PaintCount() override { watched_->removeEventFilter(this); }
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }

private:
    QWidget* watched_;
};

// The parts of a widget's area its paints cover.
class PaintedArea : public QObject {
public:
    explicit PaintedArea(QWidget* watched) : watched_(watched) {
        watched_->installEventFilter(this);
    }
    ~PaintedArea() override { watched_->removeEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted += static_cast<QPaintEvent*>(event)->region();
        }
        return false;
    }

private:
    QWidget* watched_;
};

// A press whose log list takes a scroll bar, or loses it, fits the list's columns to the new
// width: the rows are painted once, as the press ends, at their new widths, and until then
// the panel beneath the list paints nothing over them but the scroll bar's strip.
TEST_F(Window1DayPress, TheLogListsRowsArePaintedOnceWhenItsScrollBarComesOrGoes) {
    ListBox& list = *w->controls().LogDetails();
    const QScrollBar& bar = *list.verticalScrollBar();
    struct Case {
        QDate from, to;
        bool barBefore, barAfter;
    };
    for (const Case& c : {Case{noLogs, manyLogs, false, true}, Case{manyLogs, noLogs, true, false},
                          Case{manyLogs, twoLogs, true, true}}) {
        SCOPED_TRACE(
            (c.from.toString(Qt::ISODate) + " to " + c.to.toString(Qt::ISODate)).toStdString());
        pressDay(*w, c.from);
        ASSERT_EQ(bar.isVisible(), c.barBefore);
        const int widthBefore = list.columnWidth(0);
        PaintCount rows(list.viewport());
        QWidget& beneath = *w->controls().LogPanel();
        // Inside the list's frame, its rows and its scroll bar's place, where the panel lies.
        const QRect listArea(beneath.mapFrom(w, list.mapTo(w, list.contentsRect().topLeft())),
                             list.contentsRect().size());
        PaintedArea panel(&beneath);
        pressDay(*w, c.to);
        ASSERT_EQ(bar.isVisible(), c.barAfter);
        EXPECT_EQ(rows.paints, 1);
        EXPECT_LE((panel.painted & listArea).boundingRect().width(), bar.width());
        // The columns took the width the list leaves them, before the rows were painted.
        EXPECT_EQ(list.columnWidth(0) == widthBefore, c.barBefore == c.barAfter);
    }
    saveScreenshot(w, QStringLiteral("daypress-scrollbar-1500x950"));
}

TEST_F(Window1DayPress, TheSetTableOfANewDayShowsNoRowHighlightedUntilOneIsClicked) {
    pressDay(*w, manyLogs);
    TabPanel& panel = *w->controls().LogPanel();
    ListBoxPopup& sets = *w->controls().SetDetails();
    // The set table gets the focus from a sort click on its heading.
    panel.setValue(2);
    flush();
    ASSERT_TRUE(sets.isVisible());
    QHeaderView& heading = *sets.horizontalHeader();
    QTest::mouseClick(heading.viewport(), Qt::LeftButton, {},
                      QPoint(heading.sectionViewportPosition(1) + 5, heading.height() / 2));
    flush();
    for (const QDate& day : {twoLogs, manyLogs}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        pressDay(*w, day);
        ASSERT_EQ(sets.rowCount(), 3);
        panel.setValue(2);
        flush();
        const QImage shown = sets.viewport()->grab().toImage();
        EXPECT_EQ(sets.listIndex(), -1);
        for (int row = 0; row < sets.rowCount(); ++row) {
            EXPECT_FALSE(sets.isRowSelected(row)) << "row " << row;
        }
        // Nothing of the window's highlight colour in the rows.
        const QRgb highlight = sets.palette().color(QPalette::Highlight).rgb();
        int lit = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                lit += shown.pixel(x, y) == highlight;
            }
        }
        EXPECT_EQ(lit, 0);
        saveScreenshot(w, QStringLiteral("daypress-sets-%1").arg(day.day()));
    }
    // A click on a row highlights it.
    const QRect row1 = sets.visualItemRect(sets.item(1, 0));
    QTest::mouseClick(sets.viewport(), Qt::LeftButton, {}, row1.center());
    flush();
    EXPECT_EQ(sets.listIndex(), 1);
}

// A press on a heart-rate swim ends on its laps chart, from whichever tab was in front: the
// chart is painted while the press fills the lists, on the chart kit's own thread, and the
// window's thread paints none of it, keeping no layer of it.
TEST_F(Window1DayPress, AHeartRateSwimsLapsChartIsPaintedAwayFromTheWindowsThreadFromEveryTab) {
    Canvas& laps = *w->controls().LapGraph();
    for (const int tab : {charts::kSetsTab, charts::kLapsTab, charts::kProgressTab,
                          charts::kTechniqueTab, charts::kTotalsTab}) {
        SCOPED_TRACE("from tab " + std::to_string(tab));
        pressDay(*w, twoLogs);
        w->controls().Graphs()->setValue(tab);
        flush();
        const chartkit::PainterCacheUse before = chartkit::painterCacheUse();
        pressDay(*w, heartRateDay);
        ASSERT_EQ(w->controls().Graphs()->value(), charts::kLapsTab);
        const QImage shown = laps.backdrop();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.size(), laps.size());
        const chartkit::PainterCacheUse after = chartkit::painterCacheUse();
        EXPECT_EQ(after.staticLayerBytes, before.staticLayerBytes);
        EXPECT_EQ(after.picturesRepainted, before.picturesRepainted);
        EXPECT_EQ(after.picturesReused, before.picturesReused);
    }
}

}  // namespace
}  // namespace lanewise::testing
