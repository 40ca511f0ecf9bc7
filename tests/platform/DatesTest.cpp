/*
 * Checks date conversions both ways from one table, invalid results for days that do not exist,
 * locale-dependent short dates and zero-padded numbers.
 */
#include "platform/Dates.h"

#include <gtest/gtest.h>

using namespace lanewise;

TEST(Dates, DayOfYearBothWays) {
    struct Case {
        int y, m, d, doy;
    };
    // The years cover the leap rules: 2016 divides by 4, 2000 by 400, 2100 by 100 only, so it ends
    // on day 365. 1 March 2016 is day 31 + 29 + 1 = 61.
    const Case cases[] = {
        {2014, 1, 1, 1},  {2014, 12, 31, 365}, {2016, 12, 31, 366}, {2016, 3, 1, 61},
        {2015, 3, 1, 60}, {2100, 12, 31, 365}, {2000, 2, 29, 60},
    };
    for (const auto& c : cases) {
        const QDate date = dateFromYMD(c.y, c.m, c.d);
        ASSERT_TRUE(date.isValid());
        EXPECT_EQ(dayOfYear(date), c.doy);
        EXPECT_EQ(dateFromDayOfYear(c.y, c.doy), date);
    }
    EXPECT_FALSE(dateFromYMD(2015, 2, 29).isValid());
    EXPECT_FALSE(dateFromDayOfYear(2015, 366).isValid());
    EXPECT_FALSE(dateFromDayOfYear(2015, 0).isValid());
    EXPECT_EQ(dayOfYear(QDate()), 0);
}

TEST(Dates, ShortDateFollowsTheInjectedLocale) {
    const QDate date(2014, 7, 5);
    setDisplayLocale(QLocale(QLocale::German, QLocale::Germany));
    const QString german = shortDate(date);
    setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString american = shortDate(date);
    EXPECT_NE(german, american);
    EXPECT_TRUE(german.startsWith(QStringLiteral("05.07.")));
    EXPECT_TRUE(american.startsWith(QStringLiteral("7/5/")));
}

TEST(Dates, FixedDigits) {
    EXPECT_EQ(digits(5, 2), QStringLiteral("05"));
    // The width is a minimum, so 2014 is not cut; the sign is not counted in it.
    EXPECT_EQ(digits(2014, 2), QStringLiteral("2014"));
    EXPECT_EQ(digits(-3, 2), QStringLiteral("-03"));
}
