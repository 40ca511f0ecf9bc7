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

}  // namespace

void ProgressChart(TrendChartsPart& part) {
    TrendChartsState& s = part.state;
    s.viewport1 = chartkit::wholeRangeViewPort();
    part.window.resetZoomControls();
    const TrendChartOptions o = readOptions(part, part.window.progressGraphSize());
    const auto chart = buildProgressChart(collectDailyVolume(s.yeararray, filterOf(s, o)), o);
    part.window.showProgressChart(*chart);
    s.ImageMapStringProg = chart->getHTMLImageMap(kLink, QString(), QString(), 0, 0);
    s.mImageMapHandlerProg.emplace(s.ImageMapStringProg);
    s.viewport1.setChartMetrics(chart->getChartMetrics());
}

void TechniqueChart(TrendChartsPart& part) {
    TrendChartsState& s = part.state;
    s.viewport2 = chartkit::wholeRangeViewPort();
    part.window.resetZoomControls();
    const TrendChartOptions o = readOptions(part, part.window.techniqueGraphSize());
    const auto chart = buildTechniqueChart(collectDailyTechnique(s.yeararray, filterOf(s, o)), o);
    part.window.showTechniqueChart(*chart);
    s.ImageMapStringTech = chart->getHTMLImageMap(kLink, QString(), QString(), 0, 0);
    s.mImageMapHandlerTech.emplace(s.ImageMapStringTech);
    s.viewport2.setChartMetrics(chart->getChartMetrics());
}

void MonthChart(TrendChartsPart& part) {
    TrendChartsState& s = part.state;
    const auto chart = monthChart(part, MonthChartStyle::screen());
    part.window.showMonthChart(*chart);
    s.ImageMapStringTotal = chart->getHTMLImageMap(kLink, QString(), QString(), 0, 0);
    s.mImageMapHandlerTotal.emplace(s.ImageMapStringTotal);
}

void MonthPrint(TrendChartsPart& part) {
    part.window.keepChartPrintPic(*monthChart(part, MonthChartStyle::print()));
}

void RptTotalsGraph(TrendChartsPart& part) {
    part.window.keepRptTotalsPic(*monthChart(part, MonthChartStyle::report()));
}

}  // namespace lanewise::charts
