/*
 * Supplies the calendar's words and the places they are drawn at, keeping nothing between calls.
 * The name lists are matched by position: the painter takes a month's name at its number less one
 * and a week day's at its column, so their order matters. The placing functions are plain
 * arithmetic on text sizes the caller has measured beforehand.
 */
#include "calendar/CalendarLabels.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"

namespace lanewise::calendar {

QStringList monthNames() {
    const TextId ids[] = {
        texts::CalendarMonthJanuary, texts::CalendarMonthFebruary, texts::CalendarMonthMarch,
        texts::CalendarMonthApril,   texts::CalendarMonthMay,      texts::CalendarMonthJune,
        texts::CalendarMonthJuly,    texts::CalendarMonthAugust,   texts::CalendarMonthSeptember,
        texts::CalendarMonthOctober, texts::CalendarMonthNovember, texts::CalendarMonthDecember,
    };
    QStringList names;
    for (const TextId& id : ids) {
        names << languageText(id);
    }
    return names;
}

QStringList weekdayNames() {
    const TextId ids[] = {
        texts::CalendarWeekdayMonday,    texts::CalendarWeekdayTuesday,
        texts::CalendarWeekdayWednesday, texts::CalendarWeekdayThursday,
        texts::CalendarWeekdayFriday,    texts::CalendarWeekdaySaturday,
        texts::CalendarWeekdaySunday,
    };
    QStringList names;
    for (const TextId& id : ids) {
        names << languageText(id);
    }
    return names;
}

QPoint weekdayLabelPosition(int i, int calendarWidth, int labelWidth, int labelHeight,
                            int headerHeight) {
    const double column = calendarWidth / 7.0;
    // Half the column's spare width goes before the label: with a width of 700, column 2 and a
    // label of 40, 200 + 30 = 230.
    const int x = toInt32(column * i + (column - labelWidth) / 2.0);
    const int y = toInt32(headerHeight - (headerHeight - labelHeight) / 2.0 - 3.0);
    return {x, y};
}

QString hoverDateText(const QDate& date) {
    return displayLocale().toString(date, QLocale::LongFormat);
}

HoverBox placeHoverBox(int x, int y, int canvasWidth, int canvasHeight, int textWidth,
                       int textHeight) {
    const int w = textWidth;
    const int h = textHeight;
    const bool toLeft = x > canvasWidth - w - 15;
    const bool above = y > canvasHeight - h - 15;
    const int frameLeft = toLeft ? x - w - 10 : x + 10;
    const int frameTop = above ? y - h - 5 : y;
    HoverBox box;
    box.frame = QRect(frameLeft, frameTop, w + 10, h + 6);
    box.fill = QRect(frameLeft + 1, frameTop + 1, w + 8, h + 4);
    // The text starts 5 pixels inside the frame on either side: x 600 and w 100 on a canvas of 700
    // pass the threshold of 585, so the frame starts at 490 and the text at 495.
    box.baseline = QPoint(toLeft ? x - w - 5 : x + 15, above ? y - 5 : y + 15);
    return box;
}

}  // namespace lanewise::calendar
