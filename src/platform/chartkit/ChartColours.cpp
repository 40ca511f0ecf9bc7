/*
 * Turns a colour value into drawable bytes by testing its ranges in turn: default, out of range,
 * dash, fixed, data, then plain colour. Data set positions become palette values first and are
 * resolved like the others.
 */
#include "platform/chartkit/ChartColours.h"

#include <array>

namespace lanewise::chartkit {

namespace {

constexpr std::array<std::uint32_t, 3> kFixedPalette = {0xFFFFFF, 0x000000, 0x000000};
constexpr std::array<std::uint32_t, 8> kDataPalette = {0xFF3333, 0x33FF33, 0x6666FF, 0xFFFF00,
                                                       0xFF66FF, 0x99FFFF, 0xFFCC33, 0xCCCCCC};

Rgba fromArgb(std::uint32_t v) {
    Rgba c;
    c.r = std::uint8_t(v >> 16);
    c.g = std::uint8_t(v >> 8);
    c.b = std::uint8_t(v);
    // The top byte is transparency: 0 opaque, 0xFF invisible.
    c.a = std::uint8_t(255 - (v >> 24));
    return c;
}

}  // namespace

Colour dataColour(int index) {
    // Wraps at the palette's eight colours: index 9 gives kDataColor + 1, and a negative index
    // counts as 0.
    return kDataColor + (index < 0 ? 0 : index) % int(kDataPalette.size());
}

Rgba resolveColour(Colour value, Colour fallback, const std::vector<DashColour>& dashes) {
    if (value == kDefaultColour) {
        // A fallback of -1 would loop; it draws nothing.
        return fallback == kDefaultColour ? Rgba{} : resolveColour(fallback, kTransparent, dashes);
    }
    if (value < 0 || value > 0xFFFFFFFFLL) {
        return {};
    }
    if (value >= kPalette) {
        const std::int64_t entry = value - kPalette;
        // Tested before the data entries, whose open-ended range would otherwise take in the dash
        // colours.
        if (value >= kDashColorBase) {
            const std::int64_t i = value - kDashColorBase;
            if (i < std::int64_t(dashes.size()) && dashes[i].colour != value) {
                // Resolved without the dash list, so an entry that names another dash colour draws
                // nothing and the recursion ends.
                Rgba c = resolveColour(dashes[i].colour, kTransparent, {});
                c.dashes = dashes[i].dashes;
                return c;
            }
            return {};
        }
        if (entry < std::int64_t(kFixedPalette.size())) {
            return fromArgb(kFixedPalette[entry]);
        }
        if (value >= kDataColor) {
            return fromArgb(kDataPalette[(value - kDataColor) % kDataPalette.size()]);
        }
        // Entries 3 to 7, between the fixed and the data colours, are opaque black.
        return fromArgb(0x000000);
    }
    return fromArgb(std::uint32_t(value));
}

}  // namespace lanewise::chartkit
