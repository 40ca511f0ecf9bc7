/*
 * Picks a cursor, builds and places a tip, and turns a pixel into an axis value. The functions
 * keep nothing between calls; itemTipText depends on the map's current hot spot, which an earlier
 * getHotSpot call selects.
 */
#include "charts/zoom/ViewHelpers.h"

namespace lanewise::charts {

std::optional<ChartCursor> cursorByKeys(bool isMouseDown, QPoint pointer, QSize window, bool option,
                                        bool shift, chartkit::ImageMapHandler* map) {
    if (isMouseDown) {
        return std::nullopt;
    }
    if (pointer.x() < 0 || pointer.y() < 0 || pointer.x() > window.width() ||
        pointer.y() > window.height()) {
        return std::nullopt;
    }
    // Tested before Shift, so holding both keys zooms in.
    if (option) {
        return ChartCursor::MagnifyLarger;
    }
    if (shift) {
        return ChartCursor::MagnifySmaller;
    }
    // Without a map the spot counts as 0, which gives the open hand.
    const int spot = map ? map->getHotSpot(pointer.x(), pointer.y()) : 0;
    return spot > 0 ? ChartCursor::StandardPointer : ChartCursor::HandOpen;
}

QString itemTipText(const chartkit::ImageMapHandler& map) {
    QString value;
    QString label;
    QString name = map.getKey(0);
    for (int i = 0;; ++i) {
        if (name == QLatin1String("value")) {
            value = map.getValue(i);
        } else if (name == QLatin1String("label")) {
            label = map.getValue(i);
        }
        name = map.getKey(i + 1);
        if (name.isEmpty()) {
            break;
        }
    }
    return label.isEmpty() ? value : label + QStringLiteral(": ") + value;
}

QPoint tipBoxAt(QPoint point, int width, QSize picture) {
    // In a picture 200 wide, a box 60 wide for x 180 would run from 190 to 250, so it starts at
    // 110 instead.
    int bx = point.x() + 10;
    if (bx + width > picture.width()) {
        bx = point.x() - 10 - width;
    }
    int by = point.y() + 10;
    if (by + kTipBoxHeight > picture.height()) {
        by = point.y() - 30;
    }
    return {bx, by};
}

double getXdata(const chartkit::XYChart* chart, int x) {
    if (!chart) {
        return 0;
    }
    const chartkit::PlotArea& plot = chart->getPlotArea();
    const chartkit::Axis& axis = chart->xAxis();
    // A plot of one pixel or none has no scale: dividing by its width less one would mirror it.
    if (plot.width <= 1) {
        return 0;
    }
    const double lo = axis.getMinValue();
    // With the plot at x 50, 101 wide, and an axis from 0 to 200, pixel 100 gives 50 * 200 / 100 =
    // 100.
    return lo + double(x - plot.x) * (axis.getMaxValue() - lo) / double(plot.width - 1);
}

double getYdata(const chartkit::XYChart* chart, int y) {
    if (!chart) {
        return 0;
    }
    const chartkit::PlotArea& plot = chart->getPlotArea();
    const chartkit::Axis& axis = chart->yAxis();
    if (plot.height <= 0) {
        return 0;
    }
    const double lo = axis.getMinValue();
    // Pixel rows grow downward but values upward, so the distance is measured from the bottom
    // edge, plot.y + plot.height, where the result is lo.
    return lo + double(plot.height + plot.y - y) * (axis.getMaxValue() - lo) / double(plot.height);
}

}  // namespace lanewise::charts
