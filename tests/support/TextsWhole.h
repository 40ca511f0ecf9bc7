#pragma once
// Whether a window shows its texts whole: every caption, label, group title, tab, button,
// check box, radio button, combo item and table heading that shows is measured in its own
// font and must end inside the rectangle its control draws it in, inside the window and its
// parents, and clear of every other text. A failure names the control and the text.

#include <QRect>
#include <QRectF>
#include <QString>
#include <vector>

class QWidget;

namespace lanewise::testing {

// One text a window shows: the control, the text, the rectangle its ink takes and the one it
// must end inside, both in the window's coordinates.
struct ShownText {
    const QWidget* control = nullptr;
    QString text;
    QRectF ink;
    QRect room;
    // A combo item that is not the chosen one shows only when chosen: its room is checked,
    // not whether it meets another text.
    bool current = true;
    // A table heading may be scrolled out of its table's view: only its column's width counts.
    bool scrolls = false;
};

// The texts the window shows now, pages and controls hidden by their owners left out.
std::vector<ShownText> shownTexts(const QWidget* window);

// Adds a test failure for every text that is cut, runs off the window or lies over another
// one; where names a window and a language in the messages. Returns the number of faults.
int expectTextsWhole(const QWidget* window, const QString& where);

// Saves the window's picture as build/screenshots/<name>.png and returns the file's path.
QString saveScreenshot(QWidget* window, const QString& name);

}  // namespace lanewise::testing
