// The chart canvases under the mouse on the running main window: a rubber band drawn over the
// progress chart zooms it, a drag pans it, the zoom-out button shows it whole again; a press
// on a day's point shows that day; a set's mark selects its row; a month bar moves the
// calendar; a tip's wait goes on whatever the pointer does on the chart after its last move.
// Screenshots of each step are kept.
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/ListBoxPopup.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/AppFixture.h"
#include "support/ChartProbe.h"

#include "TrendFixtures.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>
#include <functional>

namespace lanewise::testing {
namespace {

// A heart-rate swim of two sets of lengths, a sample every few seconds.
Log hrSwim() {
    Log log;
    log.LogTime = "07:00:00";
    log.LogType = "SwimHR";
    log.TotalDuration = "00:04:00";
    log.User = 1;
    log.Version = 3;
    log.Edited = "New";
    log.mPool = 25;
    for (int set = 0; set < 2; ++set) {
        Set s = poolSet(4, 16, "00:02:00", 2048);
        s.RestTime = QStringLiteral("00:20");
        s.settype = QStringLiteral("SwimHR");
        for (int lap = 0; lap < 4; ++lap) {
            LapTimes l;
            l.LapSecs = 30;
            l.Strokes = 15 + lap;
            l.mPoolLength = 25;
            s.LapDur.push_back(l);
        }
        for (int i = 0; i < 24; ++i) {
            s.HeartRate.push_back({120 + 2 * i + 10 * set});
        }
        log.addSet(s);
        log.TotalLengths += 4;
    }
    return log;
}

// The canvas's own mouse events, sent straight to it: a move through the window system is
// dropped when the cursor already stands at that point.
void send(Canvas* canvas, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    const Qt::MouseButton button =
        type == QEvent::MouseMove ? Qt::NoButton : Qt::MouseButton(Qt::LeftButton);
    QMouseEvent event(type, QPointF(at), canvas->mapToGlobal(QPointF(at)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(canvas, &event);
}

void press(Canvas* c, QPoint at) {
    send(c, QEvent::MouseButtonPress, at, Qt::LeftButton);
}
void drag(Canvas* c, QPoint at) {
    send(c, QEvent::MouseMove, at, Qt::LeftButton);
}
void release(Canvas* c, QPoint at) {
    send(c, QEvent::MouseButtonRelease, at, Qt::NoButton);
}
void move(Canvas* c, QPoint at) {
    send(c, QEvent::MouseMove, at, Qt::NoButton);
}

class Window1ChartMouseTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store.addLog(first.addDays(3 * i), storedSwim(2 + i % 3)));
        }
        ASSERT_TRUE(store.addLog(hrDay, hrSwim()));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    Window1State& s() { return w->state(); }
    const Window1Controls& c() { return w->controls(); }
    void showTab(int tab) {
        c().Graphs()->setValue(tab);
        QApplication::processEvents();
    }
    void shoot(const char* name) {
        QApplication::processEvents();
        keepPicture(w->grab().toImage(), QString::fromLatin1(name));
    }

    // The release of a rubber band: the chart drawn zoomed in place of the picture before,
    // without the band, the zoom-in button up and the open hand shown.
    void releaseBand(Canvas* canvas, QPoint at, const bool& zoomed) {
        const quint64 before = canvas->backdrop().cacheKey();
        release(canvas, at);
        EXPECT_TRUE(zoomed);
        EXPECT_FALSE(c().ZoomInButton()->isChecked());
        EXPECT_NE(canvas->backdrop().cacheKey(), before);
        EXPECT_TRUE(canvas->overlay().isNull());
        EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);
    }

    const QDate first = lanewise::today().addDays(-70);
    const QDate hrDay = first.addDays(1);
    Window1* w = nullptr;
};

