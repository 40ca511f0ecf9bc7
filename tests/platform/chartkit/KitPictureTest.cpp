// A chart drawn into a picture, as the graph report keeps its chart to play it onto its page
// and the paper: the symbols are shapes, not a small picture copied to every point, and the
// lines are lines, so the picture stays small and prints sharp at any scale; played at its
// own size it shows the symbols where the screen's picture has them.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QPaintEngine>
#include <QPainter>
#include <QPicture>
#include <cmath>

namespace lanewise::chartkit {
namespace {

using testing::keepPicture;

// What a picture's drawing comes to when played: the images and the rectangles in it.
class CountingEngine : public QPaintEngine {
public:
    CountingEngine() : QPaintEngine(AllFeatures) {}
    int images = 0;
    int rects = 0;
    int shapes = 0;  // polygons and ellipses

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++images; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        ++images;
    }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override { ++images; }
    void drawRects(const QRect*, int count) override { rects += count; }
    void drawRects(const QRectF*, int count) override { rects += count; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode mode) override {
        shapes += mode != PolylineMode;
    }
    void drawPolygon(const QPoint*, int, PolygonDrawMode mode) override {
        shapes += mode != PolylineMode;
    }
    void drawEllipse(const QRectF&) override { ++shapes; }
    void drawEllipse(const QRect&) override { ++shapes; }
    void drawPath(const QPainterPath&) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    Type type() const override { return User; }
};

class CountingDevice : public QPaintDevice {
public:
    explicit CountingDevice(QSize size) : size_(size) {}
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable CountingEngine engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                return size_.width();
            case PdmHeight:
                return size_.height();
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmNumColors:
                return INT_MAX;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(devicePixelRatioFScale());
            default:
                return 0;
        }
    }

private:
    QSize size_;
};

QPicture recorded(const ChartLayout& layout) {
    QPicture picture;
    QPainter painter(&picture);
    drawChart(painter, layout);
    painter.end();
    return picture;
}

