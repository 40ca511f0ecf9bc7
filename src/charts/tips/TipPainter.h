#pragma once
// Paints a hover tip into a canvas's overlay picture.

#include "charts/tips/HoverTip.h"

#include <QFont>
#include <QImage>
#include <QSize>

namespace lanewise::charts {

// The canvas's font at the window's text size.
QFont tipFont(int textSize);
// The text's width on one line, whole pixels up, and its height wrapped at kTipWrapWidth.
QSize tipTextSize(const QString& text, const QFont& font);

// A transparent picture of the canvas's size holding the tip at the pointer's place; the
// part of the box beyond the canvas is cut off.
QImage paintTip(QSize canvas, QPoint at, const QString& text, int textSize);
// The part of the canvas that picture's box covers, and a little round it.
QRect tipArea(QPoint at, const QString& text, int textSize);

}  // namespace lanewise::charts
