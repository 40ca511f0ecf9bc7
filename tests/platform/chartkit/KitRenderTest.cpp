// Rendering probed where the layout puts things: the chart's edge, a bar's colour, the gap
// between two groups, a zone blended over white, hidden sets that change no pixel, tall
// translucent fills blended once on every row, and texts placed alike however often measured.
#include "platform/chartkit/ChartDrawing.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/SeriesStrips.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"
#include "support/IdleProcessors.h"

#include <gtest/gtest.h>
#include <QPainter>
#include <functional>
#include <limits>
#include <memory>
#include <thread>

namespace lanewise::chartkit {
namespace {

using testing::keepPicture;
using testing::pixelAt;

void sample(XYChart& c, bool withHidden) {
    c.setPlotArea(100, 40, 400, 220, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
    c.xAxis().setLabels({"Set 1", "Set 2", "Set 3"});
    c.yAxis().setTitle(QStringLiteral("Distance\n(m)")).setAlignment(kTopLeft2);
    c.yAxis().setColors(0x3366FF, 0x3366FF, 0x3366FF, -1);
    c.yAxis().addZone(0, 100, 0xEE001EFF);
    Layer& bars = c.addBarLayer(kSide, 0);
    bars.addDataSet({400, 200, 300}, 0x3366FF, QStringLiteral("Distance"));
    bars.setBarGap(0.1, kTouchBar);
    Layer& line = c.addLineLayer(kSide, 0);
    line.addDataSet({100, 350, 250}, 0x0AB014, QStringLiteral("Efficiency"))
        .setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
    line.setLineWidth(3);
    if (withHidden) {
        Layer& hidden = c.addBarLayer(kSide, 0);
        hidden.addDataSet({400, 200, 300}, 0xFFF9FF01, QStringLiteral("Distance"));
        hidden.setBorderColor(kTransparent, 0);
        hidden.setLineWidth(2);
        Layer& hiddenLine = c.addLineLayer(kSide, 0);
        hiddenLine.addDataSet({400, 200, 300}, 0xFFF9FF01, QStringLiteral("Distance"));
    }
    c.setBackground(0xFFFFFF, kTransparent, 0);
    c.setBorder(0x828790);
}

TEST(KitRender, PixelsStandWhereTheLayoutPutsThem) {
    XYChart c(600, 300);
    sample(c, false);
    const ChartLayout l = c.layout();
    const QImage image = makeChartPicture(c);
    keepPicture(image, QStringLiteral("kit-bars-zone-line"));
    ASSERT_EQ(image.size(), QSize(600, 300));
    // Handed out as painted: premultiplied, so showing it converts nothing.
    EXPECT_EQ(image.format(), QImage::Format_ARGB32_Premultiplied);
    // The border runs round the whole picture.
    for (const QPoint p : {QPoint(0, 0), QPoint(599, 150), QPoint(300, 299), QPoint(0, 299)}) {
        EXPECT_EQ(pixelAt(image, p.x(), p.y()), 0x828790u) << p.x() << "," << p.y();
    }
    // Inside a bar, away from the line, the bar's colour.
    const QRect bar = l.dataSets[0].points[1].bar;
    EXPECT_EQ(pixelAt(image, bar.center().x(), bar.bottom() - 2), 0x3366FFu);
    // Between the groups of set 1 and set 2 the bars leave a gap showing the background.
    const int gapX = (l.dataSets[0].points[0].bar.right() + bar.left()) / 2;
    ASSERT_LT(l.dataSets[0].points[0].bar.right(), gapX);
    const int aboveZone = int(l.axisOf(&c.yAxis())->pixel(150));
    EXPECT_EQ(pixelAt(image, gapX, aboveZone), 0xFFFFFFu);
    // The zone, transparency 0xEE, blends its blue into the white background.
    const int inZone = int(l.axisOf(&c.yAxis())->pixel(50));
    const QColor blend(image.pixel(gapX, inZone));
    EXPECT_NEAR(blend.red(), 255 - 0x11 * 255 / 255, 2);
    EXPECT_NEAR(blend.green(), 255 - (255 - 0x1E) * 0x11 / 255, 2);
    EXPECT_EQ(blend.blue(), 255);
    // The line's colour at a data point centre.
    const QPointF point = l.dataSets[1].points[0].at;
    EXPECT_EQ(pixelAt(image, int(point.x()), int(point.y())), 0x0AB014u);
}

TEST(KitRender, HiddenSetsChangeNoPixel) {
    XYChart plain(600, 300);
    sample(plain, false);
    XYChart hidden(600, 300);
    sample(hidden, true);
    EXPECT_EQ(makeChartPicture(plain), makeChartPicture(hidden));
    EXPECT_EQ(hidden.layout().hotSpots(QStringLiteral("u")).size(),
              plain.layout().hotSpots(QStringLiteral("u")).size());
}

TEST(KitRender, NothingBreaksOnAnEmptyPlotOrTinyFonts) {
    XYChart empty(0, 0);
    empty.setPlotArea(10, 10, -50, 0);
    empty.yAxis().setTitle(QStringLiteral("x"), {}, 0.2);
    empty.xAxis().addMark(1, 0xFF0000, QStringLiteral("m"), {}, -3);
    empty.addBarLayer({1, 2, 3}, 0xFF0000, QStringLiteral("b"), 0);
    EXPECT_EQ(makeChartPicture(empty).size(), QSize(1, 1));
    EXPECT_TRUE(empty.getHTMLImageMap(QStringLiteral("u")).isEmpty() ||
                !empty.getHTMLImageMap(QStringLiteral("u")).isEmpty());

    XYChart small(40, 30);
    small.setPlotArea(20, 20, 0, 0);
    small.yAxis().addMark(0, 0xFF0000, QStringLiteral("m"), {}, 0);
    small.addLineLayer().addDataSet({kNoValue, 1}, 0);
    EXPECT_EQ(makeChartPicture(small).size(), QSize(40, 30));
}

TEST(KitRender, SplinesAndDatesRender) {
    XYChart c(500, 250);
    c.setPlotArea(60, 20, 400, 200);
    Layer& spline = c.addSplineLayer();
    spline.addDataSet({3, 5, 4, kNoValue, 6, 4.8, 7}, 0xCC33FF, QStringLiteral("s"));
    std::vector<QDate> days;
    for (int i = 0; i < 7; ++i) {
        days.push_back(QDate(2024, 5, 1).addDays(i * 3));
    }
    spline.setXData(days);
    spline.setLineWidth(3);
    const Colour dash = c.dashLineColor(0x000000, 3, 3);
    c.yAxis().addMark(4.5, dash, QStringLiteral("dashed"));
    const QImage image = makeChartPicture(c);
    keepPicture(image, QStringLiteral("kit-spline-dates"));
    const ChartLayout l = c.layout();
    const QPointF p = l.dataSets[0].points[5].at;
    EXPECT_EQ(pixelAt(image, int(std::lround(p.x())), int(std::lround(p.y()))), 0xCC33FFu);
}

// A spline's span of a hundred pixels and more is drawn along its curve, which bows away from
// the straight line between its two points, in steps of a few pixels.
TEST(KitRender, ALongSplineSpanFollowsItsCurveNotItsChord) {
    XYChart c(400, 300);
    c.setPlotArea(50, 20, 300, 240);
    Layer& spline = c.addSplineLayer();
    spline.addDataSet({0, 10, 0}, 0xCC33FF, QStringLiteral("s"));
    spline.setLineWidth(3);
    const QImage image = makeChartPicture(c);
    keepPicture(image, QStringLiteral("kit-spline-long-span"));
    const ChartLayout l = c.layout();
    const QPointF p0 = l.dataSets[0].points[0].at;
    const QPointF p1 = l.dataSets[0].points[1].at;
    const QPointF p2 = l.dataSets[0].points[2].at;
    // The first span's control points, its first point standing in for the one before it.
    const QPointF c1 = p0 + (p1 - p0) / 6;
    const QPointF c2 = p1 - (p2 - p0) / 6;
    const QPointF curve = (p0 + 3 * c1 + 3 * c2 + p1) / 8;
    const QPointF chord = (p0 + p1) / 2;
    ASSERT_GT(QLineF(curve, chord).length(), 8);
    // The line's colour, but for a shade of its edges' smoothing.
    const auto onLine = [&](QPointF at) {
        const QColor pixel(pixelAt(image, int(std::lround(at.x())), int(std::lround(at.y()))));
        return std::abs(pixel.red() - 0xCC) + std::abs(pixel.green() - 0x33) +
                   std::abs(pixel.blue() - 0xFF) <=
               8;
    };
    EXPECT_TRUE(onLine(curve));
    EXPECT_FALSE(onLine(chord));
}

// Outside the area the series can paint the picture is the chart without them: a curve's
// bows past its points, symbols and thick lines all lie within it.
TEST(KitRender, TheSeriesAreaHoldsEveryPixelTheSeriesPaint) {
    const struct {
        const char* name;
        bool spline;
        int symbol;
        int width;
        std::vector<double> values;
    } cases[] = {
        // Between the two tens the curve rises well above them, and dips below the zeros.
        {"a curve bowing past its points", true, kNoSymbol, 3, {0, 0, 10, 10, 0, 0, kNoValue, 4}},
        {"a curve of one span", true, kNoSymbol, 1, {2, 8}},
        {"a thick line", false, kNoSymbol, 6, {1, 9, 2, 8}},
        {"diamonds on a line", false, kDiamondSymbol, 1, {5, kNoValue, 5, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto chart = [&](bool withSeries) {
            auto out = std::make_unique<XYChart>(500, 320);
            out->setPlotArea(60, 20, 400, 280, 0xFFFFFF, -1, -1, kTransparent, kTransparent);
            out->yAxis().setLinearScale(-10, 20);
            Layer& layer = c.spline ? out->addSplineLayer() : out->addLineLayer(kSide, 0);
            std::vector<double> values = c.values;
            if (!withSeries) {
                std::fill(values.begin(), values.end(), kNoValue);
            }
            layer.addDataSet(values, 0x0AB014, QStringLiteral("d"))
                .setDataSymbol(c.symbol, 12, -1, -1, 2);
            layer.setLineWidth(c.width);
            return out;
        };
        const auto with = chart(true);
        const QImage drawn = makeChartPicture(*with, PaintRules{.reuseStaticLayers = false});
        const QImage bare = makeChartPicture(*chart(false), PaintRules{.reuseStaticLayers = false});
        const QRect area = painter_detail::seriesArea(with->layout());
        int painted = 0;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != bare.pixel(x, y)) {
                    ++painted;
                    EXPECT_TRUE(area.contains(x, y))
                        << x << "," << y << " outside " << area.x() << "," << area.y() << " "
                        << area.width() << "x" << area.height();
                    if (!area.contains(x, y)) {
                        return;
                    }
                }
            }
        }
        EXPECT_GT(painted, 50);
    }
}

// Which pictures may be painted again around the points that changed alone: those whose
// every point paints within its reach, and not one whose curve, dashes or dense run draw a
// point from others.
TEST(KitRender, SeriesDrawnPointByPointAreBarsAndPlainLinesOfSingleSegments) {
    std::vector<double> dense;
    for (int i = 0; i < 3000; ++i) {
        dense.push_back(50 + i % 7);
    }
    enum class Kind { Bars, Line, Dashed, Spline };
    const struct {
        const char* name;
        std::vector<std::pair<Kind, std::vector<double>>> sets;
        bool byPoint;
    } cases[] = {
        {"bars", {{Kind::Bars, {3, 5, 4}}}, true},
        {"a line with a gap, and bars",
         {{Kind::Line, {3, kNoValue, 5, 4}}, {Kind::Bars, {1, 2}}},
         true},
        {"a curve", {{Kind::Line, {3, 5}}, {Kind::Spline, {3, 5, 4}}}, false},
        {"a dashed line", {{Kind::Dashed, {3, 5, 4}}}, false},
        {"a dense line beside a short one", {{Kind::Line, {3, 5, 4}}, {Kind::Line, dense}}, false},
        {"a dense line's run after a gap",
         {{Kind::Line,
           [&] {
               std::vector<double> v{5, 6, kNoValue};
               v.insert(v.end(), dense.begin(), dense.end());
               return v;
           }()}},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XYChart chart(500, 300);
        chart.setPlotArea(50, 20, 400, 240);
        for (const auto& [kind, values] : c.sets) {
            Layer& layer = kind == Kind::Bars     ? chart.addBarLayer(kSide, 0)
                           : kind == Kind::Spline ? chart.addSplineLayer()
                                                  : chart.addLineLayer(kSide, 0);
            const Colour colour =
                kind == Kind::Dashed ? chart.dashLineColor(0x3366FF, 3, 3) : Colour(0x3366FF);
            layer.addDataSet(values, colour, QStringLiteral("d"));
        }
        EXPECT_EQ(painter_detail::drawnPointByPoint(chart.layout(), PaintRules{}), c.byPoint);
    }
}

TEST(KitRender, DenseLinesStillPassThroughEveryPoint) {
    // Ten years of days on a thousand pixels: several points share each pixel column.
    XYChart c(1100, 400);
    c.setPlotArea(60, 20, 1000, 340);
    std::vector<double> values;
    std::vector<QDate> days;
    for (int i = 0; i < 3650; ++i) {
        values.push_back(100 + 60 * std::sin(i * 0.05) + (i % 7) * 8);
        days.push_back(QDate(2015, 1, 1).addDays(i));
    }
    Layer& line = c.addLineLayer(kSide, 0);
    line.addDataSet(values, 0x3366FF, QStringLiteral("d"));
    line.setXData(days);
    line.setLineWidth(2);
    const QImage image = makeChartPicture(c);
    keepPicture(image, QStringLiteral("kit-dense-line"));
    const ChartLayout l = c.layout();
    // Within a pixel of every point the line's blue shows.
    int missed = 0;
    for (const PointLayout& p : l.dataSets[0].points) {
        bool near = false;
        for (int dx = -1; dx <= 1; ++dx) {
            for (int dy = -1; dy <= 1; ++dy) {
                const QColor shown(
                    image.pixel(int(p.at.x()) + dx, int(std::lround(p.at.y())) + dy));
                near = near || shown.red() < 128;
            }
        }
        missed += !near;
    }
    EXPECT_EQ(missed, 0);
}

TEST(KitRender, TranslucentFillsBlendOnceOnEveryRow) {
    // Tall translucent areas with edges between pixels, one over another, over a translucent
    // plot: each row gets each fill once, as one fill of the whole area gives it.
    XYChart c(300, 420);
    c.setPlotArea(40, 10, 220, 397, 0x80FFCC00, -1, -1, kTransparent, kTransparent);
    c.yAxis().setLinearScale(0, 7.3, 0, 0);
    c.yAxis().addZone(0.37, 5.11, 0xEE001EFF);
    c.yAxis().addZone(2.05, 7.3, 0xCC15C238);
    c.xAxis().setLinearScale(0, 10, 0, 0);
    c.xAxis().addZone(2.5, 6.25, 0x80FF9966);
    const ChartLayout l = c.layout();
    ASSERT_EQ(l.zones.size(), 3u);
    const QImage image = makeChartPicture(l, {false, false, false, false});

    QImage expected(image.size(), QImage::Format_ARGB32_Premultiplied);
    expected.fill(QColor(255, 255, 255));
    QPainter p(&expected);
    const auto colour = [](const Rgba& c) { return QColor(c.r, c.g, c.b, c.a); };
    p.fillRect(QRectF(l.plot), colour(l.plotBackground));
    for (const ZoneLayout& z : l.zones) {
        p.fillRect(z.area, colour(z.colour));
    }
    p.end();
    const QRect inside = l.plot.adjusted(1, 1, -1, -1);
    int differ = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            differ += image.pixel(x, y) != expected.pixel(x, y);
        }
    }
    EXPECT_EQ(differ, 0);
    keepPicture(image, QStringLiteral("kit-translucent-fills"));
}

TEST(KitRender, TheGroundIsThePixelsTheBackgroundAndThePlotFillsWrote) {
    // A picture starts from its background with the plot's background and its zones laid over
    // it, each pixel written once: the pixels are those of filling the picture, then the plot
    // area, then each zone in turn, whether it is painted plainly, in strips or on its layers,
    // whatever the colours are, and for zones that overlap, end between two rows or are tall
    // enough to be filled in bands.
    const struct {
        const char* name;
        Colour background;
        Colour plot;
        bool alongTheTimeToo;  // zones of the x axis as well, across the y axis's
    } cases[] = {
        {"a translucent plot over white", 0xFFFFFF, 0x80FFCC00, false},
        {"an opaque plot", 0xFFFFFF, 0xE8E8F4, false},
        {"no plot background", 0xFFFFFF, kTransparent, false},
        {"a nearly clear plot over grey", 0xF0F0F0, 0xEE001EFF, false},
        {"a background that lets the window through", 0x80FFFFFF, 0x80FFCC00, false},
        {"zones along both axes", 0xFFFFFF, 0x80FFCC00, true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        XYChart c(1000, 300, each.background);
        // The plot reaches past the picture's foot: what lies beyond it is cut.
        c.setPlotArea(70, 20, 880, 300, each.plot, -1, -1, 0xC0C0C0, 0xC0C0C0);
        c.yAxis().setLinearScale(0, 100, 20);
        c.yAxis().addZone(20, 45, 0xCC15C238);
        c.yAxis().addZone(33.27, 71.9, 0xB0FF6633);
        c.yAxis().addZone(45.1, 90.05, 0x803366FF);
        c.yAxis().addZone(92.5, 97, 0x00A0A0A0);
        c.xAxis().setLinearScale(0, 9000, 1000);
        if (each.alongTheTimeToo) {
            c.xAxis().addZone(1000, 2500.5, 0xC0FFCC00);
            // A rest band after every set, as a laps chart has, one of them over the zone above.
            for (int set = 0; set < 12; ++set) {
                c.xAxis().addZone(300 + set * 700, 480.5 + set * 700,
                                  set % 2 == 0 ? 0xE0DDDDDD : 0xD0BBBBBB);
            }
        }
        std::vector<double> xs, values;
        for (int i = 0; i < 9000; ++i) {
            xs.push_back(i);
            values.push_back(50 + 40 * std::sin(i * 0.01));
        }
        Layer& line = c.addLineLayer(kSide, 0);
        line.addDataSet(values, 0x3366FF, QStringLiteral("Heart rate"));
        line.setXData(xs);
        const ChartLayout l = c.layout();
        const PaintRules plainly{true, true, false, true, false, false};
        QImage expected(l.chart.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(painter_detail::qcolour(l.background));
        {
            QPainter p(&expected);
            drawChart(p, l, plainly);
        }
        EXPECT_EQ(makeChartPicture(l, plainly), expected) << "plainly";
        {
            const testing::ProcessorsStandingIdle idle(4);
            PaintRules inStrips = plainly;
            inStrips.paintInStrips = true;
            EXPECT_EQ(makeChartPicture(l, inStrips), expected) << "in strips";
        }
        // The second picture of the same layout has its layers drawn.
        PaintRules onLayers = plainly;
        onLayers.reuseStaticLayers = true;
        for (int picture = 1; picture <= 2; ++picture) {
            EXPECT_EQ(makeChartPicture(l, onLayers), expected) << "on layers, picture " << picture;
        }
        keepPicture(expected, QStringLiteral("kit-ground-%1").arg(&each - cases));
    }
}

TEST(KitRender, MarksRepeatedForEachSetPaintAsEachDrawnInTurn) {
    // A laps chart's zone marks come again for every set, their names over their lines, and
    // here a mark of another colour on the same line between the repeats. Where each repeat's
    // line stands a hair from the last, none is the same line as another: those pixels are
    // the ones every line drawn in turn gives. The names stand alike in both.
    const auto chart = [](double hair) {
        auto c = std::make_unique<XYChart>(420, 260);
        c->setPlotArea(60, 20, 330, 200, 0xEE001EFF, -1, -1, 0xC0C0C0, kTransparent);
        c->yAxis().setLinearScale(0, 200, 50, 0);
        c->xAxis().setLinearScale(0, 100, 20, 0);
        const auto behind = [&c](double value, Colour line, const QString& name = {}) -> Mark& {
            return c->yAxis().addMark(value, line, name).setDrawOnTop(false);
        };
        for (int set = 0; set < 4; ++set) {
            const double shift = set * hair;
            behind(61.3 + shift, 0xFFFFFF);
            behind(61.3, kTransparent, QStringLiteral("Zone 1"));
            behind(61.3 + shift, 0xD04040);
            behind(127.4 + shift, 0x333399).setLineWidth(2);
            behind(127.4, kTransparent, QStringLiteral("Zone 3"));
            // Translucent and dashed lines blend again at each repeat.
            behind(150.2 + shift, 0x80202020);
            behind(170.6 + shift, c->dashLineColor(0x777777, 5, 5));
            c->xAxis().addMark(33.3 + shift, 0xFFFFFF).setLineWidth(2);
            c->xAxis().addMark(33.3, kTransparent, QStringLiteral("Set"));
            c->xAxis().addMark(33.3 + shift, 0x60FF0000).setLineWidth(2);
        }
        return c;
    };
    const auto repeated = chart(0);
    const auto apart = chart(1e-9);
    ASSERT_EQ(repeated->layout().marksBehind.size(), 28u);
    const QImage image = makeChartPicture(*repeated);
    EXPECT_EQ(image, makeChartPicture(*apart));
    keepPicture(image, QStringLiteral("kit-repeated-marks"));
}

TEST(KitRender, StripEdgesKeepClearOfTheTextsTheyWouldCut) {
    // Four strips of 100 across x 100 to 500, in a picture 600 wide: a text drawn in two
    // strips costs its layout and drawing twice, so an edge it reaches across moves to where
    // it reaches no more, as near as it can and no nearer to the next edges than a quarter of
    // a strip; the area's own edges only outwards, half a strip at most.
    using Spans = std::vector<std::pair<double, double>>;
    struct Case {
        const char* name;
        Spans spans;
        std::vector<int> edges;
    };
    const Case cases[] = {
        {"no texts: even shares", {}, {100, 200, 300, 400, 500}},
        {"a text beside every edge stays", {{200, 230.5}, {360, 400}}, {100, 200, 300, 400, 500}},
        {"the nearer side of a text", {{290, 320}, {395.5, 430}}, {100, 200, 290, 395, 500}},
        {"texts that overlap are passed as one",
         {{195, 215}, {180, 196}},
         {100, 215, 300, 400, 500}},
        {"the far side where the near one comes too close to the last edge",
         {{180, 212}, {236, 366}},
         {100, 212, 366, 400, 500}},
        {"no side near enough: the edge stays", {{220, 390}}, {100, 200, 300, 400, 500}},
        {"the area's left outwards only", {{60, 110}}, {60, 200, 300, 400, 500}},
        {"the area's right outwards only", {{492, 545}}, {100, 200, 300, 400, 545}},
        {"not past half a strip outwards", {{30, 110}, {490, 560}}, {100, 200, 300, 400, 500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<int> edges =
            painter_detail::stripEdges(QRect(100, 0, 400, 50), 4, 600, c.spans);
        EXPECT_EQ(edges, c.edges);
    }
    // A picture narrower than the area's right edge may take: the edge stays within it.
    EXPECT_EQ(painter_detail::stripEdges(QRect(100, 0, 400, 50), 4, 510, {{440, 520}}).back(), 500);
}

TEST(KitRender, TextsKeepTheirPlaceWhenMeasuredBefore) {
    // The same texts right-aligned and centred in two sizes: a chart drawn after the other
    // is the picture it gives drawn first, on a thread of its own with nothing measured yet.
    const auto chart = [](double size) {
        auto c = std::make_unique<XYChart>(400, 300);
        c->setPlotArea(80, 20, 280, 250);
        c->yAxis().setLinearScale(0, 10, 2, 0);
        c->yAxis().setTitle(QStringLiteral("Heart rate"), {}, size).setAlignment(kTopLeft2);
        c->yAxis().addMark(5, 0xFF0000, QStringLiteral("Zone 3"), {}, size).setAlignment(kRight);
        c->xAxis().addMark(0.5, 0x0000FF, QStringLiteral("Zone 3"), {}, size);
        return c;
    };
    const auto small = chart(8);
    const auto large = chart(20);
    QImage fresh;
    std::thread([&] { fresh = makeChartPicture(*large); }).join();
    makeChartPicture(*small);
    EXPECT_EQ(makeChartPicture(*large), fresh);
    QImage freshSmall;
    std::thread([&] { freshSmall = makeChartPicture(*small); }).join();
    EXPECT_EQ(makeChartPicture(*small), freshSmall);
    EXPECT_NE(fresh, freshSmall);
}

TEST(KitRender, SymbolsLaidOverThePixelsAsThePainterLaysThem) {
    // Thousands of symbols, opaque and half clear, over bands and grid lines and across the
    // plot's edges, many on one another, cut to the plot or not: laid over a premultiplied
    // picture's own pixels they are what the painter gives on a picture of another byte
    // order, which it draws through itself.
    for (const bool clipped : {false, true}) {
        SCOPED_TRACE(clipped ? "cut to the plot" : "whole");
        XYChart c(500, 300);
        c.setPlotArea(60, 20, 400, 240, kTransparent, -1, -1, 0xC0C0C0, 0xC0C0C0);
        if (clipped) {
            c.setClipping(0);
        }
        c.yAxis().setLinearScale(0, 100, 20, 0);
        c.xAxis().setLinearScale(0, 500, 100, 0);
        c.yAxis().addZone(30, 60, 0xAA33CC66);
        c.xAxis().addZone(100, 250, 0x80FF8800);
        const struct {
            int symbol;
            int size;
            Colour colour;
        } sets[] = {{kDiamondSymbol, 8, 0x0AB014},
                    {kCircleSymbol, 11, 0x803366FF},
                    {kSquareSymbol, 5, 0x40FF3300},
                    {kDiamondSymbol, 15, 0xC0000000}};
        std::uint32_t seed = 7;
        const auto next = [&seed](double range) {
            seed = seed * 1664525U + 1013904223U;
            return double(seed >> 8) / double(1U << 24) * range;
        };
        for (const auto& set : sets) {
            std::vector<double> x;
            std::vector<double> y;
            for (int i = 0; i < 700; ++i) {
                x.push_back(i * 0.75 - 10 + next(3));
                y.push_back(next(130) - 15);
            }
            Layer& layer = c.addLineLayer(kSide, 0);
            layer.addDataSet(y, set.colour, QString())
                .setDataSymbol(set.symbol, set.size, set.colour, set.colour, 1);
            layer.setXData(x);
            layer.setLineWidth(0);
        }
        c.setBackground(0xFFFFFF, kTransparent, 0);
        const ChartLayout l = c.layout();
        const auto painted = [&l](QImage::Format format) {
            QImage image(500, 300, format);
            image.fill(Qt::transparent);
            QPainter p(&image);
            drawChart(p, l);
            p.end();
            return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const QImage direct = painted(QImage::Format_ARGB32_Premultiplied);
        keepPicture(direct, clipped ? QStringLiteral("kit-symbols-laid-over-cut")
                                    : QStringLiteral("kit-symbols-laid-over"));
        EXPECT_EQ(direct, painted(QImage::Format_RGBA8888_Premultiplied));
    }
}

TEST(KitRender, ASymbolAtTheLonePointsOnlyPaintsAsASetOfThoseAloneWithIt) {
    // Runs of points closer than the symbol, between them a point alone, and one at each end:
    // the symbol stands at the three lone points only, and the runs' lines, which no symbol
    // covers, are all drawn. The same pixels as the line without a symbol and the lone points
    // as a set of their own with it, a line and a spline alike.
    std::vector<double> values;
    std::vector<double> alone;
    const auto add = [&](double v, bool lone) {
        values.push_back(v);
        alone.push_back(lone ? v : kNoValue);
    };
    add(50, true);
    add(kNoValue, false);
    for (int i = 0; i < 60; ++i) {
        add(20 + (i % 7), false);
    }
    add(kNoValue, false);
    add(60, true);
    add(kNoValue, false);
    for (int i = 0; i < 60; ++i) {
        add(80 - (i % 5), false);
    }
    add(kNoValue, false);
    add(40, true);
    for (const LayerKind kind : {LayerKind::Line, LayerKind::Spline}) {
        SCOPED_TRACE(kind == LayerKind::Line ? "line" : "spline");
        const auto chart = [kind](const std::function<void(Layer&)>& sets) {
            auto c = std::make_unique<XYChart>(500, 300);
            c->setPlotArea(60, 20, 400, 240, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
            c->yAxis().setLinearScale(0, 100, 20, 0);
            Layer& layer =
                kind == LayerKind::Line ? c->addLineLayer(kSide, 0) : c->addSplineLayer();
            sets(layer);
            layer.setLineWidth(2);
            return c;
        };
        const auto lone = chart([&](Layer& layer) {
            layer.addDataSet(values, 0x0AB014, QString())
                .setLonePointSymbol(kDiamondSymbol, 8, -1, -1, 1);
        });
        const auto apart = chart([&](Layer& layer) {
            layer.addDataSet(values, 0x0AB014, QString());
            layer.addDataSet(alone, 0x0AB014, QString())
                .setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
        });
        const QImage picture = makeChartPicture(*lone);
        keepPicture(picture, kind == LayerKind::Line ? QStringLiteral("kit-lone-symbols-line")
                                                     : QStringLiteral("kit-lone-symbols-spline"));
        EXPECT_EQ(picture, makeChartPicture(*apart));
    }
}

TEST(KitRender, ValuesFarBeyondTheScaleDrawOnlyWhatLiesWithinIt) {
    // On a fixed scale of 0 to 100 a value of 1e7 lies some millions of pixels above the
    // plot, 1e13 past the pixel range. Such points take no pixel of the plot but the ones
    // their lines cross towards them.
    constexpr double kInf = std::numeric_limits<double>::infinity();
    std::vector<double> denseBelow;
    for (int i = 0; i < 2000; ++i) {
        denseBelow.push_back(i % 2 ? -1e13 : -1e11);
    }
    const struct {
        const char* name;
        bool spline;
        int symbol;
        std::vector<double> values;
        QRect clean;                 // stays the plot's white
        std::vector<QPointF> drawn;  // values at x 0, 1, ... that show the line's colour
    } cases[] = {
        {"a dense line far below", false, kNoSymbol, denseBelow, QRect(100, 20, 400, 200), {}},
        {"a line through a day of 1e7 with diamonds",
         false,
         kDiamondSymbol,
         {50, 50, 1e7, 50, 50},
         QRect(100, 140, 400, 80),
         {{1, 50}, {3, 50}}},
        {"one point past the pixel range",
         false,
         kDiamondSymbol,
         {1e13},
         QRect(100, 20, 400, 200),
         {}},
        {"a curve through points past the range",
         true,
         kNoSymbol,
         {50, 1e300, 50, -1e300, 50, 50},
         QRect(),
         {{5, 50}}},
        {"a curve through infinities", true, kNoSymbol, {50, kInf, 50, -kInf, 50}, QRect(), {}},
    };
    for (const auto& c : cases) {
        for (const bool again : {false, true}) {
            XYChart chart(600, 260);
            chart.setPlotArea(100, 20, 400, 200, 0xFFFFFF, -1, -1, kTransparent, kTransparent);
            chart.yAxis().setLinearScale(0, 100);
            Layer& layer = c.spline ? chart.addSplineLayer() : chart.addLineLayer(kSide, 0);
            layer.addDataSet(c.values, 0x0AB014, QStringLiteral("d"))
                .setDataSymbol(c.symbol, 8, -1, -1, 1);
            std::vector<double> xs;
            for (std::size_t i = 0; i < c.values.size(); ++i) {
                xs.push_back(double(i));
            }
            layer.setXData(xs);
            layer.setLineWidth(2);
            chart.xAxis().setLinearScale(0, std::max<double>(1, double(xs.size()) - 1));
            // Painted twice the second picture reuses the static layers.
            QImage image = makeChartPicture(chart);
            if (again) {
                image = makeChartPicture(chart);
            }
            ASSERT_EQ(image.size(), QSize(600, 260)) << c.name;
            const QRect clean = c.clean.intersected(QRect(101, 21, 398, 198));
            int coloured = 0;
            for (int y = clean.top(); y <= clean.bottom() && !clean.isEmpty(); ++y) {
                for (int x = clean.left(); x <= clean.right(); ++x) {
                    coloured += pixelAt(image, x, y) != 0xFFFFFFu;
                }
            }
            EXPECT_EQ(coloured, 0) << c.name << (again ? ", again" : "");
            const ChartLayout l = chart.layout();
            for (const QPointF& v : c.drawn) {
                const QPointF at(l.xAxis().pixel(v.x()), l.axisOf(&chart.yAxis())->pixel(v.y()));
                EXPECT_EQ(pixelAt(image, int(at.x()), int(at.y())), 0x0AB014u)
                    << c.name << " at " << v.x();
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::chartkit
