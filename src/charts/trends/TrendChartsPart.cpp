/*
 * Connects the window and its state to the chart builders: each entry point reads the options,
 * gets the series or totals, builds a chart in one form and hands it to the window. The progress
 * and technique charts share drawZoomable(), which also handles the view port and the hot spots.
 * Print and report pictures skip the view port and hot spots. The canvas's monthly chart is
 * redrawn only when its inputs differ from those last shown.
 */
#include "charts/trends/TrendChartsPart.h"

#include "app/userfile/UserFileFields.h"
#include "charts/HotSpots.h"
#include "charts/trends/KeptSeries.h"
#include "charts/trends/TrendCharts.h"

namespace lanewise::charts {

namespace {

TrendChartOptions readOptions(TrendChartsPart& part, QSize canvas) {
    TrendChartsWindow& w = part.window;
    TrendChartOptions o;
    o.boxes = w.layerBoxes();
    o.RadioButton1 = w.smoothingOn();
    // Smoothing wins if both buttons report on. With neither on both options are false, which
    // overrides the default of true for the raw lines.
    o.RadioButton2 = !o.RadioButton1 && w.smoothingOff();
    o.StrokeFilter2 = w.strokeFilterText();
    o.canvas = canvas;
    o.logGraph = w.logGraphSize();
    o.Units = lanewise::Units(part.state.Metric);
    return o;
}

// User, stroke filter and units choose the day series, so drawings with the same three ask
// keptDailySeries() for the same series.
DayFilter filterOf(const TrendChartsState& s, const TrendChartOptions& o) {
    return {s.UserNumber, o.StrokeFilter2, s.Metric};
}

// Used for the print and report forms, which gather the totals afresh on each call and compare
// nothing.
std::unique_ptr<chartkit::XYChart> monthChart(TrendChartsPart& part, const MonthChartStyle& style) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.totalsGraphSize());
    const MonthTotals totals =
        GatherMonthTotals(s.yeararray, s.Year, s.UserNumber, s.Metric, monthLabels(style.labels));
    return buildMonthChart(totals, o, style);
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

void resetView(TrendChartsPart& part, const ZoomableChart& z) {
    z.viewport = chartkit::wholeRangeViewPort();
    part.window.resetZoomControls();
}

// Whole, the view is reset first unless it was when the drawing was asked for.
enum class Reset { First, Done };

// The order matters: the view port is settled before build, which may read it for the zoomed form,
// and its plot area is set last, since the plot is known only after the layout.
template <class Build>
void drawZoomable(TrendChartsPart& part, const ZoomableChart& z, Range range, Build build,
                  Reset reset = Reset::First) {
    if (range == Range::Zoomed) {
        // The user's view is checked, not reset, so the zoom survives the redraw.
        z.viewport.validateViewPort();
    } else if (reset == Reset::First) {
        resetView(part, z);
    }
    const TrendChartOptions o = readOptions(part, (part.window.*z.canvas)());
    // One layout for the picture, the hot spots and the metrics: ten years of days take a
    // while to lay out. The layout points into the chart, which is kept as long.
    const std::unique_ptr<chartkit::XYChart> chart = build(o);
    const chartkit::LaidOutChart laid = chartkit::layOut(*chart, hotSpotAddress());
    (part.window.*z.show)(*laid.layout);
    // The hot spots come from the same layout as the picture just shown, so they match what is on
    // the canvas.
    keepHotSpots(laid.hotSpots, z.imageMap, z.handler);
    z.viewport.setPlotArea(laid.layout->plot);
}

ZoomableChart techniqueChart(TrendChartsState& s) {
    return {s.viewport2, &TrendChartsWindow::techniqueGraphSize,
            &TrendChartsWindow::showTechniqueChart, s.ImageMapStringTech, s.mImageMapHandlerTech};
}

ZoomableChart progressChart(TrendChartsState& s) {
    return {s.viewport1, &TrendChartsWindow::progressGraphSize,
            &TrendChartsWindow::showProgressChart, s.ImageMapStringProg, s.mImageMapHandlerProg};
}

void progress(TrendChartsPart& part, Range range, Reset reset = Reset::First) {
    TrendChartsState& s = part.state;
    drawZoomable(
        part, progressChart(s), range,
        [&s, range](const TrendChartOptions& o) {
            // Holding the shared pointer keeps the series alive while the builder reads days, even
            // if the store of kept series lets go of it meanwhile.
            const std::shared_ptr<const DailySeries> kept =
                keptDailySeries(s.yeararray, filterOf(s, o));
            const DailyVolume& days = kept->volume;
            return range == Range::Whole
                       ? buildProgressChart(days, o)
                       : buildProgressChart(days, o, ProgressChartStyle::zoomed(), &s.viewport1);
        },
        reset);
}

void technique(TrendChartsPart& part, Range range, Reset reset = Reset::First) {
    TrendChartsState& s = part.state;
    drawZoomable(
        part, techniqueChart(s), range,
        [&s, range](const TrendChartOptions& o) {
            const std::shared_ptr<const DailySeries> kept =
                keptDailySeries(s.yeararray, filterOf(s, o));
            const DailyTechnique& days = kept->technique;
            return range == Range::Whole
                       ? buildTechniqueChart(days, o)
                       : buildTechniqueChart(days, o, TechniqueChartStyle::zoomed(), &s.viewport2);
        },
        reset);
}

}  // namespace

void ProgressChart(TrendChartsPart& part) {
    progress(part, Range::Whole);
}

