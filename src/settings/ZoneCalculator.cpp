/*
 * Rewrites a zone group's texts from one maximum held in zones[0]. The Age method first writes
 * that maximum, MaxHR takes it as typed, and both then go through fillFromMaximum for the four
 * lower zones.
 */
#include "settings/ZoneCalculator.h"

#include "platform/Text.h"

#include <cmath>

namespace lanewise::settings {

namespace {

constexpr std::array<double, 4> kZoneFactors = {0.9, 0.8, 0.7, 0.6};

void fillFromMaximum(ZoneGroupTexts& group) {
    for (std::size_t i = 0; i < kZoneFactors.size(); ++i) {
        // With an age of 40, zones[0] holds 180, and zones[1] to zones[4] become 162, 144, 126 and
        // 108.
        group.zones[i + 1] = Str(std::round(Val(group.zones[0]) * kZoneFactors[i]));
    }
}

}  // namespace

ZoneMethod firstMethodOn(bool age, bool maxHR, bool zonesTest) {
    if (age) {
        return ZoneMethod::Age;
    }
    if (maxHR) {
        return ZoneMethod::MaxHR;
    }
    return zonesTest ? ZoneMethod::ZonesTest : ZoneMethod::None;
}

ZoneOutcome calculateZones(ZoneMethod method, ZoneGroupTexts& group) {
    switch (method) {
        case ZoneMethod::None:
            return ZoneOutcome::Unchanged;
        case ZoneMethod::ZonesTest:
            // Returns ahead of the fill, so the texts stay as they were.
            return ZoneOutcome::ShowExplanation;
        case ZoneMethod::Age:
            if (group.age.isEmpty()) {
                return ZoneOutcome::Unchanged;
            }
            group.zones[0] = Str(220.0 - Val(group.age));
            break;
        case ZoneMethod::MaxHR:
            if (group.zones[0].isEmpty()) {
                return ZoneOutcome::Unchanged;
            }
            break;
    }
    fillFromMaximum(group);
    return ZoneOutcome::Filled;
}

}  // namespace lanewise::settings
