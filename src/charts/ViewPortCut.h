#pragma once
// What a zoomed chart shows of its series: the stretch of x values that a view port's left
// and width select, and the value scale its top and height select.

#include "charts/session/LapSeries.h"
#include "platform/chartkit/ViewPort.h"

#include <QDate>
#include <vector>

namespace lanewise::charts {

// Both ends belong to the window, so a full view keeps the first and the last point.
struct XWindow {
    double lo = 0;
    double hi = 0;

    bool contains(double x) const { return lo <= x && x <= hi; }
};

// The window of a view port over the range from first to last.
XWindow viewPortWindow(const chartkit::ViewPort& viewport, double first, double last);

// The scale from lo to hi cut to the view port's top and height, top 0 being the scale's
// top: {hi − R(T + H), hi − RT} with R = hi − lo.
struct ValueScale {
    double lo = 0;
    double hi = 0;
};
ValueScale viewPortScale(const chartkit::ViewPort& viewport, double lo, double hi);

// The largest value above 0 and below the ceiling; 0 when there is none.
double largestBelow(const std::vector<double>& values, double ceiling);

// A day as the chart kit places it on a date axis: whole days in seconds.
double daySeconds(const QDate& date);

// The lap and heart-rate entries within the view port's window of the time both span; the
// gap entries between sets stay, and the sets' timeline is kept whole.
LapSeries cutLapSeries(const LapSeries& series, const chartkit::ViewPort& viewport);

}  // namespace lanewise::charts
