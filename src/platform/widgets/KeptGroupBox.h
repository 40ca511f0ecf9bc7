#pragma once
// A group box that copies in what the style painted for the same state before, over the same
// pixels beneath (GroundPictures, StylePictures.h): the chart area's option groups paint again
// beneath their boxes whenever those are enabled or disabled as the chart in front changes,
// and the style's frame painted afresh costs the window's thread a tenth of a millisecond or
// more. A group box that can be ticked, and one under the mouse, with the keyboard's focus or
// for a while after the pointer, a press or the focus came or went, is painted by the style.

#include "platform/widgets/KeptControl.h"

#include <QGroupBox>

namespace lanewise {

class KeptGroupBox : public KeptControl<QGroupBox, GroundPictures,
                                        StyleFades::Starts::PointerPressesKeysAndFocus> {
    Q_OBJECT
public:
    explicit KeptGroupBox(const QString& title, QWidget* parent = nullptr);

protected:
    bool paintedByStyle() const override;
    void paintKept(QPaintEvent& event) override;
};

}  // namespace lanewise
