// The painting rules only save time: each chart painted with them is compared, pixel by
// pixel, with the same chart painted plainly. Reused static layers and lines hidden under
// their symbols change nothing; lines denser than their pixels change only the pixels along
// those lines, and short segments under their symbols no more than a few hundred. A zoomed
// chart dragged across its days, painted again from its last picture around the days that
// came and went, is the chart painted afresh. The pictures and their differences are kept for
// looking at.
#include "SessionFixtures.h"
#include "TrendFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetSeries.h"
#include "charts/session/SetsChart.h"
#include "charts/trends/MonthTotals.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"
#include "support/IdleProcessors.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

constexpr PaintRules kPlain{false, false, false, false, false};
// What the rule for short segments under their symbols may change in a chart.
constexpr int kFewPixels = 500;

// Ten years of daily figures, dense on any canvas, with a week-long gap now and then.
DailyVolume decade() {
    DailyVolume v;
    for (int i = 0; i < 3650; ++i) {
        v.dates.push_back(QDate(2014, 1, 1).addDays(i));
        const bool gap = i % 400 >= 393;
        const double wave = std::sin(i * 0.05) * 0.3 + 1;
        v.distance.push_back(gap ? kNoValue : 2000 * wave + (i % 7) * 50);
        v.duration.push_back(gap ? kNoValue : 2400 * wave + (i % 5) * 60);
        v.calories.push_back(gap ? kNoValue : 400 * wave + (i % 3) * 20);
    }
    return v;
}

// A year of days: fewer points than pixel columns, but symbols closer than their size.
DailyVolume year() {
    DailyVolume v = decade();
    for (std::vector<double>* values : {&v.distance, &v.duration, &v.calories}) {
        values->resize(365);
    }
    v.dates.resize(365);
    return v;
}

// A month of days, sparse: every line smoothed as before.
DailyVolume month() {
    return steadyVolume(QDate(2023, 1, 2), 30, 1);
}

DailyTechnique techniqueDecade() {
    return steadyTechnique(QDate(2014, 1, 1), 3650, 1);
}

// A long heart-rate session: 10 sets of 40 laps, 80 samples each.
Log longSession() {
    Log log = chartLog("SwimHR", {});
    for (int s = 0; s < 10; ++s) {
        Set set = chartSet("0:20:00", 40, 16, {}, {}, "0:30");
        for (int l = 0; l < 40; ++l) {
            LapTimes lap;
            lap.LapSecs = 24 + (l % 6) * 0.5 + s * 0.25;
            lap.Strokes = 14 + l % 5;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
        }
        for (int h = 0; h < 80; ++h) {
            set.HeartRate.push_back({120 + (h * 7 + s * 3) % 45});
        }
        log.addSet(set);
    }
    return log;
}

struct ChartCase {
    const char* name;
    std::function<std::unique_ptr<XYChart>()> build;
};

std::vector<ChartCase> chartCases() {
    const auto trend = [](bool smoothed) {
        TrendChartOptions o;
        o.canvas = o.logGraph = QSize(1000, 500);
        o.RadioButton1 = smoothed;
        return o;
    };
    const auto session = [](bool smoothed) {
        SessionChartOptions o;
        o.logGraph = o.lapGraph = QSize(1000, 450);
        o.RadioButton1 = smoothed;
        return o;
    };
    std::vector<ChartCase> cases = {{"sets", [session] {
                                         Log log = longSession();
                                         return buildSetsChart(buildSetSeries(log, true), true,
                                                               session(false),
                                                               SetsChartStyle::screen());
                                     }}};
    for (const bool smoothed : {false, true}) {
        cases.push_back({smoothed ? "laps_smoothed" : "laps_raw", [session, smoothed] {
                             Log log = longSession();
                             const LapSeries s = buildLapSeries(log, true);
                             return buildLapsChart(log, s, session(smoothed),
                                                   LapsChartStyle::screen());
                         }});
        cases.push_back({smoothed ? "progress_smoothed" : "progress_raw", [trend, smoothed] {
                             return buildProgressChart(decade(), trend(smoothed));
                         }});
        cases.push_back(
            {smoothed ? "progress_year_smoothed" : "progress_year_raw",
             [trend, smoothed] { return buildProgressChart(year(), trend(smoothed)); }});
        cases.push_back(
            {smoothed ? "progress_month_smoothed" : "progress_month_raw",
             [trend, smoothed] { return buildProgressChart(month(), trend(smoothed)); }});
        cases.push_back({smoothed ? "technique_smoothed" : "technique_raw", [trend, smoothed] {
                             return buildTechniqueChart(techniqueDecade(), trend(smoothed));
                         }});
    }
    cases.push_back({"monthly", [trend] {
                         MonthTotals t;
                         for (int m = 0; m < 12; ++m) {
                             t.Distance[m] = 20000 + 1500 * m;
                             t.Duration[m] = 30000 + 900 * m;
                             t.Calories[m] = 3000 + 200 * m;
                             t.Labels << QLocale::c().monthName(m + 1);
                         }
                         return buildMonthChart(t, trend(false), MonthChartStyle::screen());
                     }});
    return cases;
}

