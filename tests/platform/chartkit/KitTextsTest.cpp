// Axis titles fitted to their room: a title that fits keeps its size and line, one too wide
// is drawn smaller down to the floor, then on two lines (at a blank, or between syllables of
// one word), and one that fits in no way is drawn at the floor; the painter draws them so.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

namespace lanewise::chartkit {
namespace {

// Two axes right of the plot, 50 pixels apart: the first's title grows towards the second's.
std::unique_ptr<XYChart> twoRightAxes(const QString& first, const QString& second) {
    auto c = std::make_unique<XYChart>(600, 300);
    c->setPlotArea(150, 40, 300, 220);
    c->yAxis2().setTitle(first).setAlignment(kTopRight2);
    c->addAxis(kRight, 50).setTitle(second).setAlignment(kTopRight2);
    Layer& line = c->addLineLayer();
    line.addDataSet({1, 2, 3});
    line.setUseYAxis2(true);
    return c;
}

struct FitCase {
    const char* title;
    const char* drawn;  // the text as drawn
    bool smaller;       // below the box's 8 points
    bool fits;          // within its 49 pixels
};

const FitCase kFits[] = {
    {"Speed", "Speed", false, true},
    {"Zugfrequenz", "Zugfrequenz", true, true},
    {"Frecuencia de brazada", "Frecuencia\nde brazada", true, true},
    {"Geschwindigkeit", "Geschwin-\ndigkeit", true, true},
    {"Xxxxxxxxxxxxxxxxxxxxxx", "Xxxxxxxxxxxxxxxxxxxxxx", true, false},
};

TEST(KitTexts, ATitleTooWideForItsRoomIsDrawnSmallerThenOnTwoLines) {
    for (const FitCase& c : kFits) {
        SCOPED_TRACE(c.title);
        const auto chart = twoRightAxes(QString::fromUtf8(c.title), QStringLiteral("Rate"));
        const ChartLayout l = chart->layout();
        const ChartTexts texts = placeTexts(l);
        ASSERT_EQ(texts.titles.size(), 2u);
        const PlacedText& t = texts.titles[0];
        EXPECT_EQ(t.text, QString::fromUtf8(c.drawn));
        const double size = t.font.pointSizeF();
        EXPECT_GE(size, kTitleFloor);
        EXPECT_EQ(size < 8, c.smaller) << size;
        if (!c.fits) {
            EXPECT_EQ(size, kTitleFloor);
        }
        // It starts at its axis and ends before the next axis's title.
        EXPECT_DOUBLE_EQ(t.box.left(), 450);
        EXPECT_EQ(t.box.right() <= 499.01, c.fits) << t.box.right();
        EXPECT_LE(t.box.bottom(), 35.01);
        // The next title has the room to the chart's edge and keeps its size.
        EXPECT_EQ(texts.titles[1].text, QStringLiteral("Rate"));
        EXPECT_EQ(texts.titles[1].font.pointSizeF(), 8);
        // The painter draws the title where it was placed.
        const QImage image = makeChartPicture(l);
        testing::keepPicture(image,
                             QStringLiteral("kit-title-") + QString::fromUtf8(c.title).left(12));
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

TEST(KitTexts, ATitleBesideItsAxisFitsTheChartsHeight) {
    // A turned title beside the labels of a short chart: smaller until it fits the height.
    auto c = std::make_unique<XYChart>(400, 90);
    c->setPlotArea(80, 10, 300, 60);
    c->yAxis().setTitle(QStringLiteral("Frecuencia cardíaca")).setAlignment(kLeft);
    c->addLineLayer().addDataSet({100, 150, 120});
    const ChartLayout l = c->layout();
    const ChartTexts texts = placeTexts(l);
    ASSERT_EQ(texts.titles.size(), 1u);
    const PlacedText& t = texts.titles[0];
    EXPECT_TRUE(t.turned);
    EXPECT_LT(t.font.pointSizeF(), 8);
    EXPECT_GE(t.box.top(), 0);
    EXPECT_LE(t.box.bottom(), 90);
    EXPECT_GE(t.box.left(), 0);
    // Clear of the tick labels it stands beside.
    for (const PlacedText& label : texts.labels[1]) {
        EXPECT_LE(t.box.right(), label.box.left() + 0.01) << label.text.toStdString();
    }
}

}  // namespace
}  // namespace lanewise::chartkit
