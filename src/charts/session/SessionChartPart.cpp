#include "charts/session/SessionChartPart.h"

#include "app/userfile/UserFileFields.h"
#include "charts/ChartTabs.h"
#include "charts/session/HeartRateFilter.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SessionChart.h"
#include "charts/session/SetsChart.h"
#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/chartkit/ChartLayout.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise::charts {

namespace {

void keepLogHotSpots(SessionChartState& s, const chartkit::XYChart& chart) {
    keepHotSpots(chart.layout(), s.ImageMapStringLog, s.mImageMapHandlerLog);
}

// The window's eight lap series, each beside its place in a LapSeries.
std::array<std::pair<std::vector<double>*, std::vector<double>*>, 8> seriesPairs(
    SessionChartState& s, LapSeries& l) {
    return {{{&s.HeartRateValues, &l.HeartRateValues},
             {&s.HeartRateTimeValues, &l.HeartRateTimeValues},
             {&s.CumulativeLapTimes, &l.CumulativeLapTimes},
             {&s.LapStrokes, &l.LapStrokes},
             {&s.LapEfficiency, &l.LapEfficiency},
             {&s.LapStrokeRate, &l.LapStrokeRate},
             {&s.LapStrokeLength, &l.LapStrokeLength},
             {&s.LapSpeed, &l.LapSpeed}}};
}

// The window's lap series moved into a LapSeries for as long as it lives, and back after.
class LentSeries {
public:
    LentSeries(SessionChartState& s, std::vector<SetTimeline> timeline) : s_(s) {
        series_.timeline = std::move(timeline);
        for (const auto& [mine, lent] : seriesPairs(s_, series_)) {
            *lent = std::move(*mine);
        }
    }
    ~LentSeries() {
        for (const auto& [mine, lent] : seriesPairs(s_, series_)) {
            *mine = std::move(*lent);
        }
    }
    LentSeries(const LentSeries&) = delete;
    LentSeries& operator=(const LentSeries&) = delete;

    const LapSeries& operator*() const { return series_; }

private:
    SessionChartState& s_;
    LapSeries series_;
};

}  // namespace

chartkit::LaidOutChart SessionChartWindow::laidOutLapChart(const chartkit::XYChart& chart) {
    return chartkit::layOut(chart, std::nullopt);
}

SessionChartOptions readOptions(SessionChartPart& part) {
    const SessionChartState& s = part.state;
    SessionChartWindow& w = part.window;
    SessionChartOptions o;
    o.boxes = w.layerBoxes();
    o.RadioButton1 = w.smoothingOn();
    o.logGraph = w.logGraphSize();
    o.lapGraph = w.lapGraphSize();
    o.screenWidth = w.screenWidth();
    o.Metric = s.Metric;
    o.Units = lanewise::Units(s.Metric);
    o.zones = s.zones;
    return o;
}

ChartSelection selectionOf(const SessionChartState& s) {
    return {s.drawlogdate.date(), s.reallog, s.UserNumber};
}

void showLapsChart(SessionChartPart& part, chartkit::XYChart& chart) {
    SessionChartState& s = part.state;
    // One layout for the picture, the hot spots and the metrics: a large laps chart takes a
    // while to lay out.
    chartkit::LaidOutChart laid = part.window.laidOutLapChart(chart);
    if (!laid.hotSpots) {
        laid.hotSpots = chartkit::hotSpotsWhenAsked(laid.layout, hotSpotAddress());
    }
    part.window.showLapChart(chart, *laid.layout);
    keepHotSpots(laid.hotSpots, s.ImageMapStringLap, s.mImageMapHandlerLap);
    s.viewport.setPlotArea(laid.layout->plot);
}

namespace {

void resetLapZoom(SessionChartPart& part) {
    SessionChartState& s = part.state;
    s.LapChartIsZoomed = false;
    s.viewport = chartkit::wholeRangeViewPort();
    part.window.resetZoomControls();
}

// The store's generation, the day, log, user and unit the window's lap series of the
// selected log would be built from, read after the log's laps are settled (which may write
// the store), as drawSessionChart settles them; nullopt when no log is selected.
std::optional<LapSeriesSource> chartedSource(SessionChartState& s) {
    const ChartSelection selection = selectionOf(s);
    const Log* log = findChartLog(std::as_const(s.yeararray), selection);
    if (!log) {
        return std::nullopt;
    }
    if (drawsLapsChart(*log)) {
        settledChartLog(s.yeararray, selection);
    }
    return LapSeriesSource{s.yeararray.generation(), selection.drawlogdate, selection.reallog,
                           selection.UserNumber, s.Metric};
}

}  // namespace

void resetLapChart(SessionChartPart& part, LapSeries series) {
    SessionChartState& s = part.state;
    resetLapZoom(part);
    s.lapSeriesSource.reset();
    for (const auto& [mine, given] : seriesPairs(s, series)) {
        *mine = std::move(*given);
    }
}

void showSetsChart(SessionChartPart& part, const chartkit::XYChart& chart) {
    part.window.showLogChart(chart);
    keepLogHotSpots(part.state, chart);
}

