// The session chart on the running main window: a day click on a pool heart-rate log draws
// the sets and the laps tab, one on another user's log leaves both; and the blank picture
// that the canvases show between charts.
#include "calendar/CalendarGrid.h"
#include "charts/session/BlankChart.h"
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/AppFixture.h"
#include "support/ChartProbe.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

namespace lanewise::testing {
namespace {

Set hrSet(const char* duration, std::initializer_list<double> laps,
          std::initializer_list<int> samples, const char* rest) {
    Set s;
    s.Duration = duration;
    s.Laps = int(laps.size());
    s.Strokes = 16;
    s.mPoolLength = 25;
    s.Calk = 512;
    s.RestTime = rest;
    s.settype = QStringLiteral("SwimHR");
    for (double secs : laps) {
        LapTimes lap;
        lap.LapSecs = secs;
        lap.Strokes = 16;
        lap.mPoolLength = 25;
        s.LapDur.push_back(lap);
    }
    for (int hr : samples) {
        s.HeartRate.push_back({hr});
    }
    return s;
}

Log hrSwim(int user) {
    Log log;
    log.LogTime = "07:00:00";
    log.LogType = "SwimHR";
    log.TotalDuration = "00:03:00";
    log.TotalLengths = 5;
    log.Calories = 40;
    log.User = user;
    log.Version = 3;
    log.Edited = "New";
    log.mPool = 25;
    log.addSet(hrSet("00:01:02", {30, 32}, {120, 130, 140, 150, 155}, "00:20"));
    log.addSet(hrSet("00:01:35", {31, 32, 32}, {140, 150, 160, 165}, "00:00"));
    return log;
}

// The pool watch's log: sets of lengths, no laps.
Log poolSwim() {
    Log log = hrSwim(1);
    log.LogType = "Swim";
    log.Version = 12;
    for (auto [n, set] : log.storedSets()) {
        set->settype.clear();
        set->LapDur.clear();
        set->HeartRate.clear();
    }
    return log;
}

class Window1ChartTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        ASSERT_TRUE(store.addLog(dayA, hrSwim(1)));
        ASSERT_TRUE(store.addLog(dayB, hrSwim(2)));
        ASSERT_TRUE(store.addLog(dayC, poolSwim()));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    }

    QRect cellOf(const QDate& date) {
        w->controls().Calender()->grab();  // a press picks from the dates of the last painting
        for (const calendar::GridCell& cell : calendarGrid(*w).cells) {
            if (cell.date == date) {
                return cell.rect;
            }
        }
        ADD_FAILURE() << "no cell for " << date.toString(Qt::ISODate).toStdString();
        return {};
    }

    void pressDay(const QDate& date) {
        const QRect cell = cellOf(date);
        QTest::mouseClick(w->controls().Calender(), Qt::LeftButton, {}, cell.center());
        flush();
    }

    const QDate today = lanewise::today();
    const QDate dayA{today.year(), today.month(), 5};
    const QDate dayB{today.year(), today.month(), 12};
    const QDate dayC{today.year(), today.month(), 19};
    Window1* w = nullptr;
};

TEST_F(Window1ChartTest, ADayClickOnAPoolHeartRateLogDrawsBothTabs) {
    pressDay(dayA);
    // The press ends on the laps; the sets chart is drawn when its tab is shown.
    w->controls().Graphs()->setValue(3);
    flush();
    w->controls().Graphs()->setValue(4);
    flush();
    const QImage& sets = w->pictures().LogPic;
    const QImage& laps = w->pictures().LapPic;
    ASSERT_FALSE(sets.isNull());
    ASSERT_FALSE(laps.isNull());
    EXPECT_EQ(sets.size(), w->controls().LogGraph()->size());
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), sets.cacheKey());
    EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), laps.cacheKey());
    keepPicture(sets, QStringLiteral("window-sets-tab"));
    keepPicture(laps, QStringLiteral("window-laps-tab"));
    // The chart's edge, and hot spots for the hover tips and the set table.
    EXPECT_EQ(pixelAt(sets, 0, 0), 0x828790u);
    EXPECT_EQ(pixelAt(laps, laps.width() - 1, laps.height() / 2), 0x828790u);
    ASSERT_TRUE(w->state().mImageMapHandlerLog);
    ASSERT_TRUE(w->state().mImageMapHandlerLap);
    EXPECT_FALSE(w->state().mImageMapHandlerLog->hotSpots().empty());
    EXPECT_FALSE(w->state().mImageMapHandlerLap->hotSpots().empty());
    EXPECT_EQ(w->state().HeartRateValues.size(), 9u);
    EXPECT_EQ(w->state().CumulativeLapTimes.size(), 6u);  // five laps and one gap
    EXPECT_FALSE(w->state().LapChartIsZoomed);
    EXPECT_EQ(w->state().viewport.getViewPortWidth(), 1.0);
    EXPECT_EQ(w->state().viewport.plotArea(),
              QRect(198, 40, laps.width() - 370, laps.height() - 60));
    EXPECT_TRUE(w->controls().ZoomInButton()->isEnabled());
    EXPECT_TRUE(w->controls().ZoomOutButton()->isEnabled());
}

