// The chart kit's texts over charts built in the charts' pattern: a plot with the margins the
// charts leave, axes on both sides at the offsets they use, titled above the plot towards the
// outside or beside their labels, with the four languages' axis titles (and now and then a
// word of any letters), scales of the sizes the charts show, set marks named along their
// lines and zone names across the plot. Every chart's texts are placed as the painter places
// them, and then no tick labels meet, no two titles' glyphs come closer than a space of their
// font and none closer than that to the chart's edge (of the titles that found room), no
// other two texts' glyphs come within a pixel, and no zone's name runs past the plot.
#include "FuzzGui.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartTextGaps.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace lanewise;
using namespace lanewise::chartkit;

namespace {

// The charts' patterns: the room a plot leaves on its four sides, and the offsets of the
// axes beyond its left and right edges (the sets, laps, progress and technique charts on
// their canvases, the printed sets and laps charts and the printed trend charts).
struct Pattern {
    int left, top, right, bottom;
    std::vector<int> leftAxes;
    std::vector<int> rightAxes;
};

const Pattern kPatterns[] = {{230, 40, 227, 20, {50, 95, 145}, {55, 97, 165}},
                             {198, 40, 172, 20, {63, 113}, {42, 110}},
                             {110, 40, 70, 20, {55}, {}},
                             {110, 40, 215, 20, {55}, {55, 140}},
                             {150, 36, 170, 40, {40, 80, 110}, {55, 95, 118}},
                             {150, 10, 170, 50, {50, 90}, {42, 80}},
                             {70, 24, 190, 40, {35}, {35, 80}},
                             {65, 30, 25, 30, {}, {}}};

QString anyTitle(FuzzedDataProvider& input) {
    using namespace texts;
    static const TextId kTitles[] = {ChartEfficiency,     ChartSpeed,
                                     ChartStrokeRate,     ChartStrokes,
                                     ChartStrokeLength,   ChartDistance,
                                     ChartDuration,       ChartCalories,
                                     ChartHeartRate,      ChartTechStrokesTitle,
                                     ChartTechSpeedTitle, ChartTechEfficiency,
                                     ChartTechStrokeRate, ChartTechStrokeLength,
                                     ChartTotalsDistance, ChartTotalsCalories};
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return QString::fromUtf8(input.PickValueInArray(
                {"Tempo /100 m", "Strokes", "Stroke Length", "Average Strokes", "Heart Rate"}));
        case 1: {
            // A measure above its unit, as the bars' axes are titled.
            const QString unit =
                QString::fromUtf8(input.PickValueInArray({"(m)", "(yds)", "(KCal)"}));
            return languageText(input.PickValueInArray(kTitles)) + QLatin1Char('\n') + unit;
        }
        case 2: {
            QString word;
            const int letters = input.ConsumeIntegralInRange<int>(1, 24);
            for (int i = 0; i < letters; ++i) {
                word += QChar(u'a' + input.ConsumeIntegralInRange<int>(0, 25));
            }
            return word;
        }
        default:
            return languageText(input.PickValueInArray(kTitles));
    }
}

// Values of the sizes the charts show on a measure's axis, or durations in seconds.
std::vector<double> anyValues(FuzzedDataProvider& input, bool durations) {
    const double top = durations
                           ? input.PickValueInArray({600.0, 3600.0, 10800.0})
                           : input.PickValueInArray({2.0, 10.0, 50.0, 200.0, 2500.0, 12000.0});
    // A smoothed curve may dip below 0; a duration never does.
    const bool below = !durations && input.ConsumeIntegralInRange<int>(0, 4) == 0;
    std::vector<double> values;
    const int n = input.ConsumeIntegralInRange<int>(1, 12);
    for (int i = 0; i < n; ++i) {
        // In the hundredths the measures are kept in.
        const double share = input.ConsumeIntegralInRange<int>(0, 100) / 100.0;
        values.push_back(std::round((below ? top * (share - 0.4) : top * share) * 100) / 100);
    }
    return values;
}

void titleAxis(FuzzedDataProvider& input, Axis& axis, bool left) {
    switch (input.ConsumeIntegralInRange<int>(0, 5)) {
        case 0:
            return;  // untitled
        case 1:
            axis.setTitle(anyTitle(input)).setAlignment(left ? kLeft : kRight);
            return;
        default:
            axis.setTitle(anyTitle(input)).setAlignment(left ? kTopLeft2 : kTopRight2);
            return;
    }
}

