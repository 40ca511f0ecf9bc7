#include "charts/trends/TrendChartsPart.h"

#include "app/userfile/UserFileFields.h"
#include "charts/trends/TrendCharts.h"

namespace lanewise::charts {

namespace {

TrendChartOptions readOptions(TrendChartsPart& part, QSize canvas) {
    TrendChartsWindow& w = part.window;
    TrendChartOptions o;
    o.boxes = w.layerBoxes();
    o.RadioButton1 = w.smoothingOn();
    o.RadioButton2 = !o.RadioButton1 && w.smoothingOff();
    o.StrokeFilter2 = w.strokeFilterText();
    o.canvas = canvas;
    o.logGraph = w.logGraphSize();
    o.Units = lanewise::Units(part.state.Metric);
    return o;
}

DayFilter filterOf(const TrendChartsState& s, const TrendChartOptions& o) {
    return {s.UserNumber, o.StrokeFilter2, s.Metric};
}

const QString kLink = QStringLiteral("myurl");

std::unique_ptr<chartkit::XYChart> monthChart(TrendChartsPart& part, const MonthChartStyle& style) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.totalsGraphSize());
    const MonthTotals totals =
        GatherMonthTotals(s.yeararray, s.Year, s.UserNumber, s.Metric, monthLabels(style.labels));
    return buildMonthChart(totals, o, style);
}

// Keeps the chart's hot spots in a handler, and their text form for whoever reads it.
void keepHotSpots(const chartkit::ChartLayout& chart, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler) {
    const chartkit::HotSpotList spots = chart.hotSpotList(kLink);
    imageMap = chartkit::ImageMapText(spots);
    handler.emplace(spots);
}

// Where a zoomable chart's view, canvas, picture and hot spots are.
struct ZoomableChart {
    chartkit::ViewPort& viewport;
    QSize (TrendChartsWindow::*canvas)();
    void (TrendChartsWindow::*show)(const chartkit::ChartLayout&);
    chartkit::ImageMapText& imageMap;
    std::optional<chartkit::ImageMapHandler>& handler;
};

// Draws a zoomable chart: the whole range with the zoom controls reset, or, zoomed, within
// the user's current view port, leaving it and the controls untouched.
enum class Range { Whole, Zoomed };

template <class Build>
void drawZoomable(TrendChartsPart& part, const ZoomableChart& z, Range range, Build build) {
    if (range == Range::Whole) {
        z.viewport = chartkit::wholeRangeViewPort();
        part.window.resetZoomControls();
    } else {
        z.viewport.validateViewPort();
    }
    const TrendChartOptions o = readOptions(part, (part.window.*z.canvas)());
    const auto chart = build(o);
    const chartkit::ChartLayout layout = chart->layout();
    (part.window.*z.show)(layout);
    keepHotSpots(layout, z.imageMap, z.handler);
    z.viewport.setChartMetrics(layout.chartMetrics());
}

ZoomableChart techniqueChart(TrendChartsState& s) {
    return {s.viewport2, &TrendChartsWindow::techniqueGraphSize,
            &TrendChartsWindow::showTechniqueChart, s.ImageMapStringTech, s.mImageMapHandlerTech};
}

// A chart's days: those given, or collected from the store with the options' filter.
template <typename Series, typename Collect>
Series daysOf(const Series* given, Collect collect) {
    return given ? *given : collect();
}

void progress(TrendChartsPart& part, Range range, const DailyVolume* given = nullptr) {
    TrendChartsState& s = part.state;
    drawZoomable(
        part,
        {s.viewport1, &TrendChartsWindow::progressGraphSize, &TrendChartsWindow::showProgressChart,
         s.ImageMapStringProg, s.mImageMapHandlerProg},
        range, [&s, range, given](const TrendChartOptions& o) {
            const DailyVolume days =
                daysOf(given, [&] { return collectDailyVolume(s.yeararray, filterOf(s, o)); });
            return range == Range::Whole
                       ? buildProgressChart(days, o)
                       : buildProgressChart(days, o, ProgressChartStyle::zoomed(), &s.viewport1);
        });
}

