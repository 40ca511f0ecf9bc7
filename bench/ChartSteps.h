#pragma once
// What the chart benchmarks share: the window sink that keeps each picture and the time spent
// drawing it, the five benchmarks of a step (the step, its floor, its literal floor, its drawing
// alone and its floor's drawing alone), and the program around them (a headless Qt, the language
// table, the frame reporter).

#include "FrameReport.h"
#include "Measured.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "charts/session/SessionChartPart.h"
#include "platform/chartkit/ChartPainter.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

namespace lanewise::bench {

// Keeps each picture and the time spent drawing it (laying it out too, when handed the
// chart rather than its layout). In floor mode each chart is drawn as its floor instead, so
// a step's floor does all the step's other work too. Anew, each picture is painted whole, as
// a user's new day, filter or zoom paints it: a step run again on the same data would
// otherwise be the last picture's pixels, copied.
class ChartSink {
public:
    QImage picture;
    bool floorOnly = false;
    bool anew = true;
    double drawSeconds = 0;
    // Where each chart shown is kept for the step's literal floor, while set.
    std::vector<LiteralChart>* literal = nullptr;

    void show(const chartkit::XYChart& c) {
        const auto start = std::chrono::steady_clock::now();
        const chartkit::ChartLayout layout = c.layout();
        addShow(layout, start);
    }

    void show(const chartkit::ChartLayout& layout) {
        addShow(layout, std::chrono::steady_clock::now());
    }

private:
    void addShow(const chartkit::ChartLayout& layout, std::chrono::steady_clock::time_point start) {
        if (literal) {
            literal->push_back(literalChart(layout));
        }
        if (floorOnly) {
            picture = floorPicture(layout);
        } else {
            chartkit::PaintRules rules;
            rules.repaintChangedSeries = !anew;
            picture = chartkit::makeChartPicture(layout, rules);
        }
        drawSeconds +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
};

inline constexpr QSize kChartCanvas{1000, 500};

// The session chart's window: both canvases at the benchmark's size, every picture kept by
// the sink.
class SessionSink : public charts::SessionChartWindow, public ChartSink {
public:
    charts::LayerBoxes layerBoxes() override { return {}; }
    bool smoothingOn() override { return false; }
    QSize logGraphSize() override { return kChartCanvas; }
    QSize lapGraphSize() override { return kChartCanvas; }
    int screenWidth() override { return 1920; }
    void resetZoomControls() override {}
    void showLogChart(const chartkit::XYChart& c) override { show(c); }
    void showLapChart(const chartkit::XYChart&, const chartkit::ChartLayout& l) override {
        show(l);
    }
    void keepChartPrintPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptLogPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptLapPic(const chartkit::XYChart& c) override { show(c); }
    void keepZonePrint(const chartkit::XYChart& c) override { show(c); }
};

// The main window's state the session charts read and write, for one store and shown day.
struct SessionCharts {
    Store store;
    QDateTime drawlogdate;
    int reallog = 0;
    int user = 1;
    bool metric = true;
    bool zoomed = false;
    chartkit::ViewPort viewport;
    chartkit::ImageMapText mapLog, mapLap;
    std::optional<chartkit::ImageMapHandler> handlerLog, handlerLap;
    std::vector<double> series[8];
    std::optional<LapSeriesSource> lapSeriesSource;
    SessionSink window;

    SessionCharts(Store s, QDateTime shown) : store(std::move(s)), drawlogdate(std::move(shown)) {}

    charts::SessionChartPart part() {
        return {{store,      drawlogdate, reallog,
                 user,       metric,      charts::HeartRateZones{},
                 zoomed,     viewport,    mapLog,
                 handlerLog, mapLap,      handlerLap,
                 series[0],  series[1],   series[2],
                 series[3],  series[4],   series[5],
                 series[6],  series[7],   lapSeriesSource},
                window};
    }
};

// The drawing alone: the time the step spends on its pictures, or on their floors.
inline void timeDraw(benchmark::State& state, ChartSink& sink, const std::function<void()>& step,
                     bool floor) {
    sink.floorOnly = floor;
    for (auto _ : state) {
        sink.drawSeconds = 0;
        step();
        state.SetIterationTime(sink.drawSeconds);
    }
    sink.floorOnly = false;
}

// The step; its floor, the step itself (collecting, building and making its hot-spot handler)
// with each chart drawn as a 1 px polyline of its points, so both do the same work but the
// drawing; its literal floor, those polylines alone; and the drawing alone of each. A step
// that moves on from its last picture at each run, as a pan does, is painted from that
// picture where the chart kit can (`anew` false).
inline void registerChartStep(const std::string& name, ChartSink& sink, std::function<void()> step,
                              bool anew = true) {
    benchmark::RegisterBenchmark(name.c_str(), [&sink, step, anew](benchmark::State& s) {
        sink.anew = anew;
        for (auto _ : s) {
            step();
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/floor").c_str(), [&sink, step](benchmark::State& s) {
        sink.floorOnly = true;
        for (auto _ : s) {
            step();
        }
        sink.floorOnly = false;
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/literal").c_str(), [&sink, step](benchmark::State& s) {
        LiteralFloor floor;
        sink.literal = &floor.charts;
        step();
        sink.literal = nullptr;
        floor.prepare();
        for (auto _ : s) {
            floor.draw();
            benchmark::DoNotOptimize(floor.picture());
        }
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((name + "/draw").c_str(),
                                 [&sink, step, anew](benchmark::State& s) {
                                     sink.anew = anew;
                                     timeDraw(s, sink, step, false);
                                 })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(
        (name + "/draw/floor").c_str(),
        [&sink, step](benchmark::State& s) { timeDraw(s, sink, step, true); })
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
}

// A chart benchmark program: headless Qt, the built language table, the steps that
// registerSteps registers (false stops the run), then each step's frames and ratios, each held
// to a frame and, where floorsAim is above 0, to that many floors.
inline int runChartBenchmarks(int argc, char** argv, const std::function<bool()>& registerSteps,
                              double floorsAim = 0) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    const auto load = loadLanguageTable(
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"),
        kFirstLanguageColumn);
    if (!load) {
        return 1;
    }
    LanguageTree tree = load->tree;
    setActiveLanguageTree(&tree);
    benchmark::Initialize(&argc, argv);
    if (!registerSteps()) {
        setActiveLanguageTree(nullptr);
        return 1;
    }
    FrameReporter reporter;
    runMeasuredBenchmarks(&reporter);
    reporter.printSteps(floorsAim);
    setActiveLanguageTree(nullptr);
    return exitStatus();
}

}  // namespace lanewise::bench