// A press on a pool-watch log ends on the sets tab with the sets chart painted while the press
// went on: the picture the window's thread paints of the same chart, and its hot spots.
TEST_F(Window1ChartTest, ADayClickOnAPoolWatchLogShowsTheSetsPaintedMeanwhile) {
    pressDay(dayC);
    EXPECT_EQ(w->controls().Graphs()->value(), 3);
    const QImage painted = w->pictures().LogPic;
    ASSERT_FALSE(painted.isNull());
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), painted.cacheKey());
    EXPECT_EQ(painted.size(), w->controls().LogGraph()->size());
    ASSERT_TRUE(w->state().mImageMapHandlerLog);
    const std::vector<chartkit::HotSpot> spots = w->state().mImageMapHandlerLog->hotSpots();
    EXPECT_FALSE(spots.empty());
    keepPicture(painted, QStringLiteral("window-pool-watch-sets"));
    // The same step outside a press paints on the window's thread.
    w->Chart();
    flush();
    EXPECT_NE(w->pictures().LogPic.cacheKey(), painted.cacheKey());
    EXPECT_EQ(w->pictures().LogPic, painted);
    EXPECT_EQ(w->state().mImageMapHandlerLog->hotSpots(), spots);
}

TEST_F(Window1ChartTest, AnotherUsersLogLeavesThePicturesAndMaps) {
    pressDay(dayA);
    const qint64 sets = w->pictures().LogPic.cacheKey();
    const qint64 laps = w->pictures().LapPic.cacheKey();
    const QString map = w->state().ImageMapStringLap;
    pressDay(dayB);
    EXPECT_EQ(w->state().drawlogdate.date(), dayB);
    EXPECT_EQ(w->pictures().LogPic.cacheKey(), sets);
    EXPECT_EQ(w->pictures().LapPic.cacheKey(), laps);
    EXPECT_EQ(w->state().ImageMapStringLap, map);
    // The day's blanking stays on both canvases.
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), w->pictures().clearchart.cacheKey());
    EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), w->pictures().clearchart.cacheKey());
}

TEST_F(Window1ChartTest, TheReportsPicturesLeaveTheCanvasesChartsAndSeries) {
    pressDay(dayA);
    // The report's picture keeps its size whatever the window's.
    w->resize(w->width() - 120, w->height() - 80);
    QCoreApplication::processEvents();
    const qint64 sets = w->pictures().LogPic.cacheKey();
    const qint64 laps = w->pictures().LapPic.cacheKey();
    const QString setsMap = w->state().ImageMapStringLog;
    const QString lapsMap = w->state().ImageMapStringLap;
    const std::vector<double> lapTimes = w->state().CumulativeLapTimes;
    const std::vector<double> heartRate = w->state().HeartRateValues;
    for (int tab : {3, 4}) {
        SCOPED_TRACE(tab);
        w->controls().Graphs()->setValue(tab);
        w->ChartPrint();
        const QImage& print = w->pictures().ChartPrintPic;
        EXPECT_EQ(print.size(), QSize(800, 350));
        keepPicture(print, tab == 3 ? QStringLiteral("window-print-sets")
                                    : QStringLiteral("window-print-laps"));
        EXPECT_EQ(w->pictures().LogPic.cacheKey(), sets);
        EXPECT_EQ(w->pictures().LapPic.cacheKey(), laps);
        EXPECT_EQ(w->state().ImageMapStringLog, setsMap);
        EXPECT_EQ(w->state().ImageMapStringLap, lapsMap);
        EXPECT_EQ(w->state().CumulativeLapTimes, lapTimes);
        EXPECT_EQ(w->state().HeartRateValues, heartRate);
    }
}

