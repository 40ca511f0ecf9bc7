#pragma once
// One heart-rate zone group of the settings window as its fields hold it: the age and the five
// zone limits, as typed.

#include <QString>
#include <array>

namespace lanewise::settings {

struct ZoneGroupTexts {
    QString age;
    std::array<QString, 5> zones;  // zone 5 (the maximum) down to zone 1
};

}  // namespace lanewise::settings