void technique(TrendChartsPart& part, Range range) {
    TrendChartsState& s = part.state;
    drawZoomable(part, techniqueChart(s), range, [&s, range](const TrendChartOptions& o) {
        const DailyTechnique days = collectDailyTechnique(s.yeararray, filterOf(s, o));
        return range == Range::Whole
                   ? buildTechniqueChart(days, o)
                   : buildTechniqueChart(days, o, TechniqueChartStyle::zoomed(), &s.viewport2);
    });
}

}  // namespace

void ProgressChart(TrendChartsPart& part) {
    progress(part, Range::Whole);
}

void TechniqueChart(TrendChartsPart& part) {
    technique(part, Range::Whole);
}

DailySeries collectDayCharts(TrendChartsPart& part) {
    // Both charts filter alike; the canvas size plays no part in what is collected.
    const TrendChartOptions o = readOptions(part, part.window.progressGraphSize());
    return collectDailySeries(part.state.yeararray, filterOf(part.state, o));
}

void ProgressChart(TrendChartsPart& part, const DailyVolume& days) {
    progress(part, Range::Whole, &days);
}

TrendChartOptions techniqueOptions(TrendChartsPart& part) {
    return readOptions(part, part.window.techniqueGraphSize());
}

TechniqueLayout layOutTechniqueChart(const DailyTechnique& days, const TrendChartOptions& options) {
    TechniqueLayout t{options, buildTechniqueChart(days, options), {}, {}, {}};
    t.layout = t.chart->layout();
    t.spots = t.layout.hotSpotList(kLink);
    t.metrics = t.layout.chartMetrics();
    return t;
}

bool TechniqueChart(TrendChartsPart& part, const TechniqueLayout& laidOut) {
    // The zoom controls are reset before the options are read, as when drawn at once.
    const ZoomableChart z = techniqueChart(part.state);
    z.viewport = chartkit::wholeRangeViewPort();
    part.window.resetZoomControls();
    if (!(techniqueOptions(part) == laidOut.options)) {
        return false;
    }
    (part.window.*z.show)(laidOut.layout);
    z.imageMap = chartkit::ImageMapText(laidOut.spots);
    z.handler.emplace(laidOut.spots);
    z.viewport.setChartMetrics(laidOut.metrics);
    return true;
}

void ProgressChart1(TrendChartsPart& part) {
    progress(part, Range::Zoomed);
}

void TechniqueChart1(TrendChartsPart& part) {
    technique(part, Range::Zoomed);
}

void ProgressPrint(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.progressGraphSize());
    part.window.keepChartPrintPic(*buildProgressChart(
        collectDailyVolume(s.yeararray, filterOf(s, o)), o, ProgressChartStyle::print()));
}

void TechniquePrint(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.techniqueGraphSize());
    part.window.keepChartPrintPic(*buildTechniqueChart(
        collectDailyTechnique(s.yeararray, filterOf(s, o)), o, TechniqueChartStyle::print()));
}

void RptProgGraph(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.progressGraphSize());
    DayFilter filter = filterOf(s, o);
    filter.negativeCalories = true;
    part.window.keepRptProgPic(*buildProgressChart(collectDailyVolume(s.yeararray, filter), o,
                                                   ProgressChartStyle::report()));
}

void RptTechGraph(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.techniqueGraphSize());
    part.window.keepRptTechPic(*buildTechniqueChart(
        collectDailyTechnique(s.yeararray, filterOf(s, o)), o, TechniqueChartStyle::report()));
}

void MonthChart(TrendChartsPart& part) {
    TrendChartsState& s = part.state;
    const auto chart = monthChart(part, MonthChartStyle::screen());
    const chartkit::ChartLayout layout = chart->layout();
    part.window.showMonthChart(layout);
    keepHotSpots(layout, s.ImageMapStringTotal, s.mImageMapHandlerTotal);
}

void MonthPrint(TrendChartsPart& part) {
    part.window.keepChartPrintPic(*monthChart(part, MonthChartStyle::print()));
}

void RptTotalsGraph(TrendChartsPart& part) {
    part.window.keepRptTotalsPic(*monthChart(part, MonthChartStyle::report()));
}

}  // namespace lanewise::charts