void TechniqueChart(TrendChartsPart& part) {
    technique(part, Range::Whole);
}

void resetProgressView(TrendChartsPart& part) {
    resetView(part, progressChart(part.state));
}

void resetTechniqueView(TrendChartsPart& part) {
    resetView(part, techniqueChart(part.state));
}

// Resets only the view port and leaves the window's zoom controls alone, unlike
// resetProgressView().
void wholeProgressView(TrendChartsPart& part) {
    part.state.viewport1 = chartkit::wholeRangeViewPort();
}

void wholeTechniqueView(TrendChartsPart& part) {
    part.state.viewport2 = chartkit::wholeRangeViewPort();
}

// Relies on the view having been reset earlier: with Reset::Done the chart is drawn for the whole
// range, but neither the view port nor the controls are touched.
void drawWholeProgressChart(TrendChartsPart& part) {
    progress(part, Range::Whole, Reset::Done);
}

void drawWholeTechniqueChart(TrendChartsPart& part) {
    technique(part, Range::Whole, Reset::Done);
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
    // The temporary shared pointer lives to the end of the full statement, so the series stays
    // valid while the chart is built and kept.
    part.window.keepChartPrintPic(*buildProgressChart(
        keptDailySeries(s.yeararray, filterOf(s, o))->volume, o, ProgressChartStyle::print()));
}

void TechniquePrint(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.techniqueGraphSize());
    part.window.keepChartPrintPic(*buildTechniqueChart(
        keptDailySeries(s.yeararray, filterOf(s, o))->technique, o, TechniqueChartStyle::print()));
}

void RptProgGraph(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.progressGraphSize());
    DayFilter filter = filterOf(s, o);
    // Set for this picture alone; the canvas and print forms use the filter as filterOf() gives
    // it. It belongs in the filter because the series are kept per filter.
    filter.negativeCalories = true;
    part.window.keepRptProgPic(*buildProgressChart(keptDailySeries(s.yeararray, filter)->volume, o,
                                                   ProgressChartStyle::report()));
}

void RptTechGraph(TrendChartsPart& part) {
    const TrendChartsState& s = part.state;
    const TrendChartOptions o = readOptions(part, part.window.techniqueGraphSize());
    part.window.keepRptTechPic(*buildTechniqueChart(
        keptDailySeries(s.yeararray, filterOf(s, o))->technique, o, TechniqueChartStyle::report()));
}

void MonthChart(TrendChartsPart& part) {
    // With nothing recorded as shown, both early returns below are passed over and the chart is
    // drawn.
    std::optional<MonthChartInputs> none;
    MonthChart(part, none);
}

namespace {

// The options as far as the monthly chart reads them, the rest as a fresh record: the
// smoothing, the stroke filter and the technique boxes change nothing of its picture, so a
// change of theirs does not have it drawn again.
TrendChartOptions monthOptions(const TrendChartOptions& all) {
    TrendChartOptions o;
    o.boxes.Distance3 = all.boxes.Distance3;
    o.boxes.Duration3 = all.boxes.Duration3;
    o.boxes.Calories3 = all.boxes.Calories3;
    o.canvas = all.canvas;
    o.Units = all.Units;
    return o;
}

}  // namespace

// Compares in two steps, cheapest first: unchanged sources and options skip the gathering, and
// unchanged totals and options skip the drawing. Checking another measure's box, for instance,
// passes both tests and redraws.
void MonthChart(TrendChartsPart& part, std::optional<MonthChartInputs>& shown) {
    TrendChartsState& s = part.state;
    const MonthChartStyle style = MonthChartStyle::screen();
    QStringList labels = monthLabels(style.labels);
    // The labels are part of the source, so a change of the month names' language counts as a
    // change. They are copied, not moved, because the gathering below still needs them.
    MonthChartInputs::Source source{s.yeararray.generation(), s.Year, s.UserNumber, s.Metric,
                                    labels};
    TrendChartOptions options = monthOptions(readOptions(part, part.window.totalsGraphSize()));
    // A day press asks for the chart each time: the year's logs are not gone through again
    // while nothing they are gathered from has changed.
    if (shown && shown->source == source && shown->options == options) {
        part.window.wipeMonthChartTip();
        return;
    }
    MonthChartInputs inputs{std::move(source),
                            GatherMonthTotals(s.yeararray, s.Year, s.UserNumber, s.Metric, labels),
                            std::move(options)};
    if (shown && shown->totals == inputs.totals && shown->options == inputs.options) {
        // The store changed but the totals did not. Recording the new source lets the next call
        // return at the first test instead of gathering again.
        shown->source = std::move(inputs.source);
        part.window.wipeMonthChartTip();
        return;
    }
    const auto chart = buildMonthChart(inputs.totals, inputs.options, style);
    const chartkit::ChartLayout layout = chart->layout();
    part.window.showMonthChart(layout);
    keepHotSpots(layout, s.ImageMapStringTotal, s.mImageMapHandlerTotal);
    // Recorded only after the chart is shown, so shown describes the picture actually on the
    // canvas.
    shown = std::move(inputs);
}

void MonthPrint(TrendChartsPart& part) {
    part.window.keepChartPrintPic(*monthChart(part, MonthChartStyle::print()));
}

void RptTotalsGraph(TrendChartsPart& part) {
    part.window.keepRptTotalsPic(*monthChart(part, MonthChartStyle::report()));
}

}  // namespace lanewise::charts
