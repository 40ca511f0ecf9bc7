#pragma once
// The description of an XY chart: size, background, plot area, axes with their zones and
// marks, and layers of data sets. Building one draws nothing; the layout turns it into
// pixels and hot spots, and the painter into a picture.

#include "platform/chartkit/ChartColours.h"
#include "platform/chartkit/ChartConstants.h"
#include "platform/chartkit/ImageMap.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace lanewise::chartkit {

class XYChart;
class Array;
struct ChartLayout;

struct TextBox {
    QString text;
    QString font;
    double size = 8;
    Colour colour = kTextColor;
    int alignment = 0;  // 0: the element's default place
    double angle = 0;
    bool vertical = false;

    void setAlignment(int a) { alignment = a; }
    void setFontAngle(double degrees, bool verticalText = false) {
        angle = degrees;
        vertical = verticalText;
    }
};

struct PlotArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    Colour background = kTransparent;
    Colour altBackground = -1;
    Colour edge = -1;
    Colour hGrid = -1;
    Colour vGrid = -1;

    int getLeftX() const { return x; }
    int getTopY() const { return y; }
    int getWidth() const { return width; }
    int getHeight() const { return height; }
    int getRightX() const { return x + width; }
    int getBottomY() const { return y + height; }
};

struct Zone {
    double from = 0;
    double to = 0;
    Colour colour = kTransparent;
};

struct Mark {
    double value = 0;
    Colour lineColour = kLineColor;
    TextBox label;
    int lineWidth = 1;
    bool drawOnTop = true;
    Colour tickColour = -1;

    Mark& setLineWidth(int w) {
        lineWidth = w;
        return *this;
    }
    Mark& setAlignment(int a) {
        label.alignment = a;
        return *this;
    }
    Mark& setFontAngle(double degrees, bool verticalText = false) {
        label.setFontAngle(degrees, verticalText);
        return *this;
    }
    Mark& setDrawOnTop(bool onTop) {
        drawOnTop = onTop;
        return *this;
    }
    // -1 keeps a colour as it is.
    Mark& setMarkColor(Colour line, Colour text = -1, Colour tick = -1);
};

enum class AxisRole { X, Y, Y2, Added };

class Axis {
public:
    Axis(XYChart* chart, AxisRole role, int side = kLeft, int offset = 0)
        : chart_(chart), role_(role), side_(side), offset_(offset) {}

    TextBox& setTitle(const QString& text, const QString& font = {}, double size = 8,
                      Colour colour = kTextColor);
    void setColors(Colour axis, Colour labels = -1, Colour title = -1, Colour ticks = -1);
    void setLabelFormat(const QString& format) { labelFormat_ = format; }
    // Categories 0 to n - 1: a point's x is its index.
    void setLabels(const QStringList& labels);
    // Every step-th category from the first (after the offset) is labelled.
    void setLabelStep(int majorStep, int minorStep = 0, int majorOffset = 0,
                      int minorOffset = kDefaultOffset);
    // lo = hi (or ends equal but for rounding) leaves the scale automatic; steps of 0 let the
    // kit choose the ticks.
    void setLinearScale(double lo, double hi, double majorStep = 0, double minorStep = 0);
    void addZone(double from, double to, Colour colour);
    Mark& addMark(double value, Colour lineColour, const QString& text = {},
                  const QString& font = {}, double size = 8);
    // The scale's ends as the layout chose them.
    double getMinValue() const;
    double getMaxValue() const;

