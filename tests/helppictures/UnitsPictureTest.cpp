// The units explanation picture: its dashed markers keep clear of the bars' texts, in the
// layout's boxes and in the pixels, of the picture drawn now and of the one that ships.
#include "UnitsPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <optional>
#include <string>

namespace lanewise::helppictures {
namespace {

// The columns a marker's dashes may paint, their smoothed edges included.
struct Band {
    double left;
    double right;
};

Band bandOf(const QLineF& marker, double width) {
    const double reach = width / 2 + 2;
    return {marker.x1() - reach, marker.x1() + reach};
}

bool crossesRows(const QLineF& marker, const QRectF& bar) {
    return std::min(marker.y1(), marker.y2()) < bar.bottom() &&
           std::max(marker.y1(), marker.y2()) > bar.top();
}

// Appended piece by piece: GCC 12's Release build takes a literal + a temporary string for
// an overlapping copy (-Wrestrict).
std::string where(const UnitsBar& bar, const QLineF& marker) {
    std::string out = "\"";
    out += bar.text.toStdString();
    out += "\" and the marker at x ";
    out += std::to_string(marker.x1());
    return out;
}

TEST(UnitsPicture, EachTextLiesInItsBarClearOfEveryMarker) {
    const UnitsLayout layout = unitsLayout();
    ASSERT_EQ(layout.bars.size(), 4u);
    for (const UnitsBar& bar : layout.bars) {
        EXPECT_TRUE(bar.bar.contains(bar.ink)) << bar.text.toStdString();
        for (const QLineF& marker : layout.markers) {
            if (!crossesRows(marker, bar.bar)) {
                continue;
            }
            const Band band = bandOf(marker, layout.markerWidth);
            EXPECT_TRUE(band.right < bar.ink.left() || band.left > bar.ink.right())
                << where(bar, marker);
        }
    }
}

// The columns of a bar's rows that hold dark glyph pixels, the markers' bands left out.
std::optional<std::pair<int, int>> inkColumns(const QImage& image, const UnitsLayout& layout,
                                              const UnitsBar& bar) {
    std::optional<std::pair<int, int>> ink;
    for (int x = int(bar.bar.left()); x < int(bar.bar.right()); ++x) {
        const bool inBand =
            std::any_of(layout.markers.begin(), layout.markers.end(), [&](const QLineF& marker) {
                const Band band = bandOf(marker, layout.markerWidth);
                return crossesRows(marker, bar.bar) && x >= band.left && x <= band.right;
            });
        if (inBand) {
            continue;
        }
        for (int y = int(bar.bar.top()); y < int(bar.bar.bottom()); ++y) {
            if (qGray(image.pixel(x, y)) < 100) {
                ink = ink ? std::pair(ink->first, x) : std::pair(x, x);
                break;
            }
        }
    }
    return ink;
}

TEST(UnitsPicture, NoMarkerRunsThroughTheInkOfABarsText) {
    const UnitsLayout layout = unitsLayout();
    const struct {
        const char* name;
        QImage image;
    } pictures[] = {
        {"drawn", unitsPicture(layout)},
        {"shipped", QImage(QStringLiteral(LANEWISE_SOURCE_DIR "/resources/pictures/}units.png"))},
    };
    for (const auto& picture : pictures) {
        ASSERT_EQ(picture.image.size(), layout.size) << picture.name;
        for (const UnitsBar& bar : layout.bars) {
            const auto ink = inkColumns(picture.image, layout, bar);
            ASSERT_TRUE(ink) << picture.name << ": no text in \"" << bar.text.toStdString()
                             << "\"'s bar";
            for (const QLineF& marker : layout.markers) {
                if (!crossesRows(marker, bar.bar)) {
                    continue;
                }
                const Band band = bandOf(marker, layout.markerWidth);
                EXPECT_TRUE(band.right < ink->first || band.left > ink->second)
                    << picture.name << ": " << where(bar, marker) << " (ink from x " << ink->first
                    << " to " << ink->second << ")";
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::helppictures
