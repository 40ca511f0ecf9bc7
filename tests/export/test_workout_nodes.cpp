// The set and lap nodes: which spans each builder writes, in which order, with which ids,
// time offsets, durations and measures.

#include "test_workout_fixtures.h"

#include "export/workout/EarlierNodes.h"
#include "export/workout/NodeBuilders.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::workout;
using namespace lanewise::workoutfixtures;

namespace {

// name, id, parentId, timeoffset, duration of one span.
struct Span {
    const char* name;
    const char* id;
    const char* parentId;
    const char* timeoffset;
    const char* duration;
};

void expectSpans(const std::vector<Node>& nodes, const std::vector<Span>& expected) {
    ASSERT_EQ(nodes.size(), expected.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        const Span& e = expected[i];
        EXPECT_EQ(n.name, QLatin1String(e.name)) << "span " << i;
        EXPECT_EQ(n.text.value("id"), QLatin1String(e.id)) << "span " << i;
        EXPECT_EQ(n.text.value("parentId"), QLatin1String(e.parentId)) << "span " << i;
        EXPECT_EQ(n.text.value("timeoffset"), QLatin1String(e.timeoffset)) << "span " << i;
        EXPECT_EQ(n.text.value("duration"), QLatin1String(e.duration)) << "span " << i;
    }
}

struct Built {
    Store store;
    LogPlace place;
};

Built built(const LogFigures& spec) {
    Built b;
    b.place = storeLog(b.store, 2012, 64, spec);
    return b;
}

TEST(PoolBuilder, SpreadsEachSetOverItsLengthsAndRestsBetweenSets) {
    const Built b = built(annSwim());
    const QString text = SetAndLapDetailsiwimLWP(b.store, b.place, true);
    expectSpans(parseNodes(text), {
                                      {"Interval", "0", "0", "0", "100"},
                                      {"Length", "0", "0", "0", "25"},
                                      {"Length", "1", "0", "25", "25"},
                                      {"Length", "2", "0", "50", "25"},
                                      {"Length", "3", "0", "75", "25"},
                                      {"Rest", "0", "0", "100", "30"},
                                      {"Interval", "1", "0", "130", "50"},
                                      {"Length", "4", "1", "130", "25"},
                                      {"Length", "5", "1", "155", "25"},
                                  });
    // The last set gets no rest; a log of one set none at all.
    LogFigures one = annSwim();
    one.sets.pop_back();
    const Built single = built(one);
    for (const Node& n : parseNodes(SetAndLapDetailsiwimLWP(single.store, single.place, true))) {
        EXPECT_NE(n.name, QStringLiteral("Rest"));
    }
}

TEST(PoolBuilder, LengthsKeepTheFractionOfAnUnevenSplitAndTheSetsMeasures) {
    LogFigures spec;
    spec.sets = {
        {.laps = 3, .duration = "00:01:40", .strokes = 18, .poolLength = 100 / 3.0, .rest = ""},
        {.laps = 4, .duration = "00:02:00", .strokes = 0, .poolLength = 25}};
    spec.sets[1].duration = QString();  // no time: no speed
    const Built b = built(spec);
    const QString text = SetAndLapDetailsiwimLWP(b.store, b.place, true);
    const std::vector<Node> nodes = parseNodes(text);
    ASSERT_EQ(nodes.size(), 10u);
    EXPECT_EQ(nodes[1].text.value("duration"), QStringLiteral("33.333333333333336"));
    EXPECT_EQ(nodes[2].text.value("timeoffset"), QStringLiteral("33.333333333333336"));
    EXPECT_EQ(nodes[3].text.value("timeoffset"), QStringLiteral("66.66666666666667"));
    EXPECT_EQ(nodes[3].text.value("distance"), QStringLiteral("33"));
    // The rest of an empty rest time is 0 seconds and moves nothing.
    EXPECT_EQ(nodes[4].text.value("duration"), QStringLiteral("0"));
    EXPECT_EQ(nodes[5].text.value("timeoffset"), nodes[4].text.value("timeoffset"));
    // Every length repeats the set's measures, zeros included; a set without a pace writes a
    // bare speed element in its interval and its lengths.
    for (int i = 6; i < 10; ++i) {
        EXPECT_EQ(nodes[i].figures.value("strokeCount").value("actual"), QStringLiteral("0"));
        EXPECT_TRUE(nodes[i].figures.value("speed").isEmpty());
    }
    EXPECT_TRUE(nodes[5].figures.value("strokeCount").isEmpty());
    EXPECT_EQ(text.count(QStringLiteral("<speed/>")), 5);
}

TEST(PoolBuilder, YardsShowDistancesAndSpeedsInYards) {
    const Built b = built(annSwim());
    const std::vector<Node> nodes = parseNodes(SetAndLapDetailsiwimLWP(b.store, b.place, false));
    // 4 x 27.34 yd = 109.36 yd in 100 s; a length is 27 yd.
    EXPECT_EQ(nodes[0].text.value("distance"), QStringLiteral("109.36"));
    EXPECT_EQ(nodes[1].text.value("distance"), QStringLiteral("27"));
    EXPECT_EQ(nodes[0].figures.value("speed").value("actual"), QStringLiteral("1.09"));
}

TEST(IntervalNode, WritesMeasuresAboveZeroAndKeepsTheLastKnownStroke) {
    struct Case {
        const char* stroke;
        const char* code;
        const char* name;
    };
    // Each case follows a set of backstroke in the same log.
    const Case cases[] = {
        {"Back", "2", "BACKSTROKE"},
        {"breast", "3", "BREASTSTROKE"},
        {"Drill", "4", "DRILL"},
        {"", "0", "FREESTYLE"},
        {"Fly", "1", "FLY"},
        {"FREE", "0", "FREESTYLE"},
        {"Butterfly", "2", "BACKSTROKE"},
        {"Free<b>", "2", "BACKSTROKE"},
    };
    for (const Case& c : cases) {
        LogFigures spec;
        spec.sets = {paceSet(95, 16), paceSet(95, 16)};
        spec.sets[0].stroke = QStringLiteral("Back");
        spec.sets[1].stroke = QString::fromLatin1(c.stroke);
        const Built b = built(spec);
        const std::vector<Node> nodes = parseNodes(SetAndLapDetailsiwimLWP(b.store, b.place, true));
        ASSERT_EQ(nodes.size(), 5u);
        EXPECT_EQ(nodes[3].text.value("strokeType"), QLatin1String(c.code)) << c.stroke;
        EXPECT_EQ(nodes[3].text.value("strokeTypeName"), QLatin1String(c.name)) << c.stroke;
        EXPECT_EQ(nodes[4].text.value("strokeTypeName"), QLatin1String(c.name)) << c.stroke;
    }
    // A first set whose stroke is unknown has code 0 and an empty name.
    LogFigures spec;
    spec.sets = {paceSet(95, 16)};
    spec.sets[0].stroke = QStringLiteral("Sidestroke");
    const Built b = built(spec);
    const QString text = SetAndLapDetailsiwimLWP(b.store, b.place, true);
    EXPECT_TRUE(
        text.contains(QStringLiteral("<strokeType>0</strokeType><strokeTypeName>"
                                     "</strokeTypeName>")));
    // 16 strokes over 100 m in 95 s: swolf (16 + 95 + 2) / 4 = 28, 16 x 60 / 95 = 10 a minute.
    const Node interval = parseNodes(text)[0];
    EXPECT_EQ(interval.figures.value("swolf").value("actual"), QStringLiteral("28"));
    EXPECT_EQ(interval.figures.value("strokeCount").value("actual"), QStringLiteral("16"));
    EXPECT_EQ(interval.figures.value("strokeRate").value("actual"), QStringLiteral("10"));
    EXPECT_EQ(interval.figures.value("speed").value("actual"), QStringLiteral("1.05"));
    EXPECT_EQ(interval.text.value("distance"), QStringLiteral("100"));
    EXPECT_TRUE(text.contains(QStringLiteral("<data><hr></hr><swolf")));
}

TEST(IntervalNode, SpeedIsUnitsPerSecondCutToHundredths) {
    const std::pair<int, const char*> cases[] = {
        {95, "1.05"}, {3, "33.33"}, {150, "0.66"}, {1, "100"}, {80, "1.25"}, {120, "0.83"},
    };
    for (const auto& [pace, speed] : cases) {
        LogFigures spec;
        spec.sets = {paceSet(pace)};
        const Built b = built(spec);
        const Node n = parseNodes(SetAndLapDetailsiwimLWP(b.store, b.place, true))[0];
        EXPECT_EQ(n.figures.value("speed").value("actual"), QLatin1String(speed)) << pace;
    }
}

TEST(IntervalNode, HeartRateSwimsLastAsLongAsTheirLapsCutToHundredths) {
    const std::pair<std::vector<LapFigures>, const char*> cases[] = {
        {{{30.456}, {31.0}}, "61.45"},
        {{{0.1}, {0.2}}, "0.3"},
        {{{0.29}}, "0.28"},
        {{}, "0"},
    };
    for (const auto& [laps, duration] : cases) {
        LogFigures spec;
        spec.type = QStringLiteral("SwimHR");
        spec.sets = {{.laps = 0, .duration = "00:05:00", .lapTimes = laps}};
        const Built b = built(spec);
        const Node n = parseNodes(SetAndLapDetailsiwimLWP(b.store, b.place, true))[0];
        EXPECT_EQ(n.text.value("duration"), QLatin1String(duration)) << duration;
    }
}

TEST(IntervalNode, CarriesTheSetsStoredHeartRateWhenItHasSamples) {
    LogFigures spec;
    spec.sets = {paceSet(95)};
    spec.sets[0].samples = {120};
    spec.sets[0].minHR = 110;
    spec.sets[0].maxHR = 150;
    spec.sets[0].avgHR = 132;
    const Built b = built(spec);
    const QString text = SetAndLapDetailsiwimLWP(b.store, b.place, true);
    EXPECT_TRUE(text.contains(QStringLiteral("<hr min=\"110\" max=\"150\" average=\"132\"/>")));
}

TEST(RestNode, TakesTheSamplesOfThePauseAfterTheSet) {
    struct Case {
        int duration;
        int rest;
        int samples;  // sample i reads 100 + i
        const char* hr;
    };
    const Case cases[] = {
        {120, 30, 80, R"(<hr min="160" max="173" average="166"/>)"},
        {121, 31, 80, R"(<hr min="160" max="173" average="166"/>)"},
        {120, 4, 80, R"(<hr min="160" max="160" average="160"/>)"},
        {120, 6, 80, R"(<hr min="160" max="161" average="160"/>)"},
        {120, 30, 66, R"(<hr min="160" max="165" average="162"/>)"},
        // No sample in the window: the seeds stay and the average is 0.
        {120, 3, 80, R"(<hr min="500" max="0" average="0"/>)"},
        {120, 30, 50, R"(<hr min="500" max="0" average="0"/>)"},
        {120, 30, 0, "<hr></hr>"},
    };
    for (const Case& c : cases) {
        LogFigures spec;
        SetFigures first = paceSet(c.duration);
        first.rest = QStringLiteral("%1:%2").arg(c.rest / 60).arg(c.rest % 60);
        for (int i = 0; i < c.samples; ++i) {
            first.samples.push_back(100 + i);
        }
        spec.sets = {first, paceSet(60)};
        const Built b = built(spec);
        const QString text = SetAndLapDetailsiwimLWP(b.store, b.place, true);
        const QString rest = QStringLiteral("<span>") + QLatin1String(c.hr) +
                             QStringLiteral(
                                 "<duration>%1</duration><id>0</id><parentId>0"
                                 "</parentId><name>Rest</name>")
                                 .arg(c.rest);
        EXPECT_TRUE(text.contains(rest)) << c.duration << " " << c.rest << " " << c.samples;
        EXPECT_TRUE(text.contains(QStringLiteral("</timeoffset><data></data></span>")));
    }
}

TEST(HeartRateBuilder, WritesLapRecordsAndTurnsSetsWithoutDistanceIntoRests) {
    LogFigures spec;
    spec.sets = {
        {.laps = 3,
         .duration = "00:01:02",
         .strokes = 15,
         .rest = "0:10",
         .lapTimes = {{20.5, 15}, {21.25, 16}, {19.996, 14}}},
        {.laps = 0, .duration = "00:01:30", .rest = "0:30"},
        {.laps = 2,
         .duration = "00:00:50",
         .strokes = 18,
         .rest = "0:05",
         .lapTimes = {{25.0, 18}}},
        {.laps = 2, .duration = "", .strokes = 18},
    };
    const Built b = built(spec);
    const QString text = SetAndLapDetailsiwimHR(b.store, b.place, true);
    const std::vector<Node> nodes = parseNodes(text);
    expectSpans(nodes, {
                           {"Interval", "0", "0", "0", "62"},
                           {"Length", "0", "0", "0", "20.5"},
                           {"Length", "1", "0", "20.5", "21.25"},
                           {"Length", "2", "0", "41.75", "19.99"},
                           {"Rest", "0", "0", "61.739999999999995", "10"},
                           {"Rest", "0", "0", "71.74", "90"},
                           {"Rest", "0", "0", "161.74", "30"},
                           // The pause of set 2 used up interval 1.
                           {"Interval", "2", "0", "191.74", "50"},
                           {"Rest", "0", "0", "191.74", "5"},
                       });
    // Each length carries its own lap: 20.5 s over 25 m is 82 s per 100 m.
    EXPECT_EQ(nodes[1].figures.value("speed").value("actual"), QStringLiteral("1.21"));
    EXPECT_EQ(nodes[1].figures.value("strokeCount").value("actual"), QStringLiteral("15"));
    EXPECT_EQ(nodes[1].figures.value("swolf").value("actual"), QStringLiteral("36"));
    EXPECT_EQ(nodes[1].figures.value("strokeRate").value("actual"), QStringLiteral("43"));
    EXPECT_EQ(nodes[3].figures.value("speed").value("actual"), QStringLiteral("1.26"));
    EXPECT_EQ(nodes[2].text.value("distance"), QStringLiteral("25"));
}

TEST(HeartRateBuilder, ALapWithoutPaceHasSpeedZeroAndASetWithoutSwolfDistanceZero) {
    LogFigures spec;
    spec.sets = {{.laps = 2,
                  .duration = "00:00:50",
                  .strokes = 18,
                  .lapTimes = {{25.0, 18, 25}, {25.0, 18, 0}}},
                 paceSet(1, 0)};
    const Built b = built(spec);
    const std::vector<Node> hr = parseNodes(SetAndLapDetailsiwimHR(b.store, b.place, true));
    ASSERT_EQ(hr.size(), 5u);
    EXPECT_EQ(hr[2].figures.value("speed").value("actual"), QStringLiteral("0"));
    EXPECT_EQ(hr[2].text.value("distance"), QStringLiteral("0"));
    // 1 s over 100 m without strokes: swolf 0, so the heart-rate builder says distance 0
    // where the pool builder says 100.
    EXPECT_EQ(hr[4].text.value("distance"), QStringLiteral("0"));
    const std::vector<Node> pool = parseNodes(SetAndLapDetailsiwimLWP(b.store, b.place, true));
    ASSERT_EQ(pool.size(), 6u);
    EXPECT_EQ(pool[4].text.value("distance"), QStringLiteral("100"));
}

TEST(NodeBuilders, ALogWithoutSetsOrWithoutSwumTimeGivesNoNodes) {
    Store store;
    const LogPlace bare = storeLog(store, 2012, 64, {});
    EXPECT_EQ(SetAndLapDetailsiwimLWP(store, bare, true), QString());
    EXPECT_EQ(SetAndLapDetailsiwimHR(store, bare, true), QString());
    EXPECT_EQ(SetAndLapDetailsiwimLWP(store, {2012, 65, 0}, true), QString());
    LogFigures timeless;
    timeless.sets = {{.laps = 2, .duration = "", .lapTimes = {{25.0}}}};
    const LogPlace place = storeLog(store, 2012, 66, timeless);
    EXPECT_EQ(SetAndLapDetailsiwimHR(store, place, true), QString());
}

TEST(EarlierNodes, CountEachSetsTimeOnceInWholeSeconds) {
    LogFigures spec;
    spec.sets = {
        {.laps = 3,
         .duration = "00:01:35",
         .strokes = 18,
         .stroke = "Fly",
         .rest = "0:30",
         .lapTimes = {{31.5, 18}, {32.25, 18}, {31.25, 18}}},
        {.laps = 2, .duration = "00:01:00", .strokes = 20, .stroke = "Kick", .rest = "1:00"},
        {.laps = 1, .duration = "00:00:40", .strokes = 20, .lapTimes = {{40.0, 20}}}};
    Store store;
    const LogPlace place = storeLog(store, 2012, 64, spec);
    QString text;
    QXmlStreamWriter xml(&text);
    writeEarlierNodes(xml, *store.log(place), true);
    const std::vector<Node> nodes = parseNodes(text);
    expectSpans(nodes, {
                           {"Interval", "0", "0", "0", "95"},
                           {"Length", "0", "0", "0", "31.5"},
                           {"Length", "1", "0", "31", "32.25"},
                           {"Length", "2", "0", "63", "31.25"},
                           {"Rest", "0", "0", "94", "30"},
                           // Without lap records the set's own time moves the offset.
                           {"Interval", "1", "0", "124", "60"},
                           {"Rest", "0", "0", "184", "60"},
                           {"Interval", "2", "0", "244", "40"},
                           {"Length", "3", "2", "244", "40"},
                       });
    EXPECT_EQ(nodes[3].text.value("distance"), QStringLiteral("75"));
    EXPECT_EQ(nodes[3].text.value("strokeTypeName"), QStringLiteral("FLY"));
    // An unknown stroke repeats the set before; the figures are raw, also a pace.
    EXPECT_EQ(nodes[5].text.value("strokeType"), QStringLiteral("1"));
    EXPECT_EQ(nodes[5].figures.value("speed").value("actual"), QStringLiteral("120"));
    EXPECT_EQ(nodes[5].text.value("distance"), QStringLiteral("50"));
    EXPECT_FALSE(text.contains(QStringLiteral("<hr")));
    EXPECT_TRUE(
        text.contains(QStringLiteral("<name>Rest</name><timeoffset>94</timeoffset>"
                                     "<data></data></span>")));
}

}  // namespace
