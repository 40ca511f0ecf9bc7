#include "platform/widgets/Canvas.h"

#include "platform/OpaquePictures.h"
#include "platform/Parallel.h"
#include "platform/PictureDraw.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

namespace lanewise {

namespace {

bool everyPixelOpaque(const QImage& picture) {
    if (picture.isNull()) {
        return false;
    }
    if (!picture.hasAlphaChannel()) {
        return true;
    }
    if (picture.format() != QImage::Format_ARGB32_Premultiplied &&
        picture.format() != QImage::Format_ARGB32) {
        return false;  // not looked into: taken as letting the window through
    }
    const int width = picture.width();
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        QRgb all = 0xFF000000;
        for (int x = 0; x < width; ++x) {
            all &= line[x];
        }
        if (qAlpha(all) != 0xFF) {
            return false;
        }
    }
    return true;
}

// The same pixels, read as a picture without alpha: an opaque pixel premultiplied is the
// pixel with its alpha byte full, which is how one without alpha is held.
QImage withoutAlpha(const QImage& opaque) {
    if (opaque.format() != QImage::Format_ARGB32_Premultiplied &&
        opaque.format() != QImage::Format_ARGB32) {
        return opaque;
    }
    auto* held = new QImage(opaque);
    QImage alias(
        held->constBits(), held->width(), held->height(), held->bytesPerLine(),
        QImage::Format_RGB32, [](void* image) { delete static_cast<QImage*>(image); }, held);
    alias.setDevicePixelRatio(opaque.devicePixelRatio());
    return alias;
}

// From this many pixels on, an opaque backdrop is copied into the window's picture in bands on
// the pool's threads: a chart of a large window is some two megabytes, which one thread copies
// in about half a millisecond from the memory the threads that painted it wrote last.
constexpr qint64 kBandedFrom = 256 * 1024;
constexpr int kBandRows = 24;
constexpr int kCopyThreads = 2;

// Copies a picture without alpha into the picture the painter paints into, within the region
// (in the painter's coordinates): each pixel as drawing it with the source composition writes
// it, the same bytes. False, having copied nothing, where that picture is not one of 32-bit
// pixels the painter reaches at a whole-pixel offset, or the part is too small to be worth the
// threads.
bool copyInBands(QPainter& painter, const QImage& picture, const QRegion& region) {
    if (picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != 1) {
        return false;
    }
    QPaintEngine* const engine = painter.paintEngine();
    QPaintDevice* const device = engine ? engine->paintDevice() : nullptr;
    if (!device || device->devType() != QInternal::Image) {
        return false;
    }
    auto* const target = static_cast<QImage*>(device);
    if ((target->format() != QImage::Format_RGB32 &&
         target->format() != QImage::Format_ARGB32_Premultiplied) ||
        target->devicePixelRatio() != 1 || !target->isDetached()) {
        return false;
    }
    const std::optional<QPoint> whole = wholePixelOffset(painter);
    if (!whole || painter.opacity() != 1.0) {
        return false;
    }
    const QPoint offset = *whole;
    // In the target's pixels: what the paint may change of it, within the picture.
    QRegion into =
        (region & QRect(QPoint(0, 0), picture.size())).translated(offset) & target->rect();
    if (const QRegion clip = engine->systemClip(); !clip.isEmpty()) {
        into &= clip;
    }
    qint64 pixels = 0;
    for (const QRect& r : into) {
        pixels += qint64(r.width()) * r.height();
    }
    if (pixels < kBandedFrom) {
        return false;
    }
    std::vector<QRect> bands;
    for (const QRect& r : into) {
        for (int top = r.top(); top <= r.bottom(); top += kBandRows) {
            bands.emplace_back(r.left(), top, r.width(), std::min(kBandRows, r.bottom() + 1 - top));
        }
    }
    uchar* const to = target->bits();
    const qsizetype toLine = target->bytesPerLine();
    // On the caller and one helper, where a processor stands idle for it: a helper behind a
    // busy thread would hold the paint, and the copy is as fast as the memory lets it be, so a
    // third thread adds its wake and its waits for the memory, not speed.
    runInParallel(
        int(bands.size()),
        [&](int k) {
            const QRect& band = bands[std::size_t(k)];
            for (int y = band.top(); y <= band.bottom(); ++y) {
                std::memcpy(to + y * toLine + band.left() * 4,
                            picture.constScanLine(y - offset.y()) + (band.left() - offset.x()) * 4,
                            std::size_t(band.width()) * 4);
            }
        },
        std::min(fewIdleParallelThreads(), kCopyThreads));
    return true;
}

}  // namespace

Canvas::Canvas(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    setEraseBackground(eraseBackground_);
}

void Canvas::setBackdrop(const QImage& picture) {
    // The picture shown already, with nothing over it: every pixel stays as it is.
    if (!picture.isNull() && picture.cacheKey() == backdrop_.cacheKey() &&
        picture.devicePixelRatio() == backdrop_.devicePixelRatio() && overlay_.isNull()) {
        return;
    }
    // One picture is often the backdrop of several canvases in turn (the blank session
    // charts): it is looked through once. A picture painted into has a new key.
    static qint64 lastKey = 0;
    static bool lastOpaque = false;
    if (picture.isNull() || picture.cacheKey() != lastKey) {
        lastKey = picture.cacheKey();
        lastOpaque = knownOpaque(picture) || everyPixelOpaque(picture);
    }
    backdrop_ = picture;
    backdropOpaque_ = lastOpaque;
    opaqueBackdrop_ = lastOpaque ? withoutAlpha(picture) : QImage();
    updateOpaque();
    // A tip or a rubber band belongs to the picture it was drawn over.
    overlay_ = QImage();
    overlayArea_.reset();
    picturesChanged();
}

