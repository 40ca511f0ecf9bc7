// Texts of the calendar and where they go: the week-day header's labels and the hover date's
// box.
#include "calendar/CalendarLabels.h"
#include "support/BuiltLanguage.h"

#include "platform/Dates.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::calendar;

TEST(CalendarTexts, MonthAndWeekdayNamesInEveryLanguage) {
    const struct {
        lanewise::testing::Language language;
        const char* january;
        const char* december;
        const char* monday;
        const char* sunday;
    } cases[] = {
        {lanewise::testing::Language::English, "January", "December", "Mon", "Sun"},
        {lanewise::testing::Language::Deutsch, "Januar", "Dezember", "Mo", "So"},
        {lanewise::testing::Language::Francais, "Janvier", "Décembre", "Lun", "Dim"},
        {lanewise::testing::Language::Espanol, "Enero", "Diciembre", "Lun", "Dom"},
    };
    for (const auto& c : cases) {
        lanewise::testing::ActiveLanguage language(c.language);
        ASSERT_TRUE(language.loaded());
        const QStringList months = monthNames();
        // first() and last() need a non-empty list, so the size is asserted, not merely expected,
        // before they are called.
        ASSERT_EQ(months.size(), 12);
        EXPECT_EQ(months.first(), QString::fromUtf8(c.january));
        EXPECT_EQ(months.last(), QString::fromUtf8(c.december));
        const QStringList days = weekdayNames();
        ASSERT_EQ(days.size(), 7);
        EXPECT_EQ(days.first(), QString::fromUtf8(c.monday));
        EXPECT_EQ(days.last(), QString::fromUtf8(c.sunday));
        // Only the two ends of each list are compared by text; the others among these 19 names
        // just have to be non-empty.
        for (const QString& text : months + days) {
            EXPECT_FALSE(text.isEmpty());
        }
    }
}

TEST(WeekdayHeader, LabelsCentredOverTheColumns) {
    // A column is 424 / 7 = 60.57 wide, so a text 21 wide starts (60.57 - 21) / 2 = 19.79 into it.
    // The fraction is dropped only after the column's offset is added: column 1 gives 60.57 +
    // 19.79 = 80.36, hence 80, where adding whole numbers would give 79.
    const int xs[] = {19, 80, 140, 201, 262, 322, 383};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(weekdayLabelPosition(i, 424, 21, 17, 22).x(), xs[i]) << i;
    }
    EXPECT_EQ(weekdayLabelPosition(0, 424, 21, 17, 22).y(), 16);
    EXPECT_EQ(weekdayLabelPosition(0, 424, 21, 15, 22).y(), 15);
    EXPECT_EQ(weekdayLabelPosition(0, 424, 21, 14, 22).y(), 15);
    // Wider than its column: it reaches out equally on both sides, past the left edge.
    EXPECT_EQ(weekdayLabelPosition(0, 70, 20, 14, 22).x(), -5);
}

// The box is 10 wider and 6 higher than the text, so 110 x 20 here. To the right it starts 10 past
// the point; to the left it starts a full box width before it, 300 - 110 = 190. A point exactly on
// a threshold still counts as right and below; only beyond it does the box change sides.
TEST(HoverBox, SideOfThePointWhereTheBoxFits) {
    // Canvas 400 x 200, text 100 x 14: thresholds x 285, y 171.
    const struct {
        const char* name;
        int x, y;
        HoverBox box;
    } cases[] = {
        {"below right", 50, 40, {QRect(60, 40, 110, 20), QRect(61, 41, 108, 18), QPoint(65, 55)}},
        {"below left",
         300,
         40,
         {QRect(190, 40, 110, 20), QRect(191, 41, 108, 18), QPoint(195, 55)}},
        {"above right",
         50,
         190,
         {QRect(60, 171, 110, 20), QRect(61, 172, 108, 18), QPoint(65, 185)}},
        {"above left",
         300,
         190,
         {QRect(190, 171, 110, 20), QRect(191, 172, 108, 18), QPoint(195, 185)}},
        {"on both thresholds",
         285,
         171,
         {QRect(295, 171, 110, 20), QRect(296, 172, 108, 18), QPoint(300, 186)}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(placeHoverBox(c.x, c.y, 400, 200, 100, 14), c.box) << c.name;
    }
    // The box to the left ends at the point; the one above ends one pixel below it.
    const HoverBox corner = placeHoverBox(300, 190, 400, 200, 100, 14);
    // QRect::right() and bottom() name the last pixel inside, left + width - 1 and top + height -
    // 1: 190 + 110 - 1 = 299 and 171 + 20 - 1 = 190.
    EXPECT_EQ(corner.frame.right(), 299);
    EXPECT_EQ(corner.frame.bottom(), 190);
}

TEST(HoverBox, LongDateOfTheDisplayLocale) {
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(hoverDateText(QDate(2014, 6, 3)), QStringLiteral("Tuesday, June 3, 2014"));
    setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(hoverDateText(QDate(2014, 6, 3)), QStringLiteral("Dienstag, 3. Juni 2014"));
    // The display locale outlives the test, so it is set back to the system's here. The checks
    // above are EXPECTs, which let a failing run still get this far.
    setDisplayLocale(QLocale::system());
}
