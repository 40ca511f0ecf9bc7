#pragma once
// The figures of the help windows' scaled pictures: a picture drawn across a given width at
// its own proportions, and the scroll range and steps of the zones explanation.

#include <QSize>
#include <optional>

namespace lanewise::settings {

// The size a picture is drawn at across the width; nullopt when there is no picture to draw
// (an empty picture or no width), so the canvas stays blank.
std::optional<QSize> scaledPictureSize(QSize picture, int width);

// Pixels the picture moves per scroll-bar unit, and scroll-bar units per wheel step.
inline constexpr int kPixelsPerScrollUnit = 5;
// The scroll bar's maximum for a picture drawn across a canvas: the units that bring the
// picture's foot up to the canvas's foot (the last one a part), so that the picture scrolls
// as far as it reaches and no farther; 0 when it fits or there is none.
int scrollMaximum(QSize picture, QSize canvas);
inline constexpr int kScrollUnitsPerWheelStep = 8;
// The scroll bar's value after wheel steps (positive towards the picture's bottom), kept in
// 0..maximum.
int wheelScrollValue(int value, int wheelSteps, int maximum);

}  // namespace lanewise::settings
