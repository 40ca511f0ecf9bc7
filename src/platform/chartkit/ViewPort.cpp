/*
 * Keeps the visible part of a chart as fractions of the whole range and changes it by zooms and
 * drags given in chart pixels. Pixels become fractions through the plot area, so that has to be
 * set from the chart shown before a zoom or drag can follow the pointer. Across and down go
 * through the same arithmetic, each with its own limits and drag start. The methods that change
 * the view return whether it really changed, by comparing it with a copy taken first.
 */
#include "platform/chartkit/ViewPort.h"

#include "platform/Numbers.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lanewise::chartkit {

ViewPort wholeRangeViewPort() {
    ViewPort v;
    v.setViewPortHeight(1.0);
    v.setViewPortTop(0.0);
    v.setViewPortWidth(1.0);
    v.setViewPortLeft(0.0);
    v.setZoomInWidthLimit(0.001);
    v.setZoomOutWidthLimit(0.8);
    return v;
}

namespace {

// A direction that is none of the three constants is neither across nor down, so zooms and drags
// then leave the view alone.
bool across(int direction) {
    return direction == kDirectionHorizontal || direction == kDirectionHorizontalVertical;
}

bool down(int direction) {
    return direction == kDirectionVertical || direction == kDirectionHorizontalVertical;
}

// The fraction of the whole range under a pixel, the plot spanning from `first` over
// `pixels`; without a plot area, the middle of the view.
double fractionAt(double start, double size, int pixel, int first, int pixels) {
    if (pixels <= 0) {
        return start + size / 2;
    }
    // In doubles: a pixel far from the plot's start is still on its side of it.
    const double along = std::clamp((double(pixel) - double(first)) / pixels, 0.0, 1.0);
    // With a view from 0.2 of size 0.4 and a plot from pixel 50 over 400 pixels, pixel 150 is 0.25
    // along, thus 0.2 + 0.25 * 0.4 = 0.3.
    return start + along * size;
}

}  // namespace

void ViewPort::setChartMetrics(const QString& metrics) {
    static const QRegularExpression plot(
        QStringLiteral("plot=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)"));
    const QRegularExpressionMatch m = plot.match(metrics);
    // Text without a plot entry clears the area rather than leaving that of an earlier chart.
    if (!m.hasMatch()) {
        plot_ = QRect();
        return;
    }
    setPlotArea(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                m.captured(4).toInt());
}

void ViewPort::setPlotArea(const QRect& plot) {
    setPlotArea(plot.x(), plot.y(), plot.width(), plot.height());
}

void ViewPort::setPlotArea(int x, int y, int width, int height) {
    // A side whose far edge, or whose size as a rectangle counts it, would pass the pixel
    // range is cut at the range's end (a rectangle adds the size to its start first).
    const auto side = [](int start, int size) {
        // Worked out in 64 bits, as the sums could overflow an int. A start of 2147483000 with a
        // size of 1000 is cut to 2147483647 - 2147483000 = 647.
        const std::int64_t from = start;
        const std::int64_t least =
            std::max(std::int64_t{INT32_MIN} + 1 - from, -std::int64_t{INT32_MAX});
        const std::int64_t most = std::int64_t{INT32_MAX} - from;
        return clampInt32(std::clamp<std::int64_t>(size, least, most));
    };
    plot_ = QRect(x, y, side(x, width), side(y, height));
}

bool ViewPort::validateViewPort() {
    const double before[4] = {left_, top_, width_, height_};
    // The size is settled before the start, whose range depends on it: left 0.9 with width 0.3
    // becomes left 0.7.
    auto fix = [](double& start, double& size, double narrowest) {
        if (!std::isfinite(size) || size > 1) {
            size = 1;
        }
        // The small floor keeps the size above zero even with a limit of 0, as zoomAt divides by
        // it; a limit above 1 counts as 1.
        size = std::max(size, std::min(1.0, std::max(narrowest, 1e-12)));
        if (!std::isfinite(start)) {
            start = 0;
        }
        start = std::clamp(start, 0.0, 1.0 - size);
    };
    fix(left_, width_, x_.zoomInLimit);
    fix(top_, height_, y_.zoomInLimit);
    return before[0] != left_ || before[1] != top_ || before[2] != width_ || before[3] != height_;
}

bool ViewPort::canZoomIn(int direction) const {
    return (across(direction) && width_ > x_.zoomInLimit) ||
           (down(direction) && height_ > y_.zoomInLimit);
}

