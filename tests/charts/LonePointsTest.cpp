// A value that a smoothed curve leaves alone: the series' only one, or one between missing
// values (a set of one lap between longer sets, a day with a stroke length between days
// without one). Smoothed, it stands as the plain form's symbol, pixel for pixel the plain
// chart's around it, in every form that draws the curves; the values of a run keep no symbol.
// The series hold too few values for the smoothing to move them, so both forms scale alike.
// PNGs kept for looking at.
#include "ChartCanvases.h"
#include "SessionFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ViewPort.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

constexpr double kNo = kNoValue;

// A heart-rate pool swim without samples, of sets of the given laps, each lap 30 s; a set's
// laps take the same strokes, 16 for the first set and one more for each set after it.
Log swimOfSets(const std::vector<int>& laps) {
    Log log;
    log.LogType = QStringLiteral("SwimHR");
    log.User = 1;
    log.Edited = QStringLiteral("New");
    log.mPool = 25;
    int strokes = 16;
    for (int count : laps) {
        Set set;
        set.Duration = QStringLiteral("0:%1:%2")
                           .arg(count * 30 / 60, 2, 10, QLatin1Char('0'))
                           .arg(count * 30 % 60, 2, 10, QLatin1Char('0'));
        set.Laps = count;
        set.Strokes = strokes;
        set.mPoolLength = 25;
        set.RestTime = QStringLiteral("0:20");
        for (int l = 0; l < count; ++l) {
            LapTimes lap;
            lap.LapSecs = 30;
            lap.Strokes = strokes;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
        }
        log.addSet(set);
        log.TotalLengths += count;
        ++strokes;
    }
    return log;
}

// Days three apart from 2 January 2024 with these stroke lengths; the other measures steady.
DailyTechnique techniqueOf(const std::vector<double>& strokeLengths) {
    DailyTechnique t;
    for (std::size_t i = 0; i < strokeLengths.size(); ++i) {
        t.TechDates.push_back(QDate(2024, 1, 2).addDays(3 * int(i)));
        t.TechStrokes.push_back(16);
        t.TechStrokeRate.push_back(32);
        t.TechSpeed.push_back(120);
        t.TechEfficiency.push_back(46);
        t.TechStrokeLength.push_back(strokeLengths[i]);
    }
    return t;
}

DailyVolume oneDay() {
    DailyVolume v;
    v.dates = {QDate(2024, 3, 5)};
    v.distance = {1500};
    v.duration = {3300};
    v.calories = {310};
    return v;
}

const ViewPort& fullView() {
    static const ViewPort view = wholeRangeViewPort();
    return view;
}

// One measure box checked: the strokes on the laps chart, the distance on the progress chart,
// the stroke length on the technique chart.
LayerBoxes oneBox(int LayerBoxes::*box) {
    LayerBoxes b;
    for (int LayerBoxes::*each :
         {&LayerBoxes::Efficiency3, &LayerBoxes::Speed3, &LayerBoxes::StrokeR3,
          &LayerBoxes::Stroke3, &LayerBoxes::StrokeL3, &LayerBoxes::Distance3,
          &LayerBoxes::Duration3, &LayerBoxes::Calories3}) {
        b.*each = each == box ? 1 : 0;
    }
    return b;
}

struct Case {
    std::string name;
    std::function<std::unique_ptr<XYChart>(bool smooth)> build;
    std::size_t lone;                // the place of the value alone in the measure's series
    std::optional<std::size_t> run;  // a place in a run of values, if there is one
    bool sameScales;                 // both forms scale the measure alike (the zoomed cut not)
};

