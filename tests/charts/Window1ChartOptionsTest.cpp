// The chart tab switch and the hover tips on the running main window: each tab's option
// controls and the tips it cancels, the Laps tab's zoom buttons by the log shown (after a
// resize too), the option controls' redraws, the charts behind their tabs drawn when those
// are shown or read, and a tip on each chart once the pointer has rested on it for its
// timer's period, in every language, and what becomes of a tip pending when the pointer
// leaves, rests away from the hot spots or the tab changes.
#include "app/LanguageTable.h"
#include "calendar/CalendarGrid.h"
#include "charts/tips/HoverTip.h"
#include "charts/tips/TipPainter.h"
#include "charts/zoom/ChartMouse.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "reports/ReportsHost.h"
#include "store/MasterLogWriter.h"
#include "support/AppFixture.h"
#include "support/ChartProbe.h"
#include "support/LogBuilder.h"
#include "support/TextsWhole.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace lanewise::testing {
namespace {

using charts::TipChart;

SetFigures hrPoolSet(const char* duration, std::vector<LapFigures> laps, std::vector<int> hr) {
    return {.laps = int(laps.size()),
            .duration = QString::fromLatin1(duration),
            .strokes = 16,
            .samples = std::move(hr),
            .avgHR = 140,
            .calk = 512,
            .lapTimes = std::move(laps),
            .setType = QStringLiteral("SwimHR")};
}

class Window1ChartOptionsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        store.addLog(today, makeLog({.type = "SwimHR",
                                     .time = "07:00:00",
                                     .duration = "00:03:00",
                                     .lengths = 5,
                                     .calories = 40,
                                     .sets = {hrPoolSet("00:01:02", {{30, 16}, {32, 16}},
                                                        {120, 130, 140, 150, 155}),
                                              hrPoolSet("00:01:35", {{31, 16}, {32, 15}, {32, 16}},
                                                        {140, 150, 160, 165})}}));
        const QDate first(today.year(), today.month(), 1);
        store.addLog(first.addDays(1), makeLog({.type = "Swim",
                                                .duration = "00:10:00",
                                                .lengths = 8,
                                                .sets = {{.laps = 8, .duration = "00:10:00"}}}));
        store.addLog(first.addDays(2),
                     makeLog({.type = "HRChrono",
                              .sets = {{.duration = "00:05:00"}, {.samples = {120, 130}}}}));
        store.addLog(first.addDays(3),
                     makeLog({.type = "HRChrono",
                              .sets = {{.duration = "00:05:00", .samples = {120, 130}}}}));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
    }

    Window1* open(const char* column = "7") {
        storeLanguage(column);
        app().Event_Open();
        flush();
        w = app().mainWindow();
        if (w) {
            EXPECT_TRUE(QTest::qWaitForWindowExposed(w));
            pressDay(today);
        }
        return w;
    }

    void pressDay(const QDate& date) {
        w->controls().Calender()->grab();  // a press picks from the dates of the last painting
        for (const calendar::GridCell& cell : calendarGrid(*w).cells) {
            if (cell.date == date) {
                QTest::mouseClick(w->controls().Calender(), Qt::LeftButton, {}, cell.rect.center());
                flush();
                return;
            }
        }
        ADD_FAILURE() << "no cell for " << date.toString(Qt::ISODate).toStdString();
    }

    void showTab(int tab) {
        w->controls().Graphs()->setValue(tab);
        flush();
    }

    bool zoomButtons() const {
        const bool in = w->controls().ZoomInButton()->isEnabled();
        EXPECT_EQ(w->controls().ZoomOutButton()->isEnabled(), in);
        return in;
    }

    const QDate today = lanewise::today();
    const QDate first{today.year(), today.month(), 1};
    Window1* w = nullptr;
};

TEST_F(Window1ChartOptionsTest, EachTabEnablesItsControlsAndCancelsThreePendingTips) {
    ASSERT_TRUE(open());
    const Window1Controls& c = w->controls();
    const struct {
        int tab;
        bool volume, technique, filter, smoothing, zoom;
    } tabs[] = {
        {1, false, true, true, true, true},   {2, true, false, false, false, false},
        {3, true, true, false, false, false}, {4, false, true, false, true, true},
        {0, true, false, true, true, true},
    };
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.tab);
        for (QTimer* timer : {c.HoverTimerLog(), c.HoverTimerProg(), c.HoverTimerLaps(),
                              c.HoverTimerTech(), c.HoverTimerTotals()}) {
            timer->start();
        }
        c.Distance3()->setChecked(false);
        showTab(t.tab);
        for (QCheckBox* box : {c.Distance3(), c.Duration3(), c.Calories3()}) {
            EXPECT_EQ(box->isEnabled(), t.volume) << box->objectName().toStdString();
        }
        for (QCheckBox* box :
             {c.Stroke3(), c.Speed3(), c.Efficiency3(), c.StrokeR3(), c.StrokeL3()}) {
            EXPECT_EQ(box->isEnabled(), t.technique) << box->objectName().toStdString();
        }
        EXPECT_EQ(c.GroupBox2()->isEnabled(), t.filter);
        EXPECT_EQ(c.GroupBox3()->isEnabled(), t.smoothing);
        EXPECT_EQ(zoomButtons(), t.zoom);
        EXPECT_FALSE(c.Distance3()->isChecked());  // the switch ticks nothing
        c.Distance3()->setChecked(true);
        EXPECT_FALSE(c.HoverTimerLog()->isActive());
        EXPECT_FALSE(c.HoverTimerProg()->isActive());
        EXPECT_FALSE(c.HoverTimerLaps()->isActive());
        EXPECT_TRUE(c.HoverTimerTech()->isActive());
        EXPECT_TRUE(c.HoverTimerTotals()->isActive());
        c.HoverTimerTech()->stop();
        c.HoverTimerTotals()->stop();
    }
}

