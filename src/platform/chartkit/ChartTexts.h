#pragma once
// Where each text of a laid-out chart is drawn, measured in the font it is drawn in: the
// tick labels, the marks' names and the axis titles. An axis title is fitted to the room its
// place leaves it (above the plot between its axis and the next one, or beside its labels):
// at its own size on one line, then on two (at a blank, or for one word between syllables),
// then at each smaller half point the same, down to a floor. A title above the plot that its
// axis's room cannot hold at its own size takes the room its neighbours leave beside it too.
// Titles whose glyphs come closer than a space to another title's or to the chart's edge are
// placed again with that much more room between them. A vertical axis's tick labels that
// would reach the next axis line are drawn smaller. Labels side by side on a horizontal axis
// keep a space of their font apart, those of a vertical one a pixel; category names that come
// closer are drawn smaller first, down to 7 pt, and an axis too short for its labels shows
// every second (third...) of them, or its ends. A name along a mark's line stays
// within the plot, and a name across it stays within the plot's top and foot and moves clear
// of those. The painter draws the texts from here, and a test reads the same boxes.

#include "platform/chartkit/ChartLayout.h"

#include <QFont>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class QPaintDevice;
class QPainter;

namespace lanewise::chartkit {

// The smallest size a title is drawn at to find room, in points.
inline constexpr double kTitleFloor = 6;
// What stays between the boxes of a title above the plot and its neighbour's, in pixels; their
// glyphs keep a space of the larger font apart, and a title's glyphs keep a space of its
// font from the chart's edge.
inline constexpr double kTitleGap = 1;
// What stays between the glyphs of two texts that are not both titles, nor labels side by
// side: a pixel.
inline constexpr double kTextsApart = 1;
// An axis's ticks, and the gap between a tick and its label, in pixels.
inline constexpr double kTickLength = 4;
inline constexpr double kLabelGap = 3;

struct PlacedText {
    QString text;  // as drawn: a title drawn on two lines holds a line break
    QFont font;
    Rgba colour;
    // The frame the text is drawn in: moved to the origin, and turned a quarter to read
    // upwards when turned.
    QPointF origin;
    bool turned = false;
    QRectF rect;    // where the lines go, in that frame
    int flags = 0;  // how the lines sit in the rectangle (Qt alignment flags)
    QRectF box;     // the part of the chart the rectangle takes
    // A title that found room; one that fits in no room is drawn at the floor as whole as it
    // can be, and may come too close to the edge or another title.
    bool fits = true;
};

struct ChartTexts {
    // One list of tick labels per axis of the layout, in its order.
    std::vector<std::vector<PlacedText>> labels;
    // One title per title of the layout, in its order.
    std::vector<PlacedText> titles;
    // A name per mark of the layout, in its order; none where a mark shows no text.
    std::vector<std::optional<PlacedText>> marksBehind;
    std::vector<std::optional<PlacedText>> marksOnTop;
};

// The texts of a layout, each title fitted to its room.
ChartTexts placeTexts(const ChartLayout& layout);

// A title on two lines as it is drawn when one line does not fit: broken at the blank nearest
// its middle, or, for one word, between two of its syllables with a hyphen; empty for a text
// that cannot be broken or already has more than one line.
QString titleOnTwoLines(const QString& text);

// The part of the chart the text's glyphs cover, narrower than its box: two texts whose
// boxes touch may still be clear of each other.
QRectF inkOf(const PlacedText& text);

void drawPlaced(QPainter& painter, const PlacedText& text);

// How far beyond its box a placed text may be drawn on a device: its glyphs' overhang, less
// than an em, and a pixel each way for the antialiasing.
double textReach(const PlacedText& text, const QPaintDevice& device);

// Whether what is drawn within `box`, or at most `reach` beyond it, falls wholly outside the
// clip of a painter on a picture, so that drawing it would change none of the picture's
// pixels. A picture painted in strips draws each strip's part of everything: what reaches
// nowhere into a strip is skipped there.
bool clippedAway(const QPainter& painter, const QRectF& box, double reach);

// A text's size and advance in a font, and the glyphs of one of its lines about the start of
// its baseline, each measured once by a painting thread.
QSizeF textSize(const QFont& font, const QString& text);
double textAdvance(const QFont& font, const QString& text);
QRectF textInk(const QFont& font, const QString& line);

}  // namespace lanewise::chartkit
