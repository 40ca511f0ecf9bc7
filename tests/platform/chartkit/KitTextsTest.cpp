// Axis titles fitted to their room: at their own size on one line, then on two (at a blank,
// or between syllables of one word), then smaller; beside their axis first, then in the room
// their neighbours leave; one that fits in no way at the floor. Tick labels that would reach
// the next axis line are drawn smaller. The painter draws the texts where they are placed.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"
#include "support/RectChecks.h"

#include <gtest/gtest.h>

namespace lanewise::chartkit {
namespace {

// Two axes left of the plot, 50 pixels apart, each titled above the plot towards the left:
// the outer title's room beside its axis is the chart's edge, the inner title's what the
// inner one leaves of the stretch between the axes.
std::unique_ptr<XYChart> twoLeftAxes(const QString& outer, const QString& inner) {
    auto c = std::make_unique<XYChart>(400, 200);
    c->setPlotArea(100, 40, 250, 120);
    c->yAxis().setTitle(inner).setAlignment(kTopLeft2);
    Axis& axis = c->addAxis(kLeft, 50);
    axis.setTitle(outer).setAlignment(kTopLeft2);
    Layer& line = c->addLineLayer();
    line.addDataSet({1, 2, 3});
    line.setUseYAxis(axis);
    return c;
}

struct FitCase {
    const char* title;
    const char* inner;  // the inner title, whose text leaves more or less room
    const char* drawn;  // the text as drawn
    bool smaller;       // below the box's 8 points
    bool moved;         // past its axis into the room the inner title leaves
    bool fits;          // within the chart and clear of the inner title
};

const FitCase kFits[] = {
    {"Speed", "Rate", "Speed", false, false, true},
    // Two lines at its own size beside its axis before anything else.
    {"Stroke length", "Rate", "Stroke\nlength", false, false, true},
    {"Zugfrequenz", "Rate", "Zugfrequenz", false, true, true},
    {"Zugfrequenz", "Efficiency", "Zugfrequenz", true, true, true},
    {"Frecuencia de brazada", "Rate", "Frecuencia\nde brazada", false, true, true},
    {"Frecuencia de brazada", "Efficiency", "Frecuencia\nde brazada", true, false, true},
    {"Geschwindigkeit", "Efficiency", "Geschwin-\ndigkeit", false, true, true},
    {"Xxxxxxxxxxxxxxxxxxxxxx", "Efficiency", "Xxxxxxxxxxxxxxxxxxxxxx", true, false, false},
};

TEST(KitTexts, ATitleTakesTwoLinesThenTheRoomBesideItBeforeASmallerSize) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(std::string(c.title) + " beside " + c.inner);
        const auto chart = twoLeftAxes(QString::fromUtf8(c.title), QString::fromUtf8(c.inner));
        const ChartLayout l = chart->layout();
        const ChartTexts texts = placeTexts(l);
        ASSERT_EQ(texts.titles.size(), 2u);
        const PlacedText& t = texts.titles[1];
        EXPECT_EQ(t.text, QString::fromUtf8(c.drawn));
        const double size = t.font.pointSizeF();
        EXPECT_GE(size, kTitleFloor);
        EXPECT_EQ(size < 8, c.smaller) << size;
        if (!c.fits) {
            EXPECT_EQ(size, kTitleFloor);
        }
        // The inner title keeps its size and its place at its axis.
        const PlacedText& inner = texts.titles[0];
        EXPECT_EQ(inner.text, QString::fromUtf8(c.inner));
        EXPECT_EQ(inner.font.pointSizeF(), 8);
        EXPECT_NEAR(inner.box.right(), 100, 0.01);
        // It ends at its axis, or past it and clear of the inner title.
        EXPECT_EQ(t.box.right() > 50.01, c.moved) << t.box.right();
        EXPECT_EQ(t.box.left() >= -0.01 && t.box.right() <= inner.box.left() - kTitleGap + 0.01,
                  c.fits)
            << testing::rectText(t.box).toStdString();
        EXPECT_LE(t.box.bottom(), 35.01);
        // The painter draws the title where it was placed.
        const QImage image = makeChartPicture(l);
        testing::keepPicture(
            image, QStringLiteral("kit-title-%1-%2")
                       .arg(QString::fromUtf8(c.title).left(12), QString::fromUtf8(c.inner)));
        int ink = 0;
        const QRect box = t.box.toAlignedRect().intersected(image.rect());
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                ink += qGray(image.pixel(x, y)) < 128;
            }
        }
        EXPECT_GT(ink, 10);
    }
}

