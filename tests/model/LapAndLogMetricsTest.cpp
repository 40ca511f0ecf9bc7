#include "model/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lanewise;

TEST(LapMetrics, MatchTheDefinitions) {
    struct Case {
        double secs;
        int strokes;
        int poolMetres;
        int avgStrokes;
        bool metric;
        int speed;
        double strokeLength;
        int strokeRate;
        int efficiency;
    };
    const Case cases[] = {
        {30.5, 18, 25, 0, true, 122, 25.0 / 18, 0, 31},
        {30.5, 18, 25, 18, true, 122, 25.0 / 18, 35, 49},
        {30.5, 18, 25, 18, false, 111, 27.34 / 18, 35, 47},
        {30.5, 0, 25, 18, true, 122, 0, 0, 49},
        {30.5, 18, 0, 18, true, 0, 0, 0, 0},
        {0, 18, 25, 18, true, 0, 25.0 / 18, 0, 18},
    };
    for (const auto& c : cases) {
        LapTimes lap;
        lap.LapSecs = c.secs;
        lap.Strokes = c.strokes;
        lap.mPoolLength = c.poolMetres;
        lap.AvgStrokes = c.avgStrokes;
        SCOPED_TRACE(testing::Message()
                     << c.secs << "s " << c.strokes << " strokes " << c.poolMetres << " m avg "
                     << c.avgStrokes << (c.metric ? " metres" : " yards"));
        EXPECT_EQ(lap.Speed(c.metric), c.speed);
        EXPECT_NEAR(lap.StrokeLength(c.metric), c.strokeLength, 1e-12);
        EXPECT_EQ(lap.StrokeRate(c.metric), c.strokeRate);
        EXPECT_EQ(lap.Efficiency(c.metric), c.efficiency);
    }
}

TEST(LogMetrics, TotalsAndCalories) {
    Log log;
    log.mPool = 25;
    log.TotalLengths = 40;
    log.Calories = 250;
    EXPECT_DOUBLE_EQ(log.TotalDistance(true), 1000);
    EXPECT_DOUBLE_EQ(log.TotalDistance(false), 27.34 * 40);
    EXPECT_DOUBLE_EQ(log.CalK(), 3200);

    log.mPool = 1;  // open water: the total reads lengths as metres
    EXPECT_DOUBLE_EQ(log.TotalDistance(true), 40);
    EXPECT_DOUBLE_EQ(log.TotalDistance(false), 1.09 * 40);

    log.TotalLengths = 0;
    EXPECT_EQ(log.CalK(), 0.0);
    log.Calories = 0;
    EXPECT_EQ(log.CalK(), 0.0);
    EXPECT_TRUE(std::isfinite(log.CalK()));
}

TEST(LogMetrics, TotalDurationBothWays) {
    struct Case {
        int seconds;
        const char* text;
    };
    const Case cases[] = {
        {3723, "01:02:03"}, {59, "00:00:59"}, {0, "00:00:00"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        Log log;
        log.setTotalDurationSecs(c.seconds);
        EXPECT_EQ(log.TotalDuration.toStdString(), c.text);
        EXPECT_EQ(log.TotalDurationSecs(), c.seconds);
    }
}
