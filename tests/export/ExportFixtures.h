#pragma once
// Logs, golden files and the outside readers shared by the export tests.

#include "model/Log.h"
#include "model/Store.h"
#include "support/LogBuilder.h"

#include <gtest/gtest.h>
#include <QByteArray>
#include <QString>
#include <vector>

namespace lanewise::testing {

// A log of the export fixtures with the fields named and, where they are left empty or at 0,
// the figures every fixture log shares: five minutes (now and as first recorded), 60
// calories, 6 lengths, version 12, and in every set 14 strokes a length and 2 calories a
// length.
Log exportLog(LogFigures spec);

// A heart-rate swim in a 10 m pool: two lengths of 5 s, samples 100 to 105.
Log swimHrLog();
// A swim of 4 x 25 m in 1:40 with a rest of 0:30, then 2 x 25 m in 0:50.
Log swimLog();
// A stopwatch set of 6 s with a rest of 0:04 and the samples 120 to 124.
Log hrChronoLog();

// A day with a swim of two sets (notes "" and "easy", the second without a stroke type) and
// that heart-rate swim, and a deleted stopwatch log of user 2 without sets the next day.
Store csvStore();

// What a TCX document says, in its own text forms, for tests to look at.
struct TcxPoint {
    QString time, distance, heartRate, cadence, speed;
};
struct TcxLap {
    QString start, totalSeconds, distance, maximumSpeed, calories, averageHeartRate,
        maximumHeartRate, intensity, averageSpeed;
    std::vector<TcxPoint> points;
};
struct TcxActivity {
    QString id;
    std::vector<TcxLap> laps;
    QString creator, unitId, productId, creatorVersion;  // version "major.minor"
    QString partNumber;
};
TcxActivity parseTcx(const QByteArray& document);

// A golden file of tests/data/export.
QByteArray golden(const QString& name);
// Compares bytes with a golden file; on a mismatch the actual bytes are left in the build
// folder for people to look at.
::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name);

// Within each lap the track points are in time order, none before the lap's start, and the
// distance since the start never falls over the whole activity.
::testing::AssertionResult tracksRunForward(const QByteArray& document);
// The document passes the schema of tests/data/export/tcx.xsd (xmllint's words otherwise)
// and its tracks run forward.
::testing::AssertionResult schemaAccepts(const QByteArray& document);
// A reader of TCX files reads the document without a word on its error output.
::testing::AssertionResult readerAccepts(const QByteArray& document);

// Sets TZ for the life of the object and puts the old value back after.
class TimeZone {
public:
    explicit TimeZone(const char* tz);
    ~TimeZone();
    TimeZone(const TimeZone&) = delete;
    TimeZone& operator=(const TimeZone&) = delete;

private:
    QByteArray old_;
    bool had_;
};

}  // namespace lanewise::testing
