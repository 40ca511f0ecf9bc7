// The view port's arithmetic: zoom about a point, drag, limits, across, down and both.
#include "platform/chartkit/ViewPort.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace lanewise::chartkit {
namespace {

// Gives a test its own copy of the whole-range view over a plot of 400 x 200 pixels at (100, 40).
// Across, a pixel becomes a share of the plot as (x - 100) / 400, so x 200 is 0.25; down it is (y
// - 40) / 200, so y 90 is 0.25. The expected numbers below rest on these two sums.
ViewPort fresh() {
    ViewPort v = wholeRangeViewPort();
    v.setChartMetrics(QStringLiteral("plot=100,40,400,200;x=0,10"));
    return v;
}

TEST(KitViewPort, MetricsGiveThePlotArea) {
    EXPECT_EQ(fresh().plotArea(), QRect(100, 40, 400, 200));
    ViewPort v;
    // Text with no plot entry in it leaves a null rectangle, the state in which there is no plot
    // side to divide by.
    v.setChartMetrics(QStringLiteral("nonsense"));
    EXPECT_TRUE(v.plotArea().isNull());
}

TEST(KitViewPort, ZoomAtKeepsThePointUnderThePointer) {
    // Both edges of the plot, a quarter across, and 333, whose share of 0.5825 has no exact binary
    // form.
    const int xs[] = {100, 200, 333, 500};
    for (int x : xs) {
        ViewPort v = fresh();
        // The place in the whole range under pixel x is left + share * width. For x 200 it is 0.25
        // before the zoom; afterwards left is 0.125 and width 0.5, and 0.125 + 0.25 * 0.5 is 0.25
        // again.
        const double before = v.getViewPortLeft() + (x - 100) / 400.0 * v.getViewPortWidth();
        ASSERT_TRUE(v.zoomAt(kDirectionHorizontal, x, 100, 2));
        EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.5);
        const double after = v.getViewPortLeft() + (x - 100) / 400.0 * v.getViewPortWidth();
        EXPECT_NEAR(after, before, 1e-12) << x;
    }
}

TEST(KitViewPort, ZoomStopsAtTheLimits) {
    ViewPort v = fresh();
    // Ten halvings of a width of 1 would give 1/1024, just below 0.001, so the tenth call meets
    // the limit and the rest have to leave the width there.
    for (int i = 0; i < 20; ++i) {
        v.zoomAt(kDirectionHorizontal, 300, 100, 2);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.001);
    EXPECT_FALSE(v.canZoomIn(kDirectionHorizontal));
    // A factor of 0.5 doubles the width. From 0.001 nine calls reach 0.512; the tenth would give
    // 1.024 and stops at the zoom-out limit of 0.8, which is less than the whole range the view
    // began with.
    for (int i = 0; i < 20; ++i) {
        v.zoomAt(kDirectionHorizontal, 300, 100, 0.5);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.8);
    EXPECT_TRUE(v.canZoomIn(kDirectionHorizontal));
}

TEST(KitViewPort, DragMovesByThePlotWidthAndIsClamped) {
    ViewPort v = fresh();
    v.setViewPortWidth(0.25);
    v.setViewPortLeft(0.5);
    // Fixes the view that the offsets given to dragTo are counted from; the three drags below all
    // start at a left of 0.5.
    v.startDrag();
    EXPECT_TRUE(
        v.dragTo(kDirectionHorizontal, -200, 0));  // half a plot width leftwards shows later data
    // The offset is scaled by the visible width: -200 / 400 * 0.25 is -0.125, and left moves
    // against the pointer, from 0.5 to 0.625.
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.625);
    v.dragTo(kDirectionHorizontal, -4000, 0);
    // Ten plot widths would move left by 2.5. It stops at 1 - 0.25, where the view's right end
    // meets the end of the range, and the width is not squeezed.
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.75);
    v.dragTo(kDirectionHorizontal, 4000, 0);
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.0);
}

TEST(KitViewPort, ZoomToShowsTheDraggedSpan) {
    ViewPort v = fresh();
    // The corners come right to left: x 300 is 0.5 and x 200 is 0.25, so the smaller becomes left
    // and the difference the width. The y values play no part in this direction.
    ASSERT_TRUE(v.zoomTo(kDirectionHorizontal, 300, 50, 200, 90));
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.25);
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.25);
}

