// The summary figures of each style: durations, rests, averages, heart rate, stroke type and
// the ranges over sets and laps.

#include "test_workout_fixtures.h"

#include "export/workout/WorkoutSummary.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

using namespace lanewise;
using namespace lanewise::workout;
using namespace lanewise::workoutfixtures;

namespace {

// The attributes as the document writes them: ' min="1" max="2"'.
std::string written(const Attributes& attributes) {
    QString text;
    for (const auto& [name, value] : attributes) {
        text += QStringLiteral(" %1=\"%2\"").arg(name, value);
    }
    return text.toStdString();
}

LogFigures withSets(std::vector<SetFigures> sets) {
    LogFigures log;
    log.sets = std::move(sets);
    return log;
}

SummaryData upload(const LogFigures& spec, bool metric = true) {
    return uploadSummary(makeLog(spec), metric);
}

TEST(UploadSummary, DurationIsTheStoredTimeOrForHeartRateSwimsTheLapsCut) {
    struct Case {
        const char* type;
        const char* total;
        std::vector<LapFigures> laps;
        const char* duration;
    };
    const Case cases[] = {
        {"Swim", "01:00:00", {{30.0}}, "3600"},
        {"HRChrono", "00:25:30", {}, "1530"},
        {"SwimHR", "01:00:00", {{30.125}, {31.5}}, "61.62"},
        {"SwimHR", "01:00:00", {}, "0"},
        {"SwimHR", "00:00:00", {{30.5}, {31.25}, {29.125}}, "90.87"},
    };
    for (const Case& c : cases) {
        LogFigures spec = withSets({{.laps = 1, .duration = "00:01:00", .lapTimes = c.laps}});
        spec.type = QString::fromLatin1(c.type);
        spec.duration = QString::fromLatin1(c.total);
        EXPECT_EQ(upload(spec).duration, QLatin1String(c.duration)) << c.type << c.duration;
    }
    const SummaryData rests = upload(withSets({{.rest = "1:30"}, {.rest = "0:45"}, {}}));
    EXPECT_EQ(rests.totalRest, QStringLiteral("135"));
}

TEST(UploadSummary, AveragesWeighTheSetsThatHaveTheFigureAndTurnThePaceIntoASpeed) {
    struct Case {
        std::vector<SetFigures> sets;
        std::string swolf;
        std::string speed;
    };
    // A pace set's swolf is (pace + strokes + 2) / 4.
    const Case cases[] = {
        {{paceSet(90), paceSet(100)},
         R"( min="28" max="30" average="29")",
         R"( min="1" max="1.11" average="1.05")"},
        // A set without swolf takes no part in the swolf; its pace of 1 s counts.
        {{paceSet(90), paceSet(100), paceSet(1, 0)},
         R"( min="28" max="30" average="29")",
         R"( min="1" max="100" average="1.57")"},
        // Each set weighs as many lengths as it has.
        {{paceSet(90), {.laps = 3, .duration = "00:05:00", .strokes = 28, .poolLength = 100.0}},
         R"( min="28" max="32" average="31")",
         R"( min="1" max="1.11" average="1.02")"},
        // A set without a pace takes no part in the speeds: none is infinite.
        {{paceSet(90), paceSet(0), paceSet(100)},
         R"( min="5" max="30" average="21")",
         R"( min="1" max="1.11" average="1.05")"},
        {{paceSet(95)},
         R"( min="29" max="29" average="29")",
         R"( min="1.05" max="1.05" average="1.05")"},
        {{paceSet(10000)},
         R"( min="2505" max="2505" average="2505")",
         R"( min="0.01" max="0.01" average="0.01")"},
        // A highest speed of 0 stands alone: no lowest speed and no mean beside it.
        {{paceSet(10001)}, R"( min="2505" max="2505" average="2505")", R"( max="0")"},
        {{paceSet(0, 0)}, R"( min="0" max="0")", R"( max="0")"},
    };
    for (const Case& c : cases) {
        const SummaryData s = upload(withSets(c.sets));
        EXPECT_EQ(written(s.swolf), c.swolf) << c.speed;
        EXPECT_EQ(written(s.speed), c.speed) << c.swolf;
    }
}

TEST(UploadSummary, HeartRateNeedsSamplesInSetOneAndAveragesEverySet) {
    struct Case {
        std::vector<SetFigures> sets;
        std::string hr;
    };
    const Case cases[] = {
        {{{.samples = {120}, .maxHR = 150, .avgHR = 120, .minHR = 90}},
         R"( min="90" max="150" average="120")"},
        {{{.samples = {120}, .maxHR = 150, .avgHR = 120, .minHR = 95},
          {.maxHR = 171, .avgHR = 0, .minHR = 0},
          {.maxHR = 160, .avgHR = 130, .minHR = 88}},
         R"( min="0" max="171" average="83")"},
        // Samples only in a later set, or averages of 0: no heart rate at all.
        {{{.maxHR = 150, .avgHR = 120, .minHR = 90},
          {.samples = {120}, .maxHR = 150, .avgHR = 120, .minHR = 90}},
         ""},
        {{{.samples = {0}, .maxHR = 150, .avgHR = 0, .minHR = 90}}, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(upload(withSets(c.sets)).hr), c.hr);
    }
}

TEST(StrokeTypes, EachStyleCodesTheWorkoutsStroke) {
    struct Case {
        std::vector<const char*> strokes;
        const char* upload;
        const char* selected;
        const char* name;
    };
    const Case cases[] = {
        {{"Free", "Free"}, "1", "0", "Free"},
        {{"Free", "free"}, "1", "0", "Free"},
        {{"Back"}, "2", "1", "Back"},
        {{"breast"}, "3", "2", "breast"},
        {{"Fly"}, "4", "3", "Fly"},
        {{"Drill", "Drill"}, "5", "4", "Drill"},
        {{"Free", "Free", "Back"}, "6", "5", "mixed"},
        {{"Free", "Drill"}, "6", "5", "mixed"},
        {{"Mixed"}, "6", "5", "Mixed"},
        {{""}, "7", "7", "Unknown"},
        {{"Free "}, "7", "7", "Unknown"},
        {{"Free<b>"}, "7", "7", "Unknown"},
    };
    const LogListCells cells{"10:00:00", "150", "43", "100", "43"};
    for (const Case& c : cases) {
        std::vector<SetFigures> sets;
        for (const char* stroke : c.strokes) {
            sets.push_back({.stroke = QString::fromLatin1(stroke)});
        }
        const Log log = makeLog(withSets(sets));
        const SummaryData u = uploadSummary(log, true);
        const SummaryData s = selectedLogSummary(log, true, cells);
        EXPECT_EQ(u.strokeType, QLatin1String(c.upload)) << c.name;
        EXPECT_EQ(s.strokeType, QLatin1String(c.selected)) << c.name;
        EXPECT_EQ(u.strokeTypeName, QLatin1String(c.name));
        EXPECT_EQ(s.strokeTypeName, QLatin1String(c.name));
        EXPECT_EQ(earlierSummary(log, true).strokeTypeName, QStringLiteral("MIXED"));
    }
}

TEST(UploadSummary, RangesRunOverSetsWithoutLapsAndTheLapsOfTheOthers) {
    // Sets of 90, 100 and 110 s per 100 m with 18, 20 and 19 strokes.
    const SummaryData sets =
        upload(withSets({paceSet(90, 18), paceSet(100, 20), paceSet(110, 19)}));
    EXPECT_EQ(written(sets.swolf), R"( min="27" max="32" average="29")");
    EXPECT_EQ(written(sets.strokeCount), R"( min="18" max="20" average="19")");
    EXPECT_EQ(written(sets.strokeRate), R"( min="10" max="12" average="11")");
    EXPECT_EQ(written(sets.speed), R"( min="0.9" max="1.11" average="1")");

    // A set with laps counts only through them: set 1's 21 strokes, then laps of 18 and 20
    // strokes, never the 99 of their set.
    const SummaryData mixed = upload(withSets({
        paceSet(100, 21),
        {.laps = 2, .duration = "00:00:50", .strokes = 99, .lapTimes = {{25.0, 18}, {30.0, 20}}},
    }));
    EXPECT_EQ(written(mixed.strokeCount), R"( min="18" max="21" average="19")");
    // Laps of 100 and 120 s per 100 m and the set's 100: the slowest is 0.83 m/s, and the
    // mean pace of the three, 106.7 s, is 0.93 m/s (the laps' set alone took 100 s).
    EXPECT_EQ(written(mixed.speed), R"( min="0.83" max="1" average="0.93")");
}

TEST(SelectedLogSummary, TheListSaysWhichAveragesThereAreAndHeartRateReadsAverageMaxMin) {
    // Sets of two lengths at 100, 120 and 120 s per 100 m, swolf 28, 34 and 34.
    LogFigures spec = withSets({
        {.laps = 2,
         .duration = "00:00:50",
         .strokes = 3,
         .samples = {120},
         .maxHR = 160,
         .avgHR = 120,
         .minHR = 98},
        {.laps = 2, .duration = "00:01:00", .strokes = 4, .maxHR = 171, .avgHR = 130, .minHR = 90},
        {.laps = 2, .duration = "00:01:00", .strokes = 4, .maxHR = 150, .avgHR = 141, .minHR = 105},
    });
    spec.lengths = 40;
    const Log log = makeLog(spec);
    struct Case {
        LogListCells cells;
        std::string swolf;
        std::string speed;
        const char* distance;
    };
    // Whatever figures the list shows, the averages are the sets' own: a mean pace of 113.3 s
    // is 0.88 m/s. "N/A" leaves an average out, and so does a speed of "0".
    const Case cases[] = {
        {{"09:05:30", "1000", "31", "95", "36"},
         R"( min="28" max="34" average="32")",
         R"( min="0.83" max="1" average="0.88")",
         "1000"},
        {{"09:05:30", "N/A", "N/A", "N/A", "N/A"},
         R"( min="28" max="34")",
         R"( min="0.83" max="1")",
         ""},
        {{"09:05:30", "1093.6", "0", "0", "0"},
         R"( min="28" max="34" average="32")",
         R"( min="0.83" max="1")",
         "1000"},
    };
    for (const Case& c : cases) {
        const SummaryData s = selectedLogSummary(log, true, c.cells);
        EXPECT_EQ(written(s.swolf), c.swolf);
        EXPECT_EQ(written(s.speed), c.speed);
        EXPECT_EQ(s.distance, QLatin1String(c.distance));
        EXPECT_EQ(written(s.hr), R"( average="130" max="171" min="90")");
        // 11 strokes over 3 sets: 3, the fraction dropped.
        EXPECT_EQ(written(s.strokeCount), R"( min="3" max="4" average="3")");
    }
}

TEST(SelectedLogSummary, SpeedsAreInMetresAlsoWithYardsShown) {
    const Log log = makeLog(annSwim());
    const LogListCells cells{"10:00:00", "164.04", "43", "100", "39"};
    const SummaryData yards = selectedLogSummary(log, false, cells);
    EXPECT_EQ(written(yards.speed), R"( min="1" max="1" average="1")");
    // Swolf follows the units shown: set 1's 25 s a length and 16 strokes make 41 in metres;
    // per yard length the same sets give 39.
    EXPECT_EQ(yards.swolf.front().second, QStringLiteral("39"));
    EXPECT_EQ(selectedLogSummary(log, true, cells).swolf.front().second, QStringLiteral("41"));
    // Lengths without a pool length have no pace: both speeds 0 and no mean speed, whatever
    // the list says.
    const Log poolless = makeLog(withSets(
        {{.laps = 2, .duration = "00:00:50", .lapTimes = {{25.0, 18, 0}, {26.0, 18, 0}}}}));
    EXPECT_EQ(written(selectedLogSummary(poolless, true, cells).speed), R"( min="0" max="0")");
    // A length without a pace beside one with: the range and the average are the paced one's.
    const Log mixed = makeLog(withSets(
        {{.laps = 2, .duration = "00:00:50", .lapTimes = {{25.0, 18, 0}, {26.0, 18, 25}}}}));
    EXPECT_EQ(written(selectedLogSummary(mixed, true, cells).speed),
              R"( min="0.96" max="0.96" average="0.96")");
}

// A heart-rate swim of two timed lengths, a drill of four lengths without strokes or time
// and a stopwatch set of counted strokes but no lengths: the drill has no figure, and the
// stopwatch set no lengths to weigh its strokes by, so they take no part in any range or
// average, and every average lies within its range.
TEST(SummaryFigures, OnlyTheItemsWithAFigureMakeItsRangeAndAverage) {
    LogFigures spec;
    spec.type = QStringLiteral("SwimHR");
    spec.time = QStringLiteral("10:00:00");
    spec.duration = QStringLiteral("00:02:30");
    spec.lengths = 6;
    spec.sets = {{.laps = 2,
                  .duration = "00:00:52",
                  .strokes = 19,
                  .samples = {120, 124},
                  .maxHR = 124,
                  .avgHR = 122,
                  .minHR = 120,
                  .lapTimes = {{25.0, 18}, {27.0, 20}}},
                 {.laps = 4, .stroke = "Drill"},
                 {.duration = "00:01:00", .strokes = 30, .stroke = "", .setType = "HRChrono"}};
    Store store;
    storeLog(store, kAnnYear, kAnnDay, spec);
    const Log& log = *store.log({kAnnYear, kAnnDay, 0});
    struct Case {
        bool metric;
        std::string swolf, strokeCount, strokeRate, speed;
    };
    const Case cases[] = {
        {true, R"( min="43" max="47" average="45")", R"( min="18" max="20" average="19")",
         R"( min="43" max="44" average="43")", R"( min="0.92" max="1" average="0.96")"},
        {false, R"( min="41" max="45" average="43")", R"( min="18" max="20" average="19")",
         R"( min="43" max="44" average="43")", R"( min="1.02" max="1.09" average="1.05")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.metric ? "metres" : "yards");
        loglists::LogListInputs in;
        in.drawlogdate = QDate(kAnnYear, 3, 4);
        in.Metric = c.metric;
        in.Units = c.metric ? QStringLiteral("m") : QStringLiteral("yds");
        const auto cells = logListCells(store, logfilter::Key::All, in, 0);
        ASSERT_TRUE(cells.has_value());
        const SummaryData upload = uploadSummary(log, c.metric);
        const SummaryData selected = selectedLogSummary(log, c.metric, *cells);
        for (const SummaryData* s : {&upload, &selected}) {
            EXPECT_EQ(written(s->swolf), c.swolf);
            EXPECT_EQ(written(s->strokeCount), c.strokeCount);
            EXPECT_EQ(written(s->strokeRate), c.strokeRate);
        }
        // The selected log's speeds are in metres whatever the units shown.
        EXPECT_EQ(written(selected.speed), R"( min="0.92" max="1" average="0.96")");
        EXPECT_EQ(written(upload.speed), c.speed);
    }
}

// The figure an attribute holds, when the element has that attribute.
std::optional<double> figure(const Attributes& attributes, const QString& name) {
    for (const auto& [key, value] : attributes) {
        if (key == name) {
            return value.toDouble();
        }
    }
    return std::nullopt;
}

// Heart-rate swims time their sets from the samples, so a set lasts longer than its lengths
// and its own figures lie outside theirs: set 1's 160 s over four lengths of 29 to 31 s make a
// stroke rate of 22 against the lengths' 30 to 31, and a slower speed and a higher swolf. Every
// summary figure's average, after a download and of the selected log, lies within its range,
// whether the sets have lengths recorded, have none, or some have.
TEST(SummaryFigures, EveryAverageLiesWithinItsRange) {
    const SetFigures timed = {.laps = 4,
                              .duration = "00:02:40",
                              .strokes = 15,
                              .samples = {118, 126, 131},
                              .maxHR = 131,
                              .avgHR = 125,
                              .minHR = 118,
                              .lapTimes = {{30.0, 15}, {30.0, 15}, {31.0, 16}, {29.0, 15}}};
    const SetFigures timedSlow = {.laps = 2,
                                  .duration = "00:01:10",
                                  .strokes = 18,
                                  .samples = {128, 140},
                                  .maxHR = 140,
                                  .avgHR = 134,
                                  .minHR = 128,
                                  .lapTimes = {{33.0, 18}, {34.0, 18}}};
    struct Log {
        const char* name;
        const char* type;
        int lengths;
        std::vector<SetFigures> sets;
    };
    const Log logs[] = {
        {"lengths recorded", "SwimHR", 6, {timed, timedSlow}},
        {"no lengths recorded",
         "Swim",
         14,
         {{.laps = 8, .duration = "00:04:00", .strokes = 16},
          {.laps = 2, .duration = "00:00:50", .strokes = 20},
          {.laps = 4, .duration = "00:02:20", .strokes = 14}}},
        {"some recorded",
         "SwimHR",
         10,
         {timed,
          {.laps = 4,
           .duration = "00:02:00",
           .strokes = 17,
           .maxHR = 150,
           .avgHR = 139,
           .minHR = 121},
          {.laps = 2, .stroke = "Drill"},
          {.duration = "00:01:00", .strokes = 30, .setType = "HRChrono"}}},
    };
    const QString kMinimum = QStringLiteral("min");
    const QString kMaximum = QStringLiteral("max");
    const QString kMean = QStringLiteral("average");
    for (const Log& l : logs) {
        LogFigures spec;
        spec.type = QString::fromLatin1(l.type);
        spec.time = QStringLiteral("10:00:00");
        spec.duration = QStringLiteral("00:12:00");
        spec.lengths = l.lengths;
        spec.sets = l.sets;
        Store store;
        storeLog(store, kAnnYear, kAnnDay, spec);
        const lanewise::Log& log = *store.log({kAnnYear, kAnnDay, 0});
        for (const bool metric : {true, false}) {
            loglists::LogListInputs in;
            in.drawlogdate = QDate(kAnnYear, 3, 4);
            in.Metric = metric;
            in.Units = metric ? QStringLiteral("m") : QStringLiteral("yds");
            const auto cells = logListCells(store, logfilter::Key::All, in, 0);
            ASSERT_TRUE(cells.has_value());
            const SummaryData upload = uploadSummary(log, metric);
            const SummaryData selected = selectedLogSummary(log, metric, *cells);
            for (const auto& [summary, which] :
                 {std::pair{&upload, "after a download"}, std::pair{&selected, "selected log"}}) {
                const std::pair<const char*, const Attributes*> elements[] = {
                    {"hr", &summary->hr},
                    {"swolf", &summary->swolf},
                    {"strokeCount", &summary->strokeCount},
                    {"strokeRate", &summary->strokeRate},
                    {"speed", &summary->speed}};
                for (const auto& [element, attributes] : elements) {
                    SCOPED_TRACE(::testing::Message()
                                 << l.name << ", " << which << ", " << (metric ? "metres" : "yards")
                                 << ", " << element << written(*attributes));
                    // Only the swim without samples has no heart rate; every log has the rest.
                    const bool heartRate = std::string_view(element) == "hr";
                    if (heartRate && !log.firstSetHasHeartRate()) {
                        EXPECT_TRUE(attributes->empty());
                        continue;
                    }
                    const auto minimum = figure(*attributes, kMinimum);
                    const auto maximum = figure(*attributes, kMaximum);
                    const auto mean = figure(*attributes, kMean);
                    ASSERT_TRUE(minimum && maximum && mean);
                    // The heart rate counts every set, one without samples as 0.
                    if (!heartRate) {
                        EXPECT_GT(*minimum, 0.0);
                    }
                    EXPECT_LE(*minimum, *mean);
                    EXPECT_LE(*mean, *maximum);
                }
            }
        }
    }
}

TEST(EarlierSummary, SetMeansAndLengthRangesAreWholeNumbers) {
    LogFigures spec = withSets({
        {.laps = 4,
         .duration = "00:01:44",
         .strokes = 19,
         .lapTimes = {{25.0, 18}, {26.0, 19}, {25.5, 19}, {27.5, 20}}},
        {.laps = 2, .duration = "00:00:59", .strokes = 22, .lapTimes = {{30.0, 22}, {29.0, 22}}},
    });
    spec.lengths = 6;
    const SummaryData s = earlierSummary(makeLog(spec), true);
    EXPECT_TRUE(s.hr.empty());
    EXPECT_EQ(written(s.swolf), R"( min="43" max="52" average="48")");
    EXPECT_EQ(written(s.strokeCount), R"( min="18" max="22" average="20")");
    EXPECT_EQ(written(s.strokeRate), R"( min="43" max="45" average="43")");
    EXPECT_EQ(written(s.speed), R"( min="100" max="120" average="111")");
    EXPECT_EQ(s.strokeType, QStringLiteral("5"));
    EXPECT_EQ(s.distance, QStringLiteral("150"));
}

TEST(EarlierSummary, SeedsThatNoLengthPassedAndEmptyLogsAreZero) {
    // Slow lengths never pass the speed seed of 300 nor the swolf seed of 100.
    const SummaryData slow =
        earlierSummary(makeLog(withSets({{.laps = 2,
                                          .duration = "00:03:00",
                                          .strokes = 30,
                                          .lapTimes = {{90.0, 30}, {95.0, 30}}}})),
                       true);
    EXPECT_EQ(written(slow.speed), R"( min="0" max="380" average="360")");
    EXPECT_EQ(written(slow.swolf), R"( min="0" max="125" average="120")");

    const SummaryData none = earlierSummary(makeLog({}), true);
    for (const Attributes* range :
         {&none.swolf, &none.strokeCount, &none.strokeRate, &none.speed}) {
        EXPECT_EQ(written(*range), R"( min="0" max="0" average="0")");
    }
    EXPECT_EQ(none.totalRest, QStringLiteral("0"));
}

}  // namespace
