// TCX documents byte for byte, in both styles: each golden passes the schema and a reader of
// TCX files, and the laps say what the session was.
#include "export/ExportFixtures.h"
#include "export/tcx/TcxWriter.h"
#include "support/LogCapture.h"

#include <QDate>
#include <algorithm>

namespace lanewise::testing {
namespace {

using tcx::Style;

const QDate kDay(2012, 3, 4);
constexpr tcx::ProgramVersion kVersion{2, 5};

QByteArray document(const Log& log, Style style, const QDate& day = kDay) {
    const tcx::Document doc = tcx::write({&log, day, style, true, kVersion});
    EXPECT_EQ(doc.status, tcx::Status::Written);
    return doc.text;
}

// A swim of 12 lengths in 300 s with a minute of rest, then 8 lengths in 200 s.
Log swimWithRestLog() {
    return exportLog({.time = "10:00:00",
                      .sets = {{.laps = 12, .duration = "00:05:00", .rest = "1:00"},
                               {.laps = 8, .duration = "00:03:20"}}});
}

// A stopwatch log of 60 s with 30 s rest and 45 samples, then 40 s with 20 samples.
Log chronoSamplesLog() {
    return exportLog({.type = "Chrono",
                      .time = "10:00:00",
                      .sets = {{.duration = "00:01:00",
                                .samples = risingSamples(100, 45),
                                .maxHR = 144,
                                .avgHR = 122,
                                .rest = "0:30"},
                               {.duration = "00:00:40",
                                .samples = risingSamples(150, 20),
                                .maxHR = 169,
                                .avgHR = 160}}});
}

// A heart-rate swim of two lengths, 20 s and 30 s in a 25 m pool, 26 samples at least, and a
// rest of 10 s.
Log swimHrWithRestLog() {
    return exportLog({.type = "SwimHR",
                      .time = "10:00:00",
                      .sets = {{.laps = 2,
                                .duration = "00:00:50",
                                .samples = risingSamples(110, 32),
                                .maxHR = 141,
                                .avgHR = 125,
                                .rest = "0:10",
                                .lapTimes = {{20, 10}, {30, 12}}}}});
}

struct GoldenCase {
    const char* golden;
    Log (*log)();
    Style style;
    const char* tz;
};

const GoldenCase kGoldens[] = {
    {"swimhr.tcx", swimHrLog, Style::AllLogs, "UTC"},
    {"swimhr.tcx", swimHrLog, Style::SelectedLog, "UTC"},
    {"hrchrono-all.tcx", hrChronoLog, Style::AllLogs, "UTC"},
    {"hrchrono-selected.tcx", hrChronoLog, Style::SelectedLog, "UTC"},
    {"swim.tcx", swimLog, Style::AllLogs, "UTC"},
    {"swim.tcx", swimLog, Style::SelectedLog, "UTC"},
    // Central European time: every stamp is an hour earlier.
    {"swim-cet.tcx", swimLog, Style::AllLogs, "CET-1CEST,M3.5.0,M10.5.0/3"},
    {"swim-rest-selected.tcx", swimWithRestLog, Style::SelectedLog, "UTC"},
    {"chrono-samples-selected.tcx", chronoSamplesLog, Style::SelectedLog, "UTC"},
    {"swimhr-rest-selected.tcx", swimHrWithRestLog, Style::SelectedLog, "UTC"},
};

TEST(TcxDocumentTest, EveryGoldenIsOneLineTheSchemaAndAReaderAccept) {
    for (const GoldenCase& c : kGoldens) {
        SCOPED_TRACE(c.golden);
        TimeZone zone(c.tz);
        const QByteArray text = document(c.log(), c.style);
        EXPECT_TRUE(matchesGolden(text, c.golden));
        EXPECT_TRUE(schemaAccepts(text));
        EXPECT_TRUE(readerAccepts(text));
        EXPECT_FALSE(text.contains('\n'));
        EXPECT_EQ(text.indexOf("<Activities>"), 578);
        EXPECT_TRUE(text.endsWith("</Author></TrainingCenterDatabase>"));
    }
}

// The lap writers' debug lines, in both styles: a heart-rate swim its set time after each
// length, its running time before each length's samples and both clocks at each length's
// end; a stopwatch log its running time at each set's end; a pool swim none.
TEST(TcxDocumentTest, TheLapWritersWriteTheirLines) {
    TimeZone zone("UTC");
    const QStringList swimHr = {
        "test time: 5",       "settotaltime: 5",
        "test time: 10",      "settotaltime: 10",
        "cumtcxlaptimes: 5",  "startdatye = 2012-03-04 10:00:06LapDateTime = 2012-03-04 10:00:05",
        "cumtcxlaptimes: 10", "startdatye = 2012-03-04 10:00:10LapDateTime = 2012-03-04 10:00:10"};
    struct Case {
        const char* name;
        Log (*log)();
        Style style;
        QStringList lines;
    };
    const Case cases[] = {
        {"heart-rate swim, all logs", swimHrLog, Style::AllLogs, swimHr},
        {"heart-rate swim, selected log", swimHrLog, Style::SelectedLog, swimHr},
        {"stopwatch, all logs", hrChronoLog, Style::AllLogs, {"cumtcxlaptimes: 6"}},
        {"stopwatch, selected log",
         chronoSamplesLog,
         Style::SelectedLog,
         {"cumtcxlaptimes: 60", "cumtcxlaptimes: 130"}},
        {"pool swim", swimLog, Style::AllLogs, {}},
    };
    const QStringList kinds = {
        "test time: ", "settotaltime: ", "cumtcxlaptimes: ", "startdatye = "};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        document(c.log(), c.style);
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (std::any_of(kinds.begin(), kinds.end(),
                            [&line](const QString& k) { return line.startsWith(k); })) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines) << lines.join(QStringLiteral(" | ")).toStdString();
    }
}