// The pixels that differ between two pictures, white on black.
QImage differences(const QImage& a, const QImage& b, int* count) {
    QImage out(a.size(), QImage::Format_RGB32);
    out.fill(Qt::black);
    *count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            if (pa[x] != pb[x]) {
                out.setPixel(x, y, 0xFFFFFFFF);
                ++*count;
            }
        }
    }
    return out;
}

// Where the runs of more points than pixel columns lie, widened by their line width, its
// square caps and the smoothing at its edges.
QImage denseLines(const ChartLayout& l) {
    QImage mask(l.chart.size(), QImage::Format_RGB32);
    mask.fill(Qt::black);
    QPainter p(&mask);
    for (const DataSetLayout& d : l.dataSets) {
        if (d.source->kind() == LayerKind::Bar) {
            continue;
        }
        p.setPen(QPen(Qt::white, 2 * d.source->lineWidth() + 4, Qt::SolidLine, Qt::SquareCap));
        std::vector<std::vector<QPointF>> runs(1);
        for (const PointLayout& pt : d.points) {
            if (pt.valid) {
                runs.back().push_back(pt.at);
            } else if (!runs.back().empty()) {
                runs.emplace_back();
            }
        }
        for (const std::vector<QPointF>& run : runs) {
            if (run.size() < 2) {
                continue;
            }
            double lo = std::numeric_limits<double>::infinity();
            double hi = -lo;
            for (const QPointF& q : run) {
                lo = std::min(lo, q.x());
                hi = std::max(hi, q.x());
            }
            if (double(run.size()) > std::floor(hi) - std::floor(lo) + 1) {
                std::vector<QLineF> segments;
                for (std::size_t i = 0; i + 1 < run.size(); ++i) {
                    segments.emplace_back(run[i], run[i + 1]);
                }
                p.drawLines(segments.data(), int(segments.size()));
            }
        }
    }
    return mask;
}

class PaintRulesTest : public WithLanguageTable {};

