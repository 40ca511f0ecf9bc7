// The session charts over extreme stores: each log's sets chart and laps chart in the forms
// the canvases, the report pictures and the zones charts draw, the laps chart also within a
// view port after zooms and drags, every one laid out and painted.
#include "ChartFuzz.h"
#include "FuzzGui.h"
#include "FuzzSupport.h"

#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SessionChart.h"

#include <QDate>

using namespace lanewise;
using namespace lanewise::charts;

namespace {

// The forms the canvases, the report pictures and the zones charts draw.
SetsChartStyle anySetsStyle(FuzzedDataProvider& input) {
    return input.PickValueInArray({SetsChartStyle::screen(), SetsChartStyle::second(),
                                   SetsChartStyle::print(), SetsChartStyle::report()});
}

LapsChartStyle anyLapsStyle(FuzzedDataProvider& input) {
    return input.PickValueInArray({LapsChartStyle::screen(), LapsChartStyle::zoomed(),
                                   LapsChartStyle::print(), LapsChartStyle::report(),
                                   LapsChartStyle::zones(), LapsChartStyle::zones1(),
                                   LapsChartStyle::zonesPrint()});
}

SessionChartOptions anyOptions(FuzzedDataProvider& input) {
    SessionChartOptions o;
    o.boxes = fuzz::anyBoxes(input);
    o.RadioButton1 = input.ConsumeBool();
    o.logGraph = fuzz::anyCanvas(input);
    o.lapGraph = fuzz::anyCanvas(input);
    o.screenWidth = input.PickValueInArray({1280, 800, 1920, 0, 1});
    o.Metric = input.ConsumeBool();
    o.Units = o.Metric ? QStringLiteral("m") : QStringLiteral("yd");
    o.zones = fuzz::anyZones(input);
    return o;
}

void drawSessionCharts(FuzzedDataProvider& input) {
    const SessionChartOptions options = anyOptions(input);
    Store store = fuzz::extremeStore(input);
    std::vector<std::pair<LogPlace, int>> places;
    store.forEachLog(
        [&](const LogPlace& place, const Log& log) { places.emplace_back(place, log.User); });
    for (const auto& [place, user] : places) {
        // As the main window charts the selected log.
        const ChartSelection selection{QDate(place.year, 1, 1).addDays(place.dayOfYear - 1),
                                       place.index, user};
        const SessionChartStyles styles{anySetsStyle(input), anyLapsStyle(input)};
        SessionChartDrawing drawing = drawSessionChart(store, selection, options, styles);
        if (drawing.sets) {
            fuzz::drawChart(*drawing.sets, input);
        }
        if (drawing.laps) {
            fuzz::drawChart(*drawing.laps, input);
        }
        const Log* log = store.log(place);
        if (!log || !drawing.laps) {
            continue;
        }
        // The laps chart within a view port, as a zoom or a drag on the lap canvas draws it.
        const chartkit::ViewPort viewport = fuzz::anyViewPort(input);
        const auto zoomed =
            buildLapsChart(*log, drawing.lapSeries, options, LapsChartStyle::zoomed(), &viewport);
        if (zoomed) {
            fuzz::drawChart(*zoomed, input);
        }
    }
}

}  // namespace

LANEWISE_DRAWING_FUZZ_TARGET(drawSessionCharts)
