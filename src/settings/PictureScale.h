#pragma once
// The figures of the help windows' scaled pictures: a picture drawn across a given width at
// its own proportions, and the scroll range and steps of the zones explanation.

#include <QSize>
#include <optional>

namespace lanewise::settings {

// The size a picture is drawn at across the width; nullopt when there is no picture to draw
// (an empty picture or no width), so the canvas stays blank.
std::optional<QSize> scaledPictureSize(QSize picture, int width);

// The scroll bar's maximum for a canvas width: a fifth of it, fraction dropped.
int scrollMaximum(int canvasWidth);
// Pixels the picture moves per scroll-bar unit, and scroll-bar units per wheel step.
inline constexpr int kPixelsPerScrollUnit = 5;
inline constexpr int kScrollUnitsPerWheelStep = 8;
// The scroll bar's value after wheel steps (positive towards the picture's bottom), kept in
// 0..maximum.
int wheelScrollValue(int value, int wheelSteps, int maximum);

}  // namespace lanewise::settings
