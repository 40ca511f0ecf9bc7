// Which marker shows that a log was uploaded: one locale-free name for every upload, the two
// older names still found, and a marker under a colliding older name that is another log's
// counts for nothing.
#include "test_workout_fixtures.h"

#include "export/LogFileName.h"
#include "export/UploadMarkers.h"
#include "export/workout/WorkoutDocument.h"
#include "platform/Dates.h"
#include "platform/Files.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace lanewise::testing {
namespace {

using namespace workoutfixtures;

// 11 January and 1 November at one start time: the older names of both can be the same.
const QDate kJanuary(2013, 1, 11);
const QDate kNovember(2013, 11, 1);
const QString kStart = QStringLiteral("10:00:00");

enum class Name { Current, ShortDate, DayDigits };

QString stemOf(Name name, const QDate& day, const QString& time) {
    switch (name) {
        case Name::Current:
            return exportnames::logStem(day, time);
        case Name::ShortDate:
            return exportnames::logFileStem(day, time);
        case Name::DayDigits:
            return exportnames::uploadMarkerStem(day, time);
    }
    return {};
}

// The marker an accepted upload of the day's swim at the start time keeps.
QByteArray markerDocument(const QDate& day, const QString& time, workout::WorkoutStyle style) {
    Store store;
    LogFigures spec = annSwim();
    spec.time = time;
    const LogPlace place = storeLog(store, day.year(), day.dayOfYear(), spec);
    const auto document = workout::workoutDocument(store, place, annAccount(), true, style);
    return document ? document->marker.toUtf8() : QByteArray();
}

class UploadMarkers : public ::testing::Test {
protected:
    void SetUp() override {
        before = displayLocale();
        QDir(dataFolder()).removeRecursively();
        ensureDataFolder();
    }
    void TearDown() override { setDisplayLocale(before); }
    QLocale before;
};

TEST_F(UploadMarkers, TheNameIsTheDayAndTheStartInFixedDigits) {
    struct Case {
        QDate day;
        const char* time;
        const char* stem;
    };
    const Case cases[] = {
        {QDate(2012, 3, 4), "10:00:00", "04032012100000"},
        {kJanuary, "10:00:00", "11012013100000"},
        {kNovember, "10:00:00", "01112013100000"},
        {QDate(1999, 12, 31), "7:05", "31121999070500"},
        {QDate(2014, 5, 17), "107:05:09", "170520141070509"},
        // A start that is no clock text keeps its characters, never another folder.
        {QDate(2013, 3, 5), "../x", "05032013_x"},
        {QDate(2013, 3, 5), "", "05032013"},
    };
    for (const char* locale : {"en_GB", "en_US", "de_DE", "C"}) {
        setDisplayLocale(QLocale(QString::fromLatin1(locale)));
        for (const Case& c : cases) {
            EXPECT_EQ(exportnames::logStem(c.day, QString::fromLatin1(c.time)),
                      QString::fromLatin1(c.stem))
                << locale << " " << c.time;
        }
    }
    setDisplayLocale(QLocale(QStringLiteral("en_GB")));
    EXPECT_EQ(exportnames::logStem(QDate(2012, 3, 4), kStart),
              exportnames::logFileStem(QDate(2012, 3, 4), kStart))
        << "British installs' automatic markers keep their names";
}

// The January swim was uploaded, its marker under one of the three names; the November swim
// at the same start was not. Under a month-first short date and under the day digits the two
// swims' older names are one name.
TEST_F(UploadMarkers, AMarkerCountsForTheLogItsDocumentNames) {
    struct Form {
        Name name;
        workout::WorkoutStyle style;  // the upload that wrote markers of that name
        const char* what;
    };
    const Form forms[] = {
        {Name::Current, workout::WorkoutStyle::AfterDownload, "current"},
        {Name::ShortDate, workout::WorkoutStyle::AfterDownload, "older short date"},
        {Name::DayDigits, workout::WorkoutStyle::AllLogs, "older day digits"},
    };
    for (const char* locale : {"en_GB", "en_US", "de_DE"}) {
        for (const Form& form : forms) {
            for (const bool present : {true, false}) {
                SCOPED_TRACE(std::string(locale) + " " + form.what +
                             (present ? " marker present" : " no marker"));
                setDisplayLocale(QLocale(QString::fromLatin1(locale)));
                QDir(dataFolder()).removeRecursively();
                ensureDataFolder();
                const QString path =
                    dataFile(stemOf(form.name, kJanuary, kStart) + QStringLiteral(".xml"));
                if (present) {
                    ASSERT_TRUE(
                        replaceFile(path, markerDocument(kJanuary, kStart, form.style)).ok());
                }
                EXPECT_EQ(exports::uploadedBefore(kJanuary, kStart), present);
                if (present) {
                    EXPECT_EQ(exports::uploadMarkerOf(kJanuary, kStart), path);
                }
                EXPECT_FALSE(exports::uploadedBefore(kNovember, kStart));
                EXPECT_FALSE(exports::uploadedBefore(kJanuary, QStringLiteral("10:01:00")));
                // What an upload of either writes now: two names, whatever the locale.
                EXPECT_EQ(exports::uploadMarkerPath(kJanuary, kStart),
                          dataFile(QStringLiteral("11012013100000.xml")));
                EXPECT_EQ(exports::uploadMarkerPath(kNovember, kStart),
                          dataFile(QStringLiteral("01112013100000.xml")));
            }
        }
    }
}

TEST_F(UploadMarkers, AFileThatHoldsNoMarkerOfTheLogIsNone) {
    const QString path = exports::uploadMarkerPath(kJanuary, kStart);
    const QByteArray january = markerDocument(kJanuary, kStart, workout::WorkoutStyle::AllLogs);
    const QByteArray cases[] = {
        QByteArray(),
        QByteArray("not a document"),
        january.left(january.indexOf("<start>") + 10),
        QByteArray("<lapcloudWorkout><start>2013-1-11-10:00</start></lapcloudWorkout>"),
    };
    for (const QByteArray& bytes : cases) {
        SCOPED_TRACE(bytes.toStdString());
        ASSERT_TRUE(replaceFile(path, bytes).ok());
        EXPECT_FALSE(exports::uploadedBefore(kJanuary, kStart));
    }
    ASSERT_TRUE(replaceFile(path, january).ok());
    EXPECT_TRUE(exports::uploadedBefore(kJanuary, kStart));
    // A folder or a FIFO of the marker's name is no marker, and nothing waits on the FIFO.
    QFile::remove(path);
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(exports::uploadedBefore(kJanuary, kStart));
    ASSERT_TRUE(QDir().rmdir(path));
    ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    EXPECT_FALSE(exports::uploadedBefore(kJanuary, kStart));
}

}  // namespace
}  // namespace lanewise::testing
