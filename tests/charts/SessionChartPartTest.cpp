// One drawing of the session chart against a fake window: what every call resets, which logs
// get which charts, and what the state keeps afterwards.
#include "SessionChartHub.h"
#include "SessionFixtures.h"
#include "charts/session/ZonesCharts.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <utility>

namespace lanewise::charts {
namespace {

using namespace lanewise::testing;

// One set of 62 seconds: laps of 30 and 32 add up to running times of 30 and 62, with two
// heart-rate readings beside them. The pool argument reaches only the log's mPool; the set and its
// laps keep chartSet's default of 25. chartSet fills the laps' Strokes but not their AvgStrokes,
// which leaves the 18 there for a drawing to write.
Log hrPool(const QString& type = QStringLiteral("SwimHR"), double pool = 25) {
    return chartLog(type, {chartSet("0:01:02", 2, 18, {30, 32}, {120, 130}, "0:20")}, 1, pool);
}

// The numbered texts let a test tell from a label such as "t0" which table entry a chart took. The
// base class installs the table before each test and removes it afterwards.
class SessionChartPartTest : public WithNumberedTexts {};

TEST_F(SessionChartPartTest, EveryCallResetsTheZoomEvenWhenNothingIsDrawn) {
    // A new hub holds values that a reset has to change: the zoomed flag is true and each series
    // is {1}. Without them the checks below would pass even if the call did nothing.
    ChartHub hub;
    hub.store = chartStore({hrPool()});
    hub.UserNumber = 2;  // another user's log
    hub.viewport.setViewPortWidth(0.1);
    hub.chart();
    EXPECT_FALSE(hub.LapChartIsZoomed);
    EXPECT_EQ(hub.viewport.getViewPortWidth(), 1.0);
    EXPECT_EQ(hub.viewport.getZoomInWidthLimit(), 0.001);
    EXPECT_EQ(hub.viewport.getZoomOutWidthLimit(), 0.8);
    EXPECT_EQ(hub.window.calls, std::vector<std::string>{"resetZoomControls"});
    for (const std::vector<double>& s : hub.series) {
        EXPECT_TRUE(s.empty());
    }
    // Both counters only go up, so a sum of 0 means that neither chart was shown. The maps keep
    // their old text because the reset does not touch them; it takes a drawn chart to replace
    // them.
    EXPECT_EQ(hub.window.logCharts + hub.window.lapCharts, 0);
    EXPECT_EQ(hub.ImageMapStringLog, QStringLiteral("old sets map"));
    EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
}

TEST_F(SessionChartPartTest, LogsGetTheChartsTheirKindAndPoolCallFor) {
    struct Case {
        Log log;
        int lapCharts;
    };
    // The lower-case "hrchrono" shows that the log type is matched without regard to case. The
    // sets chart is expected in every case, even for the log without sets; the laps chart needs a
    // heart-rate type, a real pool length and at least one set.
    const Case cases[] = {
        {hrPool(), 1},
        {hrPool(QStringLiteral("hrchrono")), 1},
        {hrPool(QStringLiteral("SwimHR"), 1.0), 0},  // open water
        {hrPool(QStringLiteral("Swim")), 0},
        {chartLog("SwimHR", {}, 1, 25), 0},  // no sets: nothing for the laps chart
    };
    for (const Case& c : cases) {
        // A new hub for each case starts the window's counters at 0 and the maps at their old
        // text, so nothing carries over from the case before.
        ChartHub hub;
        hub.store = chartStore({c.log});
        hub.chart();
        EXPECT_EQ(hub.window.logCharts, 1) << c.log.LogType.toStdString();
        EXPECT_EQ(hub.window.lapCharts, c.lapCharts) << c.log.LogType.toStdString();
        ASSERT_TRUE(hub.mImageMapHandlerLog);
        // Parsing the map string again and comparing the counts ties the handler to the string:
        // both must come from the same drawing.
        EXPECT_EQ(hub.mImageMapHandlerLog->hotSpots().size(),
                  chartkit::parseImageMap(hub.ImageMapStringLog).size());
        // The series are cleared before it is decided whether laps are drawn, so without a laps
        // chart this one is empty rather than still {1}. The laps map is not cleared and keeps its
        // old text.
        EXPECT_EQ(hub.series[2].empty(), c.lapCharts == 0);  // CumulativeLapTimes
        EXPECT_EQ(hub.ImageMapStringLap == QStringLiteral("old laps map"), c.lapCharts == 0);
    }
}

TEST_F(SessionChartPartTest, TheLapsChartLeavesItsMapHandlerAndMetrics) {
    ChartHub hub;
    hub.store = chartStore({hrPool()});
    hub.chart();
    ASSERT_TRUE(hub.mImageMapHandlerLap);
    EXPECT_FALSE(hub.mImageMapHandlerLap->hotSpots().empty());
    // The plot area follows from the fake window's 900 x 400 lap graph: 370 off the width and 60
    // off the height leave 530 x 340, placed at (198, 40).
    EXPECT_EQ(hub.viewport.plotArea(), QRect(198, 40, 900 - 370, 400 - 60));
    EXPECT_EQ(hub.series[0], (std::vector<double>{120, 130}));  // HeartRateValues
    EXPECT_EQ(hub.series[2], (std::vector<double>{30, 62}));    // CumulativeLapTimes
    // Drawing wrote the set's strokes into its laps.
    EXPECT_EQ(
        hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0})->set(1)->LapDur[0].AvgStrokes,
        18);
}

