#pragma once
// The pictures that ship in the resources folder beside the language file. Each is read at
// most once while its owner lives (the application object holds the program's); a picture
// that cannot be read is tried again at the next call.

#include <QPixmap>

namespace lanewise {

class Pictures {
public:
    QPixmap aboutscreen();
    QPixmap picMacCombo();
    QPixmap ZoomIn();
    QPixmap ZoomOut();

private:
    QPixmap aboutscreen_;
    QPixmap picMacCombo_;
    QPixmap zoomIn_;
    QPixmap zoomOut_;
};

}  // namespace lanewise