TEST(KitViewPort, ValidateClampsButKeepsAFullView) {
    ViewPort full = fresh();
    // The result tells whether anything had to be corrected. A width of 1 is above the zoom-out
    // limit of 0.8, yet it must stand, or checking an untouched chart would zoom it.
    EXPECT_FALSE(full.validateViewPort());
    EXPECT_EQ(full.getViewPortWidth(), 1.0);

    ViewPort v = fresh();
    // Left 0.9 with width 0.3 would end at 1.2. The width is kept and left gives way, to 1 - 0.3 =
    // 0.7. Down, a height of 2 is cut to 1, which leaves 0 as the one possible top.
    v.setViewPortLeft(0.9);
    v.setViewPortWidth(0.3);
    v.setViewPortTop(-1);
    v.setViewPortHeight(2);
    EXPECT_TRUE(v.validateViewPort());
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.7);
    EXPECT_DOUBLE_EQ(v.getViewPortTop(), 0.0);
    EXPECT_DOUBLE_EQ(v.getViewPortHeight(), 1.0);
    v.setViewPortWidth(0.00001);
    v.validateViewPort();
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.001);
}

TEST(KitViewPort, WithoutAPlotAreaNothingDivides) {
    ViewPort v;
    v.startDrag();
    EXPECT_FALSE(v.dragTo(kDirectionHorizontal, 50, 0));
    // With no plot the pointer has no share, so x 50 is ignored and the zoom is about the middle:
    // 0.5 - 0.5 / 2 gives a left of 0.25.
    EXPECT_TRUE(v.zoomAt(kDirectionHorizontal, 50, 0, 2));
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.25);
}

// The view after a call: left, width, top, height.
struct View {
    // Shares of the whole range, from 0 to 1. The case tables fill these by position, so the order
    // of the members matters.
    double left, width, top, height;
};

// Allows 1e-12 because shares such as 0.2 or 0.05 are not exact in binary. It uses EXPECT, so one
// failing case reports each side that is wrong, with the case's name.
void expectView(const ViewPort& v, const View& want, const char* name) {
    EXPECT_NEAR(v.getViewPortLeft(), want.left, 1e-12) << name;
    EXPECT_NEAR(v.getViewPortWidth(), want.width, 1e-12) << name;
    EXPECT_NEAR(v.getViewPortTop(), want.top, 1e-12) << name;
    EXPECT_NEAR(v.getViewPortHeight(), want.height, 1e-12) << name;
}

// A view a quarter wide and a quarter high, starting half way across and down.
ViewPort quarter() {
    // Both sides run from 0.5 to 0.75, which leaves room to move either way. Left is set while the
    // width is still 1, so this relies on the setters not pulling left back at once.
    ViewPort v = fresh();
    v.setViewPortLeft(0.5);
    v.setViewPortWidth(0.25);
    v.setViewPortTop(0.5);
    v.setViewPortHeight(0.25);
    return v;
}

