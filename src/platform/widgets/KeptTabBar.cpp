#include "platform/widgets/KeptTabBar.h"

#include <QPaintEvent>
#include <QStyle>
#include <QStyleOptionTab>

namespace lanewise {

KeptTabBar::KeptTabBar(QWidget* parent) : KeptControl(parent) {}

bool KeptTabBar::paintedByStyle() const {
    // The Fusion style fades nothing of a tab bar: what it paints of the tab under the mouse,
    // held or with the focus follows the tab's option, which is part of the key. Another style
    // may fade what the pointer, a press or the focus did.
    const bool mayFade = style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0;
    return isMovable() || count() == 0 ||
           (mayFade && (underMouse() || hasFocus() || mayBeFading()));
}

StylePictures::Key KeptTabBar::keyOfState() const {
    const qreal ratio = devicePixelRatioF();
    StylePictures::Key key = {width(),
                              height(),
                              currentIndex(),
                              count(),
                              qint64(drawBase()),
                              qint64(documentMode()),
                              qint64(shape()),
                              qint64(elideMode()),
                              qint64(layoutDirection())};
    StylePictures::addText(key, font().key());
    for (int i = 0; i < count(); ++i) {
        QStyleOptionTab option;
        initStyleOption(&option, i);
        const StylePictures::Key tab = StylePictures::keyOf(style(), option, ratio);
        key.insert(key.end(), tab.begin(), tab.end());
        key.insert(
            key.end(),
            {option.rect.x(), option.rect.y(), qint64(option.shape), qint64(option.position),
             qint64(option.selectedPosition), qint64(option.cornerWidgets.toInt()),
             qint64(option.features.toInt()), qint64(option.documentMode), option.icon.cacheKey(),
             option.iconSize.width(), option.iconSize.height(), option.leftButtonSize.width(),
             option.leftButtonSize.height(), option.rightButtonSize.width(),
             option.rightButtonSize.height(), option.row, option.tabIndex});
        StylePictures::addText(key, option.text);
    }
    return key;
}

void KeptTabBar::paintKept(QPaintEvent& event) {
    pictures_.paint(*this, event, keyOfState(), [&] { QTabBar::paintEvent(&event); });
}

}  // namespace lanewise
