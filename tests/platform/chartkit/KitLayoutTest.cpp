// Where the kit puts axes, scales, categories and bars, read from the layout without pixels.
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/Scale.h"
#include "platform/chartkit/XYChart.h"

#include <gtest/gtest.h>
#include <iterator>
#include <vector>

namespace lanewise::chartkit {
namespace {

TEST(KitScale, AutomaticScalesEndOnWholeSteps) {
    struct Case {
        double min, max;
        bool zero;
        double lo, hi;
    };
    // The expected ends fit a step of span / 5 taken up to 1, 2 or 5 times a power of ten. For
    // 120..160 that is 8, so 10, and both ends already lie on it. With 0 kept in range it is 160 /
    // 5 = 32, so 50, and the top moves to 200.
    const Case cases[] = {
        {3, 97, false, 0, 100},
        {120, 160, false, 120, 160},
        {120, 160, true, 0, 200},
        {-7, -3, true, -8, 0},
        {5, 5, false, 4.4, 5.6},
        {0, 0, false, 0, 10},
        {0.2, 0.9, false, 0.2, 1.0},
        // Equal but for their last digits, as a smoothing leaves a flat series: one value.
        {119.99999999999997, 120.00000000000003, false, 105, 135},
        {1.6999999999999997, 1.7000000000000004, false, 1.5, 1.9},
    };
    for (const Case& c : cases) {
        const ScaleRange r = autoScale(c.min, c.max, 5, c.zero);
        EXPECT_NEAR(r.lo, c.lo, 1e-9) << c.min << ".." << c.max;
        EXPECT_NEAR(r.hi, c.hi, 1e-9) << c.min << ".." << c.max;
    }
    // A span a label can show stays a span.
    const ScaleRange narrow = autoScale(120, 120.001, 5, false);
    EXPECT_LE(narrow.lo, 120);
    EXPECT_GE(narrow.hi, 120.001);
    EXPECT_LT(narrow.hi - narrow.lo, 0.01);
}

// Steps are in seconds: 20000 / 5 = 4000 is over one hour, so the next step is two hours, 7200.
TEST(KitScale, DurationStepsAreWholeMinutesOrHours) {
    EXPECT_EQ(niceStep(3000, 5, StepKind::Duration), 600);
    EXPECT_EQ(niceStep(20000, 5, StepKind::Duration), 7200);
    EXPECT_EQ(niceStep(40, 5, StepKind::Duration), 10);
    // Labels show whole seconds: two seconds over five ticks would label 0:00:01 twice.
    EXPECT_EQ(niceStep(2, 5, StepKind::Duration), 1);
}

TEST(KitScale, ALoneDateStandsBetweenTheDaysBeforeAndAfterIt) {
    const double day = 19724 * 86400.0;  // 2024-01-02
    // Ten ticks are asked for, but dates have no step under a day here, so the range is just three
    // ticks wide.
    const ScaleRange r = autoScale(day, day, 10, false, StepKind::Date);
    EXPECT_EQ(r.lo, day - 86400);
    EXPECT_EQ(r.hi, day + 86400);
    EXPECT_EQ(r.step, 86400);
}

TEST(KitLayout, AxesStandAtThePlotEdgesAndTheirOffsets) {
    XYChart c(800, 400);
    c.setPlotArea(230, 40, 343, 340);
    Axis& left = c.addAxis(kLeft, 95);
    Axis& right = c.addAxis(kRight, 55);
    // No data is bound to the second y axis in this chart. The title is all it is given, and it
    // still has to be shown.
    c.yAxis2().setTitle(QStringLiteral("t"));
    const ChartLayout l = c.layout();
    // The plot runs from 230 to 230 + 343 = 573. An added axis stands its offset outside the edge
    // of its side: 230 - 95 = 135 on the left and 573 + 55 = 628 on the right. The x axis is at
    // the bottom, 40 + 340 = 380.
    EXPECT_EQ(l.axisOf(&c.yAxis())->line, 230);
    EXPECT_EQ(l.axisOf(&c.yAxis2())->line, 573);
    EXPECT_EQ(l.axisOf(&left)->line, 135);
    EXPECT_EQ(l.axisOf(&right)->line, 628);
    EXPECT_EQ(l.xAxis().line, 380);
    EXPECT_TRUE(l.axisOf(&c.yAxis2())->shown);
}

TEST(KitLayout, TopTitlesSitAboveTheAxisTop) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 240);
    c.yAxis().setTitle(QStringLiteral("a")).setAlignment(kTopLeft2);
    c.yAxis2().setTitle(QStringLiteral("b")).setAlignment(kTopRight2);
    const ChartLayout l = c.layout();
    ASSERT_EQ(l.titles.size(), 2u);
    EXPECT_EQ(l.titles[0].alignment, kTopLeft2);
    // Both anchors are corners of the plot's top edge, x 100 and 100 + 400. The alignment then
    // decides on which side of the anchor the text stands.
    EXPECT_EQ(l.titles[0].anchor, QPointF(100, 40));
    EXPECT_EQ(l.titles[1].alignment, kTopRight2);
    EXPECT_EQ(l.titles[1].anchor, QPointF(500, 40));
    EXPECT_FALSE(l.titles[0].rotated);
}

