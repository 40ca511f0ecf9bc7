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
// Each of the values smoothed as the laps chart smooths a measure (the same, on up to
// `threads` threads), in their order, those not kept at once; null for a null series. Kept
// apart from the day charts' curves.
std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedLaps(
    std::span<const std::vector<double>* const> values, int threads);
// The same of several series, in their order: those not kept are smoothed at once on the
// pool's threads, each on one (a chart smooths each of its curves).
std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedCurves(
    std::span<const std::vector<double>* const> values);

// Lets go of everything kept, as at the program's start.
void forgetKeptSeries();

}  // namespace lanewise::charts
