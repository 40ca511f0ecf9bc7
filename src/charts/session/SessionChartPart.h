#pragma once
// The session chart as a part of the main window: its slice of the window's state, the
// window as the chart sees it, and the chart step itself.

#include "charts/HotSpots.h"
#include "charts/session/LapSeries.h"
#include "charts/session/SessionChartOptions.h"
#include "hub/LapSeriesSource.h"
#include "model/Store.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/ViewPort.h"
#include "platform/chartkit/XYChart.h"
#include "store/HeartRateRepair.h"

#include <QDateTime>
#include <QSize>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace lanewise::charts {

// The main window's properties the session chart reads and writes.
struct SessionChartState {
    Store& yeararray;
    const QDateTime& drawlogdate;
    const int& reallog;
    const int& UserNumber;
    const bool& Metric;
    const HeartRateZones zones;
    bool& LapChartIsZoomed;
    chartkit::ViewPort& viewport;
    chartkit::ImageMapText& ImageMapStringLog;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerLog;
    chartkit::ImageMapText& ImageMapStringLap;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerLap;
    std::vector<double>& HeartRateValues;
    std::vector<double>& HeartRateTimeValues;
    std::vector<double>& CumulativeLapTimes;
    std::vector<double>& LapStrokes;
    std::vector<double>& LapEfficiency;
    std::vector<double>& LapStrokeRate;
    std::vector<double>& LapStrokeLength;
    std::vector<double>& LapSpeed;
    std::optional<LapSeriesSource>& lapSeriesSource;
};

// The main window as the session chart sees it.
class SessionChartWindow {
public:
    // The eight layer boxes and RadioButton1.
    virtual LayerBoxes layerBoxes() = 0;
    virtual bool smoothingOn() = 0;
    // The LogGraph and LapGraph canvases and the main screen.
    virtual QSize logGraphSize() = 0;
    virtual QSize lapGraphSize() = 0;
    virtual int screenWidth() = 0;
    // A fresh drag rectangle, the standard pointer, and both zoom buttons enabled.
    virtual void resetZoomControls() = 0;
    // Renders the chart into LogPic (LapPic), makes it the canvas's backdrop and repaints
    // the canvas. The laps chart comes laid out: a large one takes a while to lay out, and
    // its hot spots and metrics are taken from the same layout.
    virtual void showLogChart(const chartkit::XYChart& chart) = 0;
    virtual void showLapChart(const chartkit::XYChart& chart,
                              const chartkit::ChartLayout& layout) = 0;
    // The laps chart laid out: here, without its hot spots, which showLapsChart finds (a large
    // chart's as its picture is painted); or with them (hotSpotAddress()), where it was laid
    // out meanwhile, as its picture was painted away from the window's thread.
    virtual chartkit::LaidOutChart laidOutLapChart(const chartkit::XYChart& chart);
    // Renders the chart into ChartPrintPic, the graph report's picture.
    virtual void keepChartPrintPic(const chartkit::XYChart& chart) = 0;
    // Renders the chart into RptLogPic (RptLapPic), the reports' pictures.
    virtual void keepRptLogPic(const chartkit::XYChart& chart) = 0;
    virtual void keepRptLapPic(const chartkit::XYChart& chart) = 0;
    // Renders the chart into ZonePrint, the zones chart's print picture.
    virtual void keepZonePrint(const chartkit::XYChart& chart) = 0;

protected:
    ~SessionChartWindow() = default;
};

struct SessionChartPart {
    SessionChartState state;
    SessionChartWindow& window;
};

// What a drawing reads of the window (boxes, canvases, units, zones), and which log it charts.
SessionChartOptions readOptions(SessionChartPart& part);
ChartSelection selectionOf(const SessionChartState& state);

// Shows a chart on the laps canvas and keeps its hot spots and metrics for the hover tips and
// the zoom.
void showLapsChart(SessionChartPart& part, chartkit::XYChart& chart);

// The step every chart drawn on the laps canvas starts with, whether it draws or not: the
// zoom off, a whole-range view port, fresh zoom controls, and the window's eight lap series
// replaced by the drawing's (empty when it has none).
void resetLapChart(SessionChartPart& part, LapSeries series = {});

// Shows a chart on the sets canvas and keeps its hot spots for the hover tips and the picks.
void showSetsChart(SessionChartPart& part, const chartkit::XYChart& chart);

// Draws the sets chart of the selected log and, for a heart-rate log swum in a pool, its
// laps chart; leaves each one's hot-spot text and handler in the state. A day without the
// log, another user's log or a deleted one draws nothing and leaves the pictures and maps.
void Chart(SessionChartPart& part, const SessionChartStyles& styles = {});

// Draws the sets chart of the selected log again as the layer boxes choose, with its own
// texts; the zoom state, the lap series and the laps chart stay as they are.
void Chart2(SessionChartPart& part);

// The lap chart on the laps canvas within the lap canvas's view port, after a zoom or a drag
// there: the selected heart-rate log's heart rate, sets and laps, from the window's lap
// series as the session chart left them (read, never written). The view port is validated
// first; a day without the log, another user's log, a deleted one, one of another type or
// without a set 1 draws nothing, as does a log with neither samples nor laps. Leaves the
// picture, its hot spots and the chart's metrics in the view port.
void Chart1(SessionChartPart& part);

// The three steps above in two halves, for a window that shows a chart only once its canvas
// can be seen: what the step changes of the state at once (the lap chart's reset, the view
// port's check, the zoomed flag) and the charts it would show, built from what it reads now,
// so that shown later they are the pictures the step draws. Null where the step draws
// nothing on that canvas, which then keeps its picture. Shown through showSetsChart and
// showLapsChart, they are what the steps above draw.
struct SessionCharts {
    std::unique_ptr<chartkit::XYChart> sets;
    std::unique_ptr<chartkit::XYChart> laps;
};
SessionCharts buildChart(SessionChartPart& part, const SessionChartStyles& styles = {});
std::unique_ptr<chartkit::XYChart> buildChart2(SessionChartPart& part);
std::unique_ptr<chartkit::XYChart> buildChart1(SessionChartPart& part);

// The graph report's picture of the selected log for the tab it prints: the sets (or a
// stopwatch log's durations) for tab 3, the laps of a heart-rate log for tab 4. A heart-rate
// log's laps get their AvgStrokes written; the window's pictures, maps and lap series stay as
// they are. Nothing is kept for a guard that fails or a form of another tab.
void ChartPrint(SessionChartPart& part, int graphsTab);

// The reports' pictures of the selected log, 1000 × 780 and in English: its sets (RptLogPic;
// a stopwatch log's durations, though a heart-rate stopwatch log gets every set measure),
// and the laps of a heart-rate log over its heart rate with spikes taken out (RptLapPic),
// whose laps get their AvgStrokes written. The filter's random steps come from draw. The
// window's canvases, maps and lap series stay as they are; a guard that fails keeps nothing.
void RptLogGraph(SessionChartPart& part);
void RptLapGraph(SessionChartPart& part,
                 const masterlog::RandomDraw& draw = masterlog::systemRandom());

}  // namespace lanewise::charts
