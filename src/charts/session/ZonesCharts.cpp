/*
 * Draws the selected heart-rate log as a laps chart in one of three zone styles. The entry points
 * differ only in the style and in where the finished picture goes: onto the laps canvas or into
 * the kept print.
 */
#include "charts/session/ZonesCharts.h"

#include "charts/session/LapsChart.h"
#include "charts/session/SetSeries.h"
#include "model/LogKinds.h"

#include <utility>

namespace lanewise::charts {

namespace {

enum class Keep { Canvas, ZonePrint };

void drawZones(SessionChartPart& part, const LapsChartStyle& style, Keep keep) {
    SessionChartState& s = part.state;
    const Log* log = findChartLog(std::as_const(s.yeararray), selectionOf(s));
    // This check uses the const lookup and comes before the settling, so a log of another kind is
    // never written to.
    if (!log || !isHeartRateLog(*log)) {
        resetLapChart(part);
        return;
    }
    log = settledChartLog(s.yeararray, selectionOf(s));
    LapSeries series = buildSettledLapSeries(*log, s.Metric);
    const std::unique_ptr<chartkit::XYChart> chart =
        buildLapsChart(*log, series, readOptions(part), style);
    // The series may be moved only now, after the chart has been built from it.
    resetLapChart(part, std::move(series));
    if (!chart) {
        return;
    }
    if (keep == Keep::ZonePrint) {
        part.window.keepZonePrint(*chart);
    } else {
        showLapsChart(part, *chart);
    }
}

}  // namespace

void ZonesChart(SessionChartPart& part) {
    drawZones(part, LapsChartStyle::zones(), Keep::Canvas);
}

void ZonesChart1(SessionChartPart& part) {
    drawZones(part, LapsChartStyle::zones1(), Keep::Canvas);
}

void ZonesChartPrint(SessionChartPart& part) {
    drawZones(part, LapsChartStyle::zonesPrint(), Keep::ZonePrint);
}

}  // namespace lanewise::charts
