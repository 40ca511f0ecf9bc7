/*
 * Converts lengths between stored metres and displayed yards.
 */
#include "model/Units.h"

#include <cmath>

namespace lanewise::units {

double toDisplay(double metres, bool metric) {
    if (metric) {
        return metres;
    }
    const double yards = metres * kMetresToYards;
    return std::floor(yards * 100.0) / 100.0;
}

double fromDisplay(double value, bool metric) {
    if (metric) {
        return value;
    }
    const double metres = value * kYardsToMetres;
    // Cutting both ways does not round-trip: 25 m shows as 27.34 yards, which reads back as 24.99
    // m.
    return std::floor(metres * 100.0) / 100.0;
}

}  // namespace lanewise::units