TEST_F(Window1ChartTest, TheReportGraphsKeepTheirPicturesAndLeaveTheCanvasesAndSeries) {
    pressDay(dayA);
    const qint64 sets = w->pictures().LogPic.cacheKey();
    const qint64 laps = w->pictures().LapPic.cacheKey();
    const QString lapsMap = w->state().ImageMapStringLap;
    const std::vector<double> heartRate = w->state().HeartRateValues;
    w->RptLogGraph();
    w->RptLapGraph();
    const QImage& logPic = w->pictures().RptLogPic;
    const QImage& lapPic = w->pictures().RptLapPic;
    ASSERT_EQ(logPic.size(), QSize(1000, 780));
    ASSERT_EQ(lapPic.size(), QSize(1000, 780));
    keepPicture(logPic, QStringLiteral("window-report-sets"));
    keepPicture(lapPic, QStringLiteral("window-report-laps"));
    EXPECT_EQ(pixelAt(logPic, 0, 0), 0x828790u);
    // Zone 1 at 30 beats on the plot from 40 to 760 scaled 0 to 200, just inside its left
    // edge at 230: one half-transparent grey for each of the two sets.
    const QColor zone1(lapPic.pixel(233, 40 + 720 * 170 / 200));
    EXPECT_NEAR(zone1.red(), 217, 3);
    EXPECT_EQ(w->pictures().LogPic.cacheKey(), sets);
    EXPECT_EQ(w->pictures().LapPic.cacheKey(), laps);
    EXPECT_EQ(w->state().ImageMapStringLap, lapsMap);
    EXPECT_EQ(w->state().HeartRateValues, heartRate);

    // Another user's log keeps the pictures of the last one drawn.
    const qint64 logKept = logPic.cacheKey();
    const qint64 lapKept = lapPic.cacheKey();
    pressDay(dayB);
    w->RptLogGraph();
    w->RptLapGraph();
    EXPECT_EQ(w->pictures().RptLogPic.cacheKey(), logKept);
    EXPECT_EQ(w->pictures().RptLapPic.cacheKey(), lapKept);
}

TEST_F(Window1ChartTest, TheSecondViewRedrawsTheSetsCanvasAndKeepsTheZoom) {
    pressDay(dayA);
    w->controls().Graphs()->setValue(3);
    flush();
    const qint64 laps = w->pictures().LapPic.cacheKey();
    Window1State& s = w->state();
    s.LapChartIsZoomed = true;
    s.viewport.setViewPortWidth(0.5);
    w->controls().ZoomInButton()->setEnabled(false);
    w->Chart2();
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), w->pictures().LogPic.cacheKey());
    EXPECT_EQ(w->pictures().LogPic.size(), w->controls().LogGraph()->size());
    EXPECT_EQ(w->pictures().LapPic.cacheKey(), laps);
    EXPECT_TRUE(s.ImageMapStringLog.text().contains(QStringLiteral("Set%201")));
    EXPECT_TRUE(s.LapChartIsZoomed);
    EXPECT_EQ(s.viewport.getViewPortWidth(), 0.5);
    EXPECT_FALSE(w->controls().ZoomInButton()->isEnabled());
    keepPicture(w->pictures().LogPic, QStringLiteral("window-sets-second-view"));
}

TEST_F(Window1ChartTest, TheLapChartDrawsTheLapCanvasWithinItsViewPort) {
    pressDay(dayA);
    Window1State& s = w->state();
    const std::vector<double> heartRate = s.HeartRateValues;
    const std::vector<double> lapTimes = s.CumulativeLapTimes;
    const QString map = s.ImageMapStringLap;
    // The middle quarter of the chart, as a click with the zoom-in button leaves it.
    const QRect plot = s.viewport.plotArea();
    ASSERT_TRUE(s.viewport.zoomAt(chartkit::kDirectionHorizontalVertical, plot.center().x(),
                                  plot.center().y(), 2.0));
    s.LapChartIsZoomed = true;
    static_cast<Window1Steps&>(*w).Chart1();
    const QImage& laps = w->pictures().LapPic;
    EXPECT_EQ(laps.size(), w->controls().LapGraph()->size());
    EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), laps.cacheKey());
    keepPicture(laps, QStringLiteral("window-laps-zoomed"));
    EXPECT_NE(s.ImageMapStringLap, map);
    EXPECT_EQ(s.HeartRateValues, heartRate);
    EXPECT_EQ(s.CumulativeLapTimes, lapTimes);
    EXPECT_TRUE(s.LapChartIsZoomed);
    EXPECT_DOUBLE_EQ(s.viewport.getViewPortWidth(), 0.5);
    EXPECT_DOUBLE_EQ(s.viewport.getViewPortHeight(), 0.5);
    EXPECT_EQ(s.viewport.plotArea(), plot);
    // Zone 1 at a fifth of its strength just inside the plot's bottom left corner, below the
    // first grid line of the zoomed heart-rate scale (45 to 136 beats).
    const QColor zone1(laps.pixel(plot.x() + 3, plot.bottom() - 3));
    EXPECT_NEAR(zone1.red(), 204, 2);
    EXPECT_NEAR(zone1.green(), 210, 2);
    EXPECT_EQ(zone1.blue(), 255);
}

