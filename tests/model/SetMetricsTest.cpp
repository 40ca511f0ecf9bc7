/*
 * Checks the figures a Set derives from its duration, laps, strokes and stored pool length. One
 * table feeds a parameterised test that fills a bare Set and compares first the separate
 * accessors, then the combined rates() result, with the same expected values, so the two routes
 * cannot drift apart. Separate tests pin the rounding of the efficiency score, the conversion
 * between calories and Calk, and the reading of duration and rest texts.
 */
#include "model/Metrics.h"
#include "model/Set.h"

#include <gtest/gtest.h>

using namespace lanewise;

namespace {

struct SetCase {
    const char* name;
    const char* duration;
    int laps;
    // Per length in a pool, so 4 laps at 18 make 72 strokes; the total of the whole swim in open
    // water, where 1500 m in 1200 strokes gives 1.25 m a stroke.
    int strokes;
    double poolMetres;
    bool metric;
    double distance;
    // Whole seconds per 100 display units, cut: 120 s over 109.36 yards is 109.7 and reads 109.
    int speed;
    int strokeRate;
    double strokeLength;
    int efficiency;
};

// Pool and open water in both unit systems: open water is decided on the stored metres, and
// its length count is Laps in the display unit (Laps metres, or Laps x 1.09 yards), whatever
// pool length below 1 the set holds.
const SetCase kSetCases[] = {
    {"pool metres", "0:02:00", 4, 18, 25, true, 100, 120, 36, 100.0 / 72, 48},
    {"pool yards", "0:02:00", 4, 18, 25, false, 109.36, 109, 36, 109.36 / 72, 46},
    {"open water metres", "0:30:00", 1500, 1200, 1, true, 1500, 120, 40, 1.25, 50},
    {"open water yards", "0:30:00", 1500, 1200, 1, false, 1635, 110, 40, 1.3625, 48},
    {"no strokes", "0:03:20", 4, 0, 25, true, 100, 200, 0, 0, 50},
    {"pool without laps", "0:02:00", 0, 18, 25, true, 0, 0, 0, 0, 18},
    {"open water of half a metre", "0:30:00", 1500, 1200, 0.5, true, 750, 240, 20, 0.625, 80},
    {"half a metre without a duration", "", 1500, 1200, 0.5, true, 750, 0, 0, 0.625, 20},
    {"stopwatch set", "0:30:00", 1500, 1200, 0, true, 0, 0, 0, 0, 20},
    {"stopwatch set yards", "", 1500, 1200, 0, false, 0, 0, 0, 0, 18},
    {"open water without laps", "0:10:00", 0, 300, 1, true, 0, 0, 0, 0, 0},
    {"open water without laps yards", "0:10:00", 0, 300, 1, false, 0, 0, 0, 0, 0},
    {"pool of 1.5 m", "0:02:00", 4, 18, 1.5, true, 6, 2000, 0, 0, 800},
    {"no duration", "", 4, 18, 25, true, 100, 0, 0, 100.0 / 72, 18},
    {"32-bit products", "1:00:00", 100, 100000000, 25, true, 2500, 144, 166666666, 2.5e-7,
     100000036},
};

void PrintTo(const SetCase& c, std::ostream* os) {
    *os << c.name;
}

class SetMetrics : public ::testing::TestWithParam<SetCase> {};

}  // namespace

TEST_P(SetMetrics, MatchTheDefinitions) {
    const SetCase& c = GetParam();
    Set set;
    set.Duration = QString::fromLatin1(c.duration);
    set.Laps = c.laps;
    set.Strokes = c.strokes;
    set.mPoolLength = c.poolMetres;
    EXPECT_NEAR(set.Distance(c.metric), c.distance, 1e-9);
    EXPECT_EQ(set.Speed(c.metric), c.speed);
    EXPECT_EQ(set.StrokeRate(c.metric), c.strokeRate);
    EXPECT_NEAR(set.StrokeLength(c.metric), c.strokeLength, 1e-12);
    EXPECT_EQ(set.Efficiency(c.metric), c.efficiency);
    const Set::Rates rates = set.rates(c.metric);
    EXPECT_EQ(rates.speed, c.speed);
    EXPECT_EQ(rates.strokeRate, c.strokeRate);
    EXPECT_EQ(rates.efficiency, c.efficiency);
}

INSTANTIATE_TEST_SUITE_P(Sets, SetMetrics, ::testing::ValuesIn(kSetCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, and must stay distinct after the
    // replacement: "pool of 1.5 m" becomes pool_of_1_5_m.
    std::string name = info.param.name;
    for (char& ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return name;
});

TEST(Efficiency, RoundsDownAtQuarters) {
    struct Case {
        int speed;
        double strokeTerm;
        bool metric;
        int score;
    };
    // In metres the score is a quarter of the sum, taken to the nearest whole: 120 + 73.9 gives
    // 48.475 and so 48, 120 + 74 gives 48.5 and so 49.
    const Case cases[] = {
        {120, 72, true, 48},
        {120, 73.9, true, 48},
        {120, 74, true, 49},
        {119, 0, false, 33},
        {0, 0, true, 0},
        {-10, 0, true, 0},
        {2000000000, 0, false, 546813965},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(metrics::efficiencyScore(c.speed, c.strokeTerm, c.metric), c.score)
            << c.speed << " " << c.strokeTerm;
    }
}

TEST(SetCalories, ReadAndWriteThroughCalk) {
    Set set;
    set.Laps = 40;
    set.Calk = 3200;
    // 40 laps x 3200 / 512 = 250. Without laps the setter has nothing to divide by and stores 0.
    EXPECT_EQ(set.Calories(), 250);
    set.Calk = 0;
    set.setCalories(250);
    EXPECT_DOUBLE_EQ(set.Calk, 3200);
    set.Laps = 0;
    set.setCalories(250);
    EXPECT_DOUBLE_EQ(set.Calk, 0);
    EXPECT_EQ(set.Calories(), 0);
}

TEST(SetDurations, DurationAndRest) {
    Set set;
    set.Duration = QStringLiteral("  1:02:03 ");
    // Two parts mean minutes and seconds here, but hours and minutes in Duration.
    set.RestTime = QStringLiteral("2:30");
    EXPECT_EQ(set.DurationSecs(), 3723);
    EXPECT_EQ(set.RestSecs(), 150);
    set.Duration.clear();
    set.RestTime.clear();
    EXPECT_EQ(set.DurationSecs(), 0);
    EXPECT_EQ(set.RestSecs(), 0);
    set.Duration = QStringLiteral("12:30");  // fewer parts: the missing ones count as 0
    EXPECT_EQ(set.DurationSecs(), 12 * 3600 + 30 * 60);
}