TEST_F(Window1ChartMouseTest, ARubberBandZoomsTheProgressChartADragPansItZoomOutShowsItWhole) {
    showTab(0);
    Canvas* canvas = c().ProgressGraph();
    const QRect plot = s().viewport1.plotArea();
    ASSERT_TRUE(plot.isValid());
    ASSERT_TRUE(c().ZoomInButton()->isEnabled());

    c().ZoomInButton()->click();
    ASSERT_TRUE(c().ZoomInButton()->isChecked());
    move(canvas, plot.center());
    EXPECT_EQ(canvas->cursor().shape(), Qt::BitmapCursor);  // the magnifier

    // The band over the plot's middle half across and down.
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 4, plot.height() / 4);
    const QPoint to = plot.topLeft() + QPoint(plot.width() * 3 / 4, plot.height() * 3 / 4);
    press(canvas, to);
    drag(canvas, (from + to) / 2);
    drag(canvas, from);
    ASSERT_FALSE(canvas->overlay().isNull());
    const QRect band(from, to - QPoint(1, 1));
    const QColor inside = canvas->overlay().pixelColor(band.center());
    EXPECT_EQ(inside.red(), 255);
    EXPECT_NEAR(inside.alpha(), 0x33, 2);
    EXPECT_EQ(canvas->overlay().pixelColor(band.topLeft() - QPoint(2, 2)).alpha(), 0);
    shoot("mouse-progress-rubber-band");

    releaseBand(canvas, from, s().ProgChartIsZoomed);
    EXPECT_EQ(canvas->backdrop().cacheKey(), w->pictures().ProgPic.cacheKey());
    EXPECT_NEAR(s().viewport1.getViewPortLeft(), 0.25, 0.02);
    EXPECT_NEAR(s().viewport1.getViewPortWidth(), 0.5, 0.02);
    EXPECT_NEAR(s().viewport1.getViewPortTop(), 0.25, 0.02);
    EXPECT_NEAR(s().viewport1.getViewPortHeight(), 0.5, 0.02);
    shoot("mouse-progress-zoomed");

    // A drag to the right by a quarter of the plot shows what lies left of it.
    const double left = s().viewport1.getViewPortLeft();
    press(canvas, plot.center());
    EXPECT_EQ(canvas->cursor().shape(), Qt::ClosedHandCursor);
    drag(canvas, plot.center() + QPoint(plot.width() / 4, 0));
    release(canvas, plot.center() + QPoint(plot.width() / 4, 0));
    EXPECT_NEAR(s().viewport1.getViewPortLeft(), left - 0.125, 0.01);
    EXPECT_TRUE(s().ProgChartIsZoomed);
    EXPECT_EQ(canvas->cursor().shape(), Qt::OpenHandCursor);
    shoot("mouse-progress-panned");

    c().ZoomOutButton()->click();
    EXPECT_FALSE(s().ProgChartIsZoomed);
    EXPECT_EQ(s().viewport1.getViewPortLeft(), 0.0);
    EXPECT_EQ(s().viewport1.getViewPortWidth(), 1.0);
    EXPECT_EQ(s().viewport1.plotArea(), plot);
    EXPECT_EQ(canvas->cursor().shape(), Qt::ArrowCursor);
    shoot("mouse-progress-zoomed-out");

    // Zoomed out, a click with the button down zooms by two about the click.
    c().ZoomInButton()->click();
    press(canvas, plot.center());
    release(canvas, plot.center() + QPoint(1, 1));
    EXPECT_NEAR(s().viewport1.getViewPortWidth(), 0.5, 1e-9);
    EXPECT_TRUE(s().ProgChartIsZoomed);
}

