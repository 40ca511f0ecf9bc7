// Every chart step of the main window on ten years of a family's swims (the store of
// TenYearStore.h): the sets and laps charts of one session, and the progress, technique
// and monthly totals charts over the whole store, each as the window runs it (collecting,
// building, rendering the picture and making the hot-spot handler). The session charts
// also run on a session of 3,650 laps. Each step prints its time, its frames of 16 ms and
// its ratio to the floor (FrameReport.h); the aim is one frame and three floors at most.

#include "ChartSteps.h"
#include "TenYearStore.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "charts/session/SessionChartPart.h"
#include "charts/trends/DaySeries.h"
#include "charts/trends/TrendChartsPart.h"
#include "loglists/SummaryTotals.h"
#include "platform/chartkit/ChartPainter.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

using namespace lanewise;

namespace {

constexpr QSize kCanvas = bench::kChartCanvas;
const QDateTime kShownDay(QDate(bench::kFirstYear, 1, 1), QTime(7, 0));

using bench::ChartSink;

class TrendWindow : public charts::TrendChartsWindow, public ChartSink {
public:
    bool smoothed = false;

    charts::LayerBoxes layerBoxes() override { return {}; }
    bool smoothingOn() override { return smoothed; }
    bool smoothingOff() override { return !smoothed; }
    QString strokeFilterText() override { return {}; }
    QSize logGraphSize() override { return kCanvas; }
    QSize progressGraphSize() override { return kCanvas; }
    QSize techniqueGraphSize() override { return kCanvas; }
    QSize totalsGraphSize() override { return kCanvas; }
    void resetZoomControls() override {}
    void showProgressChart(const chartkit::ChartLayout& c) override { show(c); }
    void showTechniqueChart(const chartkit::ChartLayout& c) override { show(c); }
    void showMonthChart(const chartkit::ChartLayout& c) override { show(c); }
    void wipeMonthChartTip() override {}
    void keepChartPrintPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptTotalsPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptProgPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptTechPic(const chartkit::XYChart& c) override { show(c); }
};

// One session of 10 sets of 365 laps, each lap with a heart-rate sample.
Store longSessionStore() {
    Store store;
    Log log;
    log.User = 1;
    log.LogTime = QStringLiteral("07:00:00");
    log.LogType = QStringLiteral("SwimHR");
    log.mPool = 25.0;
    log.TotalDuration = QStringLiteral("05:10:00");
    log.OriginalDuration = log.TotalDuration;
    log.Calories = 2400;
    log.TotalLengths = 3650;
    log.Version = 12;
    log.Edited = QStringLiteral("New");
    for (int s = 0; s < 10; ++s) {
        Set& set = log.addSet();
        set.Duration = QStringLiteral("00:30:%1").arg(10 + s * 3);
        set.Strokes = 14 + s % 6;
        set.Laps = 365;
        set.mPoolLength = log.mPool;
        set.StrokeType = QStringLiteral("Free");
        set.RestTime = QStringLiteral("0:30");
        set.settype = QStringLiteral("Interval");
        set.avgHR = 132;
        set.maxHR = 148;
        set.minHR = 118;
        for (int l = 0; l < 365; ++l) {
            LapTimes lap;
            lap.LapSecs = 30.0 + (l % 16) * 0.125 + s;
            lap.Strokes = 14 + l % 5;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
            set.HeartRate.push_back(HeartRate{118 + (l * 7 + s) % 30});
        }
        set.Calk = log.CalK();
    }
    store.addLog(bench::kFirstYear, 1, std::move(log));
    return store;
}

struct TrendCharts {
    Store store = bench::tenYearStore();
    int user = 1;
    bool metric = true;
    int year = bench::kFirstYear + bench::kYears - 1;
    chartkit::ViewPort viewport1;
    chartkit::ViewPort viewport2;
    chartkit::ImageMapText mapProg, mapTech, mapTotal;
    std::optional<chartkit::ImageMapHandler> handlerProg, handlerTech, handlerTotal;
    TrendWindow window;