// What the trend charts work out from the store's days holds while its generation stands: a
// session chart that writes nothing leaves it, and one that settles a lap's AvgStrokes takes a
// new one.
TEST_F(SessionChartPartTest, OnlyAFormThatWritesTheLogGivesTheStoreANewGeneration) {
    // Each form runs twice: once on a log whose laps already carry their set's strokes, and once
    // after a lap was changed. The first run must leave the generation alone, and the second may
    // move it only if chartsLaps is set.
    struct Form {
        const char* name;
        void (*draw)(ChartHub&);
        bool chartsLaps;  // builds the lap series, which settles the laps
    };
    const Form forms[] = {
        {"Chart", [](ChartHub& h) { h.chart(); }, true},
        {"Chart1", [](ChartHub& h) { h.chart1(); }, false},
        {"Chart2", [](ChartHub& h) { h.chart2(); }, false},
        {"print of the laps", [](ChartHub& h) { h.print(4); }, true},
        {"reports", [](ChartHub& h) { h.report(); }, true},
        {"ZonesChart", [](ChartHub& h) { h.draw(ZonesChart); }, true},
    };
    for (const Form& form : forms) {
        SCOPED_TRACE(form.name);
        ChartHub hub;
        hub.store = chartStore({hrPool()});
        // After this drawing both laps hold 18 in AvgStrokes, so a form that settles them again
        // finds nothing to write. Without it, the first run of a lap form would have a reason to
        // change the generation.
        hub.chart();  // settles the laps
        const std::uint64_t settled = hub.store.generation();
        form.draw(hub);
        EXPECT_EQ(hub.store.generation(), settled);

        // The last part of the key is the log's place within the day, counted from 0. Sets are
        // counted from 1 and the laps in LapDur from 0, so set(1)->LapDur[1] is the second lap of
        // the first set.
        Log* log = hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0});
        log->set(1)->LapDur[1].AvgStrokes = 3;
        // Read after the lap is written, so that whatever the mutable access and the write do to
        // the generation is already counted, and a later difference can only come from the form.
        const std::uint64_t unsettled = hub.store.generation();
        form.draw(hub);
        const bool writes = form.chartsLaps;
        EXPECT_EQ(hub.store.generation() != unsettled, writes);
        // The const overload is used to look at the lap, so the check itself does not go through
        // the mutable access. A form that builds the lap series has put 18 back over the 3; the
        // others leave the 3.
        EXPECT_EQ(std::as_const(hub.store)
                      .log({kChartDay.year(), kChartDay.dayOfYear(), 0})
                      ->set(1)
                      ->LapDur[1]
                      .AvgStrokes,
                  writes ? 18 : 3);
    }
}

