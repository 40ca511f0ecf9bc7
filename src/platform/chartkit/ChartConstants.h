#pragma once
// The chart kit's constants: colour values, alignments, layer combinations and symbols.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace lanewise::chartkit {

// A colour is 0xAARRGGBB with AA the transparency (0 opaque, 0xFF invisible). -1 asks for the
// element's default; values from 0xFFFF0000 up name palette entries.
using Colour = std::int64_t;

inline constexpr Colour kDefaultColour = -1;
inline constexpr Colour kTransparent = 0xFF000000;
inline constexpr Colour kPalette = 0xFFFF0000;
inline constexpr Colour kBackgroundColor = 0xFFFF0000;
inline constexpr Colour kLineColor = 0xFFFF0001;
inline constexpr Colour kTextColor = 0xFFFF0002;
// Palette entries from here up are the default colours of data sets, in order.
inline constexpr Colour kDataColor = 0xFFFF0008;
// Palette entries from here up are dash colours made by dashLineColor.
inline constexpr Colour kDashColorBase = 0xFFFF8000;

// Alignments.
inline constexpr int kTopLeft = 7;
inline constexpr int kTopCenter = 8;
inline constexpr int kTopRight = 9;
inline constexpr int kLeft = 4;
inline constexpr int kCenter = 5;
inline constexpr int kRight = 6;
inline constexpr int kBottomLeft = 1;
inline constexpr int kBottomCenter = 2;
inline constexpr int kBottomRight = 3;
inline constexpr int kTopLeft2 = 10;
inline constexpr int kTopRight2 = 11;

// How the data sets of a layer combine.
inline constexpr int kOverlay = 0;
inline constexpr int kStack = 1;
inline constexpr int kSide = 3;

// Data symbols.
inline constexpr int kNoSymbol = 0;
inline constexpr int kSquareSymbol = 1;
inline constexpr int kDiamondSymbol = 2;
inline constexpr int kCircleSymbol = 7;

// A missing point: not drawn, and a line breaks there. Any magnitude of 1e300 or more
// counts, as do NaN and the infinities.
inline constexpr double kNoValue = 1.7e308;
inline constexpr double kNoValueFloor = 1.0e300;
// A bar gap at which the bars of a group touch.
inline constexpr double kTouchBar = -1.7e-100;
// The default minor-tick offset of a label step.
inline constexpr int kDefaultOffset = -2147483647;

// Whether a value is drawn: finite and below the no-value floor.
inline bool isValue(double v) {
    return v == v && v < kNoValueFloor && v > -kNoValueFloor;
}

// Whether a line or a spline through the values leaves one of them undrawn: a value drawn
// between two that are not, or at an end beside one that is not, or the only one.
inline bool hasLoneValue(const std::vector<double>& values) {
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (isValue(values[i]) && (i == 0 || !isValue(values[i - 1])) &&
            (i + 1 == n || !isValue(values[i + 1]))) {
            return true;
        }
    }
    return false;
}

}  // namespace lanewise::chartkit
