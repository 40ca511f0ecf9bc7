#pragma once
// What the progress, technique and laps charts keep between drawings, so that a pan, a zoom
// or an option toggle does not collect ten years of days or smooth the same curve again: the
// day series of a store under a filter, kept while the store keeps its generation, and the
// smoothed curve of a series, kept by the values it smooths. Both keep a few of the last
// asked for, and either may be asked from any thread.

#include "charts/trends/DaySeries.h"

#include <memory>
#include <span>
#include <vector>

namespace lanewise::charts {

// The store's days under the filter, as collectDailySeries gives them.
std::shared_ptr<const DailySeries> keptDailySeries(const Store& store, const DayFilter& filter);

// The values smoothed as the day charts smooth them (chartkit::Array::lowess over a quarter
// of the points, no robustness pass).
std::shared_ptr<const std::vector<double>> keptSmoothedDays(const std::vector<double>& values);
// The same of several series, in their order (null for a null series): those kept looked up
// on the caller's thread, the others smoothed at once on the pool's threads.
std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedCurves(
    std::span<const std::vector<double>* const> values);
// The same of the laps chart's measures, each smoothed on up to `threads` threads, kept apart
// from the day charts' curves.
std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedLaps(
    std::span<const std::vector<double>* const> values, int threads);

// Lets go of everything kept, as at the program's start.
void forgetKeptSeries();

}  // namespace lanewise::charts
