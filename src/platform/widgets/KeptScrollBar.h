#pragma once
// A scroll bar that copies in the picture of a state it showed before (StylePictures.h)
// rather than having the style paint it again; under the mouse or held it is painted as
// ever, since it shows what the pointer does to it.

#include "platform/widgets/StylePictures.h"

#include <QScrollBar>

namespace lanewise {

class KeptScrollBar : public QScrollBar {
    Q_OBJECT
public:
    explicit KeptScrollBar(Qt::Orientation orientation, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    StylePictures pictures_;
};

}  // namespace lanewise
