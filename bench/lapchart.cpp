// The lap chart as a pan redraws it: the zoomed chart of a 3-hour heart-rate session drawn
// again at every drag step, as the window runs it (copying the window's lap series, building,
// rendering the picture and making the hot-spot handler), with all five measures shown. It
// prints its time, its frames of 16 ms, its ratio to the floor and its drawing alone against
// the floor's (FrameReport.h); the aim is one frame.

#include "ChartSteps.h"
#include "ThreeHourLog.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "charts/session/SessionChartPart.h"
#include "platform/chartkit/ChartPainter.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

using namespace lanewise;

namespace {

const QDate kDay(2024, 3, 5);
constexpr int kDays = 8;

// Three hours in a pool: 12 sets of 15 minutes, 30 laps of 30 s each, half a minute's rest,
// a heart-rate sample every 2 s.
Store threeHourStore() {
    Log log;
    log.User = 1;
    log.LogTime = QStringLiteral("06:00:00");
    log.LogType = QStringLiteral("SwimHR");
    log.mPool = 25.0;
    log.TotalDuration = QStringLiteral("03:05:30");
    log.OriginalDuration = log.TotalDuration;
    log.TotalLengths = 360;
    log.Edited = QStringLiteral("New");
    for (int s = 0; s < 12; ++s) {
        Set& set = log.addSet();
        set.Duration = QStringLiteral("00:15:00");
        set.RestTime = QStringLiteral("0:30");
        set.Strokes = 14 + s % 5;
        set.Laps = 30;
        set.mPoolLength = log.mPool;
        set.StrokeType = QStringLiteral("Free");
        for (int l = 0; l < 30; ++l) {
            LapTimes lap;
            lap.LapSecs = 29.0 + (l % 5) * 0.5;
            lap.Strokes = 14 + l % 6;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
        }
        for (int i = 0; i < 450; ++i) {
            set.HeartRate.push_back(HeartRate{110 + (i * 7 + s * 3) % 60});
        }
        set.Calk = log.CalK();
    }
    Store store;
    store.addLog(kDay, std::move(log));
    return store;
}

// The benchmarks' three-hour swim on each of kDays days from kDay, its heart rate some beats
// higher each day, so that no two days' charts share their scales.
Store threeHourDays() {
    Store store;
    for (int day = 0; day < kDays; ++day) {
        Log log = bench::threeHourHeartRateLog();
        for (const auto [number, set] : log.storedSets()) {
            for (HeartRate& beat : set->HeartRate) {
                beat.HR += 9 * day;
            }
        }
        store.addLog(kDay.addDays(day), std::move(log));
    }
    return store;
}

using LapChart = bench::SessionCharts;

LapChart& lapChart() {
    static LapChart c = [] {
        LapChart made(threeHourStore(), QDateTime(kDay, QTime(6, 0)));
        // The session chart fills the window's lap series the lap chart reads.
        charts::SessionChartPart part = made.part();
        charts::Chart(part);
        return made;
    }();
    return c;
}

// A quarter of the session and the middle of the scales shown, moved a little each time.
void pan(LapChart& c, int step) {
    chartkit::ViewPort& v = c.viewport;
    v.setViewPortLeft(0.3 + 0.001 * (step % 100));
    v.setViewPortWidth(0.25);
    v.setViewPortTop(0.2 + 0.001 * (step % 50));
    v.setViewPortHeight(0.6);
    charts::SessionChartPart part = c.part();
    charts::Chart1(part);
}

bool registerSteps() {
    LapChart& c = lapChart();
    // A pan of nothing would time only the checks.
    if (c.series[1].size() != 12 * 450 || !c.handlerLap) {
        std::fprintf(stderr, "the session chart left no lap series to pan over\n");
        return false;
    }
    // The day's laps chart as a press on a day draws it: its series built from the log, the
    // chart laid out and painted afresh, each day's after the others' (more days than the
    // painter keeps the layers or pictures of).
    static LapChart days(threeHourDays(), QDateTime(kDay, QTime(6, 0)));
    auto day = std::make_shared<int>(0);
    bench::registerChartStep("LapChartOfTheDay/3h", days.window, [day] {
        days.drawlogdate = QDateTime(kDay.addDays(++*day % kDays), QTime(6, 0));
        charts::SessionChartPart part = days.part();
        charts::Chart(part);
    });
    auto drag = std::make_shared<int>(0);
    bench::registerChartStep(
        "LapZoomedPan/3h", c.window, [&c, drag] { pan(c, ++*drag); }, false);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    return bench::runChartBenchmarks(argc, argv, registerSteps);
}
