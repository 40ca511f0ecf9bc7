#include "charts/session/LapsChart.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/session/SetSeries.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/chartkit/Array.h"

#include <algorithm>

namespace lanewise::charts {

using namespace chartkit;

namespace {

const TextId kZoneTexts[5] = {texts::ChartZone1, texts::ChartZone2, texts::ChartZone3,
                              texts::ChartZone4, texts::ChartZone5};

void title(Axis& axis, const QString& text, int alignment, Colour colour, double size) {
    axis.setTitle(text, QString(), size, kTextColor).setAlignment(alignment);
    axis.setColors(colour, colour, colour, -1);
}

void frame(XYChart& c, const Log& log, const LapSeries& s, const SessionChartOptions& o,
           const LapsChartStyle& st) {
    const int w = o.lapGraph.width();
    const int h = o.lapGraph.height();
    const PlotMargins& m = st.lapPlot;
    const int pw = w - m.left - m.right;
    const int ph = h - m.top - m.bottom;
    c.setPlotArea(m.left, m.top, pw, ph, st.greyPlot, -1, -1, st.grid, kTransparent);
    const int labelSize = zoneLabelSize(o.zones, h);
    // A log without a set 1 has no samples there, so no bands.
    if (log.firstSetHasHeartRate()) {
        c.setPlotArea(m.left, m.top, pw, ph, -1, -1, -1, st.grid, kTransparent);
        for (int z = 1; z <= 5; ++z) {
            c.yAxis().addZone(o.zones.upper(z - 1), o.zones.upper(z), st.zoneBand[z - 1]);
        }
    }
    for (const SetTimeline& t : s.timeline) {
        c.xAxis().addZone(t.setEnd, t.restEnd, st.restBand);
        c.xAxis()
            .addMark(t.setEnd, st.setMark, setLabel(t.number), QString(), st.markTextSize)
            .setLineWidth(st.markLineWidth)
            .setAlignment(kLeft)
            .setFontAngle(90, false);
        c.xAxis()
            .addMark(t.restEnd, st.restMark, QString(), QString(), st.markTextSize)
            .setLineWidth(st.markLineWidth)
            .setAlignment(kLeft)
            .setFontAngle(90, false);
        if (!s.HeartRateValues.empty()) {
            for (int z = 1; z <= 5; ++z) {
                const double lo = o.zones.upper(z - 1);
                const double value = (o.zones.upper(z) - lo) / 2 + lo;
                c.yAxis()
                    .addMark(value, st.zoneLabelLine, languageText(kZoneTexts[z - 1]), QString(),
                             labelSize)
                    .setAlignment(kCenter)
                    .setDrawOnTop(false)
                    .setMarkColor(-1, st.zoneText[z - 1], -1);
            }
        }
    }
}

void heartRateTrace(XYChart& c, const LapSeries& s, const LapsChartStyle& st) {
    title(c.yAxis(), languageText(texts::ChartHeartRate), kTopLeft2, st.colours.heartRate,
          st.titleSize);
    c.yAxis().setLinearScale(0, heartRateTop(s.HeartRateValues), 0, 0);
    Layer& layer = c.addLineLayer(kOverlay, 0);
    layer.addDataSet(s.HeartRateValues, st.colours.heartRate, languageText(texts::ChartHeartRate));
    layer.setXData(s.HeartRateTimeValues);
}

struct Measure {
    int box;
    const std::vector<double>& values;
    bool secondary;  // the speed line uses the secondary y axis
    int side;
    int offset;
    QString title;
    int alignment;
    Colour colour;
    QString name;
};

void measures(XYChart& c, const LapSeries& s, const SessionChartOptions& o,
              const LapsChartStyle& st) {
    const LayerBoxes& b = o.boxes;
    const MeasureColours& mc = st.colours;
    const QString efficiency = languageText(texts::ChartEfficiency);
    const QString speed = languageText(texts::ChartSpeed);
    const QString strokeRate = languageText(texts::ChartStrokeRate);
    const QString strokeLength = languageText(texts::ChartStrokeLength);
    const Measure strokesM{b.Stroke3,
                           s.LapStrokes,
                           false,
                           kLeft,
                           st.strokesAxis,
                           o.RadioButton1 ? languageText(texts::ChartStrokesAxisSmoothed)
                                          : languageText(texts::ChartStrokes),
                           kTopLeft2,
                           mc.strokes,
                           o.RadioButton1 ? languageText(texts::ChartStrokesSmoothed)
                                          : languageText(texts::ChartStrokes)};
    const Measure rateM{b.StrokeR3, s.LapStrokeRate, false,         kRight,    st.strokeRateAxis,
                        strokeRate, kTopRight2,      mc.strokeRate, strokeRate};
    const Measure speedM{
        b.Speed3,   s.LapSpeed, true,
        kRight,     0,          speed,
        kTopRight2, mc.speed,   o.RadioButton1 ? languageText(texts::ChartSpeedSmoothed) : speed};
    const Measure efficiencyM{b.Efficiency3, s.LapEfficiency,   false,
                              kRight,        st.efficiencyAxis, efficiency,
                              kTopRight2,    mc.efficiency,     efficiency};
    const Measure lengthM{b.StrokeL3, s.LapStrokeLength,   false,
                          kLeft,      st.strokeLengthAxis, strokeLength,
                          kTopLeft2,  mc.strokeLength,     strokeLength};
    // The two forms add their layers in different orders.
    const std::vector<const Measure*> order =
        o.RadioButton1
            ? std::vector<const Measure*>{&strokesM, &rateM, &speedM, &efficiencyM, &lengthM}
            : std::vector<const Measure*>{&strokesM, &efficiencyM, &speedM, &rateM, &lengthM};
    for (const Measure* m : order) {
        if (!checked(m->box)) {
            continue;
        }
        Axis& axis = m->secondary ? c.yAxis2() : c.addAxis(m->side, m->offset);
        title(axis, m->title, m->alignment, m->colour, st.titleSize);
        Layer* layer = nullptr;
        if (o.RadioButton1) {
            Array smoothed(m->values);
            smoothed.lowess(0.25, 0);
            layer = &c.addSplineLayer();
            layer->addDataSet(smoothed, m->colour, m->name);
        } else {
            layer = &c.addLineLayer(kSide, 0);
            layer->addDataSet(m->values, m->colour, m->name)
                .setDataSymbol(kDiamondSymbol, st.symbolSize, -1, -1, 1);
        }
        layer->setXData(s.CumulativeLapTimes);
        if (m->secondary) {
            layer->setUseYAxis2(true);
        } else {
            layer->setUseYAxis(axis);
        }
    }
}

}  // namespace

int zoneLabelSize(const HeartRateZones& zones, int canvasHeight) {
    double w = toInt32(zones.Zone1UpperLimit);
    for (int z = 2; z <= 5; ++z) {
        const double d = zones.upper(z) - zones.upper(z - 1);
        if (d < w && d > 0) {
            w = toInt32(d);
        }
    }
    const int plotHeight = canvasHeight - 60;
    // A zero top zone or a plot without height has no pixels per beat: the smallest size.
    if (!(zones.Zone5UpperLimit > 0) || plotHeight <= 0) {
        return 1;
    }
    const double size = w / (zones.Zone5UpperLimit / plotHeight) - 10.0;
    return std::max(1, toInt32(size));
}

double heartRateTop(const std::vector<double>& values) {
    double top = 0;
    for (double v : values) {
        if (top < v && v < 10000000) {
            top = v;
        }
    }
    return top + top * 0.05;
}

std::unique_ptr<XYChart> buildLapsChart(const Log& log, const LapSeries& s,
                                        const SessionChartOptions& o, const LapsChartStyle& st) {
    const Set* first = log.set(1);
    if (first && !first->HeartRate.empty()) {
        qCDebug(lcLanewise) << "heartratetime:" << int(first->HeartRate.size()) - 1;
    }
    if (s.HeartRateTimeValues.empty() && s.CumulativeLapTimes.empty()) {
        return nullptr;
    }
    const int w = o.lapGraph.width();
    const int h = o.lapGraph.height();
    auto chart = std::make_unique<XYChart>(w, h, kBackgroundColor, kTransparent, 0);
    XYChart& c = *chart;
    frame(c, log, s, o, st);
    if (!s.CumulativeLapTimes.empty()) {
        if (!s.HeartRateValues.empty()) {
            heartRateTrace(c, s, st);
            c.setBackground(st.background, kTransparent, 0);
            c.setBorder(st.border);
        }
        c.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        measures(c, s, o, st);
        c.setBorder(st.border);
        return chart;
    }
    qCDebug(lcLanewise) << "just hr";
    const PlotMargins& m = st.heartRatePlot;
    c.setPlotArea(m.left, m.top, w - m.left - m.right, h - m.top - m.bottom, kTransparent, -1, -1,
                  st.grid, kTransparent);
    heartRateTrace(c, s, st);
    c.setBackground(st.background, kTransparent, 0);
    c.setBorder(st.border);
    c.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    return chart;
}

}  // namespace lanewise::charts
