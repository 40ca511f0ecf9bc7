/*
 * Works out a set's distance, pace, stroke rate, stroke length, efficiency and calories from its
 * stored figures. Distance feeds Speed, and the speed feeds stroke rate and efficiency, so one
 * metric flag must run through the whole chain. Pool and open water take separate paths, because
 * Strokes is an average per length in one and a total in the other.
 */
#include "model/Set.h"

#include "model/Durations.h"
#include "model/Metrics.h"
#include "model/Units.h"
#include "platform/Numbers.h"

namespace lanewise {

bool Set::isOpenWater() const {
    return units::isOpenWater(mPoolLength);
}

double Set::PoolLength(bool metric) const {
    return units::toDisplay(mPoolLength, metric);
}

void Set::setPoolLength(double value, bool metric) {
    mPoolLength = units::fromDisplay(value, metric);
}

// In open water Laps counts metres whatever the pool length says; shown in the display
// unit it is Laps, or Laps times one metre in yards.
double Set::openWaterLengths(bool metric) const {
    return Laps * units::toDisplay(1.0, metric);
}

double Set::Distance(bool metric) const {
    const double pl = PoolLength(metric);
    return pl == 1.0 ? static_cast<double>(Laps) : Laps * pl;
}

std::int32_t Set::Speed(bool metric) const {
    const double distance = Distance(metric);
    // Written as a negated test so that a NaN distance is turned away along with zero.
    if (!(distance > 0.0)) {
        return 0;
    }
    // Seconds per 100 display units: 1500 s over 1000 m gives 150.
    return toInt32((DurationSecs() / distance) * 100.0);
}

std::int32_t Set::StrokeRate(bool metric) const {
    return strokeRateAt(Speed(metric), metric);
}

std::int32_t Set::strokeRateAt(std::int32_t speed, bool metric) const {
    if (Strokes <= 0 || speed <= 0) {
        return 0;
    }
    const double strokesPerMinute = static_cast<double>(mul64(Strokes, 60));
    if (isOpenWater()) {
        // Strokes is the set's total; (speed x lengths) / 100 is its time in seconds.
        const double secs = (speed * openWaterLengths(metric)) / 100.0;
        return toInt32(safeDiv(strokesPerMinute, secs));
    }
    const double pl = PoolLength(metric);
    if (pl > 2.0) {
        // The time of one length, to match the strokes of one length: speed 100 in a 25 m pool is
        // 25 s, so 10 strokes give 600 / 25 = 24 a minute.
        const double lengthSecs = (speed * pl) / 100.0;
        return toInt32(safeDiv(strokesPerMinute, lengthSecs));
    }
    return 0;
}

double Set::StrokeLength(bool metric) const {
    const double distance = Distance(metric);
    if (!(distance > 0.0) || Strokes <= 0 || Laps <= 0) {
        return 0.0;
    }
    if (isOpenWater()) {
        return distance / Strokes;
    }
    if (PoolLength(metric) > 2.0) {
        // Strokes is per length here, so it is multiplied by Laps first: 1000 m in 40 lengths of
        // 10 strokes gives 2.5.
        return distance / static_cast<double>(mul64(Strokes, Laps));
    }
    return 0.0;
}

std::int32_t Set::Efficiency(bool metric) const {
    return efficiencyAt(Speed(metric), metric);
}

std::int32_t Set::efficiencyAt(std::int32_t speed, bool metric) const {
    const double strokes100 = static_cast<double>(mul64(Strokes, 100));
    const double strokeTerm = isOpenWater() ? safeDiv(strokes100, openWaterLengths(metric))
                                            : safeDiv(strokes100, PoolLength(metric));
    return metrics::efficiencyScore(speed, strokeTerm, metric);
}

Set::Rates Set::rates(bool metric) const {
    const std::int32_t speed = Speed(metric);
    return {speed, strokeRateAt(speed, metric), efficiencyAt(speed, metric)};
}

std::int32_t Set::DurationSecs() const {
    return Duration.seconds();
}

std::int32_t Set::RestSecs() const {
    return RestTime.seconds();
}

std::int32_t Set::Calories() const {
    return toInt32((Calk * Laps) / 512.0);
}

void Set::setCalories(std::int32_t calories) {
    // The inverse of Calories: 300 calories over 20 lengths store 7680, and 7680 x 20 / 512 gives
    // 300 back. Laps must be set first, since the stored figure is per length.
    Calk = safeDiv(static_cast<double>(mul64(calories, 512)), static_cast<double>(Laps));
}

}  // namespace lanewise