TEST_F(Window1ChartOptionsTest, TheLapsTabZoomsForAHeartRateStopwatchLogWithFirstSetSamples) {
    ASSERT_TRUE(open());
    const struct {
        QDate day;
        int from;
        bool zoom;
    } cases[] = {
        {first.addDays(3), 3, true},   // from a tab that disabled them
        {first.addDays(2), 0, false},  // from a tab that enabled them
        {first.addDays(1), 0, true},   // a pool swim leaves them
        {first.addDays(1), 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        pressDay(c.day);
        showTab(c.from);
        showTab(4);
        EXPECT_EQ(zoomButtons(), c.zoom);
    }
}

TEST_F(Window1ChartOptionsTest, AResizeOnTheLapsTabWithAPoolSwimLeavesTheZoomButtonsOff) {
    ASSERT_TRUE(open());
    pressDay(first.addDays(1));
    showTab(0);
    showTab(4);
    ASSERT_TRUE(zoomButtons());
    w->resize(w->width() - 60, w->height() - 40);
    QTRY_COMPARE(w->controls().Graphs()->value(), 4);
    flush();
    EXPECT_FALSE(zoomButtons());
    EXPECT_EQ(w->controls().Graphs()->value(), 4);
}

// Smoothing off draws the trend charts that are not zoomed whole again, which is no new chart
// to zoom: the zoom buttons stay as the Laps tab's switch left them.
TEST_F(Window1ChartOptionsTest, SmoothingOffLeavesTheLapsTabsZoomButtonsAsTheSwitchSetThem) {
    ASSERT_TRUE(open());
    const Window1Controls& c = w->controls();
    const Window1Pictures& p = w->pictures();
    const struct {
        const char* what;
        QDate day;
    } cases[] = {
        {"a heart-rate stopwatch log without samples in its first set", first.addDays(2)},
        {"a pool swim, after the Sets tab", first.addDays(1)},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        pressDay(k.day);
        showTab(4);
        c.RadioButton1()->click();
        showTab(3);
        showTab(4);
        ASSERT_FALSE(zoomButtons());
        const qint64 progress = p.ProgPic.cacheKey();
        const qint64 technique = p.TechPic.cacheKey();
        c.RadioButton2()->click();
        EXPECT_FALSE(zoomButtons());
        // Both drawn whole when their tabs are shown.
        showTab(0);
        EXPECT_NE(p.ProgPic.cacheKey(), progress);
        showTab(1);
        EXPECT_NE(p.TechPic.cacheKey(), technique);
        EXPECT_EQ(w->state().viewport1.getViewPortWidth(), 1.0);
        EXPECT_EQ(w->state().viewport2.getViewPortWidth(), 1.0);
    }
}

TEST_F(Window1ChartOptionsTest, ALayerBoxRedrawsItsChartsAndKeepsAZoomedOneZoomed) {
    ASSERT_TRUE(open());
    // The technique chart, behind its tab at the start, is drawn before the box is ticked.
    showTab(1);
    showTab(0);
    Window1State& s = w->state();
    const Window1Pictures& p = w->pictures();
    for (bool zoomed : {true, false}) {
        SCOPED_TRACE(zoomed);
        s.ProgChartIsZoomed = zoomed;
        s.viewport1.setViewPortLeft(0.25);
        s.viewport1.setViewPortWidth(0.5);
        const qint64 progress = p.ProgPic.cacheKey();
        const qint64 totals = p.VolPic.cacheKey();
        const qint64 technique = p.TechPic.cacheKey();
        w->controls().Duration3()->click();
        EXPECT_FALSE(w->controls().Duration3()->isChecked());
        EXPECT_NE(p.ProgPic.cacheKey(), progress);
        EXPECT_EQ(s.viewport1.getViewPortWidth(), zoomed ? 0.5 : 1.0);
        EXPECT_EQ(s.ProgChartIsZoomed, zoomed);
        // The totals chart is drawn at once, behind its tab too.
        EXPECT_NE(p.VolPic.cacheKey(), totals);
        showTab(1);
        EXPECT_EQ(p.TechPic.cacheKey(), technique);
        showTab(0);
        w->controls().Duration3()->click();
    }
}

TEST_F(Window1ChartOptionsTest, AStrokePickedRedrawsBothTrendChartsWholeAndEndsTheirZooms) {
    ASSERT_TRUE(open());
    showTab(1);
    Window1State& s = w->state();
    const Window1Pictures& p = w->pictures();
    s.ProgChartIsZoomed = s.TechChartIsZoomed = s.LapChartIsZoomed = true;
    s.viewport2.setViewPortWidth(0.5);
    const qint64 progress = p.ProgPic.cacheKey();
    const qint64 technique = p.TechPic.cacheKey();
    const qint64 sets = p.LogPic.cacheKey();
    const qint64 totals = p.VolPic.cacheKey();
    w->controls().StrokeFilter2()->setCurrentIndex(2);
    EXPECT_EQ(w->controls().StrokeFilter2()->currentText(), QStringLiteral("Fly"));
    EXPECT_NE(p.TechPic.cacheKey(), technique);
    EXPECT_EQ(p.LogPic.cacheKey(), sets);
    EXPECT_FALSE(s.ProgChartIsZoomed);
    EXPECT_FALSE(s.TechChartIsZoomed);
    EXPECT_TRUE(s.LapChartIsZoomed);
    EXPECT_EQ(s.viewport2.getViewPortWidth(), 1.0);
    // The progress chart's view is whole at once; its picture comes when its tab is shown.
    EXPECT_EQ(s.viewport1.getViewPortWidth(), 1.0);
    EXPECT_EQ(p.ProgPic.cacheKey(), progress);
    EXPECT_EQ(p.VolPic.cacheKey(), totals);
    showTab(0);
    EXPECT_NE(p.ProgPic.cacheKey(), progress);
}

TEST_F(Window1ChartOptionsTest, TheSmoothingSwitchRedrawsEachChartWithinItsView) {
    ASSERT_TRUE(open());
    showTab(4);
    Window1State& s = w->state();
    const Window1Pictures& p = w->pictures();
    s.ProgChartIsZoomed = s.TechChartIsZoomed = true;
    s.viewport1.setViewPortWidth(0.5);
    s.viewport2.setViewPortWidth(0.25);
    struct Keys {
        qint64 sets, laps, progress, technique;
    };
    const auto keys = [&p] {
        return Keys{p.LogPic.cacheKey(), p.LapPic.cacheKey(), p.ProgPic.cacheKey(),
                    p.TechPic.cacheKey()};
    };
    // The trend charts, behind their tabs, are drawn when those are shown.
    const auto trendChartsDrawnWhenShown = [&](const Keys& before) {
        EXPECT_EQ(p.ProgPic.cacheKey(), before.progress);
        EXPECT_EQ(p.TechPic.cacheKey(), before.technique);
        const Keys session = keys();
        showTab(0);
        showTab(1);
        showTab(4);
        EXPECT_NE(p.ProgPic.cacheKey(), before.progress);
        EXPECT_NE(p.TechPic.cacheKey(), before.technique);
        EXPECT_EQ(p.LogPic.cacheKey(), session.sets);
        EXPECT_EQ(p.LapPic.cacheKey(), session.laps);
    };

    // On with the laps chart whole: the sets and laps charts drawn again, whole; the sets
    // chart when its tab is shown.
    Keys before = keys();
    w->controls().RadioButton1()->click();
    EXPECT_EQ(p.LogPic.cacheKey(), before.sets);
    EXPECT_NE(p.LapPic.cacheKey(), before.laps);
    trendChartsDrawnWhenShown(before);
    showTab(3);
    EXPECT_NE(p.LogPic.cacheKey(), before.sets);
    showTab(4);
    EXPECT_EQ(s.viewport1.getViewPortWidth(), 0.5);
    EXPECT_EQ(s.viewport2.getViewPortWidth(), 0.25);
    EXPECT_TRUE(s.ProgChartIsZoomed);
    EXPECT_TRUE(s.TechChartIsZoomed);

    // Off: every chart within its view, the sets chart left as it is.
    s.LapChartIsZoomed = true;
    s.viewport.setViewPortWidth(0.5);
    before = keys();
    w->controls().RadioButton2()->click();
    EXPECT_EQ(p.LogPic.cacheKey(), before.sets);
    EXPECT_NE(p.LapPic.cacheKey(), before.laps);
    trendChartsDrawnWhenShown(before);
    EXPECT_EQ(s.viewport.getViewPortWidth(), 0.5);
    EXPECT_EQ(s.viewport1.getViewPortWidth(), 0.5);
    EXPECT_TRUE(s.LapChartIsZoomed);

    // On again with the laps chart zoomed: it keeps its zoom and the sets chart stays.
    before = keys();
    w->controls().RadioButton1()->click();
    EXPECT_EQ(p.LogPic.cacheKey(), before.sets);
    EXPECT_NE(p.LapPic.cacheKey(), before.laps);
    EXPECT_TRUE(s.LapChartIsZoomed);
    EXPECT_EQ(s.viewport.getViewPortWidth(), 0.5);
}

// A trend chart asked for behind its tab is drawn when the tab is shown, from the options and
// the view of then, to the very picture it gets drawn at once.
TEST_F(Window1ChartOptionsTest, AChartDrawnWhenItsTabShowsIsThePictureItIsDrawnAtOnce) {
    ASSERT_TRUE(open());
    showTab(0);
    Window1State& s = w->state();
    const Window1Pictures& p = w->pictures();
    s.TechChartIsZoomed = true;
    s.viewport2.setViewPortLeft(0.25);
    s.viewport2.setViewPortWidth(0.5);
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"smoothing on", [this] { w->controls().RadioButton1()->click(); }},
        {"a technique layer", [this] { w->controls().Speed3()->click(); }},
        {"smoothing off", [this] { w->controls().RadioButton2()->click(); }},
        {"a stroke picked", [this] { w->controls().StrokeFilter2()->setCurrentIndex(1); }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        showTab(0);
        a.act();
        showTab(1);
        const QImage later = p.TechPic;
        const double width = s.viewport2.getViewPortWidth();
        if (s.TechChartIsZoomed) {
            w->TechniqueChart1();
        } else {
            w->TechniqueChart();
        }
        EXPECT_EQ(p.TechPic, later);
        EXPECT_EQ(s.viewport2.getViewPortWidth(), width);
    }
}

