// The progress and technique charts: one curve per checked measure against the date, each on
// its own coloured, titled axis; smoothed as splines or raw as lines with diamonds.
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/Array.h"

namespace lanewise::charts {

using namespace chartkit;

namespace {

struct DayMeasure {
    int box;
    const std::vector<double>* values;
    Colour colour;
    QString title;
    int titleAlignment;
    QString name;
    // The axis: an added one on a side at an offset, or the chart's own y (0) or y2 (1).
    int side;
    int offset;
};

constexpr int kOwnY = 0;
constexpr int kOwnY2 = 1;

std::unique_ptr<XYChart> dayChart(const TrendChartOptions& o, int rightMargin) {
    auto chart = std::make_unique<XYChart>(o.canvas.width(), o.canvas.height(), kBackgroundColor,
                                           kTransparent, 0);
    chart->setPlotArea(110, 40, o.logGraph.width() - rightMargin, o.logGraph.height() - 60,
                       kTransparent, -1, -1, 0xC0C0C0, kTransparent);
    return chart;
}

void addMeasure(XYChart& chart, const DayMeasure& m, DayChartMode mode,
                const std::vector<QDate>& dates, bool durationLabels) {
    Axis* axis = nullptr;
    if (m.side == kOwnY) {
        axis = &chart.yAxis();
    } else if (m.side == kOwnY2) {
        axis = &chart.yAxis2();
    } else {
        axis = &chart.addAxis(m.side, m.offset);
    }
    axis->setTitle(m.title, QString(), 8, kTextColor).setAlignment(m.titleAlignment);
    axis->setColors(m.colour, m.colour, m.colour, -1);
    if (durationLabels) {
        axis->setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    Layer* layer = nullptr;
    if (mode == DayChartMode::Smoothed) {
        layer = &chart.addSplineLayer();
        Array smoothed(*m.values);
        smoothed.lowess(0.25, 0);
        layer->addDataSet(smoothed, m.colour, m.name);
    } else {
        layer = &chart.addLineLayer(kSide, 0);
        layer->addDataSet(*m.values, m.colour, m.name).setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
    }
    layer->setXData(dates);
    if (m.side == kOwnY2) {
        layer->setUseYAxis2(true);
    } else if (m.side != kOwnY) {
        layer->setUseYAxis(*axis);
    }
    layer->setLineWidth(2);
}

void finish(XYChart& chart) {
    chart.setBackground(0xFFFFFF, kTransparent, 0);
    chart.setBorder(0x828790);
}

}  // namespace

DayChartMode dayChartMode(const TrendChartOptions& options) {
    if (options.RadioButton1) {
        return DayChartMode::Smoothed;
    }
    return options.RadioButton2 ? DayChartMode::Raw : DayChartMode::None;
}

std::unique_ptr<XYChart> buildProgressChart(const DailyVolume& s, const TrendChartOptions& o) {
    auto chart = dayChart(o, 175);
    const DayChartMode mode = dayChartMode(o);
    if (mode != DayChartMode::None) {
        const QString calories = languageText(texts::ChartProgressCalories);
        const QString distance = languageText(texts::ChartProgressDistance);
        const QString duration = languageText(texts::ChartProgressDuration);
        const DayMeasure measures[] = {
            {o.boxes.Calories3, &s.calories, 0x00F039, calories + QStringLiteral("\n(KCal)"),
             kTopLeft2, calories, kLeft, 55},
            {o.boxes.Distance3, &s.distance, 0x3366FF,
             distance + QStringLiteral("\n(") + o.Units + QLatin1Char(')'), kTopLeft2, distance,
             kOwnY, 0},
            {o.boxes.Duration3, &s.duration, 0xFF6633, duration, kTopRight2, duration, kOwnY2, 0},
        };
        for (const DayMeasure& m : measures) {
            if (checked(m.box)) {
                addMeasure(*chart, m, mode, s.dates, m.side == kOwnY2);
            }
        }
    }
    finish(*chart);
    return chart;
}

std::unique_ptr<XYChart> buildTechniqueChart(const DailyTechnique& s, const TrendChartOptions& o) {
    auto chart = dayChart(o, 325);
    const DayChartMode mode = dayChartMode(o);
    if (mode != DayChartMode::None) {
        // The smoothed efficiency curve keeps one name in every language.
        const QString efficiencyName = mode == DayChartMode::Smoothed
                                           ? QStringLiteral("Efficiency")
                                           : languageText(texts::ChartTechEfficiency);
        const DayMeasure measures[] = {
            {o.boxes.Stroke3, &s.TechStrokes, 0xF5B800, languageText(texts::ChartTechStrokesTitle),
             kTopLeft2, languageText(texts::ChartTechStrokes), kLeft, 55},
            {o.boxes.StrokeR3, &s.TechStrokeRate, 0x000000,
             languageText(texts::ChartTechStrokeRate), kTopRight2,
             languageText(texts::ChartTechStrokeRate), kRight, 140},
            {o.boxes.Speed3, &s.TechSpeed, 0xCC33FF, languageText(texts::ChartTechSpeedTitle),
             kTopRight2, languageText(texts::ChartTechSpeed), kOwnY2, 0},
            {o.boxes.Efficiency3, &s.TechEfficiency, 0x0AB014,
             languageText(texts::ChartTechEfficiency), kTopLeft2, efficiencyName, kOwnY, 0},
            {o.boxes.StrokeL3, &s.TechStrokeLength, 0xFF0000,
             languageText(texts::ChartTechStrokeLength), kTopRight2,
             languageText(texts::ChartTechStrokeLength), kRight, 55},
        };
        for (const DayMeasure& m : measures) {
            if (checked(m.box)) {
                addMeasure(*chart, m, mode, s.TechDates, false);
            }
        }
    }
    finish(*chart);
    return chart;
}

}  // namespace lanewise::charts
