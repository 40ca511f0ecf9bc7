// The heart-rate filter of the reports' laps picture, with a scripted random source: spikes
// are not drawn, lasting steps are followed in bounded random steps, and the trace keeps one
// whole rate per value.
#include "charts/session/HeartRateFilter.h"
#include "platform/chartkit/ChartConstants.h"

#include <gtest/gtest.h>

#include <deque>
#include <utility>

namespace lanewise::charts {
namespace {

constexpr double N = chartkit::kNoValue;

// Answers the filter's draws from a script and records what it was asked.
struct ScriptedDraw {
    std::deque<int> answers;
    std::vector<std::pair<int, int>> asked;

    masterlog::RandomDraw draw() {
        return [this](int lo, int hi) {
            asked.emplace_back(lo, hi);
            if (answers.empty()) {
                ADD_FAILURE() << "an unscripted draw";
                return lo;
            }
            const int r = answers.front();
            answers.pop_front();
            return r;
        };
    }
};

std::vector<double> repeated(std::initializer_list<std::pair<double, int>> runs) {
    std::vector<double> out;
    for (const auto& [value, count] : runs) {
        out.insert(out.end(), count, value);
    }
    return out;
}

TEST(HeartRateFilter, FollowsTheTraceAsAUserWouldReadIt) {
    struct Case {
        const char* name;
        std::vector<double> values;
        std::deque<int> draws;
        std::vector<double> filtered;
    };
    const Case cases[] = {
        {"near values are taken as they are",
         {100, 104, 110, 116, 121},
         {},
         {100, 104, 110, 116, 121}},
        // Halfway to the next plausible value, dropping the half beat.
        {"a single spike up is not drawn",
         {100, 101, 140, 102, 103},
         {},
         {100, 101, 101, 102, 103}},
        {"a drop-out is not drawn", {120, 0, 121, 122}, {}, {120, 120, 121, 122}},
        {"a spike whose next plausible value is five on",
         {100, 160, 160, 160, 160, 104, 104},
         {},
         {100, 102, 103, 103, 103, 104, 104}},
        // Up 13 to 15 until within 15 beats, then taken as it is.
        {"a lasting step up, least steps",
         repeated({{100, 2}, {130, 6}}),
         {0, 0},
         {100, 100, 113, 126, 130, 130, 130, 130}},
        {"a lasting step up, largest steps",
         repeated({{100, 2}, {130, 6}}),
         {2, 2},
         {100, 100, 115, 130, 130, 130, 130, 130}},
        // Down 14 to 16.
        {"a lasting step down, largest steps",
         repeated({{130, 2}, {100, 6}}),
         {0},
         {130, 130, 114, 100, 100, 100, 100, 100}},
        {"a lasting step down, least steps",
         repeated({{130, 2}, {100, 6}}),
         {2, 1},
         {130, 130, 116, 101, 100, 100, 100, 100}},
        // Never taken unchanged; the rate walks towards them.
        {"readings of 240 and more",
         repeated({{200, 1}, {250, 4}}),
         {0, 1, 2, 0},
         {200, 213, 227, 242, 255}},
        {"readings of 20 and less",
         repeated({{40, 1}, {20, 4}}),
         {0, 2, 0, 1},
         {40, 24, 10, 23, 8}},
        {"a gap value is replaced like any outlier", {100, 101, N}, {1}, {100, 101, 115}},
        // Too few to judge: drawn as recorded rather than as zeros.
        {"two values", {100, 104}, {}, {100, 104}},
        {"one value", {100}, {}, {100}},
        {"no values", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedDraw script{c.draws, {}};
        const std::vector<double> filtered = filterHeartRate(c.values, script.draw());
        EXPECT_EQ(filtered, c.filtered);
        EXPECT_TRUE(script.answers.empty()) << "draws left over";
        for (const auto& [lo, hi] : script.asked) {
            EXPECT_EQ(lo, 0);
            EXPECT_EQ(hi, 2);
        }
    }
}

TEST(HeartRateFilter, EveryRandomStepStaysInItsRange) {
    // Up from 60 to 200 and down again, long enough for many steps each way.
    const std::vector<double> values = repeated({{60, 2}, {200, 14}, {60, 14}});
    for (int r = 0; r <= 2; ++r) {
        SCOPED_TRACE(r);
        const std::vector<double> filtered = filterHeartRate(values, [r](int, int) { return r; });
        ASSERT_EQ(filtered.size(), values.size());
        for (std::size_t j = 1; j < filtered.size(); ++j) {
            const double step = filtered[j] - filtered[j - 1];
            const double away = std::abs(values[j] - filtered[j - 1]);
            if (away < 15 || step == 0) {
                continue;  // taken as it is
            }
            if (step > 0 && filtered[j] != values[j]) {
                EXPECT_EQ(step, 13 + r) << j;
            } else if (step < 0 && filtered[j] != values[j]) {
                EXPECT_EQ(step, -16 + r) << j;
            }
        }
        EXPECT_EQ(filtered[15], 200);
        EXPECT_EQ(filtered.back(), 60);
    }
}

}  // namespace
}  // namespace lanewise::charts