// A press on a day brings the Laps and the Sets tab forward and back, and the charts on them
// are drawn, yet only the chart area as it ends is painted.
TEST_F(Window1ChartOptionsTest, ADayPressPaintsOnlyTheChartItEndsOn) {
    ASSERT_TRUE(open());
    showTab(0);
    struct Paints : QObject {
        std::map<QObject*, int> counts;
        bool eventFilter(QObject* watched, QEvent* event) override {
            if (event->type() == QEvent::Paint) {
                ++counts[watched];
            }
            return false;
        }
    } paints;
    const Window1Controls& c = w->controls();
    const std::vector<Canvas*> canvases = {c.ProgressGraph(), c.TechniqueGraph(), c.TotalsGraph(),
                                           c.LogGraph(), c.LapGraph()};
    for (Canvas* canvas : canvases) {
        canvas->installEventFilter(&paints);
    }
    for (const QDate& day : {today, first.addDays(1), first.addDays(3)}) {
        SCOPED_TRACE(day.toString(Qt::ISODate).toStdString());
        paints.counts.clear();
        const qint64 sets = w->pictures().LogPic.cacheKey();
        pressDay(day);
        for (Canvas* canvas : canvases) {
            SCOPED_TRACE(canvas->objectName().toStdString());
            EXPECT_EQ(paints.counts[canvas], canvas->isVisible() ? 1 : 0);
        }
        // When the press ends on the laps, the sets chart is drawn once its tab is shown.
        showTab(3);
        EXPECT_NE(w->pictures().LogPic.cacheKey(), sets);
    }
}

