#pragma once
// Pieces shared by the set and lap metrics.

#include <cstdint>

namespace lanewise::metrics {

// The efficiency score from a speed (seconds per 100 display units) and a stroke term
// (strokes per 100 display units). Without Metric the time part is turned into seconds per
// 100 metres by the integer step (speed x 35836) >> 15. About a quarter of their sum.
std::int32_t efficiencyScore(std::int32_t speed, double strokeTerm, bool metric);

}  // namespace lanewise::metrics
