#include "charts/session/SetsChart.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"

namespace lanewise::charts {

using namespace chartkit;

namespace {

// The pieces the branches are built from.
class SetsChartBuilder {
public:
    SetsChartBuilder(XYChart& chart, const SetSeries& s, const SessionChartOptions& o,
                     const SetsChartStyle& style)
        : c_(chart), s_(s), o_(o), st_(style) {}

    void title(Axis& axis, const QString& text, int alignment, Colour colour) {
        axis.setTitle(text, QString(), st_.titleSize, kTextColor).setAlignment(alignment);
        axis.setColors(colour, colour, colour, -1);
    }
    void distanceAxis(Axis& axis) {
        title(axis,
              languageText(texts::ChartDistance) + QStringLiteral("\n(") + o_.Units +
                  QLatin1Char(')'),
              kTopLeft2, st_.colours.distance);
    }
    void durationAxis() {
        title(c_.yAxis2(), languageText(texts::ChartDuration), kTopRight2, st_.colours.duration);
        c_.yAxis2().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    void caloriesAxis(Axis& axis) {
        title(axis, languageText(texts::ChartCalories) + QStringLiteral("\n(KCal)"), kTopLeft2,
              st_.colours.calories);
    }
    void symbol(DataSet& ds) { ds.setDataSymbol(kDiamondSymbol, st_.symbolSize, -1, -1, 1); }

    enum Measure { Distance, DistanceWithCalories, Duration, Calories };
    const std::vector<double>& series(Measure m) const {
        switch (m) {
            case Distance:
            case DistanceWithCalories:
                return s_.SetDistances;
            case Duration:
                return s_.SetDurations;
            default:
                return s_.SetCalories;
        }
    }
    Colour colour(Measure m) const {
        switch (m) {
            case Distance:
            case DistanceWithCalories:
                return st_.colours.distance;
            case Duration:
                return st_.colours.duration;
            default:
                return st_.colours.calories;
        }
    }
    static QString name(Measure m) {
        switch (m) {
            case Distance:
                return languageText(texts::ChartDistance);
            case DistanceWithCalories:
                return languageText(texts::ChartDistanceWithCalories);
            case Duration:
                return languageText(texts::ChartDuration);
            default:
                return languageText(texts::ChartCalories);
        }
    }
    // A bar layer side by side; hidden sets carry the same series and names, drawing nothing.
    Layer& bars(std::initializer_list<Measure> measures, bool hidden) {
        Layer& layer = c_.addBarLayer(kSide, 0);
        for (Measure m : measures) {
            symbol(layer.addDataSet(series(m), hidden ? st_.hidden : colour(m), name(m)));
        }
        return layer;
    }
    void gap(Layer& layer) { layer.setBarGap(st_.barGap, kTouchBar); }

    void measureLines() {
        struct Line {
            int box;
            const std::vector<double>& values;
            int side;
            int offset;
            int alignment;
            Colour colour;
            TextId text;
        };
        const LayerBoxes& b = o_.boxes;
        const MeasureColours& mc = st_.colours;
        const Line lines[] = {
            {b.Efficiency3, s_.SetEfficiencies, kRight, st_.efficiencyAxis, kTopRight2,
             mc.efficiency, texts::ChartEfficiency},
            {b.Speed3, s_.SetSpeeds, kRight, st_.speedAxis, kTopRight2, mc.speed,
             texts::ChartSpeed},
            {b.StrokeR3, s_.SetStrokeRates, kRight, st_.strokeRateAxis, kTopRight2, mc.strokeRate,
             texts::ChartStrokeRate},
            {b.Stroke3, s_.SetStrokes, kLeft, st_.strokesAxis, kTopLeft2, mc.strokes,
             texts::ChartStrokes},
            {b.StrokeL3, s_.SetStrokeLengths, kLeft, st_.strokeLengthAxis, kTopLeft2,
             mc.strokeLength, texts::ChartStrokeLength},
        };
        for (const Line& line : lines) {
            if (!checked(line.box)) {
                continue;
            }
            Axis& axis = c_.addAxis(line.side, line.offset);
            title(axis, languageText(line.text), line.alignment, line.colour);
            Layer& layer = c_.addLineLayer(kSide, 0);
            symbol(layer.addDataSet(line.values, line.colour, languageText(line.text)));
            layer.setUseYAxis(axis);
            layer.setLineWidth(st_.measureLineWidth);
        }
    }

    void barsOfBranch(char branch) {
        switch (branch) {
            case 'A': {
                distanceAxis(c_.yAxis());
                durationAxis();
                Layer& shown = bars({Distance, Duration, Calories}, false);
                gap(shown);
                shown.setLineWidth(st_.barLineWidth);
                shown.setUseYAxis(c_.yAxis());
                Layer& hidden = bars({Distance, Duration, Calories}, true);
                hidden.setUseYAxis2(true);
                hidden.setBorderColor(kTransparent, 0);
                hidden.setLineWidth(st_.barLineWidth);
                Axis& calories = c_.addAxis(kLeft, st_.caloriesAxis);
                caloriesAxis(calories);
                Layer& line = c_.addLineLayer(kSide, 0);
                line.addDataSet(s_.SetCalories, st_.hidden,
                                languageText(texts::ChartStrokesSmoothed));
                line.addDataSet(s_.SetDistances, st_.hidden, name(Distance));
                line.addDataSet(s_.SetDurations, st_.hidden, name(Duration));
                line.setUseYAxis(calories);
                break;
            }
            case 'B': {
                distanceAxis(c_.yAxis());
                durationAxis();
                Layer& shown = bars({Distance, Duration}, false);
                gap(shown);
                shown.setLineWidth(st_.barLineWidth);
                Layer& hidden = bars({Distance, Duration}, true);
                hidden.setUseYAxis2(true);
                hidden.setBorderColor(kTransparent, 0);
                hidden.setLineWidth(st_.barLineWidth);
                break;
            }
            case 'C': {
                distanceAxis(c_.yAxis());
                gap(bars({DistanceWithCalories, Calories}, false));
                Axis& calories = c_.addAxis(kLeft, st_.caloriesAxis);
                caloriesAxis(calories);
                Layer& hidden = bars({DistanceWithCalories, Calories}, true);
                gap(hidden);
                hidden.setUseYAxis(calories);
                break;
            }
            case 'D': {
                durationAxis();
                Layer& shown = bars({Duration, Calories}, false);
                shown.setUseYAxis2(true);
                gap(shown);
                caloriesAxis(c_.yAxis());
                Layer& hidden = bars({Duration, Calories}, true);
                gap(hidden);
                hidden.setUseYAxis(c_.yAxis());
                break;
            }
            case 'E':
                caloriesAxis(c_.yAxis());
                gap(bars({Calories}, false));
                break;
            case 'F':
                distanceAxis(c_.yAxis());
                gap(bars({Distance}, false));
                break;
            case 'G': {
                durationAxis();
                Layer& shown = bars({Duration}, false);
                shown.setUseYAxis2(true);
                gap(shown);
                break;
            }
            default:
                break;
        }
    }

private:
    XYChart& c_;
    const SetSeries& s_;
    const SessionChartOptions& o_;
    const SetsChartStyle& st_;
};

}  // namespace

char barBranch(const LayerBoxes& b) {
    const bool distance = checked(b.Distance3);
    const bool duration = checked(b.Duration3);
    const bool calories = checked(b.Calories3);
    if (distance && duration && calories) {
        return 'A';
    }
    if (distance && duration) {
        return 'B';
    }
    if (distance && calories) {
        return 'C';
    }
    if (duration && calories) {
        return 'D';
    }
    if (calories) {
        return 'E';
    }
    if (distance) {
        return 'F';
    }
    if (duration) {
        return 'G';
    }
    return 0;
}

int setLabelStep(int sets, int screenWidth) {
    const int u = sets - 1;
    if (screenWidth > 1024) {
        return u > 40 ? 3 : u > 20 ? 2 : 1;
    }
    return u > 30 ? 3 : u > 15 ? 2 : 1;
}

std::unique_ptr<XYChart> buildSetsChart(const SetSeries& series, bool poolSetLog,
                                        const SessionChartOptions& options,
                                        const SetsChartStyle& style) {
    const int w = options.logGraph.width();
    const int h = options.logGraph.height();
    auto chart = std::make_unique<XYChart>(w, h, kBackgroundColor, kTransparent, 0);
    SetsChartBuilder b(*chart, series, options, style);
    const PlotMargins& m = poolSetLog ? style.poolPlot : style.otherPlot;
    chart->setPlotArea(m.left, m.top, w - m.left - m.right, h - m.top - m.bottom, kTransparent, -1,
                       -1, style.grid, kTransparent);
    if (poolSetLog) {
        b.measureLines();
        b.barsOfBranch(barBranch(options.boxes));
    } else {
        b.title(chart->yAxis(), languageText(texts::ChartDuration), kTopLeft2,
                style.colours.duration);
        chart->yAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        chart->addBarLayer(series.SetDurations, style.colours.duration,
                           languageText(texts::ChartDuration), 0);
    }
    chart->setBackground(style.background, kTransparent, 0);
    chart->setBorder(style.border);
    chart->xAxis().setLabels(series.SetLabels);
    if (poolSetLog && style.labelStep) {
        const int step = setLabelStep(int(series.SetLabels.size()), options.screenWidth);
        if (step > 1) {
            chart->xAxis().setLabelStep(step, 1, 0, kDefaultOffset);
        }
    }
    return chart;
}

}  // namespace lanewise::charts
