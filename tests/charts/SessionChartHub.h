#pragma once
// The session chart's part against a fake window: the window's properties as a main window
// holds them, and a window that counts and shows what the charts hand it.

#include "SessionFixtures.h"
#include "charts/session/SessionChartPart.h"

#include <functional>
#include <string>
#include <vector>

namespace lanewise::charts {

class FakeChartWindow : public SessionChartWindow {
public:
    LayerBoxes boxes;
    bool smoothing = false;
    QSize lapGraph{900, 400};
    std::vector<std::string> calls;
    int logCharts = 0;
    int lapCharts = 0;
    QSize lastLapSize;

    LayerBoxes layerBoxes() override { return boxes; }
    bool smoothingOn() override { return smoothing; }
    QSize logGraphSize() override { return {900, 400}; }
    QSize lapGraphSize() override { return lapGraph; }
    int screenWidth() override { return 1280; }
    void resetZoomControls() override { calls.push_back("resetZoomControls"); }
    void showLogChart(const chartkit::XYChart&) override { ++logCharts; }
    // Looks at each laps chart while it is shown.
    std::function<void(const chartkit::XYChart&)> onLapChart;
    void showLapChart(const chartkit::XYChart& chart, const chartkit::ChartLayout&) override {
        ++lapCharts;
        lastLapSize = QSize(chart.width(), chart.height());
        if (onLapChart) {
            onLapChart(chart);
        }
    }

    // The forms kept for the report: "laps" by its time axis, "stopwatch" by its one bar
    // layer, "sets" otherwise.
    std::vector<std::string> kept;
    std::vector<QSize> keptSizes;
    void keepChartPrintPic(const chartkit::XYChart& chart) override {
        const bool laps = chart.xAxis().labelFormat() == QStringLiteral("{value|h:nn:ss}");
        const bool stopwatch = chart.addedAxes().empty() && chart.layers().size() == 1 &&
                               chart.layers()[0].kind() == chartkit::LayerKind::Bar;
        kept.push_back(laps ? "laps" : stopwatch ? "stopwatch" : "sets");
        keptSizes.emplace_back(chart.width(), chart.height());
    }

    // The reports' pictures, by the same kinds, with what the laps picture is drawn from:
    // the heart-rate trace and the first lap layer's times.
    std::vector<std::string> reported;
    std::vector<QSize> reportedSizes;
    std::vector<double> trace;
    std::vector<double> traceTimes;
    std::vector<double> lapTimes;
    void keepRptLogPic(const chartkit::XYChart& chart) override {
        const bool stopwatch = chart.addedAxes().empty() && chart.layers().size() == 1 &&
                               chart.layers()[0].kind() == chartkit::LayerKind::Bar;
        reported.push_back(stopwatch ? "stopwatch" : "sets");
        reportedSizes.emplace_back(chart.width(), chart.height());
    }
    void keepRptLapPic(const chartkit::XYChart& chart) override {
        reported.push_back("laps");
        reportedSizes.emplace_back(chart.width(), chart.height());
        const auto& layers = chart.layers();
        trace = layers.at(0).dataSets().at(0).values;
        traceTimes = layers.at(0).xData();
        lapTimes = layers.size() > 1 ? layers[1].xData() : std::vector<double>();
    }
    int zonePrints = 0;
    void keepZonePrint(const chartkit::XYChart&) override { ++zonePrints; }
};

// The window's properties the chart reads and writes, as a main window holds them.
struct ChartHub {
    Store store;
    QDateTime drawlogdate{lanewise::testing::kChartDay, QTime(9, 0)};
    int reallog = 0;
    int UserNumber = 1;
    bool Metric = true;
    bool LapChartIsZoomed = true;
    HeartRateZones zones;
    chartkit::ViewPort viewport;
    chartkit::ImageMapText ImageMapStringLog = QStringLiteral("old sets map");
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerLog;
    chartkit::ImageMapText ImageMapStringLap = QStringLiteral("old laps map");
    std::optional<chartkit::ImageMapHandler> mImageMapHandlerLap;
    std::vector<double> series[8] = {{1}, {1}, {1}, {1}, {1}, {1}, {1}, {1}};
    std::optional<LapSeriesSource> lapSeriesSource;
    FakeChartWindow window;

    void chart() {
        SessionChartPart p = part();
        Chart(p);
    }
    void chart1() {
        SessionChartPart p = part();
        Chart1(p);
    }
    void chart2() {
        SessionChartPart p = part();
        Chart2(p);
    }
    void print(int graphsTab) {
        SessionChartPart p = part();
        ChartPrint(p, graphsTab);
    }
    void report(const masterlog::RandomDraw& draw = [](int lo, int) { return lo; }) {
        SessionChartPart p = part();
        RptLogGraph(p);
        RptLapGraph(p, draw);
    }
    void draw(void (*form)(SessionChartPart&)) {
        SessionChartPart p = part();
        form(p);
    }

    SessionChartPart part() {
        return {{store,
                 drawlogdate,
                 reallog,
                 UserNumber,
                 Metric,
                 zones,
                 LapChartIsZoomed,
                 viewport,
                 ImageMapStringLog,
                 mImageMapHandlerLog,
                 ImageMapStringLap,
                 mImageMapHandlerLap,
                 series[0],
                 series[1],
                 series[2],
                 series[3],
                 series[4],
                 series[5],
                 series[6],
                 series[7],
                 lapSeriesSource},
                window};
    }
};

}  // namespace lanewise::charts
