#pragma once
// A tab bar that copies in what the style painted for the same state before (StylePictures.h):
// the chart area's tab strip is painted again whenever a day press brings another chart to the
// front, and painted afresh it costs the window's thread a third of a millisecond. A style's
// tabs blend their edges into what lies beneath them, so the bar keeps what it left over the
// pixels beneath it (GroundPictures). With a style that may fade what the pointer, a press or
// the focus did, it is painted by the style as ever under the mouse, with the keyboard's focus
// and for a while after any of them came or went.

#include "platform/widgets/KeptControl.h"

#include <QTabBar>

namespace lanewise {

class KeptTabBar
    : public KeptControl<QTabBar, GroundPictures, StyleFades::Starts::PointerPressesKeysAndFocus> {
    Q_OBJECT
public:
    explicit KeptTabBar(QWidget* parent = nullptr);

protected:
    bool paintedByStyle() const override;
    void paintKept(QPaintEvent& event) override;

private:
    StylePictures::Key keyOfState() const;
};

}  // namespace lanewise
