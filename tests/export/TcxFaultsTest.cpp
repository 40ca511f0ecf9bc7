// What a TCX document does with logs the schema would otherwise refuse: no sets, unknown
// types, values out of range, lengths without time, samples that run out, and local times.
#include "export/ExportFixtures.h"
#include "export/tcx/TcxWriter.h"

#include <QDate>
#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <vector>

namespace lanewise::testing {
namespace {

using tcx::Style;

// Stamps expected below are spelled out for this day, so 10:00:00 in UTC reads
// 2012-03-04T10:00:00Z. Tests about dates pass their own day instead.
const QDate kDay(2012, 3, 4);

// Gives the bare result with its status and checks nothing, so tests that expect a refusal call
// this one and tests that expect a document call accepted(). The request holds a pointer to the
// log, which has to live through the call.
tcx::Document write(const Log& log, Style style, const QDate& day = kDay, bool metric = true) {
    return tcx::write({&log, day, style, metric, {2, 0}});
}

// Writes, checks the schema and the reader, and gives what the document says.
TcxActivity accepted(const Log& log, Style style, const QDate& day = kDay) {
    // The checks are EXPECT and not ASSERT because a gtest ASSERT returns without a value and so
    // can't stand in a function that gives one back. After a refusal the code therefore still runs
    // on to the parse, which is why most callers assert the number of laps before they index into
    // them.
    const tcx::Document doc = write(log, style, day);
    EXPECT_EQ(doc.status, tcx::Status::Written);
    EXPECT_TRUE(schemaAccepts(doc.text));
    EXPECT_TRUE(readerAccepts(doc.text));
    return parseTcx(doc.text);
}

// Points without a heart rate stay in the list as empty strings, so the list's length is the
// number of track points and an entry's place is its point's place. An expected {"", "130", ""}
// thus checks how many points there are and where the sample sits as well as its value.
QStringList heartRates(const TcxLap& lap) {
    QStringList rates;
    for (const TcxPoint& p : lap.points) {
        rates << p.heartRate;
    }
    return rates;
}

class TcxFaultsTest : public ::testing::Test {
protected:
    // Log times are local times, so the zone decides every stamp. As a fixture member it is set
    // before a test's body runs; the plain TEST cases further down have no fixture and declare a
    // zone of their own.
    TimeZone zone{"UTC"};
};

TEST_F(TcxFaultsTest, ALogWithoutSetsOrOfAnUnknownTypeGetsNoDocument) {
    struct Case {
        const char* type;
        int sets;  // slots beyond slot 0, all empty when sets is negative
        tcx::Status status;
    };
    // The type is judged before the sets are counted: "Raw" has no sets, yet it gives UnknownType
    // and not NoSets. The lower-case "swimhr" is written, so the match doesn't depend on case.
    const Case cases[] = {
        {"Swim", 0, tcx::Status::NoSets},       {"SwimHR", 0, tcx::Status::NoSets},
        {"Chrono", -2, tcx::Status::NoSets},    {"HRChrono", 0, tcx::Status::NoSets},
        {"Drill", 1, tcx::Status::UnknownType}, {"Raw", 0, tcx::Status::UnknownType},
        {"swimhr", 1, tcx::Status::Written},
    };
    for (const Case& c : cases) {
        // A negative count would turn into an enormous size in the vector's constructor, so it is
        // cut to 0 here and used only for the resize below.
        const std::vector<SetFigures> sets(std::max(c.sets, 0),
                                           SetFigures{.laps = 2, .duration = "00:01:00"});
        Log log = exportLog({.type = c.type, .time = "10:00:00", .sets = sets});
        if (c.sets < 0) {
            // For -2 this makes three slots: slot 0 and two that hold no set. The list is then
            // longer than that of an empty log, yet the status has to stay NoSets, so counting
            // slots is not enough to find out whether there are sets.
            log.setno.resize(1 - c.sets);  // slot 0 and empty slots
        }
        for (Style style : {Style::AllLogs, Style::SelectedLog}) {
            const tcx::Document doc = write(log, style);
            EXPECT_EQ(doc.status, c.status) << c.type;
            // Text and status go together in both directions: a refusal leaves no partial text,
            // and a written document is not empty.
            EXPECT_EQ(doc.text.isEmpty(), c.status != tcx::Status::Written) << c.type;
        }
    }
}

TEST_F(TcxFaultsTest, OnlyTheSelectedLogStyleRefusesOpenWater) {
    // The limit itself counts as open water: 1.0 is refused and 1.01 is written. The last row has
    // the same 1.0 in the other style, which writes it.
    const std::tuple<double, Style, tcx::Status> cases[] = {
        {1.0, Style::SelectedLog, tcx::Status::OpenWater},
        {0.0, Style::SelectedLog, tcx::Status::OpenWater},
        {1.01, Style::SelectedLog, tcx::Status::Written},
        {1.0, Style::AllLogs, tcx::Status::Written},
    };
    for (const auto& [pool, style, status] : cases) {
        Log log = swimLog();
        log.mPool = pool;
        EXPECT_EQ(write(log, style).status, status) << pool;
    }
}

// The set has a count of 6 lengths but no lap times. Figures taken from the set, such as the mean
// speed, are still there, while those built from single lengths, such as the maximum speed and the
// distance along the track, stay at 0.
TEST_F(TcxFaultsTest, AHeartRateSetWithoutLengthsSpansItsTimeAtMetresPerSecond) {
    const Log log = exportLog({.type = "SwimHR",
                               .time = "10:00:00",
                               .sets = {{.laps = 6,
                                         .duration = "00:02:00",
                                         .samples = risingSamples(130, 4),
                                         .maxHR = 133,
                                         .avgHR = 131,
                                         .rest = "0:15"}}});
    for (Style style : {Style::AllLogs, Style::SelectedLog}) {
        const TcxActivity a = accepted(log, style);
        ASSERT_EQ(a.laps.size(), 2u);
        const TcxLap& lap = a.laps[0];
        EXPECT_EQ(lap.totalSeconds, "120");
        EXPECT_EQ(lap.maximumSpeed, "0");
        EXPECT_EQ(lap.averageSpeed, "1.25");  // 150 m in 120 s
        // The set's time adds no lengths, but the rest's 15 s reach all four samples: they
        // are written at their own times, within the set's lap, ahead of its end.
        ASSERT_EQ(lap.points.size(), 6u);
        // Six points are the start, four samples and the end. Samples are two seconds apart, so
        // the fourth is stamped +6 s, and the closing point follows at +120 s.
        EXPECT_EQ(heartRates(lap), QStringList({"", "130", "131", "132", "133", ""}));
        EXPECT_EQ(lap.points[0].time, "2012-03-04T10:00:00Z");
        EXPECT_EQ(lap.points[4].time, "2012-03-04T10:00:06Z");
        EXPECT_EQ(lap.points[5].time, "2012-03-04T10:02:00Z");
        EXPECT_EQ(lap.points[5].distance, "0");
        // The rest holds none of them, so it has no heart-rate figures of its own.
        EXPECT_EQ(a.laps[1].start, "2012-03-04T10:02:00Z");
        // The two entries are the rest's own start and end points, which carry no heart rate.
        EXPECT_EQ(heartRates(a.laps[1]), QStringList({"", ""}));
        EXPECT_EQ(a.laps[1].averageHeartRate, "");
        EXPECT_EQ(a.laps[1].maximumHeartRate, "");
    }
}

TEST_F(TcxFaultsTest, HeartRatesAndCadencesOutsideTheSchemaAreLeftOut) {
    // The 21 samples cover 42 s, so they last through both 20 s lengths. The first two, 0 and 300,
    // and the set's maximum of 256 and mean of 0 all lie outside the 1 to 255 that the schema
    // takes for a heart rate.
    const Log log =
        exportLog({.type = "SwimHR",
                   .time = "10:00:00",
                   .sets = {{.laps = 2,
                             .duration = "00:00:40",
                             .samples = {0,   300, 120, 121, 122, 123, 124, 125, 126, 127, 128,
                                         129, 130, 131, 132, 133, 134, 135, 136, 137, 138},
                             .maxHR = 256,
                             .avgHR = 0,
                             // 300 strokes in a 20 s length give a cadence of 900.
                             .lapTimes = {{20, 300}, {20, 10}}}}});
    const TcxActivity a = accepted(log, Style::AllLogs);
    ASSERT_EQ(a.laps.size(), 1u);
    EXPECT_EQ(a.laps[0].averageHeartRate, "");
    EXPECT_EQ(a.laps[0].maximumHeartRate, "");
    ASSERT_GE(a.laps[0].points.size(), 3u);
    // Only the value is dropped and the point stays. Samples 0 and 1 still take up points 0 and 1,
    // so 120, the third sample, is found at point 2 and no later sample moves forward in time.
    EXPECT_EQ(a.laps[0].points[0].heartRate, "");
    EXPECT_EQ(a.laps[0].points[1].heartRate, "");
    EXPECT_EQ(a.laps[0].points[2].heartRate, "120");
    EXPECT_EQ(a.laps[0].points[0].cadence, "");
    // Cadence is judged length by length: the first length's 900 is left out, while the second has
    // 10 strokes in 20 s, which is 30 a minute and is written.
    EXPECT_EQ(a.laps[0].points.back().cadence, "30");
}

// With 25 m lengths the speeds are 25 / 20 = 1.25 and 25 / 25 = 1. The mean is (1.25 + 1) / 2 =
// 1.125 over two lengths; counting the one without time as 0 would give 0.75, and dividing by its
// time would give no finite number.
TEST_F(TcxFaultsTest, ALengthWithoutTimeHasNoSpeedAndCountsTowardNoMaximumOrMean) {
    const Log log = exportLog(
        {.type = "SwimHR",
         .time = "10:00:00",
         .sets = {{.laps = 3, .duration = "00:00:45", .lapTimes = {{0, 10}, {20, 10}, {25, 10}}}}});
    for (Style style : {Style::AllLogs, Style::SelectedLog}) {
        const TcxActivity a = accepted(log, style);
        ASSERT_EQ(a.laps.size(), 1u);
        EXPECT_EQ(a.laps[0].maximumSpeed, "1.25");
        EXPECT_EQ(a.laps[0].averageSpeed, "1.125");
        // Without samples, each length leaves one point at its end, so three lengths give three
        // points. The timeless length keeps its point, with a speed of 0.
        ASSERT_EQ(a.laps[0].points.size(), 3u);
        EXPECT_EQ(a.laps[0].points[0].speed, "0");
    }
}

TEST_F(TcxFaultsTest, NoSampleIsReadPastTheLog) {
    struct Case {
        const char* what;
        Log log;
        std::vector<QStringList> rates;  // per lap, one entry per track point
    };
    // Lengths and rest cover far more than two samples' four seconds.
    const Log shortList = exportLog({.type = "SwimHR",
                                     .time = "10:00:00",
                                     .sets = {{.laps = 2,
                                               .duration = "00:00:40",
                                               .samples = {140, 141},
                                               .rest = "0:10",
                                               .lapTimes = {{20, 10}, {20, 10}}}}});
    // Set 1 has no samples, so the list is empty while set 2's rest asks for them.
    const Log emptyList =
        exportLog({.type = "SwimHR",
                   .time = "10:00:00",
                   .sets = {{.laps = 1, .duration = "00:00:20", .lapTimes = {{0.5, 10}}},
                            {.laps = 1,
                             .duration = "00:00:20",
                             .samples = {150, 151},
                             .rest = "0:10",
                             .lapTimes = {{20, 10}}}}});
    // One sample covers two seconds of a 60 s set. A stopwatch lap has a start point and an end
    // point around its samples, so the single 160 stands between two empty entries.
    const Log stopwatch =
        exportLog({.type = "HRChrono",
                   .time = "10:00:00",
                   .sets = {{.duration = "00:01:00", .samples = {160}, .rest = "0:30"}}});
    const Case cases[] = {
        {"samples run out in a length", shortList, {{"140", "141", "", ""}, {"", ""}}},
        {"an empty list and a first length under a second", emptyList, {{""}, {""}, {"", ""}}},
        {"a stopwatch with one sample", stopwatch, {{"", "160", ""}, {"", ""}}},
    };
    for (const Case& c : cases) {
        for (Style style : {Style::AllLogs, Style::SelectedLog}) {
            const TcxActivity a = accepted(c.log, style);
            // The sizes must match before the loop indexes both lists, as a missing rest lap would
            // otherwise be read past the end.
            ASSERT_EQ(a.laps.size(), c.rates.size()) << c.what;
            for (std::size_t i = 0; i < c.rates.size(); ++i) {
                EXPECT_EQ(heartRates(a.laps[i]), c.rates[i]) << c.what << " lap " << i;
            }
        }
    }
}

// The second set has neither samples nor heart-rate figures. In the all-logs style its lap has no
// maximum, while the selected-log style carries over the 129 of the set before. Code shared by
// both styles has to keep this difference.
TEST_F(TcxFaultsTest, TheStylesDifferInTheHeartRateOfASetWithoutSamples) {
    const Log log =
        exportLog({.type = "SwimHR",
                   .time = "10:00:00",
                   .sets = {{.laps = 1,
                             .duration = "00:00:20",
                             .samples = risingSamples(120, 10),
                             .maxHR = 129,
                             .avgHR = 124,
                             .lapTimes = {{20, 10}}},
                            {.laps = 1, .duration = "00:00:20", .lapTimes = {{20, 10}}}}});
    const std::pair<Style, const char*> cases[] = {{Style::AllLogs, ""},
                                                   {Style::SelectedLog, "129"}};
    for (const auto& [style, carried] : cases) {
        const TcxActivity a = accepted(log, style);
        ASSERT_EQ(a.laps.size(), 2u);
        EXPECT_EQ(a.laps[0].maximumHeartRate, "129");
        EXPECT_EQ(a.laps[1].maximumHeartRate, carried);
    }
}

// The second set's samples don't reach the track, whose lap has just the end point of its length.
// Its maximum of 129 is written all the same, because it comes from the set's stored figure and
// not from the samples.
TEST_F(TcxFaultsTest, ALogWhoseFirstSetHasNoSamplesComesFromALiveWatch) {
    const Log log = exportLog({.type = "SwimHR",
                               .time = "10:00:00",
                               .sets = {{.laps = 1, .duration = "00:00:20", .lapTimes = {{20, 10}}},
                                        {.laps = 1,
                                         .duration = "00:00:20",
                                         .samples = risingSamples(120, 10),
                                         .maxHR = 129,
                                         .lapTimes = {{20, 10}}}}});
    const TcxActivity a = accepted(log, Style::AllLogs);
    EXPECT_EQ(a.creator, "Lanewise Live");
    EXPECT_EQ(a.laps[1].maximumHeartRate, "129");
    EXPECT_EQ(heartRates(a.laps[1]), QStringList({""}));
}

TEST_F(TcxFaultsTest, CaloriesStayWithinTheSchema) {
    // Values outside the range are clamped, not dropped: a negative result becomes 0 and a huge
    // one 65535, the most an unsigned 16-bit field holds. The middle row shows that an ordinary
    // value goes through as it is, 8 for these four lengths.
    const std::pair<double, const char*> cases[] = {{-5120, "0"}, {1024, "8"}, {1e9, "65535"}};
    for (const auto& [calk, calories] : cases) {
        for (const char* type : {"Swim", "SwimHR", "Chrono"}) {
            Log log = exportLog(
                {.type = type, .time = "10:00:00", .sets = {{.laps = 4, .duration = "00:01:40"}}});
            // Set 1 is the first real set, since slot 0 of the list holds none.
            log.set(1)->Calk = calk;
            const TcxActivity a = accepted(log, Style::AllLogs);
            EXPECT_EQ(a.laps[0].calories, calories) << type << " " << calk;
        }
    }
}

// The set and its rest are separate laps, and a reader that adds up the laps must get the
// session's totals: 60 + 30 = 90 s and 8 + 0 calories. If the rest were counted into the first lap
// or the calories written twice, the sums would be too high.
TEST_F(TcxFaultsTest, AStopwatchSetCountsItsTimeAndCaloriesOnce) {
    const Log log =
        exportLog({.type = "Chrono",
                   .time = "10:00:00",
                   .sets = {{.laps = 4, .duration = "00:01:00", .rest = "0:30"}}});  // 8 calories
    for (Style style : {Style::AllLogs, Style::SelectedLog}) {
        const TcxActivity a = accepted(log, style);
        ASSERT_EQ(a.laps.size(), 2u);
        EXPECT_EQ(a.laps[0].totalSeconds, "60");
        EXPECT_EQ(a.laps[0].calories, "8");
        EXPECT_EQ(a.laps[1].totalSeconds, "30");
        EXPECT_EQ(a.laps[1].calories, "0");
        EXPECT_EQ(a.laps[1].intensity, "Resting");
    }
}

// A swim's track carries the distance swum since the start: each active lap runs from the
// distance before its set to the distance after it, and a rest stays where it began.
TEST_F(TcxFaultsTest, APlainSwimsTrackDistancesRunFromTheStart) {
    const Log log = exportLog({.type = "Swim",
                               .time = "10:00:00",
                               .sets = {{.laps = 4, .duration = "00:01:40", .rest = "0:30"},
                                        {.laps = 4, .duration = "00:01:40", .rest = "0:30"},
                                        {.laps = 2, .duration = "00:00:50"}}});
    const TcxActivity a = accepted(log, Style::AllLogs);
    // Each pair is the distance at a lap's first point and at its last. With 25 m lengths the sets
    // add 100, 100 and 50 m, and the rests, at places 1 and 3, have the same distance twice.
    const std::vector<std::pair<QString, QString>> expected = {
        {"0", "100"}, {"100", "100"}, {"100", "200"}, {"200", "200"}, {"200", "250"}};
    ASSERT_EQ(a.laps.size(), expected.size());
    for (std::size_t l = 0; l < expected.size(); ++l) {
        ASSERT_EQ(a.laps[l].points.size(), 2u) << l;
        EXPECT_EQ(a.laps[l].points[0].distance, expected[l].first) << l;
        EXPECT_EQ(a.laps[l].points[1].distance, expected[l].second) << l;
    }
    // The laps' own distances stay the sets'.
    EXPECT_EQ(a.laps[0].distance, "100");
    EXPECT_EQ(a.laps[4].distance, "50");
}

// Lengths of 3 s make samples due whose two-second slots began in the length before: their
// points come at their turn, none before the point ahead of it or its lap's start, and every
// sample is still written, in its order.
TEST_F(TcxFaultsTest, HeartRateTrackPointsComeInTimeOrder) {
    // Twelve samples span 24 s, exactly the time of the log: four lengths of 3 s, a rest of 5 s
    // and two lengths of 3.5 s. Sample 1, for example, has its slot from +2 s to +4 s, across the
    // end of the first length at +3 s.
    const std::vector<int> samples = risingSamples(120, 12);
    const Log log = exportLog(
        {.type = "SwimHR",
         .time = "10:00:00",
         .sets = {{.laps = 4,
                   .duration = "00:00:12",
                   .samples = samples,
                   .maxHR = 131,
                   .avgHR = 125,
                   .rest = "0:05",
                   .lapTimes = {{3, 10}, {3, 10}, {3, 10}, {3, 10}}},
                  {.laps = 2, .duration = "00:00:07", .lapTimes = {{3.5, 10}, {3.5, 10}}}}});
    for (Style style : {Style::AllLogs, Style::SelectedLog}) {
        const tcx::Document doc = write(log, style);
        ASSERT_TRUE(doc.ok());
        EXPECT_TRUE(tracksRunForward(doc.text));
        const TcxActivity a = accepted(log, style);
        QStringList written;
        for (const TcxLap& lap : a.laps) {
            for (const TcxPoint& point : lap.points) {
                if (!point.heartRate.isEmpty()) {
                    written << point.heartRate;
                }
            }
        }
        QStringList all;
        for (const int bpm : samples) {
            all << QString::number(bpm);
        }
        // The written samples are compared with the same number from the start of the list, so one
        // that is skipped, swapped or repeated fails here. The comparison alone would pass for an
        // empty track, so the next line asks for at least eight.
        EXPECT_EQ(written, all.mid(0, written.size()));
        EXPECT_GE(written.size(), 8);
    }
}

// A sample keeps the stamp of its slot's start, 2 s times its place in the log, and is
// written in the lap that stamp falls in: a slot that began before a lap's start goes to the
// lap before, never to a later point's time.
TEST_F(TcxFaultsTest, EverySampleKeepsItsOwnTimeInTheLapItFallsIn) {
    struct Case {
        const char* what;
        std::vector<SetFigures> sets;
        // Rests count as laps of their own, so the rest after the first set is lap 1, and without
        // a rest lap 1 is the second set.
        int lap;  // the lap that sample 12 (+24 s) is written in
    };
    // Forty samples cover 80 s, longer than the sets and rests of any case below, so the list
    // doesn't run out before the last lap.
    const std::vector<int> samples = risingSamples(100, 40);
    // Sample 12 begins at +24 s. In the first two cases the first lap runs to +25 s and holds it;
    // in the third the lap ends at +23 s and the rest, up to +25 s, holds it. In the last case the
    // lengths end at 12.5 + 11 = 23.5 s, so it belongs to the next set, although the stored
    // duration says 24 s.
    const Case cases[] = {
        {"a lap starting one second after a slot's start",
         {{.laps = 1, .duration = "00:00:25", .samples = samples, .lapTimes = {{25, 10}}},
          {.laps = 2, .duration = "00:00:50", .lapTimes = {{25, 10}, {25, 10}}}},
         0},
        {"a rest of one second after it",
         {{.laps = 1,
           .duration = "00:00:25",
           .samples = samples,
           .rest = "0:01",
           .lapTimes = {{25, 10}}},
          {.laps = 2, .duration = "00:00:50", .lapTimes = {{25, 10}, {25, 10}}}},
         0},
        {"a rest that the slot begins in",
         {{.laps = 1,
           .duration = "00:00:23",
           .samples = samples,
           .rest = "0:02",
           .lapTimes = {{23, 10}}},
          {.laps = 2, .duration = "00:00:50", .lapTimes = {{25, 10}, {25, 10}}}},
         1},
        {"lengths with fractions of a second",
         {{.laps = 2,
           .duration = "00:00:24",
           .samples = samples,
           .lapTimes = {{12.5, 10}, {11, 10}}},
          {.laps = 2, .duration = "00:00:50", .lapTimes = {{24.5, 10}, {25, 10}}}},
         1},
    };
    const QDateTime start(kDay, QTime(10, 0), Qt::UTC);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Log log = exportLog({.type = "SwimHR", .time = "10:00:00", .sets = c.sets});
        for (Style style : {Style::AllLogs, Style::SelectedLog}) {
            const TcxActivity a = accepted(log, style);
            // Declared outside the loop over the laps, so the count runs on from one lap to the
            // next and a sample lost or written twice at a border between laps shows up.
            int next = 0;
            for (std::size_t l = 0; l < a.laps.size(); ++l) {
                for (const TcxPoint& point : a.laps[l].points) {
                    if (point.heartRate.isEmpty()) {
                        continue;
                    }
                    // The samples rise by one from 100, so a heart rate gives back its sample's
                    // place in the log: 112 is sample 12, due at 10:00:24.
                    const int k = point.heartRate.toInt() - 100;
                    EXPECT_EQ(k, next++) << "samples in their order";
                    EXPECT_EQ(point.time,
                              start.addSecs(2 * k).toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ")))
                        << "sample " << k;
                    if (k == 12) {
                        EXPECT_EQ(l, static_cast<std::size_t>(c.lap));
                    }
                }
            }
            // Without this, a document that stopped before sample 12 would pass, as the check of
            // its lap would not have run.
            EXPECT_GT(next, 12);
        }
    }
}

// Stored values no watch records still give a document the schema accepts: no cast runs
// over, every stamp is a time of four-digit years, and no number is infinite.
// Any stored value gives a document the schema accepts; a log past a watch's bounds, which a
// master log may hold, gives none.
TEST_F(TcxFaultsTest, AnyStoredValueGivesADocumentTheSchemaAccepts) {
    struct Case {
        const char* what;
        SetFigures set;
        // Tells which of two results is due: a document the schema accepts, or the status
        // BeyondWatch with no text.
        bool withinWatch;
        QString time = QStringLiteral("10:00:00");
        QDate day = kDay;
    };
    // Far beyond any integer type; in C++, converting such a double to an integer is undefined, so
    // it has to be stopped before a cast.
    const double huge = 1e300;
    // The rows come partly in pairs, one past a limit and one on it: a lap of 4095.875 s is
    // written and one of 1e300 s is not. Neither the pool length nor the start time is held to
    // these limits. A start of 99:99:99 carries over by four days, from 31 December 2100 to
    // 04:40:39 on 4 January 2101, and is still written.
    const Case cases[] = {
        {"a lap of 1e300 seconds",
         {.laps = 2, .duration = "00:01:00", .lapTimes = {{huge, 10}, {20, 10}}},
         false},
        {"a lap of -1e300 seconds",
         {.laps = 2, .duration = "00:01:00", .lapTimes = {{-huge, 10}, {20, 10}}},
         false},
        {"a lap that is no number",
         {.laps = 2, .duration = "00:01:00", .lapTimes = {{std::nan(""), 10}, {20, 10}}},
         false},
        {"the most lengths and strokes",
         {.laps = 2147483647,
          .duration = "00:01:00",
          .strokes = 2147483647,
          .lapTimes = {{20, 2147483647}, {20, 10}}},
         false},
        {"the most lengths and strokes a watch records",
         {.laps = 65535,
          .duration = "127:127:127",
          .strokes = 32767,
          .rest = "255:127",
          .lapTimes = {{4095.875, 32767}, {20, 10}}},
         true},
        {"a pool of 1e300 m",
         {.laps = 4, .duration = "00:01:00", .poolLength = huge, .lapTimes = {{20, 10}, {20, 10}}},
         true},
        {"a duration of 99999 hours",
         {.laps = 4, .duration = "99999:59:59", .rest = "99999:59"},
         false},
        {"a start of 99:99:99 on the store's last day",
         {.laps = 4, .duration = "00:01:00", .lapTimes = {{huge, 10}}},
         false,
         "99:99:99",
         QDate(2100, 12, 31)},
        {"the longest lap a watch records from 99:99:99 on the store's last day",
         {.laps = 4, .duration = "00:01:00", .lapTimes = {{4095.875, 10}}},
         true,
         "99:99:99",
         QDate(2100, 12, 31)},
        {"the store's first year",
         {.laps = 4, .duration = "00:01:00"},
         true,
         "00:00:00",
         QDate(1, 1, 1)},
    };
    for (const Case& c : cases) {
        for (const char* type : {"Swim", "SwimHR", "Chrono", "HRChrono"}) {
            SCOPED_TRACE(std::string(c.what) + " " + type);
            Log log = exportLog({.type = type, .time = c.time, .sets = {c.set}});
            for (Style style : {Style::AllLogs, Style::SelectedLog}) {
                const tcx::Document doc = write(log, style, c.day);
                // The selected-log style can refuse a log for its pool before its values matter,
                // and that answer belongs to another test.
                if (doc.status == tcx::Status::OpenWater) {
                    continue;
                }
                // The limits hold for all four types and both styles, so a single value out of
                // range refuses the whole log and nothing is clamped to fit.
                if (!c.withinWatch) {
                    EXPECT_EQ(doc.status, tcx::Status::BeyondWatch);
                    EXPECT_TRUE(doc.text.isEmpty());
                    continue;
                }
                ASSERT_EQ(doc.status, tcx::Status::Written);
                EXPECT_TRUE(schemaAccepts(doc.text));
            }
        }
    }
}

// The set starts at 01:59 local time, one hour ahead of UTC, and lasts two minutes. Its end is the
// starting moment plus 120 s, 01:01 UTC, when local clocks show 03:01. Adding the time to the
// local clock instead would give 02:01, which doesn't exist that day.
TEST_F(TcxFaultsTest, StampsAreTrueUtcAcrossAClockChange) {
    // Clocks go forward at 02:00 local time on 25 March 2012.
    TimeZone cet("CET-1CEST,M3.5.0,M10.5.0/3");
    const Log log =
        exportLog({.type = "Chrono", .time = "01:59:00", .sets = {{.duration = "00:02:00"}}});
    const TcxActivity a = accepted(log, Style::AllLogs, QDate(2012, 3, 25));
    EXPECT_EQ(a.id, "2012-03-25T00:59:00Z");
    ASSERT_EQ(a.laps[0].points.size(), 2u);
    EXPECT_EQ(a.laps[0].points[1].time, "2012-03-25T01:01:00Z");
}

// Neither log is a heart-rate swim, whose points carry a cadence for each length, so the whole
// text has to be the same for both settings.
TEST_F(TcxFaultsTest, TheDisplayUnitsChangeOnlyTheLengthsCadence) {
    for (Log (*make)() : {swimLog, hrChronoLog}) {
        const Log log = make();
        EXPECT_EQ(write(log, Style::AllLogs, kDay, true).text,
                  write(log, Style::AllLogs, kDay, false).text);
    }
}

TEST(TcxStartTest, TheStartCarriesOverAsTheDateSettersDo) {
    TimeZone zone("UTC");
    struct Case {
        int year;
        int day;
        const char* logTime;
        const char* start;
    };
    // Day numbers count from 1 January as day 1, so day 60 of a leap year is 31 + 29, the last of
    // February. Day 0 falls back into the year before, and day 366 of the 365-day 2011 moves on to
    // 2012. Too many minutes or seconds carry upwards, so 10:75 is 11:15. In "9:5" only the hour
    // counts, and text without numbers is midnight.
    const Case cases[] = {
        {2012, 60, "07:05:09", "2012-02-29T07:05:09Z"},
        {2012, 0, "10:00:00", "2011-12-31T10:00:00Z"},
        {2011, 366, "10:00:00", "2012-01-01T10:00:00Z"},
        {2012, 1, "10:75:00", "2012-01-01T11:15:00Z"},
        {2012, 1, "23:59:60", "2012-01-02T00:00:00Z"},
        {2012, 1, "9:5", "2012-01-01T09:00:00Z"},
        {2012, 1, "ab:cd:ef", "2012-01-01T00:00:00Z"},
    };
    for (const Case& c : cases) {
        const QDateTime start = tcx::logStart(tcx::placeDate(c.year, c.day), c.logTime);
        EXPECT_EQ(start.toString("yyyy-MM-dd'T'HH:mm:ss'Z'"), c.start) << c.logTime;
    }
}

TEST(TcxStartTest, AStartInTheHourTheClocksSkipIsStillAMoment) {
    TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    // The skipped 02:30 is read with the offset from before the change, one hour, and becomes
    // 01:30 UTC. That is later than the 01:00 UTC of 03:00, so in this hour a later log time
    // doesn't mean a later moment.
    const std::pair<const char*, const char*> cases[] = {
        {"01:59:59", "2012-03-25T00:59:59Z"},
        {"02:30:00", "2012-03-25T01:30:00Z"},
        {"03:00:00", "2012-03-25T01:00:00Z"},
    };
    for (const auto& [logTime, start] : cases) {
        // The quoted Z is plain text in the format and converts nothing, so the comparison also
        // requires logStart to return its result in UTC.
        EXPECT_EQ(tcx::logStart(QDate(2012, 3, 25), logTime).toString("yyyy-MM-dd'T'HH:mm:ss'Z'"),
                  start)
            << logTime;
    }
}

TEST(TcxSchemaTest, TheSchemaRefusesWhatTheProgramMustNotWrite) {
    // The last good document, with one fault at a time put in.
    TimeZone zone("UTC");
    // The fault strings below repeat stamps and figures from this log's document, so a change to
    // swimLog has to be carried into them.
    const Log log = swimLog();
    const QByteArray good = tcx::write({&log, kDay, Style::AllLogs, true, {2, 0}}).text;
    // If the schema refused the unchanged document, every refusal below would hold for the wrong
    // reason.
    ASSERT_TRUE(schemaAccepts(good));
    const std::pair<const char*, const char*> faults[] = {
        // An empty track.
        {"<Trackpoint><Time>2012-03-04T10:00:00Z</Time><DistanceMeters>0</DistanceMeters>"
         "</Trackpoint><Trackpoint><Time>2012-03-04T10:01:40Z</Time><DistanceMeters>100"
         "</DistanceMeters></Trackpoint>",
         ""},
        // A device without its version.
        {"<Version><VersionMajor>0</VersionMajor><VersionMinor>0</VersionMinor></Version>", ""},
        {"<Intensity>Resting</Intensity>", "<Intensity>Rest</Intensity>"},
        {"<Calories>8</Calories>", "<Calories>-1</Calories>"},
        {"<Id>2012-03-04T10:00:00Z</Id>", "<Id>2012-03-04 10:00:00</Id>"},
        {"<PartNumber>006-D2449-00</PartNumber>", "<PartNumber>6-D2449-00</PartNumber>"},
    };
    for (const auto& [from, to] : faults) {
        QByteArray bad = good;
        // Replacing text that isn't there changes nothing, so this check makes sure that the fault
        // is really put in.
        ASSERT_TRUE(bad.contains(from)) << from;
        bad.replace(from, to);
        EXPECT_FALSE(schemaAccepts(bad)) << from;
    }
    // A heart rate of 0 and a cadence of 255.
    QByteArray heart = good;
    // The element goes in directly before Intensity, where the schema's fixed order allows it, so
    // that the refusal is due to the value 0 and not to its place.
    heart.replace("<Intensity>Active</Intensity>",
                  "<AverageHeartRateBpm><Value>0</Value></AverageHeartRateBpm>"
                  "<Intensity>Active</Intensity>");
    EXPECT_FALSE(schemaAccepts(heart));
    QByteArray stroke = good;
    stroke.replace("<TriggerMethod>", "<Cadence>255</Cadence><TriggerMethod>");
    EXPECT_FALSE(schemaAccepts(stroke));
    // Starts again from the good text, since a second replacement in the changed copy would leave
    // two cadences in a lap.
    stroke = good;
    stroke.replace("<TriggerMethod>", "<Cadence>254</Cadence><TriggerMethod>");
    // Acceptance of 254 at the same spot shows that 255 was refused for its value and not for
    // where it was inserted.
    EXPECT_TRUE(schemaAccepts(stroke));
}

}  // namespace
}  // namespace lanewise::testing
