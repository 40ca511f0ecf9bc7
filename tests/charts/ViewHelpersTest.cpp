// The main window's small chart-view helpers: the cursor by the pointer and the keys, the tip
// text and where its box goes, and the data value at a pixel.
#include "charts/zoom/ViewHelpers.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

using chartkit::HotSpot;
using chartkit::ImageMapHandler;

// The rows fix which condition wins: a held button comes before the keys, the keys before the hot
// spots, and a point outside the window gets no cursor. The right and bottom edges count as
// inside, so x = 560 passes and 561 does not.
TEST(ViewHelpersTest, TheCursorByPointerAndKeys) {
    // The one hot spot covers pixels 50 to 59 both ways.
    ImageMapHandler map(std::vector<HotSpot>{{QRect(50, 50, 10, 10), "myurl", 1.0}});
    const QSize window(560, 400);
    struct Case {
        const char* name;
        bool mouseDown;
        QPoint at;
        bool option;
        bool shift;
        bool withMap;
        std::optional<ChartCursor> cursor;
    } const cases[] = {
        {"a button held", true, {10, 10}, true, false, true, std::nullopt},
        {"left of the window", false, {-1, 10}, false, false, true, std::nullopt},
        {"above the window", false, {10, -1}, false, false, true, std::nullopt},
        {"past the right edge", false, {561, 10}, false, false, true, std::nullopt},
        {"on the right edge", false, {560, 10}, false, false, true, ChartCursor::HandOpen},
        {"on the bottom edge", false, {10, 400}, false, false, true, ChartCursor::HandOpen},
        {"Option and Shift", false, {10, 10}, true, true, true, ChartCursor::MagnifyLarger},
        {"Shift", false, {10, 10}, false, true, true, ChartCursor::MagnifySmaller},
        {"over a hot spot", false, {55, 55}, false, false, true, ChartCursor::StandardPointer},
        {"beside the hot spots", false, {5, 5}, false, false, true, ChartCursor::HandOpen},
        {"without a map", false, {55, 55}, false, false, false, ChartCursor::HandOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The last case repeats the point over the hot spot with a null map, which must give the
        // open hand.
        EXPECT_EQ(
            cursorByKeys(c.mouseDown, c.at, window, c.option, c.shift, c.withMap ? &map : nullptr),
            c.cursor);
    }
}

TEST(ViewHelpersTest, TheTipTextTakesTheLabelAndTheValue) {
    // The kit's hot spots carry a value and no label parameter.
    ImageMapHandler map(
        std::vector<HotSpot>{{QRect(0, 0, 10, 10), "myurl", 1.0, "Set 2", 0, "Distance", 25.0}});
    // itemTipText is given no point, so the pointer's place is looked up first.
    ASSERT_GT(map.getHotSpot(5, 5), 0);
    // The text is the value alone, without decimals; "Set 2" does not appear.
    EXPECT_EQ(itemTipText(map), QStringLiteral("25"));
    ImageMapHandler none;
    EXPECT_EQ(itemTipText(none), QString());
}

// The box normally starts 10 pixels right of and below the pointer. From x = 490 it ends at 500 +
// 60 = 560 and just fits; from 500 it would end at 570, so it flips to 500 - 10 - 60 = 430.
// Downwards it needs 20 pixels: 380 + 20 fits, while 381 + 20 does not, giving 371 - 30 = 341.
TEST(ViewHelpersTest, TheTipBoxStaysInsideThePicture) {
    const QSize picture(560, 400);
    EXPECT_EQ(tipBoxAt({500, 100}, 60, picture), QPoint(430, 110));
    EXPECT_EQ(tipBoxAt({490, 100}, 60, picture), QPoint(500, 110));
    EXPECT_EQ(tipBoxAt({100, 370}, 60, picture), QPoint(110, 380));
    EXPECT_EQ(tipBoxAt({100, 371}, 60, picture), QPoint(110, 341));
}

// Across, 401 pixels make 400 steps, so pixel 500 is the maximum; down, the full height of 300 is
// used. Pixels count downwards, so the top row holds the largest y.
TEST(ViewHelpersTest, TheDataValueAtAPixel) {
    chartkit::XYChart chart(600, 400);
    chart.setPlotArea(100, 40, 401, 300);
    chart.xAxis().setLinearScale(0, 400);
    chart.yAxis().setLinearScale(0, 300);
    const double xLo = chart.xAxis().getMinValue();
    const double xHi = chart.xAxis().getMaxValue();
    const double yLo = chart.yAxis().getMinValue();
    const double yHi = chart.yAxis().getMaxValue();
    // With an empty range both ends would be equal and the checks below would prove little.
    ASSERT_LT(xLo, xHi);
    ASSERT_LT(yLo, yHi);
    EXPECT_DOUBLE_EQ(getXdata(&chart, 100), xLo);
    EXPECT_DOUBLE_EQ(getXdata(&chart, 100 + 400), xHi);
    EXPECT_DOUBLE_EQ(getYdata(&chart, 40), yHi);
    EXPECT_DOUBLE_EQ(getYdata(&chart, 340), yLo);
    EXPECT_EQ(getXdata(nullptr, 100), 0.0);
    EXPECT_EQ(getYdata(nullptr, 100), 0.0);
    // Plots too small to divide by, as a canvas without size lays them out.
    for (const QSize plot : {QSize(1, 0), QSize(0, 0), QSize(0, -1)}) {
        SCOPED_TRACE(::testing::Message() << plot.width() << "x" << plot.height());
        chart.setPlotArea(100, 40, plot.width(), plot.height());
        // For the plot one pixel wide, plain division would be 0 / 0 at the edge and 50 / 0
        // further in.
        EXPECT_EQ(getXdata(&chart, 100), 0.0);
        EXPECT_EQ(getXdata(&chart, 150), 0.0);
        EXPECT_EQ(getYdata(&chart, 40), 0.0);
        EXPECT_EQ(getYdata(&chart, 90), 0.0);
    }
}

}  // namespace
}  // namespace lanewise::charts
