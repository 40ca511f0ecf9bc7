// Chart speed: ten years of daily points (3,650) in three layers, as the progress chart draws
// them raw (lines with a diamond per point) over a date axis, each series on its own axis.
// One iteration builds the chart, renders its picture and makes its hot-spot handler; the
// goal is one 16 ms frame and three floors (FrameReport.h). The parts are measured apart
// too: the layout alone, the picture (and the picture painted plainly, without the painting
// rules), the handler, and the hot spots' text form.

#include "FrameReport.h"
#include "Measured.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ImageMap.h"
#include "platform/chartkit/XYChart.h"

#include <benchmark/benchmark.h>
#include <QGuiApplication>
#include <cmath>
#include <memory>
#include <vector>

using namespace lanewise::chartkit;

namespace {

constexpr int kPoints = 3650;
constexpr int kWidth = 1161;
constexpr int kHeight = 400;

struct Series {
    std::vector<QDate> days;
    std::vector<double> distance;
    std::vector<double> duration;
    std::vector<double> calories;
};

const Series& series() {
    static const Series s = [] {
        Series out;
        const QDate first(2015, 1, 1);
        for (int i = 0; i < kPoints; ++i) {
            out.days.push_back(first.addDays(i));
            const double wave = std::sin(i * 0.05) * 0.3 + 1;
            out.distance.push_back(2000 * wave + (i % 7) * 50);
            out.duration.push_back(2400 * wave + (i % 5) * 60);
            out.calories.push_back(400 * wave + (i % 3) * 20);
        }
        return out;
    }();
    return s;
}

std::unique_ptr<XYChart> buildChart() {
    const Series& s = series();
    auto c = std::make_unique<XYChart>(kWidth, kHeight, kBackgroundColor, kTransparent, 0);
    c->setPlotArea(110, 40, kWidth - 175, kHeight - 60, kTransparent, -1, -1, 0xC0C0C0,
                   kTransparent);
    Axis& calories = c->addAxis(kLeft, 55);
    calories.setTitle(QStringLiteral("Calories\n(KCal)"), QString(), 8, kTextColor)
        .setAlignment(kTopLeft2);
    calories.setColors(0x00F039, 0x00F039, 0x00F039, -1);
    c->yAxis()
        .setTitle(QStringLiteral("Distance\n(m)"), QString(), 8, kTextColor)
        .setAlignment(kTopLeft2);
    c->yAxis().setColors(0x3366FF, 0x3366FF, 0x3366FF, -1);
    c->yAxis2()
        .setTitle(QStringLiteral("Duration"), QString(), 8, kTextColor)
        .setAlignment(kTopRight2);
    c->yAxis2().setColors(0xFF6633, 0xFF6633, 0xFF6633, -1);
    c->yAxis2().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    struct Layerspec {
        const std::vector<double>& values;
        Colour colour;
        QString name;
        int axis;  // 0 calories, 1 y, 2 y2
    };
    const Layerspec layers[] = {{s.calories, 0x00F039, QStringLiteral("Calories"), 0},
                                {s.distance, 0x3366FF, QStringLiteral("Distance"), 1},
                                {s.duration, 0xFF6633, QStringLiteral("Duration"), 2}};
    for (const Layerspec& l : layers) {
        Layer& layer = c->addLineLayer(kSide, 0);
        layer.addDataSet(l.values, l.colour, l.name).setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
        layer.setXData(s.days);
        if (l.axis == 0) {
            layer.setUseYAxis(calories);
        } else if (l.axis == 2) {
            layer.setUseYAxis2(true);
        }
        layer.setLineWidth(2);
    }
    c->setBackground(0xFFFFFF, kTransparent, 0);
    c->setBorder(0x828790);
    return c;
}

// Each picture painted whole, as a chart drawn anew is: one of the same series as the last would
// otherwise be that picture's pixels, copied.
PaintRules anew() {
    PaintRules rules;
    rules.repaintChangedSeries = false;
    return rules;
}

void ChartWithMap(benchmark::State& state) {
    for (auto _ : state) {
        const auto chart = buildChart();
        QImage picture = makeChartPicture(*chart, anew());
        ImageMapHandler map(chart->getHotSpots(QStringLiteral("myurl")));
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::DoNotOptimize(map.hotSpots().data());
    }
}
BENCHMARK(ChartWithMap)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The floor of the whole step: the same chart built, laid out and given its handler, with
// its points drawn as a 1 px polyline in place of its picture.
void ChartWithMapFloor(benchmark::State& state) {
    for (auto _ : state) {
        const auto chart = buildChart();
        QImage picture = lanewise::bench::floorPicture(chart->layout());
        ImageMapHandler map(chart->getHotSpots(QStringLiteral("myurl")));
        benchmark::DoNotOptimize(picture.constBits());
        benchmark::DoNotOptimize(map.hotSpots().data());
    }
}
BENCHMARK(ChartWithMapFloor)->Name("ChartWithMap/floor")->Unit(benchmark::kMillisecond);

// The floor of the pictures below, which lay the chart out as they draw it.
void Floor(benchmark::State& state) {
    const auto chart = buildChart();
    for (auto _ : state) {
        QImage picture = lanewise::bench::floorPicture(chart->layout());
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(Floor)->Name("PictureOnly/floor")->Unit(benchmark::kMillisecond);
BENCHMARK(Floor)->Name("PicturePlain/floor")->Unit(benchmark::kMillisecond);

// The literal floor of the steps above: the chart's points as a 1 px polyline into a picture
// of its size, and nothing else.
void Literal(benchmark::State& state) {
    lanewise::bench::LiteralFloor floor;
    floor.charts.push_back(lanewise::bench::literalChart(buildChart()->layout()));
    floor.prepare();
    for (auto _ : state) {
        floor.draw();
        benchmark::DoNotOptimize(floor.picture());
    }
}
BENCHMARK(Literal)->Name("ChartWithMap/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(Literal)->Name("PictureOnly/literal")->Unit(benchmark::kMillisecond);
BENCHMARK(Literal)->Name("PicturePlain/literal")->Unit(benchmark::kMillisecond);

void LayoutOnly(benchmark::State& state) {
    const auto chart = buildChart();
    for (auto _ : state) {
        ChartLayout l = chart->layout();
        benchmark::DoNotOptimize(l.dataSets.data());
    }
}
BENCHMARK(LayoutOnly)->Unit(benchmark::kMillisecond);

void PictureOnly(benchmark::State& state) {
    const auto chart = buildChart();
    for (auto _ : state) {
        QImage picture = makeChartPicture(*chart, anew());
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(PictureOnly)->Unit(benchmark::kMillisecond);

// The picture with every painting rule off, as a comparison of pixels paints it.
void PicturePlain(benchmark::State& state) {
    const auto chart = buildChart();
    const PaintRules plain{false, false, false, false, false};
    for (auto _ : state) {
        QImage picture = makeChartPicture(*chart, plain);
        benchmark::DoNotOptimize(picture.constBits());
    }
}
BENCHMARK(PicturePlain)->Unit(benchmark::kMillisecond);

void HandlerOnly(benchmark::State& state) {
    const auto chart = buildChart();
    for (auto _ : state) {
        ImageMapHandler map(chart->getHotSpots(QStringLiteral("myurl")));
        benchmark::DoNotOptimize(map.getHotSpot(500, 200));
    }
}
BENCHMARK(HandlerOnly)->Unit(benchmark::kMillisecond);

void MapTextOnly(benchmark::State& state) {
    const auto chart = buildChart();
    for (auto _ : state) {
        QString text = chart->getHTMLImageMap(QStringLiteral("myurl"), {}, {}, 0, 0);
        benchmark::DoNotOptimize(text.constData());
    }
}
BENCHMARK(MapTextOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Text needs a GUI application; no display is used.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    lanewise::bench::FrameReporter reporter;
    lanewise::bench::runMeasured(argc, argv, &reporter);
    // The whole chart is held to three floors; the rest are its parts.
    reporter.printSteps(3, {"ChartWithMap"});
    return lanewise::bench::exitStatus();
}
