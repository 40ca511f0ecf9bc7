#include "settings/PictureScale.h"

#include <algorithm>

namespace lanewise::settings {

std::optional<QSize> scaledPictureSize(QSize picture, int width) {
    if (picture.width() <= 0 || picture.height() <= 0 || width <= 0) {
        return std::nullopt;
    }
    const double ratio = static_cast<double>(picture.width()) / width;
    return QSize(width, static_cast<int>(picture.height() / ratio));
}

int scrollMaximum(int canvasWidth) {
    return std::max(0, static_cast<int>(canvasWidth / 5.0));
}

int wheelScrollValue(int value, int wheelSteps, int maximum) {
    const long long next = static_cast<long long>(value) +
                           static_cast<long long>(kScrollUnitsPerWheelStep) * wheelSteps;
    return static_cast<int>(std::clamp<long long>(next, 0, std::max(0, maximum)));
}

}  // namespace lanewise::settings
