// A picture painted from the last one on the same static layers, where only the points that
// came or went are painted again, is the picture painted afresh, pixel for pixel: along a pan
// that keeps the scales, after a move of every point by whole or part pixels, and after a
// change of a value, of the series shown, of the size or of a scale. A pan is painted again
// only around the ends of its series, and a picture of the series shown is that picture.
#include "platform/OpaquePictures.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/SeriesChanges.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace lanewise::chartkit {
namespace {

using testing::keepPicture;

constexpr double kXRange = 100;
constexpr int kPlotLeft = 60;

// Lines with diamonds, closer together than their size or farther apart, crossing one
// another, one of them beyond the top of the plot now and then and each with gaps; the points
// of a window of x values on fixed scales, every point moved by `shift`. Over them, a
// translucent mark with its name.
struct Series {
    double from = 10;
    double span = 60;
    double step = 0.7;
    double shift = 0;
    int sets = 3;
    QSize size{1000, 420};
    double yTop = 100;
    int changedPoint = -1;  // a point whose value is other than usual
    Colour firstColour = 0x3366FF;
    int symbol = kDiamondSymbol;
    bool bars = false;  // side by side with a border, in place of the lines
    bool gaps = true;
};

std::unique_ptr<XYChart> buildChart(const Series& s) {
    auto c = std::make_unique<XYChart>(s.size.width(), s.size.height(), kBackgroundColor,
                                       kTransparent, 0);
    c->setPlotArea(kPlotLeft, 30, s.size.width() - 120, s.size.height() - 80, kTransparent, -1, -1,
                   0xC0C0C0, kTransparent);
    c->setClipping(0);
    c->xAxis().setLinearScale(0, kXRange, 10);
    c->yAxis().setLinearScale(0, s.yTop, 25);
    for (const double at : {11.6, 13.4}) {
        c->xAxis().addMark(at, 0x80FF0000, QStringLiteral("Aim")).setDrawOnTop(true);
    }
    const Colour colours[] = {s.firstColour, 0xFF6600, 0x00A040, 0x990099};
    for (int k = 0; k < s.sets; ++k) {
        std::vector<double> x;
        std::vector<double> values;
        for (int i = 0; i * s.step <= kXRange; ++i) {
            const double at = i * s.step;
            if (at < s.from || at > s.from + s.span) {
                continue;
            }
            x.push_back(at + s.shift);
            double v = 50 + 40 * std::sin(i * 0.9 + k);
            if (k == 1 && i % 5 == 0) {
                v += 70;
            }
            if (i == s.changedPoint) {
                v -= 30;
            }
            values.push_back(s.gaps && i % 37 == 20 + k ? kNoValue : v);
        }
        Layer& layer = s.bars ? c->addBarLayer(kSide, 0) : c->addLineLayer(kSide, 0);
        DataSet& set = layer.addDataSet(values, colours[k], QStringLiteral("Set %1").arg(k));
        if (s.bars) {
            layer.setBorderColor(0x000000);
        } else {
            set.setDataSymbol(s.symbol, 8, -1, -1, 1);
        }
        layer.setXData(x);
        layer.setLineWidth(2);
    }
    return c;
}

double valueOfPixels(const Series& s, double px) {
    return px * kXRange / (s.size.width() - 120);
}

bool everyPixelOpaque(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            if (qAlpha(line[x]) != 255) {
                return false;
            }
        }
    }
    return true;
}

int differing(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const QRgb* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const QRgb* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            n += pa[x] != pb[x];
        }
    }
    return n;
}

template <typename Run>
void onFreshThread(Run run) {
    std::thread thread(run);
    thread.join();
}

struct RepaintCase {
    const char* name;
    std::vector<Series> steps;
    bool panned;  // every step but the first painted again around its ends
};