std::vector<Case> cases(QSize canvas) {
    const auto laps = [canvas](std::vector<int> sets, LapsChartStyle style) {
        return [canvas, sets, style](bool smooth) {
            Log log = swimOfSets(sets);
            SessionChartOptions o;
            o.logGraph = o.lapGraph = canvas;
            o.RadioButton1 = smooth;
            o.boxes = oneBox(&LayerBoxes::Stroke3);
            return buildLapsChart(log, buildLapSeries(log, true), o, style);
        };
    };
    const auto trendOptions = [canvas](bool smooth, int LayerBoxes::*box) {
        TrendChartOptions o;
        o.canvas = o.logGraph = canvas;
        o.RadioButton1 = smooth;
        o.RadioButton2 = !smooth;
        o.boxes = oneBox(box);
        return o;
    };
    const auto technique = [trendOptions](std::vector<double> lengths, TechniqueChartStyle style,
                                          bool zoomed) {
        return [trendOptions, lengths, style, zoomed](bool smooth) {
            return buildTechniqueChart(techniqueOf(lengths),
                                       trendOptions(smooth, &LayerBoxes::StrokeL3), style,
                                       zoomed ? &fullView() : nullptr);
        };
    };
    const auto progress = [trendOptions](ProgressChartStyle style, bool zoomed) {
        return [trendOptions, style, zoomed](bool smooth) {
            return buildProgressChart(oneDay(), trendOptions(smooth, &LayerBoxes::Distance3), style,
                                      zoomed ? &fullView() : nullptr);
        };
    };
    // Sets of 3, 1 and 3 laps: the lone lap is entry 4, after the first set and its gap.
    const std::vector<int> setOfOne = {3, 1, 3};
    const std::vector<double> dayAlone = {1.5, 1.5, 1.5, kNo, 1.6, kNo, 1.7, 1.7};
    const std::vector<double> onlyDay = {kNo, 1.7, kNo};
    std::vector<Case> out;
    const struct {
        const char* name;
        LapsChartStyle laps;
        TechniqueChartStyle technique;
        ProgressChartStyle progress;
        bool zoomed;
    } forms[] = {
        {"screen", LapsChartStyle::screen(), TechniqueChartStyle::screen(),
         ProgressChartStyle::screen(), false},
        {"zoomed", LapsChartStyle::zoomed(), TechniqueChartStyle::zoomed(),
         ProgressChartStyle::zoomed(), true},
        {"print", LapsChartStyle::print(), TechniqueChartStyle::print(),
         ProgressChartStyle::print(), false},
        {"report", LapsChartStyle::report(), TechniqueChartStyle::report(),
         ProgressChartStyle::report(), false},
    };
    for (const auto& f : forms) {
        const std::string form = f.name;
        // The zoomed laps chart draws its measures plain, smoothing or not.
        if (!f.zoomed) {
            out.push_back({"laps-" + form + "-one-lap", laps({1}, f.laps), 0, {}, true});
            out.push_back({"laps-" + form + "-set-of-one", laps(setOfOne, f.laps), 4, 1, true});
        }
        out.push_back({"technique-" + form + "-only-day",
                       technique(onlyDay, f.technique, f.zoomed),
                       1,
                       {},
                       !f.zoomed});
        out.push_back({"technique-" + form + "-day-alone",
                       technique(dayAlone, f.technique, f.zoomed), 4, 1, !f.zoomed});
        out.push_back(
            {"progress-" + form + "-one-day", progress(f.progress, f.zoomed), 0, {}, !f.zoomed});
    }
    return out;
}

// The measure's data set: the chart's last, after the heart rate where there is one.
const DataSetLayout& measureOf(const ChartLayout& l) {
    return l.dataSets.back();
}

QPoint pixelOf(QPointF at) {
    return QPoint(int(std::floor(at.x())), int(std::floor(at.y())));
}

// Of the pixels from `reach` before to `reach` after a place, in both directions, those that
// differ between two pictures, each about its own place. Where the two scale the measure
// apart, what lies beneath the symbol differs (the grid), and only the symbol's own pixels,
// those wholly of its fill or its edge, are compared: where either picture has them.
int differing(const QImage& a, QPoint atA, const QImage& b, QPoint atB, int reach,
              const std::vector<QRgb>& symbolOnly = {}) {
    const auto own = [&](QRgb p) {
        return std::find(symbolOnly.begin(), symbolOnly.end(), p) != symbolOnly.end();
    };
    int count = 0;
    for (int dy = -reach; dy <= reach; ++dy) {
        for (int dx = -reach; dx <= reach; ++dx) {
            const QRgb pa = a.pixel(atA + QPoint(dx, dy));
            const QRgb pb = b.pixel(atB + QPoint(dx, dy));
            const bool compared = symbolOnly.empty() || own(pa) || own(pb);
            count += compared && pa != pb ? 1 : 0;
        }
    }
    return count;
}