    AxisRole role() const { return role_; }
    int side() const { return side_; }
    int offset() const { return offset_; }
    bool hasTitle() const { return title_.has_value(); }
    const TextBox* title() const { return title_ ? &*title_ : nullptr; }
    Colour axisColour() const { return axisColour_; }
    Colour labelColour() const { return labelColour_; }
    Colour titleColour() const { return titleColour_; }
    Colour tickColour() const { return tickColour_; }
    const QString& labelFormat() const { return labelFormat_; }
    const QStringList& labels() const { return labels_; }
    bool hasLabels() const { return hasLabels_; }
    int labelStep() const { return labelStep_; }
    int labelOffset() const { return labelOffset_; }
    bool hasFixedScale() const;
    double fixedLo() const { return fixedLo_; }
    double fixedHi() const { return fixedHi_; }
    double fixedMajorStep() const { return fixedMajor_; }
    const std::vector<Zone>& zones() const { return zones_; }
    const std::deque<Mark>& marks() const { return marks_; }

private:
    XYChart* chart_;
    AxisRole role_;
    int side_;
    int offset_;
    std::optional<TextBox> title_;
    Colour axisColour_ = kLineColor;
    Colour labelColour_ = kTextColor;
    Colour titleColour_ = -1;
    Colour tickColour_ = -1;
    QString labelFormat_;
    QStringList labels_;
    bool hasLabels_ = false;
    int labelStep_ = 1;
    int labelOffset_ = 0;
    double fixedLo_ = 0;
    double fixedHi_ = 0;
    double fixedMajor_ = 0;
    std::vector<Zone> zones_;
    std::deque<Mark> marks_;  // marks are handed out by reference
};

struct DataSet {
    std::vector<double> values;
    Colour colour = -1;
    QString name;
    int symbol = kNoSymbol;
    int symbolSize = 5;
    Colour symbolFill = -1;
    Colour symbolEdge = -1;
    int symbolLineWidth = 1;
    // The symbol only at the lone points: a drawn point whose neighbours are not drawn, of
    // which a line or a spline draws nothing.
    bool symbolAtLonePointsOnly = false;

    DataSet& setDataSymbol(int shape, int size = 5, Colour fill = -1, Colour edge = -1,
                           int lineWidth = 1) {
        symbol = shape;
        symbolSize = size;
        symbolFill = fill;
        symbolEdge = edge;
        symbolLineWidth = lineWidth;
        symbolAtLonePointsOnly = false;
        return *this;
    }
    // The symbol as setDataSymbol gives it, at the lone points only.
    DataSet& setLonePointSymbol(int shape, int size = 5, Colour fill = -1, Colour edge = -1,
                                int lineWidth = 1) {
        setDataSymbol(shape, size, fill, edge, lineWidth);
        symbolAtLonePointsOnly = true;
        return *this;
    }
};

enum class LayerKind { Line, Spline, Bar };

class Layer {
public:
    Layer(LayerKind kind, int combine) : kind_(kind), combine_(combine) {}

    DataSet& addDataSet(const std::vector<double>& values, Colour colour = -1,
                        const QString& name = {});
    DataSet& addDataSet(const Array& values, Colour colour = -1, const QString& name = {});
    // Taken over, not copied: a long log's series are megabytes.
    DataSet& addDataSet(std::vector<double>&& values, Colour colour = -1, const QString& name = {});
    DataSet& addDataSet(Array&& values, Colour colour = -1, const QString& name = {});
    void setXData(const std::vector<double>& x);
    void setXData(std::vector<double>&& x);
    // Dates become seconds on the kit's date epoch, whole days, no time zone.
    void setXData(const std::vector<QDate>& dates);
    void setUseYAxis(Axis& axis) {
        yAxis_ = &axis;
        useY2_ = false;
    }
    void setUseYAxis2(bool on = true) {
        useY2_ = on;
        if (on) {
            yAxis_ = nullptr;
        }
    }
    void setLineWidth(int w) { lineWidth_ = w; }
    void setBorderColor(Colour c, int raisedEffect = 0) {
        borderColour_ = c;
        (void)raisedEffect;
    }
    // Bars only: the gap between groups, and within a group (kTouchBar: none).
    void setBarGap(double gap, double subGap = 0.2) {
        barGap_ = gap;
        subBarGap_ = subGap;
    }

