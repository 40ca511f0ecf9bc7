// The small month calendar: every text whole at its design size in the four languages' names,
// the cells of a month, and the date picked with the pointer, the step arrows and the keys.
#include "platform/widgets/CalendarControl.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QTest>

namespace lanewise {
namespace {

using Step = CalendarControl::Step;

// Month names run from January and week-day names from Monday. The tests read them by bare index
// (month - 1, column 0 to 6), so each entry needs all twelve and all seven.
struct Names {
    const char* language;
    QStringList months;
    QStringList weekdays;
};

const Names kLanguages[] = {
    {"English",
     {"January", "February", "March", "April", "May", "June", "July", "August", "September",
      "October", "November", "December"},
     {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}},
    {"Deutsch",
     {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
      "November", "Dezember"},
     {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"}},
    {"Français",
     {"Janvier", "Février", "Mars", "Avril", "Mai", "Juin", "Juillet", "Août", "Septembre",
      "Octobre", "Novembre", "Décembre"},
     {"Lun", "Mar", "Mer", "Jeu", "Ven", "Sam", "Dim"}},
    {"Español",
     {"Enero", "Febrero", "Marzo", "Abril", "Mayo", "Junio", "Julio", "Agosto", "Septiembre",
      "Octubre", "Noviembre", "Diciembre"},
     {"Lun", "Mar", "Mié", "Jue", "Vie", "Sáb", "Dom"}},
};

// Two opposite corners are enough for upright rectangles. QRect counts its edge pixels as
// contained, so touching the border passes, while an empty QRect() fails in a widget's rect
// because its bottom right is (-1, -1).
bool inside(const QRect& inner, const QRect& outer) {
    return outer.contains(inner.topLeft()) && outer.contains(inner.bottomRight());
}

TEST(CalendarControl, EveryTextIsWholeAtTheDesignSizeInEachLanguage) {
    for (const Names& names : kLanguages) {
        SCOPED_TRACE(names.language);
        CalendarControl calendar;
        calendar.resize(134, 140);
        calendar.setNames(names.months, names.weekdays);
        const QRect all = calendar.rect();
        const QFontMetrics metrics(calendar.textFont());
        for (int month = 1; month <= 12; ++month) {
            calendar.showMonth(2026, month);
            EXPECT_EQ(calendar.monthTitle(), names.months[month - 1]);
            EXPECT_LE(metrics.horizontalAdvance(calendar.monthTitle()),
                      calendar.monthTitleRect().width())
                << calendar.monthTitle().toStdString();
        }
        // Once is enough for the year: all twelve months above were shown in 2026.
        EXPECT_LE(metrics.horizontalAdvance(calendar.yearTitle()),
                  calendar.yearTitleRect().width());
        EXPECT_LE(metrics.height(), calendar.monthTitleRect().height());
        for (const Step step :
             {Step::PreviousMonth, Step::NextMonth, Step::PreviousYear, Step::NextYear}) {
            EXPECT_TRUE(inside(calendar.stepRect(step), all));
            EXPECT_FALSE(calendar.stepRect(step).intersects(calendar.monthTitleRect()));
            EXPECT_FALSE(calendar.stepRect(step).intersects(calendar.yearTitleRect()));
        }
        // Seven week-day columns, each label within its own, all whole or all cut to one
        // length: "Mo Tu We Th Fri Sat Su" reads as days of two kinds.
        const bool whole = calendar.weekdayLabel(0) == names.weekdays[0];
        // Column 0 decides for the row. If "Mon" is shown as "Mo", then "Wed" has to be "We", even
        // where its column could hold all three letters.
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(calendar.weekdayLabel(column).size(),
                      whole ? names.weekdays[column].size() : calendar.weekdayLabel(0).size())
                << calendar.weekdayLabel(column).toStdString();
            const QRect r = calendar.weekdayRect(column);
            EXPECT_TRUE(inside(r, all)) << column;
            EXPECT_LE(metrics.horizontalAdvance(calendar.weekdayLabel(column)), r.width());
            EXPECT_TRUE(names.weekdays[column].startsWith(calendar.weekdayLabel(column)));
            // One letter would leave Tue and Thu, or Sat and Sun, looking alike.
            EXPECT_GE(calendar.weekdayLabel(column).size(), 2);
            if (column > 0) {
                EXPECT_FALSE(r.intersects(calendar.weekdayRect(column - 1)));
            }
        }
        for (int cell = 0; cell < CalendarControl::kCells; ++cell) {
            const QRect r = calendar.cellRect(cell);
            EXPECT_TRUE(inside(r, all)) << cell;
            // "30" stands for the two-digit days, measured in the same font as the titles.
            EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("30")), r.width());
            EXPECT_LE(metrics.height(), r.height());
            // Hit testing has to be the inverse of the layout, or a click would pick another day
            // than the one drawn under it.
            EXPECT_EQ(calendar.cellAt(r.center()), cell);
        }
        // The last cell ends exactly on the widget's last pixel, (133, 139) at this size, so
        // dividing the width and height into cells leaves no strip over at the right or the
        // bottom.
        EXPECT_EQ(calendar.cellRect(CalendarControl::kCells - 1).bottomRight(), all.bottomRight());
    }
}

// Covers the three kinds of first week: a month starting midweek, one starting on Monday, which
// gets no leading days, and one starting on Sunday, which gets six (23 to 28 February before 1
// March).
TEST(CalendarControl, TheCellsRunFromTheMondayOfTheFirstWeek) {
    CalendarControl calendar;
    calendar.resize(134, 140);
    const struct {
        int year, month;
        QDate first;
    } cases[] = {
        {2026, 12, QDate(2026, 11, 30)},  // the 1st is a Tuesday
        {2026, 6, QDate(2026, 6, 1)},     // a Monday
        {2026, 3, QDate(2026, 2, 23)},    // a Sunday
    };
    for (const auto& c : cases) {
        calendar.showMonth(c.year, c.month);
        EXPECT_EQ(calendar.cellDate(0), c.first) << c.month;
        // Cell 41 ends the sixth week. For December 2026 that is 30 November plus 41 days, 10
        // January 2027, so the dates run on across the year's end.
        EXPECT_EQ(calendar.cellDate(41), c.first.addDays(41)) << c.month;
    }
    // The calendar's years end at 1 and 9999.
    calendar.showMonth(0, 5);
    // An out-of-range year moves the month too: May of year 0 becomes January of year 1, the
    // nearest month there is, and May of 10000 becomes December 9999.
    EXPECT_EQ(calendar.shownYear(), 1);
    EXPECT_EQ(calendar.shownMonth(), 1);
    calendar.showMonth(10000, 5);
    EXPECT_EQ(calendar.shownYear(), 9999);
    EXPECT_EQ(calendar.shownMonth(), 12);
}

TEST(CalendarControl, TheUserPicksADateWithThePointerAndTheKeys) {
    CalendarControl calendar;
    calendar.resize(134, 140);
    calendar.setSelectedDate(QDate(2026, 12, 19));
    int told = 0;
    // Hooked up after the first date is set, so the count covers just what the clicks and keys
    // below do.
    calendar.SelectedChanged = [&] { ++told; };
    calendar.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&calendar));

    auto click = [&](const QRect& r) {
        QTest::mouseClick(&calendar, Qt::LeftButton, {}, r.center());
    };
    // December steps on into January of the next year; the year step after it keeps the month.
    click(calendar.stepRect(Step::NextMonth));
    EXPECT_EQ(calendar.shownYear(), 2027);
    EXPECT_EQ(calendar.shownMonth(), 1);
    click(calendar.stepRect(Step::PreviousYear));
    EXPECT_EQ(calendar.shownYear(), 2026);
    EXPECT_EQ(calendar.shownMonth(), 1);
    EXPECT_EQ(told, 0);  // stepping the month picks nothing
    EXPECT_EQ(calendar.SelectedDate(), QDate(2026, 12, 19));

    // 1 January 2026 is a Thursday: the fourth cell; the last cells are February's.
    click(calendar.cellRect(3));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2026, 1, 1));
    EXPECT_EQ(told, 1);
    // The page for January 2026 starts on 29 December, and 41 days later is 8 February. Picking a
    // day of a neighbouring month also turns the page to that month.
    click(calendar.cellRect(41));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2026, 2, 8));
    EXPECT_EQ(calendar.shownMonth(), 2);
    EXPECT_EQ(told, 2);
    // February's page starts on 26 January, so cell 13 is 8 February, the date already selected.
    click(calendar.cellRect(calendar.cellAt(calendar.cellRect(13).center())));
    EXPECT_EQ(calendar.SelectedDate(), QDate(2026, 2, 8));  // the same date again: no news
    EXPECT_EQ(told, 2);

    const QImage picture = calendar.grab().toImage();
    const QRect selected = calendar.cellRect(13);
    // The sample is taken near the cell's corner, away from the digits in its middle, and the mask
    // drops the alpha byte before the colours are compared.
    EXPECT_EQ(picture.pixel(selected.left() + 2, selected.top() + 1) & 0xFFFFFF, 0x3366FFu);

    // Each key starts from the date the one before it left, so the order matters. Left and Right
    // move a day, Up and Down a week, the page keys a month with the day kept; the last step
    // returns to 8 February.
    const struct {
        Qt::Key key;
        QDate date;
    } keys[] = {{Qt::Key_Right, QDate(2026, 2, 9)},     {Qt::Key_Down, QDate(2026, 2, 16)},
                {Qt::Key_PageDown, QDate(2026, 3, 16)}, {Qt::Key_Up, QDate(2026, 3, 9)},
                {Qt::Key_Left, QDate(2026, 3, 8)},      {Qt::Key_PageUp, QDate(2026, 2, 8)}};
    for (const auto& k : keys) {
        QTest::keyClick(&calendar, k.key);
        EXPECT_EQ(calendar.SelectedDate(), k.date) << k.key;
        EXPECT_EQ(calendar.shownMonth(), k.date.month());
    }
    // Two picks by pointer and six by key, each told once.
    EXPECT_EQ(told, 8);
}

}  // namespace
}  // namespace lanewise
