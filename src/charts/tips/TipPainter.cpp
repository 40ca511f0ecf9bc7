#include "charts/tips/TipPainter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <climits>
#include <cmath>

namespace lanewise::charts {

namespace {

const QColor kTipFill(0xFF, 0xFF, 0xCC);

void roundedRect(QPainter& painter, const QRect& r, const QColor& colour) {
    QPainterPath path;
    // The arcs are 5 pixels across, so their radius is half of that.
    path.addRoundedRect(QRectF(r), kTipCornerArc / 2.0, kTipCornerArc / 2.0);
    painter.fillPath(path, colour);
}

}  // namespace

QFont tipFont(int textSize) {
    QFont font;
    font.setPixelSize(std::max(1, textSize));
    return font;
}

QSize tipTextSize(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    const int w = int(std::ceil(metrics.horizontalAdvance(text)));
    const QRectF wrapped = metrics.boundingRect(QRectF(0, 0, kTipWrapWidth, INT_MAX / 2),
                                                Qt::TextWordWrap | Qt::AlignLeft, text);
    return {w, int(std::ceil(wrapped.height()))};
}

QImage paintTip(QSize canvas, QPoint at, const QString& text, int textSize) {
    QImage picture(canvas.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    const QFont font = tipFont(textSize);
    const QSize measured = tipTextSize(text, font);
    const TipBox box = tipBox(at, measured.width(), measured.height());
    QPainter painter(&picture);
    // The fill lies one pixel inside the frame, which so stays a one-pixel black edge.
    roundedRect(painter, box.frame, Qt::black);
    roundedRect(painter, box.fill, kTipFill);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    painter.drawText(QPointF(box.text.x(), box.text.y() + metrics.ascent()), text);
    return picture;
}

QRect tipArea(QPoint at, const QString& text, int textSize) {
    const QSize measured = tipTextSize(text, tipFont(textSize));
    // A pixel or two round the frame for a glyph's overhang.
    return tipBox(at, measured.width(), measured.height()).frame.adjusted(-2, -2, 2, 2);
}

}  // namespace lanewise::charts
