// Axis titles fitted to their room: at their own size on one line, then on two (at a blank,
// or between syllables of one word), then smaller; beside their axis first, then in the room
// their neighbours leave; one that fits in no way at the floor. Tick labels that would reach
// the next axis line are drawn smaller, and names side by side stand a space apart. The
// painter draws the texts where they are placed.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/XYChart.h"
#include "support/ChartProbe.h"
#include "support/ChartTextGaps.h"
#include "support/RectChecks.h"

#include <gtest/gtest.h>
#include <QGuiApplication>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

using testing::apart;

// Two texts that are not both titles keep a pixel between their glyphs.
constexpr double kApart = testing::kTextsApartPixels;

double spaceIn(const QFont& font) {
    return textAdvance(font, QStringLiteral(" "));
}

struct FitCase {
    const char* title;
    const char* inner;       // the inner title, whose text leaves more or less room
    const char* drawn;       // the text as drawn
    const char* innerDrawn;  // the inner title's
    bool smaller;            // below the box's 8 points
    bool moved;              // past its axis into the room the inner title leaves
    bool fits;               // within the chart and clear of the inner title
};

const FitCase kFits[] = {
    {"Speed", "Rate", "Speed", "Rate", false, false, true},
    // Two lines at its own size beside its axis before anything else: at a blank, between
    // syllables of a word, where the parts of a compound meet.
    {"Stroke length", "Rate", "Stroke\nlength", "Rate", false, false, true},
    {"Mouvements", "Rate", "Mouve-\nments", "Rate", false, false, true},
    {"Zugfrequenz", "Rate", "Zug-\nfrequenz", "Rate", false, false, true},
    // A word the hyphenation table does not hold stays whole: moved, then smaller.
    {"Wellenschlag", "Rate", "Wellenschlag", "Rate", false, true, true},
    {"Wellenschlag", "Tempo", "Wellenschlag", "Tempo", true, true, true},
    {"Frecuencia de brazada", "Rate", "Frecuencia\nde brazada", "Rate", false, true, true},
    {"Frecuencia de brazada", "Effizienz", "Frecuencia\nde brazada", "Effizienz", true, true, true},
    // The inner title, whose glyphs would come within a space of the outer's, takes two
    // lines; the outer one then the room it leaves.
    {"Frecuencia de brazada", "Efficiency", "Frecuencia\nde brazada", "Effi-\nciency", false, true,
     true},
    {"Geschwindigkeit", "Rate", "Geschwin-\ndigkeit", "Rate", false, true, true},
    {"Xxxxxxxxxxxxxxxxxxxxxx", "Rate", "Xxxxxxxxxxxxxxxxxxxxxx", "Rate", true, false, false},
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
        EXPECT_EQ(inner.text, QString::fromUtf8(c.innerDrawn));
        EXPECT_EQ(inner.font.pointSizeF(), 8);
        EXPECT_NEAR(inner.box.right(), 100, 0.01);
        // It ends at its axis, or past it and clear of the inner title.
        EXPECT_EQ(t.box.right() > 50.01, c.moved) << t.box.right();
        EXPECT_EQ(t.box.left() >= -0.01 && t.box.right() <= inner.box.left() - kTitleGap + 0.01,
                  c.fits)
            << testing::rectText(t.box).toStdString();
        EXPECT_LE(t.box.bottom(), 35.01);
        if (c.fits) {
            // Their glyphs a space apart, and a space inside the chart's edge.
            const double space = std::max(spaceIn(t.font), spaceIn(inner.font));
            EXPECT_GE(apart(inkOf(t), inkOf(inner)), space);
            EXPECT_GE(inkOf(t).left(), spaceIn(t.font));
        }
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

struct PairCase {
    const char* outer;
    const char* inner;
    int side;  // both axes left of the plot, or both right of it
};

TEST(KitTexts, TitlesAboveThePlotStandASpaceApartBetweenTheirGlyphs) {
    // Two titles above the plot on axes from 30 to 120 pixels apart, in the charts' pattern of
    // alignments: the plot's own y axis (or secondary one) and an axis beyond it, titled
    // towards the outside. Their glyphs keep a space of their font apart, and a space from
    // the chart's edge, wherever they stand.
    const PairCase pairs[] = {{"Efficiency", "Tempo /100 m", kLeft},
                              {"Züge", "Herzfrequenz", kLeft},
                              {"Longueur de mouvement", "Mouvements", kLeft},
                              {"Frecuencia de brazada", "Velocidad", kRight},
                              {"Zugfrequenz", "Geschwindigkeit", kRight}};
    int layouts = 0;
    for (const PairCase& pair : pairs) {
        for (int offset = 30; offset <= 120; ++offset) {
            SCOPED_TRACE(std::string(pair.outer) + " / " + pair.inner + " " +
                         std::to_string(offset));
            const bool left = pair.side == kLeft;
            auto c = std::make_unique<XYChart>(500, 160);
            c->setPlotArea(left ? 150 : 100, 40, 250, 100);
            Axis& own = left ? c->yAxis() : c->yAxis2();
            own.setTitle(QString::fromUtf8(pair.inner)).setAlignment(left ? kTopLeft2 : kTopRight2);
            Axis& outer = c->addAxis(pair.side, offset);
            outer.setTitle(QString::fromUtf8(pair.outer))
                .setAlignment(left ? kTopLeft2 : kTopRight2);
            Layer& line = c->addLineLayer();
            line.addDataSet({1, 2, 3});
            if (!left) {
                line.setUseYAxis2(true);
            }
            const ChartTexts texts = placeTexts(c->layout());
            ASSERT_EQ(texts.titles.size(), 2u);
            const PlacedText& a = texts.titles[0];
            const PlacedText& b = texts.titles[1];
            const double space = std::max(spaceIn(a.font), spaceIn(b.font));
            EXPECT_GE(apart(inkOf(a), inkOf(b)), space);
            for (const PlacedText* t : {&a, &b}) {
                const QRectF ink = inkOf(*t);
                const double edge = spaceIn(t->font);
                EXPECT_GE(ink.left(), edge) << t->text.toStdString();
                EXPECT_LE(ink.right(), 500 - edge) << t->text.toStdString();
                EXPECT_GE(ink.top(), edge) << t->text.toStdString();
            }
            ++layouts;
        }
    }
    EXPECT_EQ(layouts, 5 * 91);
}

TEST(KitTexts, OneWordBreaksAtASyllableAsItsLanguageHyphenatesIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"Mouvements", "Mouve-\nments"},
        {"Geschwindigkeit", "Geschwin-\ndigkeit"},
        {"Herzfrequenz", "Herz-\nfrequenz"},
        {"Calories", "Calo-\nries"},
        {"Velocidad", "Velo-\ncidad"},
        {"Stroke rate", "Stroke\nrate"},
        {"Wellenschlag", ""},  // a word the table does not hold
        {"Speed", ""},
        {"Distance\n(m)", ""}};
    for (const auto& [text, two] : cases) {
        EXPECT_EQ(titleOnTwoLines(QString::fromUtf8(text)), QString::fromUtf8(two)) << text;
    }
}

