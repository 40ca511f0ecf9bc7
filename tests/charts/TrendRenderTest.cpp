// The progress, technique and monthly totals charts rendered: pixels probed where the layout
// puts bars and tick labels, and pictures kept for people to look at.
#include "SessionFixtures.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

namespace lanewise::testing {
namespace {

using namespace chartkit;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own.
class TrendRenderTest : public WithLanguageTable {};

// Whether a pixel within the rectangle is near the colour (text is smoothed at its edges).
bool drawnIn(const QImage& image, const QRect& area, QRgb colour) {
    // Clipping keeps the probe inside the picture. An area wholly outside becomes empty, the loops
    // do not run, and the answer is false.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = pixelAt(image, x, y);
            // Each channel has to be within 39 steps of its own target. For 0xFF6633 that means
            // red from 216, green from 63 to 141 and blue from 12 to 90, so white fails on green
            // and blue.
            if (std::abs(qRed(p) - qRed(colour)) < 40 &&
                std::abs(qGreen(p) - qGreen(colour)) < 40 &&
                std::abs(qBlue(p) - qBlue(colour)) < 40) {
                return true;
            }
        }
    }
    return false;
}

// Exact comparison works because the values asked for are whole numbers, which a double holds
// exactly. The result points into the axis layout, so that has to outlive it; null means no major
// tick stands at the value.
const Tick* tickAt(const AxisLayout& axis, double value) {
    for (const Tick& t : axis.ticks) {
        if (t.major && t.value == value) {
            return &t;
        }
    }
    return nullptr;
}

// The place of a vertical axis's labels beside its tick.
QRect labelArea(const AxisLayout& axis, const Tick& tick) {
    const int line = int(axis.line);
    const int top = int(tick.pos) - 8;
    // The box is 70 by 16 and centred on the tick: a tick at 200 gives rows 192 to 207. Two pixels
    // are left free beside the axis line on either side, so the line itself, drawn in the axis
    // colour, is not taken for a label.
    return axis.labelSide > 0 ? QRect(line + 2, top, 70, 16) : QRect(line - 72, top, 70, 16);
}

// February is zero in all three measures, to show a month without logs. The month names come from
// the C locale and so do not change with the machine the tests run on.
charts::MonthTotals totals(double duration) {
    charts::MonthTotals t;
    for (int m = 0; m < 12; ++m) {
        t.Distance[m] = m == 1 ? 0 : 20000 + 1500 * m;
        t.Duration[m] = m == 1 ? 0 : duration * (0.5 + m / 24.0);
        t.Calories[m] = m == 1 ? 0 : 3000 + 200 * m;
        t.Labels << QLocale::c().monthName(m + 1);
    }
    // Set after the loop, which would otherwise overwrite it. June gets the full duration where
    // the formula gives about 71 percent of it, and this makes the argument the largest duration
    // of the year: 40000 stays 40000 instead of 28333.
    t.Duration[5] = duration;
    return t;
}

TEST_F(TrendRenderTest, AMonthShowsThreeTouchingBars) {
    charts::TrendChartOptions o;
    o.canvas = QSize(900, 420);
    const auto chart = charts::buildMonthChart(totals(40000), o, charts::MonthChartStyle::screen());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("month_all_three"));
    const ChartLayout layout = chart->layout();
    for (int month : {0, 5, 11}) {
        SCOPED_TRACE(month);
        // The layout numbers the data sets through all layers, and the visible layer comes first,
        // so 0, 1 and 2 are the bars that can be seen.
        const QRect distance = layout.dataSets[0].points[month].bar;
        const QRect duration = layout.dataSets[1].points[month].bar;
        const QRect calories = layout.dataSets[2].points[month].bar;
        // QRect::right() is the last column inside the bar, so the next bar starts exactly one
        // further on: a gap or an overlap of a single pixel fails.
        EXPECT_EQ(distance.right() + 1, duration.left());
        EXPECT_EQ(duration.right() + 1, calories.left());
        // Close to the base, so that the shortest bar is hit as well. January's 3000 calories
        // share a scale that has to reach 40000, which leaves them at most about 27 of the plot's
        // 360 rows.
        const int y = layout.plot.bottom() - 3;
        EXPECT_EQ(pixelAt(image, distance.center().x(), y), 0x3366FFu);
        EXPECT_EQ(pixelAt(image, duration.center().x(), y), 0xFF6633u);
        EXPECT_EQ(pixelAt(image, calories.center().x(), y), 0x00F039u);
        // The month's centre falls on its middle bar.
        const int centre = int(std::lround(layout.xAxis().pixel(month)));
        EXPECT_EQ(pixelAt(image, centre, y), 0xFF6633u);
    }
    // February has no logs: its place stays empty.
    const QRect feb = layout.dataSets[1].points[1].bar;
    // A zero total still has a place in the layout, which gives the column to probe even though no
    // bar is painted there.
    EXPECT_EQ(pixelAt(image, feb.center().x(), layout.plot.bottom() - 3), 0xFFFFFFu);
}

