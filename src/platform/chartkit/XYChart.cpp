/*
 * Collects the description of a chart: its axes with their titles, marks and zones, its layers
 * with their data sets, and its plot area and colours. The setters and adders only store what they
 * are given, and many return a reference to the stored part so that the caller can style it
 * further. Nothing is placed until a question needs positions, such as an axis's range, the hot
 * spots or the metrics; layoutChart then works out the whole layout from the chart as it stands.
 */
#include "platform/chartkit/XYChart.h"

#include "platform/chartkit/Array.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/LabelFormat.h"
#include "platform/chartkit/Scale.h"

#include <QStringList>

namespace lanewise::chartkit {

namespace {
// The Julian day of the Unix epoch, from which setXData counts dates.
constexpr qint64 kEpochJulianDay = 2440588;
}

// A colour of -1 leaves that part as it was, so one colour can be changed alone.
Mark& Mark::setMarkColor(Colour line, Colour text, Colour tick) {
    if (line != -1) {
        lineColour = line;
    }
    if (text != -1) {
        label.colour = text;
    }
    if (tick != -1) {
        tickColour = tick;
    }
    return *this;
}

TextBox& Axis::setTitle(const QString& text, const QString& font, double size, Colour colour) {
    // Starts from a fresh box, so styling done on an earlier title is lost.
    title_ = TextBox{};
    title_->text = text;
    title_->font = font;
    title_->size = size;
    title_->colour = colour;
    return *title_;
}

void Axis::setColors(Colour axis, Colour labels, Colour title, Colour ticks) {
    axisColour_ = axis;
    // Only the label colour treats -1 as "keep"; the other three are stored as given.
    if (labels != -1) {
        labelColour_ = labels;
    }
    titleColour_ = title;
    tickColour_ = ticks;
}

void Axis::setLabels(const QStringList& labels) {
    labels_ = labels;
    // Set for an empty list too, which tells labels set to nothing from labels never set.
    hasLabels_ = true;
}

// A step below 1 counts as 1 and a negative offset as 0. The minor step and offset have no effect.
void Axis::setLabelStep(int majorStep, int minorStep, int majorOffset, int minorOffset) {
    labelStep_ = majorStep < 1 ? 1 : majorStep;
    labelOffset_ = majorOffset < 0 ? 0 : majorOffset;
    (void)minorStep;
    (void)minorOffset;
}

// The values are stored unchecked; hasFixedScale decides whether they make a usable scale.
void Axis::setLinearScale(double lo, double hi, double majorStep, double minorStep) {
    fixedLo_ = lo;
    fixedHi_ = hi;
    fixedMajor_ = majorStep;
    (void)minorStep;
}

bool Axis::hasFixedScale() const {
    // Equal, reversed or NaN bounds fail the comparison, so setLinearScale(5, 5, 1, 0) leaves the
    // axis without a fixed scale.
    return fixedLo_ < fixedHi_ && !lostInRounding(fixedLo_, fixedHi_);
}

void Axis::addZone(double from, double to, Colour colour) {
    zones_.push_back({from, to, colour});
}

// Only the line takes its colour here; the text and tick keep a new mark's own until setMarkColor
// is called on the result.
Mark& Axis::addMark(double value, Colour lineColour, const QString& text, const QString& font,
                    double size) {
    Mark m;
    m.value = value;
    m.lineColour = lineColour;
    m.label.text = text;
    m.label.font = font;
    m.label.size = size;
    m.label.alignment = kCenter;
    marks_.push_back(m);
    return marks_.back();
}

// Lays out the whole chart for one number, so asking for both ends does it twice. The 0 returned
// when the layout lacks this axis looks the same as a real minimum of 0.
double Axis::getMinValue() const {
    const ChartLayout l = chart_->layout();
    const AxisLayout* a = l.axisOf(this);
    return a ? a->lo : 0;
}

double Axis::getMaxValue() const {
    const ChartLayout l = chart_->layout();
    const AxisLayout* a = l.axisOf(this);
    return a ? a->hi : 0;
}

DataSet& Layer::addDataSet(const std::vector<double>& values, Colour colour, const QString& name) {
    // Copies explicitly to reach the overload that moves, where every way of adding a data set
    // ends; the caller's vector stays as it was.
    return addDataSet(std::vector<double>(values), colour, name);
}

DataSet& Layer::addDataSet(const Array& values, Colour colour, const QString& name) {
    return addDataSet(values.values(), colour, name);
}

DataSet& Layer::addDataSet(std::vector<double>&& values, Colour colour, const QString& name) {
    DataSet ds;
    ds.values = std::move(values);
    ds.colour = colour;
    ds.name = name;
    dataSets_.push_back(std::move(ds));
    return dataSets_.back();
}

DataSet& Layer::addDataSet(Array&& values, Colour colour, const QString& name) {
    return addDataSet(std::move(values).released(), colour, name);
}

void Layer::setXData(const std::vector<double>& x) {
    setXData(std::vector<double>(x));
}

void Layer::setXData(std::vector<double>&& x) {
    xData_ = std::move(x);
    hasXData_ = true;
    // Plain numbers replace any dates set before, so the flag has to be cleared with them.
    xIsDate_ = false;
}

void Layer::setXData(const std::vector<QDate>& dates) {
    xData_.clear();
    xData_.reserve(dates.size());
    for (const QDate& d : dates) {
        // Dates become seconds since the epoch at midnight: Julian day 2440589 gives 1 * 86400. An
        // invalid date still takes a place, as kNoValue, so that later positions keep their index.
        xData_.push_back(d.isValid() ? double(d.toJulianDay() - kEpochJulianDay) * 86400.0
                                     : kNoValue);
    }
    hasXData_ = true;
    xIsDate_ = true;
}

XYChart::XYChart(int width, int height, Colour background, Colour edge, int raisedEffect)
    : width_(width), height_(height), background_(background), edge_(edge) {
    (void)raisedEffect;
    // Each axis is given this chart, which it asks for a layout when its range is wanted.
    x_ = std::make_unique<Axis>(this, AxisRole::X, kBottomCenter);
    y_ = std::make_unique<Axis>(this, AxisRole::Y, kLeft);
    y2_ = std::make_unique<Axis>(this, AxisRole::Y2, kRight);
    // Until a plot area is set, it fills the chart.
    plot_.width = width;
    plot_.height = height;
}

XYChart::~XYChart() = default;

PlotArea& XYChart::setPlotArea(int x, int y, int width, int height, Colour background,
                               Colour altBackground, Colour edge, Colour hGrid, Colour vGrid) {
    // Replaces the whole area, including changes made through a reference returned earlier.
    plot_ = PlotArea{x, y, width, height, background, altBackground, edge, hGrid, vGrid};
    return plot_;
}

void XYChart::setBackground(Colour colour, Colour edge, int raisedEffect) {
    background_ = colour;
    edge_ = edge;
    (void)raisedEffect;
}

Axis& XYChart::addAxis(int side, int offset) {
    // Any side other than kRight is taken as left.
    added_.emplace_back(this, AxisRole::Added, side == kRight ? kRight : kLeft, offset);
    return added_.back();
}

Layer& XYChart::addLineLayer(int combine, int depth) {
    (void)depth;
    // Lines side by side are lines over one another.
    layers_.emplace_back(LayerKind::Line, combine == kSide ? kOverlay : combine);
    return layers_.back();
}

Layer& XYChart::addSplineLayer() {
    layers_.emplace_back(LayerKind::Spline, kOverlay);
    return layers_.back();
}

Layer& XYChart::addBarLayer(int combine, int depth) {
    (void)depth;
    layers_.emplace_back(LayerKind::Bar, combine);
    return layers_.back();
}

Layer& XYChart::addBarLayer(const std::vector<double>& values, Colour colour, const QString& name,
                            int depth) {
    // A layer made this way puts its data sets side by side, and so are any added to it later.
    Layer& layer = addBarLayer(kSide, depth);
    layer.addDataSet(values, colour, name);
    return layer;
}

Colour XYChart::dashLineColor(Colour colour, int on, int off) {
    dashes_.push_back({colour, {std::max(1, on), std::max(1, off)}});
    return kDashColorBase + Colour(dashes_.size() - 1);
}

QString XYChart::getHTMLImageMap(const QString& url, const QString& queryFormat,
                                 const QString& extraAttributes, int offsetX, int offsetY) {
    (void)queryFormat;
    (void)extraAttributes;
    // Only the url and the offsets shape the result; the query format and extra attributes are
    // ignored.
    return imageMapText(layout().hotSpots(url, offsetX, offsetY));
}

HotSpotList XYChart::getHotSpots(const QString& url, int offsetX, int offsetY) const {
    return layout().hotSpotList(url, offsetX, offsetY);
}

QString XYChart::getChartMetrics() {
    return layout().chartMetrics();
}

// Worked out anew at each call and not kept, so a change to the chart shows in the next answer; a
// caller with several questions does better to hold one layout.
ChartLayout XYChart::layout() const {
    return layoutChart(*this);
}

}  // namespace lanewise::chartkit