    LayerKind kind() const { return kind_; }
    int combine() const { return combine_; }
    const std::deque<DataSet>& dataSets() const { return dataSets_; }
    const std::vector<double>& xData() const { return xData_; }
    bool hasXData() const { return hasXData_; }
    bool xIsDate() const { return xIsDate_; }
    // The axis the layer is scaled on; null means the primary y axis unless useY2().
    Axis* yAxis() const { return yAxis_; }
    bool useY2() const { return useY2_; }
    int lineWidth() const { return lineWidth_; }
    Colour borderColour() const { return borderColour_; }
    double barGap() const { return barGap_; }
    double subBarGap() const { return subBarGap_; }

private:
    LayerKind kind_;
    int combine_;
    std::deque<DataSet> dataSets_;
    std::vector<double> xData_;
    bool hasXData_ = false;
    bool xIsDate_ = false;
    Axis* yAxis_ = nullptr;
    bool useY2_ = false;
    int lineWidth_ = 1;
    Colour borderColour_ = -1;
    double barGap_ = 0.2;
    double subBarGap_ = 0.2;
};

class XYChart {
public:
    XYChart(int width, int height, Colour background = kBackgroundColor, Colour edge = kTransparent,
            int raisedEffect = 0);
    XYChart(const XYChart&) = delete;
    XYChart& operator=(const XYChart&) = delete;
    ~XYChart();

    // A second call replaces the first.
    PlotArea& setPlotArea(int x, int y, int width, int height, Colour background = kTransparent,
                          Colour altBackground = -1, Colour edge = -1, Colour hGrid = 0xC0C0C0,
                          Colour vGrid = kTransparent);
    // Layers are clipped to the plot area widened by the margin.
    void setClipping(int margin = 0) {
        clipping_ = true;
        clipMargin_ = margin;
    }
    void setBackground(Colour colour, Colour edge = kTransparent, int raisedEffect = 0);
    void setBorder(Colour colour) { edge_ = colour; }

    Axis& xAxis() { return *x_; }
    Axis& yAxis() { return *y_; }
    Axis& yAxis2() { return *y2_; }
    // A further y axis on a side of the plot area, offset pixels outside it.
    Axis& addAxis(int side, int offset);

    Layer& addLineLayer(int combine = kOverlay, int depth = 0);
    Layer& addSplineLayer();
    Layer& addBarLayer(int combine = kSide, int depth = 0);
    Layer& addBarLayer(const std::vector<double>& values, Colour colour = -1,
                       const QString& name = {}, int depth = 0);

    // A colour that draws lines dashed: on, off pixels.
    Colour dashLineColor(Colour colour, int on = 4, int off = 4);

    // The hot spots of every visible point and bar, as text (see ImageMap.h).
    QString getHTMLImageMap(const QString& url, const QString& queryFormat = {},
                            const QString& extraAttributes = {}, int offsetX = 0, int offsetY = 0);
    // The same hot spots as they are, for a handler and a text form made when it is read.
    HotSpotList getHotSpots(const QString& url, int offsetX = 0, int offsetY = 0) const;
    // The plot area and the x scale, as text for a view port.
    QString getChartMetrics();
    const PlotArea& getPlotArea() const { return plot_; }

    int width() const { return width_; }
    int height() const { return height_; }
    Colour background() const { return background_; }
    Colour edge() const { return edge_; }
    bool clipping() const { return clipping_; }
    int clipMargin() const { return clipMargin_; }
    const std::deque<Axis>& addedAxes() const { return added_; }
    const std::deque<Layer>& layers() const { return layers_; }
    const Axis& xAxis() const { return *x_; }
    const Axis& yAxis() const { return *y_; }
    const Axis& yAxis2() const { return *y2_; }
    const std::vector<DashColour>& dashColours() const { return dashes_; }
    Rgba resolve(Colour c, Colour fallback = kTransparent) const {
        return resolveColour(c, fallback, dashes_);
    }

    // The layout of the chart as it now stands.
    ChartLayout layout() const;

private:
    int width_;
    int height_;
    Colour background_;
    Colour edge_;
    PlotArea plot_;
    bool clipping_ = false;
    int clipMargin_ = 0;
    std::unique_ptr<Axis> x_;
    std::unique_ptr<Axis> y_;
    std::unique_ptr<Axis> y2_;
    std::deque<Axis> added_;
    std::deque<Layer> layers_;
    std::vector<DashColour> dashes_;
};

}  // namespace lanewise::chartkit
