// The repair of implausible heart-rate samples. Where a case takes the random step, the
// lowest draw (term -1) and the highest (term +1) give the two ends of its range.

#include "StoreFixtures.h"

#include "model/Set.h"
#include "store/HeartRateRepair.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <limits>
#include <random>

using namespace lanewise;
using namespace lanewise::testing;

namespace {

std::vector<int> repaired(const std::vector<int>& samples, int draw) {
    Set set;
    std::vector<std::int32_t> copy(samples.begin(), samples.end());
    for (int hr : samples) {
        set.HeartRate.push_back(HeartRate{hr});
    }
    set.avgHR = 111;
    masterlog::repairHeartRate(copy, set, fixedDraw(draw));
    EXPECT_EQ(set.avgHR, 111) << "the summary keeps what was read";
    std::vector<int> out;
    for (const HeartRate& hr : set.HeartRate) {
        out.push_back(hr.HR);
    }
    return out;
}

std::vector<int> withRun(std::vector<int> head, int value, int count) {
    head.insert(head.end(), count, value);
    return head;
}

}  // namespace

TEST(HeartRateRepair, CasesOfThePlausibleBand) {
    struct Case {
        const char* what;
        std::vector<int> samples;
        std::vector<int> low;   // with the random term -1
        std::vector<int> high;  // with the random term +1 (empty: as low)
    };
    const Case cases[] = {
        {"three plausible samples", {120, 125, 130}, {120, 125, 130}, {}},
        {"steps of 14 pass", {100, 114, 128, 142, 128, 114}, {100, 114, 128, 142, 128, 114}, {}},
        {"the band's own ends pass", {21, 22, 23}, {21, 22, 23}, {}},
        {"and from above", {239, 238, 237}, {239, 238, 237}, {}},
        {"a step of 15 is refused",
         {100, 115, 116, 117},
         {100, 113, 116, 117},
         {100, 114, 116, 117}},
        {"20 is refused", {24, 20, 22, 23}, {24, 23, 22, 23}, {}},
        {"240 is refused", {235, 240, 237, 236}, {235, 236, 237, 236}, {}},
        {"a single spike", {120, 200, 122, 123}, {120, 121, 122, 123}, {}},
        {"a drop-out", {120, 0, 0, 124, 125}, {120, 122, 123, 124, 125}, {}},
        {"the first passing value wins", {120, 0, 130, 121, 122}, {120, 125, 130, 121, 122}, {}},
        {"the look-ahead reaches five places",
         {120, 0, 0, 0, 0, 0, 120},
         {120, 120, 120, 120, 120, 120, 120},
         {}},
        {"the mean drops its fraction", {120, 200, 121}, {120, 120, 121}, {}},
        {"a high last sample", {120, 121, 200}, {120, 121, 134}, {120, 121, 135}},
        {"a low last sample", {120, 121, 0}, {120, 121, 107}, {}},
        {"a low middle sample", {120, 0, 122}, {120, 121, 122}, {}},
        {"two samples are left as read", {0, 250}, {0, 250}, {}},
        {"one sample", {5}, {5}, {}},
        {"none", {}, {}, {}},
        // The repaired values are held in the band where the steps would leave it, and no
        // step is one the repair would refuse: down by 14, up by 13 or 14.
        {"a refused first sample starts in the band",
         {0, 120, 121, 122},
         {21, 34, 47, 60},
         {21, 35, 49, 63}},
        {"a high first sample starts in the band",
         withRun({250}, 150, 3),
         {239, 225, 211, 197},
         {}},
        {"six drop-outs take the step", withRun({120}, 0, 6), {120, 106, 92, 78, 64, 50, 36}, {}},
        {"a long drop-out stays in the band",
         withRun({120}, 0, 10),
         {120, 106, 92, 78, 64, 50, 36, 22, 21, 21, 21},
         {}},
        {"eight drop-outs between plausible samples",
         withRun(withRun({120}, 0, 8), 120, 1),
         {120, 106, 92, 78, 64, 50, 36, 22, 21, 34},
         {120, 106, 92, 78, 64, 50, 36, 22, 21, 35}},
        {"values at the 32-bit limits",
         {std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0},
         {21, 34, 21},
         {21, 35, 21}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(repaired(c.samples, 0), c.low) << c.what;
        EXPECT_EQ(repaired(c.samples, 2), c.high.empty() ? c.low : c.high) << c.what;
    }
}

// Whatever the samples and the draws, what the repair writes passes its own test: in the
// band, and each sample within 14 of the one before. So a second repair changes nothing,
// and a master log read and rewritten again keeps its samples.
TEST(HeartRateRepair, RepairedSamplesPassTheRepairAndStay) {
    std::mt19937 random(15);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> draw(0, 2);
    for (int series = 0; series < 2000; ++series) {
        std::vector<int> samples;
        const int size = 3 + series % 40;
        int level = 60 + series % 150;
        for (int i = 0; i < size; ++i) {
            switch (kind(random)) {
                case 0:
                    samples.push_back(0);
                    break;  // drop-out
                case 1:
                    samples.push_back(level + 60 + i);
                    break;  // spike
                case 2:
                    samples.push_back(series % 2 ? 250 : -5);
                    break;  // out of the band
                case 3:
                    level += 15;
                    samples.push_back(level);
                    break;  // a step too large
                default:
                    samples.push_back(level + i % 5);
                    break;
            }
        }
        Set set;
        for (int hr : samples) {
            set.HeartRate.push_back(HeartRate{hr});
        }
        std::vector<std::int32_t> copy(samples.begin(), samples.end());
        masterlog::repairHeartRate(copy, set, [&](int, int) { return draw(random); });
        std::vector<int> once;
        for (const HeartRate& hr : set.HeartRate) {
            once.push_back(hr.HR);
        }
        for (std::size_t i = 0; i < once.size(); ++i) {
            ASSERT_GE(once[i], 21) << series;
            ASSERT_LE(once[i], 239) << series;
            if (i > 0) {
                ASSERT_LE(std::abs(once[i] - once[i - 1]), 14) << series << " at " << i;
            }
        }
        for (int d : {0, 1, 2}) {
            ASSERT_EQ(repaired(once, d), once) << series;
        }
    }
}

// The reader repairs only sets whose samples do not all pass as read: the look must say so of
// every sample, wherever it stands among those looked at together.
TEST(HeartRateRepair, SamplesPassAsReadWhenEachPassesAgainstTheOneBefore) {
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    for (int size = 3; size <= 13; ++size) {
        for (int at = 0; at < size; ++at) {
            struct Case {
                int value;
                bool passes;
            };
            // Against neighbours of 120.
            const Case cases[] = {{120, true},  {134, true}, {106, true},  {135, false},
                                  {105, false}, {20, false}, {240, false}, {max, false},
                                  {min, false}, {0, false}};
            for (const Case& c : cases) {
                Set set;
                set.HeartRate.assign(std::size_t(size), HeartRate{120});
                set.HeartRate[std::size_t(at)].HR = c.value;
                EXPECT_EQ(masterlog::samplesPassAsRead(set), c.passes)
                    << "size " << size << ", " << c.value << " at " << at;
            }
        }
    }
    // The band's own ends pass, in steps that pass.
    Set set;
    for (int hr = 21; hr <= 239; hr += 14) {
        set.HeartRate.push_back(HeartRate{hr});
    }
    set.HeartRate.push_back(HeartRate{239});
    EXPECT_TRUE(masterlog::samplesPassAsRead(set));
    // Two samples at the 32-bit limits whose difference wraps around to a small one.
    set.HeartRate = {HeartRate{120}, HeartRate{121}, HeartRate{122},
                     HeartRate{max}, HeartRate{min}, HeartRate{122}};
    EXPECT_FALSE(masterlog::samplesPassAsRead(set));
}

TEST(HeartRateRepair, TheSystemDrawStaysWithinItsRange) {
    const masterlog::RandomDraw draw = masterlog::systemRandom();
    bool seen[3] = {false, false, false};
    for (int i = 0; i < 300; ++i) {
        const int value = draw(0, 2);
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 2);
        seen[value] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}