void Canvas::setOverlay(const QImage& picture, const std::optional<QRect>& area) {
    const std::optional<QRegion> before = overlayPart();
    overlay_ = picture;
    overlayArea_ = area;
    overlayChanged(before);
}

void Canvas::clearOverlay() {
    if (!overlay_.isNull()) {
        const std::optional<QRegion> before = overlayPart();
        overlay_ = QImage();
        overlayArea_.reset();
        overlayChanged(before);
    }
}

std::optional<QRegion> Canvas::overlayPart() const {
    if (overlay_.isNull()) {
        return QRegion();
    }
    if (overlayArea_) {
        return QRegion(*overlayArea_);
    }
    return std::nullopt;
}

void Canvas::overlayChanged(const std::optional<QRegion>& before) {
    // Held, the pictures are compared with those shown when it is let go.
    if (held_) {
        return;
    }
    const std::optional<QRegion> now = overlayPart();
    if (before && now) {
        const QRegion changed = (*before | *now) & rect();
        if (!changed.isEmpty()) {
            update(changed);
        }
        return;
    }
    update();
}

void Canvas::picturesChanged() {
    // Held, the pictures are compared with those shown when it is let go.
    if (!held_) {
        update();
    }
}

void Canvas::refresh(bool eraseBackground, const std::optional<QRegion>& changed) {
    if (changed && changed->isEmpty()) {
        if (!held_) {
            eraseOnce_ = eraseBackground;
        }
        return;
    }
    if (held_) {
        eraseWhenLetGo_ = eraseWhenLetGo_ || eraseBackground;
    } else {
        eraseOnce_ = eraseBackground;
    }
    ask(changed);
}

void Canvas::ask(const std::optional<QRegion>& changed) {
    if (!held_) {
        if (changed) {
            update(*changed);
        } else {
            update();
        }
        return;
    }
    if (!changed) {
        askedWhileHeld_ = QRegion(rect());
    } else {
        askedWhileHeld_ = askedWhileHeld_ ? *askedWhileHeld_ | *changed : *changed;
    }
}

void Canvas::holdPaints(bool held) {
    if (held == held_) {
        return;
    }
    held_ = held;
    if (held) {
        heldShown_ = Shown{backdrop_, opaqueBackdrop_, overlay_, backdropOpaque_};
        askedWhileHeld_.reset();
        eraseWhenLetGo_ = false;
        return;
    }
    const Shown shown = *std::exchange(heldShown_, std::nullopt);
    if (const std::optional<QRegion> asked = std::exchange(askedWhileHeld_, std::nullopt)) {
        eraseOnce_ = eraseOnce_ || std::exchange(eraseWhenLetGo_, false);
        update(*asked);
    }
    // Pictures that came and went while it was held, ending on those it shows, change nothing.
    if (backdrop_.cacheKey() != shown.backdrop.cacheKey() ||
        overlay_.cacheKey() != shown.overlay.cacheKey()) {
        update();
    }
}

void Canvas::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const Shown& shown =
        heldShown_ ? *heldShown_ : Shown{backdrop_, opaqueBackdrop_, overlay_, backdropOpaque_};
    // An opaque backdrop over all that is painted is copied in as it is: the window colour
    // beneath it and the blending of its pixels would change none of them.
    const bool covers = shown.backdropOpaque && shown.backdrop.devicePixelRatio() == 1 &&
                        shown.backdrop.rect().contains(event->rect());
    if ((eraseBackground_ || eraseOnce_) && !covers && !(onPaint && paintCovers && paintCovers())) {
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
    }
    eraseOnce_ = false;
    if (covers) {
        if (!copyInBands(painter, shown.opaqueBackdrop, event->region())) {
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            drawInPaintRects(painter, QPoint(0, 0), shown.opaqueBackdrop);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        }
    } else if (!shown.backdrop.isNull()) {
        drawInPaintRects(painter, QPoint(0, 0), shown.backdrop);
    }
    if (onPaint) {
        painter.save();
        painting_ = event->region();
        onPaint(painter, event->rect());
        painting_ = QRegion();
        painter.restore();
    }
    if (!shown.overlay.isNull()) {
        drawInPaintRects(painter, QPoint(0, 0), shown.overlay);
    }
}

void Canvas::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateOpaque();
    // Resized while held, it is painted whole when let go.
    if (held_) {
        askedWhileHeld_ = QRegion(rect());
    }
}

void Canvas::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (held_) {
        askedWhileHeld_ = QRegion(rect());
    }
}

void Canvas::updateOpaque() {
    // Unerased, what the backdrop leaves uncovered or lets through shows the window beneath,
    // which must then be painted first.
    const QSize backdrop = backdrop_.deviceIndependentSize().toSize();
    const bool covered =
        backdropOpaque_ && backdrop.width() >= width() && backdrop.height() >= height();
    setAttribute(Qt::WA_OpaquePaintEvent, eraseBackground_ || covered);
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