TEST(KitLayout, AnAxisScalesOverEveryBoundSetHiddenOnesToo) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 240);
    Layer& shown = c.addBarLayer(kSide, 0);
    shown.addDataSet({100, 200}, 0x3366FF);
    Layer& hidden = c.addBarLayer(kSide, 0);
    hidden.addDataSet({100, 200, 2400}, 0xFFF9FF01);
    // Each layer goes to its own axis, so a value of 2400 that reached the wrong one would show at
    // once: the first y axis must still end at 200.
    hidden.setUseYAxis2(true);
    Axis& third = c.addAxis(kLeft, 50);
    Layer& hiddenLine = c.addLineLayer(kSide, 0);
    hiddenLine.addDataSet({2400, kNoValue, 2000}, 0xFFF9FF01);
    hiddenLine.setUseYAxis(third);
    const ChartLayout l = c.layout();
    EXPECT_EQ(l.axisOf(&c.yAxis())->hi, 200);
    // The range 0 to 2400 gets steps of 500 and so ends at 2500, while 2000 to 2400 below fits
    // steps of 100 exactly.
    EXPECT_EQ(l.axisOf(&c.yAxis2())->hi, 2500);
    EXPECT_EQ(l.axisOf(&third)->hi, 2400);
    EXPECT_EQ(l.axisOf(&c.yAxis2())->lo, 0);  // bars keep 0 in range
    EXPECT_EQ(l.axisOf(&third)->lo, 2000);    // lines far from 0 need not
}

TEST(KitLayout, FixedScalesHoldUnlessTheirEndsAreEqual) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 240);
    Layer& line = c.addLineLayer();
    // The missing value and the NaN must not count towards the range: the automatic scale below is
    // that of 130 and 150 alone.
    line.addDataSet({130, 150, kNoValue, std::nan("")}, 0x3366FF);
    c.yAxis().setLinearScale(0, 168);
    EXPECT_EQ(c.yAxis().getMinValue(), 0);
    EXPECT_EQ(c.yAxis().getMaxValue(), 168);
    // Equal ends give the scale back to the data, so the fixed 0 to 168 set before must be
    // forgotten too.
    c.yAxis().setLinearScale(0, 0);
    EXPECT_EQ(c.yAxis().getMaxValue(), 150);
    EXPECT_EQ(c.yAxis().getMinValue(), 130);
    // Ends equal but for rounding are equal ends.
    c.yAxis().setLinearScale(139.99999999999997, 140.00000000000003);
    EXPECT_FALSE(c.yAxis().hasFixedScale());
    EXPECT_EQ(c.yAxis().getMaxValue(), 150);
    // Values near 0 compared with their span start the scale at 0.
    line.addDataSet({20}, 0);
    EXPECT_EQ(c.yAxis().getMinValue(), 0);
}

TEST(KitLayout, LabelsMakeCategoriesAndAStepLabelsEveryKth) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 240);
    QStringList labels;
    for (int i = 1; i <= 7; ++i) {
        labels << QStringLiteral("Set %1").arg(i);
    }
    c.xAxis().setLabels(labels);
    c.xAxis().setLabelStep(3, 1, 0, kDefaultOffset);
    Layer& line = c.addLineLayer();
    line.addDataSet({1, 2, 3, 4, 5, 6, 7}, 0);
    const ChartLayout l = c.layout();
    // The labels left out are blank, but their ticks stay, so tick i still belongs to category i.
    ASSERT_EQ(l.xAxis().ticks.size(), 7u);
    QStringList shown;
    for (const Tick& t : l.xAxis().ticks) {
        shown << t.label;
    }
    EXPECT_EQ(shown, QStringList({"Set 1", "", "", "Set 4", "", "", "Set 7"}));
    // Category i is centred in the i-th of seven equal slots.
    const double slot = 400.0 / 7;
    // A slot is about 57.14 pixels wide, so category 2 has its centre at 100 + 2.5 * 57.14, about
    // 242.86.
    EXPECT_NEAR(l.dataSets[0].points[2].at.x(), 100 + 2.5 * slot, 1e-9);
}