TEST_F(Window1ChartMouseTest, ARubberBandZoomsTheLapChartADragPansItZoomOutShowsItWhole) {
    s().drawlogdate = QDateTime(hrDay, QTime(9, 0));
    s().logselected = 0;
    w->SelectLog();
    showTab(4);
    Canvas* canvas = c().LapGraph();
    const QRect plot = s().viewport.plotArea();
    ASSERT_TRUE(plot.isValid());
    ASSERT_FALSE(s().LapChartIsZoomed);

    c().ZoomInButton()->setChecked(true);
    const QPoint from = plot.topLeft() + QPoint(plot.width() / 2, plot.height() / 4);
    const QPoint to = plot.bottomRight() - QPoint(plot.width() / 8, plot.height() / 4);
    press(canvas, from);
    drag(canvas, to);
    ASSERT_FALSE(canvas->overlay().isNull());
    EXPECT_EQ(canvas->overlay().pixelColor(QRect(from, to).center()).red(), 255);
    shoot("mouse-laps-rubber-band");
    releaseBand(canvas, to, s().LapChartIsZoomed);
    EXPECT_EQ(canvas->backdrop().cacheKey(), w->pictures().LapPic.cacheKey());
    // The view is the band's share of the plot, across and down.
    const chartkit::ViewPort& v = s().viewport;
    const auto share = [](int from, int to, int start, int size) {
        return std::pair{double(from - start) / size, double(to - from) / size};
    };
    const auto [left0, width] = share(from.x(), to.x(), plot.x(), plot.width());
    const auto [top0, height] = share(from.y(), to.y(), plot.y(), plot.height());
    EXPECT_NEAR(v.getViewPortLeft(), left0, 0.01);
    EXPECT_NEAR(v.getViewPortWidth(), width, 0.01);
    EXPECT_NEAR(v.getViewPortTop(), top0, 0.05);
    EXPECT_NEAR(v.getViewPortHeight(), height, 0.05);
    shoot("mouse-laps-zoomed");

    // A drag right and down shows what lay left of and above the view.
    const double left = v.getViewPortLeft();
    const double top = v.getViewPortTop();
    const quint64 zoomed = canvas->backdrop().cacheKey();
    press(canvas, plot.center());
    drag(canvas, plot.center() + QPoint(plot.width() / 8, plot.height() / 8));
    release(canvas, plot.center() + QPoint(plot.width() / 8, plot.height() / 8));
    EXPECT_LT(v.getViewPortLeft(), left);
    EXPECT_LT(v.getViewPortTop(), top);
    EXPECT_NE(canvas->backdrop().cacheKey(), zoomed);
    EXPECT_TRUE(s().LapChartIsZoomed);
    shoot("mouse-laps-panned");

    c().ZoomOutButton()->click();
    EXPECT_FALSE(s().LapChartIsZoomed);
    EXPECT_EQ(v.getViewPortLeft(), 0.0);
    EXPECT_EQ(v.getViewPortTop(), 0.0);
    EXPECT_EQ(v.getViewPortWidth(), 1.0);
    EXPECT_EQ(v.getViewPortHeight(), 1.0);
    EXPECT_EQ(v.plotArea(), plot);
    shoot("mouse-laps-zoomed-out");
}

TEST_F(Window1ChartMouseTest, APressOnADayPointShowsThatDayOnTheSetsTab) {
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab);
        showTab(tab);
        Canvas* canvas = tab == 0 ? c().ProgressGraph() : c().TechniqueGraph();
        const std::optional<chartkit::ImageMapHandler>& map =
            tab == 0 ? s().mImageMapHandlerProg : s().mImageMapHandlerTech;
        ASSERT_TRUE(map);
        // The point of the fourth swim.
        const QDate day = first.addDays(9);
        const auto spot = std::find_if(
            map->hotSpots().begin(), map->hotSpots().end(), [&](const chartkit::HotSpot& h) {
                return QDate(1970, 1, 1).addDays(qint64(h.x / 86400)) == day;
            });
        ASSERT_NE(spot, map->hotSpots().end());
        press(canvas, spot->area.center());
        release(canvas, spot->area.center());
        EXPECT_EQ(s().drawlogdate.date(), day);
        EXPECT_EQ(s().Year, day.year());
        EXPECT_EQ(c().CalenderScrollBar()->value(), day.month());
        EXPECT_EQ(c().Graphs()->value(), 3);
        EXPECT_GT(c().SetDetails()->rowCount(), 0);
        shoot(tab == 0 ? "mouse-progress-pick" : "mouse-technique-pick");
    }
}