TEST(KitViewPort, EachDirectionZoomsItsOwnSides) {
    // The plot spans x 100..500 and y 40..240: (200, 90) lies a quarter across and down.
    const struct {
        const char* name;
        ViewPort start;
        int direction;
        int x, y;
        // Above 1 narrows the view, below 1 widens it.
        double factor;
        bool changed;
        View want;
    } cases[] = {
        {"across", fresh(), kDirectionHorizontal, 200, 90, 2, true, {0.125, 0.5, 0, 1}},
        {"down", fresh(), kDirectionVertical, 200, 90, 2, true, {0, 1, 0.125, 0.5}},
        {"both", fresh(), kDirectionHorizontalVertical, 200, 90, 2, true, {0.125, 0.5, 0.125, 0.5}},
        {"both, within a zoomed view",
         quarter(),
         kDirectionHorizontalVertical,
         300,
         140,
         2,
         true,
         {0.5625, 0.125, 0.5625, 0.125}},
        {"both out, each to its zoom-out limit",
         quarter(),
         kDirectionHorizontalVertical,
         300,
         140,
         0.1,
         true,
         {0.2, 0.8, 0, 1}},
        {"out of a whole view",
         fresh(),
         kDirectionHorizontalVertical,
         300,
         140,
         0.5,
         false,
         {0, 1, 0, 1}},
        {"an unknown direction", fresh(), 3, 200, 90, 2, false, {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        // Works on a copy, as the table is const. In the zoomed view x 300 is half way, at 0.5 +
        // 0.5 * 0.25 = 0.625; the width halves to 0.125 and left becomes 0.625 - 0.0625 = 0.5625.
        // Zoomed out by 0.1, the width stops at 0.8, left would be 0.225, and it is moved to 0.2
        // to end at 1.
        ViewPort v = c.start;
        // Zooming out of a whole view returns false: the width of 1 is already past the limit of
        // 0.8 and must not shrink to it.
        EXPECT_EQ(v.zoomAt(c.direction, c.x, c.y, c.factor), c.changed) << c.name;
        expectView(v, c.want, c.name);
    }
}

TEST(KitViewPort, ZoomingInBothDirectionsStopsAtEachLimit) {
    ViewPort v = fresh();
    v.setZoomInHeightLimit(0.1);
    v.setZoomOutHeightLimit(0.9);
    EXPECT_EQ(v.getZoomInHeightLimit(), 0.1);
    EXPECT_EQ(v.getZoomOutHeightLimit(), 0.9);
    // Three halvings: the height stops at its limit while the width goes on.
    for (int i = 0; i < 4; ++i) {
        // The height goes 0.5, 0.25, 0.125 and then 0.1, where a fourth halving would have given
        // 0.0625, as the width has.
        v.zoomAt(kDirectionHorizontalVertical, 300, 140, 2);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.0625);
    EXPECT_DOUBLE_EQ(v.getViewPortHeight(), 0.1);
    EXPECT_TRUE(v.canZoomIn(kDirectionHorizontal));
    EXPECT_FALSE(v.canZoomIn(kDirectionVertical));
    // For both directions together, one side with room left is enough.
    EXPECT_TRUE(v.canZoomIn(kDirectionHorizontalVertical));
    for (int i = 0; i < 20; ++i) {
        v.zoomAt(kDirectionHorizontalVertical, 300, 140, 2);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.001);
    EXPECT_FALSE(v.canZoomIn(kDirectionHorizontalVertical));
    // False comes back once neither side can change, here with the width at 0.001 and the height
    // at 0.1.
    EXPECT_FALSE(v.zoomAt(kDirectionHorizontalVertical, 300, 140, 2));
    EXPECT_TRUE(v.canZoomOut(kDirectionVertical));
    for (int i = 0; i < 20; ++i) {
        // The height doubles to 0.2, 0.4 and 0.8, then stops at 0.9, long before the width arrives
        // at 0.8.
        v.zoomAt(kDirectionHorizontalVertical, 300, 140, 0.5);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.8);
    EXPECT_DOUBLE_EQ(v.getViewPortHeight(), 0.9);
    // The view stays within the whole range about the point zoomed at.
    EXPECT_GE(v.getViewPortTop(), 0.0);
    EXPECT_LE(v.getViewPortTop() + v.getViewPortHeight(), 1.0);
}

TEST(KitViewPort, TheKitsHeightLimitsStandWhereNoneIsSet) {
    const ViewPort v = wholeRangeViewPort();
    EXPECT_EQ(v.getZoomInHeightLimit(), 0.01);
    EXPECT_EQ(v.getZoomOutHeightLimit(), 1.0);
    // A whole view has no way out in either direction: its width of 1 is above 0.8 and its height
    // of 1 equals the limit.
    EXPECT_FALSE(v.canZoomOut(kDirectionHorizontalVertical));
}

TEST(KitViewPort, ZoomToShowsTheRectangleInEachDirection) {
    // x 300 and 200 are a half and a quarter across; y 50 and 90 a twentieth and a quarter down.
    const struct {
        const char* name;
        ViewPort start;
        int direction;
        int x1, y1, x2, y2;
        View want;
    } cases[] = {
        {"across", fresh(), kDirectionHorizontal, 300, 50, 200, 90, {0.25, 0.25, 0, 1}},
        {"down", fresh(), kDirectionVertical, 300, 50, 200, 90, {0, 1, 0.05, 0.2}},
        {"both", fresh(), kDirectionHorizontalVertical, 300, 50, 200, 90, {0.25, 0.25, 0.05, 0.2}},
        {"both, corners swapped",
         fresh(),
         kDirectionHorizontalVertical,
         200,
         90,
         300,
         50,
         {0.25, 0.25, 0.05, 0.2}},
        {"within a zoomed view",
         quarter(),
         kDirectionHorizontalVertical,
         100,
         40,
         300,
         140,
         {0.5, 0.125, 0.5, 0.125}},
        {"a flat band takes the zoom-in height",
         fresh(),
         kDirectionHorizontalVertical,
         200,
         90,
         300,
         90,
         {0.25, 0.25, 0.25, 0.01}},
        {"beyond the plot is its edge",
         fresh(),
         kDirectionHorizontalVertical,
         0,
         0,
         700,
         500,
         {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        ViewPort v = c.start;
        // Pixels are first held to the plot, so 0 and 700 count as 100 and 500. Inside a zoomed
        // view the shares apply to the visible part: 0 to 0.5 of a width of 0.25 gives 0.125. A
        // band with no height would give a view of height 0, so the zoom-in limit of 0.01 takes
        // its place.
        v.zoomTo(c.direction, c.x1, c.y1, c.x2, c.y2);
        expectView(v, c.want, c.name);
    }
}

TEST(KitViewPort, DragMovesEachDirectionByItsPlotSide) {
    const struct {
        const char* name;
        int direction;
        int dx, dy;
        // False where the drag has no part in the chosen direction, such as 300 pixels sideways
        // when only down is moved.
        bool changed;
        double left, top;
    } cases[] = {
        {"across", kDirectionHorizontal, -200, -100, true, 0.625, 0.5},
        {"down", kDirectionVertical, -200, -100, true, 0.5, 0.625},
        {"both", kDirectionHorizontalVertical, -200, -100, true, 0.625, 0.625},
        {"both, to the far corner", kDirectionHorizontalVertical, -4000, -4000, true, 0.75, 0.75},
        {"both, back to the start", kDirectionHorizontalVertical, 4000, 4000, true, 0, 0},
        {"down only, a sideways drag", kDirectionVertical, 300, 0, false, 0.5, 0.5},
        {"no movement", kDirectionHorizontalVertical, 0, 0, false, 0.5, 0.5},
    };
    for (const auto& c : cases) {
        ViewPort v = quarter();
        v.startDrag();
        // Each direction divides by its own plot side: -200 / 400 across and -100 / 200 down are
        // both half a plot, and half of 0.25 moves the view by 0.125.
        EXPECT_EQ(v.dragTo(c.direction, c.dx, c.dy), c.changed) << c.name;
        expectView(v, {c.left, 0.25, c.top, 0.25}, c.name);
    }
    // The offset counts from the start of the drag, however many moves came between.
    ViewPort v = quarter();
    v.startDrag();
    v.dragTo(kDirectionHorizontalVertical, -200, -100);
    // Counted from the start, -100 pixels give 0.5 + 0.0625 = 0.5625. Added to the first move they
    // would make -300 and a left of 0.6875.
    v.dragTo(kDirectionHorizontalVertical, -100, -50);
    expectView(v, {0.5625, 0.25, 0.5625, 0.25}, "second move");
}

TEST(KitViewPort, ValidateKeepsTheHeightWithinItsZoomInLimit) {
    ViewPort v = fresh();
    v.setZoomInHeightLimit(0.05);
    // The height has to be settled before the top. With a height of 0.001 a top of 0.99 still
    // fits; once the height is raised to 0.05 the view would end at 1.04, so the top moves to
    // 0.95.
    v.setViewPortTop(0.99);
    v.setViewPortHeight(0.001);
    EXPECT_TRUE(v.validateViewPort());
    EXPECT_DOUBLE_EQ(v.getViewPortHeight(), 0.05);
    EXPECT_DOUBLE_EQ(v.getViewPortTop(), 0.95);
}

TEST(KitViewPort, WithoutAPlotAreaBothDirectionsZoomAboutTheMiddle) {
    ViewPort v;
    EXPECT_TRUE(v.zoomAt(kDirectionHorizontalVertical, 50, 0, 2));
    expectView(v, {0.25, 0.5, 0.25, 0.5}, "no plot");
    v.startDrag();
    EXPECT_FALSE(v.dragTo(kDirectionHorizontalVertical, 50, 50));
}

TEST(KitViewPort, PixelsAndPlotsAtTheEndsOfTheRangeKeepTheirSide) {
    // Pointers and plot areas no mouse makes: the pointer's side of the plot decides, a plot
    // reaching past the pixel range ends at it.
    const struct {
        const char* name;
        const char* metrics;
        QRect plot;
        // Chooses the call: zoomTo from x1 to x2, or zoomAt x1 by a factor of 2, which leaves x2
        // unused.
        bool zoomTo;
        int x1, x2;
        View want;
    } cases[] = {
        {"zoom at the far right of a plot left of the canvas",
         "plot=-100,0,400,200",
         QRect(-100, 0, 400, 200),
         false,
         INT_MAX,
         0,
         {0.5, 0.5, 0, 1}},
        {"zoom at the far left",
         "plot=100,0,400,200",
         QRect(100, 0, 400, 200),
         false,
         INT_MIN,
         0,
         {0, 0.5, 0, 1}},
        {"zoom to the whole pixel range",
         "plot=100,0,400,200",
         QRect(100, 0, 400, 200),
         true,
         INT_MIN,
         INT_MAX,
         {0, 1, 0, 1}},
        {"a plot reaching past the range",
         "plot=2147483000,0,1000,100",
         QRect(2147483000, 0, 647, 100),
         false,
         INT_MAX,
         0,
         {0.5, 0.5, 0, 1}},
        {"a plot as wide as the range",
         "plot=-2147483648,0,2147483647,100",
         QRect(INT_MIN, 0, INT_MAX, 100),
         true,
         INT_MIN,
         INT_MAX,
         {0, 1, 0, 1}},
    };
    for (const auto& c : cases) {
        ViewPort v = wholeRangeViewPort();
        v.setChartMetrics(QString::fromLatin1(c.metrics));
        // A plot from 2147483000 with a width of 1000 would end past INT_MAX, 2147483647, so 647
        // pixels of it remain.
        EXPECT_EQ(v.plotArea(), c.plot) << c.name;
        // The plot area given as a layout holds it, not as text, is taken alike.
        ViewPort given = wholeRangeViewPort();
        given.setPlotArea(c.plot);
        EXPECT_EQ(given.plotArea(), c.plot) << c.name;
        if (c.zoomTo) {
            v.zoomTo(kDirectionHorizontal, c.x1, 0, c.x2, 0);
        } else {
            // INT_MAX less a plot left of -100 does not fit an int. A wrapped difference would put
            // the pointer on the other side of the plot and give a left of 0 instead of 0.5.
            v.zoomAt(kDirectionHorizontal, c.x1, 0, 2);
        }
        expectView(v, c.want, c.name);
    }
}

TEST(KitViewPort, AnyNumberLeavesTheViewFiniteAndWithinTheWholeRange) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero and the tiny values make a quotient overflow, the huge ones a product, and a NaN fails
    // each ordinary comparison, so a clamp written with plain less-than tests can let it through.
    const double numbers[] = {nan, kInf, -kInf, 0, -0.5, 1e-308, 4.9e-324, 1e308, -1e308};
    const auto inside = [](const ViewPort& v, const char* what, double n) {
        for (const auto& [start, size] : {std::pair{v.getViewPortLeft(), v.getViewPortWidth()},
                                          std::pair{v.getViewPortTop(), v.getViewPortHeight()}}) {
            EXPECT_TRUE(std::isfinite(start) && std::isfinite(size)) << what << " " << n;
            EXPECT_GE(start, 0.0) << what << " " << n;
            EXPECT_GE(size, 0.0) << what << " " << n;
            // No tolerance here: even a rounding error must not carry the end of the view past 1.
            EXPECT_LE(start + size, 1.0) << what << " " << n;
        }
    };
    for (double n : numbers) {
        ViewPort zoomed = quarter();
        zoomed.zoomAt(kDirectionHorizontalVertical, 300, 140, n);
        inside(zoomed, "a zoom by it", n);
        ViewPort set = quarter();
        set.setViewPortLeft(n);
        set.setViewPortWidth(n);
        set.setViewPortTop(n);
        // The height takes the opposite sign, so that a negative number also tries a positive
        // size: -0.5 sets a height of 0.5.
        set.setViewPortHeight(-n);
        set.validateViewPort();
        inside(set, "a view set to it", n);
        ViewPort limited = quarter();
        // Zoom-in and zoom-out limits get the same number, which leaves no span between them even
        // where the number itself is usable.
        limited.setZoomInWidthLimit(n);
        limited.setZoomOutWidthLimit(n);
        limited.setZoomInHeightLimit(-n);
        limited.setZoomOutHeightLimit(-n);
        for (double factor : {2.0, 0.5, 1e300, 1e-300}) {
            // The view is carried on from one factor to the next, so each starts from whatever the
            // one before left.
            limited.zoomAt(kDirectionHorizontalVertical, 300, 140, factor);
            limited.zoomTo(kDirectionHorizontalVertical, 150, 60, 160, 61);
            limited.validateViewPort();
            inside(limited, "limits of it", n);
        }
    }
}

}  // namespace
}  // namespace lanewise::chartkit
