#include "export/ExportFixtures.h"

#include "model/Store.h"
#include "support/Golden.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <ctime>

namespace lanewise::testing {

Log exportLog(LogFigures spec) {
    if (spec.duration.isEmpty()) {
        spec.duration = QStringLiteral("00:05:00");
    }
    if (spec.originalDuration.isEmpty()) {
        spec.originalDuration = spec.duration;
    }
    spec.calories = spec.calories != 0 ? spec.calories : 60;
    spec.lengths = spec.lengths != 0 ? spec.lengths : 6;
    spec.version = spec.version != 0 ? spec.version : 12;
    for (SetFigures& set : spec.sets) {
        set.strokes = set.strokes != 0 ? set.strokes : 14;
        set.calk = set.calk != 0.0 ? set.calk : 1024.0;
    }
    return makeLog(spec);
}

Log swimHrLog() {
    return exportLog({.type = "SwimHR",
                      .time = "10:00:00",
                      .pool = 10,
                      .sets = {{.laps = 2,
                                .duration = "00:00:10",
                                .poolLength = 10,
                                .samples = risingSamples(100, 6),
                                .maxHR = 105,
                                .avgHR = 102,
                                .minHR = 100,
                                .lapTimes = {{5, 8}, {5, 9}}}}});
}

Log swimLog() {
    return exportLog({.time = "10:00:00",
                      .sets = {{.laps = 4, .duration = "00:01:40", .rest = "0:30"},
                               {.laps = 2, .duration = "00:00:50"}}});
}

Log hrChronoLog() {
    return exportLog({.type = "HRChrono",
                      .time = "10:00:00",
                      .sets = {{.duration = "00:00:06",
                                .samples = risingSamples(120, 5),
                                .maxHR = 124,
                                .avgHR = 122,
                                .minHR = 120,
                                .rest = "0:04"}}});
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
    store.addLog(
        2012, 64,
        exportLog({.time = "10:00:00",
                   .sets = {{.laps = 4, .duration = "00:01:40", .rest = "0:30"},
                            {.laps = 2, .duration = "00:00:50", .stroke = "", .notes = "easy"}}}));
    Log hr = swimHrLog();
    hr.LogTime = "11:00:00";
    store.addLog(2012, 64, hr);
    store.addLog(2012, 65,
                 exportLog({.user = 2, .type = "Chrono", .edited = "Deleted", .time = "07:30:00"}));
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

::testing::AssertionResult tracksRunForward(const QByteArray& document) {
    const TcxActivity activity = parseTcx(document);
    double distance = 0.0;
    for (std::size_t l = 0; l < activity.laps.size(); ++l) {
        const TcxLap& lap = activity.laps[l];
        // Stamps of one form, four-digit years: their texts sort as their times.
        QString time = lap.start;
        for (std::size_t p = 0; p < lap.points.size(); ++p) {
            const TcxPoint& point = lap.points[p];
            if (point.time < time) {
                return ::testing::AssertionFailure()
                       << "lap " << l + 1 << " point " << p + 1 << " at "
                       << point.time.toStdString() << " comes after " << time.toStdString();
            }
            time = point.time;
            if (point.distance.isEmpty()) {
                continue;
            }
            const double metres = point.distance.toDouble();
            if (metres < distance) {
                return ::testing::AssertionFailure()
                       << "lap " << l + 1 << " point " << p + 1 << " falls to "
                       << point.distance.toStdString() << " m from " << distance << " m";
            }
            distance = metres;
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult schemaAccepts(const QByteArray& document) {
    const Run run = runOn(document, "xmllint",
                          {"--noout", "--nonet", "--schema",
                           QStringLiteral(LANEWISE_TEST_DATA "/export/tcx.xsd"), "FILE"});
    if (run.exitCode != 0) {
        return ::testing::AssertionFailure() << "xmllint: " << run.errors.toStdString();
    }
    // What no schema can say: the track runs forward in time and distance.
    return tracksRunForward(document);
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
