#pragma once
// A picture drawn into a window's paint region a rectangle at a time. The toolkit blends a
// picture clipped to one rectangle in a single pass, but one clipped to a region of several
// rectangles (a control partly covered by another, two cells of a calendar) span by span,
// handing the spans out to its own pool of threads once there are more than a hundred or so:
// a wake of several threads for each small picture a paint draws.

#include <QPoint>
#include <optional>

class QImage;
class QPainter;

namespace lanewise {

// Where the painter's coordinates fall in its device's pixels, where they are the device's
// moved by whole pixels, exactly and within a million of them; nullopt otherwise.
std::optional<QPoint> wholePixelOffset(const QPainter& painter);

// Draws the picture at `at`, as QPainter::drawImage does, the same pixels: where the painter
// paints into a region of several rectangles at a whole-pixel offset with no clip of its own,
// one of them at a time.
void drawInPaintRects(QPainter& painter, QPoint at, const QImage& picture);

}  // namespace lanewise