TEST(TcxDocumentTest, AHeartRateSwimLaysItsSamplesAlongItsLengths) {
    TimeZone zone("UTC");
    const TcxActivity a = parseTcx(document(swimHrLog(), Style::AllLogs));
    ASSERT_EQ(a.laps.size(), 1u);
    const TcxLap& lap = a.laps[0];
    EXPECT_EQ(lap.totalSeconds, "10");
    EXPECT_EQ(lap.distance, "20");
    EXPECT_EQ(lap.maximumSpeed, "2");
    EXPECT_EQ(lap.maximumHeartRate, "105");
    EXPECT_EQ(lap.averageHeartRate, "102");
    // Each sample keeps the stamp of its slot's start and comes in the length that stamp falls
    // in, at the distance the length began at: the sample of +4 s before the end of the first
    // length at +5 s. The end of the second length falls in the same second as the last.
    struct Expected {
        const char* time;
        const char* distance;
        const char* heartRate;
    };
    const Expected points[] = {
        {"2012-03-04T10:00:00Z", "0", "100"},  {"2012-03-04T10:00:02Z", "0", "101"},
        {"2012-03-04T10:00:04Z", "0", "102"},  {"2012-03-04T10:00:05Z", "10", ""},
        {"2012-03-04T10:00:06Z", "10", "103"}, {"2012-03-04T10:00:08Z", "10", "104"},
        {"2012-03-04T10:00:10Z", "20", "105"},
    };
    ASSERT_EQ(lap.points.size(), std::size(points));
    for (std::size_t i = 0; i < std::size(points); ++i) {
        EXPECT_EQ(lap.points[i].time, points[i].time) << i;
        EXPECT_EQ(lap.points[i].distance, points[i].distance) << i;
        EXPECT_EQ(lap.points[i].heartRate, points[i].heartRate) << i;
        EXPECT_EQ(lap.points[i].speed, "2") << i;
    }
    EXPECT_EQ(a.creator, "Lanewise HR");
}

TEST(TcxDocumentTest, AStopwatchSetAndItsRestAreTwoLapsThatCountTimeAndCaloriesOnce) {
    TimeZone zone("UTC");
    const TcxActivity a = parseTcx(document(hrChronoLog(), Style::AllLogs));
    ASSERT_EQ(a.laps.size(), 2u);
    EXPECT_EQ(a.laps[0].totalSeconds, "6");
    EXPECT_EQ(a.laps[0].intensity, "Active");
    EXPECT_EQ(a.laps[0].calories, "0");  // no lengths, no calories
    EXPECT_EQ(a.laps[1].start, "2012-03-04T10:00:06Z");
    EXPECT_EQ(a.laps[1].totalSeconds, "4");
    EXPECT_EQ(a.laps[1].intensity, "Resting");
    EXPECT_EQ(a.laps[1].calories, "0");
    auto heartRates = [](const TcxLap& lap) {
        QStringList rates;
        for (const TcxPoint& p : lap.points) {
            if (!p.heartRate.isEmpty()) {
                rates << p.heartRate;
            }
        }
        return rates;
    };
    EXPECT_EQ(heartRates(a.laps[0]), QStringList({"120", "121", "122"}));
    EXPECT_EQ(heartRates(a.laps[1]), QStringList({"123", "124"}));
}

