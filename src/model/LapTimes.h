#pragma once

#include <cstdint>

namespace lanewise {

// One length of a set. Pool-length-dependent values are read in the display unit that the
// caller passes (the main window's Metric flag).
struct LapTimes {
    double LapSecs = 0.0;
    std::int32_t Strokes = 0;
    std::int32_t mPoolLength = 0;  // whole metres
    std::int32_t AvgStrokes = 0;

    double PoolLength(bool metric) const;
    // Stores whole metres.
    void setPoolLength(double value, bool metric);
    std::int32_t Speed(bool metric) const;
    double StrokeLength(bool metric) const;
    std::int32_t StrokeRate(bool metric) const;
    std::int32_t Efficiency(bool metric) const;

    bool operator==(const LapTimes&) const = default;
};

}  // namespace lanewise