// Chart() again with nothing changed, or with a zoomed chart between, draws from the
// window's lap series without building them; a lap written, the other unit, another user or a
// zones chart between has them built again. Either way they equal a first drawing's.
TEST_F(SessionChartPartTest, TheSeriesOfTheLogAsItStandsAreDrawnAgainUnbuilt) {
    // kept tells whether the second chart() may go on using the series of the first. The zoomed
    // chart reads them and leaves them valid, while the zones chart refills the same eight vectors
    // for its own drawing, so they must be built anew after it.
    const struct {
        const char* name;
        std::function<void(ChartHub&)> between;
        bool kept;
    } cases[] = {
        {"nothing", [](ChartHub&) {}, true},
        {"the zoomed chart", [](ChartHub& h) { h.chart1(); }, true},
        {"a lap written",
         [](ChartHub& h) {
             h.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0})->set(1)->LapDur[0].LapSecs =
                 40;
         },
         false},
        {"the other unit", [](ChartHub& h) { h.Metric = false; }, false},
        {"another user", [](ChartHub& h) { h.UserNumber = 2; }, false},
        {"the zones chart", [](ChartHub& h) { h.draw(ZonesChart); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ChartHub hub;
        hub.store = chartStore({hrPool()});
        hub.chart();
        // The buffer's address tells kept series from rebuilt ones. Comparing values could not,
        // since building an unchanged log again gives the same numbers.
        const double* before = hub.series[1].data();
        c.between(hub);
        // Narrowing the view first shows that chart() resets the zoom to 1.0 on both paths, also
        // when it skips building the series.
        hub.viewport.setViewPortWidth(0.5);
        hub.chart();
        EXPECT_EQ(hub.series[1].data() == before, c.kept);
        EXPECT_EQ(hub.viewport.getViewPortWidth(), 1.0);
        // As a window drawing the log for the first time has them.
        ChartHub fresh;
        // The store is copied after the change, and unit and user are taken over too, so the new
        // hub draws from the same input with no earlier series to reuse. For the other user
        // nothing is drawn, and the series are empty on both sides.
        fresh.store = hub.store;
        fresh.Metric = hub.Metric;
        fresh.UserNumber = hub.UserNumber;
        fresh.chart();
        for (int k = 0; k < 8; ++k) {
            EXPECT_EQ(hub.series[k], fresh.series[k]) << k;
        }
        // Drawn again, whether from the kept series or from new ones.
        const int lapCharts = hub.window.lapCharts;
        // Reusing the series must not skip the drawing itself: the count goes up by what a first
        // drawing shows, which is 1, or 0 for the other user.
        hub.chart();
        EXPECT_EQ(hub.window.lapCharts, lapCharts + fresh.window.lapCharts);
    }
}

// The other forms on the same state: the layer boxes' redraw and the report's picture.
TEST_F(SessionChartPartTest, TheSecondViewRedrawsOnlyTheSetsCanvas) {
    ChartHub hub;
    hub.store = chartStore({hrPool()});
    // Any width other than 1.0 will do here; that it survives shows that chart2() leaves the zoom
    // alone, where chart() would put it back.
    hub.viewport.setViewPortWidth(0.25);
    hub.chart2();
    EXPECT_EQ(hub.window.logCharts, 1);
    EXPECT_EQ(hub.window.lapCharts, 0);
    EXPECT_TRUE(hub.window.calls.empty());  // no zoom controls reset
    EXPECT_TRUE(hub.LapChartIsZoomed);
    EXPECT_EQ(hub.viewport.getViewPortWidth(), 0.25);
    for (const std::vector<double>& s : hub.series) {
        EXPECT_EQ(s, std::vector<double>{1});
    }
    EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
    ASSERT_TRUE(hub.mImageMapHandlerLog);
    // The label is the first numbered text, a space and 1, with the space written as %20 in the
    // map.
    EXPECT_TRUE(hub.ImageMapStringLog.text().contains(QStringLiteral("xLabel=t0%201")));
}

