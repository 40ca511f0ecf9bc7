// The progress, technique and monthly totals charts on the running main window: opened on a
// small master log, the window shows all three with their hot spots and view ports, each
// drawn when its tab is first shown; a redraw resets the zoom, and the print and report
// pictures leave the on-screen chart alone.
#include "mainwindow/Window1.h"
#include "platform/Clock.h"
#include "platform/Files.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/TabPanel.h"
#include "store/MasterLogWriter.h"
#include "support/AppFixture.h"
#include "support/ChartProbe.h"

#include "TrendFixtures.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <map>
#include <string>
#include <string_view>

namespace lanewise::testing {
namespace {

class Window1TrendChartsTest : public AppFixture {
protected:
    void SetUp() override {
        AppFixture::SetUp();
        Store store;
        const QDate january(today.year(), 1, 1);
        for (int i = 0; i < 12; ++i) {
            ASSERT_TRUE(store.addLog(january.addDays(i * 9 % today.dayOfYear()),
                                     storedSwim(2 + i % 3, 1, "Back")));
        }
        ASSERT_TRUE(store.addLog(today, storedSwim(4, 1, "Back")));
        ASSERT_TRUE(store.addLog(today, storedSwim(3, 2, "Back")));
        ASSERT_TRUE(store.addLog(january.addYears(-1).addDays(40), storedSwim(2, 1, "Back")));
        ASSERT_TRUE(ensureDataFolder());
        ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
        w = openMainWindow();
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        showEveryTab(*w);
    }

    // Each chart tab in turn, back to the progress tab, as a user looks at every chart.
    static void showEveryTab(Window1& window) {
        TabPanel& graphs = *window.controls().Graphs();
        for (const int tab : {1, 2, 0}) {
            graphs.setValue(tab);
            QCoreApplication::processEvents();
        }
    }

