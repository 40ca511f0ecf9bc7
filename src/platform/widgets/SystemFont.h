#pragma once
// The design's "system font at its default size". The windows' rectangles were drawn for a
// narrow sans-serif face; on Linux the default face is wider and cuts their texts, so the
// program chooses a face with the metrics the rectangles expect, at a pixel size of its own
// (the same on every screen), and sets it once for the whole application.

#include <QFont>

namespace lanewise {

// The font every window, table and chart text uses unless its design names another.
QFont systemFont();

// Makes systemFont() the application's font; run once the application object exists.
void useSystemFont();

}  // namespace lanewise
