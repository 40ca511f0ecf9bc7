#pragma once
// The calendar's texts and where the painter puts them: month and week-day names from the
// language table, the week-day header's label places, and the hover date's box.

#include <QDate>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace lanewise::calendar {

// The twelve month names (January first) and the seven week-day names (Monday first) of the
// running program's language table.
QStringList monthNames();
QStringList weekdayNames();

// Where week-day label i (Monday 0) starts on its baseline, centred over column i of a grid
// canvas calendarWidth wide, in a header picture headerHeight high. labelWidth and
// labelHeight are the measured text (its height wrapped at 200 pixels).
QPoint weekdayLabelPosition(int i, int calendarWidth, int labelWidth, int labelHeight,
                            int headerHeight);

// The shown day's long date in the display locale.
QString hoverDateText(const QDate& date);

struct HoverBox {
    QRect frame;  // outline
    QRect fill;   // inside the outline
    QPoint baseline;
    bool operator==(const HoverBox&) const = default;
};

// The box beside the point (x, y) of a canvas of the given size for a text w wide and h high
// (wrapped at 200 pixels): to the left near the right edge, above near the bottom edge. A
// point exactly on a threshold takes the right or lower side.
HoverBox placeHoverBox(int x, int y, int canvasWidth, int canvasHeight, int textWidth,
                       int textHeight);

}  // namespace lanewise::calendar
