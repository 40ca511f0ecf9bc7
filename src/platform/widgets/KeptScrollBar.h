#pragma once
// A scroll bar that copies in the picture of a state it showed before (StylePictures.h)
// rather than having the style paint it again. Under the mouse or held, for a while after the
// pointer left it (a style may fade what the pointer did), and with a style whose scroll bars
// show and fade as they scroll, it is painted by the style as ever.

#include "platform/widgets/KeptControl.h"

#include <QScrollBar>

namespace lanewise {

class KeptScrollBar : public KeptControl<QScrollBar, StylePictures, StyleFades::Starts::Pointer> {
    Q_OBJECT
public:
    explicit KeptScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    bool paintedByStyle() const override;
    void paintKept(QPaintEvent& event) override;
};

}  // namespace lanewise
