#pragma once
// A laid-out report: its pages, each a list of the controls placed on it in dots, with the
// texts they print. Painting it is the gui's; tests read it without pixels.

#include <QLineF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <vector>

namespace lanewise::reportengine {

enum class PlacedKind { Text, Line, Picture };

struct PlacedControl {
    PlacedKind kind = PlacedKind::Text;
    // The control's and its section's names.
    QString name;
    QString section;
    // The frame in dots from the page area's top-left corner; a line's ends.
    QRectF frame;
    QLineF line;
    QString text;
    // Text look: the size in dots, the report's alignments, colours as RRGGBB.
    QString font;
    double textSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int textAlign = 0;
    int verticalAlign = 0;
    bool multiline = false;
    quint32 textColor = 0;
    bool hasBackColor = false;
    quint32 backColor = 0xFFFFFF;
    quint32 lineColor = 0;
    // A picture's name, which the painter resolves, and whether it fills the frame.
    QString picture;
    bool stretch = false;
};

// A section as placed on a page: its top and height in dots.
struct PlacedBand {
    QString section;
    double top = 0;
    double height = 0;
};

struct PagePlan {
    int number = 1;
    std::vector<PlacedBand> bands;
    std::vector<PlacedControl> controls;

    // The placed controls of one name, in page order.
    std::vector<const PlacedControl*> named(const QString& name) const;
    // The first placed control of a name; null when the page has none.
    const PlacedControl* first(const QString& name) const;
    // The names of the sections placed on the page, in order, once per placement.
    QStringList sections() const;
    // The texts of the page in page order.
    QStringList texts() const;
};

struct DocumentPlan {
    double pageWidth = 0;
    double pageHeight = 0;
    double resolution = 72;
    std::vector<PagePlan> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
};

}  // namespace lanewise::reportengine