TEST_F(SessionChartPartTest, FailedGuardsDrawAndKeepNothing) {
    Log deleted = hrPool();
    deleted.Edited = QStringLiteral("deleted");
    struct Case {
        const char* name;
        Store store;
        QDate day;
        int reallog;
    };
    // Not const, because each store is moved into its hub below. The last case has a single log at
    // place 0 and asks for place 1; in the user case the log belongs to user 2 while the hub stays
    // at user 1.
    Case cases[] = {
        {"no year", chartStore({hrPool()}), kChartDay.addYears(1), 0},
        {"no day", chartStore({hrPool()}), kChartDay.addDays(1), 0},
        {"another user", chartStore({chartLog("Swim", {chartSet("0:01:00", 2, 16)}, 2)}), kChartDay,
         0},
        {"deleted", chartStore({deleted}), kChartDay, 0},
        {"past the day's logs", chartStore({hrPool()}), kChartDay, 1},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChartHub hub;
        hub.store = std::move(c.store);
        hub.drawlogdate = QDateTime(c.day, QTime(9, 0));
        hub.reallog = c.reallog;
        hub.chart2();
        for (int tab : {3, 4}) {
            hub.print(tab);
        }
        hub.report();
        EXPECT_EQ(hub.window.logCharts + hub.window.lapCharts, 0);
        EXPECT_TRUE(hub.window.kept.empty());
        EXPECT_TRUE(hub.window.reported.empty());
        EXPECT_EQ(hub.ImageMapStringLog, QStringLiteral("old sets map"));
        // Still {1}, not empty: unlike chart(), these forms do not clear the window's series
        // before their guards.
        EXPECT_EQ(hub.series[2], std::vector<double>{1});
    }
}

TEST_F(SessionChartPartTest, ThePrintKeepsThePictureOfTheTabItPrints) {
    struct Case {
        const char* type;
        double pool;
        std::vector<std::string> tab3;
        std::vector<std::string> tab4;
    };
    // Tab 3 prints the sets, or the one-bar stopwatch form for a type without "Swim", the empty
    // type included. Tab 4 prints the laps and keeps no picture unless the type is a heart-rate
    // one.
    const Case cases[] = {
        {"Swim", 25, {"sets"}, {}},        {"SwimHR", 25, {"sets"}, {"laps"}},
        {"SwimHR", 0, {"sets"}, {"laps"}},  // no pool needed on paper
        {"Chrono", 25, {"stopwatch"}, {}}, {"HRChrono", 25, {"stopwatch"}, {"laps"}},
        {"", 25, {"stopwatch"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.pool));
        for (int tab : {3, 4}) {
            ChartHub hub;
            hub.store = chartStore({hrPool(QString::fromLatin1(c.type), c.pool)});
            hub.print(tab);
            EXPECT_EQ(hub.window.kept, tab == 3 ? c.tab3 : c.tab4) << tab;
            for (const QSize& size : hub.window.keptSizes) {
                // The paper size is fixed and does not follow the window's 900 x 400 graphs.
                EXPECT_EQ(size, QSize(800, 350));
            }
        }
    }
}

