#include "platform/widgets/KeptScrollBar.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace lanewise {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {}

namespace {

// Longer than a style's fade of what the pointer did.
constexpr qint64 kAfterPointerMs = 1000;

}  // namespace

bool KeptScrollBar::event(QEvent* event) {
    switch (event->type()) {
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::HoverEnter:
        case QEvent::HoverLeave:
            sincePointer_.start();
            break;
        default:
            break;
    }
    return QScrollBar::event(event);
}

void KeptScrollBar::paintEvent(QPaintEvent* event) {
    if (underMouse() || isSliderDown() ||
        (sincePointer_.isValid() && sincePointer_.elapsed() < kAfterPointerMs) ||
        style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this)) {
        QScrollBar::paintEvent(event);
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    StylePictures::Key key = StylePictures::keyOf(style(), option, ratio);
    key.insert(key.end(), {option.minimum, option.maximum, option.sliderPosition,
                           option.sliderValue, option.singleStep, option.pageStep,
                           qint64(option.orientation), qint64(option.upsideDown)});
    const QImage& picture = pictures_.picture(key, size(), ratio, [&](QPainter& painter) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    });
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

}  // namespace lanewise
