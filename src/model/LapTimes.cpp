/*
 * Works out a length's pace, stroke and efficiency figures on each call from the stored fields, so
 * nothing has to be refreshed when a field changes. They build on PoolLength, so one metric flag
 * must run through the whole calculation.
 */
#include "model/LapTimes.h"

#include "model/Metrics.h"
#include "model/Units.h"
#include "platform/Numbers.h"

namespace lanewise {

double LapTimes::PoolLength(bool metric) const {
    return units::toDisplay(static_cast<double>(mPoolLength), metric);
}

void LapTimes::setPoolLength(double value, bool metric) {
    mPoolLength = toInt32(units::fromDisplay(value, metric));
}

std::int32_t LapTimes::Speed(bool metric) const {
    const double pl = PoolLength(metric);
    if (!(pl > 0.0)) {
        return 0;
    }
    // 20 seconds over a displayed length of 25 give 0.8 a unit, a pace of 80.
    return toInt32(safeDiv(LapSecs, pl) * 100.0);
}

double LapTimes::StrokeLength(bool metric) const {
    const double pl = PoolLength(metric);
    if (!(pl > 0.0) || Strokes <= 0) {
        return 0.0;
    }
    return pl / Strokes;
}

std::int32_t LapTimes::StrokeRate(bool metric) const {
    const std::int32_t speed = Speed(metric);
    if (AvgStrokes <= 0 || speed <= 0) {
        return 0;
    }
    const double pl = PoolLength(metric);
    // Turns the pace back into seconds for one length: 80 at 25 is 20 seconds, so 10 strokes make
    // 30 a minute.
    const double lengthSecs = (speed * pl) / 100.0;
    return toInt32(safeDiv(static_cast<double>(mul64(Strokes, 60)), lengthSecs));
}

std::int32_t LapTimes::Efficiency(bool metric) const {
    const double pl = PoolLength(metric);
    const double strokeTerm = safeDiv(static_cast<double>(mul64(AvgStrokes, 100)), pl);
    return metrics::efficiencyScore(Speed(metric), strokeTerm, metric);
}

}  // namespace lanewise
