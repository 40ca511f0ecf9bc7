#pragma once
// A check box that copies in the picture of a state it showed before (StylePictures.h) rather
// than having the style paint it again: the option boxes below the charts are enabled and
// disabled together as the chart in front changes, and each painted afresh costs the window's
// thread some fifty microseconds. Under the mouse, held, with the keyboard's focus, and for a
// while after the pointer, a press or the focus came or went (a style may fade what they did),
// it is painted by the style as ever.

#include "platform/widgets/KeptControl.h"

#include <QCheckBox>

namespace lanewise {

class KeptCheckBox
    : public KeptControl<QCheckBox, StylePictures, StyleFades::Starts::PointerPressesKeysAndFocus> {
    Q_OBJECT
public:
    explicit KeptCheckBox(const QString& text, QWidget* parent = nullptr);

protected:
    bool paintedByStyle() const override;
    void paintKept(QPaintEvent& event) override;
};

}  // namespace lanewise
