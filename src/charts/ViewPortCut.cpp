#include "charts/ViewPortCut.h"

#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>
#include <vector>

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

namespace {

// The stretches [from, to) of a series' entries a cut keeps, in order.
using Kept = std::vector<std::pair<std::size_t, std::size_t>>;

void keep(Kept& kept, std::size_t i) {
    if (!kept.empty() && kept.back().second == i) {
        ++kept.back().second;
    } else {
        kept.emplace_back(i, i + 1);
    }
}

std::size_t countOf(const Kept& kept) {
    std::size_t n = 0;
    for (const auto& [from, to] : kept) {
        n += to - from;
    }
    return n;
}

// The kept stretches of a series, a stretch at a time: the cut of a long log is megabytes,
// and mostly one stretch. Entries past the series' end are missing values.
std::vector<double> taken(const std::vector<double>& values, const Kept& kept) {
    std::vector<double> out;
    out.reserve(countOf(kept));
    for (const auto& [from, to] : kept) {
        const std::size_t stored = std::clamp(values.size(), from, to);
        out.insert(out.end(), values.begin() + std::ptrdiff_t(from),
                   values.begin() + std::ptrdiff_t(stored));
        out.insert(out.end(), to - stored, chartkit::kNoValue);
    }
    return out;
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
    Kept samples;
    for (std::size_t i = 0; i < s.HeartRateTimeValues.size(); ++i) {
        if (window.contains(s.HeartRateTimeValues[i])) {
            keep(samples, i);
        }
    }
    Kept laps;
    bool afterLap = false;
    for (std::size_t i = 0; i < s.CumulativeLapTimes.size(); ++i) {
        const double x = s.CumulativeLapTimes[i];
        // A gap entry parts two sets' laps; it stays when a kept lap stands before it.
        const bool gap = !isTime(x);
        if (gap ? afterLap : window.contains(x)) {
            keep(laps, i);
            afterLap = !gap;
        }
    }
    // No gap entry after the last lap (a kept gap follows a kept lap, so there is one at most).
    if (!laps.empty() && !isTime(s.CumulativeLapTimes[laps.back().second - 1])) {
        if (--laps.back().second == laps.back().first) {
            laps.pop_back();
        }
    }
    out.HeartRateTimeValues = taken(s.HeartRateTimeValues, samples);
    out.HeartRateValues = taken(s.HeartRateValues, samples);
    out.CumulativeLapTimes = taken(s.CumulativeLapTimes, laps);
    out.LapStrokes = taken(s.LapStrokes, laps);
    out.LapEfficiency = taken(s.LapEfficiency, laps);
    out.LapStrokeRate = taken(s.LapStrokeRate, laps);
    out.LapStrokeLength = taken(s.LapStrokeLength, laps);
    out.LapSpeed = taken(s.LapSpeed, laps);
    return out;
}

}  // namespace lanewise::charts