TEST_F(Window1ChartMouseTest, ASetMarkSelectsItsRowAndAMonthBarMovesTheCalendar) {
    // The second swim, of three sets, on the sets chart.
    s().drawlogdate = QDateTime(first.addDays(3), QTime(9, 0));
    s().logselected = 0;
    w->SelectLog();
    showTab(3);
    ASSERT_TRUE(s().mImageMapHandlerLog);
    const auto& marks = s().mImageMapHandlerLog->hotSpots();
    const auto third = std::find_if(marks.begin(), marks.end(),
                                    [](const chartkit::HotSpot& h) { return h.x == 2; });
    ASSERT_NE(third, marks.end());
    c().LogPanel()->setValue(0);
    move(c().LogGraph(), third->area.center());
    press(c().LogGraph(), third->area.center());
    release(c().LogGraph(), third->area.center());
    EXPECT_EQ(c().LogPanel()->value(), 2);
    EXPECT_EQ(c().SetDetails()->listIndex(), 2);
    shoot("mouse-sets-row");

    showTab(2);
    ASSERT_TRUE(s().mImageMapHandlerTotal);
    const auto& bars = s().mImageMapHandlerTotal->hotSpots();
    const auto bar = std::find_if(bars.begin(), bars.end(),
                                  [](const chartkit::HotSpot& h) { return h.value > 0; });
    ASSERT_NE(bar, bars.end());
    c().CalenderScrollBar()->setValue(bar->x == 11 ? 1 : 12);
    move(c().TotalsGraph(), bar->area.center());
    press(c().TotalsGraph(), bar->area.center());
    release(c().TotalsGraph(), bar->area.center());
    EXPECT_EQ(c().CalenderScrollBar()->value(), int(bar->x) + 1);
    shoot("mouse-totals-month");
}

// A tip waits for the pointer's last move over the chart, whatever the pointer does on it
// after: the wheel, a click, a zoom out leave the timer running and the place it shows a tip
// for as that move kept it.
TEST_F(Window1ChartMouseTest, ATipsWaitGoesOnThroughTheWheelAClickAndAZoomOut) {
    showTab(1);
    Canvas* canvas = c().TechniqueGraph();
    QTimer* timer = c().HoverTimerTech();
    const std::optional<chartkit::ImageMapHandler>& map = s().mImageMapHandlerTech;
    ASSERT_TRUE(map && !map->hotSpots().empty());
    const QPoint spot = map->hotSpots()[map->hotSpots().size() / 2].area.center();
    const struct {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"turns the wheel over it",
         [&] {
             QWheelEvent wheel(QPointF(spot), canvas->mapToGlobal(QPointF(spot)), QPoint(),
                               QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                               false);
             QApplication::sendEvent(canvas, &wheel);
         }},
        {"zooms in by a click",
         [&] {
             c().ZoomInButton()->setChecked(true);
             press(canvas, spot);
             release(canvas, spot);
             ASSERT_TRUE(s().TechChartIsZoomed);
         }},
        {"zooms out",
         [&] {
             c().ZoomOutButton()->click();
             ASSERT_FALSE(s().TechChartIsZoomed);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        move(canvas, spot);
        ASSERT_TRUE(timer->isActive());
        c.act();
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(QPoint(s().HoverXTech, s().HoverYTech), spot);
    }
    // The chart shown whole again, its tip at the place the move kept.
    w->HoverTimerTech_Action();
    EXPECT_FALSE(canvas->overlay().isNull());
}

TEST_F(Window1ChartMouseTest, TheViewHelpersWithoutHotSpotsOrAChart) {
    // Blanking the laps canvas leaves the sets canvas as it was.
    const quint64 sets = c().LogGraph()->backdrop().cacheKey();
    w->clearcanvas1();
    EXPECT_EQ(c().LapGraph()->backdrop().cacheKey(), w->pictures().clearchart.cacheKey());
    EXPECT_EQ(c().LogGraph()->backdrop().cacheKey(), sets);
    // Nothing sets the helpers' hot spots or chart: no tip, nothing to clean, no values.
    w->DrawItemInfo(100, 100);
    EXPECT_FALSE(s().NeedClear);
    w->CleanUp();
    EXPECT_EQ(w->findChild<Canvas*>(QStringLiteral("WindowGraphics")), nullptr);
    EXPECT_EQ(w->getXdata(100), 0.0);
    EXPECT_EQ(w->getYdata(100), 0.0);
    w->UpdateMouseCursor();
}

}  // namespace
}  // namespace lanewise::testing