TEST_F(TrendRenderTest, AMonthOfTwentyFiveHoursIsLabelledWithoutWrapping) {
    charts::TrendChartOptions o;
    o.canvas = QSize(900, 420);
    // With only duration left the bars stand against the right axis, which is why yAxis2 is the
    // one examined below.
    o.boxes.Distance3 = 0;
    o.boxes.Calories3 = 0;
    const auto chart = charts::buildMonthChart(totals(90000), o, charts::MonthChartStyle::screen());
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("month_duration"));
    const ChartLayout layout = chart->layout();
    const AxisLayout& y2 = *layout.axisOf(&chart->yAxis2());
    // 90000 seconds is 25 hours and is June's total. Read as a time of day it would wrap round to
    // 1:00:00.
    const Tick* tick = tickAt(y2, 90000);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->label, QStringLiteral("25:00:00"));
    EXPECT_TRUE(drawnIn(image, labelArea(y2, *tick), 0xFF6633));
}

// The days are unevenly spaced, with gaps of 5, 5 and 2 repeating. Durations run from 3300 to 4500
// seconds in steps of five minutes, so 3900 lies in the middle of the axis.
charts::DailyVolume days(int n) {
    charts::DailyVolume v;
    for (int i = 0; i < n; ++i) {
        v.dates.push_back(QDate(2023, 1, 2).addDays(i * 4 + (i % 3)));
        v.distance.push_back(1500 + (i % 4) * 400 + (i % 7) * 50);
        v.duration.push_back(3300 + (i % 5) * 300);
        v.calories.push_back(300 + (i % 6) * 35);
    }
    return v;
}

TEST_F(TrendRenderTest, ProgressDurationAxisReadsHoursMinutesSeconds) {
    charts::TrendChartOptions o;
    // Tall enough for ticks every five minutes.
    o.canvas = o.logGraph = QSize(900, 800);
    const auto chart = charts::buildProgressChart(days(30), o);
    const QImage image = makeChartPicture(*chart);
    keepPicture(image, QStringLiteral("progress_raw"));
    const ChartLayout layout = chart->layout();
    const AxisLayout& y2 = *layout.axisOf(&chart->yAxis2());
    // 3900 is a multiple of 300 but not of 600, so ticks ten minutes apart would miss it; this is
    // what the tall canvas is for. The label shows the minutes padded to two digits and the hour
    // not.
    const Tick* tick = tickAt(y2, 3900);
    ASSERT_NE(tick, nullptr);
    EXPECT_EQ(tick->label, QStringLiteral("1:05:00"));
    EXPECT_TRUE(drawnIn(image, labelArea(y2, *tick), 0xFF6633));
    EXPECT_EQ(layout.plot.left(), 110);
    EXPECT_EQ(layout.plot.top(), 40);
    // A diamond of the distance series at its first day.
    const QPointF first = layout.dataSets[1].points[0].at;
    EXPECT_EQ(pixelAt(image, int(first.x()), int(first.y())), 0x3366FFu);
}

