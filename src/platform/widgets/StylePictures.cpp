/*
 * Saves repainting by keeping finished pictures in short lists ordered by last use, and copying
 * one out when its key matches. StylePictures paints on a clear image and hands that back, while
 * GroundPictures works on the window's own image and also demands that the pixels beneath match.
 * In both, a hit moves to the front and a miss is painted, added at the front and, past eight
 * entries, pushes out the last. StyleFades is a separate timer that the picture classes do not
 * consult, so a caller has to ask it before using a kept picture.
 */
#include "platform/widgets/StylePictures.h"

#include <QEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QWidget>
#include <algorithm>

namespace lanewise {

// The rectangle's size goes in but not its position, so equal controls in different places get
// equal keys. The ratio is kept in thousandths: 1.25 becomes 1250. Text is not covered here and
// has to be added with addText.
StylePictures::Key StylePictures::keyOf(const QStyle* style, const QStyleOption& option,
                                        qreal ratio) {
    return {qint64(quintptr(style)),
            qint64(ratio * 1000),
            option.rect.width(),
            option.rect.height(),
            qint64(option.state.toInt()),
            qint64(option.direction),
            qint64(option.palette.cacheKey()),
            qint64(option.fontMetrics.height())};
}

namespace {

// Longer than a style's fade of what the pointer, a press, a key or the focus did.
constexpr qint64 kFadeMs = 1000;

}  // namespace

void StyleFades::note(const QEvent& event) {
    switch (event.type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            since_.start();
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            if (starts_ == Starts::PointerPressesKeysAndFocus) {
                since_.start();
            }
            break;
        default:
            break;
    }
}

// The timer is invalid until the first noted event, so a fresh control counts as still. Each noted
// event restarts the full second.
bool StyleFades::mayBeFading() const {
    return since_.isValid() && since_.elapsed() < kFadeMs;
}

void StylePictures::addText(Key& key, const QString& text) {
    // The length goes first so that neighbouring texts cannot run together: "ab" then "c" gives 2,
    // 97, 98, 1, 99, but "a" then "bc" gives 1, 97, 2, 98, 99.
    key.push_back(text.size());
    for (const QChar c : text) {
        key.push_back(c.unicode());
    }
}

void StylePictures::paintAsOn(QPainter& painter, const QWidget& control) {
    const QPalette& palette = control.palette();
    painter.setFont(QFont(control.font(), &control));
    painter.setPen(QPen(palette.brush(control.foregroundRole()), 1));
    painter.setBackground(palette.brush(control.backgroundRole()));
    painter.setLayoutDirection(control.layoutDirection());
}

// Size and ratio are not compared with the kept picture, so the key must already cover them. Use
// the returned reference before the next call, which may reorder the list or drop the entry.
const QImage& StylePictures::picture(const Key& key, QSize size, qreal ratio,
                                     const std::function<void(QPainter&)>& paint) {
    const auto found = std::find_if(kept_.begin(), kept_.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    if (found != kept_.end()) {
        if (found != kept_.begin()) {
            // Moves the hit to the front and shifts those before it back by one: A, B, C, D with C
            // found becomes C, A, B, D.
            std::rotate(kept_.begin(), found, found + 1);
        }
        return kept_.front().second;
    }
    // The image is sized in device pixels, so 100 by 20 at ratio 1.5 gives 150 by 30, while the
    // ratio set on it lets the painting keep to logical units. The fill is needed because a new
    // image starts with undefined pixels.
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    {
        // The painter must end before the image is moved into the list, hence the block.
        QPainter painter(&image);
        paint(painter);
    }
    kept_.emplace_front(key, std::move(image));
    if (kept_.size() > kKept) {
        kept_.pop_back();
    }
    return kept_.front().second;
}

void GroundPictures::paint(QWidget& control, const QPaintEvent& event,
                           const StylePictures::Key& state, const std::function<void()>& paint) {
    const QRegion region = event.region().intersected(control.rect());
    const QRect bounds = region.boundingRect();
    if (bounds.isEmpty()) {
        paint();
        return;
    }
    // The window's picture, as a painter on the control paints into it, and where the part
    // painted lies in it: copied only where a pixel of the control is a pixel of the picture.
    QImage* picture = nullptr;
    QRect at;
    QImage beneath;
    StylePictures::Key key = state;
    // Beyond the part painted, within its bounds, the pixels are the control's own as they
    // stand: they are neither compared nor kept.
    const QRegion beyond = QRegion(bounds).subtracted(region);
    const auto onlyPainted = [&](QImage& image) {
        for (const QRect& r : beyond) {
            QPainter clear(&image);
            // Source mode overwrites the pixels; blending a transparent colour over them would
            // change nothing.
            clear.setCompositionMode(QPainter::CompositionMode_Source);
            clear.fillRect(r.translated(-bounds.topLeft()), Qt::transparent);
        }
    };
    {
        QPainter painter(&control);
        QPaintDevice* device =
            painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
        const QTransform toDevice = painter.deviceTransform();
        if (device && device->devType() == QInternal::Image &&
            toDevice.type() <= QTransform::TxTranslate) {
            picture = static_cast<QImage*>(device);
            at = toDevice.mapRect(bounds);
        }
        if (!picture || picture->depth() != 32 || picture->devicePixelRatio() != 1 ||
            !picture->rect().contains(at)) {
            // The control can have one painter at a time, so this one ends before the control's
            // own painting opens another.
            painter.end();
            paint();
            return;
        }
        // The exact rectangles painted join the key, so a picture of one part is not used for
        // another part with the same bounds.
        for (const QRect& r : region) {
            key.insert(key.end(), {r.x(), r.y(), r.width(), r.height()});
        }
        // Copied before painting, because the control paints into this same image.
        beneath = picture->copy(at);
        onlyPainted(beneath);
        const auto found = std::find_if(kept_.begin(), kept_.end(), [&](const Kept& k) {
            return k.key == key && k.beneath == beneath;
        });
        if (found != kept_.end()) {
            if (found != kept_.begin()) {
                std::rotate(kept_.begin(), found, found + 1);
            }
            // The painter paints only within the part asked for.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            // The kept pixels already include the ground, so they replace what is there instead of
            // being blended with it again.
            painter.drawImage(bounds.topLeft(), kept_.front().shown);
            return;
        }
    }
    paint();
    QImage shown = picture->copy(at);
    onlyPainted(shown);
    kept_.push_front({std::move(key), std::move(beneath), std::move(shown)});
    if (kept_.size() > kKept) {
        kept_.pop_back();
    }
}

}  // namespace lanewise