void scaleOn(FuzzedDataProvider& input, XYChart& chart, Axis& axis, const std::vector<double>& x,
             const std::vector<QDate>& days) {
    // The duration bars' axis is the secondary one.
    const bool durations = &axis == &chart.yAxis2() && input.ConsumeBool();
    if (durations) {
        axis.setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    Layer& layer = chart.addLineLayer();
    std::vector<double> values = anyValues(input, durations);
    values.resize(std::max({values.size(), x.size(), days.size()}), values.back());
    layer.addDataSet(values);
    if (!x.empty()) {
        layer.setXData(x);
    } else if (!days.empty()) {
        layer.setXData(days);
    }
    if (&axis == &chart.yAxis2()) {
        layer.setUseYAxis2(true);
    } else {
        layer.setUseYAxis(axis);
    }
}

void placeChartTexts(FuzzedDataProvider& input) {
    const Pattern& pattern = input.PickValueInArray(kPatterns);
    const int width = input.ConsumeIntegralInRange<int>(pattern.left + pattern.right + 40, 1600);
    const int height = input.ConsumeIntegralInRange<int>(pattern.top + pattern.bottom + 20, 800);
    XYChart chart(width, height);
    chart.setPlotArea(pattern.left, pattern.top, width - pattern.left - pattern.right,
                      height - pattern.top - pattern.bottom);
    // The x axis: the sets, or seconds with set marks along them, or days.
    std::vector<double> x;
    std::vector<QDate> days;
    switch (input.ConsumeIntegralInRange<int>(0, 2)) {
        case 0: {
            QStringList sets;
            const int n = input.ConsumeIntegralInRange<int>(1, 45);
            for (int i = 1; i <= n; ++i) {
                sets << QStringLiteral("%1 %2").arg(languageText(texts::ChartSetWord)).arg(i);
            }
            chart.xAxis().setLabels(sets);
            chart.xAxis().setLabelStep(input.ConsumeIntegralInRange<int>(1, 3));
            break;
        }
        case 1: {
            const double end = input.PickValueInArray({300.0, 1200.0, 3600.0, 10800.0});
            for (int i = 0; i <= 10; ++i) {
                x.push_back(end * i / 10);
            }
            chart.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
            const int marks = input.ConsumeIntegralInRange<int>(0, 8);
            for (int i = 1; i <= marks; ++i) {
                chart.xAxis()
                    .addMark(end * input.ConsumeProbability<double>(), 0x000080,
                             QStringLiteral("%1 %2").arg(languageText(texts::ChartSetWord)).arg(i))
                    .setAlignment(kLeft)
                    .setFontAngle(90, false)
                    .setDrawOnTop(input.ConsumeBool());
            }
            break;
        }
        default:
            for (int i = 0; i < input.ConsumeIntegralInRange<int>(2, 60); ++i) {
                days.push_back(QDate(2023, 1, 2).addDays(i * 3));
            }
            break;
    }
    titleAxis(input, chart.yAxis(), true);
    scaleOn(input, chart, chart.yAxis(), x, days);
    if (input.ConsumeBool()) {
        titleAxis(input, chart.yAxis2(), false);
        scaleOn(input, chart, chart.yAxis2(), x, days);
    }
    // Some of the pattern's further axes.
    for (const bool onLeft : {true, false}) {
        for (const int offset : onLeft ? pattern.leftAxes : pattern.rightAxes) {
            if (input.ConsumeBool()) {
                Axis& axis = chart.addAxis(onLeft ? kLeft : kRight, offset);
                titleAxis(input, axis, onLeft);
                scaleOn(input, chart, axis, x, days);
            }
        }
    }
    // Zone names across the plot, as the laps chart names its heart-rate zones, the top one
    // at the scale's top or a little below it, as a high heart rate sets the scale.
    if (input.ConsumeBool()) {
        const double size = input.ConsumeIntegralInRange<int>(1, 30);
        chart.yAxis().setLinearScale(0, input.ConsumeIntegralInRange<int>(180, 240));
        for (int z = 1; z <= 5; ++z) {
            chart.yAxis()
                .addMark(40.0 * z - 20, 0xFFFFFFFF, QStringLiteral("Zone %1").arg(z), QString(),
                         size)
                .setAlignment(kCenter)
                .setDrawOnTop(false);
        }
    }
    const ChartLayout layout = chart.layout();
    const ChartTexts texts = placeTexts(layout);
    const std::vector<testing::TooClose> close = testing::textsTooClose(layout, texts);
    if (!close.empty()) {
        std::fprintf(stderr, "texts too close: %s\n", close.front().describe().c_str());
        std::abort();
    }
    const std::vector<const PlacedText*> past = testing::namesPastThePlot(layout, texts);
    if (!past.empty()) {
        std::fprintf(stderr, "a name runs past the plot: %s\n",
                     testing::oneLine(*past.front()).c_str());
        std::abort();
    }
}

}  // namespace

LANEWISE_DRAWING_FUZZ_TARGET(placeChartTexts)
