#include "platform/PictureDraw.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace lanewise {

void drawInPaintRects(QPainter& painter, QPoint at, const QImage& picture) {
    QPaintEngine* const engine = painter.paintEngine();
    const QTransform& toDevice = painter.deviceTransform();
    QRegion region = engine ? engine->systemClip() : QRegion();
    const QPoint offset(qRound(toDevice.dx()), qRound(toDevice.dy()));
    if (region.rectCount() <= 1 || painter.hasClipping() ||
        toDevice.type() > QTransform::TxTranslate ||
        QPointF(offset) != QPointF(toDevice.dx(), toDevice.dy())) {
        painter.drawImage(at, picture);
        return;
    }
    // The paint region, in the device's pixels, in the painter's coordinates.
    region.translate(-offset);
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
