#include "platform/PictureDraw.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace lanewise {

std::optional<QPoint> wholePixelOffset(const QPainter& painter) {
    const QTransform& toDevice = painter.deviceTransform();
    const QPoint offset(qRound(toDevice.dx()), qRound(toDevice.dy()));
    if (toDevice.type() > QTransform::TxTranslate ||
        QPointF(offset) != QPointF(toDevice.dx(), toDevice.dy())) {
        return std::nullopt;
    }
    return offset;
}

void drawInPaintRects(QPainter& painter, QPoint at, const QImage& picture) {
    QPaintEngine* const engine = painter.paintEngine();
    QRegion region = engine ? engine->systemClip() : QRegion();
    const std::optional<QPoint> offset = wholePixelOffset(painter);
    if (region.rectCount() <= 1 || painter.hasClipping() || !offset) {
        painter.drawImage(at, picture);
        return;
    }
    // The paint region, in the device's pixels, in the painter's coordinates.
    region.translate(-*offset);
    const QRect bounds(at, picture.deviceIndependentSize().toSize());
    painter.save();
    for (const QRect& r : region) {
        const QRect part = r & bounds;
        if (!part.isEmpty()) {
            painter.setClipRect(part, Qt::ReplaceClip);
            painter.drawImage(at, picture);
        }
    }
    painter.restore();
}

}  // namespace lanewise
