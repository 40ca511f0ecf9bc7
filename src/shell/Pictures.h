#pragma once
// The pictures that ship in the resources folder beside the language file. Each is read at
// most once per process when it loads; a picture that cannot be read is tried again at the
// next call.

#include <QPixmap>

namespace lanewise {

QPixmap aboutscreen();
QPixmap picMacCombo();
QPixmap ZoomIn();
QPixmap ZoomOut();

}  // namespace lanewise
