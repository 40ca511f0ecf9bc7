/*
 * Divides each sample figure by its aim, then checks both meetsAim's verdict on that ratio and the
 * words aimWords makes of it, so the two cannot drift apart unnoticed. One parameterised body
 * serves the whole table, one test per row.
 */
#include "Aims.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>

namespace lanewise::bench {
namespace {

struct AimCase {
    const char* what;
    double figure;
    double aim;
    bool meets;
};

// GoogleTest finds this through the argument's namespace and prints the row's name instead of its
// raw bytes.
void PrintTo(const AimCase& c, std::ostream* out) {
    *out << c.what;
}

// A figure is held to its aim through its ratio, as every benchmark prints it.
class AimsTest : public ::testing::TestWithParam<AimCase> {};

TEST_P(AimsTest, SaysWhetherTheFigureMeetsItsAim) {
    const AimCase& c = GetParam();
    // The rows with a zero aim rely on IEEE division: 1.0 / 0.0 gives infinity and 0.0 / 0.0 gives
    // NaN, and both must count as a miss.
    const double ofAim = c.figure / c.aim;
    EXPECT_EQ(meetsAim(ofAim), c.meets) << c.what;
    EXPECT_EQ(std::string(aimWords(meetsAim(ofAim))), c.meets ? "meets its aim" : "misses its aim")
        << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Figures, AimsTest,
    ::testing::Values(AimCase{"well under", 0.5, 1.3, true},
                      AimCase{"nothing at all", 0.0, 2.0, true},
                      AimCase{"right at the aim", 1.3, 1.3, true},
                      AimCase{"right at an aim of a frame", 0.016, 0.016, true},
                      AimCase{"just over", std::nextafter(1.3, 2.0), 1.3, false},
                      AimCase{"the start's 1.79 against 1.3", 1.79, 1.3, false},
                      AimCase{"over an aim of nothing", 1.0, 0.0, false},
                      AimCase{"no figure over an aim of nothing", 0.0, 0.0, false},
                      AimCase{"no number", std::numeric_limits<double>::quiet_NaN(), 1.0, false}));

}  // namespace
}  // namespace lanewise::bench