TEST(KitLayout, SideBarsTouchInsideAGroupOfWidthOneLessGap) {
    XYChart c(700, 300);
    c.setPlotArea(100, 20, 400, 260);  // two categories of 200 pixels
    c.xAxis().setLabels({"a", "b"});
    Layer& bars = c.addBarLayer(kSide, 0);
    bars.addDataSet({10, 20}, 0xFF0000);
    bars.addDataSet({10, 20}, 0x00FF00);
    // A gap of 0.2 leaves 0.8 of the 200 pixels, so 160 for the group and 80 for each bar: 120 to
    // 199 and 200 to 279.
    bars.setBarGap(0.2, kTouchBar);
    const ChartLayout l = c.layout();
    const QRect a = l.dataSets[0].points[0].bar;
    const QRect b = l.dataSets[1].points[0].bar;
    EXPECT_EQ(a.left(), 120);  // centre 200, group 160
    // QRect::right() is the last pixel inside, so bars that touch without overlapping differ by
    // one.
    EXPECT_EQ(a.right() + 1, b.left());
    EXPECT_EQ(b.right(), 279);
    EXPECT_EQ(a.bottom(), 279);  // the value 0 is the plot's bottom
}

TEST(KitLayout, NumberAndDateXDataSpanTheAxis) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 240);
    Layer& hr = c.addLineLayer(kOverlay, 0);
    hr.addDataSet({80, 90, 100}, 0x3366FF);
    // One x for each value. They are unevenly spaced, so the axis has to follow the numbers and
    // not the count of points.
    hr.setXData({0, 2, 4000});
    c.xAxis().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    ChartLayout l = c.layout();
    EXPECT_EQ(l.xAxis().lo, 0);
    EXPECT_GE(l.xAxis().hi, 4000);
    EXPECT_TRUE(l.xAxis().ticks[1].label.contains(QLatin1Char(':')));

    XYChart d(600, 300);
    d.setPlotArea(100, 40, 400, 240);
    Layer& days = d.addLineLayer();
    days.addDataSet({1, 2}, 0);
    days.setXData(std::vector<QDate>{QDate(2024, 1, 1), QDate(2024, 1, 31)});
    l = d.layout();
    EXPECT_TRUE(l.xAxis().dates);
    // 2440588 is the Julian day of 1970-01-01, so dates become seconds since then: 2024-01-01 is
    // 19723 days, or 1704067200.
    EXPECT_EQ(l.dataSets[0].points[0].x, (QDate(2024, 1, 1).toJulianDay() - 2440588) * 86400.0);
    EXPECT_EQ(l.xAxis().ticks.front().label.size(), 8);  // dd/MM/yy
}

TEST(KitLayout, ZonesAndMarksPlaceOnTheirAxes) {
    XYChart c(600, 300);
    c.setPlotArea(100, 40, 400, 200);
    c.yAxis().setLinearScale(0, 200);
    c.yAxis().addZone(0, 100, 0xEE001EFF);
    // The y axis mark is sent behind the data and the x axis mark is left as it comes, so each of
    // the two lists gets one.
    c.yAxis().addMark(50, 0xFFFFFF, QStringLiteral("Z1")).setDrawOnTop(false);
    c.xAxis().setLinearScale(0, 100);
    c.xAxis().addZone(20, 30, 0x80FF9966);
    c.xAxis().addMark(20, 0x333399, QStringLiteral("Set 1")).setFontAngle(90);
    const ChartLayout l = c.layout();
    ASSERT_EQ(l.zones.size(), 2u);
    // The x axis comes first.
    EXPECT_EQ(l.zones[0].area, QRectF(QPointF(180, 40), QPointF(220, 240)));
    EXPECT_EQ(l.zones[1].area, QRectF(QPointF(100, 140), QPointF(500, 240)));
    ASSERT_EQ(l.marksBehind.size(), 1u);
    EXPECT_EQ(l.marksBehind[0].line, QLineF(100, 190, 500, 190));
    ASSERT_EQ(l.marksOnTop.size(), 1u);
    EXPECT_TRUE(l.marksOnTop[0].vertical);
    EXPECT_EQ(l.marksOnTop[0].line, QLineF(180, 40, 180, 240));
}