// A session chart asked for behind its tab is built at once and shown when its tab is: the
// lap chart's resets are made at once, and the picture, its hot spots and the laps chart's
// plot area are those the step draws with its tab shown.
TEST_F(Window1ChartOptionsTest, ASessionChartDrawnWhenItsTabShowsIsThePictureItIsDrawnAtOnce) {
    ASSERT_TRUE(open());
    Window1State& s = w->state();
    const Window1Pictures& p = w->pictures();
    const Window1Controls& c = w->controls();
    using Step = void (Window1::*)();
    const struct {
        const char* what;
        int tab;  // where the control is enabled
        bool lapsZoomed;
        std::function<void()> act;
        // The steps that draw each canvas (none: not asked for).
        Step sets;
        Step laps;
    } actions[] = {
        {"smoothing on", 0, false, [&] { c.RadioButton1()->click(); }, &Window1::Chart,
         &Window1::Chart},
        {"smoothing off", 0, true, [&] { c.RadioButton2()->click(); }, nullptr, &Window1::Chart1},
        {"smoothing on, laps zoomed", 1, true, [&] { c.RadioButton1()->click(); }, nullptr,
         &Window1::Chart1},
        {"a technique layer", 1, false, [&] { c.Speed3()->click(); }, &Window1::Chart,
         &Window1::Chart},
        {"a technique layer, laps zoomed", 1, true, [&] { c.StrokeR3()->click(); },
         &Window1::Chart2, &Window1::Chart1},
        {"a volume layer", 0, false, [&] { c.Calories3()->click(); }, &Window1::Chart2, nullptr},
        {"a day pressed", 2, false, [&] { pressDay(today); }, &Window1::Chart, &Window1::Chart},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        showTab(a.tab);
        s.LapChartIsZoomed = a.lapsZoomed;
        s.viewport.setViewPortLeft(a.lapsZoomed ? 0.25 : 0);
        s.viewport.setViewPortWidth(a.lapsZoomed ? 0.5 : 1);
        const qint64 sets = p.LogPic.cacheKey();
        const qint64 laps = p.LapPic.cacheKey();
        a.act();
        // Nothing drawn behind the tabs; the laps zoom as the step leaves it, at once.
        if (c.Graphs()->value() != 3) {
            EXPECT_EQ(p.LogPic.cacheKey(), sets);
        }
        if (c.Graphs()->value() != 4) {
            EXPECT_EQ(p.LapPic.cacheKey(), laps);
        }
        EXPECT_EQ(s.LapChartIsZoomed, a.lapsZoomed);
        EXPECT_EQ(s.viewport.getViewPortWidth(), a.lapsZoomed ? 0.5 : 1.0);

        showTab(3);
        const QImage setsLater = p.LogPic;
        const QString setsSpots = s.ImageMapStringLog.text();
        showTab(4);
        const QImage lapsLater = p.LapPic;
        const QString lapsSpots = s.ImageMapStringLap.text();
        const QRect lapsPlot = s.viewport.plotArea();
        EXPECT_EQ(c.LapGraph()->backdrop().cacheKey(), lapsLater.cacheKey());
        if (a.sets) {
            EXPECT_NE(setsLater.cacheKey(), sets);
            showTab(3);
            (w->*a.sets)();
            EXPECT_EQ(p.LogPic, setsLater);
            EXPECT_EQ(s.ImageMapStringLog.text(), setsSpots);
            showTab(4);
        }
        if (a.laps) {
            EXPECT_NE(lapsLater.cacheKey(), laps);
            (w->*a.laps)();
            EXPECT_EQ(p.LapPic, lapsLater);
            EXPECT_EQ(s.ImageMapStringLap.text(), lapsSpots);
            EXPECT_EQ(s.viewport.plotArea(), lapsPlot);
        }
    }
}

// A day press draws the session chart of the tab it ends on; the other one waits for its tab.
TEST_F(Window1ChartOptionsTest, ADayPressDrawsOnlyTheSessionChartItEndsOn) {
    ASSERT_TRUE(open());
    const Window1Pictures& p = w->pictures();
    for (const int from : {0, 3, 4}) {
        SCOPED_TRACE(from);
        showTab(from);
        const qint64 sets = p.LogPic.cacheKey();
        const qint64 laps = p.LapPic.cacheKey();
        pressDay(today);
        ASSERT_EQ(w->controls().Graphs()->value(), 4);
        EXPECT_NE(p.LapPic.cacheKey(), laps);
        EXPECT_EQ(p.LogPic.cacheKey(), sets);
        showTab(3);
        EXPECT_NE(p.LogPic.cacheKey(), sets);
    }
}

// The laps picture a report prints is drawn first when it waits for its tab, also under a
// canvas blanked since: the canvas stays blank, the picture is the chart asked for.
TEST_F(Window1ChartOptionsTest, TheLapsPictureAReportReadsIsDrawnFirstWhenItWaits) {
    ASSERT_TRUE(open());
    const Window1Pictures& p = w->pictures();
    const Window1Controls& c = w->controls();
    c.RadioButton1()->click();  // drawn at once on its tab
    const QImage atOnce = p.LapPic;
    const QString spots = w->state().ImageMapStringLap.text();
    c.RadioButton2()->click();
    for (const bool blanked : {false, true}) {
        SCOPED_TRACE(blanked);
        showTab(0);
        c.RadioButton1()->click();
        const qint64 waiting = p.LapPic.cacheKey();
        c.RadioButton2()->click();
        c.RadioButton1()->click();
        EXPECT_EQ(p.LapPic.cacheKey(), waiting);
        if (blanked) {
            pressDay(first);  // no log: the canvases blanked, no chart asked
            ASSERT_EQ(c.Graphs()->value(), 0);
        }
        const QImage& printed = w->reportsHost().picture(reports::ReportPicture::LapPic);
        EXPECT_EQ(printed, atOnce);
        EXPECT_EQ(w->state().ImageMapStringLap.text(), spots);
        const qint64 drawn = printed.cacheKey();
        showTab(4);
        EXPECT_EQ(p.LapPic.cacheKey(), drawn);
        EXPECT_EQ(c.LapGraph()->backdrop().cacheKey(), blanked ? p.clearchart.cacheKey() : drawn);
        pressDay(today);
        c.RadioButton2()->click();
    }
}

