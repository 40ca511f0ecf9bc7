#include "platform/chartkit/ViewPort.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>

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

void ViewPort::setChartMetrics(const QString& metrics) {
    static const QRegularExpression plot(
        QStringLiteral("plot=(-?\\d+),(-?\\d+),(-?\\d+),(-?\\d+)"));
    const QRegularExpressionMatch m = plot.match(metrics);
    plot_ = m.hasMatch() ? QRect(m.captured(1).toInt(), m.captured(2).toInt(),
                                 m.captured(3).toInt(), m.captured(4).toInt())
                         : QRect();
}

bool ViewPort::validateViewPort() {
    const double before[4] = {left_, top_, width_, height_};
    auto fix = [](double& start, double& size, double narrowest) {
        if (!std::isfinite(size) || size > 1) {
            size = 1;
        }
        size = std::max(size, std::min(1.0, std::max(narrowest, 1e-12)));
        if (!std::isfinite(start)) {
            start = 0;
        }
        start = std::clamp(start, 0.0, 1.0 - size);
    };
    fix(left_, width_, zoomInWidthLimit_);
    fix(top_, height_, 0);
    return before[0] != left_ || before[1] != top_ || before[2] != width_ || before[3] != height_;
}

double ViewPort::fractionAt(int x) const {
    if (plot_.width() <= 0) {
        return left_ + width_ / 2;
    }
    const double along = std::clamp(double(x - plot_.x()) / plot_.width(), 0.0, 1.0);
    return left_ + along * width_;
}

bool ViewPort::zoomAt(int x, int y, double factor) {
    (void)y;
    if (!(factor > 0) || !std::isfinite(factor)) {
        return false;
    }
    const double at = fractionAt(x);
    const double along = width_ > 0 ? (at - left_) / width_ : 0.5;
    double width = width_ / factor;
    if (factor > 1) {
        width = std::max(width, std::min(width_, zoomInWidthLimit_));
    } else {
        width = std::min(width, std::max(width_, zoomOutWidthLimit_));
    }
    width = std::min(width, 1.0);
    const double before[2] = {left_, width_};
    width_ = width;
    left_ = at - along * width_;
    left_ = std::clamp(left_, 0.0, 1.0 - width_);
    return before[0] != left_ || before[1] != width_;
}

bool ViewPort::zoomTo(int x1, int y1, int x2, int y2) {
    (void)y1;
    (void)y2;
    const double a = fractionAt(std::min(x1, x2));
    const double b = fractionAt(std::max(x1, x2));
    double width = std::max(b - a, zoomInWidthLimit_);
    width = std::min(width, 1.0);
    const double before[2] = {left_, width_};
    width_ = width;
    left_ = std::clamp(a, 0.0, 1.0 - width_);
    return before[0] != left_ || before[1] != width_;
}

void ViewPort::startDrag() {
    dragLeft_ = left_;
    dragTop_ = top_;
}

bool ViewPort::dragTo(int dx, int dy) {
    (void)dy;
    if (plot_.width() <= 0) {
        return false;
    }
    const double before = left_;
    left_ = std::clamp(dragLeft_ - double(dx) / plot_.width() * width_, 0.0, 1.0 - width_);
    top_ = dragTop_;
    return before != left_;
}

void ViewPort::clearAllRanges() {
    plot_ = QRect();
}

}  // namespace lanewise::chartkit