class LonePoints : public WithLanguageTable {};

// Smoothed, the lone value's neighbourhood, as far as its symbol and a pixel or two beyond it
// reach, is the plain chart's pixel for pixel; a value of a run shows the diamond plain only.
TEST_F(LonePoints, StandSmoothedAsThePlainChartDrawsThem) {
    // The larger window's canvas: the zoomed cut's scale, from 0 to a tenth over the top, leaves
    // the point clear of the plot's top.
    const QSize canvas = canvasIn(QSize(1500, 950));
    for (const Case& c : cases(canvas)) {
        SCOPED_TRACE(c.name);
        const auto plainChart = c.build(false);
        const auto smoothChart = c.build(true);
        ASSERT_NE(plainChart, nullptr);
        ASSERT_NE(smoothChart, nullptr);
        const ChartLayout plainLayout = plainChart->layout();
        const ChartLayout smoothLayout = smoothChart->layout();
        const DataSetLayout& plain = measureOf(plainLayout);
        const DataSetLayout& smooth = measureOf(smoothLayout);
        ASSERT_EQ(smooth.source->kind(), LayerKind::Spline);
        ASSERT_GT(plain.points.size(), c.lone);
        ASSERT_EQ(smooth.points.size(), plain.points.size());
        ASSERT_TRUE(plain.points[c.lone].valid);
        ASSERT_TRUE(smooth.points[c.lone].valid);
        const QImage plainPicture = makeChartPicture(plainLayout);
        const QImage smoothPicture = makeChartPicture(smoothLayout);
        keepPicture(plainPicture,
                    QStringLiteral("lone-%1-raw").arg(QString::fromStdString(c.name)));
        keepPicture(smoothPicture,
                    QStringLiteral("lone-%1-smoothed").arg(QString::fromStdString(c.name)));

        const QPoint plainAt = pixelOf(plain.points[c.lone].at);
        const QPoint smoothAt = pixelOf(smooth.points[c.lone].at);
        if (c.sameScales) {
            EXPECT_EQ(smoothAt, plainAt);
        }
        // The plain diamond is there to compare with: a quarter of it at least in the measure's
        // colour, whatever marks are drawn over it.
        const QRgb colour = QRgb(plain.colour.argb()) & 0xFFFFFF;
        const int half = plain.data->symbolSize / 2;
        int shown = 0;
        for (int dy = -half; dy <= half; ++dy) {
            for (int dx = -half; dx <= half; ++dx) {
                shown += pixelAt(plainPicture, plainAt.x() + dx, plainAt.y() + dy) == colour;
            }
        }
        EXPECT_GE(shown, half * half / 2);
        // Half the diamond, its edge and the edge's smoothing, and a pixel more.
        const int reach = plain.data->symbolSize / 2 + plain.data->symbolLineWidth + 2;
        const std::vector<QRgb> symbolOnly =
            c.sameScales ? std::vector<QRgb>()
                         : std::vector<QRgb>{QRgb(plain.symbolFill.argb() | 0xFF000000),
                                             QRgb(plain.symbolEdge.argb() | 0xFF000000)};
        EXPECT_EQ(differing(plainPicture, plainAt, smoothPicture, smoothAt, reach, symbolOnly), 0)
            << "around " << smoothAt.x() << ", " << smoothAt.y();

        // Where the values run on, the curve goes through them bare: above the point, inside
        // where the plain diamond covers, the smoothed chart shows no colour of the measure.
        if (c.run) {
            ASSERT_TRUE(smooth.points[*c.run].valid);
            const QPoint above = pixelOf(smooth.points[*c.run].at) - QPoint(0, 3);
            const QPoint plainAbove = pixelOf(plain.points[*c.run].at) - QPoint(0, 3);
            EXPECT_EQ(pixelAt(plainPicture, plainAbove.x(), plainAbove.y()), colour);
            EXPECT_NE(pixelAt(smoothPicture, above.x(), above.y()), colour);
        }
    }
}

}  // namespace
}  // namespace lanewise::charts
