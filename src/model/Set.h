#pragma once

#include "model/Durations.h"
#include "model/HeartRate.h"
#include "model/LapTimes.h"

#include <QString>
#include <cstdint>
#include <vector>

namespace lanewise {

// One set of a session. Stored values are metres and texts as the watch records them;
// everything derived is computed on each call but the seconds of the duration texts, which
// are read when the texts are set.
struct Set {
    durations::SetDuration Duration;
    std::int32_t Strokes = 0;  // average per length; total in open water
    std::int32_t Laps = 0;     // lengths; in open water the distance in pool lengths
    double mPoolLength = 0.0;  // metres; 1 or less is open water
    double Calk = 0.0;         // calories per length x 512
    std::int32_t dayofyear = 0;
    std::int32_t year = 0;
    QString StrokeType = QStringLiteral("Free");
    QString Notes;
    durations::RestTime RestTime;
    std::vector<lanewise::HeartRate> HeartRate;
    std::vector<LapTimes> LapDur;
    std::int32_t minHR = 0;
    std::int32_t maxHR = 0;
    std::int32_t avgHR = 0;
    QString settype;

    double PoolLength(bool metric) const;
    void setPoolLength(double value, bool metric);
    double Distance(bool metric) const;
    std::int32_t Speed(bool metric) const;
    std::int32_t StrokeRate(bool metric) const;
    double StrokeLength(bool metric) const;
    std::int32_t Efficiency(bool metric) const;
    // Speed, stroke rate and efficiency from one reading of the duration, for those who
    // need all three of many sets.
    struct Rates {
        std::int32_t speed = 0;
        std::int32_t strokeRate = 0;
        std::int32_t efficiency = 0;
    };
    Rates rates(bool metric) const;
    std::int32_t DurationSecs() const;
    std::int32_t RestSecs() const;
    std::int32_t Calories() const;
    void setCalories(std::int32_t calories);

    bool isOpenWater() const;
    // The open-water length count (Laps) in the display unit.
    double openWaterLengths(bool metric) const;

    bool operator==(const Set&) const = default;

private:
    std::int32_t strokeRateAt(std::int32_t speed, bool metric) const;
    std::int32_t efficiencyAt(std::int32_t speed, bool metric) const;
};

}  // namespace lanewise
