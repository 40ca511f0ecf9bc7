#include "platform/widgets/Canvas.h"

#include <QMouseEvent>
#include <QPainter>

namespace lanewise {

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setEraseBackground(eraseBackground_);
}

void Canvas::setBackdrop(const QImage& picture) {
    backdrop_ = picture;
    // A tip or a rubber band belongs to the picture it was drawn over.
    overlay_ = QImage();
    update();
}

void Canvas::setOverlay(const QImage& picture) {
    overlay_ = picture;
    update();
}

void Canvas::clearOverlay() {
    if (!overlay_.isNull()) {
        overlay_ = QImage();
        update();
    }
}

void Canvas::refresh(bool eraseBackground) {
    eraseOnce_ = eraseBackground;
    update();
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    if (eraseBackground_ || eraseOnce_) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
    }
    eraseOnce_ = false;
    if (!backdrop_.isNull()) {
        painter.drawImage(0, 0, backdrop_);
    }
    if (onPaint) {
        painter.save();
        onPaint(painter, event->rect());
        painter.restore();
    }
    if (!overlay_.isNull()) {
        painter.drawImage(0, 0, overlay_);
    }
}

void Canvas::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    capturing_ = onMouseDown ? onMouseDown(at.x(), at.y()) : false;
    event->accept();
}

void Canvas::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->buttons() & Qt::LeftButton) {
        if (capturing_ && onMouseDrag) {
            onMouseDrag(at.x(), at.y());
        }
        return;
    }
    if (onMouseMove) {
        onMouseMove(at.x(), at.y());
    }
}

void Canvas::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    const bool captured = capturing_;
    capturing_ = false;
    if (captured && onMouseUp) {
        const QPoint at = event->position().toPoint();
        onMouseUp(at.x(), at.y());
    }
}

}  // namespace lanewise
