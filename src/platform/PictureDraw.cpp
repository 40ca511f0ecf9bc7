/*
 * Draws a picture once for each rectangle of the region being painted, clipped to it. This needs
 * the region in the painter's coordinates, which wholePixelOffset makes possible by finding a pure
 * whole-pixel shift.
 */
#include "platform/PictureDraw.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace lanewise {

std::optional<QPoint> wholePixelOffset(const QPainter& painter) {
    const QTransform& toDevice = painter.deviceTransform();
    // Farther than this, a place no longer fits a device's whole-pixel coordinates.
    constexpr double kFarthest = 1e6;
    const double dx = toDevice.dx();
    const double dy = toDevice.dy();
    // Scaling or rotation is refused, and so is a shift such as 10.5, which no QPoint can hold.
    if (toDevice.type() > QTransform::TxTranslate || dx != std::floor(dx) || dy != std::floor(dy) ||
        std::abs(dx) > kFarthest || std::abs(dy) > kFarthest) {
        return std::nullopt;
    }
    return QPoint(int(dx), int(dy));
}

void drawInPaintRects(QPainter& painter, QPoint at, const QImage& picture) {
    QPaintEngine* const engine = painter.paintEngine();
    QRegion region = engine ? engine->systemClip() : QRegion();
    const std::optional<QPoint> offset = wholePixelOffset(painter);
    // One rectangle needs no splitting, a clip already set would be lost to ReplaceClip below, and
    // without a whole offset the region cannot be translated.
    if (region.rectCount() <= 1 || painter.hasClipping() || !offset) {
        painter.drawImage(at, picture);
        return;
    }
    // The paint region, in the device's pixels, in the painter's coordinates.
    region.translate(-*offset);
    // In logical size: 200 by 100 pixels at a ratio of 2 cover 100 by 50.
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
