#pragma once
// Pieces shared by the set and lap metrics.

#include <cstdint>

namespace lanewise::metrics {

// The efficiency score from a speed (seconds per 100 display units) and a stroke term
// (strokes per 100 display units). Without Metric the time part is turned into seconds per
// 100 metres by the integer step (speed x 35836) >> 15. About a quarter of their sum.
std::int32_t efficiencyScore(std::int32_t speed, double strokeTerm, bool metric);

// A figure's mean over the lengths that have it. An item whose figure is 0 or less (a drill
// without strokes, a length without a pace) takes no part: counted, it would pull the mean
// below the lowest figure shown beside it.
class LengthWeightedMean {
public:
    void add(std::int32_t figure, std::int32_t lengths);
    bool empty() const { return lengths_ == 0; }
    // 0 when no length has the figure.
    double mean() const;

private:
    double sum_ = 0.0;  // a double: no product of stored figures overflows it
    std::int64_t lengths_ = 0;
};

}  // namespace lanewise::metrics
