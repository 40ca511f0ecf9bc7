// The start's own work with ten years of heavy use (TenYearStore.h) against an empty store,
// in one run: the master log read, the summary totals, the master log written back (which
// leaves a file holding the same bytes as it is), and the progress, technique and monthly
// totals charts drawn with their hot spots. The aim is a ten-year start within 1.5 times an
// empty one.

#include "FrameReport.h"
#include "TenYearStore.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"
#include "charts/trends/TrendChartsPart.h"
#include "loglists/SummaryTotals.h"
#include "platform/Files.h"
#include "platform/chartkit/ChartPainter.h"
#include "store/MasterLogGuard.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

using namespace lanewise;

namespace {

constexpr QSize kCanvas{1000, 500};

class Window : public charts::TrendChartsWindow {
public:
    QImage picture;

    charts::LayerBoxes layerBoxes() override { return {}; }
    bool smoothingOn() override { return false; }
    bool smoothingOff() override { return true; }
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
    void show(const chartkit::XYChart& c) { picture = chartkit::makeChartPicture(c); }
};

// What the main window holds of the start's work.
struct Hub {
    Store yeararray;
    MasterLogGuard guard;
    int UserNumber = 1;
    bool Metric = true;
    int Year = bench::kFirstYear + bench::kYears - 1;
    chartkit::ViewPort viewport1, viewport2;
    chartkit::ImageMapText prog, tech, total;
    std::optional<chartkit::ImageMapHandler> handlerProg, handlerTech, handlerTotal;
    Window window;

    void start(const QString& member) {
        masterlog::LoadResult loaded = masterlog::load(member);
        guard.noteLoad(loaded);
        yeararray = std::move(loaded.store);
        benchmark::DoNotOptimize(
            loglists::FindMax(yeararray, UserNumber, Metric, QDate(2024, 6, 1)));
        benchmark::DoNotOptimize(masterlog::save(yeararray, member, Metric, guard).ok());
        charts::TrendChartsPart part{{yeararray, UserNumber, Metric, Year, viewport1, viewport2,
                                      prog, handlerProg, tech, handlerTech, total, handlerTotal},
                                     window};
        charts::ProgressChart(part);
        charts::TechniqueChart(part);
        charts::MonthChart(part);
    }
};

// The ten years are the plain master log; the empty store is a club member's without a file.
const QString kEmptyMember = QStringLiteral("Empty");

void Start(benchmark::State& state, const QString& member) {
    Hub hub;
    for (auto _ : state) {
        hub.start(member);
    }
    state.counters["logs"] = hub.yeararray.logCount();
}
BENCHMARK_CAPTURE(Start, TenYears, QString())->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Start, Empty, kEmptyMember)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // A data folder of the benchmark's own.
    QTemporaryDir home;
    qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
    QGuiApplication app(argc, argv);
    const auto load = loadLanguageTable(
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"),
        kFirstLanguageColumn);
    if (!load) {
        return 1;
    }
    LanguageTree tree = load->tree;
    setActiveLanguageTree(&tree);
    ensureDataFolder();
    {
        MasterLogGuard guard;
        if (!masterlog::save(bench::tenYearStore(), QString(), true, guard).ok()) {
            std::fprintf(stderr, "the ten-year master log could not be written\n");
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    bench::FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double tenYears = reporter.seconds("Start/TenYears");
    const double empty = reporter.seconds("Start/Empty");
    if (empty > 0) {
        std::printf("\nstart, ten years: %.1f ms; empty: %.1f ms; ten years / empty: %.2f\n",
                    tenYears * 1e3, empty * 1e3, tenYears / empty);
    }
    setActiveLanguageTree(nullptr);
    return 0;
}
