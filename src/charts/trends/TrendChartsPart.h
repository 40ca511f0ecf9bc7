#pragma once
// The progress, technique and monthly totals charts as a part of the main window: their
// slice of the window's state, the window as they see it, and their steps.

#include "charts/trends/DaySeries.h"
#include "charts/trends/MonthTotals.h"
#include "charts/trends/TrendChartOptions.h"
#include "model/Store.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/ViewPort.h"
#include "platform/chartkit/XYChart.h"

#include <QSize>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <optional>

namespace lanewise::charts {

// The main window's properties these charts read and write.
struct TrendChartsState {
    const Store& yeararray;
    const int& UserNumber;
    const bool& Metric;
    const int& Year;  // the shown year
    chartkit::ViewPort& viewport1;
    chartkit::ViewPort& viewport2;
    chartkit::ImageMapText& ImageMapStringProg;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerProg;
    chartkit::ImageMapText& ImageMapStringTech;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerTech;
    chartkit::ImageMapText& ImageMapStringTotal;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerTotal;
};

// The main window as these charts see it.
class TrendChartsWindow {
public:
    // The eight layer boxes.
    virtual LayerBoxes layerBoxes() = 0;
    // RadioButton1 and RadioButton2.
    virtual bool smoothingOn() = 0;
    virtual bool smoothingOff() = 0;
    // The text of StrokeFilter2.
    virtual QString strokeFilterText() = 0;
    virtual QSize logGraphSize() = 0;
    virtual QSize progressGraphSize() = 0;
    virtual QSize techniqueGraphSize() = 0;
    virtual QSize totalsGraphSize() = 0;
    // A fresh drag rectangle, the standard pointer, and both zoom buttons enabled.
    virtual void resetZoomControls() = 0;
    // Renders the laid-out chart into ProgPic (TechPic, VolPic), makes it the canvas's
    // backdrop and repaints the canvas. The chart is laid out once for its picture, its hot
    // spots and its view port.
    virtual void showProgressChart(const chartkit::ChartLayout& chart) = 0;
    virtual void showTechniqueChart(const chartkit::ChartLayout& chart) = 0;
    virtual void showMonthChart(const chartkit::ChartLayout& chart) = 0;
    // Takes a hover tip off the monthly chart's canvas, as a new picture of the chart does.
    virtual void wipeMonthChartTip() = 0;
    // Renders the chart into ChartPrintPic (RptTotalsPic).
    virtual void keepChartPrintPic(const chartkit::XYChart& chart) = 0;
    virtual void keepRptTotalsPic(const chartkit::XYChart& chart) = 0;
    // Renders the chart into RptProgPic (RptTechPic).
    virtual void keepRptProgPic(const chartkit::XYChart& chart) = 0;
    virtual void keepRptTechPic(const chartkit::XYChart& chart) = 0;

protected:
    ~TrendChartsWindow() = default;
};

struct TrendChartsPart {
    TrendChartsState state;
    TrendChartsWindow& window;
};

// Each redraws its chart from the store; the progress and technique charts first reset
// their view port and the zoom controls, and every on-screen chart leaves its hot-spot text
// and a handler built on it.
void ProgressChart(TrendChartsPart& part);
void TechniqueChart(TrendChartsPart& part);
// The same two in two steps, for a chart whose tab is hidden: the view port and the zoom
// controls reset at once, the drawing when the tab is shown. The drawing leaves the view port
// and the controls as they stand.
void resetProgressView(TrendChartsPart& part);
void resetTechniqueView(TrendChartsPart& part);
void drawWholeProgressChart(TrendChartsPart& part);
void drawWholeTechniqueChart(TrendChartsPart& part);
// The view port of a whole chart alone, the zoom controls left as they stand, for a chart
// drawn whole again that is no new chart to zoom.
void wholeProgressView(TrendChartsPart& part);
void wholeTechniqueView(TrendChartsPart& part);
// The zoomed redraws: the chart within its view port (viewport1, viewport2), which is only
// brought back inside the whole range; the view port, the zoom flags and the zoom controls
// are the zoom's to set, so neither resets them.
void ProgressChart1(TrendChartsPart& part);
void TechniqueChart1(TrendChartsPart& part);
// The progress and technique charts for the graph report (ChartPrintPic), of every day;
// neither touches the on-screen chart, its view port or its hot spots.
void ProgressPrint(TrendChartsPart& part);
void TechniquePrint(TrendChartsPart& part);
// The progress and technique charts for reports (RptProgPic, RptTechPic), of every day, in
// English; the progress chart counts negative calories. Neither touches the on-screen chart.
void RptProgGraph(TrendChartsPart& part);
void RptTechGraph(TrendChartsPart& part);
void MonthChart(TrendChartsPart& part);
// What the monthly chart on screen was drawn from: its months' totals and the options it reads
// (the volume boxes, the canvas's size, the units). Drawn from the same again it would be the
// same picture with the same hot spots, so MonthChart(part, shown) leaves it as it is then,
// but for a tip over it, which a drawing would have wiped; otherwise it draws and keeps what
// it drew from in shown.
struct MonthChartInputs {
    // What the totals were last gathered from: while it stands, so do they.
    struct Source {
        std::uint64_t generation = 0;  // the store's
        int year = 0;
        int user = 0;
        bool metric = false;
        QStringList labels;
        bool operator==(const Source&) const = default;
    };
    Source source;
    MonthTotals totals;
    TrendChartOptions options;
};
void MonthChart(TrendChartsPart& part, std::optional<MonthChartInputs>& shown);
// The monthly chart for the graph report (ChartPrintPic) and for reports (RptTotalsPic);
// neither touches the on-screen chart or its hot spots.
void MonthPrint(TrendChartsPart& part);
void RptTotalsGraph(TrendChartsPart& part);

}  // namespace lanewise::charts