// The mouse on the sets chart in a day press's pause, while the Sets tab is in front, picks
// from the chart of the day pressed.
TEST_F(Window1ChartOptionsTest, APickInADayPressPausePicksFromTheChartOfTheDayPressed) {
    ASSERT_TRUE(open());
    showTab(3);
    Window1State& s = w->state();
    Canvas* canvas = w->controls().LogGraph();
    ASSERT_TRUE(s.mImageMapHandlerLog);
    // Today's second set, where the one-set day before has none.
    std::optional<QPoint> second;
    for (int x = 0; x < canvas->width() && !second; x += 2) {
        for (int y = 0; y < canvas->height() && !second; y += 2) {
            if (charts::categoryAt(*s.mImageMapHandlerLog, x, y) == 1) {
                second = QPoint(x, y);
            }
        }
    }
    ASSERT_TRUE(second);
    pressDay(first.addDays(1));
    ASSERT_TRUE(s.mImageMapHandlerLog);
    ASSERT_NE(charts::categoryAt(*s.mImageMapHandlerLog, second->x(), second->y()), 1);

    bool armed = true;
    TabPanel* graphs = w->controls().Graphs();
    const std::function<void()> windowsOwn = graphs->onChange;
    graphs->onChange = [&] {
        windowsOwn();
        if (!armed || graphs->value() != 3) {
            return;
        }
        armed = false;
        const QPointF at(*second);
        const QPointF global = canvas->mapToGlobal(at);
        QCoreApplication::postEvent(
            canvas, new QMouseEvent(QEvent::MouseMove, at, global, Qt::NoButton, Qt::NoButton, {}));
        QCoreApplication::postEvent(canvas, new QMouseEvent(QEvent::MouseButtonPress, at, global,
                                                            Qt::LeftButton, Qt::LeftButton, {}));
        QCoreApplication::postEvent(canvas, new QMouseEvent(QEvent::MouseButtonRelease, at, global,
                                                            Qt::LeftButton, {}, {}));
    };
    pressDay(today);
    graphs->onChange = windowsOwn;
    EXPECT_FALSE(armed);
    EXPECT_TRUE(w->controls().SetDetails()->isRowSelected(1));
}

// A zones chart drawn on the laps canvas while a laps chart waits for the tab stays there.
TEST_F(Window1ChartOptionsTest, AZonesChartDrawnOverAWaitingLapsChartStays) {
    ASSERT_TRUE(open());
    const Window1Pictures& p = w->pictures();
    showTab(0);
    w->controls().RadioButton1()->click();
    w->ZonesChart();
    const qint64 zones = p.LapPic.cacheKey();
    showTab(4);
    EXPECT_EQ(p.LapPic.cacheKey(), zones);
    EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), zones);
}

// The laps chart shown when its tab comes forward has the hot spots and the plot area a tip
// and a zoom work on, as had it been drawn at once.
TEST_F(Window1ChartOptionsTest, TheLapsChartDrawnWhenItsTabShowsTipsAndZoomsAsDrawnAtOnce) {
    ASSERT_TRUE(open());
    const Window1Pictures& p = w->pictures();
    const Window1Controls& c = w->controls();
    Window1State& s = w->state();
    Canvas* canvas = c.LapGraph();
    const QRect r = canvas->rect();
    const QPoint from(r.left() + r.width() / 3, r.top() + r.height() / 4);
    const QPoint to(r.left() + 2 * r.width() / 3, r.bottom() - r.height() / 4);
    struct Zoomed {
        QImage picture;
        double left, width;
    };
    const auto zoom = [&] {
        c.ZoomInButton()->setChecked(true);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QTest::mouseMove(canvas, to);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, to);
        flush();
        EXPECT_TRUE(s.LapChartIsZoomed);
        return Zoomed{p.LapPic, s.viewport.getViewPortLeft(), s.viewport.getViewPortWidth()};
    };

    showTab(0);
    const qint64 laps = p.LapPic.cacheKey();
    c.RadioButton1()->click();
    EXPECT_EQ(p.LapPic.cacheKey(), laps);
    showTab(4);
    ASSERT_TRUE(s.mImageMapHandlerLap);
    ASSERT_FALSE(s.mImageMapHandlerLap->hotSpots().empty());
    const QPoint at = s.mImageMapHandlerLap->hotSpots().front().area.center();
    QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
    QTRY_VERIFY_WITH_TIMEOUT(!canvas->overlay().isNull(), 3000);
    const Zoomed later = zoom();

    w->Chart();
    const Zoomed atOnce = zoom();
    EXPECT_EQ(later.picture, atOnce.picture);
    EXPECT_EQ(later.left, atOnce.left);
    EXPECT_EQ(later.width, atOnce.width);
}

// The monthly chart is drawn again when what it shows changes, not at every press of a day.
TEST_F(Window1ChartOptionsTest, TheMonthlyChartIsDrawnWhenItsMonthsOrItsOptionsChange) {
    ASSERT_TRUE(open());
    showTab(2);
    const Window1Pictures& p = w->pictures();
    qint64 totals = p.VolPic.cacheKey();
    pressDay(first.addDays(1));
    showTab(2);
    EXPECT_EQ(p.VolPic.cacheKey(), totals);

    const QImage before = p.VolPic;
    w->state().yeararray.day(today)->log(0)->Calories += 300;
    w->MonthChart();
    EXPECT_NE(p.VolPic.cacheKey(), totals);
    EXPECT_NE(p.VolPic, before);
    totals = p.VolPic.cacheKey();
    w->controls().Calories3()->click();
    EXPECT_NE(p.VolPic.cacheKey(), totals);

    // A way into the store that changes none of the year's totals leaves it as it is.
    totals = p.VolPic.cacheKey();
    ASSERT_TRUE(w->state().yeararray.day(today));
    w->MonthChart();
    EXPECT_EQ(p.VolPic.cacheKey(), totals);

    // The smoothing, the stroke filter and the technique boxes are none of its business.
    totals = p.VolPic.cacheKey();
    w->controls().RadioButton1()->setChecked(!w->controls().RadioButton1()->isChecked());
    w->controls().StrokeFilter2()->setCurrentIndex(1);
    w->controls().Speed3()->setChecked(!w->controls().Speed3()->isChecked());
    flush();
    w->MonthChart();
    EXPECT_EQ(p.VolPic.cacheKey(), totals);
}

