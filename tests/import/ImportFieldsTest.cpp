// The import's field helpers: times, the date order of the short date, separators and dates.
#include "import/ImportFields.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace lanewise::testing {
namespace {

using namespace csvimport;

TEST(FormattimeTest, TheFirstTwoDotsBecomeColons) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"1.05.30", "1:05:30"}, {"25.30", "25:30"}, {"1.05.30.5", "1:05:30.5"},
        {"0:45:30", "0:45:30"}, {"", ""},           {"0.12.34", "0:12:34"},
        {"1.2.3.4", "1:2:3.4"}, {" 1.2 ", " 1:2 "}, {"1-2.3/4", "1-2:3/4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(formattime(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

// The sample is 21 February 1990 as a locale writes it, a day whose parts cannot be confused. 21
// in front gives d/m/y and 1990 in front y/m/d. Text without slash, dash or dot gives "?", while
// 90/02/21 and the mixed 1990-02/21 give m/d/y.
TEST(ImportFormatTest, TheShortDateOfTheSampleDayNamesTheOrder) {
    const struct {
        const char* sample;
        const char* order;
    } cases[] = {
        {"21/02/1990", "d/m/y"}, {"2/21/90", "m/d/y"},    {"02/21/1990", "m/d/y"},
        {"1990-02-21", "y/m/d"}, {"21.02.90", "d/m/y"},   {"21-2-90", "d/m/y"},
        {"1990/2/21", "y/m/d"},  {"90/02/21", "m/d/y"},   {"21 2 1990", "?"},
        {"21 Feb 1990", "?"},    {"1990-02/21", "m/d/y"}, {"", "?"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(importFormat(QString::fromLatin1(c.sample)), QLatin1String(c.order)) << c.sample;
    }
}

// Without an argument, importFormat works from the display locale's short date. The C locale
// writes the month as a word, so no order can be read from it.
TEST(ImportFormatTest, TheDisplayLocaleDecides) {
    const struct {
        QLocale locale;
        const char* order;
    } cases[] = {
        {QLocale(QLocale::English, QLocale::UnitedKingdom), "d/m/y"},
        {QLocale(QLocale::German, QLocale::Germany), "d/m/y"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "m/d/y"},
        {QLocale(QLocale::Swedish, QLocale::Sweden), "y/m/d"},
        {QLocale::c(), "?"},
    };
    for (const auto& c : cases) {
        setDisplayLocale(c.locale);
        EXPECT_EQ(importFormat(), QLatin1String(c.order))
            << c.locale.name().toStdString() << " shows "
            << shortDate(QDate(1990, 2, 21)).toStdString();
    }
    // The display locale is shared by the whole process; without this, later tests would run under
    // the C locale. The checks in the loop do not stop the test, so this line is reached after a
    // failure too.
    setDisplayLocale(QLocale::system());
}

// What counts is the rank of the character, not its place: a dash beats a slash and a dot beats
// both. In 2012-07/05 the slash comes later, yet the answer is the dash. "q" stands for none
// found.
TEST(DateSeparatorTest, TheLastFoundOfSlashDashAndDotWins) {
    const struct {
        const char* text;
        const char* separator;
    } cases[] = {
        {"05/07/2012", "/"}, {"2012-07-05", "-"}, {"5.7.2012", "."},
        {"2012-07/05", "-"}, {"05/07.2012", "."}, {"2012-07.05", "."},
        {"2012_07_05", "q"}, {"05 07 2012", "q"}, {"", "q"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dateSeparator(QString::fromLatin1(c.text)), QLatin1String(c.separator)) << c.text;
    }
}

TEST(RowDateTest, PartsAreReadInTheOrderAndMakeOneDate) {
    const struct {
        const char* text;
        const char* order;
        QDate date;  // invalid: no date
    } cases[] = {
        {"03/04/2010", "d/m/y", QDate(2010, 4, 3)},
        {"03/04/2010", "m/d/y", QDate(2010, 3, 4)},
        {"2010/04/03", "y/m/d", QDate(2010, 4, 3)},
        {"05/07/2012", "d/m/y", QDate(2012, 7, 5)},
        {"05/07/2012/9", "d/m/y", QDate(2012, 7, 5)},
        // Two-digit years are this century's.
        {"03/04/10", "d/m/y", QDate(2010, 4, 3)},
        {"3-4-12", "m/d/y", QDate(2012, 3, 4)},
        {"00/1/1", "y/m/d", QDate(2000, 1, 1)},
        // A day past the month's end is no date, not the next month's first.
        {"31/04/2010", "d/m/y", QDate()},
        {"29/02/2011", "d/m/y", QDate()},
        {"29/02/2012", "d/m/y", QDate(2012, 2, 29)},
        {"05/13/2012", "d/m/y", QDate()},
        {"xx/07/2012", "d/m/y", QDate()},
        {"05/07", "d/m/y", QDate()},
        {"05/07/", "d/m/y", QDate()},
        {"05/07/2101", "d/m/y", QDate()},
        {"05/07/2100", "d/m/y", QDate(2100, 7, 5)},
        {"05/07/-3", "d/m/y", QDate()},
        {"05/07/2012", "?", QDate()},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromLatin1(c.text);
        // The separator is taken from the text itself, so 05/07/-3 is cut at its dash, which
        // outranks the slash. That leaves two parts and no date.
        const std::optional<QDate> date =
            rowDate(text, dateSeparator(text), QString::fromLatin1(c.order));
        // value_or makes an empty optional and an invalid date look alike, so the table can use
        // QDate() for "no date".
        EXPECT_EQ(date.value_or(QDate()), c.date) << c.text << " " << c.order;
    }
}

}  // namespace
}  // namespace lanewise::testing
