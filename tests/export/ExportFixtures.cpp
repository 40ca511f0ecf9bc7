#include "export/ExportFixtures.h"

#include "model/Store.h"
#include "support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <ctime>

namespace lanewise::testing {

Log exportLog(int user, const QString& time, const QString& type, double pool,
              const QString& status) {
    Log log;
    log.User = user;
    log.LogTime = time;
    log.LogType = type;
    log.mPool = pool;
    log.TotalDuration = "00:05:00";
    log.Calories = 60;
    log.TotalLengths = 6;
    log.Version = 12;
    log.Edited = status;
    log.OriginalDuration = "00:05:00";
    return log;
}

Set exportSet(const QString& duration, int laps, double pool, const QString& rest) {
    Set set;
    set.Duration = duration;
    set.Laps = laps;
    set.Strokes = 14;
    set.mPoolLength = pool;
    set.Calk = 1024;  // 2 calories a length
    set.RestTime = rest;
    return set;
}

void addLengths(Set& set, std::initializer_list<std::pair<double, int>> lengths) {
    for (const auto& [secs, strokes] : lengths) {
        LapTimes lap;
        lap.LapSecs = secs;
        lap.Strokes = strokes;
        lap.AvgStrokes = strokes;
        lap.mPoolLength = static_cast<int>(set.mPoolLength);
        set.LapDur.push_back(lap);
    }
}

void addSamples(Set& set, int first, int count) {
    for (int i = 0; i < count; ++i) {
        set.HeartRate.push_back({first + i});
    }
}

void addSamples(Set& set, std::initializer_list<int> samples) {
    for (int hr : samples) {
        set.HeartRate.push_back({hr});
    }
}

Log swimHrLog() {
    Log log = exportLog(1, "10:00:00", "SwimHR", 10);
    Set& set = log.addSet(exportSet("00:00:10", 2, 10));
    addLengths(set, {{5, 8}, {5, 9}});
    addSamples(set, 100, 6);
    set.avgHR = 102;
    set.maxHR = 105;
    set.minHR = 100;
    return log;
}

Log swimLog() {
    Log log = exportLog(1, "10:00:00", "Swim", 25);
    log.addSet(exportSet("00:01:40", 4, 25, "0:30"));
    log.addSet(exportSet("00:00:50", 2, 25));
    return log;
}

Log hrChronoLog() {
    Log log = exportLog(1, "10:00:00", "HRChrono", 25);
    Set& set = log.addSet(exportSet("00:00:06", 0, 25, "0:04"));
    addSamples(set, 120, 5);
    set.avgHR = 122;
    set.maxHR = 124;
    set.minHR = 120;
    return log;
}

TcxActivity parseTcx(const QByteArray& document) {
    TcxActivity activity;
    QXmlStreamReader xml(document);
    QStringList path;
    QString creatorMajor;
    auto inside = [&path](std::initializer_list<const char*> tail) {
        if (path.size() < static_cast<qsizetype>(tail.size())) {
            return false;
        }
        qsizetype at = path.size() - static_cast<qsizetype>(tail.size());
        for (const char* name : tail) {
            if (path.at(at++) != QLatin1String(name)) {
                return false;
            }
        }
        return true;
    };
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement:
                path << xml.name().toString();
                if (inside({"Activity", "Lap"})) {
                    activity.laps.emplace_back();
                    activity.laps.back().start = xml.attributes().value("StartTime").toString();
                } else if (inside({"Track", "Trackpoint"})) {
                    activity.laps.back().points.emplace_back();
                }
                break;
            case QXmlStreamReader::EndElement:
                path.removeLast();
                break;
            case QXmlStreamReader::Characters: {
                const QString text = xml.text().toString();
                TcxLap* lap = activity.laps.empty() ? nullptr : &activity.laps.back();
                TcxPoint* point = lap && !lap->points.empty() ? &lap->points.back() : nullptr;
                if (inside({"Activity", "Id"})) {
                    activity.id = text;
                } else if (inside({"Trackpoint", "Time"})) {
                    point->time = text;
                } else if (inside({"Trackpoint", "DistanceMeters"})) {
                    point->distance = text;
                } else if (inside({"Trackpoint", "HeartRateBpm", "Value"})) {
                    point->heartRate = text;
                } else if (inside({"Trackpoint", "Cadence"})) {
                    point->cadence = text;
                } else if (inside({"TPX", "Speed"})) {
                    point->speed = text;
                } else if (inside({"Lap", "TotalTimeSeconds"})) {
                    lap->totalSeconds = text;
                } else if (inside({"Lap", "DistanceMeters"})) {
                    lap->distance = text;
                } else if (inside({"Lap", "MaximumSpeed"})) {
                    lap->maximumSpeed = text;
                } else if (inside({"Lap", "Calories"})) {
                    lap->calories = text;
                } else if (inside({"Lap", "AverageHeartRateBpm", "Value"})) {
                    lap->averageHeartRate = text;
                } else if (inside({"Lap", "MaximumHeartRateBpm", "Value"})) {
                    lap->maximumHeartRate = text;
                } else if (inside({"Lap", "Intensity"})) {
                    lap->intensity = text;
                } else if (inside({"LX", "AvgSpeed"})) {
                    lap->averageSpeed = text;
                } else if (inside({"Creator", "Name"})) {
                    activity.creator = text;
                } else if (inside({"Creator", "UnitId"})) {
                    activity.unitId = text;
                } else if (inside({"Creator", "ProductID"})) {
                    activity.productId = text;
                } else if (inside({"Creator", "Version", "VersionMajor"})) {
                    creatorMajor = text;
                } else if (inside({"Creator", "Version", "VersionMinor"})) {
                    activity.creatorVersion = creatorMajor + "." + text;
                } else if (inside({"Author", "PartNumber"})) {
                    activity.partNumber = text;
                }
                break;
            }
            default:
                break;
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return activity;
}

Store csvStore() {
    Store store;
    Log swim = exportLog(1, "10:00:00", "Swim", 25);
    Set& first = swim.addSet(exportSet("00:01:40", 4, 25, "0:30"));
    first.Notes = "";
    Set& second = swim.addSet(exportSet("00:00:50", 2, 25));
    second.Notes = "easy";
    second.StrokeType = "";
    store.addLog(2012, 64, swim);
    Log hr = swimHrLog();
    hr.LogTime = "11:00:00";
    store.addLog(2012, 64, hr);
    store.addLog(2012, 65, exportLog(2, "07:30:00", "Chrono", 25, "Deleted"));
    return store;
}

QByteArray golden(const QString& name) {
    return goldenBytes(QStringLiteral("export"), name);
}

::testing::AssertionResult matchesGolden(const QByteArray& actual, const QString& name) {
    return matchesGoldenFile(actual, QStringLiteral("export"), name);
}

namespace {

struct Run {
    int exitCode = -1;
    QByteArray errors;
};

// Runs a program on the document, kept in a file of its own for the run.
Run runOn(const QByteArray& document, const QString& program, QStringList arguments) {
    QTemporaryDir dir;
    const QString path = dir.filePath("document.tcx");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size()) {
        return {};
    }
    file.close();
    for (QString& argument : arguments) {
        argument.replace("FILE", path);
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000)) {
        return {-1, program.toUtf8() + " did not run"};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardError()};
}

}  // namespace

::testing::AssertionResult schemaAccepts(const QByteArray& document) {
    const Run run = runOn(document, "xmllint",
                          {"--noout", "--nonet", "--schema",
                           QStringLiteral(LANEWISE_TEST_DATA "/export/tcx.xsd"), "FILE"});
    if (run.exitCode == 0) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "xmllint: " << run.errors.toStdString();
}

::testing::AssertionResult readerAccepts(const QByteArray& document) {
    const Run run = runOn(document, "gpsbabel",
                          {"-i", "gtrnctr", "-f", "FILE", "-o", "csv", "-F", "/dev/null"});
    if (run.exitCode == 0 && run.errors.trimmed().isEmpty()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "gpsbabel exit " << run.exitCode << ": " << run.errors.toStdString();
}

TimeZone::TimeZone(const char* tz) : old_(qgetenv("TZ")), had_(qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", tz);
    tzset();
}

TimeZone::~TimeZone() {
    if (had_) {
        qputenv("TZ", old_);
    } else {
        qunsetenv("TZ");
    }
    tzset();
}

}  // namespace lanewise::testing
