// The start element's date and time forms, the day a place stands for, and the document's
// name in each style.

#include "test_workout_fixtures.h"

#include "export/workout/WorkoutDates.h"
#include "export/workout/WorkoutDocument.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::workout;
using namespace lanewise::workoutfixtures;

namespace {

struct TextCase {
    const char* in;
    const char* out;
};

TEST(WorkoutDates, XMLDateReversesDayMonthYearWithoutLeadingZeros) {
    const TextCase cases[] = {
        {"3/5/2009", "2009-5-3"},
        {"03/05/2009", "2009-5-3"},
        {"3:5:2009", "2009-5-3"},
        {"31/12/2010/7", "2010-12-31"},
        {"03/05/09", "9-5-3"},
        {"17/12/2015", "2015-12-17"},
        // Texts the form was not made for still give a date-shaped text, never a failure.
        {"4/3", "0-3-4"},
        {"2012", "0-0-2012"},
        {"", "0-0-0"},
        {"4.3.2012", "0-0-4"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(XMLDate(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(WorkoutDates, XMLTimeWritesTwoDigitHourAndMinuteAndCarriesOnce) {
    const TextCase cases[] = {
        {"14:05:00", "14:05"}, {"9:5", "09:05"},     {"00:00:00", "00:00"}, {"10:59:59", "10:59"},
        {"10/30", "10:30"},    {"10:60", "10:60"},   {"10:61", "11:01"},    {"10:125", "11:65"},
        {"23:75", "24:15"},    {"7:05:00", "07:05"}, {"10", "10:00"},       {"", "00:00"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(XMLTime(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
    }
}

TEST(WorkoutDates, APlaceStandsForTheDayCountedFromTheFirstOfJanuary) {
    struct Case {
        int year;
        int slot;
        QDate day;
    };
    const Case cases[] = {
        {2012, 1, QDate(2012, 1, 1)},     {2012, 32, QDate(2012, 2, 1)},
        {2012, 60, QDate(2012, 2, 29)},   {2013, 60, QDate(2013, 3, 1)},
        {2013, 0, QDate(2012, 12, 31)},   {2011, 366, QDate(2012, 1, 1)},
        {2012, 366, QDate(2012, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logDay({c.year, c.slot, 0}), c.day) << c.year << " " << c.slot;
    }
    EXPECT_EQ(dayMonthYear(QDate(2012, 3, 4)), QStringLiteral("4/3/2012"));
    EXPECT_EQ(dayMonthYear(QDate(2010, 12, 31)), QStringLiteral("31/12/2010"));
}

class WorkoutNames : public ::testing::Test {
protected:
    void SetUp() override { setDisplayLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void TearDown() override { setDisplayLocale(QLocale::system()); }
};

TEST_F(WorkoutNames, EachStyleNamesTheLogItsOwnWay) {
    struct Case {
        WorkoutStyle style;
        const char* time;
        QDate day;
        const char* name;
    };
    const Case cases[] = {
        {WorkoutStyle::AfterDownload, "10:00:00", QDate(2012, 3, 4), "04-03-2012-10-00-00"},
        {WorkoutStyle::AllLogs, "10:00:00", QDate(2012, 3, 4), "2012-03-04-10-00-00"},
        {WorkoutStyle::SelectedLog, "09:07:05", QDate(2012, 3, 5), "2012-03-05-09-07-05"},
        {WorkoutStyle::EarlierFile, "10:00:00", QDate(2012, 3, 4), "04/03/201210:00:00"},
        // Dots become dashes only where the name's form turns them (twice at most).
        {WorkoutStyle::AllLogs, "07.04.09", QDate(2013, 3, 5), "2013-03-05-07-04-09"},
        {WorkoutStyle::AllLogs, "1.2.3.4", QDate(2013, 3, 5), "2013-03-05-1-2-3.4"},
        {WorkoutStyle::AfterDownload, "07.04.09", QDate(2013, 3, 5), "05-03-2013-07.04.09"},
        // At most four ":" are replaced; a fifth stays.
        {WorkoutStyle::AfterDownload, "1:2:3:4:5:6", QDate(2013, 3, 5), "05-03-2013-1-2-3-4-5:6"},
        {WorkoutStyle::EarlierFile, "", QDate(2011, 2, 14), "14/02/2011"},
    };
    for (const Case& c : cases) {
        Log log;
        log.LogTime = QString::fromLatin1(c.time);
        EXPECT_EQ(workoutName(log, c.day, c.style), QString::fromLatin1(c.name)) << c.name;
    }
}

}  // namespace