    const QDate today = lanewise::today();
    Window1* w = nullptr;
};

TEST_F(Window1TrendChartsTest, TheOpenedWindowShowsAllThreeCharts) {
    const Window1Pictures& p = w->pictures();
    const Window1Controls& c = w->controls();
    const Window1State& s = w->state();
    struct Shown {
        const char* name;
        const QImage& picture;
        const Canvas* canvas;
        const QString& map;
        const std::optional<chartkit::ImageMapHandler>& handler;
    };
    const Shown shown[] = {
        {"window-progress", p.ProgPic, c.ProgressGraph(), s.ImageMapStringProg,
         s.mImageMapHandlerProg},
        {"window-technique", p.TechPic, c.TechniqueGraph(), s.ImageMapStringTech,
         s.mImageMapHandlerTech},
        {"window-totals", p.VolPic, c.TotalsGraph(), s.ImageMapStringTotal,
         s.mImageMapHandlerTotal},
    };
    for (const Shown& chart : shown) {
        SCOPED_TRACE(chart.name);
        ASSERT_FALSE(chart.picture.isNull());
        keepPicture(chart.picture, QString::fromLatin1(chart.name));
        EXPECT_EQ(chart.picture.size(), chart.canvas->size());
        EXPECT_EQ(chart.canvas->backdrop().cacheKey(), chart.picture.cacheKey());
        EXPECT_EQ(pixelAt(chart.picture, 0, 0), 0x828790u);
        ASSERT_TRUE(chart.handler);
        EXPECT_FALSE(chart.handler->hotSpots().empty());
        EXPECT_TRUE(chart.map.startsWith(QStringLiteral("rect:")));
        EXPECT_TRUE(chart.map.contains(QStringLiteral("path=myurl&x=")));
    }
    // Thirteen days of the user's swims this year and one last year.
    const std::vector<chartkit::HotSpot>& days = s.mImageMapHandlerProg->hotSpots();
    EXPECT_EQ(days.size(), 3u * 14u);
    // The first hot spot is the latest day's: the day click counts back from it.
    for (const chartkit::HotSpot& h : days) {
        EXPECT_LE(h.x, days.front().x);
    }
    // This month's distance bar stands in blue where its hot spot lies.
    const std::vector<chartkit::HotSpot>& bars = s.mImageMapHandlerTotal->hotSpots();
    const auto thisMonth = std::find_if(bars.begin(), bars.end(), [&](const chartkit::HotSpot& h) {
        return h.dataSet == 0 && int(h.x) == today.month() - 1 && h.value > 0;
    });
    ASSERT_NE(thisMonth, bars.end());
    const QPoint centre = thisMonth->area.center();
    EXPECT_EQ(pixelAt(p.VolPic, centre.x(), thisMonth->area.bottom() - 1), 0x3366FFu);
    for (const chartkit::ViewPort* v : {&s.viewport1, &s.viewport2}) {
        EXPECT_EQ(v->getZoomInWidthLimit(), 0.001);
        EXPECT_EQ(v->getZoomOutWidthLimit(), 0.8);
        EXPECT_EQ(v->plotArea().topLeft(), QPoint(110, 40));
    }
    EXPECT_TRUE(c.ZoomInButton()->isEnabled());
    EXPECT_TRUE(c.ZoomOutButton()->isEnabled());
    keepPicture(w->grab().toImage(), QStringLiteral("window-trend-charts"));
}

TEST_F(Window1TrendChartsTest, ARedrawShowsTheWholeChartAgain) {
    Window1State& s = w->state();
    const QRect plot = s.viewport1.plotArea();
    ASSERT_TRUE(s.viewport1.zoomAt(chartkit::kDirectionHorizontal, plot.center().x(),
                                   plot.center().y(), 4.0));
    ASSERT_TRUE(s.viewport2.zoomAt(chartkit::kDirectionHorizontal, plot.center().x(),
                                   plot.center().y(), 4.0));
    s.ProgChartIsZoomed = true;
    w->controls().ZoomInButton()->setEnabled(false);
    w->ProgressChart();
    w->TechniqueChart();
    for (const chartkit::ViewPort* v : {&s.viewport1, &s.viewport2}) {
        EXPECT_EQ(v->getViewPortLeft(), 0.0);
        EXPECT_EQ(v->getViewPortWidth(), 1.0);
    }
    EXPECT_TRUE(s.ProgChartIsZoomed);
    EXPECT_TRUE(w->controls().ZoomInButton()->isEnabled());
}

TEST_F(Window1TrendChartsTest, PrintAndReportPicturesLeaveTheCanvasChart) {
    const qint64 shown = w->pictures().VolPic.cacheKey();
    const QString map = w->state().ImageMapStringTotal;
    w->MonthPrint();
    w->RptTotalsGraph();
    EXPECT_EQ(w->pictures().ChartPrintPic.size(), QSize(800, 350));
    EXPECT_EQ(w->pictures().RptTotalsPic.size(), w->controls().TotalsGraph()->size());
    EXPECT_EQ(w->pictures().VolPic.cacheKey(), shown);
    EXPECT_EQ(w->controls().TotalsGraph()->backdrop().cacheKey(), shown);
    EXPECT_EQ(w->state().ImageMapStringTotal, map);
    keepPicture(w->pictures().ChartPrintPic, QStringLiteral("window-totals-print"));
}

TEST_F(Window1TrendChartsTest, ZoomedRedrawsKeepTheViewAndTheControls) {
    Window1State& s = w->state();
    const QRect plot = s.viewport1.plotArea();
    ASSERT_TRUE(s.viewport1.zoomAt(chartkit::kDirectionHorizontal, plot.center().x(),
                                   plot.center().y(), 4.0));
    ASSERT_TRUE(s.viewport2.zoomAt(chartkit::kDirectionHorizontal, plot.center().x(),
                                   plot.center().y(), 4.0));
    const double left1 = s.viewport1.getViewPortLeft();
    const double left2 = s.viewport2.getViewPortLeft();
    s.ProgChartIsZoomed = s.TechChartIsZoomed = true;
    w->controls().ZoomInButton()->setEnabled(false);
    const qint64 progress = w->pictures().ProgPic.cacheKey();
    w->ProgressChart1();
    w->TechniqueChart1();
    EXPECT_NE(w->pictures().ProgPic.cacheKey(), progress);
    EXPECT_EQ(w->controls().ProgressGraph()->backdrop().cacheKey(),
              w->pictures().ProgPic.cacheKey());
    EXPECT_EQ(s.viewport1.getViewPortLeft(), left1);
    EXPECT_EQ(s.viewport1.getViewPortWidth(), 0.25);
    EXPECT_EQ(s.viewport2.getViewPortLeft(), left2);
    EXPECT_TRUE(s.ProgChartIsZoomed);
    EXPECT_TRUE(s.TechChartIsZoomed);
    EXPECT_FALSE(w->controls().ZoomInButton()->isEnabled());
    ASSERT_TRUE(s.mImageMapHandlerProg);
    keepPicture(w->pictures().ProgPic, QStringLiteral("window-progress-zoomed"));
    keepPicture(w->pictures().TechPic, QStringLiteral("window-technique-zoomed"));
}

TEST_F(Window1TrendChartsTest, TheProgressAndTechniquePrintsLeaveTheCanvasCharts) {
    w->resize(w->width() - 100, w->height() - 60);
    QCoreApplication::processEvents();
    const qint64 progress = w->pictures().ProgPic.cacheKey();
    const qint64 technique = w->pictures().TechPic.cacheKey();
    const QString map = w->state().ImageMapStringProg;
    w->ProgressPrint();
    EXPECT_EQ(w->pictures().ChartPrintPic.size(), QSize(800, 350));
    keepPicture(w->pictures().ChartPrintPic, QStringLiteral("window-progress-print"));
    w->TechniquePrint();
    EXPECT_EQ(w->pictures().ChartPrintPic.size(), QSize(800, 350));
    keepPicture(w->pictures().ChartPrintPic, QStringLiteral("window-technique-print"));
    EXPECT_EQ(w->pictures().ProgPic.cacheKey(), progress);
    EXPECT_EQ(w->pictures().TechPic.cacheKey(), technique);
    EXPECT_EQ(w->state().ImageMapStringProg, map);
}

// The progress and technique charts as the window shows them.
struct DayChartsShown {
    QImage progress;
    QImage technique;
    QString progressMap;
    QString techniqueMap;
    QRect progressPlot;
    QRect techniquePlot;
};

DayChartsShown dayChartsShown(const Window1& w) {
    const Window1State& s = w.state();
    return {w.pictures().ProgPic,        w.pictures().TechPic,   s.ImageMapStringProg.text(),
            s.ImageMapStringTech.text(), s.viewport1.plotArea(), s.viewport2.plotArea()};
}

// The window's day charts are those drawn again, one after the other, on its own thread,
// each with its tab shown (a chart behind its tab is drawn when the tab shows).
void expectDrawnOneAfterTheOther(Window1& w) {
    const DayChartsShown shown = dayChartsShown(w);
    TabPanel& graphs = *w.controls().Graphs();
    const int tab = graphs.value();
    graphs.setValue(0);
    w.ProgressChart();
    graphs.setValue(1);
    w.TechniqueChart();
    graphs.setValue(tab);
    const DayChartsShown again = dayChartsShown(w);
    EXPECT_EQ(shown.progress, again.progress);
    EXPECT_EQ(shown.technique, again.technique);
    EXPECT_EQ(shown.progressMap, again.progressMap);
    EXPECT_EQ(shown.techniqueMap, again.techniqueMap);
    EXPECT_EQ(shown.progressPlot, again.progressPlot);
    EXPECT_EQ(shown.techniquePlot, again.techniquePlot);
    EXPECT_EQ(w.controls().TechniqueGraph()->backdrop().cacheKey(),
              w.pictures().TechPic.cacheKey());
}

TEST_F(Window1TrendChartsTest, TheStartsDayChartsAreThoseDrawnOneAfterTheOtherOfTheStoreAsItIs) {
    const DayChartsShown first = dayChartsShown(*w);
    {
        SCOPED_TRACE("first start");
        expectDrawnOneAfterTheOther(*w);
    }
    w->close();
    flush();

    // Other days, and other strokes on them, by the next start.
    Store store;
    const QDate january(today.year(), 1, 1);
    for (int i = 0; i < 20; ++i) {
        ASSERT_TRUE(store.addLog(january.addDays(i * 5 % today.dayOfYear()),
                                 storedSwim(1 + i % 4, 1, i % 2 ? "Fly" : "Back")));
    }
    ASSERT_TRUE(masterlog::writeTo(dataFile("MasterLog.csv"), store, true).ok());
    // The progress and technique pictures' cache keys as each opening step begins.
    std::map<std::string, std::pair<qint64, qint64>> atStep;
    Window1::setStepObserver([this, &atStep](const char* step) {
        if (Window1* opening = app().mainWindow()) {
            atStep[step] = {opening->pictures().ProgPic.cacheKey(),
                            opening->pictures().TechPic.cacheKey()};
        }
    });
    w = openMainWindow();
    Window1::setStepObserver({});
    ASSERT_NE(w, nullptr);
    // The progress chart is drawn in its own step; the technique chart, behind its tab, is not
    // drawn at the start.
    ASSERT_TRUE(atStep.count("ProgressChart") && atStep.count("TechniqueChart") &&
                atStep.count("MonthChart") && atStep.count("tab cycle"));
    EXPECT_NE(atStep["TechniqueChart"].first, atStep["ProgressChart"].first);
    EXPECT_EQ(atStep["tab cycle"].first, atStep["TechniqueChart"].first);
    EXPECT_EQ(atStep["tab cycle"].second, atStep["ProgressChart"].second);
    EXPECT_TRUE(w->pictures().TechPic.isNull());
    showEveryTab(*w);

    const DayChartsShown second = dayChartsShown(*w);
    keepPicture(second.technique, QStringLiteral("window-technique-next-start"));
    EXPECT_NE(second.progress, first.progress);
    EXPECT_NE(second.technique, first.technique);
    EXPECT_NE(second.progressMap, first.progressMap);
    EXPECT_NE(second.techniqueMap, first.techniqueMap);
    SCOPED_TRACE("next start");
    expectDrawnOneAfterTheOther(*w);
}

// The start draws the day chart of the tab it shows and the monthly chart; the other day
// chart is drawn as its tab is first shown, to the pictures of every other start, and the
// monthly tab shows its chart as the start drew it.
TEST_F(Window1TrendChartsTest, TheStartDrawsTheShownTabsChartAndTheOthersWhenTheirTabsShow) {
    const DayChartsShown before = dayChartsShown(*w);
    const QImage totals = w->pictures().VolPic;
    w->close();
    flush();
    w = openMainWindow();
    ASSERT_NE(w, nullptr);
    const Window1Pictures& p = w->pictures();
    ASSERT_EQ(w->controls().Graphs()->value(), 0);
    EXPECT_EQ(p.ProgPic, before.progress);
    EXPECT_EQ(w->state().ImageMapStringProg.text(), before.progressMap);
    EXPECT_TRUE(p.TechPic.isNull());
    EXPECT_EQ(p.VolPic, totals);
    const qint64 drawn = p.VolPic.cacheKey();
    w->controls().Graphs()->setValue(1);
    EXPECT_EQ(p.TechPic, before.technique);
    EXPECT_EQ(w->state().ImageMapStringTech.text(), before.techniqueMap);
    EXPECT_EQ(w->state().viewport2.plotArea(), before.techniquePlot);
    w->controls().Graphs()->setValue(2);
    EXPECT_EQ(p.VolPic.cacheKey(), drawn);
    EXPECT_EQ(w->controls().TotalsGraph()->backdrop().cacheKey(), drawn);
    w->controls().Graphs()->setValue(0);
    expectDrawnOneAfterTheOther(*w);
}

// A chart left behind its tab at the start is drawn at its canvas's size when the tab shows.
TEST_F(Window1TrendChartsTest, AChartDrawnWhenItsTabFirstShowsHasItsCanvasSizeOfThen) {
    w->close();
    flush();
    w = openMainWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->pictures().TechPic.isNull());
    Canvas* canvas = w->controls().TechniqueGraph();
    const QSize resized = canvas->size() - QSize(40, 30);
    canvas->resize(resized);
    w->controls().Graphs()->setValue(1);
    EXPECT_EQ(w->pictures().TechPic.size(), resized);
    expectDrawnOneAfterTheOther(*w);
}

// Smoothing on and off again draws each day chart as it stood: the whole chart on the scales
// of a first drawing, or a zoomed one within the same view.
TEST_F(Window1TrendChartsTest, SmoothingOnThenOffLeavesTheDayChartsAsTheyWere) {
    Window1State& s = w->state();
    // On the technique tab; the progress chart, drawn when its tab shows, is brought forward.
    TabPanel& graphs = *w->controls().Graphs();
    const auto bothDrawn = [&graphs] {
        graphs.setValue(0);
        graphs.setValue(1);
    };
    graphs.setValue(1);
    for (const bool zoomed : {false, true}) {
        SCOPED_TRACE(zoomed ? "zoomed" : "whole");
        w->ProgressChart();
        w->TechniqueChart();
        bothDrawn();
        if (zoomed) {
            const QRect plot = s.viewport2.plotArea();
            ASSERT_TRUE(s.viewport1.zoomAt(chartkit::kDirectionHorizontalVertical,
                                           plot.center().x(), plot.center().y(), 2.0));
            ASSERT_TRUE(s.viewport2.zoomAt(chartkit::kDirectionHorizontalVertical,
                                           plot.center().x(), plot.center().y(), 2.0));
            s.ProgChartIsZoomed = s.TechChartIsZoomed = true;
            w->ProgressChart1();
            w->TechniqueChart1();
            bothDrawn();
        }
        const DayChartsShown before = dayChartsShown(*w);
        w->controls().RadioButton1()->setChecked(true);
        ASSERT_NE(dayChartsShown(*w).technique, before.technique);
        w->controls().RadioButton2()->setChecked(true);
        bothDrawn();
        const DayChartsShown after = dayChartsShown(*w);
        EXPECT_TRUE(after.progressMap == before.progressMap);
        EXPECT_TRUE(after.techniqueMap == before.techniqueMap);
        EXPECT_TRUE(after.progress == before.progress);
        EXPECT_TRUE(after.technique == before.technique);
        EXPECT_EQ(s.ProgChartIsZoomed, zoomed);
        EXPECT_EQ(s.TechChartIsZoomed, zoomed);
        keepPicture(after.technique, zoomed ? QStringLiteral("window-technique-smoothed-off-zoomed")
                                            : QStringLiteral("window-technique-smoothed-off"));
    }
}

}  // namespace
}  // namespace lanewise::testing