TEST_F(SessionChartPartTest, PrintingLeavesTheWindowsChartsAndLapSeries) {
    ChartHub hub;
    hub.store = chartStore({hrPool()});
    hub.chart();
    const QString setsMap = hub.ImageMapStringLog;
    const QString lapsMap = hub.ImageMapStringLap;
    std::vector<double> series[8];
    std::copy(std::begin(hub.series), std::end(hub.series), std::begin(series));
    // Clearing the strokes that chart() settled gives the laps print something to write, so the
    // last check sees its work and not that of the first drawing.
    hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0})->set(1)->LapDur[0].AvgStrokes = 0;
    for (int tab : {3, 4}) {
        hub.print(tab);
    }
    EXPECT_EQ(hub.window.kept, (std::vector<std::string>{"sets", "laps"}));
    // Both counts are still the 1 from chart() above: printing hands its pictures to
    // keepChartPrintPic and shows nothing on the canvases.
    EXPECT_EQ(hub.window.logCharts, 1);
    EXPECT_EQ(hub.window.lapCharts, 1);
    EXPECT_EQ(hub.ImageMapStringLog, setsMap);
    EXPECT_EQ(hub.ImageMapStringLap, lapsMap);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(hub.series[i], series[i]) << i;
    }
    // The laps form still writes the set's strokes into its laps.
    EXPECT_EQ(
        hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0})->set(1)->LapDur[0].AvgStrokes,
        18);
}

TEST_F(SessionChartPartTest, TheReportsPicturesAreKeptForTheirLogKinds) {
    struct Case {
        const char* type;
        double pool;
        std::vector<std::string> reported;
    };
    // The kinds differ from the print's in two rows: "HRChrono" and the empty type get the sets
    // picture here, where the print gives them the stopwatch one. Only a plain "Chrono" log is
    // reported as a stopwatch.
    const Case cases[] = {
        {"Swim", 25, {"sets"}},
        {"SwimHR", 25, {"sets", "laps"}},
        {"SwimHR", 0, {"sets", "laps"}},  // no pool needed on paper
        {"Chrono", 25, {"stopwatch"}},
        // A heart-rate stopwatch log gets every set measure.
        {"HRChrono", 25, {"sets", "laps"}},
        {"", 25, {"sets"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.pool));
        ChartHub hub;
        hub.store = chartStore({hrPool(QString::fromLatin1(c.type), c.pool)});
        hub.report();
        EXPECT_EQ(hub.window.reported, c.reported);
        for (const QSize& size : hub.window.reportedSizes) {
            EXPECT_EQ(size, QSize(1000, 780));
        }
        // The report has its own picture calls, so neither the print's pictures nor the canvases
        // may change.
        EXPECT_TRUE(hub.window.kept.empty());
        EXPECT_EQ(hub.window.logCharts + hub.window.lapCharts, 0);
    }
}

TEST_F(SessionChartPartTest, TheReportsLapsPictureDrawsTheFilteredTraceAndTheLapsOverTime) {
    ChartHub hub;
    // Pauses before 102, a missing reading before 104; a spike in the second set.
    hub.store = chartStore({chartLog(
        "SwimHR", {chartSet("0:01:33", 3, 17, {30, 31, 32}, {100, 14, 14, 102, 255, 104}, "0:20"),
                   chartSet("0:00:59", 2, 16, {29, 30}, {110, 150, 111, 112}, "0:30")})});
    hub.report();
    ASSERT_EQ(hub.window.reported, (std::vector<std::string>{"sets", "laps"}));
    // Readings are two seconds apart. The two 14s use up 2 and 4 without giving a point, so 102
    // lands at 6. The 255 is dropped without using any time, so 104 follows at 8 and the second
    // set runs from 10 to 16.
    EXPECT_EQ(hub.window.traceTimes, (std::vector<double>{0, 6, 8, 10, 12, 14, 16}));
    // One rate per time; the spike moves the rate halfway to the next plausible reading.
    EXPECT_EQ(hub.window.trace, (std::vector<double>{100, 102, 104, 110, 110, 111, 112}));
    // The first set adds up to 30, 61 and 93. An empty value then breaks the line between the
    // sets, and the second set starts after the 20 seconds of rest, at 113, which gives 142 and
    // 172.
    EXPECT_EQ(hub.window.lapTimes, (std::vector<double>{30, 61, 93, chartkit::kNoValue, 142, 172}));
    // The laps carry their set's strokes; the window's own series and maps stay.
    const Log* log = hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0});
    EXPECT_EQ(log->set(1)->LapDur[2].AvgStrokes, 17);
    EXPECT_EQ(log->set(2)->LapDur[0].AvgStrokes, 16);
    for (const std::vector<double>& series : hub.series) {
        EXPECT_EQ(series, std::vector<double>{1});
    }
    EXPECT_EQ(hub.ImageMapStringLog, QStringLiteral("old sets map"));
    EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
}