struct BesideCase {
    int height;  // of the chart, whose plot leaves 10 pixels above and 20 below
    const char* drawn;
    bool smaller;
};

TEST(KitTexts, ATitleBesideItsAxisFitsTheChartsHeight) {
    // A turned title beside the labels of a short chart: on two lines at its size where
    // they fit the height, smaller where not even they do.
    const BesideCase cases[] = {{90, "Frecuencia\ncardíaca", false},
                                {60, "Frecuencia\ncardíaca", true}};
    for (const BesideCase& b : cases) {
        SCOPED_TRACE(b.height);
        auto c = std::make_unique<XYChart>(400, b.height);
        c->setPlotArea(80, 10, 300, b.height - 30);
        c->yAxis().setTitle(QStringLiteral("Frecuencia cardíaca")).setAlignment(kLeft);
        c->addLineLayer().addDataSet({100, 150, 120});
        const ChartLayout l = c->layout();
        const ChartTexts texts = placeTexts(l);
        ASSERT_EQ(texts.titles.size(), 1u);
        const PlacedText& t = texts.titles[0];
        EXPECT_TRUE(t.turned);
        EXPECT_EQ(t.text, QString::fromUtf8(b.drawn));
        EXPECT_EQ(t.font.pointSizeF() < 8, b.smaller) << t.font.pointSizeF();
        EXPECT_GE(t.box.top(), 0);
        EXPECT_LE(t.box.bottom(), b.height);
        EXPECT_GE(t.box.left(), 0);
        // Clear of the tick labels it stands beside.
        for (const PlacedText& label : texts.labels[1]) {
            EXPECT_LE(t.box.right(), label.box.left() + 0.01) << label.text.toStdString();
        }
    }
}

TEST(KitTexts, TickLabelsThatWouldReachTheNextAxisAreDrawnSmaller) {
    // Thousands on an axis 30 pixels inside the next one: at 8 points their four digits would
    // cross that axis's line; 60 pixels inside it they keep their size.
    for (const int gap : {30, 60}) {
        SCOPED_TRACE(gap);
        auto c = std::make_unique<XYChart>(400, 200);
        c->setPlotArea(150, 20, 200, 160);
        Axis& inner = c->addAxis(kLeft, 20);
        c->addAxis(kLeft, 20 + gap).setLinearScale(0, 1);
        Layer& line = c->addLineLayer();
        line.addDataSet({1000, 2500, 1800});
        line.setUseYAxis(inner);
        const ChartLayout l = c->layout();
        const ChartTexts texts = placeTexts(l);
        const std::size_t i = l.axes.size() - 2;
        ASSERT_EQ(l.axes[i].axis, &inner);
        ASSERT_FALSE(texts.labels[i].empty());
        const double outerLine = l.axes.back().line;
        for (const PlacedText& label : texts.labels[i]) {
            SCOPED_TRACE(label.text.toStdString());
            EXPECT_EQ(label.font.pointSizeF() < 8, gap == 30);
            EXPECT_GE(label.font.pointSizeF(), 6);
            // Clear of the next axis's line, which fills the pixel column at its x.
            EXPECT_GE(inkOf(label).left(), outerLine + 1);
        }
    }
}

}  // namespace
}  // namespace lanewise::chartkit