bool ViewPort::canZoomOut(int direction) const {
    return (across(direction) && width_ < 1.0) || (down(direction) && height_ < 1.0);
}

bool ViewPort::zoomAt(int direction, int x, int y, double factor) {
    // Written as a negation so that NaN is turned away too.
    if (!(factor > 0) || !std::isfinite(factor)) {
        return false;
    }
    auto zoom = [factor](double& start, double& size, const Side& side, double at) {
        // How far along the view the fixed point lies; the new start is chosen to keep this share.
        const double along = size > 0 ? (at - start) / size : 0.5;
        double next = size / factor;
        if (factor > 1) {
            // The limit stops a zoom in but never widens a view already narrower than it: 0.0005
            // with a limit of 0.001 stays 0.0005. Likewise below, a whole view of 1.0 zoomed out
            // with a limit of 0.8 stays 1.0.
            next = std::max(next, std::min(size, side.zoomInLimit));
        } else {
            next = std::min(next, std::max(size, side.zoomOutLimit));
        }
        next = std::min(next, 1.0);
        // At a limit the view stays where it is rather than creep by rounding.
        if (next != size) {
            size = next;
            // Zooming by 2 about 0.3 in a view from 0.2 of size 0.4 gives size 0.2 and start 0.3 -
            // 0.25 * 0.2 = 0.25. At the ends of the range the clamp wins, and the point under the
            // pixel shifts.
            start = std::clamp(at - along * size, 0.0, 1.0 - size);
        }
    };
    const double before[4] = {left_, top_, width_, height_};
    if (across(direction)) {
        zoom(left_, width_, x_, fractionAt(left_, width_, x, plot_.x(), plot_.width()));
    }
    if (down(direction)) {
        zoom(top_, height_, y_, fractionAt(top_, height_, y, plot_.y(), plot_.height()));
    }
    return before[0] != left_ || before[1] != top_ || before[2] != width_ || before[3] != height_;
}

bool ViewPort::zoomTo(int direction, int x1, int y1, int x2, int y2) {
    auto zoom = [](double& start, double& size, const Side& side, double a, double b) {
        // A part narrower than the zoom-in limit is widened from its start: 0.5 to 0.502 with a
        // limit of 0.01 shows 0.5 to 0.51. The zoom-out limit plays no part here.
        size = std::min(std::max(b - a, side.zoomInLimit), 1.0);
        start = std::clamp(a, 0.0, 1.0 - size);
    };
    const double before[4] = {left_, top_, width_, height_};
    if (across(direction)) {
        // The smaller pixel comes first, so the two corners may be given in any order.
        const double a = fractionAt(left_, width_, std::min(x1, x2), plot_.x(), plot_.width());
        const double b = fractionAt(left_, width_, std::max(x1, x2), plot_.x(), plot_.width());
        zoom(left_, width_, x_, a, b);
    }
    if (down(direction)) {
        const double a = fractionAt(top_, height_, std::min(y1, y2), plot_.y(), plot_.height());
        const double b = fractionAt(top_, height_, std::max(y1, y2), plot_.y(), plot_.height());
        zoom(top_, height_, y_, a, b);
    }
    return before[0] != left_ || before[1] != top_ || before[2] != width_ || before[3] != height_;
}

// dragTo counts from this start and not from the current view, so each call takes the whole
// movement so far and rounding does not add up.
void ViewPort::startDrag() {
    x_.dragStart = left_;
    y_.dragStart = top_;
}

bool ViewPort::dragTo(int direction, int dx, int dy) {
    // Dragging the picture right (down) brings earlier (higher) parts into view.
    auto drag = [](double& start, double size, const Side& side, int moved, int pixels) {
        if (pixels > 0) {
            // From a start of 0.5 with size 0.2, 100 pixels to the right on a plot of 400 give 0.5
            // - 0.25 * 0.2 = 0.45. The size must be at most 1 for the clamp's bounds to be in
            // order.
            start = std::clamp(side.dragStart - double(moved) / pixels * size, 0.0, 1.0 - size);
        }
    };
    const double before[2] = {left_, top_};
    if (across(direction)) {
        drag(left_, width_, x_, dx, plot_.width());
    }
    if (down(direction)) {
        drag(top_, height_, y_, dy, plot_.height());
    }
    return before[0] != left_ || before[1] != top_;
}

void ViewPort::clearAllRanges() {}

}  // namespace lanewise::chartkit