struct ThinCase {
    int height;  // of the plot, over a scale from -200 to 400 in steps of 200
    QStringList shown;
};

TEST(KitTexts, AnAxisTooShortForItsLabelsShowsEveryOtherOrItsEnds) {
    const ThinCase cases[] = {{200, {"-200", "0", "200", "400"}},
                              {24, {"-200", "200"}},
                              {12, {"-200", "400"}},
                              {5, {"-200"}}};
    for (const ThinCase& t : cases) {
        SCOPED_TRACE(t.height);
        auto c = std::make_unique<XYChart>(300, t.height + 40);
        c->setPlotArea(60, 20, 200, t.height);
        c->yAxis().setLinearScale(-200, 400, 200);
        c->addLineLayer().addDataSet({-150, 350, 20});
        const ChartTexts texts = placeTexts(c->layout());
        QStringList shown;
        for (const PlacedText& label : texts.labels[1]) {
            shown << label.text;
        }
        EXPECT_EQ(shown, t.shown);
        for (std::size_t i = 1; i < texts.labels[1].size(); ++i) {
            EXPECT_GE(apart(inkOf(texts.labels[1][i - 1]), inkOf(texts.labels[1][i])), kApart);
        }
    }
    // Month names under a narrow plot: every other one.
    auto c = std::make_unique<XYChart>(560, 100);
    c->setPlotArea(20, 10, 520, 60);
    c->xAxis().setLabels({"January", "February", "March", "April", "May", "June", "July", "August",
                          "September", "October", "November", "December"});
    c->addBarLayer(std::vector<double>(12, 1.0));
    const ChartTexts texts = placeTexts(c->layout());
    QStringList shown;
    for (const PlacedText& label : texts.labels[0]) {
        shown << label.text;
    }
    EXPECT_EQ(shown, (QStringList{"January", "March", "May", "July", "September", "November"}));
}

