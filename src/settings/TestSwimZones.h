#pragma once
// User 1's heart-rate zones from a test swim: the checks on the selected log, the average of
// its samples and the band table the average is looked up in.

#include "model/Store.h"

#include <QDateTime>
#include <array>

namespace lanewise::settings {

enum class TestSwimStatus {
    Ok,
    NoLog,        // nothing at the selection
    NotTestSwim,  // not a heart-rate log, or its first set is too short
};

struct TestSwimZones {
    TestSwimStatus status = TestSwimStatus::NoLog;
    double average = 0.0;
    std::array<double, 5> zones{};  // zone 1 (lowest) up to zone 5
};

// The fewest samples a first set must hold, and the samples averaged.
inline constexpr int kTestSwimSamples = 181;
inline constexpr int kFirstAveraged = 101;
inline constexpr int kLastAveraged = 120;

// The five limits of the band an average falls in, zone 1 first. An average on a bound
// between two bands takes the upper band.
std::array<double, 5> zonesForAverage(double average);

// The zones from the log at reallog of the day of drawlogdate.
TestSwimZones zonesFromTestSwim(const Store& yeararray, const QDateTime& drawlogdate, int reallog);

}  // namespace lanewise::settings
