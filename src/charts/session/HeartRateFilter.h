#pragma once
// The heart-rate trace of the reports' laps picture, with spikes and drop-outs taken out.

#include "store/HeartRateRepair.h"

#include <vector>

namespace lanewise::charts {

// One rate per value, in order. A value is taken when it lies within 21..239 and less than
// 15 from the running rate; otherwise the rate moves halfway to the first such value among
// the next five, or, when there is none, steps towards the value: 13 to 15 up or 14 to 16
// down, by draw(0, 2). Fewer than three values are too few to judge and are kept as they are.
std::vector<double> filterHeartRate(const std::vector<double>& values,
                                    const masterlog::RandomDraw& draw);

}  // namespace lanewise::charts
