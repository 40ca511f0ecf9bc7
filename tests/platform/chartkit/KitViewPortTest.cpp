// The view port's arithmetic: zoom about a point, drag, limits.
#include "platform/chartkit/ViewPort.h"

#include <gtest/gtest.h>

namespace lanewise::chartkit {
namespace {

ViewPort fresh() {
    ViewPort v = wholeRangeViewPort();
    v.setChartMetrics(QStringLiteral("plot=100,40,400,200;x=0,10"));
    return v;
}

TEST(KitViewPort, MetricsGiveThePlotArea) {
    EXPECT_EQ(fresh().plotArea(), QRect(100, 40, 400, 200));
    ViewPort v;
    v.setChartMetrics(QStringLiteral("nonsense"));
    EXPECT_TRUE(v.plotArea().isNull());
}

TEST(KitViewPort, ZoomAtKeepsThePointUnderThePointer) {
    const int xs[] = {100, 200, 333, 500};
    for (int x : xs) {
        ViewPort v = fresh();
        const double before = v.getViewPortLeft() + (x - 100) / 400.0 * v.getViewPortWidth();
        ASSERT_TRUE(v.zoomAt(x, 100, 2));
        EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.5);
        const double after = v.getViewPortLeft() + (x - 100) / 400.0 * v.getViewPortWidth();
        EXPECT_NEAR(after, before, 1e-12) << x;
    }
}

TEST(KitViewPort, ZoomStopsAtTheLimits) {
    ViewPort v = fresh();
    for (int i = 0; i < 20; ++i) {
        v.zoomAt(300, 100, 2);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.001);
    EXPECT_FALSE(v.canZoomIn());
    for (int i = 0; i < 20; ++i) {
        v.zoomAt(300, 100, 0.5);
    }
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.8);
    EXPECT_TRUE(v.canZoomIn());
}

TEST(KitViewPort, DragMovesByThePlotWidthAndIsClamped) {
    ViewPort v = fresh();
    v.setViewPortWidth(0.25);
    v.setViewPortLeft(0.5);
    v.startDrag();
    EXPECT_TRUE(v.dragTo(-200, 0));  // half a plot width leftwards shows later data
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.625);
    v.dragTo(-4000, 0);
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.75);
    v.dragTo(4000, 0);
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.0);
}

TEST(KitViewPort, ZoomToShowsTheDraggedSpan) {
    ViewPort v = fresh();
    ASSERT_TRUE(v.zoomTo(300, 50, 200, 90));
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.25);
    EXPECT_DOUBLE_EQ(v.getViewPortWidth(), 0.25);
}

TEST(KitViewPort, ValidateClampsButKeepsAFullView) {
    ViewPort full = fresh();
    EXPECT_FALSE(full.validateViewPort());
    EXPECT_EQ(full.getViewPortWidth(), 1.0);

    ViewPort v = fresh();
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
    EXPECT_FALSE(v.dragTo(50, 0));
    EXPECT_TRUE(v.zoomAt(50, 0, 2));
    EXPECT_DOUBLE_EQ(v.getViewPortLeft(), 0.25);
}

}  // namespace
}  // namespace lanewise::chartkit
