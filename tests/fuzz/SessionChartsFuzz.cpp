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

SetsChartStyle anySetsStyle(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
            return SetsChartStyle::screen();
        case 1:
            return SetsChartStyle::second();
        case 2:
            return SetsChartStyle::print();
        default:
            return SetsChartStyle::report();
    }
}

LapsChartStyle anyLapsStyle(FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange<int>(0, 6)) {
        case 0:
            return LapsChartStyle::screen();
        case 1:
            return LapsChartStyle::zoomed();
        case 2:
            return LapsChartStyle::print();
        case 3:
            return LapsChartStyle::report();
        case 4:
            return LapsChartStyle::zones();
        case 5:
            return LapsChartStyle::zones1();
        default:
            return LapsChartStyle::zonesPrint();
    }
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::startGui(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    fuzz::useLanguage(input.ConsumeIntegral<quint8>());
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
    return 0;
}