TEST_F(SessionChartPartTest, TheReportsLapsPictureTakesItsRandomStepsFromTheGivenDraw) {
    ChartHub hub;
    hub.store = chartStore({chartLog(
        "SwimHR",
        {chartSet("0:01:00", 2, 16, {30, 30}, {100, 100, 130, 130, 130, 130, 130, 130}, "0:20")})});
    std::vector<int> draws;
    // Returning lo + 1 gives a fixed result that differs from the hub's default draw, which
    // returns lo; the recorded upper bounds show how often and with which limit the draw was
    // asked.
    hub.report([&draws](int lo, int hi) {
        draws.push_back(hi);
        return lo + 1;
    });
    // The jump from 100 to 130 is spread over the following readings: two steps of 14 give 114 and
    // 128, then the reading of 130 is taken as it is. That makes two draws, and the trace still
    // has one value for each of the eight readings.
    EXPECT_EQ(hub.window.trace, (std::vector<double>{100, 100, 114, 128, 130, 130, 130, 130}));
    EXPECT_EQ(draws, (std::vector<int>{2, 2}));
}

// The zones charts on the same state: the canvas's two forms and the print picture.
struct ZonesForm {
    const char* name;
    void (*draw)(SessionChartPart&);
    bool onCanvas;
};
const ZonesForm kZonesForms[] = {
    {"ZonesChart", ZonesChart, true},
    {"ZonesChart1", ZonesChart1, true},
    {"ZonesChartPrint", ZonesChartPrint, false},
};

TEST_F(SessionChartPartTest, ZonesChartsResetTheLapsCanvasEvenWhenNothingIsDrawn) {
    Log deleted = hrPool();
    // Upper case here and lower case in the guards test above: the mark counts in either spelling.
    deleted.Edited = QStringLiteral("DELETED");
    struct Case {
        const char* name;
        Log log;
        int UserNumber;
        QDate day;
    };
    // Each case fails one condition and keeps the rest valid. The print form is held to the same
    // resets as the canvas forms, so even a print that draws nothing clears the window's lap
    // series.
    const Case cases[] = {
        {"another user", hrPool(), 2, kChartDay},
        {"deleted", deleted, 1, kChartDay},
        {"no heart rate", hrPool(QStringLiteral("Swim")), 1, kChartDay},
        {"stopwatch", hrPool(QStringLiteral("Chrono")), 1, kChartDay},
        {"no day", hrPool(), 1, kChartDay.addDays(1)},
    };
    for (const ZonesForm& form : kZonesForms) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(form.name) + " " + c.name);
            ChartHub hub;
            hub.store = chartStore({c.log});
            hub.UserNumber = c.UserNumber;
            hub.drawlogdate = QDateTime(c.day, QTime(9, 0));
            hub.viewport.setViewPortWidth(0.1);
            hub.draw(form.draw);
            EXPECT_FALSE(hub.LapChartIsZoomed);
            EXPECT_EQ(hub.viewport.getViewPortWidth(), 1.0);
            EXPECT_EQ(hub.viewport.getZoomOutWidthLimit(), 0.8);
            // The view port of a new hub has no plot area, and the reset does not give it one;
            // that takes a chart drawn on the canvas.
            EXPECT_TRUE(hub.viewport.plotArea().isNull());
            EXPECT_EQ(hub.window.calls, std::vector<std::string>{"resetZoomControls"});
            for (const std::vector<double>& series : hub.series) {
                EXPECT_TRUE(series.empty());
            }
            EXPECT_EQ(hub.window.lapCharts + hub.window.zonePrints, 0);
            EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
        }
    }
}