// Month names side by side a pixel or two apart read as one word: each stands a space of its
// font from the next. Where a half point smaller gives them that, every month keeps its name;
// where even the smallest size a name is drawn at does not, every second one is shown.
TEST(KitTexts, NamesSideBySideStandASpaceApartSmallerBeforeFewer) {
    const QStringList months = {"Novembre", "Décembre", "Novembre", "Décembre"};
    QFont eight;
    eight.setPointSizeF(8);
    const double widest = std::max(textAdvance(eight, months[0]), textAdvance(eight, months[1]));
    struct Case {
        const char* name;
        double slot;  // the width each month takes on the axis
        int shown;
        bool smaller;
    };
    const Case cases[] = {
        {"room for 8 pt", widest + 2 * textAdvance(eight, QStringLiteral(" ")), 4, false},
        {"two pixels between them", widest + 2, 4, true},
        {"overlapping", widest * 0.75, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int plot = int(std::ceil(c.slot * months.size()));
        auto chart = std::make_unique<XYChart>(plot + 40, 100);
        chart->setPlotArea(20, 10, plot, 60);
        chart->xAxis().setLabels(months);
        chart->addBarLayer(std::vector<double>(months.size(), 1.0));
        const ChartTexts texts = placeTexts(chart->layout());
        const std::vector<PlacedText>& labels = texts.labels[0];
        ASSERT_EQ(int(labels.size()), c.shown);
        EXPECT_EQ(labels.front().font.pointSizeF() < 8, c.smaller);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_GE(apart(inkOf(labels[i - 1]), inkOf(labels[i])),
                      testing::spaceOf(labels[i]) - testing::kGapRounding);
        }
    }
}

struct MarkCase {
    int height;         // of the plot
    const char* shown;  // the set mark's name as drawn; empty: left out
};

TEST(KitTexts, AMarksNameAlongItsLineStaysInThePlotAndANameAcrossMovesClearOfIt) {
    // A set's mark on the time axis, named along its line from the plot's top, and a zone's
    // name across the plot where the mark stands.
    const MarkCase cases[] = {{120, "Série 12"}, {24, "12"}, {8, ""}};
    for (const MarkCase& m : cases) {
        SCOPED_TRACE(m.height);
        auto c = std::make_unique<XYChart>(400, m.height + 40);
        c->setPlotArea(50, 10, 300, m.height);
        c->xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
        c->xAxis()
            .addMark(600, 0x000000, QString::fromUtf8("Série 12"))
            .setAlignment(kLeft)
            .setFontAngle(90, false);
        c->yAxis().addMark(100, 0xFFFFFFFF, QStringLiteral("Zone 3")).setAlignment(kCenter);
        Layer& line = c->addLineLayer();
        line.addDataSet({80, 120, 90});
        line.setXData(std::vector<double>{0, 600, 1200});
        const ChartLayout l = c->layout();
        const ChartTexts texts = placeTexts(l);
        ASSERT_EQ(texts.marksOnTop.size(), 2u);
        const std::optional<PlacedText>& set = texts.marksOnTop[0];
        EXPECT_EQ(set ? set->text : QString(), QString::fromUtf8(m.shown));
        const QRectF plot(l.plot);
        if (set) {
            EXPECT_LE(inkOf(*set).bottom(), plot.bottom());
        }
        const std::optional<PlacedText>& zone = texts.marksOnTop[1];
        ASSERT_TRUE(zone);
        EXPECT_EQ(zone->text, "Zone 3");
        EXPECT_GE(inkOf(*zone).left(), plot.left());
        EXPECT_LE(inkOf(*zone).right(), plot.right());
        if (set) {
            EXPECT_GE(apart(inkOf(*zone), inkOf(*set)), kApart);
        }
    }
}