TEST_F(PaintRulesTest, ChartsAreUnchangedButAlongTheirDenseLines) {
    for (const ChartCase& c : chartCases()) {
        SCOPED_TRACE(c.name);
        const auto chart = c.build();
        ASSERT_TRUE(chart);
        const ChartLayout l = chart->layout();
        const QImage plain = makeChartPicture(l, kPlain);
        EXPECT_EQ(plain.format(), QImage::Format_ARGB32_Premultiplied);

        // The static layers change nothing: the first picture of a layout painted straight
        // away, the second drawing them afresh, the third taking them from the cache.
        const PaintRules cachedOnly{false, false, true, false, false};
        for (int round = 0; round < 3; ++round) {
            int changed = 0;
            differences(plain, makeChartPicture(l, cachedOnly), &changed);
            EXPECT_EQ(changed, 0) << "round " << round;
        }
        // A segment the symbols at its ends hide is not missed.
        int hidden = 0;
        differences(plain, makeChartPicture(l, {false, true, false, false, false}), &hidden);
        EXPECT_EQ(hidden, 0);

        // Short segments under their symbols, drawn without smoothing, change only the few
        // pixels their edges show beyond the symbols.
        int covered = 0;
        differences(plain, makeChartPicture(l, {false, false, false, true, false}), &covered);
        EXPECT_LE(covered, kFewPixels);
        std::printf("[ pixels   ] %s: %d changed by the covered lines\n", c.name, covered);

        const QImage ruled = makeChartPicture(*chart);
        EXPECT_EQ(ruled.format(), QImage::Format_ARGB32_Premultiplied);
        int changed = 0;
        const QImage diff = differences(plain, ruled, &changed);
        // Every rule but the covered lines: nothing changes off the dense lines.
        int denseChanged = 0;
        const QImage denseDiff =
            differences(plain, makeChartPicture(l, {true, true, true, false, true}), &denseChanged);
        const QImage dense = denseLines(l);
        int outside = 0;
        for (int y = 0; y < denseDiff.height(); ++y) {
            for (int x = 0; x < denseDiff.width(); ++x) {
                outside += denseDiff.pixel(x, y) != 0xFF000000u && dense.pixel(x, y) == 0xFF000000u;
            }
        }
        EXPECT_EQ(outside, 0);
        std::printf("[ pixels   ] %s: %d of %lld changed\n", c.name, changed,
                    static_cast<long long>(plain.width()) * plain.height());
        keepPicture(ruled, QStringLiteral("rules-%1").arg(QLatin1String(c.name)));
        keepPicture(diff, QStringLiteral("rules-%1-changed").arg(QLatin1String(c.name)));
    }
}

// The laps chart of a log of many more points than the others' (3,000 laps and 100,000
// samples), and every chart above of enough points (their splines, dense lines drawn by
// columns, lines and symbols), painted in strips side by side at once, are the charts painted
// in one go: straight away, on layers drawn afresh and on layers kept.
TEST_F(PaintRulesTest, AChartOfManyPointsPaintedInStripsIsTheChartPaintedInOneGo) {
    // Painted in strips however busy the machine is.
    const ProcessorsStandingIdle idle(ProcessorsStandingIdle::kAll);
    Log log = chartLog("SwimHR", {});
    Set set = chartSet("33:20:00", 3000, 16, {}, {}, "0:30");
    for (int l = 0; l < 3000; ++l) {
        LapTimes lap;
        lap.LapSecs = 24 + (l % 7) * 0.5;
        lap.Strokes = 14 + l % 5;
        lap.mPoolLength = 25;
        set.LapDur.push_back(lap);
    }
    for (int h = 0; h < 100000; ++h) {
        set.HeartRate.push_back({120 + (h * 7) % 45});
    }
    log.addSet(set);
    std::vector<ChartCase> cases = chartCases();
    for (const bool smoothed : {false, true}) {
        cases.push_back({smoothed ? "largest_laps_smoothed" : "largest_laps_raw", [&log, smoothed] {
                             SessionChartOptions o;
                             o.logGraph = o.lapGraph = QSize(1000, 450);
                             o.RadioButton1 = smoothed;
                             return buildLapsChart(log, buildLapSeries(log, true), o,
                                                   LapsChartStyle::screen());
                         }});
    }
    // Strips from a few hundred points, so that the charts above are painted in them too.
    PaintRules inStrips;
    inStrips.stripsFrom = 400;
    int stripped = 0;
    for (const ChartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = c.build();
        ASSERT_TRUE(chart);
        const ChartLayout l = chart->layout();
        std::size_t points = 0;
        for (const DataSetLayout& d : l.dataSets) {
            points += std::size_t(std::count_if(d.points.begin(), d.points.end(),
                                                [](const PointLayout& p) { return p.valid; }));
        }
        if (points < inStrips.stripsFrom) {
            continue;
        }
        ++stripped;
        // A thread of its own: no layers kept from another case.
        std::thread([&] {
            PaintRules oneGo;
            oneGo.paintInStrips = false;
            oneGo.reuseStaticLayers = false;
            const QImage whole = makeChartPicture(l, oneGo);
            for (int round = 0; round < 3; ++round) {
                int changed = 0;
                const QImage diff = differences(whole, makeChartPicture(l, inStrips), &changed);
                EXPECT_EQ(changed, 0) << "round " << round;
                if (changed) {
                    keepPicture(
                        diff, QStringLiteral("rules-strips-%1-changed").arg(QLatin1String(c.name)));
                }
            }
        }).join();
    }
    EXPECT_GE(stripped, 8) << "the splines, the dense lines and the symbols are all painted so";
}

