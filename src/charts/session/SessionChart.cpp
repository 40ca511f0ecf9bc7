/*
 * Finds the selected log, draws its sets chart and, where the log qualifies, its laps chart.
 * Without a log the drawing comes back empty.
 */
#include "charts/session/SessionChart.h"

#include "charts/session/LapsChart.h"
#include "charts/session/SetsChart.h"

#include <utility>

namespace lanewise::charts {

SessionChartDrawing drawSessionChart(Store& store, const ChartSelection& selection,
                                     const SessionChartOptions& options,
                                     const SessionChartStyles& styles, const LapSeries* current) {
    SessionChartDrawing d;
    const Log* log = findChartLog(std::as_const(store), selection);
    if (!log) {
        return d;
    }
    const SetSeries series = buildSetSeries(*log, options.Metric);
    d.sets = buildSetsChart(series, isPoolSetLog(*log), options, styles.sets);
    if (drawsLapsChart(*log)) {
        // buildSettledLapSeries settles nothing itself, so the settled log must be fetched first.
        // When the caller passes its current series, that one is drawn and d.lapSeries stays
        // empty.
        log = settledChartLog(store, selection);
        if (!current) {
            d.lapSeries = buildSettledLapSeries(*log, options.Metric);
        }
        d.laps = buildLapsChart(*log, current ? *current : d.lapSeries, options, styles.laps);
    }
    return d;
}

}  // namespace lanewise::charts
