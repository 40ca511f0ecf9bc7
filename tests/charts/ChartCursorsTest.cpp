// The chart canvases' cursors: the drawn magnifiers, a plus only on the one that zooms in, and
// the system's hands and arrow for the rest.
#include "charts/zoom/ChartCursors.h"

#include <gtest/gtest.h>

namespace lanewise::charts {
namespace {

bool dark(const QColor& c) {
    return c.alpha() > 200 && c.lightness() < 60;
}

TEST(ChartCursorsTest, TheMagnifiersAreDrawnWithTheirSign) {
    const QImage larger = magnifierPicture(true).toImage();
    const QImage smaller = magnifierPicture(false).toImage();
    const QPoint lens = magnifierHotSpot();
    // Both have the minus stroke across the lens and the handle at the bottom right.
    for (const QImage& glass : {larger, smaller}) {
        EXPECT_TRUE(dark(glass.pixelColor(lens.x() - 2, lens.y())));
        EXPECT_GT(glass.pixelColor(19, 19).alpha(), 200);
        EXPECT_EQ(glass.pixelColor(1, 22).alpha(), 0);
    }
    // Only the zoom-in glass has the plus's upright stroke.
    EXPECT_TRUE(dark(larger.pixelColor(lens.x(), lens.y() - 2)));
    EXPECT_FALSE(dark(smaller.pixelColor(lens.x(), lens.y() - 2)));
}

TEST(ChartCursorsTest, EachCursorHasItsShape) {
    const std::pair<ChartCursor, Qt::CursorShape> cases[] = {
        {ChartCursor::StandardPointer, Qt::ArrowCursor},
        {ChartCursor::MagnifyLarger, Qt::BitmapCursor},
        {ChartCursor::MagnifySmaller, Qt::BitmapCursor},
        {ChartCursor::HandOpen, Qt::OpenHandCursor},
        {ChartCursor::HandClosed, Qt::ClosedHandCursor},
    };
    for (const auto& [cursor, shape] : cases) {
        EXPECT_EQ(chartCursor(cursor).shape(), shape);
    }
    EXPECT_EQ(chartCursor(ChartCursor::MagnifyLarger).hotSpot(), magnifierHotSpot());
}

}  // namespace
}  // namespace lanewise::charts
