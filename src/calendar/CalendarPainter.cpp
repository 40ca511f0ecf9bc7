#include "calendar/CalendarPainter.h"

#include "calendar/CalendarLabels.h"
#include "platform/Numbers.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>

namespace lanewise::calendar {

namespace {

constexpr int kWrapWidth = 200;

void fill(QPainter& p, const QRect& r, Rgb colour) {
    if (r.width() > 0 && r.height() > 0) {
        p.fillRect(r, toQColor(colour));
    }
}

void drawText(QPainter& p, const QPoint& baseline, const QString& text, Rgb colour) {
    p.setPen(toQColor(colour));
    p.drawText(baseline, text);
}

}  // namespace

QFont calendarFont(int textSize, bool bold) {
    QFont font = QGuiApplication::font();
    font.setPixelSize(textSize > 0 ? textSize : 1);
    font.setBold(bold);
    return font;
}

TextMetrics measureText(const QFont& font, const QString& text) {
    const QFontMetrics fm(font);
    TextMetrics m;
    m.height = fm.boundingRect(QRect(0, 0, kWrapWidth, 100000), Qt::TextWordWrap, text).height();
    m.width = toInt32(QFontMetricsF(font).horizontalAdvance(text));
    m.ascent = fm.ascent();
    return m;
}

void paintMonthGrid(QImage& buffer, const MonthGrid& grid, const QStringList& monthNames,
                    int textSize, Store& store, const DayMarksInput& marks) {
    QPainter p(&buffer);
    fill(p, grid.frame, colours::kFrame);
    fill(p, grid.ground, colours::kGround);
    const QFont plain = calendarFont(textSize);
    const QFont bold = calendarFont(textSize, true);
    for (const GridCell& cell : grid.cells) {
        p.setFont(plain);
        const TextMetrics day = measureText(plain, cell.dayText);
        fill(p, cell.rect, cell.fill);
        const int baseline = cell.rect.top() + day.height - 2;
        drawText(p, QPoint(cell.rect.left() + cell.rect.width() - day.width - 2, baseline),
                 cell.dayText, colours::kText);
        if (cell.firstOfMonth) {
            const int m = cell.date.month() - 1;
            const QString name = m >= 0 && m < monthNames.size() ? monthNames[m] : QString();
            p.setFont(bold);
            drawText(p, QPoint(cell.rect.left() + 7, baseline), name, colours::kText);
            p.setFont(plain);
        }
        for (const DayMark& mark : dayMarks(store, cell.date, marks)) {
            const MarkPlacement place =
                placeMark(mark.kind, cell.rect, measureText(plain, mark.measureText));
            fill(p, place.border, colours::kFrame);
            fill(p, place.inside,
                 mark.kind == DayMark::Kind::Distance ? colours::kDistanceMark
                                                      : colours::kStopwatchMark);
            drawText(p, place.baseline, mark.text, colours::kMarkText);
        }
    }
}

void paintWeekdayHeader(QImage& weekdaylabel, const QStringList& names, int calendarWidth,
                        int textSize) {
    QPainter p(&weekdaylabel);
    const QFont font = calendarFont(textSize);
    p.setFont(font);
    p.fillRect(weekdaylabel.rect(), toQColor(colours::kWeekdayGround));
    for (int i = 0; i < 7 && i < names.size(); ++i) {
        const TextMetrics m = measureText(font, names[i]);
        const QPoint at =
            weekdayLabelPosition(i, calendarWidth, m.width, m.height, weekdaylabel.height());
        drawText(p, at, names[i], colours::kText);
    }
}

void paintHoverDate(QPainter& canvas, const QString& text, int x, int y, int canvasWidth,
                    int canvasHeight, int textSize) {
    const QFont font = calendarFont(textSize);
    const TextMetrics m = measureText(font, text);
    const HoverBox box = placeHoverBox(x, y, canvasWidth, canvasHeight, m.width, m.height);
    canvas.save();
    canvas.setFont(font);
    canvas.setBrush(Qt::NoBrush);
    canvas.setPen(toQColor(colours::kHoverFrame));
    // An outline of w + 10 by h + 6 pixels: QPainter's rectangle outline is one pixel larger.
    canvas.drawRect(box.frame.adjusted(0, 0, -1, -1));
    canvas.fillRect(box.fill, toQColor(colours::kHoverFill));
    drawText(canvas, box.baseline, text, colours::kHoverText);
    canvas.restore();
}

}  // namespace lanewise::calendar