TEST(KitLayout, LinesBreakAtMissingValues) {
    XYChart c(600, 300);
    Layer& line = c.addLineLayer(kSide, 0);
    line.addDataSet({1, kNoValue, 3, std::numeric_limits<double>::infinity()}, 0);
    const ChartLayout l = c.layout();
    // The layer was asked for side by side, but lines have no width to share out, so it reports
    // overlay.
    EXPECT_EQ(l.dataSets[0].source->combine(), kOverlay);
    // Missing and infinite values keep their entry and are only marked invalid, so an index into
    // the points is still an index into the data.
    const PointLayouts& p = l.dataSets[0].points;
    EXPECT_TRUE(p[0].valid);
    EXPECT_FALSE(p[1].valid);
    EXPECT_TRUE(p[2].valid);
    EXPECT_FALSE(p[3].valid);
}

// A chart of a quarter of a million points and more has its axes and points worked out on many
// threads at once: each axis still spans every data set it scales, wherever in the chart's
// layers its least and greatest values lie, and every point stands where its axes put it.
TEST(KitLayout, AChartOfManyPointsSpansAndPlacesEveryDataSet) {
    XYChart c(1500, 400);
    c.setPlotArea(100, 40, 1300, 320);
    Axis& third = c.addAxis(kLeft, 50);
    struct Set {
        int points;
        double firstX;
        double lowest;  // its values run from here up by whole numbers, `span` of them
        int span;
        int axis;  // 0 the y axis, 2 the second, 3 the one added
    };
    // The greatest x, 299999, is in the first set and the least, -5000, in the last, so no single
    // layer gives the x range. Each set also has its own y axis and value range, which shows up
    // values counted on the wrong axis.
    const Set sets[] = {
        {100000, 200000, 1000, 500, 2}, {70000, 50000, -300, 50, 3}, {100000, -5000, 0, 100, 0}};
    for (const Set& set : sets) {
        std::vector<double> xs, values;
        for (int i = 0; i < set.points; ++i) {
            xs.push_back(set.firstX + i);
            values.push_back(set.lowest + i % set.span);
        }
        Layer& layer = c.addLineLayer(kSide, 0);
        layer.addDataSet(values, 0x3366FF);
        layer.setXData(xs);
        if (set.axis == 2) {
            layer.setUseYAxis2(true);
        } else if (set.axis == 3) {
            layer.setUseYAxis(third);
        }
    }
    const ChartLayout l = c.layout();
    // The sets add up to 270000 points. If the limit is ever raised above that, this stops the
    // test instead of letting it pass without the threaded path.
    ASSERT_GE(l.points(), kEveryProcessorPoints);
    EXPECT_LE(l.xAxis().lo, -5000);
    EXPECT_GE(l.xAxis().hi, 299999);
    // The data spans 304999, so the axis may add room at its ends but not double the range.
    EXPECT_LT(l.xAxis().hi - l.xAxis().lo, 2 * 305000);
    // Indexed by Set::axis. No set uses 1, so its place is null.
    const Axis* axes[] = {&c.yAxis(), nullptr, &c.yAxis2(), &third};
    ASSERT_EQ(l.dataSets.size(), std::size(sets));
    for (std::size_t k = 0; k < std::size(sets); ++k) {
        const Set& set = sets[k];
        SCOPED_TRACE(::testing::Message() << "data set " << k);
        const AxisLayout* y = l.axisOf(axes[set.axis]);
        ASSERT_NE(y, nullptr);
        EXPECT_LE(y->lo, set.lowest);
        // The remainder goes up to span - 1, and every set has more points than its span, so this
        // top value does occur.
        EXPECT_GE(y->hi, set.lowest + set.span - 1);
        const PointLayouts& points = l.dataSets[k].points;
        ASSERT_EQ(points.size(), std::size_t(set.points));
        // Wrong points are counted and checked once, as a failure for each could print 100000
        // messages.
        int misplaced = 0;
        for (int i = 0; i < set.points; ++i) {
            const PointLayout& p = points[std::size_t(i)];
            const QPointF at(l.xAxis().pixel(set.firstX + i), y->pixel(set.lowest + i % set.span));
            misplaced += !p.valid || p.index != i || p.at != at;
        }
        EXPECT_EQ(misplaced, 0);
    }
}

}  // namespace
}  // namespace lanewise::chartkit