std::vector<RepaintCase> repaintCases() {
    const Series start;
    std::vector<RepaintCase> cases;
    for (const double step : {0.7, 3.0}) {
        Series first = start;
        first.step = step;
        RepaintCase pan{step < 1 ? "pan on fixed scales" : "pan of sparse points", {first}, true};
        for (const double from : {10.5, 11.0, 12.9, 12.3, 9.1, 7.0, 7.69, 10.0, 8.6, 13.1, 16.2}) {
            Series s = first;
            s.from = from;
            pan.steps.push_back(s);
        }
        cases.push_back(pan);
    }
    {
        // Runs of hundreds of points without a gap, a pixel or more apart: as long as the
        // runs a pan of years of days draws.
        Series first = start;
        first.size = QSize(2000, 420);
        first.step = 0.07;
        first.gaps = false;
        RepaintCase pan{"pan of long runs", {first}, true};
        for (const double from : {10.5, 11.0, 12.9, 9.1}) {
            Series s = first;
            s.from = from;
            pan.steps.push_back(s);
        }
        cases.push_back(pan);
    }
    {
        Series far = start;
        far.from = 30;
        cases.push_back({"a pan by half the view", {start, far, start}, false});
    }
    const auto moved = [&start](double px) {
        Series s = start;
        s.shift = valueOfPixels(start, px);
        return s;
    };
    cases.push_back(
        {"every point moved by whole pixels", {start, moved(1), moved(3), moved(-2)}, false});
    cases.push_back({"every point moved by part pixels",
                     {start, moved(0.5), moved(0.25), moved(1.75), moved(0.001)},
                     false});
    {
        Series value = start;
        value.changedPoint = 50;
        Series fewer = start;
        fewer.sets = 2;
        Series more = start;
        more.sets = 4;
        Series wider = start;
        wider.size = QSize(1001, 420);
        Series taller = start;
        taller.yTop = 120;
        Series recoloured = start;
        recoloured.firstColour = 0x3366FE;
        Series plain = start;
        plain.symbol = kNoSymbol;
        Series bars = start;
        bars.bars = true;
        bars.step = 3;
        Series barChanged = bars;
        barChanged.changedPoint = 9;
        Series barsPanned = bars;
        barsPanned.from = 13;
        cases.push_back({"a value changed", {start, value, start}, false});
        cases.push_back({"fewer and more series", {start, fewer, start, more}, false});
        cases.push_back({"another size", {start, wider, start}, false});
        cases.push_back({"another scale", {start, taller, start}, false});
        cases.push_back({"another colour", {start, recoloured, start}, false});
        cases.push_back({"no symbols", {start, plain, start}, false});
        cases.push_back(
            {"bars, one changed and panned", {bars, barChanged, bars, barsPanned}, false});
    }
    return cases;
}

TEST(KitRepaint, APictureOfTheSameLayersEqualsItPaintedAfresh) {
    PaintRules fresh;
    fresh.repaintChangedSeries = false;
    for (const RepaintCase& c : repaintCases()) {
        onFreshThread([&c, &fresh] {
            SCOPED_TRACE(c.name);
            QImage shown;
            QImage shownAsPainted;
            for (std::size_t i = 0; i < c.steps.size(); ++i) {
                SCOPED_TRACE(i);
                const auto chart = buildChart(c.steps[i]);
                const ChartLayout l = chart->layout();
                // Layers are drawn for a layout seen before; the first picture of a layout is
                // painted straight away, and differs from those on layers in the last bits of
                // the mark's name.
                makeChartPicture(l, fresh);
                const PainterCacheUse before = painterCacheUse();
                QImage picture = makeChartPicture(l);
                const PainterCacheUse after = painterCacheUse();
                EXPECT_EQ(differing(picture, makeChartPicture(l, fresh)), 0);
                // Said to be opaque by the kit, as every pixel is.
                EXPECT_TRUE(knownOpaque(picture));
                EXPECT_TRUE(everyPixelOpaque(picture));
                if (c.panned && i > 0) {
                    // A step that brings no point in or out has the picture shown, unpainted.
                    EXPECT_EQ(after.picturesRepainted + after.picturesReused,
                              before.picturesRepainted + before.picturesReused + 1);
                    // The ends of the series, not the whole plot.
                    EXPECT_LT(after.pixelsRepainted - before.pixelsRepainted,
                              l.plot.width() * l.plot.height() / 3);
                }
                if (i + 1 == c.steps.size()) {
                    keepPicture(picture, QStringLiteral("repaint-%1")
                                             .arg(QString::fromLatin1(c.name).replace(' ', '-')));
                }
                // The picture shown before stays as it was painted.
                EXPECT_EQ(differing(shown, shownAsPainted), 0);
                shown = picture;
                shownAsPainted = picture.copy();
                // What the caller does with its picture is no business of the next one.
                QImage scribbled = picture;
                scribbled.fill(Qt::transparent);
                EXPECT_FALSE(knownOpaque(scribbled));
            }
        });
    }
}

