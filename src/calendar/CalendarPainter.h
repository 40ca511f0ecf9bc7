#pragma once
// Paints what the calendar's core computes: the month grid with its day marks into the
// calendar's off-screen picture, the week-day header into its picture, and the hover date's
// box onto the calendar canvas.

#include "calendar/CalendarGrid.h"
#include "calendar/DayMarks.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QStringList>
#include <optional>

namespace lanewise::calendar {

inline QColor toQColor(Rgb c) {
    return QColor(c.r, c.g, c.b);
}

// The picture's default font at a text size (pixels).
QFont calendarFont(int textSize, bool bold = false);

// Height of a text wrapped at 200 pixels, and its width with the fraction dropped.
TextMetrics measureText(const QFont& font, const QString& text);

// Paints the grid and, cell by cell, the day marks into the picture. The picture keeps what
// lies right of the frame. A picture painted before paints again only the cells whose looks
// changed, and nothing while the grid, the texts, the marks asked for and the store's
// contents are those it was painted with. Returns the part of the picture painted: nullopt
// when all of it was.
std::optional<QRegion> paintMonthGrid(QImage& buffer, const MonthGrid& grid,
                                      const QStringList& monthNames, int textSize, Store& store,
                                      const DayMarksInput& marks);

// Paints the seven labels centred over the calendar's columns into the header picture.
void paintWeekdayHeader(QImage& weekdaylabel, const QStringList& names, int calendarWidth,
                        int textSize);

// Draws the long date box beside (x, y) onto the canvas's painter.
void paintHoverDate(QPainter& canvas, const QString& text, int x, int y, int canvasWidth,
                    int canvasHeight, int textSize);

}  // namespace lanewise::calendar