TEST(KitTexts, ANameAcrossThePlotStandsWithinItsTopAndFoot) {
    // Zones' names at their bands' middles, on a scale from 0 to 200 over 100 pixels: one a
    // few beats below the top or above the foot would reach past the plot, where a white name
    // stands on the white chart; one well inside stays at its value.
    struct Across {
        double value;
        bool atValue;  // stays centred where its mark is
    };
    const Across cases[] = {{197, false}, {190, false}, {100, true}, {6, false}, {0, false}};
    for (const Across& a : cases) {
        SCOPED_TRACE(a.value);
        auto c = std::make_unique<XYChart>(400, 160);
        c->setPlotArea(50, 30, 300, 100);
        c->yAxis().setLinearScale(0, 200, 0, 0);
        c->yAxis().setTitle(QStringLiteral("Heart rate")).setAlignment(kTopLeft2);
        c->yAxis()
            .addMark(a.value, 0xFFFFFF, QStringLiteral("Zone 5"), {}, 20)
            .setAlignment(kCenter);
        Layer& line = c->addLineLayer();
        line.addDataSet({80, 120, 90});
        const ChartLayout l = c->layout();
        const ChartTexts texts = placeTexts(l);
        ASSERT_EQ(texts.marksOnTop.size(), 1u);
        const std::optional<PlacedText>& zone = texts.marksOnTop[0];
        ASSERT_TRUE(zone);
        const QRectF ink = inkOf(*zone);
        const QRectF plot(l.plot);
        EXPECT_GE(ink.top(), plot.top()) << testing::rectText(ink).toStdString();
        EXPECT_LE(ink.bottom(), plot.bottom()) << testing::rectText(ink).toStdString();
        if (a.atValue) {
            EXPECT_NEAR(zone->box.center().y(), l.marksOnTop[0].anchor.y(), 0.01);
        }
    }
}

// A chart's texts placed three times: with the application's font plain, after it is turned
// bold, and after it is turned back. Only the second placing's texts are bold, so no font kept
// from an earlier placing outlives a change of the application's font.
TEST(KitTexts, TextsTakeTheApplicationsFontAsItIsWhenPlaced) {
    const auto boldTexts = [] {
        auto c = twoLeftAxes(QStringLiteral("Speed"), QStringLiteral("Rate"));
        const ChartTexts texts = placeTexts(c->layout());
        std::vector<bool> bold;
        for (const auto& labels : texts.labels) {
            for (const PlacedText& t : labels) {
                bold.push_back(t.font.bold());
            }
        }
        for (const PlacedText& t : texts.titles) {
            bold.push_back(t.font.bold());
        }
        return bold;
    };
    const QFont plain = QGuiApplication::font();
    ASSERT_FALSE(plain.bold());
    const std::vector<bool> before = boldTexts();
    ASSERT_GE(before.size(), 4u);
    QFont bold = plain;
    bold.setBold(true);
    QGuiApplication::setFont(bold);
    const std::vector<bool> changed = boldTexts();
    QGuiApplication::setFont(plain);
    const std::vector<bool> back = boldTexts();
    EXPECT_EQ(before, std::vector<bool>(before.size(), false));
    EXPECT_EQ(changed, std::vector<bool>(before.size(), true));
    EXPECT_EQ(back, before);
}

}  // namespace
}  // namespace lanewise::chartkit