// Only a chart on an opaque background is said to be opaque: one that lets the window through
// is looked through by whoever shows it.
TEST(KitRepaint, OnlyAPictureOnAnOpaqueBackgroundIsKnownOpaque) {
    const struct {
        const char* name;
        Colour background;
        bool opaque;
    } cases[] = {{"opaque", kBackgroundColor, true},
                 {"translucent", 0x80FFFFFF, false},
                 {"transparent", kTransparent, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XYChart chart(300, 200, c.background, kTransparent, 0);
        chart.setPlotArea(40, 20, 220, 150, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
        chart.addLineLayer(kSide, 0).addDataSet({1, 3, 2}, 0x3366FF, QStringLiteral("Laps"));
        // Painted straight away, then on layers, then the picture kept.
        for (int round = 0; round < 3; ++round) {
            const QImage picture = makeChartPicture(chart);
            EXPECT_EQ(knownOpaque(picture), c.opaque) << "round " << round;
            EXPECT_EQ(everyPixelOpaque(picture), c.opaque) << "round " << round;
        }
    }
}

// Series too dense to paint again in part: drawn again alike they are the picture shown, and
// any point that moved has them painted afresh.
TEST(KitRepaint, DenseSeriesDrawnAgainAlikeAreThePictureShown) {
    onFreshThread([] {
        PaintRules fresh;
        fresh.repaintChangedSeries = false;
        Series dense;
        dense.step = 0.05;
        Series changed = dense;
        changed.changedPoint = 400;
        // A layout points into its chart: each chart lives as long as its layout.
        const auto first = buildChart(dense);
        makeChartPicture(first->layout());
        const QImage shown = makeChartPicture(first->layout());
        const auto same = buildChart(dense);
        const ChartLayout again = same->layout();
        const qint64 reused = painterCacheUse().picturesReused;
        const QImage picture = makeChartPicture(again);
        EXPECT_EQ(painterCacheUse().picturesReused, reused + 1);
        EXPECT_EQ(differing(picture, shown), 0);
        EXPECT_EQ(differing(picture, makeChartPicture(again, fresh)), 0);
        // Painting into one, its only holder, leaves the next one as it was.
        {
            QImage alone = makeChartPicture(again);
            alone.fill(Qt::red);
        }
        EXPECT_EQ(differing(makeChartPicture(again), shown), 0);
        EXPECT_EQ(painterCacheUse().picturesReused, reused + 3);
        const auto moved = buildChart(changed);
        const ChartLayout other = moved->layout();
        const QImage otherPicture = makeChartPicture(other);
        EXPECT_EQ(painterCacheUse().picturesReused, reused + 3);
        EXPECT_EQ(differing(otherPicture, makeChartPicture(other, fresh)), 0);
        EXPECT_NE(differing(otherPicture, shown), 0);
    });
}

// A picture is served again only for a drawing alike in every set: its look, its number of
// points and every point but where a missing one stands.
TEST(KitRepaint, TwoDrawingsAreAlikeOnlyWhereEverySetIs) {
    const auto set = [](int points, double y) {
        DrawnSeries s;
        s.lineWidth = 2;
        s.colour = Rgba{0x33, 0x66, 0xFF, 0xFF};
        s.reach = 4;
        for (int i = 0; i < points; ++i) {
            s.points.push_back({true, QPointF(10.0 * i, y + i % 3), QRect()});
        }
        return s;
    };
    SeriesDrawing base;
    base.clip = QRect(0, 0, 400, 300);
    base.sets = {set(5, 10), set(2, 50), set(800, 90)};
    base.sets[0].points[2] = {false, QPointF(1, 1), QRect()};
    const struct {
        const char* name;
        std::function<void(SeriesDrawing&)> change;
        bool alike;
    } cases[] = {
        {"the same", [](SeriesDrawing&) {}, true},
        {"a missing point elsewhere",
         [](SeriesDrawing& d) {
             d.sets[0].points[2].at = {7, 7};
         },
         true},
        {"the largest set's last point moved",
         [](SeriesDrawing& d) { d.sets[2].points.back().at.ry() += 1; }, false},
        {"the smallest set's first point moved",
         [](SeriesDrawing& d) { d.sets[1].points.front().at.rx() += 1; }, false},
        {"a point fewer", [](SeriesDrawing& d) { d.sets[2].points.pop_back(); }, false},
        {"another colour",
         [](SeriesDrawing& d) {
             d.sets[2].colour = Rgba{0xFF, 0, 0, 0xFF};
         },
         false},
        {"a symbol", [](SeriesDrawing& d) { d.sets[0].symbol = kDiamondSymbol; }, false},
        {"another clip", [](SeriesDrawing& d) { d.clip.setWidth(399); }, false},
        {"a set fewer", [](SeriesDrawing& d) { d.sets.pop_back(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SeriesDrawing other = base;
        c.change(other);
        EXPECT_EQ(other == base, c.alike);
        EXPECT_EQ(base == other, c.alike);
    }
}

TEST(KitRepaint, OtherRulesAreNeverServedFromTheLastPicture) {
    onFreshThread([] {
        const Series start;
        Series panned = start;
        panned.from = 11;
        const auto first = buildChart(start);
        const auto second = buildChart(panned);
        const ChartLayout a = first->layout();
        const ChartLayout b = second->layout();
        makeChartPicture(a);
        makeChartPicture(a);
        // The same layers, but the short lines under the symbols smoothed: the last picture,
        // painted with them plain, is no start for this one.
        PaintRules other;
        other.plainCoveredLines = false;
        PaintRules freshOther = other;
        freshOther.repaintChangedSeries = false;
        const qint64 repainted = painterCacheUse().picturesRepainted;
        EXPECT_EQ(differing(makeChartPicture(b, other), makeChartPicture(b, freshOther)), 0);
        EXPECT_EQ(painterCacheUse().picturesRepainted, repainted);
    });
}

}  // namespace
}  // namespace lanewise::chartkit