// The monthly chart asked for behind its tab is drawn at once, on its canvas, and the tab
// switch that shows it draws no chart.
TEST_F(Window1ChartOptionsTest, TheMonthlyChartIsDrawnWhenAskedAndItsTabShowsItAsItIs) {
    ASSERT_TRUE(open());
    const Window1Controls& c = w->controls();
    const Window1Pictures& p = w->pictures();
    const struct {
        const char* what;
        int tab;
        QAbstractButton* button;
    } cases[] = {
        {"a volume box on Progress - Volume", charts::kProgressTab, c.Calories3()},
        {"the box again", charts::kProgressTab, c.Calories3()},
        {"a year forward on the sets", charts::kSetsTab, c.NxtYr()},
        {"a year back on the laps", charts::kLapsTab, c.PrvYr()},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        showTab(t.tab);
        const qint64 before = p.VolPic.cacheKey();
        t.button->click();
        flush();
        const qint64 drawn = p.VolPic.cacheKey();
        EXPECT_NE(drawn, before);
        EXPECT_EQ(c.TotalsGraph()->backdrop().cacheKey(), drawn);
        showTab(charts::kTotalsTab);
        EXPECT_EQ(p.VolPic.cacheKey(), drawn);
        EXPECT_EQ(c.TotalsGraph()->backdrop().cacheKey(), drawn);
    }
}

// A tip on the monthly chart goes with the drawing that would have wiped it, also when the
// chart, the same again, is not drawn.
TEST_F(Window1ChartOptionsTest, ATipOnTheMonthlyChartGoesWithADrawingThatChangesNothing) {
    ASSERT_TRUE(open());
    Canvas* canvas = w->controls().TotalsGraph();
    const Window1Pictures& p = w->pictures();
    const struct {
        const char* what;
        std::function<void()> act;
    } actions[] = {
        {"drawn again on its tab", [this] { w->MonthChart(); }},
        {"a day of the year pressed, then its tab shown",
         [this] {
             pressDay(first.addDays(1));
             showTab(2);
         }},
    };
    for (const auto& a : actions) {
        SCOPED_TRACE(a.what);
        showTab(2);
        const std::optional<chartkit::ImageMapHandler>& spots = w->state().mImageMapHandlerTotal;
        ASSERT_TRUE(spots);
        ASSERT_FALSE(spots->hotSpots().empty());
        const QPoint at = spots->hotSpots().front().area.center();
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTRY_VERIFY_WITH_TIMEOUT(!canvas->overlay().isNull(), 3000);
        const qint64 totals = p.VolPic.cacheKey();
        a.act();
        EXPECT_EQ(p.VolPic.cacheKey(), totals);
        EXPECT_TRUE(canvas->overlay().isNull());
    }
}

// Each chart's tip, in each language, once its timer has fired over a hot spot.
struct TipCase {
    TipChart chart;
    int tab;
    const char* name;
};

constexpr TipCase kTipCharts[] = {
    {TipChart::Progress, 0, "progress"}, {TipChart::Technique, 1, "technique"},
    {TipChart::Totals, 2, "totals"},     {TipChart::Sets, 3, "sets"},
    {TipChart::Laps, 4, "laps"},
};

struct Tongue {
    const char* column;
    const char* code;
};

// Each chart's canvas, hover timer, hot spots and stored pointer on the running window.
class Window1TipCharts : public Window1ChartOptionsTest {
protected:
    struct Chart {
        Canvas* canvas;
        QTimer* timer;
        std::optional<chartkit::ImageMapHandler>* handler;
        int* x;
        int* y;
    };
    Chart chartOf(TipChart chart) {
        const Window1Controls& c = w->controls();
        Window1State& s = w->state();
        switch (chart) {
            case TipChart::Progress:
                return {c.ProgressGraph(), c.HoverTimerProg(), &s.mImageMapHandlerProg,
                        &s.HoverXProg, &s.HoverYProg};
            case TipChart::Technique:
                return {c.TechniqueGraph(), c.HoverTimerTech(), &s.mImageMapHandlerTech,
                        &s.HoverXTech, &s.HoverYTech};
            case TipChart::Totals:
                return {c.TotalsGraph(), c.HoverTimerTotals(), &s.mImageMapHandlerTotal,
                        &s.HoverXTotal, &s.HoverYTotal};
            case TipChart::Sets:
                return {c.LogGraph(), c.HoverTimerLog(), &s.mImageMapHandlerLog, &s.HoverXLog,
                        &s.HoverYLog};
            case TipChart::Laps:
                break;
        }
        return {c.LapGraph(), c.HoverTimerLaps(), &s.mImageMapHandlerLap, &s.HoverXLap,
                &s.HoverYLap};
    }

