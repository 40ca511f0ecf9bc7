/*
 * Paints a check box from a picture looked up by a key of its state, unless paintedByStyle() hands
 * the paint to the style. The same style option feeds both the key and the drawing, so whatever
 * changes the look has to be in the key.
 */
#include "platform/widgets/KeptCheckBox.h"

#include "platform/PictureDraw.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace lanewise {

KeptCheckBox::KeptCheckBox(const QString& text, QWidget* parent) : KeptControl(text, parent) {}

bool KeptCheckBox::paintedByStyle() const {
    return isDown() || underMouse() || hasFocus() || mayBeFading();
}

void KeptCheckBox::paintKept(QPaintEvent&) {
    QStyleOptionButton option;
    initStyleOption(&option);
    const qreal ratio = devicePixelRatioF();
    StylePictures::Key key = StylePictures::keyOf(style(), option, ratio);
    // A key without the icon or its size would bring back a picture that shows the former icon.
    key.insert(key.end(), {qint64(option.features.toInt()), option.icon.cacheKey(),
                           option.iconSize.width(), option.iconSize.height()});
    StylePictures::addText(key, option.text);
    StylePictures::addText(key, font().key());
    const QImage& picture = pictures_.picture(key, size(), ratio, [&](QPainter& painter) {
        StylePictures::paintAsOn(painter, *this);
        style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
    });
    QPainter painter(this);
    drawInPaintRects(painter, QPoint(0, 0), picture);
}

}  // namespace lanewise