SessionCharts buildChart(SessionChartPart& part, const SessionChartStyles& styles) {
    SessionChartState& s = part.state;
    const SessionChartOptions o = readOptions(part);
    // Where the window's lap series were built from the same source, the laps chart is drawn
    // from them and none are built (the smoothing, a layer box, the zoom out on one log; a long
    // log's are megabytes). Otherwise they are built and replace the window's.
    const std::optional<LapSeriesSource> source = chartedSource(s);
    SessionChartDrawing d;
    if (source && source == s.lapSeriesSource) {
        const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
        const LentSeries current(s, buildSetTimeline(*log));
        d = drawSessionChart(s.yeararray, selectionOf(s), o, styles, &*current);
        resetLapZoom(part);
    } else {
        d = drawSessionChart(s.yeararray, selectionOf(s), o, styles);
        resetLapChart(part, std::move(d.lapSeries));
        s.lapSeriesSource = source;
    }
    if (!d.sets) {
        return {};
    }
    return {std::move(d.sets), std::move(d.laps)};
}

void Chart(SessionChartPart& part, const SessionChartStyles& styles) {
    const SessionCharts charts = buildChart(part, styles);
    if (charts.sets) {
        showSetsChart(part, *charts.sets);
    }
    if (charts.laps) {
        showLapsChart(part, *charts.laps);
    }
}

std::unique_ptr<chartkit::XYChart> buildChart1(SessionChartPart& part) {
    SessionChartState& s = part.state;
    qCDebug(lcLanewise) << "CHART1";
    s.viewport.validateViewPort();
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    if (!log || !isHeartRateLog(*log) || !log->set(1)) {
        // Nothing zoomed is shown: the next press picks.
        s.LapChartIsZoomed = false;
        return nullptr;
    }
    // The window's series lent to the zoomed chart, which cuts its own from them, and given
    // back however the build ends.
    const LentSeries series(s, buildSetTimeline(*log));
    auto chart =
        buildLapsChart(*log, *series, readOptions(part), LapsChartStyle::zoomed(), &s.viewport);
    if (!chart) {
        s.LapChartIsZoomed = false;
    }
    return chart;
}

void Chart1(SessionChartPart& part) {
    if (const auto chart = buildChart1(part)) {
        showLapsChart(part, *chart);
    }
}

std::unique_ptr<chartkit::XYChart> buildChart2(SessionChartPart& part) {
    SessionChartState& s = part.state;
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    if (!log) {
        return nullptr;
    }
    const SetsChartStyle style = SetsChartStyle::second();
    const SessionChartOptions o = readOptions(part);
    return buildSetsChart(buildSetSeries(*log, s.Metric, style.texts), isPoolSetLog(*log), o,
                          style);
}

void Chart2(SessionChartPart& part) {
    if (const auto chart = buildChart2(part)) {
        showSetsChart(part, *chart);
    }
}

void ChartPrint(SessionChartPart& part, int graphsTab) {
    SessionChartState& s = part.state;
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    if (!log) {
        return;
    }
    const SessionChartStyles print{SetsChartStyle::print(), LapsChartStyle::print()};
    const SessionChartOptions o = readOptions(part);
    if (graphsTab == kSetsTab) {
        const SetSeries series = buildSetSeries(*log, s.Metric, print.sets.texts);
        part.window.keepChartPrintPic(*buildSetsChart(series, isPoolSetLog(*log), o, print.sets));
    }
    if (!isHeartRateLog(*log)) {
        return;
    }
    // Series of its own: the window's lap series belong to the charts on screen.
    log = settledChartLog(s.yeararray, selectionOf(s));
    const LapSeries laps = buildSettledLapSeries(*log, s.Metric);
    if (graphsTab != kLapsTab) {
        return;
    }
    if (const auto chart = buildLapsChart(*log, laps, o, print.laps)) {
        part.window.keepChartPrintPic(*chart);
    }
}

void RptLogGraph(SessionChartPart& part) {
    SessionChartState& s = part.state;
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    if (!log) {
        return;
    }
    const SetsChartStyle style = SetsChartStyle::report();
    const SessionChartOptions o = readOptions(part);
    const SetSeries series = buildSetSeries(*log, s.Metric, style.texts);
    // Only a plain stopwatch log lacks the set measures.
    part.window.keepRptLogPic(*buildSetsChart(series, !hasKind(*log, LogKind::Chrono), o, style));
}

void RptLapGraph(SessionChartPart& part, const masterlog::RandomDraw& draw) {
    SessionChartState& s = part.state;
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    if (!log || !isHeartRateLog(*log)) {
        return;
    }
    log = settledChartLog(s.yeararray, selectionOf(s));
    const SessionChartOptions o = readOptions(part);
    // Series of its own: the window's lap series belong to the charts on screen.
    LapSeries laps = buildSettledLapSeries(*log, s.Metric);
    laps.HeartRateValues = filterHeartRate(laps.HeartRateValues, draw);
    if (const auto chart = buildLapsChart(*log, laps, o, LapsChartStyle::report())) {
        part.window.keepRptLapPic(*chart);
    }
}

}  // namespace lanewise::charts