    // The pointer moved to `at` over the canvas, with no button held.
    static void moveOver(Canvas* canvas, QPoint at) {
        QMouseEvent move(QEvent::MouseMove, QPointF(at), canvas->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
    }

    // The chart's hot spots, from the `skip`th on, the first whose tip box begins inside the
    // canvas; the centre of its area.
    static std::optional<QPoint> spotWithRoom(const Chart& chart, std::size_t skip = 0) {
        const QSize canvas = chart.canvas->size();
        const std::vector<chartkit::HotSpot>& spots = (*chart.handler)->hotSpots();
        for (std::size_t i = skip; i < spots.size(); ++i) {
            const QPoint at = spots[i].area.center();
            chartkit::ImageMapHandler probe = **chart.handler;
            if (probe.getHotSpot(at.x(), at.y()) > 0 && at.x() + 20 < canvas.width() &&
                at.y() + 10 < canvas.height()) {
                return at;
            }
        }
        return std::nullopt;
    }

    // Whether the overlay holds a tip whose box begins 10 pixels right of `at`: the frame's
    // black left edge, and the pale fill just inside it.
    static bool tipAt(const Canvas* canvas, QPoint at) {
        const QImage& overlay = canvas->overlay();
        const QPoint edge = at + QPoint(10, 6);
        return !overlay.isNull() && overlay.pixelColor(edge) == QColor(Qt::black) &&
               overlay.pixelColor(edge + QPoint(2, 0)) == QColor(0xFF, 0xFF, 0xCC);
    }

    // Waits out a timer's period and what the event loop has then.
    static void waitOutPeriod(const QTimer* timer) { QTest::qWait(timer->interval() + 250); }

    static constexpr int kFires = 5000;  // ms: the soonest a timer's action is given up on
};

// What becomes of a tip the pointer's last move over a chart started, by what comes before
// its timer's period is over.
TEST_F(Window1TipCharts, ATipWaitsOutItsPeriodThroughALeaveAndOnlyATabChangeCancelsIt) {
    ASSERT_TRUE(open());
    const struct {
        TipChart chart;
        int tab;
        const char* what;
        bool leaves;  // else the tab changes
        bool tipDrawn;
    } cases[] = {
        // The pointer leaves the canvas: the tip for its last place over it comes all the same.
        {TipChart::Progress, charts::kProgressTab, "progress, leaves", true, true},
        {TipChart::Sets, charts::kSetsTab, "sets, leaves", true, true},
        {TipChart::Laps, charts::kLapsTab, "laps, leaves", true, true},
        {TipChart::Technique, charts::kTechniqueTab, "technique, leaves", true, true},
        {TipChart::Totals, charts::kTotalsTab, "totals, leaves", true, true},
        // The chart tab changes: the sets, progress and laps tips are cancelled, the
        // technique and monthly ones come on the chart no longer shown.
        {TipChart::Progress, charts::kProgressTab, "progress, tab change", false, false},
        {TipChart::Sets, charts::kSetsTab, "sets, tab change", false, false},
        {TipChart::Laps, charts::kLapsTab, "laps, tab change", false, false},
        {TipChart::Technique, charts::kTechniqueTab, "technique, tab change", false, true},
        {TipChart::Totals, charts::kTotalsTab, "totals, tab change", false, true},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        showTab(t.tab);
        const Chart chart = chartOf(t.chart);
        ASSERT_TRUE(*chart.handler);
        chart.canvas->clearOverlay();
        const std::optional<QPoint> at = spotWithRoom(chart);
        ASSERT_TRUE(at);
        moveOver(chart.canvas, *at);
        ASSERT_TRUE(chart.timer->isActive());
        if (t.leaves) {
            QEvent leave(QEvent::Leave);
            QApplication::sendEvent(chart.canvas, &leave);
        } else {
            w->controls().Graphs()->setValue(t.tab == charts::kSetsTab ? charts::kProgressTab
                                                                       : charts::kSetsTab);
        }
        EXPECT_EQ(chart.timer->isActive(), t.tipDrawn);
        if (t.tipDrawn) {
            QTRY_VERIFY_WITH_TIMEOUT(tipAt(chart.canvas, *at), kFires);
        } else {
            waitOutPeriod(chart.timer);
            EXPECT_TRUE(chart.canvas->overlay().isNull());
        }
    }
}

// The monthly chart's timer goes on through a change of tab: a tip it draws on the chart
// behind its tab, another tab shown or a day pressed since the pointer's last move, is still
// there when the tab is shown again.
TEST_F(Window1TipCharts, AMonthlyTipDrawnBehindItsTabIsThereWhenTheTabComesBack) {
    ASSERT_TRUE(open());
    const struct {
        const char* what;
        std::function<void()> away;
    } cases[] = {
        {"another tab shown", [this] { w->controls().Graphs()->setValue(charts::kSetsTab); }},
        {"a day pressed", [this] { pressDay(first.addDays(1)); }},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        showTab(charts::kTotalsTab);
        const Chart chart = chartOf(TipChart::Totals);
        ASSERT_TRUE(*chart.handler);
        chart.canvas->clearOverlay();
        const std::optional<QPoint> at = spotWithRoom(chart);
        ASSERT_TRUE(at);
        moveOver(chart.canvas, *at);
        t.away();
        ASSERT_NE(w->controls().Graphs()->value(), charts::kTotalsTab);
        QTRY_VERIFY_WITH_TIMEOUT(tipAt(chart.canvas, *at), kFires);
        const qint64 picture = w->pictures().VolPic.cacheKey();
        showTab(charts::kTotalsTab);
        EXPECT_TRUE(tipAt(chart.canvas, *at));
        EXPECT_EQ(w->pictures().VolPic.cacheKey(), picture);
        // And on the screen: the tip's pale fill over the chart.
        const QImage shown = chart.canvas->grab().toImage();
        EXPECT_EQ(shown.pixelColor(*at + QPoint(12, 6)), QColor(0xFF, 0xFF, 0xCC));
    }
    keepPicture(w->grab().toImage(), QStringLiteral("window1-monthly-tip"));
}

// The pointer rests on a part of the plot without a hot spot: the earlier tip stays; a rest
// on another hot spot then replaces it.
TEST_F(Window1TipCharts, ARestAwayFromTheHotSpotsLeavesTheEarlierTip) {
    ASSERT_TRUE(open());
    const struct {
        TipChart chart;
        int tab;
        const char* what;
    } cases[] = {
        {TipChart::Progress, charts::kProgressTab, "progress"},
        {TipChart::Sets, charts::kSetsTab, "sets"},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.what);
        showTab(t.tab);
        const Chart chart = chartOf(t.chart);
        ASSERT_TRUE(*chart.handler);
        const std::optional<QPoint> first = spotWithRoom(chart);
        ASSERT_TRUE(first);
        // A place among the hot spots that none of them holds.
        QRect among;
        for (const chartkit::HotSpot& h : (*chart.handler)->hotSpots()) {
            among |= h.area;
        }
        chartkit::ImageMapHandler probe = **chart.handler;
        std::optional<QPoint> empty;
        for (int y = among.top(); y <= among.bottom() && !empty; y += 3) {
            for (int x = among.left(); x <= among.right() && !empty; x += 3) {
                if (probe.getHotSpot(x, y) == 0) {
                    empty = QPoint(x, y);
                }
            }
        }
        ASSERT_TRUE(empty);
        moveOver(chart.canvas, *first);
        QTRY_VERIFY_WITH_TIMEOUT(tipAt(chart.canvas, *first), kFires);
        const QImage tip = chart.canvas->overlay();

        moveOver(chart.canvas, *empty);
        ASSERT_TRUE(chart.timer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!chart.timer->isActive(), kFires);
        QApplication::processEvents();
        EXPECT_EQ(chart.canvas->overlay().cacheKey(), tip.cacheKey());

        // Another hot spot, its tip in place of the first.
        const auto other = [&]() -> std::optional<QPoint> {
            for (std::size_t skip = 0; skip < (*chart.handler)->hotSpots().size(); ++skip) {
                const std::optional<QPoint> at = spotWithRoom(chart, skip);
                if (at && std::abs(at->x() - first->x()) > 2) {
                    return at;
                }
            }
            return std::nullopt;
        }();
        ASSERT_TRUE(other);
        moveOver(chart.canvas, *other);
        QTRY_VERIFY_WITH_TIMEOUT(tipAt(chart.canvas, *other), kFires);
        EXPECT_FALSE(tipAt(chart.canvas, *first));
    }
}

