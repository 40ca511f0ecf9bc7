// The progress, technique and monthly totals charts on ten years of heavy use (the store of
// TenYearStore.h): each step as the window runs it, collecting, building, rendering the
// picture and making the hot-spot map and handler. Each figure is also given as a share of
// a 16 ms frame; the monthly chart matters most, since every totals tip redraws it.

#include "TenYearStore.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "charts/trends/TrendChartsPart.h"
#include "platform/chartkit/ChartPainter.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <chrono>
#include <cstdlib>

using namespace lanewise;

namespace {

constexpr double kFrameSeconds = 0.016;

class BenchWindow : public charts::TrendChartsWindow {
public:
    bool smoothed = false;
    QImage picture;

    charts::LayerBoxes layerBoxes() override { return {}; }
    bool smoothingOn() override { return smoothed; }
    bool smoothingOff() override { return !smoothed; }
    QString strokeFilterText() override { return {}; }
    QSize logGraphSize() override { return kCanvas; }
    QSize progressGraphSize() override { return kCanvas; }
    QSize techniqueGraphSize() override { return kCanvas; }
    QSize totalsGraphSize() override { return kCanvas; }
    void resetZoomControls() override {}
    void showProgressChart(const chartkit::XYChart& c) override { show(c); }
    void showTechniqueChart(const chartkit::XYChart& c) override { show(c); }
    void showMonthChart(const chartkit::XYChart& c) override { show(c); }
    void keepChartPrintPic(const chartkit::XYChart& c) override { show(c); }
    void keepRptTotalsPic(const chartkit::XYChart& c) override { show(c); }

private:
    static constexpr QSize kCanvas{1000, 500};
    void show(const chartkit::XYChart& c) { picture = chartkit::makeChartPicture(c); }
};

struct Charts {
    Store store = bench::tenYearStore();
    int user = 1;
    bool metric = true;
    int year = bench::kFirstYear + bench::kYears - 1;
    chartkit::ViewPort viewport1;
    chartkit::ViewPort viewport2;
    QString mapProg, mapTech, mapTotal;
    std::optional<chartkit::ImageMapHandler> handlerProg, handlerTech, handlerTotal;
    BenchWindow window;

    charts::TrendChartsPart part() {
        return {{store, user, metric, year, viewport1, viewport2, mapProg, handlerProg, mapTech,
                 handlerTech, mapTotal, handlerTotal},
                window};
    }
};

Charts& charts() {
    static Charts c;
    return c;
}

template <typename Step>
void runChart(benchmark::State& state, Step step, bool smoothed = false) {
    Charts& c = charts();
    c.window.smoothed = smoothed;
    charts::TrendChartsPart part = c.part();
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step(part);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        benchmark::DoNotOptimize(c.window.picture);
    }
    state.counters["frames"] = seconds / double(state.iterations()) / kFrameSeconds;
}

void ProgressChartRaw(benchmark::State& state) {
    runChart(state, charts::ProgressChart);
}
void ProgressChartSmoothed(benchmark::State& state) {
    runChart(state, charts::ProgressChart, true);
}
void TechniqueChartRaw(benchmark::State& state) {
    runChart(state, charts::TechniqueChart);
}
void TechniqueChartSmoothed(benchmark::State& state) {
    runChart(state, charts::TechniqueChart, true);
}
void MonthChart(benchmark::State& state) {
    runChart(state, charts::MonthChart);
}
void MonthPrint(benchmark::State& state) {
    runChart(state, charts::MonthPrint);
}

BENCHMARK(ProgressChartRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(ProgressChartSmoothed)->Unit(benchmark::kMillisecond);
BENCHMARK(TechniqueChartRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(TechniqueChartSmoothed)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthChart)->Unit(benchmark::kMillisecond);
BENCHMARK(MonthPrint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    setActiveLanguageTree(nullptr);
    return 0;
}
