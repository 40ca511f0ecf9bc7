/*
 * Works out the size of a scaled picture, from that its scroll range, and the value a wheel turn
 * leads to within the range.
 */
#include "settings/PictureScale.h"

#include <algorithm>

namespace lanewise::settings {

std::optional<QSize> scaledPictureSize(QSize picture, int width) {
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0) {
        return std::nullopt;
    }
    // An 800 by 1200 picture across 400 has ratio 2 and is drawn 600 high.
    const double ratio = static_cast<double>(picture.width()) / width;
    return QSize(width, static_cast<int>(picture.height() / ratio));
}

int scrollMaximum(QSize picture, QSize canvas) {
    const std::optional<QSize> drawn = scaledPictureSize(picture, canvas.width());
    if (!drawn) {
        return 0;
    }
    const int below = drawn->height() - std::max(0, canvas.height());
    // Rounds up: 148 pixels below the canvas give (148 + 4) / 5 = 30 units.
    return below > 0 ? (below + kPixelsPerScrollUnit - 1) / kPixelsPerScrollUnit : 0;
}

int wheelScrollValue(int value, int wheelSteps, int maximum) {
    const long long next = static_cast<long long>(value) +
                           static_cast<long long>(kScrollUnitsPerWheelStep) * wheelSteps;
    return static_cast<int>(std::clamp<long long>(next, 0, std::max(0, maximum)));
}

}  // namespace lanewise::settings
