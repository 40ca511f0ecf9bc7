// Colours, value labels and smoothing of the chart kit.
#include "platform/chartkit/Array.h"
#include "platform/chartkit/ChartColours.h"
#include "platform/chartkit/LabelFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lanewise::chartkit {
namespace {

struct ColourCase {
    Colour value;
    Colour fallback;
    std::uint32_t rgb;
    int alpha;
};

TEST(KitColours, ValuesResolveToDrawableColours) {
    const ColourCase cases[] = {
        {0x3366FF, kTransparent, 0x3366FF, 255},
        {0xFFF9FF01, kTransparent, 0xF9FF01, 0},  // the hidden data sets' colour
        {0x80CDCDCD, kTransparent, 0xCDCDCD, 0x7F},
        {0xEE001EFF, kTransparent, 0x001EFF, 0x11},
        {kTransparent, 0x123456, 0x000000, 0},
        {kBackgroundColor, kTransparent, 0xFFFFFF, 255},
        {kTextColor, kTransparent, 0x000000, 255},
        {-1, 0x0AB014, 0x0AB014, 255},
        {-1, -1, 0x000000, 0},
    };
    for (const ColourCase& c : cases) {
        const Rgba r = resolveColour(c.value, c.fallback);
        EXPECT_EQ(r.argb() & 0xFFFFFF, c.rgb) << std::hex << c.value;
        EXPECT_EQ(r.a, c.alpha) << std::hex << c.value;
    }
}

TEST(KitColours, DashColoursKeepTheirColourAndPattern) {
    const std::vector<DashColour> dashes = {{0xFF0000, {3, 2}}};
    const Rgba r = resolveColour(kDashColorBase, kTransparent, dashes);
    EXPECT_EQ(r.argb(), 0xFFFF0000u);
    EXPECT_EQ(r.dashes, (std::vector<int>{3, 2}));
    EXPECT_FALSE(resolveColour(kDashColorBase + 1, kTransparent, dashes).visible());
}

TEST(KitLabels, DurationsShowWholeHours) {
    const std::pair<double, const char*> cases[] = {
        {0, "0:00:00"},      {59, "0:00:59"},       {3900, "1:05:00"}, {86399, "23:59:59"},
        {90000, "25:00:00"}, {360000, "100:00:00"}, {61.6, "0:01:02"}, {-60, "-0:01:00"},
    };
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(durationText(seconds), QString::fromLatin1(text)) << seconds;
    }
    EXPECT_EQ(formatLabel(QStringLiteral("{value|h:nn:ss}"), 90000), QStringLiteral("25:00:00"));
}

TEST(KitLabels, NumbersCarryNoNoise) {
    const std::tuple<QString, double, int, const char*> cases[] = {
        {"", 0.1 + 0.2, 6, "0.3"},          {"", 1635.0000000000002, 6, "1635"},
        {"", 1234567.891, 2, "1234567.89"}, {"{value} m", 12, 0, "12 m"},
        {"{value|1}", 1.25, 0, "1.3"},      {"", -0.0, 2, "0"},
    };
    for (const auto& [format, value, decimals, text] : cases) {
        EXPECT_EQ(formatLabel(format, value, decimals), QString::fromLatin1(text))
            << format.toStdString() << " " << value;
    }
}

std::vector<double> zigzag(int n) {
    std::vector<double> v;
    for (int i = 0; i < n; ++i) {
        v.push_back(10 + (i % 2 ? 5 : -5) + i * 0.5);
    }
    return v;
}

TEST(KitLowess, FewerThanSixteenValuesComeBackUnchanged) {
    for (int n : {0, 1, 2, 3, 7, 15}) {
        const std::vector<double> v = zigzag(n);
        const std::vector<double> out = lowess(v, 0.25, 0);
        ASSERT_EQ(out.size(), v.size());
        for (int i = 0; i < n; ++i) {
            EXPECT_NEAR(out[i], v[i], 1e-9) << "n " << n << " i " << i;
        }
    }
}

TEST(KitLowess, SixteenValuesAndMoreAreSmoothed) {
    for (int n : {16, 40}) {
        const std::vector<double> v = zigzag(n);
        const std::vector<double> out = lowess(v, 0.25, 0);
        double moved = 0;
        for (int i = 0; i < n; ++i) {
            moved = std::max(moved, std::abs(out[i] - v[i]));
        }
        EXPECT_GT(moved, 1.0) << n;
    }
}

TEST(KitLowess, StraightLinesStayStraight) {
    std::vector<double> line;
    for (int i = 0; i < 30; ++i) {
        line.push_back(3 * i - 7);
    }
    const std::vector<double> out = lowess(line, 0.25, 0);
    for (int i = 0; i < 30; ++i) {
        EXPECT_NEAR(out[i], line[i], 1e-9);
    }
}

// Laps that all take 30 s give a speed of 120 at every lap: the curve is 120 exactly, not
// bent in its last digits at the ends, where a scale would make the bend fill the plot; a long
// log's too, fitted through the transforms.
TEST(KitLowess, AFlatSeriesComesBackExactlyFlat) {
    for (const int n : {16, 40, 360, 1000, 5000}) {
        for (const double value : {120.0, 1.7, 0.1, 33.333333333333336}) {
            for (const int iterations : {0, 2}) {
                const std::vector<double> out =
                    lowess(std::vector<double>(n, value), 0.25, iterations);
                ASSERT_EQ(out.size(), std::size_t(n));
                const auto [lo, hi] = std::minmax_element(out.begin(), out.end());
                EXPECT_EQ(*lo, value) << n << " of " << value;
                EXPECT_EQ(*hi, value) << n << " of " << value;
            }
        }
    }
}

