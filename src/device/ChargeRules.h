#pragma once
// When the pod charges the seated watch: the battery's heat and volts limits, the charge
// signal's levels and the time limits, with the heat and volts decision that the connection
// step and the charge loop share.

#include <QString>
#include <QtGlobal>
#include <optional>

namespace lanewise::charge {

// Charging stops at or above the heat limit and starts again, once stopped for heat, below the
// cool limit.
inline constexpr float kHotCelsius = 45.0f;
inline constexpr float kCoolCelsius = 35.0f;
// The battery (channel 4) wants charging below 4.1 V and is full from 4.15 V.
inline constexpr float kChargeBelowVolts = 4.1f;
inline constexpr float kFullVolts = 4.15f;
// The charge signal (channel 3): a trickle once a full battery takes no more, high when the
// charger says it is done.
inline constexpr float kTrickleBelowVolts = 0.3f;
inline constexpr float kChargeDoneAboveVolts = 1.5f;
// Ticks of five seconds: two minutes of charging with no watch seen, four hours in all.
inline constexpr quint32 kNoWatchChargeTicks = 24;
inline constexpr quint32 kChargeTimeLimitTicks = 2880;

// No temperature (no watch seated, no reply) is not hot; a reading that is not a number is.
inline bool tooHot(std::optional<float> celsius) {
    return celsius && !(*celsius < kHotCelsius);
}
// Cool enough to charge again after heat; no temperature counts as cool.
inline bool coolAgain(std::optional<float> celsius) {
    return !celsius || *celsius < kCoolCelsius;
}

enum class Decision {
    TooHot,   // stop for heat
    Charge,   // below 4.1 V
    Full,     // 4.1 V or more
    NoVolts,  // no reading of the battery, or none above 0 V
};

// The charge loop's cases, in the order a tick tries them. The debug lines name each as the
// loop always has ("case1 " to "case5 ").
enum class Case {
    ChargingNoWatch = 1,  // charging, no watch seen yet
    IdleNoWatch,          // not charging, no watch seen yet
    WatchCharging,        // the watch seated and charging
    WatchNotCharging,     // the watch seated, not charging
    CoolingDown,          // stopped for heat
};

inline QString debugTag(Case c) {
    return QStringLiteral("case%1 ").arg(static_cast<int>(c));
}

// Below the heat limit, what the battery's volts ask for.
inline Decision byVolts(std::optional<float> volts) {
    if (!volts || !(*volts > 0)) {
        return Decision::NoVolts;
    }
    return *volts < kChargeBelowVolts ? Decision::Charge : Decision::Full;
}

}  // namespace lanewise::charge
