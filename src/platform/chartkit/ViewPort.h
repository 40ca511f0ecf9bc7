#pragma once
// The visible part of a zoomable chart, in fractions of the whole range: left and width
// across, top and height down (top 0 at the top). A zoom or drag moves it across, down or
// both, by the direction its caller gives.

#include <QRect>
#include <QString>

namespace lanewise::chartkit {

// The directions a view port zooms and scrolls in.
inline constexpr int kDirectionHorizontal = 0;
inline constexpr int kDirectionVertical = 1;
inline constexpr int kDirectionHorizontalVertical = 2;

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
    // The narrowest width (height) a zoom in reaches, and the widest (tallest) a zoom out
    // reaches.
    void setZoomInWidthLimit(double v) { x_.zoomInLimit = v; }
    void setZoomOutWidthLimit(double v) { x_.zoomOutLimit = v; }
    void setZoomInHeightLimit(double v) { y_.zoomInLimit = v; }
    void setZoomOutHeightLimit(double v) { y_.zoomOutLimit = v; }
    double getZoomInWidthLimit() const { return x_.zoomInLimit; }
    double getZoomOutWidthLimit() const { return x_.zoomOutLimit; }
    double getZoomInHeightLimit() const { return y_.zoomInLimit; }
    double getZoomOutHeightLimit() const { return y_.zoomOutLimit; }

    // The plot area of the chart shown, from the chart's metrics text.
    void setChartMetrics(const QString& metrics);
    // The same from the plot area itself, as the chart's layout holds it: what a chart shown
    // gives, with no text written and read back.
    void setPlotArea(const QRect& plot);
    QRect plotArea() const { return plot_; }

    // Keeps the view within the whole range and its width and height within the zoom-in
    // limits; a view larger than a zoom-out limit is never shrunk to it.
    bool validateViewPort();
    // Whether a zoom in the direction could still shrink the view: for both directions,
    // whether either side can.
    bool canZoomIn(int direction) const;
    bool canZoomOut(int direction) const;
    // Zooms by a factor (2 halves the size) about a chart pixel, which stays where it is.
    bool zoomAt(int direction, int x, int y, double factor);
    // Shows the part between two chart pixels.
    bool zoomTo(int direction, int x1, int y1, int x2, int y2);
    void startDrag();
    // Moves by a drag of dx, dy pixels since startDrag, a plot width (height) being the
    // view's width (height).
    bool dragTo(int direction, int dx, int dy);
    // Forgets the axis ranges a zoom was drawn with. This view port keeps none of its own, and
    // the plot area of the chart last drawn stays: the next zoom still works on that chart.
    void clearAllRanges();

private:
    void setPlotArea(int x, int y, int width, int height);

    // One direction's share of the view: where it starts, how much it shows, its limits.
    struct Side {
        double zoomInLimit = 0.01;
        double zoomOutLimit = 1;
        double dragStart = 0;
    };

    double left_ = 0;
    double top_ = 0;
    double width_ = 1;
    double height_ = 1;
    Side x_;
    Side y_;
    QRect plot_;
};

// The whole range, zoomable across in to a thousandth of it and out to 0.8: where a chart's
// view starts and returns to when the chart is drawn again. Down it keeps the kit's limits.
ViewPort wholeRangeViewPort();

}  // namespace lanewise::chartkit