TEST(KitLowess, LocalFitOfSixteenPointsIsTheWeightedLine) {
    // n = 16 gives windows of 4 points; at point 4 the window is 2..5 (a tie keeps the window
    // where it is), h = 2, the neighbours weigh (7/8)^3 and point 2, at h, nothing.
    std::vector<double> v(16, 0.0);
    v[5] = 8;
    const std::vector<double> out = lowess(v, 0.25, 0);
    const double w1 = std::pow(7.0 / 8.0, 3);
    const double sw = 1 + 2 * w1;
    const double mean = (3 * w1 + 4 + 5 * w1) / sw;
    const double spread =
        (w1 * (3 - mean) * (3 - mean) + (4 - mean) * (4 - mean) + w1 * (5 - mean) * (5 - mean)) /
        sw;
    const double slope = (4 - mean) / spread;
    const double expected = w1 / sw * (1 + slope * (5 - mean)) * 8;
    EXPECT_NEAR(out[4], expected, 1e-9);
}

TEST(KitLowess, MissingValuesStayAndTheRestIsOneSeries) {
    std::vector<double> v = zigzag(20);
    std::vector<double> gapped = v;
    gapped.insert(gapped.begin() + 7, kNoValue);
    gapped.insert(gapped.begin(), kNoValue);
    Array a(gapped);
    a.lowess(0.25, 0);
    const std::vector<double> plain = lowess(v, 0.25, 0);
    ASSERT_EQ(a.size(), 22);
    EXPECT_EQ(a.values()[0], kNoValue);
    EXPECT_EQ(a.values()[8], kNoValue);
    std::vector<double> rest;
    for (double x : a.values()) {
        if (x != kNoValue) {
            rest.push_back(x);
        }
    }
    ASSERT_EQ(rest.size(), plain.size());
    for (std::size_t i = 0; i < rest.size(); ++i) {
        EXPECT_NEAR(rest[i], plain[i], 1e-12);
    }
}

// Ten years of days with gaps of rest and a few outliers: fitted on many threads at once, every
// point is the value it has fitted one after another, where the windows slide and at the ends.
TEST(KitLowess, ALongSeriesFittedAtOnceIsTheSeriesFittedInTurn) {
    for (const int n : {1200, 3653, 4001}) {
        std::vector<double> days;
        for (int i = 0; i < n; ++i) {
            const double noise = double((i * 7919) % 113) / 11.0;
            days.push_back(i % 97 < 5 ? 0.0 : 1800 + 300 * std::sin(i / 60.0) + noise);
        }
        days[std::size_t(n / 3)] = 9000;
        for (const int iterations : {0, 2}) {
            const std::vector<double> inTurn = lowess(days, 0.25, iterations, 1);
            for (const int threads : {2, 5, 8}) {
                const std::vector<double> atOnce = lowess(days, 0.25, iterations, threads);
                ASSERT_EQ(atOnce.size(), inTurn.size());
                int differ = 0;
                for (std::size_t i = 0; i < inTurn.size(); ++i) {
                    differ += atOnce[i] != inTurn[i];
                }
                EXPECT_EQ(differ, 0)
                    << n << " days, " << iterations << " passes, " << threads << " threads";
            }
        }
    }
}

// A log's lengths, long enough for the transforms: where the window slides and at both ends,
// every point is fitted as the direct sums fit it, to within rounding, whatever the series'
// length, odd or even, and its window's, up to the whole series.
TEST(KitLowess, FitsByTransformsAreTheDirectFits) {
    struct Case {
        int n;
        double smoothness;
    };
    for (const Case c : {Case{2, 0.25}, Case{3, 1.0}, Case{17, 0.25}, Case{300, 0.5},
                         Case{1001, 0.25}, Case{1000, 1.0}, Case{4096, 0.1}, Case{9999, 0.25},
                         Case{20000, 0.25}, Case{20001, 0.03}}) {
        std::vector<double> lengths;
        for (int i = 0; i < c.n; ++i) {
            const double noise = double((i * 7919) % 113) / 7.0;
            lengths.push_back(150 + 25 * std::sin(i / 300.0) + noise + (i % 1000 < 40 ? 30 : 0));
        }
        const std::vector<double> direct = lowessDirect(lengths, c.smoothness, 0);
        const std::vector<double> transformed = lowessByTransforms(lengths, c.smoothness);
        ASSERT_EQ(transformed.size(), direct.size());
        double worst = 0;
        std::size_t at = 0;
        for (std::size_t i = 0; i < direct.size(); ++i) {
            if (std::abs(transformed[i] - direct[i]) > worst) {
                worst = std::abs(transformed[i] - direct[i]);
                at = i;
            }
        }
        // The values span some 80: rounding in the transforms' sums stays far below a digit
        // anyone sees.
        EXPECT_LT(worst, 1e-9) << c.n << " values, smoothness " << c.smoothness << ", at " << at;
    }
}

TEST(KitLowess, RobustnessPassesDampAnOutlier) {
    std::vector<double> v;
    for (int i = 0; i < 40; ++i) {
        v.push_back(i + (i % 2 ? 0.5 : -0.5));
    }
    v[20] = 200;
    const std::vector<double> once = lowess(v, 0.25, 0);
    const std::vector<double> robust = lowess(v, 0.25, 1);
    // The neighbours of the outlier come back close to their own line.
    for (int i : {17, 23}) {
        EXPECT_GT(std::abs(once[i] - i), 10) << i;
        EXPECT_LT(std::abs(robust[i] - i), 2) << i;
    }
}
}  // namespace
}  // namespace lanewise::chartkit
