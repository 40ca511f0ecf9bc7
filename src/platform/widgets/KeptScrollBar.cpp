/*
 * Paints a scroll bar from a picture kept for its range, position, steps and direction, unless
 * paintedByStyle() leaves it to the style.
 */
#include "platform/widgets/KeptScrollBar.h"

#include "platform/PictureDraw.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>

namespace lanewise {

KeptScrollBar::KeptScrollBar(Qt::Orientation orientation, QWidget* parent)
    : KeptControl(orientation, parent) {}

bool KeptScrollBar::paintedByStyle() const {
    return underMouse() || isSliderDown() || mayBeFading() ||
           style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, this);
}

void KeptScrollBar::paintKept(QPaintEvent&) {
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    // No part is drawn as active, since a bar under the mouse or with its slider held does not get
    // here.
    option.activeSubControls = QStyle::SC_None;
    const qreal ratio = devicePixelRatioF();
    StylePictures::Key key = StylePictures::keyOf(style(), option, ratio);
    // Each slider position has its own key: moving from 40 to 41 asks for another picture, and
    // moving back to 40 gives the earlier key again.
    key.insert(key.end(), {option.minimum, option.maximum, option.sliderPosition,
                           option.sliderValue, option.singleStep, option.pageStep,
                           qint64(option.orientation), qint64(option.upsideDown)});
    const QImage& picture = pictures_.picture(key, size(), ratio, [&](QPainter& painter) {
        style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
    });
    QPainter painter(this);
    drawInPaintRects(painter, QPoint(0, 0), picture);
}

}  // namespace lanewise
