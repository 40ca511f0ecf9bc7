#pragma once
// Display units: stored lengths are metres; with Metric off they are shown in yards.

namespace lanewise::units {

inline constexpr double kMetresToYards = 1.0936133;
inline constexpr double kYardsToMetres = 0.9144;
// kg shown in lb
inline constexpr double ptok = 2.2046226218487757;

// Stored metres in the display unit, cut (not rounded) to two decimals in yards.
double toDisplay(double metres, bool metric);
// A length typed in the display unit as stored metres, cut to two decimals from yards.
double fromDisplay(double value, bool metric);

// Open water is decided on the stored metres, whatever the display unit.
inline bool isOpenWater(double storedMetres) {
    return !(storedMetres > 1.0);
}  // NaN too

}  // namespace lanewise::units
