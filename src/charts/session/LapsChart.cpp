#include "charts/session/LapsChart.h"

#include "charts/ViewPortCut.h"
#include "charts/session/SetSeries.h"
#include "charts/trends/KeptSeries.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Parallel.h"
#include "platform/Text.h"
#include "platform/chartkit/Array.h"
#include "platform/chartkit/ChartLayout.h"

#include <algorithm>

namespace lanewise::charts {

using namespace chartkit;

namespace {

// The kit's default colour -1 in its 32-bit form: fully transparent, so a mark shows only its
// text, if any.
constexpr Colour kNoLine = 0xFFFFFFFF;

constexpr SessionTexts::Role kZoneTexts[5] = {SessionTexts::Zone1, SessionTexts::Zone2,
                                              SessionTexts::Zone3, SessionTexts::Zone4,
                                              SessionTexts::Zone5};

void title(Axis& axis, const QString& text, int alignment, Colour colour, double size,
           bool shown = true) {
    if (shown) {
        axis.setTitle(text, QString(), size, kTextColor).setAlignment(alignment);
    }
    axis.setColors(colour, colour, colour, -1);
}

QSize chartSize(const SessionChartOptions& o, const LapsChartStyle& st) {
    return st.size.isEmpty() ? o.lapGraph : st.size;
}

QRect plotRect(const QRect& fixed, const PlotMargins& m, QSize size) {
    return fixed.isNull() ? QRect(m.left, m.top, size.width() - m.left - m.right,
                                  size.height() - m.top - m.bottom)
                          : fixed;
}

// The names follow the log's whole heart-rate series, whatever part of it a view port shows.
void zoneNames(XYChart& c, const LapSeries& whole, const SessionChartOptions& o,
               const LapsChartStyle& st, int labelSize) {
    if (st.logZoneLabels) {
        qCDebug(lcLanewise) << (whole.HeartRateValues.empty() ? "else"
                                                              : "ubound HeartRateValues<>-1");
    }
    if (whole.HeartRateValues.empty() && st.blankZoneMarkWithoutValues) {
        c.yAxis().addMark(o.zones.upper(1) / 2, kNoLine, QString(), QString(), labelSize);
        return;
    }
    if (!st.zoneNamesAlways && whole.HeartRateValues.empty()) {
        return;
    }
    for (int z = 1; z <= 5; ++z) {
        const double lo = o.zones.upper(z - 1);
        const double value = (o.zones.upper(z) - lo) / 2 + lo;
        // Without heart-rate values the lowest zone's name would stand alone on the axis.
        const bool unnamed = z == 1 && whole.HeartRateValues.empty() && !st.lowestZoneNameAlways;
        QString name = unnamed ? QString() : st.texts(kZoneTexts[z - 1]);
        if (st.zoneNamesWithLimits) {
            name += displayText(o.zones.upper(z));
        }
        c.yAxis()
            .addMark(value, st.zoneLabelLine[z - 1], name, QString(), labelSize)
            .setAlignment(kCenter)
            .setDrawOnTop(false)
            .setMarkColor(-1, st.zoneText[z - 1], -1);
    }
}

void colouredBands(XYChart& c, const SessionChartOptions& o, const LapsChartStyle& st) {
    for (int z = 1; z <= 5; ++z) {
        c.yAxis().addZone(o.zones.upper(z - 1), o.zones.upper(z), st.zoneBand[z - 1]);
    }
}

void timeMarks(XYChart& c, const LapsChartStyle& st) {
    for (const LapsChartStyle::TimeMark& t : st.timeMarks) {
        Mark& mark =
            c.xAxis()
                .addMark(t.seconds, st.timeMarkColour, QString(), QString(), st.markTextSize)
                .setLineWidth(1);
        if (t.dashed) {
            mark.setMarkColor(c.dashLineColor(st.timeMarkColour, 5, 5), -1, -1);
        }
    }
}

void frame(XYChart& c, const Log& log, const LapSeries& s, const LapSeries& whole,
           const SessionChartOptions& o, const LapsChartStyle& st) {
    using Bands = LapsChartStyle::ZoneBands;
    const QRect plot = plotRect(st.plot, st.lapPlot, chartSize(o, st));
    const int pw = plot.width();
    const int ph = plot.height();
    const bool grey = st.greyPlotWithoutBands;
    c.setPlotArea(plot.x(), plot.y(), pw, ph, grey ? st.greyPlot : kTransparent, -1, -1, st.grid,
                  kTransparent);
    if (st.clipped) {
        c.setClipping(0);
    }
    // Unless the style fixes it, the label size follows the lap canvas, whatever size the
    // picture has.
    const int divisor = st.zoneLabelDivisor > 0 ? st.zoneLabelDivisor : o.lapGraph.height() - 60;
    const int labelSize = zoneLabelSize(o.zones, divisor);
    // A log without a set 1 has no samples there, so no bands.
    if (st.zoneBands == Bands::ColouredOnce && log.firstSetHasHeartRate()) {
        c.setPlotArea(plot.x(), plot.y(), pw, ph, -1, -1, -1, st.grid, kTransparent);
        colouredBands(c, o, st);
    }
    for (const SetTimeline& t : s.timeline) {
        c.xAxis().addZone(t.setEnd, t.restEnd, st.restBand);
        if (st.zoneBands == Bands::GreyPerSet) {
            for (int z : {1, 3, 5}) {
                c.yAxis().addZone(o.zones.upper(z - 1), o.zones.upper(z), st.greyBand);
            }
        }
        c.xAxis()
            .addMark(t.setEnd, st.setMark, setLabel(t.number, st.texts), QString(), st.markTextSize)
            .setLineWidth(st.markLineWidth)
            .setDrawOnTop(st.setMarkOnTop)
            .setAlignment(kLeft)
            .setFontAngle(90, false);
        c.xAxis()
            .addMark(t.restEnd, st.restMark, QString(), QString(), st.markTextSize)
            .setLineWidth(st.markLineWidth)
            .setAlignment(kLeft)
            .setFontAngle(90, false);
        if (st.timeMarksPerSet) {
            timeMarks(c, st);
        }
        if (st.zoneBands == Bands::ColouredPerSet && !whole.HeartRateValues.empty()) {
            colouredBands(c, o, st);
        }
        zoneNames(c, whole, o, st, labelSize);
    }
    if (st.zoneBands == Bands::ColouredAlways) {
        colouredBands(c, o, st);
    }
    if (!st.timeMarksPerSet) {
        timeMarks(c, st);
    }
}

// The scale from 0 to a series' top, cut to the view port's top and height when there is one.
ValueScale scaleOf(const std::vector<double>& whole, const LapsChartStyle& st,
                   const ViewPort* viewport) {
    const double top = heartRateTop(whole, st.heartRateHeadroom, st.heartRateCeiling);
    return viewport ? viewPortScale(*viewport, 0, top) : ValueScale{0, top};
}

// A series of the laps the chart shows: taken over where they are a cut of the chart's own
// (`own`, a view port's), else copied, as the whole log's stay with the window.
std::vector<double> seriesOf(const LapSeries& s, LapSeries* own,
                             std::vector<double> LapSeries::*series) {
    if (own) {
        return std::move(own->*series);
    }
    return s.*series;
}

// The scale comes from the whole series, so a sideways zoom or drag keeps it.
void heartRateTrace(XYChart& c, const LapSeries& s, const LapSeries& whole,
                    const SessionChartOptions& o, const LapsChartStyle& st, bool titled,
                    int alignment, const ViewPort* viewport, LapSeries* own) {
    const QString name = st.texts(SessionTexts::HeartRate);
    title(c.yAxis(), name, alignment, st.colours.heartRate, st.titleSize, titled);
    // A zone 5 limit of 0 or less leaves the scale to the kit.
    const ValueScale scale = st.heartRateToZone5
                                 ? ValueScale{0, std::max(0.0, o.zones.Zone5UpperLimit)}
                                 : scaleOf(whole.HeartRateValues, st, viewport);
    c.yAxis().setLinearScale(scale.lo, scale.hi, 0, 0);
    Layer& layer = c.addLineLayer(kOverlay, 0);
    layer.addDataSet(seriesOf(s, own, &LapSeries::HeartRateValues), st.colours.heartRate, name);
    layer.setXData(seriesOf(s, own, &LapSeries::HeartRateTimeValues));
}

struct Measure {
    int box;
    std::vector<double> LapSeries::*values;
    bool secondary;  // the speed line uses the secondary y axis
    int side;
    int offset;
    QString title;
    int alignment;
    Colour colour;
    QString name;
};

// With a view port each measure's axis shows the view's slice of its whole series' range.
void measures(XYChart& c, const LapSeries& s, const LapSeries& whole, const SessionChartOptions& o,
              const LapsChartStyle& st, const ViewPort* viewport, LapSeries* own) {
    const LayerBoxes& b = o.boxes;
    const MeasureColours& mc = st.colours;
    const SessionTexts& t = st.texts;
    const QString efficiency = t(SessionTexts::Efficiency);
    const QString speed = t(SessionTexts::Speed);
    const QString strokeRate = t(SessionTexts::StrokeRate);
    const QString strokeLength = t(SessionTexts::StrokeLength);
    const bool smooth = o.RadioButton1 && !st.rawMeasures;
    const Measure strokesM{b.Stroke3,
                           &LapSeries::LapStrokes,
                           false,
                           kLeft,
                           st.strokesAxis,
                           smooth ? t(SessionTexts::StrokesAxisSmoothed) : t(SessionTexts::Strokes),
                           kTopLeft2,
                           mc.strokes,
                           smooth ? t(SessionTexts::StrokesSmoothed) : t(SessionTexts::Strokes)};
    const Measure rateM{b.StrokeR3,
                        &LapSeries::LapStrokeRate,
                        false,
                        kRight,
                        st.strokeRateAxis,
                        strokeRate,
                        kTopRight2,
                        mc.strokeRate,
                        strokeRate};
    const Measure speedM{b.Speed3,
                         &LapSeries::LapSpeed,
                         true,
                         kRight,
                         0,
                         speed,
                         kTopRight2,
                         mc.speed,
                         smooth ? t(SessionTexts::SpeedSmoothed) : speed};
    const Measure efficiencyM{b.Efficiency3,
                              &LapSeries::LapEfficiency,
                              false,
                              kRight,
                              st.efficiencyAxis,
                              efficiency,
                              kTopRight2,
                              mc.efficiency,
                              efficiency};
    const Measure lengthM{b.StrokeL3,
                          &LapSeries::LapStrokeLength,
                          false,
                          kLeft,
                          st.strokeLengthAxis,
                          strokeLength,
                          kTopLeft2,
                          mc.strokeLength,
                          strokeLength};
    // The two forms add their layers in different orders.
    const std::vector<const Measure*> order =
        smooth ? std::vector<const Measure*>{&strokesM, &rateM, &speedM, &efficiencyM, &lengthM}
               : std::vector<const Measure*>{&strokesM, &efficiencyM, &speedM, &rateM, &lengthM};
    // A curve smoothed for one of the last charts is taken as it was (the smoothing turned
    // back on, a layer box, the zoom out). Each measure's curve stands on its own: the others
    // are smoothed at once. A long log's, of hundreds of thousands of points, on every
    // processor the process may run on, busy or not, as each takes milliseconds; a swim's of
    // a few thousand laps, on those that stand idle only: there a helper's wake behind another
    // program's busy thread takes longer than the caller's smoothing the curve itself.
    std::vector<Array> smoothed(order.size());
    if (smooth) {
        const std::size_t points = order.size() * s.CumulativeLapTimes.size();
        const int threads = points >= kParallelPoints ? parallelThreads() : idleParallelThreads();
        std::vector<const std::vector<double>*> values(order.size());
        for (std::size_t k = 0; k < order.size(); ++k) {
            values[k] = checked(order[k]->box) ? &(s.*order[k]->values) : nullptr;
        }
        const auto curves = keptSmoothedLaps(values, threads);
        for (std::size_t k = 0; k < order.size(); ++k) {
            if (curves[k]) {
                smoothed[k] = Array(*curves[k]);
            }
        }
    }
    // The laps' times go to every measure's layer: the last takes them over.
    std::size_t last = order.size();
    for (std::size_t k = 0; k < order.size(); ++k) {
        last = checked(order[k]->box) ? k : last;
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const Measure* m = order[k];
        if (!checked(m->box)) {
            continue;
        }
        Axis& axis = m->secondary ? c.yAxis2() : c.addAxis(m->side, m->offset);
        title(axis, m->title, m->alignment, m->colour, st.titleSize, st.titles);
        if (viewport) {
            const ValueScale scale = scaleOf(whole.*m->values, st, viewport);
            axis.setLinearScale(scale.lo, scale.hi, 0, 0);
        }
        Layer* layer = nullptr;
        if (smooth) {
            layer = &c.addSplineLayer();
            // A lap alone, a set's only one or the log's, leaves the spline nothing to draw
            // of it: it stands as the plain form's symbol.
            const bool lone = hasLoneValue(smoothed[k].values());
            DataSet& set = layer->addDataSet(std::move(smoothed[k]), m->colour, m->name);
            if (lone) {
                set.setLonePointSymbol(kDiamondSymbol, st.symbolSize, -1, -1, 1);
            }
        } else {
            layer = &c.addLineLayer(kSide, 0);
            layer->setLineWidth(st.measureLineWidth);
            layer->addDataSet(seriesOf(s, own, m->values), m->colour, m->name)
                .setDataSymbol(kDiamondSymbol, st.symbolSize, -1, -1, 1);
        }
        layer->setXData(seriesOf(s, k == last ? own : nullptr, &LapSeries::CumulativeLapTimes));
        if (m->secondary) {
            layer->setUseYAxis2(true);
        } else {
            layer->setUseYAxis(axis);
        }
    }
}

}  // namespace

int zoneLabelSize(const HeartRateZones& zones, int divisor) {
    double w = toInt32(zones.Zone1UpperLimit);
    for (int z = 2; z <= 5; ++z) {
        const double d = zones.upper(z) - zones.upper(z - 1);
        if (d < w && d > 0) {
            w = toInt32(d);
        }
    }
    // A zero top zone or a scale without height has no pixels per beat: the smallest size.
    if (!(zones.Zone5UpperLimit > 0) || divisor <= 0) {
        return 1;
    }
    const double size = w / (zones.Zone5UpperLimit / divisor) - 10.0;
    return std::max(1, toInt32(size));
}

double heartRateTop(const std::vector<double>& values, double headroom, double ceiling) {
    const double top = largestBelow(values, ceiling);
    return top + top * headroom;
}

std::unique_ptr<XYChart> buildLapsChart(const Log& log, const LapSeries& whole,
                                        const SessionChartOptions& o, const LapsChartStyle& st,
                                        const ViewPort* viewport) {
    const Set* first = log.set(1);
    if (st.lapMeasures && st.logFirstSetSamples && first && !first->HeartRate.empty()) {
        qCDebug(lcLanewise) << "heartratetime:" << int(first->HeartRate.size()) - 1;
    }
    const bool empty = whole.HeartRateTimeValues.empty() && whole.CumulativeLapTimes.empty();
    if (empty && !st.drawnWithoutSeries && !st.lapsLayoutAlways) {
        return nullptr;
    }
    LapSeries shown = viewport ? cutLapSeries(whole, *viewport) : LapSeries();
    const LapSeries& s = viewport ? shown : whole;
    // A view port's cut is the chart's own: its series go into the chart as they are.
    LapSeries* const own = viewport ? &shown : nullptr;
    const QSize size = chartSize(o, st);
    auto chart =
        std::make_unique<XYChart>(size.width(), size.height(), kBackgroundColor, kTransparent, 0);
    XYChart& c = *chart;
    frame(c, log, s, whole, o, st);
    if (empty && !st.lapsLayoutAlways) {
        return chart;
    }
    if (st.lapsLayoutAlways || (st.lapMeasures && !whole.CumulativeLapTimes.empty())) {
        const bool heartRate = !whole.HeartRateValues.empty() || st.lapsLayoutAlways;
        if (heartRate) {
            heartRateTrace(c, s, whole, o, st, st.titles, kTopLeft2, viewport, own);
        }
        if (heartRate || st.backgroundWithoutHeartRate) {
            c.setBackground(st.background, st.lapEdge, 0);
            c.setBorder(st.border);
        }
        c.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        measures(c, s, whole, o, st, viewport, own);
        if (st.borderWithoutHeartRate) {
            c.setBorder(st.border);
        }
        return chart;
    }
    if (st.lapMeasures) {
        qCDebug(lcLanewise) << st.heartRateLayoutLine;
    }
    const QRect plot = plotRect(st.heartRateOnly, st.heartRatePlot, size);
    c.setPlotArea(plot.x(), plot.y(), plot.width(), plot.height(), kTransparent, -1, -1, st.grid,
                  kTransparent);
    heartRateTrace(c, s, whole, o, st, true, st.heartRateOnlyTitleAlignment, viewport, own);
    c.setBackground(st.background, kTransparent, 0);
    c.setBorder(st.border);
    c.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    return chart;
}

}  // namespace lanewise::charts
