#include "charts/ViewPortCut.h"

#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <cmath>

namespace lanewise::charts {

XWindow viewPortWindow(const chartkit::ViewPort& viewport, double first, double last) {
    const double span = last - first;
    const double left = viewport.getViewPortLeft();
    return {span * left + first, span * (left + viewport.getViewPortWidth()) + first};
}

ValueScale viewPortScale(const chartkit::ViewPort& viewport, double lo, double hi) {
    const double range = hi - lo;
    const double top = viewport.getViewPortTop();
    return {hi - range * (top + viewport.getViewPortHeight()), hi - range * top};
}

double largestBelow(const std::vector<double>& values, double ceiling) {
    double largest = 0;
    for (double v : values) {
        if (largest < v && v < ceiling) {
            largest = v;
        }
    }
    return largest;
}

double daySeconds(const QDate& date) {
    return double(date.toJulianDay() - QDate(1970, 1, 1).toJulianDay()) * 86400.0;
}

namespace {

bool isTime(double x) {
    return x < chartkit::kNoValue && std::isfinite(x);
}

}  // namespace

LapSeries cutLapSeries(const LapSeries& s, const chartkit::ViewPort& viewport) {
    double first = chartkit::kNoValue;
    double last = -chartkit::kNoValue;
    for (const std::vector<double>* times : {&s.HeartRateTimeValues, &s.CumulativeLapTimes}) {
        for (double x : *times) {
            if (isTime(x)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    LapSeries out;
    out.timeline = s.timeline;
    if (first > last) {
        return out;
    }
    const XWindow window = viewPortWindow(viewport, first, last);
    // Room for what is kept, counted first (for the laps, with every gap entry): the cut of a
    // long log is megabytes, and the chart keeps it as it is.
    const std::size_t samples =
        std::size_t(std::count_if(s.HeartRateTimeValues.begin(), s.HeartRateTimeValues.end(),
                                  [&](double x) { return window.contains(x); }));
    out.HeartRateTimeValues.reserve(samples);
    out.HeartRateValues.reserve(samples);
    const std::size_t laps =
        std::size_t(std::count_if(s.CumulativeLapTimes.begin(), s.CumulativeLapTimes.end(),
                                  [&](double x) { return !isTime(x) || window.contains(x); }));
    for (std::vector<double>* v : {&out.CumulativeLapTimes, &out.LapStrokes, &out.LapEfficiency,
                                   &out.LapStrokeRate, &out.LapStrokeLength, &out.LapSpeed}) {
        v->reserve(laps);
    }
    for (std::size_t i = 0; i < s.HeartRateTimeValues.size(); ++i) {
        if (window.contains(s.HeartRateTimeValues[i])) {
            out.HeartRateTimeValues.push_back(s.HeartRateTimeValues[i]);
            out.HeartRateValues.push_back(i < s.HeartRateValues.size() ? s.HeartRateValues[i]
                                                                       : chartkit::kNoValue);
        }
    }
    for (std::size_t i = 0; i < s.CumulativeLapTimes.size(); ++i) {
        const double x = s.CumulativeLapTimes[i];
        // A gap entry parts two sets' laps; it stays when a kept lap stands before it.
        const bool gap = !isTime(x);
        if (gap ? out.CumulativeLapTimes.empty() || !isTime(out.CumulativeLapTimes.back())
                : !window.contains(x)) {
            continue;
        }
        out.CumulativeLapTimes.push_back(x);
        out.LapStrokes.push_back(s.LapStrokes[i]);
        out.LapEfficiency.push_back(s.LapEfficiency[i]);
        out.LapStrokeRate.push_back(s.LapStrokeRate[i]);
        out.LapStrokeLength.push_back(s.LapStrokeLength[i]);
        out.LapSpeed.push_back(s.LapSpeed[i]);
    }
    // No gap entry after the last lap.
    while (!out.CumulativeLapTimes.empty() && !isTime(out.CumulativeLapTimes.back())) {
        for (std::vector<double>* v : {&out.CumulativeLapTimes, &out.LapStrokes, &out.LapEfficiency,
                                       &out.LapStrokeRate, &out.LapStrokeLength, &out.LapSpeed}) {
            v->pop_back();
        }
    }
    return out;
}

}  // namespace lanewise::charts