// The picture played scaled, as onto a page of finer dots, over white.
QImage played(const QPicture& picture, QSize size, double scale) {
    QImage image((QSizeF(size) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    painter.end();
    return image;
}

// Ten years of days on 580 pixels, three series of diamonds joined by lines of width 2, as
// the graph report's progress chart draws them.
std::unique_ptr<XYChart> tenYears() {
    auto c = std::make_unique<XYChart>(800, 350, kBackgroundColor, kTransparent, 0);
    c->setPlotArea(90, 10, 580, 300, kTransparent, -1, -1, 0xC0C0C0, kTransparent);
    Axis& calories = c->addAxis(kLeft, 55);
    std::vector<QDate> days;
    std::vector<double> distance, duration, energy;
    for (int i = 0; i < 3650; ++i) {
        days.push_back(QDate(2014, 1, 1).addDays(i));
        const double wave = std::sin(i * 0.05) * 0.3 + 1;
        distance.push_back(2000 * wave + (i % 7) * 50);
        duration.push_back(2400 * wave + (i % 5) * 60);
        energy.push_back(400 * wave + (i % 3) * 20);
    }
    const struct {
        const std::vector<double>& values;
        Colour colour;
        int axis;
    } series[] = {{energy, 0x00F039, 0}, {distance, 0x3366FF, 1}, {duration, 0xFF6633, 2}};
    for (const auto& s : series) {
        Layer& layer = c->addLineLayer(kSide, 0);
        layer.addDataSet(s.values, s.colour, QString()).setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
        layer.setXData(days);
        if (s.axis == 0) {
            layer.setUseYAxis(calories);
        } else if (s.axis == 2) {
            layer.setUseYAxis2(true);
        }
        layer.setLineWidth(2);
    }
    c->setBackground(0xFFFFFF, kTransparent, 0);
    return c;
}

TEST(KitPicture, ADenseChartsPictureHoldsShapesAndLinesNotImagesOrPixelColumns) {
    const auto chart = tenYears();
    const ChartLayout layout = chart->layout();
    const QPicture picture = recorded(layout);
    CountingDevice device(layout.chart.size());
    {
        QPainter painter(&device);
        painter.drawPicture(0, 0, picture);
    }
    const CountingEngine& drawn = device.engine;
    EXPECT_EQ(drawn.images, 0);
    // A diamond wherever a point falls on another pixel than the one before.
    EXPECT_GT(drawn.shapes, 3 * 580);
    // The background and the plot's edges, not a rectangle a pixel column of each line.
    EXPECT_LT(drawn.rects, 10);
    // A few dozen bytes a diamond, where a copied picture takes hundreds.
    EXPECT_LT(picture.size(), drawn.shapes * 96 + (64 << 10)) << drawn.shapes;
    keepPicture(played(picture, layout.chart.size(), 2), QStringLiteral("kit-picture-ten-years"));
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// Played four times finer, each symbol of a sparse series stands on its point with an edge of
// at most two of the finer pixels (a copied picture blurs a whole pixel of its own, four of
// them), where its shape ends; played at its own size, it has the screen picture's pixels.
TEST(KitPicture, SymbolsStandOnTheirPointsAndKeepSharpEdgesAtAnyScale) {
    struct Case {
        int symbol;
        const char* name;
        double reach;  // from the centre straight up to the outer edge of the shape's pen
    } cases[] = {{kDiamondSymbol, "diamond", 4.35},
                 {kSquareSymbol, "square", 4.5},
                 {kCircleSymbol, "circle", 4.5}};
    constexpr QRgb kColour = 0x3366FF;
    constexpr int kScale = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XYChart chart(400, 200);
        chart.setPlotArea(40, 20, 320, 160, kTransparent, -1, -1, kTransparent, kTransparent);
        // A level line through the points, so that straight up from a centre only the symbol
        // shows.
        Layer& layer = chart.addLineLayer(kSide, 0);
        layer.addDataSet({5, 5, 5, 5, 5, 5}, kColour, QString())
            .setDataSymbol(c.symbol, 8, -1, -1, 1);
        chart.yAxis().setLinearScale(0, 10);
        chart.setBackground(0xFFFFFF, kTransparent, 0);
        const ChartLayout layout = chart.layout();
        const QPicture picture = recorded(layout);
        const QImage fine = played(picture, layout.chart.size(), kScale);
        keepPicture(fine, QStringLiteral("kit-picture-%1-x4").arg(c.name));
        const QImage own = played(picture, layout.chart.size(), 1);
        const QImage screen = makeChartPicture(layout);

        ASSERT_EQ(layout.dataSets.size(), 1u);
        for (const PointLayout& pt : layout.dataSets[0].points) {
            ASSERT_TRUE(pt.valid);
            const QPoint pixel(int(std::floor(pt.at.x())), int(std::floor(pt.at.y())));
            const QPoint centre = pixel * kScale + QPoint(kScale / 2, kScale / 2);
            EXPECT_TRUE(near(fine.pixel(centre), kColour, 8)) << pixel.x();
            int edgeFrom = -1;
            int background = -1;
            for (int up = 0; up < 10 * kScale && background < 0; ++up) {
                const QRgb shown = fine.pixel(centre - QPoint(0, up));
                if (edgeFrom < 0 && !near(shown, kColour, 8)) {
                    edgeFrom = up;
                }
                if (near(shown, 0xFFFFFF, 8)) {
                    background = up;
                }
            }
            ASSERT_GE(edgeFrom, 0) << pixel.x();
            EXPECT_LE(background - edgeFrom, 2) << pixel.x() << ": a blurred edge";
            EXPECT_NEAR(background, c.reach * kScale, 2) << pixel.x();
            for (int dy = -6; dy <= 6; ++dy) {
                for (int dx = -6; dx <= 6; ++dx) {
                    const QPoint at = pixel + QPoint(dx, dy);
                    EXPECT_TRUE(near(own.pixel(at), screen.pixel(at), 3))
                        << at.x() << "," << at.y();
                }
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::chartkit