TEST_F(Window1ChartTest, TheZonesChartsReplaceTheLapsPictureAndItsHotSpots) {
    pressDay(dayA);
    Window1State& s = w->state();
    const QSize canvas = w->controls().LapGraph()->size();
    // The laps chart's hot spots are those of its measures as well.
    const QString lapsMap = s.ImageMapStringLap;
    struct Form {
        const char* name;
        void (*draw)(Window1& window);
    };
    const Form forms[] = {
        {"window-zones", [](Window1& window) { window.ZonesChart(); }},
        {"window-zones-second-view", [](Window1& window) { window.ZonesChart1(); }},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        const qint64 before = w->pictures().LapPic.cacheKey();
        s.LapChartIsZoomed = true;
        s.viewport.setViewPortWidth(0.5);
        form.draw(*w);
        const QImage& laps = w->pictures().LapPic;
        keepPicture(laps, QString::fromLatin1(form.name));
        EXPECT_NE(laps.cacheKey(), before);
        EXPECT_EQ(laps.size(), canvas);
        EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), laps.cacheKey());
        EXPECT_EQ(pixelAt(laps, laps.width() - 1, laps.height() / 2), 0x828790u);
        EXPECT_NE(s.ImageMapStringLap, lapsMap);
        ASSERT_TRUE(s.mImageMapHandlerLap);
        EXPECT_EQ(s.mImageMapHandlerLap->hotSpots().size(),
                  chartkit::parseImageMap(s.ImageMapStringLap).size());
        EXPECT_FALSE(s.mImageMapHandlerLap->hotSpots().empty());
        EXPECT_FALSE(s.LapChartIsZoomed);
        EXPECT_EQ(s.viewport.getViewPortWidth(), 1.0);
        EXPECT_EQ(s.viewport.plotArea(), QRect(65, 30, canvas.width() - 90, canvas.height() - 60));
        EXPECT_EQ(s.HeartRateValues.size(), 9u);
        EXPECT_EQ(s.CumulativeLapTimes.size(), 6u);
    }

    // The print picture goes to ZonePrint alone.
    const qint64 laps = w->pictures().LapPic.cacheKey();
    const QString map = s.ImageMapStringLap;
    w->ZonesChartPrint();
    const QImage& print = w->pictures().ZonePrint;
    keepPicture(print, QStringLiteral("window-zones-print"));
    EXPECT_EQ(print.size(), QSize(562, 260));
    EXPECT_EQ(pixelAt(print, 0, 0), 0x828790u);
    EXPECT_EQ(w->pictures().LapPic.cacheKey(), laps);
    EXPECT_EQ(s.ImageMapStringLap, map);
}

// The blank picture against the sets canvas's size.
struct BlankCase {
    QSize logGraph;
    QSize picture;
};

TEST(BlankChart, IsFramedToTheSetsCanvas) {
    const QRgb frame = 0x828970;
    const QRgb old = 0x123456;
    const BlankCase cases[] = {
        {{600, 400}, {600, 400}},  // framed all round
        {{300, 200}, {600, 400}},  // larger picture: only the top-left area
        {{600, 400}, {500, 300}},  // smaller picture: no right or bottom frame line
        {{2, 50}, {10, 50}},       // 2 wide: no white at all
        {{1, 1}, {10, 10}},
    };
    for (const BlankCase& c : cases) {
        QImage p(c.picture, QImage::Format_RGB32);
        p.fill(old);
        charts::paintBlankChart(p, c.logGraph);
        charts::paintBlankChart(p, c.logGraph);  // a second run changes nothing
        const int W = c.logGraph.width();
        const int H = c.logGraph.height();
        int wrong = 0;
        for (int y = 0; y < p.height(); ++y) {
            for (int x = 0; x < p.width(); ++x) {
                QRgb expected = old;
                if (x < W && y < H) {
                    const bool edge = x == 0 || y == 0 || x == W - 1 || y == H - 1;
                    expected = edge ? frame : 0xFFFFFF;
                }
                wrong += pixelAt(p, x, y) != expected;
            }
        }
        EXPECT_EQ(wrong, 0) << W << "x" << H << " on " << p.width() << "x" << p.height();
    }
}

TEST_F(Window1ChartTest, BothCanvasesShowTheOneBlankPicture) {
    // The layout pass has blanked both canvases; a canvas of another size changes nothing.
    w->controls().LapGraph()->resize(w->controls().LogGraph()->size() + QSize(40, 10));
    w->clearcanvas();
    const QImage& blank = w->pictures().clearchart;
    EXPECT_EQ(w->controls().LogGraph()->backdrop().cacheKey(), blank.cacheKey());
    EXPECT_EQ(w->controls().LapGraph()->backdrop().cacheKey(), blank.cacheKey());
    EXPECT_EQ(pixelAt(blank, blank.width() - 1, 0), 0x828970u);
    EXPECT_EQ(pixelAt(blank, 1, 1), 0xFFFFFFu);
}

}  // namespace
}  // namespace lanewise::testing