    charts::TrendChartsPart part() {
        return {{store, user, metric, year, viewport1, viewport2, mapProg, handlerProg, mapTech,
                 handlerTech, mapTotal, handlerTotal},
                window};
    }
};

using bench::SessionCharts;

TrendCharts& trendCharts() {
    static TrendCharts c;
    return c;
}

SessionCharts& sessionCharts(bool longSession) {
    static SessionCharts day(bench::tenYearStore(), kShownDay);
    static SessionCharts laps(longSessionStore(), kShownDay);
    return longSession ? laps : day;
}

bool registerSteps() {
    for (const bool longSession : {false, true}) {
        SessionCharts& c = sessionCharts(longSession);
        bench::registerChartStep(longSession ? "SetsAndLaps/3650laps" : "SetsAndLaps", c.window,
                                 [&c] {
                                     charts::SessionChartPart part = c.part();
                                     charts::Chart(part);
                                 });
    }
    TrendCharts& t = trendCharts();
    struct Trend {
        const char* name;
        void (*step)(charts::TrendChartsPart&);
        bool smoothed;
    };
    for (const Trend& trend : {Trend{"ProgressRaw", charts::ProgressChart, false},
                               Trend{"ProgressSmoothed", charts::ProgressChart, true},
                               Trend{"TechniqueRaw", charts::TechniqueChart, false},
                               Trend{"TechniqueSmoothed", charts::TechniqueChart, true},
                               Trend{"Monthly", charts::MonthChart, false},
                               Trend{"MonthlyPrint", charts::MonthPrint, false}}) {
        bench::registerChartStep(trend.name, t.window, [&t, trend] {
            t.window.smoothed = trend.smoothed;
            charts::TrendChartsPart part = t.part();
            trend.step(part);
        });
    }
    // What the progress and technique charts and the summary gather from the store, apart.
    benchmark::RegisterBenchmark("Collect/DailyVolume", [&t](benchmark::State& s) {
        for (auto _ : s) {
            benchmark::DoNotOptimize(charts::collectDailyVolume(t.store, {t.user, {}, t.metric}));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Collect/DailyTechnique", [&t](benchmark::State& s) {
        for (auto _ : s) {
            benchmark::DoNotOptimize(
                charts::collectDailyTechnique(t.store, {t.user, {}, t.metric}));
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Collect/FindMax", [&t](benchmark::State& s) {
        for (auto _ : s) {
            benchmark::DoNotOptimize(
                loglists::FindMax(t.store, t.user, t.metric, QDate(bench::kFirstYear, 6, 1)));
        }
    })->Unit(benchmark::kMillisecond);
    // A pan redraws the zoomed chart at every drag step: a tenth of the ten years and the
    // middle of the scales shown, moved a little each time.
    struct Pan {
        const char* name;
        void (*step)(charts::TrendChartsPart&);
        chartkit::ViewPort TrendCharts::*viewport;
    };
    for (const Pan& pan :
         {Pan{"ProgressZoomedPan", charts::ProgressChart1, &TrendCharts::viewport1},
          Pan{"TechniqueZoomedPan", charts::TechniqueChart1, &TrendCharts::viewport2}}) {
        auto drag = std::make_shared<int>(0);
        bench::registerChartStep(
            pan.name, t.window,
            [&t, pan, drag] {
                chartkit::ViewPort& v = t.*pan.viewport;
                v.setViewPortLeft(0.4 + 0.001 * (++*drag % 100));
                v.setViewPortWidth(0.1);
                v.setViewPortTop(0.2);
                v.setViewPortHeight(0.6);
                t.window.smoothed = false;
                charts::TrendChartsPart part = t.part();
                pan.step(part);
            },
            false);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runChartBenchmarks(argc, argv, registerSteps, 3);
}
