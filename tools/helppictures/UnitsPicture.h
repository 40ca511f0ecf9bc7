#pragma once
// The units explanation picture: metres beside yards and kilograms beside pounds, each pair
// drawn to one scale, with a dashed marker where the shorter bar of a pair ends. Its layout is
// computed apart from its painting, so the places of its texts and markers can be checked.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <vector>

namespace lanewise::helppictures {

// The face and size the help pictures draw their texts in.
QFont pictureFont(int pixels, bool bold = false);

struct UnitsBar {
    QRectF bar;
    QColor colour;
    QString text;
    // Where the text is drawn, left aligned and centred on the bar's height.
    QRectF textBox;
    // The part of textBox its glyphs take.
    QRectF ink;
};

struct UnitsLayout {
    QSize size;
    std::vector<UnitsBar> bars;
    std::vector<QLineF> markers;
    double markerWidth = 0;
    QFont barFont;
};

UnitsLayout unitsLayout();
QImage unitsPicture(const UnitsLayout& layout = unitsLayout());

}  // namespace lanewise::helppictures