// A user without logs: the axes stand empty, with no date or value labels made up for them.
TEST_F(TrendRenderTest, ChartsWithoutDataDrawEmptyAxes) {
    for (const bool smoothed : {false, true}) {
        charts::TrendChartOptions o;
        o.canvas = o.logGraph = QSize(900, 420);
        o.RadioButton1 = smoothed;
        o.RadioButton2 = !smoothed;
        const auto progress = charts::buildProgressChart(charts::DailyVolume{}, o);
        const auto technique = charts::buildTechniqueChart(charts::DailyTechnique{}, o);
        for (const XYChart* chart : {progress.get(), technique.get()}) {
            SCOPED_TRACE(smoothed ? "smoothed" : "raw");
            const ChartLayout layout = chart->layout();
            // Without this the loop over the axes could pass by finding nothing to check.
            ASSERT_GE(layout.axes.size(), 3u);
            for (const AxisLayout& axis : layout.axes) {
                // The message is evaluated only when the check fails, and then there is a first
                // tick to read, so front() is not called on an empty list.
                EXPECT_TRUE(axis.ticks.empty()) << axis.ticks.front().label.toStdString();
            }
            EXPECT_TRUE(layout.vGridLines.empty());
            EXPECT_TRUE(layout.hGridLines.empty());
            const QImage image = makeChartPicture(*chart);
            const AxisLayout& x = layout.xAxis();
            // Where the date labels stood: nothing but the background.
            const QRect labels(layout.plot.left(), int(x.line) + 3, layout.plot.width(), 14);
            EXPECT_FALSE(drawnIn(image, labels, 0x000000));
        }
        // The name depends on the mode, so the second pass does not replace the picture of the
        // first.
        keepPicture(makeChartPicture(*progress), smoothed
                                                     ? QStringLiteral("progress_empty_smoothed")
                                                     : QStringLiteral("progress_empty"));
    }
}

TEST_F(TrendRenderTest, SmoothedProgressAndTechniquePictures) {
    charts::TrendChartOptions o;
    o.canvas = o.logGraph = QSize(900, 420);
    o.RadioButton1 = true;
    // Sixty days is well past the sixteen from which smoothing changes the values, so the picture
    // shows a curve that really departs from the raw points.
    keepPicture(makeChartPicture(*charts::buildProgressChart(days(60), o)),
                QStringLiteral("progress_smoothed"));

    charts::DailyTechnique t;
    for (int i = 0; i < 40; ++i) {
        t.TechDates.push_back(QDate(2023, 1, 2).addDays(i * 3));
        t.TechStrokes.push_back(15 + (i % 4));
        t.TechStrokeRate.push_back(28 + (i % 5));
        t.TechSpeed.push_back(95 + (i % 7) * 2);
        // Day 7 has no efficiency, while its other four measures are present; only one curve
        // should break.
        t.TechEfficiency.push_back(i == 7 ? kNoValue : 38 + (i % 3));
        t.TechStrokeLength.push_back(1.4 + (i % 4) * 0.05);
    }
    o.RadioButton1 = false;
    const auto raw = charts::buildTechniqueChart(t, o);
    const QImage image = makeChartPicture(*raw);
    keepPicture(image, QStringLiteral("technique_raw"));
    // The day without an efficiency is a gap: no hot spot, no point.
    const ChartLayout layout = raw->layout();
    // Data set 3 is the efficiency, after strokes, stroke rate and speed. Checking day 8 as well
    // shows that the curve resumes straight after the gap.
    EXPECT_FALSE(layout.dataSets[3].points[7].valid);
    EXPECT_TRUE(layout.dataSets[3].points[8].valid);
    // The same data again, so the smoothed chart is also drawn over a series with a missing value.
    o.RadioButton1 = true;
    keepPicture(makeChartPicture(*charts::buildTechniqueChart(t, o)),
                QStringLiteral("technique_smoothed"));
}

TEST_F(TrendRenderTest, PrintAndReportPictures) {
    charts::TrendChartOptions o;
    o.canvas = QSize(700, 380);
    const charts::MonthTotals t = totals(30000);
    const QImage print =
        makeChartPicture(*charts::buildMonthChart(t, o, charts::MonthChartStyle::print()));
    // The canvas of 700 by 380 is ignored by the print form and used unchanged by the report form,
    // so one set of options tells the two apart.
    EXPECT_EQ(print.size(), QSize(800, 350));
    keepPicture(print, QStringLiteral("month_print"));
    const QImage report =
        makeChartPicture(*charts::buildMonthChart(t, o, charts::MonthChartStyle::report()));
    EXPECT_EQ(report.size(), QSize(700, 380));
    keepPicture(report, QStringLiteral("month_report"));
}

}  // namespace
}  // namespace lanewise::testing
