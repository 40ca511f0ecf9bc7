#pragma once
// The visible part of a zoomable chart, in fractions of the whole range: left and width
// across, top and height down (top 0 at the top). The charts zoom and scroll along x.

#include <QRect>
#include <QString>

namespace lanewise::chartkit {

class ViewPort {
public:
    void setViewPortLeft(double v) { left_ = v; }
    void setViewPortTop(double v) { top_ = v; }
    void setViewPortWidth(double v) { width_ = v; }
    void setViewPortHeight(double v) { height_ = v; }
    double getViewPortLeft() const { return left_; }
    double getViewPortTop() const { return top_; }
    double getViewPortWidth() const { return width_; }
    double getViewPortHeight() const { return height_; }
    // The narrowest width a zoom in reaches, and the widest a zoom out reaches.
    void setZoomInWidthLimit(double v) { zoomInWidthLimit_ = v; }
    void setZoomOutWidthLimit(double v) { zoomOutWidthLimit_ = v; }
    double getZoomInWidthLimit() const { return zoomInWidthLimit_; }
    double getZoomOutWidthLimit() const { return zoomOutWidthLimit_; }

    // The plot area of the chart shown, from the chart's metrics text.
    void setChartMetrics(const QString& metrics);
    QRect plotArea() const { return plot_; }

    // Keeps the view within the whole range and its width within the limits; a view wider
    // than the zoom-out limit is never narrowed to it.
    bool validateViewPort();
    bool canZoomIn() const { return width_ > zoomInWidthLimit_; }
    bool canZoomOut() const { return width_ < 1.0; }
    // Zooms by a factor (2 halves the width) about a chart pixel, which stays where it is.
    bool zoomAt(int x, int y, double factor);
    // Shows the part between two chart pixels across.
    bool zoomTo(int x1, int y1, int x2, int y2);
    void startDrag();
    // Moves by a drag of dx pixels since startDrag, a plot width being the view's width.
    bool dragTo(int dx, int dy);
    void clearAllRanges();

private:
    double fractionAt(int x) const;

    double left_ = 0;
    double top_ = 0;
    double width_ = 1;
    double height_ = 1;
    double zoomInWidthLimit_ = 0.01;
    double zoomOutWidthLimit_ = 1;
    QRect plot_;
    double dragLeft_ = 0;
    double dragTop_ = 0;
};

// The whole range, zoomable in to a thousandth of it and out to 0.8: where a chart's view
// starts and returns to when the chart is drawn again.
ViewPort wholeRangeViewPort();

}  // namespace lanewise::chartkit
