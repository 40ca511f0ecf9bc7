/*
 * Paints a group box from kept pictures keyed by its style option, title and font, unless
 * paintedByStyle() leaves the paint to the style.
 */
#include "platform/widgets/KeptGroupBox.h"

#include <QStyle>
#include <QStyleOptionGroupBox>

namespace lanewise {

KeptGroupBox::KeptGroupBox(const QString& title, QWidget* parent) : KeptControl(title, parent) {}

bool KeptGroupBox::paintedByStyle() const {
    return isCheckable() || underMouse() || hasFocus() || mayBeFading();
}

void KeptGroupBox::paintKept(QPaintEvent& event) {
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    StylePictures::Key key = StylePictures::keyOf(style(), option, devicePixelRatioF());
    key.insert(key.end(),
               {qint64(option.subControls.toInt()), qint64(option.activeSubControls.toInt()),
                qint64(option.features.toInt()), qint64(option.textAlignment.toInt()),
                qint64(option.textColor.rgba64()), option.lineWidth, option.midLineWidth});
    StylePictures::addText(key, option.text);
    StylePictures::addText(key, font().key());
    // The base class is named outright: a virtual call to paintEvent() would choose the kept path
    // again and come back here without end.
    pictures_.paint(*this, event, key, [&] { QGroupBox::paintEvent(&event); });
}

}  // namespace lanewise
