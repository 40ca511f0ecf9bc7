#pragma once
// Number conversions with defined results for every input.

#include <cmath>
#include <cstdint>
#include <limits>

namespace lanewise {

// A double becomes an Int32 by dropping its fraction. NaN gives 0; values beyond the range
// saturate at its limits instead of being undefined.
inline std::int32_t toInt32(double value) {
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// A double becomes an unsigned 64-bit value by dropping its fraction, for the rules that
// shift it. NaN, either infinity and values at or under 0 give 0; finite values beyond the
// range saturate at its top.
inline std::uint64_t toUInt64(double value) {
    if (!std::isfinite(value) || value <= 0.0) {
        return 0;
    }
    if (value >= 18446744073709551615.0) {
        return std::numeric_limits<std::uint64_t>::max();
    }
    return static_cast<std::uint64_t>(value);
}

// Products and sums of stored integers that can pass the 32-bit range.
inline std::int64_t mul64(std::int64_t a, std::int64_t b) {
    return a * b;
}

// a / b, but 0 where the divisor is 0 or the quotient is not finite, so that no NaN or
// infinity is ever stored or shown.
inline double safeDiv(double a, double b) {
    if (b == 0.0 || !std::isfinite(a) || !std::isfinite(b)) {
        return 0.0;
    }
    const double q = a / b;
    return std::isfinite(q) ? q : 0.0;
}

// Saturating conversion of a 64-bit count to Int32.
inline std::int32_t clampInt32(std::int64_t value) {
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

}  // namespace lanewise
