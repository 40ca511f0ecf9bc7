/*
 * Turns a cursor mode of the chart canvases into a Qt cursor. The two zoom modes get a magnifier
 * painted on a transparent pixmap, the others a stock system shape. The lens centre kLens fixes
 * both the drawn lens and the hot spot, so the two move together.
 */
#include "charts/zoom/ChartCursors.h"

#include <QPainter>
#include <QPen>

namespace lanewise::charts {

namespace {

constexpr int kSize = 24;
const QPointF kLens(9.5, 9.5);
constexpr double kLensRadius = 7;

}  // namespace

QPixmap magnifierPicture(bool larger) {
    QPixmap picture(kSize, kSize);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 160));
    painter.drawEllipse(kLens, kLensRadius, kLensRadius);
    painter.setBrush(Qt::NoBrush);
    // A white rim under the black keeps the glass readable over dark and light charts alike.
    for (const auto& [colour, width] :
         {std::pair{QColor(Qt::white), 4.0}, {QColor(Qt::black), 2.0}}) {
        painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawEllipse(kLens, kLensRadius, kLensRadius);
        painter.drawLine(QPointF(15, 15), QPointF(21.5, 21.5));
    }
    // This stroke and the upright one use the black two-pixel pen left by the loop's last pass, so
    // black must stay last there.
    painter.drawLine(QPointF(6, 9.5), QPointF(13, 9.5));
    if (larger) {
        painter.drawLine(QPointF(9.5, 6), QPointF(9.5, 13));
    }
    return picture;
}

// The int casts drop the half pixel: 9.5 becomes 9, giving (9, 9).
QPoint magnifierHotSpot() {
    // The pixel that holds the lens's centre.
    return {int(kLens.x()), int(kLens.y())};
}

QCursor chartCursor(ChartCursor cursor) {
    switch (cursor) {
        case ChartCursor::MagnifyLarger:
        case ChartCursor::MagnifySmaller: {
            const QPoint at = magnifierHotSpot();
            return QCursor(magnifierPicture(cursor == ChartCursor::MagnifyLarger), at.x(), at.y());
        }
        case ChartCursor::HandOpen:
            return QCursor(Qt::OpenHandCursor);
        case ChartCursor::HandClosed:
            return QCursor(Qt::ClosedHandCursor);
        // Leaves the switch for the arrow below, as a value outside the enum would.
        case ChartCursor::StandardPointer:
            break;
    }
    return QCursor(Qt::ArrowCursor);
}

}  // namespace lanewise::charts
