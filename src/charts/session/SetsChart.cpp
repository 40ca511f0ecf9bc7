/*
 * Draws the sets of one log into a new chart. The size and plot area are settled first; a pool-set
 * log then gets its measure lines and the bar branch its boxes choose, any other log a single
 * layer of durations on the main axis. A builder class holds the shared pieces and works on the
 * chart, series, options and style by reference, so each step adds to the same chart. Where two or
 * more measures share the bars, an invisible copy of the bars ties the same values to a further
 * axis. Background, border and set labels are common to both kinds of log.
 */
#include "charts/session/SetsChart.h"

namespace lanewise::charts {

using namespace chartkit;

namespace {

// The pieces the branches are built from.
class SetsChartBuilder {
public:
    // The builder copies nothing: chart, series, options and style must all outlive it, as they do
    // for the local builder in buildSetsChart.
    SetsChartBuilder(XYChart& chart, const SetSeries& s, const SessionChartOptions& o,
                     const SetsChartStyle& style)
        : c_(chart), s_(s), o_(o), st_(style) {}

    // Leaving out the title does not leave out the colour: the axis takes its measure's colour
    // either way, which still links it to its bars or line.
    void title(Axis& axis, const QString& text, int alignment, Colour colour, bool shown = true) {
        if (shown) {
            axis.setTitle(text, QString(), st_.titleSize, kTextColor).setAlignment(alignment);
        }
        axis.setColors(colour, colour, colour, -1);
    }
    // In the report's picture an axis that alone carries the bars, or stands beside a titled
    // one of the same scale, goes without a title; the report's key names the colours.
    bool allTitles() const { return st_.titles == SetsChartStyle::Titles::All; }
    // Passing false for shown does not force the title off. It only leaves the decision to the
    // style, so the title still appears when the style asks for all of them.
    void distanceAxis(Axis& axis, bool shown = true) {
        title(
            axis,
            st_.texts(SessionTexts::Distance) + QStringLiteral("\n(") + o_.Units + QLatin1Char(')'),
            kTopLeft2, st_.colours.distance, shown || allTitles());
    }
    void durationAxis(bool shown = true) {
        title(c_.yAxis2(), st_.texts(SessionTexts::Duration), kTopRight2, st_.colours.duration,
              shown || allTitles());
        // The values are plain seconds; this format makes the axis read as hours, minutes and
        // seconds, so 3725 stands as 1:02:05.
        c_.yAxis2().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    void caloriesAxis(Axis& axis, bool shown = true) {
        title(axis, st_.texts(SessionTexts::Calories) + QStringLiteral("\n(KCal)"), kTopLeft2,
              st_.colours.calories, shown || allTitles());
    }
    void symbol(DataSet& ds) { ds.setDataSymbol(kDiamondSymbol, st_.symbolSize, -1, -1, 1); }

    enum Measure { Distance, DistanceWithCalories, Duration, Calories };
    // Hands out a reference into the series object, not a copy. DistanceWithCalories plots the
    // very same values as Distance, in the same colour; the two differ only in the name given to
    // the data set.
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
    QString name(Measure m) const {
        switch (m) {
            case Distance:
                return st_.texts(SessionTexts::Distance);
            case DistanceWithCalories:
                return st_.texts(SessionTexts::DistanceWithCalories);
            case Duration:
                return st_.texts(SessionTexts::Duration);
            default:
                return st_.texts(SessionTexts::Calories);
        }
    }
    // A bar layer side by side; hidden sets carry the same series and names, drawing nothing.
    Layer& bars(std::initializer_list<Measure> measures, bool hidden) {
        // The order of the measures is the order of the data sets. A hidden layer must therefore
        // be given the same list as its visible partner, so that both hold the same values in the
        // same places.
        Layer& layer = c_.addBarLayer(kSide, 0);
        for (Measure m : measures) {
            symbol(layer.addDataSet(series(m), hidden ? st_.hidden : colour(m), name(m)));
        }
        return layer;
    }
    void gap(Layer& layer) { layer.setBarGap(st_.barGap, kTouchBar); }

    // Adds one line for each checked measure box, with its own axis at the side and offset the
    // style sets. The five measures are independent of each other and of the bar boxes, so with
    // all boxes clear no axis or layer is added here.
    void measureLines() {
        struct Line {
            int box;
            // A reference to the caller's series; the table lives only for this call, so the
            // values are not copied for it.
            const std::vector<double>& values;
            int side;
            int offset;
            int alignment;
            Colour colour;
            SessionTexts::Role text;
        };
        const LayerBoxes& b = o_.boxes;
        const MeasureColours& mc = st_.colours;
        const Line lines[] = {
            {b.Efficiency3, s_.SetEfficiencies, kRight, st_.efficiencyAxis, kTopRight2,
             mc.efficiency, SessionTexts::Efficiency},
            {b.Speed3, s_.SetSpeeds, kRight, st_.speedAxis, kTopRight2, mc.speed,
             SessionTexts::Speed},
            {b.StrokeR3, s_.SetStrokeRates, kRight, st_.strokeRateAxis, kTopRight2, mc.strokeRate,
             SessionTexts::StrokeRate},
            {b.Stroke3, s_.SetStrokes, kLeft, st_.strokesAxis, kTopLeft2, mc.strokes,
             SessionTexts::Strokes},
            {b.StrokeL3, s_.SetStrokeLengths, kLeft, st_.strokeLengthAxis, kTopLeft2,
             mc.strokeLength, SessionTexts::StrokeLength},
        };
        for (const Line& line : lines) {
            if (!checked(line.box)) {
                continue;
            }
            Axis& axis = c_.addAxis(line.side, line.offset);
            title(axis, st_.texts(line.text), line.alignment, line.colour, allTitles());
            Layer& layer = c_.addLineLayer(kSide, 0);
            symbol(layer.addDataSet(line.values, line.colour, st_.texts(line.text)));
            // Ties the line to the axis just added; without this it would be plotted against the
            // main axis and the measure's own scale would not apply to it.
            layer.setUseYAxis(axis);
            layer.setLineWidth(st_.measureLineWidth);
        }
    }

    // Sets up axes and bars for one result of barBranch. Distance goes on the main axis and
    // duration on the second one; calories take the main axis only when distance is absent,
    // otherwise an added axis on the left.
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
                // The visible bars stay on the main axis. This copy puts the same three series on
                // the second axis, so the duration axis has data of its own to scale by.
                hidden.setUseYAxis2(true);
                hidden.setBorderColor(kTransparent, 0);
                hidden.setLineWidth(st_.barLineWidth);
                Axis& calories = c_.addAxis(kLeft, st_.caloriesAxis);
                caloriesAxis(calories, false);
                // The added calories axis needs data too. An invisible line layer with all three
                // series supplies it, so this axis covers the same values as the other two.
                Layer& line = c_.addLineLayer(kSide, 0);
                line.addDataSet(s_.SetCalories, st_.hidden, st_.texts(SessionTexts::CaloriesLine));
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
                // The distance data set carries its combined name only in this branch, the one
                // that pairs distance with calories and has no duration.
                gap(bars({DistanceWithCalories, Calories}, false));
                Axis& calories = c_.addAxis(kLeft, st_.caloriesAxis);
                caloriesAxis(calories);
                Layer& hidden = bars({DistanceWithCalories, Calories}, true);
                gap(hidden);
                hidden.setUseYAxis(calories);
                break;
            }
            case 'D': {
                durationAxis(false);
                Layer& shown = bars({Duration, Calories}, false);
                // Here the roles are swround: the visible bars belong to the second axis, and the
                // invisible copy further down feeds the main axis, which shows calories.
                shown.setUseYAxis2(true);
                gap(shown);
                caloriesAxis(c_.yAxis());
                Layer& hidden = bars({Duration, Calories}, true);
                gap(hidden);
                hidden.setUseYAxis(c_.yAxis());
                break;
            }
            case 'E':
                caloriesAxis(c_.yAxis(), false);
                gap(bars({Calories}, false));
                break;
            case 'F':
                distanceAxis(c_.yAxis(), false);
                gap(bars({Distance}, false));
                break;
            case 'G': {
                durationAxis(false);
                Layer& shown = bars({Duration}, false);
                // Duration keeps to the second axis even when it is the only measure, so the layer
                // has to be moved there from the main axis.
                shown.setUseYAxis2(true);
                gap(shown);
                break;
            }
            // Reached with 0, when no bar box is checked: the chart then keeps just its measure
            // lines.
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
    // The test for all three must come before the pairs, and the pairs before the single boxes,
    // since each later test would also match a fuller choice. Distance and calories without
    // duration fail the first two tests and give 'C'.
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
    // The limits apply to the number of sets less one. On a screen 1280 wide, 21 sets give 20 and
    // a step of 1, 22 sets a step of 2, and 42 sets a step of 3. A width of exactly 1024 counts as
    // narrow, where 17 sets already give 2 and 32 give 3. No sets give -1 and so a step of 1.
    const int u = sets - 1;
    if (screenWidth > 1024) {
        return u > 40 ? 3 : u > 20 ? 2 : 1;
    }
    return u > 30 ? 3 : u > 15 ? 2 : 1;
}

std::unique_ptr<XYChart> buildSetsChart(const SetSeries& series, bool poolSetLog,
                                        const SessionChartOptions& options,
                                        const SetsChartStyle& style) {
    // The style's size wins when it has one; the size from the options is used when either side of
    // it is zero or less.
    const QSize size = style.size.isEmpty() ? options.logGraph : style.size;
    const int w = size.width();
    const int h = size.height();
    auto chart = std::make_unique<XYChart>(w, h, kBackgroundColor, kTransparent, 0);
    SetsChartBuilder b(*chart, series, options, style);
    const PlotMargins& m = poolSetLog ? style.poolPlot : style.otherPlot;
    // The duration plot is used only for other logs and only if the style sets one. The general
    // plot stands in otherwise, and may itself be null.
    const QRect fixed = poolSetLog || style.durationPlot.isNull() ? style.plot : style.durationPlot;
    // Without a fixed rectangle the margins are taken off the picture: 500 wide with 60 left and
    // 40 right leaves a plot 400 wide, starting at 60.
    const QRect plot =
        fixed.isNull() ? QRect(m.left, m.top, w - m.left - m.right, h - m.top - m.bottom) : fixed;
    chart->setPlotArea(plot.x(), plot.y(), plot.width(), plot.height(), kTransparent, -1, -1,
                       style.grid, kTransparent);
    if (poolSetLog) {
        b.measureLines();
        b.barsOfBranch(barBranch(options.boxes));
    } else {
        const QString duration = style.texts(SessionTexts::Duration);
        // The bar and measure boxes play no part for these logs, and the title is shown whatever
        // the style says about titles.
        b.title(chart->yAxis(), duration, kTopLeft2, style.colours.duration);
        chart->yAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        chart->addBarLayer(series.SetDurations, style.colours.duration, duration, 0);
    }
    chart->setBackground(style.background, kTransparent, 0);
    chart->setBorder(style.border);
    chart->xAxis().setLabels(series.SetLabels);
    // Other logs keep a label for every set, as does a style with labelStep off. The count is that
    // of the labels, so empty set slots are included.
    if (poolSetLog && style.labelStep) {
        const int step = setLabelStep(int(series.SetLabels.size()), options.screenWidth);
        if (step > 1) {
            chart->xAxis().setLabelStep(step, 1, 0, kDefaultOffset);
        }
    }
    return chart;
}

}  // namespace lanewise::charts
