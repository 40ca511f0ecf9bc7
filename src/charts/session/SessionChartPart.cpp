#include "charts/session/SessionChartPart.h"

#include "app/userfile/UserFileFields.h"
#include "charts/session/SessionChart.h"

namespace lanewise::charts {

namespace {

// Keeps the chart's hot spots in a handler, and their text form for whoever reads it.
void keepHotSpots(const chartkit::XYChart& chart, chartkit::ImageMapText& imageMap,
                  std::optional<chartkit::ImageMapHandler>& handler) {
    const chartkit::HotSpotList spots = chart.getHotSpots(QStringLiteral("myurl"));
    imageMap = chartkit::ImageMapText(spots);
    handler.emplace(spots);
}

}  // namespace

void Chart(SessionChartPart& part, const SessionChartStyles& styles) {
    SessionChartState& s = part.state;
    SessionChartWindow& w = part.window;
    s.LapChartIsZoomed = false;
    s.viewport = chartkit::wholeRangeViewPort();
    w.resetZoomControls();
    for (std::vector<double>* series :
         {&s.CumulativeLapTimes, &s.HeartRateTimeValues, &s.HeartRateValues, &s.LapSpeed,
          &s.LapEfficiency, &s.LapStrokeLength, &s.LapStrokeRate, &s.LapStrokes}) {
        series->clear();
    }

    SessionChartOptions o;
    o.boxes = w.layerBoxes();
    o.RadioButton1 = w.smoothingOn();
    o.logGraph = w.logGraphSize();
    o.lapGraph = w.lapGraphSize();
    o.screenWidth = w.screenWidth();
    o.Metric = s.Metric;
    o.Units = lanewise::Units(s.Metric);
    o.zones = s.zones;
    SessionChartDrawing d =
        drawSessionChart(s.yeararray, {s.drawlogdate.date(), s.reallog, s.UserNumber}, o, styles);
    if (!d.sets) {
        return;
    }
    w.showLogChart(*d.sets);
    keepHotSpots(*d.sets, s.ImageMapStringLog, s.mImageMapHandlerLog);

    LapSeries& l = d.lapSeries;
    s.HeartRateValues = std::move(l.HeartRateValues);
    s.HeartRateTimeValues = std::move(l.HeartRateTimeValues);
    s.CumulativeLapTimes = std::move(l.CumulativeLapTimes);
    s.LapStrokes = std::move(l.LapStrokes);
    s.LapEfficiency = std::move(l.LapEfficiency);
    s.LapStrokeRate = std::move(l.LapStrokeRate);
    s.LapStrokeLength = std::move(l.LapStrokeLength);
    s.LapSpeed = std::move(l.LapSpeed);
    if (!d.laps) {
        return;
    }
    w.showLapChart(*d.laps);
    keepHotSpots(*d.laps, s.ImageMapStringLap, s.mImageMapHandlerLap);
    s.viewport.setChartMetrics(d.laps->getChartMetrics());
}

}  // namespace lanewise::charts