TEST(TcxDocumentTest, AStopwatchLogNamesItsDeviceByStyle) {
    TimeZone zone("UTC");
    struct Case {
        Style style;
        const char* unitId;
        const char* productId;
        const char* partNumber;
    };
    const Case cases[] = {
        {Style::AllLogs, "3853435289", "1328", "006-D2449-00"},
        {Style::SelectedLog, "0473918265", "0297", "009-P2449-00"},
    };
    for (const Case& c : cases) {
        const TcxActivity a = parseTcx(document(chronoSamplesLog(), c.style));
        EXPECT_EQ(a.creator, "LanewiseHR");
        EXPECT_EQ(a.unitId, c.unitId);
        EXPECT_EQ(a.productId, c.productId);
        EXPECT_EQ(a.partNumber, c.partNumber);
        EXPECT_EQ(a.creatorVersion, "2.60");
    }
}

TEST(TcxDocumentTest, ASwimRunsItsLapsOnWithoutGapsAtMetresPerSecond) {
    struct Case {
        Log (*log)();
        const char* tz;
        std::vector<const char*> starts;
        std::vector<const char*> speeds;
    };
    const Case cases[] = {
        {swimLog,
         "UTC",
         {"2012-03-04T10:00:00Z", "2012-03-04T10:01:40Z", "2012-03-04T10:02:10Z"},
         {"1", "0", "1"}},
        {swimLog,
         "CET-1CEST,M3.5.0,M10.5.0/3",
         {"2012-03-04T09:00:00Z", "2012-03-04T09:01:40Z", "2012-03-04T09:02:10Z"},
         {"1", "0", "1"}},
        {swimWithRestLog,
         "UTC",
         {"2012-03-04T10:00:00Z", "2012-03-04T10:05:00Z", "2012-03-04T10:06:00Z"},
         {"1", "0", "1"}},
    };
    for (const Case& c : cases) {
        TimeZone zone(c.tz);
        for (Style style : {Style::AllLogs, Style::SelectedLog}) {
            const TcxActivity a = parseTcx(document(c.log(), style));
            ASSERT_EQ(a.laps.size(), c.starts.size());
            for (std::size_t i = 0; i < c.starts.size(); ++i) {
                EXPECT_EQ(a.laps[i].start, c.starts[i]) << i;
                EXPECT_EQ(a.laps[i].averageSpeed, c.speeds[i]) << i;
                EXPECT_EQ(a.laps[i].intensity, i == 1 ? "Resting" : "Active") << i;
                ASSERT_EQ(a.laps[i].points.size(), 2u) << i;
                EXPECT_EQ(a.laps[i].points[0].time, c.starts[i]) << i;
            }
            EXPECT_EQ(a.laps[0].maximumSpeed, "1");
            EXPECT_EQ(a.creatorVersion, "0.0");
        }
    }
}

TEST(TcxDocumentTest, StopwatchSamplesFallIntoTheLapWhereTheirSlotEnds) {
    TimeZone zone("UTC");
    const TcxActivity a = parseTcx(document(chronoSamplesLog(), Style::SelectedLog));
    ASSERT_EQ(a.laps.size(), 3u);
    // Samples 0-29 in the first set, 30-44 in its rest, 45-64 in the second set.
    const std::pair<int, int> split[] = {{100, 129}, {130, 144}, {150, 169}};
    for (std::size_t i = 0; i < 3; ++i) {
        const TcxLap& lap = a.laps[i];
        QStringList rates;
        for (const TcxPoint& p : lap.points) {
            if (!p.heartRate.isEmpty()) {
                rates << p.heartRate;
            }
        }
        QStringList expected;
        for (int hr = split[i].first; hr <= split[i].second; ++hr) {
            expected << QString::number(hr);
        }
        EXPECT_EQ(rates, expected) << i;
    }
    EXPECT_EQ(a.laps[2].start, "2012-03-04T10:01:30Z");
    EXPECT_EQ(a.laps[2].points.back().time, "2012-03-04T10:02:10Z");
}

}  // namespace
}  // namespace lanewise::testing