TEST_F(SessionChartPartTest, ZonesChartsDrawHeartRateLogsOfAnyPoolAndRefillTheSeries) {
    // The second log has no pool length, which would keep chart() from drawing its laps; the zones
    // charts take it all the same.
    const Log logs[] = {hrPool(), hrPool(QStringLiteral("hrchrono"), 0)};
    for (const ZonesForm& form : kZonesForms) {
        for (const Log& log : logs) {
            SCOPED_TRACE(std::string(form.name) + " " + log.LogType.toStdString());
            ChartHub hub;
            hub.store = chartStore({log});
            hub.draw(form.draw);
            EXPECT_EQ(hub.window.lapCharts, form.onCanvas ? 1 : 0);
            EXPECT_EQ(hub.window.zonePrints, form.onCanvas ? 0 : 1);
            EXPECT_EQ(hub.window.logCharts, 0);
            // Checked for the print form as well: it refills the window's own series, whereas
            // ChartPrint and the reports leave them as they were.
            EXPECT_EQ(hub.series[0], (std::vector<double>{120, 130}));  // HeartRateValues
            EXPECT_EQ(hub.series[1], (std::vector<double>{0, 2}));      // HeartRateTimeValues
            EXPECT_EQ(hub.series[2], (std::vector<double>{30, 62}));    // CumulativeLapTimes
            EXPECT_EQ(hub.store.log({kChartDay.year(), kChartDay.dayOfYear(), 0})
                          ->set(1)
                          ->LapDur[1]
                          .AvgStrokes,
                      18);
            if (form.onCanvas) {
                ASSERT_TRUE(hub.mImageMapHandlerLap);
                EXPECT_FALSE(hub.mImageMapHandlerLap->hotSpots().empty());
                EXPECT_EQ(hub.mImageMapHandlerLap->hotSpots().size(),
                          chartkit::parseImageMap(hub.ImageMapStringLap).size());
                // The zones chart has its own margins: 900 x 400 less 90 and 60 gives 810 x 340 at
                // (65, 30), not the laps chart's area.
                EXPECT_EQ(hub.viewport.plotArea(), QRect(65, 30, 900 - 90, 400 - 60));
            } else {
                // The print picture leaves the canvas's map and its view port's metrics.
                EXPECT_EQ(hub.ImageMapStringLap, QStringLiteral("old laps map"));
                EXPECT_TRUE(hub.viewport.plotArea().isNull());
            }
        }
    }
}

TEST_F(SessionChartPartTest, OnlyTheSecondZonesViewDrawsALogWithoutLapsOrSamples) {
    for (const ZonesForm& form : kZonesForms) {
        SCOPED_TRACE(form.name);
        ChartHub hub;
        // A set with a duration and a rest but no laps, strokes or readings. The log passes the
        // checks on user, type and day, so what stops the other two forms is the lack of data.
        hub.store = chartStore({chartLog("SwimHR", {chartSet("0:01:00", 0, 0, {}, {}, "0:30")})});
        hub.draw(form.draw);
        // The forms are told apart by their function pointer, so renaming an entry in the table
        // does not affect the expectation.
        const bool second = form.draw == ZonesChart1;
        EXPECT_EQ(hub.window.lapCharts + hub.window.zonePrints, second ? 1 : 0);
        // Its metrics are those of the plot area it ends with, the first one.
        EXPECT_EQ(hub.viewport.plotArea(), second ? QRect(198, 40, 900 - 370, 400 - 60) : QRect());
    }
}

}  // namespace
}  // namespace lanewise::charts
