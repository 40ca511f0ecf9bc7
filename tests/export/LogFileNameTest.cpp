// Export file names: the short date and the start time run together, and never more than
// one path component, whatever a CSV import put into LogTime.
#include "export/LogFileName.h"
#include "export/workout/WorkoutDocument.h"
#include "platform/Dates.h"

#include <gtest/gtest.h>

namespace lanewise::testing {
namespace {

TEST(LogFileNameTest, TheStemIsTheShortDateAndTheTimeWithoutTwoSlashesAndTwoColons) {
    struct Case {
        const char* locale;
        const char* logTime;
        const char* stem;
    };
    const Case cases[] = {
        {"en_GB", "10:23:45", "14022012102345"},
        {"en_US", "10:23:45", "21412102345"},
        // Other separators of the date form stay.
        {"de_DE", "10:23:45", "14.02.12102345"},
        // A third ":" stays; a slash beyond the date's two cannot.
        {"en_GB", "10:23:45:99", "14022012102345:99"},
        {"en_GB", "../../etc", "14022012.._.._etc"},
        {"en_GB", "10:23:45/x", "14022012102345_x"},
        {"en_GB", "a\\b\nc", "14022012a_b_c"},
        {"en_GB", "", "14022012"},
    };
    const QLocale before = displayLocale();
    for (const Case& c : cases) {
        setDisplayLocale(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(exportnames::logFileStem(QDate(2012, 2, 14), QString::fromUtf8(c.logTime)),
                  QString::fromUtf8(c.stem))
            << c.locale << " " << c.logTime;
    }
    setDisplayLocale(before);
}

// The menu uploads name a log's marker and its workout from the log's day, so a month-first,
// a day-first and a dotted short date give the same names, days above 12 included.
TEST(LogFileNameTest, TheMenuUploadsNameALogByItsDayInEveryLocale) {
    struct Case {
        QDate day;
        const char* logTime;
        const char* marker;
        const char* workout;
    };
    const Case cases[] = {
        {QDate(2013, 3, 5), "07:04:09", "532013070409", "2013-03-05-07-04-09"},
        {QDate(2013, 2, 11), "18:30:00", "1122013183000", "2013-02-11-18-30-00"},
        {QDate(2013, 12, 1), "18:30:00", "1122013183000", "2013-12-01-18-30-00"},
        {QDate(2013, 12, 25), "18:30:00", "25122013183000", "2013-12-25-18-30-00"},
        {QDate(1999, 1, 31), "7:05", "3111999705", "1999-01-31-7-05"},
        // Dots go from the marker and become dashes in the workout's name.
        {QDate(2013, 3, 5), "07.04.09", "532013070409", "2013-03-05-07-04-09"},
        // Only the first two of each go from the marker.
        {QDate(2013, 3, 5), "07:04:09:11", "532013070409:11", "2013-03-05-07-04-09-11"},
        // A start time from a CSV file cannot take the marker out of its folder.
        {QDate(2013, 3, 5), "1/2/3/../x", "532013123__x", "2013-03-05-1-2-3----x"},
    };
    const QLocale before = displayLocale();
    for (const char* locale : {"en_US", "en_GB", "de_DE", "ja_JP"}) {
        setDisplayLocale(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2 %3")
                             .arg(QString::fromLatin1(locale), c.day.toString(Qt::ISODate),
                                  QString::fromLatin1(c.logTime))
                             .toStdString());
            EXPECT_EQ(exportnames::uploadMarkerStem(c.day, QString::fromLatin1(c.logTime)),
                      QString::fromLatin1(c.marker));
            Log log;
            log.LogTime = QString::fromLatin1(c.logTime);
            for (const auto style :
                 {workout::WorkoutStyle::AllLogs, workout::WorkoutStyle::SelectedLog}) {
                EXPECT_EQ(workout::workoutName(log, c.day, style), QString::fromLatin1(c.workout));
            }
        }
    }
    setDisplayLocale(before);
}

TEST(LogFileNameTest, ANameMadeOfDotsCannotNameAFolder) {
    const std::pair<const char*, const char*> cases[] = {
        {"..", "__"}, {".", "_"}, {"...TCX", "...TCX"}, {"a/b", "a_b"}, {"14022012", "14022012"}};
    for (const auto& [name, clean] : cases) {
        EXPECT_EQ(exportnames::oneComponent(name), clean) << name;
    }
}

}  // namespace
}  // namespace lanewise::testing