// The zoomed progress and technique charts as a drag moves them: a tenth of ten years shown,
// the pointer moved a few pixels at a time, mostly across, now and then down too, which cuts
// their scales anew; on the way the stroke filter is set, a layer box cleared and a day's
// figures changed, each for one step.
TEST_F(PaintRulesTest, ADraggedZoomedChartIsTheChartPaintedAfresh) {
    enum class Change { None, Filter, Box, Day };
    const auto changeAt = [](int step) {
        switch (step) {
            case 25:
                return Change::Filter;
            case 40:
                return Change::Box;
            case 50:
                return Change::Day;
            default:
                return Change::None;
        }
    };
    struct Zoomed {
        const char* name;
        std::function<std::unique_ptr<XYChart>(const ViewPort&, Change)> build;
    };
    const auto options = [](Change change) {
        TrendChartOptions o;
        o.canvas = o.logGraph = QSize(1000, 500);
        if (change == Change::Filter) {
            o.StrokeFilter2 = QStringLiteral("Free");
        }
        if (change == Change::Box) {
            o.boxes.Distance3 = 0;
            o.boxes.Speed3 = 0;
        }
        return o;
    };
    // The day in the middle of the view at the step it changes.
    constexpr std::size_t kChangedDay = 1630;
    const Zoomed charts[] = {
        {"progress",
         [&options](const ViewPort& v, Change change) {
             DailyVolume days = steadyVolume(QDate(2014, 1, 1), 3650, 1);
             if (change == Change::Day) {
                 days.distance[kChangedDay] += 700;
             }
             return buildProgressChart(days, options(change), ProgressChartStyle::zoomed(), &v);
         }},
        {"technique",
         [&options](const ViewPort& v, Change change) {
             DailyTechnique days = techniqueDecade();
             if (change == Change::Day) {
                 days.TechSpeed[kChangedDay] -= 5;
             }
             return buildTechniqueChart(days, options(change), TechniqueChartStyle::zoomed(), &v);
         }},
    };
    PaintRules fresh;
    fresh.repaintChangedSeries = false;
    for (const Zoomed& z : charts) {
        // A thread of its own: what the painter keeps from other charts plays no part.
        std::thread([&z, &fresh, &changeAt] {
            SCOPED_TRACE(z.name);
            ViewPort v = wholeRangeViewPort();
            v.setViewPortLeft(0.4);
            v.setViewPortWidth(0.1);
            v.setViewPortTop(0.2);
            v.setViewPortHeight(0.6);
            v.validateViewPort();
            const auto first = z.build(v, Change::None);
            v.setChartMetrics(first->layout().chartMetrics());
            v.startDrag();
            int drawn = 0;
            const qint64 repaintedBefore = painterCacheUse().picturesRepainted;
            QImage last;
            for (int step = 1; step <= 60; ++step) {
                SCOPED_TRACE(step);
                const int dy = step % 20 == 0 ? step / 20 : 0;
                if (!v.dragTo(kDirectionHorizontalVertical, -3 * step, dy)) {
                    continue;
                }
                const auto chart = z.build(v, changeAt(step));
                const ChartLayout l = chart->layout();
                last = makeChartPicture(l);
                int changed = 0;
                differences(makeChartPicture(l, fresh), last, &changed);
                EXPECT_EQ(changed, 0);
                ++drawn;
            }
            EXPECT_EQ(drawn, 60);
            // Most steps keep the scales: those are painted again around their ends.
            EXPECT_GT(painterCacheUse().picturesRepainted - repaintedBefore, drawn / 2);
            keepPicture(last, QStringLiteral("rules-dragged-%1").arg(QLatin1String(z.name)));
        }).join();
    }
}

}  // namespace
}  // namespace lanewise::charts
