/*
 * Pins how pool lengths move between stored metres and the display unit. Values in yards are cut,
 * not rounded, to two decimals, and the same conversions are tried through Log, Set and LapTimes,
 * the last of which keeps whole metres only.
 */
#include "model/Log.h"
#include "model/Units.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace lanewise;

TEST(Units, PoolReadsInDisplayUnits) {
    struct Case {
        double metres;
        bool metric;
        double shown;
    };
    const Case cases[] = {
        {25, true, 25},     {25, false, 27.34}, {50, false, 54.68},
        {22.86, false, 25}, {1, false, 1.09},
    };
    for (const auto& c : cases) {
        Log log;
        log.mPool = c.metres;
        EXPECT_DOUBLE_EQ(log.Pool(c.metric), c.shown) << c.metres;
        Set set;
        set.mPoolLength = c.metres;
        EXPECT_DOUBLE_EQ(set.PoolLength(c.metric), c.shown) << c.metres;
    }
}

TEST(Units, SettersStoreMetresCutToTwoDecimals) {
    struct Case {
        double typed;
        double stored;
        double readBack;
    };
    // 20 yards are 18.288 m, stored as 18.28, which reads back as 19.99: a typed value need not
    // survive the round trip.
    const Case yards[] = {{25, 22.86, 25}, {20, 18.28, 19.99}, {33.33, 30.47, 33.32}};
    for (const auto& c : yards) {
        Log log;
        log.setPool(c.typed, false);
        EXPECT_DOUBLE_EQ(log.mPool, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(log.Pool(false), c.readBack) << c.typed;
        Set set;
        set.setPoolLength(c.typed, false);
        EXPECT_DOUBLE_EQ(set.mPoolLength, c.stored) << c.typed;
        EXPECT_DOUBLE_EQ(set.PoolLength(false), c.readBack) << c.typed;
    }
    Log metric;
    metric.setPool(25.5, true);
    EXPECT_DOUBLE_EQ(metric.mPool, 25.5);
}

TEST(Units, LapPoolLengthIsWholeMetres) {
    LapTimes lap;
    lap.setPoolLength(25, false);
    // 25 yards are 22.86 m and lose the fraction; 22 m are 24.059 yards, shown as 24.05.
    EXPECT_EQ(lap.mPoolLength, 22);
    EXPECT_DOUBLE_EQ(lap.PoolLength(false), 24.05);
    lap.setPoolLength(25.9, true);
    EXPECT_EQ(lap.mPoolLength, 25);
    EXPECT_DOUBLE_EQ(lap.PoolLength(true), 25);
}

TEST(Units, OpenWaterIsDecidedOnStoredMetres) {
    EXPECT_TRUE(units::isOpenWater(1));
    EXPECT_TRUE(units::isOpenWater(0));
    EXPECT_FALSE(units::isOpenWater(1.01));
    // NaN fails every ordered comparison, so a plain metres <= 1 would answer false here.
    EXPECT_TRUE(units::isOpenWater(std::nan("")));
}
