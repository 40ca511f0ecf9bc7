#pragma once
// Turning the kit's colour values into drawable colours.

#include "platform/chartkit/ChartConstants.h"

#include <cstdint>
#include <vector>

namespace lanewise::chartkit {

// A drawable colour, alpha 0 = nothing drawn; with the dashes of a dash colour.
struct Rgba {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;
    std::vector<int> dashes;  // on, off, on, off... pixels; empty for a solid line

    bool visible() const { return a > 0; }
    std::uint32_t argb() const {
        return (std::uint32_t(a) << 24) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | b;
    }
    bool operator==(const Rgba&) const = default;
};

struct DashColour {
    Colour colour = 0;
    std::vector<int> dashes;
};

// The palette: background, line, text, then the data colours. `dashes` are the chart's dash
// colours, by their index above kDashColorBase. -1 resolves to `fallback`.
Rgba resolveColour(Colour value, Colour fallback = kTransparent,
                   const std::vector<DashColour>& dashes = {});

// The default colour of the data set at a position in the chart.
Colour dataColour(int index);

}  // namespace lanewise::chartkit
