#pragma once
// Room for texts that the design's rectangles cannot hold in the chosen language. The
// rectangles were drawn for another platform's font; where a caption, label, group title or
// menu item needs more, its control grows by what it lacks, the controls it would then run
// into move right (on its line) or down (below it), and a group or window that no longer
// holds its controls grows with them. Nothing shrinks and nothing moves that did not have to.

#include <QRect>
#include <QSize>

class QWidget;

namespace lanewise {

// What a control lacks, in pixels, to show its text whole in its own font; (0, 0) where it
// fits or shows no text (never negative).
QSize textShortfall(const QWidget* control);

// The part of the control, in its parent's coordinates, that its text takes: a label's text
// where the label draws it, any other control's whole rectangle.
QRect textArea(const QWidget* control);

// Fits every text of a window, the controls of its groups and tab pages included, at the
// window's present size. Run once its captions are set, before it is shown.
void makeRoomForTexts(QWidget* window);

}  // namespace lanewise