class Window1HoverTips : public Window1TipCharts, public ::testing::WithParamInterface<Tongue> {};

TEST_P(Window1HoverTips, ATipShowsWholeBesideThePointerOnceTheTimerFires) {
    ASSERT_TRUE(open(GetParam().column));
    const int textSize = w->txtsize();
    for (const TipCase& t : kTipCharts) {
        SCOPED_TRACE(t.name);
        showTab(t.tab);
        Chart chart = chartOf(t.chart);
        ASSERT_TRUE(*chart.handler);
        const QSize canvas = chart.canvas->size();
        // A hot spot whose tip fits the canvas: of the chart's duration series where it has
        // one, else of a point with a value.
        const charts::TipStyle style = charts::tipStyle(t.chart);
        const std::optional<QString> durations =
            style.durationSeries ? std::optional(languageText(*style.durationSeries))
                                 : std::nullopt;
        const chartkit::HotSpot* spot = nullptr;
        QString text;
        QSize measured;
        for (int pass = 0; pass < 3 && !spot; ++pass) {
            for (const chartkit::HotSpot& h : (*chart.handler)->hotSpots()) {
                const bool duration = durations && h.name == *durations;
                if ((pass == 0 && !(duration && h.value > 0)) || (pass == 1 && h.value == 0)) {
                    continue;
                }
                // What the tip will read there: the first hot spot holding the point.
                chartkit::ImageMapHandler probe = **chart.handler;
                const QPoint at = h.area.center();
                probe.getHotSpot(at.x(), at.y());
                text = charts::tipText(probe.getValue(4), probe.getValue(5), durations);
                measured = charts::tipTextSize(text, charts::tipFont(textSize));
                if (at.x() + measured.width() + 25 < canvas.width() &&
                    at.y() + measured.height() + 8 < canvas.height()) {
                    spot = &h;
                    break;
                }
            }
        }
        ASSERT_NE(spot, nullptr);
        const QPoint at = spot->area.center();
        const qint64 before = chart.canvas->backdrop().cacheKey();
        // The pointer comes to rest there: the canvas's move stores it and restarts the timer.
        QMouseEvent move(QEvent::MouseMove, QPointF(at), chart.canvas->mapToGlobal(QPointF(at)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(chart.canvas, &move);
        EXPECT_EQ(QPoint(*chart.x, *chart.y), at);
        EXPECT_TRUE(chart.timer->isActive());
        QTRY_VERIFY_WITH_TIMEOUT(!chart.canvas->overlay().isNull(), 3000);
        EXPECT_FALSE(chart.timer->isActive());
        // The totals chart's tip wipes the one before by drawing the chart again, which
        // keeps the same picture while nothing it shows has changed.
        EXPECT_EQ(chart.canvas->backdrop().cacheKey(), before);

        const QImage shown = chart.canvas->grab().toImage();
        const charts::TipBox box = charts::tipBox(at, measured.width(), measured.height());
        const int middle = box.frame.center().y();
        EXPECT_EQ(shown.pixelColor(box.frame.left(), middle), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(box.frame.right(), middle), QColor(Qt::black));
        EXPECT_EQ(shown.pixelColor(box.frame.right() - 2, middle), QColor(0xFF, 0xFF, 0xCC));
        const QFontMetricsF metrics(charts::tipFont(textSize));
        EXPECT_LE(box.text.x() + metrics.horizontalAdvance(text), box.frame.right() - 1)
            << text.toStdString();
        saveScreenshot(w, QStringLiteral("hover-tip-%1-%2")
                              .arg(QLatin1String(t.name), QLatin1String(GetParam().code)));
        // Drawing the chart again takes the tip away.
        chart.canvas->setBackdrop(chart.canvas->backdrop());
        EXPECT_TRUE(chart.canvas->overlay().isNull());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, Window1HoverTips,
                         ::testing::Values(Tongue{"7", "en"}, Tongue{"8", "de"}, Tongue{"9", "fr"},
                                           Tongue{"10", "es"}),
                         [](const ::testing::TestParamInfo<Tongue>& info) {
                             return std::string(info.param.code);
                         });

}  // namespace
}  // namespace lanewise::testing
