/*
 * Combines pace and strokes into one score, and averages figures weighted by lengths.
 */
#include "model/Metrics.h"

#include "platform/Numbers.h"

#include <cmath>

namespace lanewise::metrics {

std::int32_t efficiencyScore(std::int32_t speed, double strokeTerm, bool metric) {
    double b = 0.0;
    if (metric) {
        b = strokeTerm + speed;
    } else {
        // Formed in 64 bits so that a large speed cannot overflow; the shift floors.
        const std::int64_t product = mul64(speed, 35836);
        // The negative branch floors by hand: speed 100 gives 109, and -1 gives -2.
        const std::int64_t i = product >= 0 ? (product >> 15) : -((-product + 32767) >> 15);
        b = static_cast<double>(i) + strokeTerm;
    }
    const double shifted = b + 2.0;
    if (!std::isfinite(shifted) || shifted < 0.0) {
        return 0;
    }
    // Converting a double too large for the integer type is undefined, so huge sums leave before
    // the cast.
    if (shifted >= 9.2e18) {
        return clampInt32(INT64_MAX);
    }
    const auto whole = static_cast<std::uint64_t>(shifted);
    // With the 2 added above, this rounds a quarter of the sum: 118 becomes 120, then 30.
    return clampInt32(static_cast<std::int64_t>(whole >> 2));
}

void LengthWeightedMean::add(std::int32_t figure, std::int32_t lengths) {
    if (figure > 0 && lengths > 0) {
        sum_ += static_cast<double>(figure) * lengths;
        lengths_ += lengths;
    }
}

double LengthWeightedMean::mean() const {
    return safeDiv(sum_, static_cast<double>(lengths_));
}

}  // namespace lanewise::metrics
