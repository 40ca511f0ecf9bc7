// The hover tips of the five charts: the tip's text, each chart's style, the routine the
// timers run, the box it draws and the language texts that make a series a duration.
#include "app/TextIds.h"
#include "charts/tips/HoverTip.h"
#include "charts/tips/TipPainter.h"
#include "support/BuiltLanguage.h"
#include "support/RecordingSteps.h"

#include <gtest/gtest.h>
#include <QFontMetricsF>

namespace lanewise::charts {
namespace {

using testing::Language;

// A position as text, for comparing and printing.
std::string where(const std::optional<TextId>& id) {
    // The id is flattened to text so that a missing one compares too; "none" holds no comma and so
    // can't equal a real position.
    return id ? std::to_string(id->w) + "," + std::to_string(id->c) + "," + std::to_string(id->e) +
                    "," + std::to_string(id->k)
              : "none";
}

TEST(HoverTipText, CutsValuesAndShowsTheDurationSeriesAsHoursMinutesSeconds) {
    const std::optional<QString> duration = QStringLiteral("Duration");
    const struct {
        const char* name;
        const char* value;
        // Matched against the name without regard to case, while the tip prints the name as given.
        // With nullopt no series is a duration, so 90000 stays a plain number.
        std::optional<QString> durationSeries;
        const char* tip;
    } cases[] = {
        {"Speed", "12.3456789", duration, "Speed 12.345"},
        {"Speed", "1234567", duration, "Speed 123456"},
        {"Speed", "123456", duration, "Speed 123456"},
        {"Speed", "-0.5", duration, "Speed -0.5"},
        {"Duration", "3725", duration, "Duration 1:02:05"},
        {"Duration", "90000", duration, "Duration 25:00:00"},
        {"Duration", "62", duration, "Duration 0:01:02"},
        {"Duration", "62.9", duration, "Duration 0:01:02"},
        {"DURATION", "62", duration, "DURATION 0:01:02"},
        {"Duration", "not a number", duration, "Duration 0:00:00"},
        {"Duration", "90000", std::nullopt, "Duration 90000"},
        {"Duration", "1234567", std::nullopt, "Duration 123456"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(tipText(QString::fromUtf8(c.name), QString::fromUtf8(c.value), c.durationSeries),
                  QString::fromUtf8(c.tip));
    }
}

TEST(HoverTipStyle, OnlyTheLapTipStopsItsTimerAndOnlyTheTotalsTipRedraws) {
    const struct {
        TipChart chart;
        // nullopt for the technique chart means that none of its values is turned into hours,
        // minutes and seconds.
        std::optional<TextId> durationSeries;
        bool stopsTimer;
        bool redrawsChart;
    } cases[] = {
        {TipChart::Progress, texts::ProgressTipDurationSeries, false, false},
        {TipChart::Sets, texts::SetsTipDurationSeries, false, false},
        {TipChart::Laps, texts::LapsTipDurationSeries, true, false},
        {TipChart::Technique, std::nullopt, false, false},
        {TipChart::Totals, texts::TotalsTipDurationSeries, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.chart));
        const TipStyle style = tipStyle(c.chart);
        EXPECT_EQ(where(style.durationSeries), where(c.durationSeries));
        EXPECT_EQ(style.stopsTimer, c.stopsTimer);
        EXPECT_EQ(style.redrawsChart, c.redrawsChart);
    }
}

// A tip shows a duration only where its text is the name its chart gives the series.
TEST(HoverTipTexts, TheDurationTipsNameTheChartsDurationSeriesInEveryLanguage) {
    // The progress and sets tips stand twice because one tip text has to match two different
    // series names. A translation changed on one side only would make that tip fall back to plain
    // seconds.
    const struct {
        TextId tip;
        TextId series;
    } pairs[] = {
        {texts::ProgressTipDurationSeries, texts::ChartProgressDuration},
        {texts::ProgressTipDurationSeries, texts::Progress1Duration},
        {texts::SetsTipDurationSeries, texts::ChartDuration},
        {texts::SetsTipDurationSeries, texts::Chart2Duration},
        {texts::TotalsTipDurationSeries, texts::ChartTotalsDuration},
    };
    for (Language language :
         {Language::English, Language::Deutsch, Language::Francais, Language::Espanol}) {
        const LanguageTree tree = testing::builtLanguageTree(language);
        ASSERT_FALSE(tree.empty());
        for (const auto& p : pairs) {
            // Two empty texts would be equal and pass the comparison below, so emptiness is ruled
            // out first.
            EXPECT_FALSE(languageText(tree, p.tip).isEmpty());
            EXPECT_EQ(languageText(tree, p.tip), languageText(tree, p.series))
                << int(language) << " " << where(p.series);
        }
    }
}

// Records into a list shared with the fixture's steps, so the order of window calls and the chart
// redraw can be checked as one sequence. The chart argument is ignored.
class FakeTipWindow : public TipWindow {
public:
    // Borrowed, not owned, and dereferenced without a check, so it must be set before the first
    // call; the fixture's SetUp does that.
    std::vector<std::string>* calls = nullptr;
    // Position and text keep the values of the last showTip until the next one, so they prove
    // something only where the calls show that a tip was drawn.
    QPoint at;
    QString text;

    void stopHoverTimer(TipChart) override { calls->push_back("stopHoverTimer"); }
    void wipeTip(TipChart) override { calls->push_back("wipeTip"); }
    void showTip(TipChart, QPoint p, const QString& t) override {
        calls->push_back("showTip");
        at = p;
        text = t;
    }
};

class HoverTipRoutine : public ::testing::Test {
protected:
    // Must be active before SetUp and while the routine runs, because the duration spot's name is
    // looked up in the language texts and the expected tips are English.
    testing::ActiveLanguage english{Language::English};
    testing::RecordingSteps steps;
    FakeTipWindow window;
    // Empty stands for a chart that has not been drawn yet.
    std::optional<chartkit::ImageMapHandler> handler;
    // By default the pointer lies in the speed spot, which covers x 40 to 44 and y 10 to 19.
    int x = 42;
    int y = 17;

    // Also called from within a test to put the handler back. It leaves the recorded calls and the
    // pointer as they are.
    void SetUp() override {
        window.calls = &steps.calls;
        chartkit::HotSpot speed;
        speed.area = QRect(40, 10, 5, 10);
        speed.name = QStringLiteral("Speed");
        speed.value = 12.3456789;
        chartkit::HotSpot duration = speed;
        duration.area = QRect(100, 10, 5, 10);
        // Taken from the language table rather than spelled out, so that it is the very name the
        // totals chart gives its series.
        duration.name = languageText(texts::ChartTotalsDuration);
        duration.value = 3725;
        handler.emplace(std::vector<chartkit::HotSpot>{speed, duration});
    }
    void fire(TipChart chart) { HoverTip(chart, {handler, x, y}, window, steps); }
};

// Not even the laps timer is stopped, nor the totals chart redrawn, unless a hot spot is hit.
TEST_F(HoverTipRoutine, DrawsNothingBeforeAChartOrAwayFromItsHotSpots) {
    for (TipChart chart : {TipChart::Progress, TipChart::Laps, TipChart::Totals}) {
        x = 60;  // between the two hot spots
        fire(chart);
        handler.reset();
        // Back over the speed spot, so that the missing handler is the only reason left for
        // drawing nothing.
        x = 42;
        fire(chart);
        EXPECT_TRUE(steps.calls.empty()) << int(chart);
        // Restores the handler that was reset above, for the next chart in the loop.
        SetUp();
    }
}

TEST_F(HoverTipRoutine, EachChartWipesAndDrawsInItsOwnWay) {
    const struct {
        TipChart chart;
        std::vector<std::string> calls;
    } cases[] = {
        {TipChart::Progress, {"wipeTip", "showTip"}},
        {TipChart::Sets, {"wipeTip", "showTip"}},
        {TipChart::Laps, {"stopHoverTimer", "wipeTip", "showTip"}},
        {TipChart::Technique, {"wipeTip", "showTip"}},
        {TipChart::Totals, {"MonthChart", "showTip"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.chart));
        // The list grows across calls, so each row starts from an empty one.
        steps.calls.clear();
        fire(c.chart);
        EXPECT_EQ(steps.calls, c.calls);
        // The window gets the pointer's own position; the shift to the right belongs to tipBox.
        EXPECT_EQ(window.at, QPoint(42, 17));
        EXPECT_EQ(window.text, QStringLiteral("Speed 12.345"));
    }
}

TEST_F(HoverTipRoutine, TheDurationTestIsEachChartsOwn) {
    // Inside the duration spot, x 100 to 104. Its value 3725 is formatted where the chart's style
    // names this series, and stays plain for the technique chart, which names none.
    x = 102;
    const struct {
        TipChart chart;
        const char* tip;
    } cases[] = {
        {TipChart::Totals, "Duration 1:02:05"},
        {TipChart::Progress, "Duration 1:02:05"},
        {TipChart::Technique, "Duration 3725"},
    };
    for (const auto& c : cases) {
        fire(c.chart);
        EXPECT_EQ(window.text, QString::fromUtf8(c.tip)) << int(c.chart);
    }
}

TEST_F(HoverTipRoutine, TheTotalsTipReadsItsPointBeforeTheRedrawReplacesTheMap) {
    // The hook runs in the middle of the routine, at the redraw step, and swaps in a handler built
    // without hot spots. A lookup made after the redraw would miss the speed spot, so name, value
    // and position have to be read before it.
    steps.onStep = [this](const std::string& step) {
        if (step == "MonthChart") {
            handler.emplace();  // the redrawn chart's map
        }
    };
    fire(TipChart::Totals);
    EXPECT_EQ(window.text, QStringLiteral("Speed 12.345"));
    EXPECT_EQ(window.at, QPoint(42, 17));
}

TEST(HoverTipBox, OpensTenPixelsRightOfThePointerAtItsHeight) {
    // The frame starts at 30 + 10 = 40 and adds 10 to the text's width and 4 to its height: 67 by
    // 18. The fill lies one pixel inside it, and the text starts 5 right of and 2 below the
    // frame's corner.
    const TipBox box = tipBox(QPoint(30, 40), 57, 14);
    EXPECT_EQ(box.frame, QRect(40, 40, 67, 18));
    EXPECT_EQ(box.fill, QRect(41, 41, 65, 16));
    EXPECT_EQ(box.text, QPoint(45, 42));
}

TEST(HoverTipPainter, PaintsAFramedPaleBoxWithTheWholeTextAndCutsItAtTheEdges) {
    const QString text = QStringLiteral("Duration 1:02:05");
    const int textSize = 18;
    const QImage tip = paintTip(QSize(300, 120), QPoint(20, 30), text, textSize);
    // Measured with the same functions as the painter's box, because the text's size depends on
    // the fonts installed and fixed coordinates would not hold everywhere.
    const QSize measured = tipTextSize(text, tipFont(textSize));
    const TipBox box = tipBox(QPoint(20, 30), measured.width(), measured.height());

    ASSERT_EQ(tip.size(), QSize(300, 120));
    // The frame's edges are black, the inside pale yellow where no letter is, and nothing
    // outside the box is painted.
    const int middle = box.frame.center().y();
    EXPECT_EQ(tip.pixelColor(box.frame.left(), middle), QColor(Qt::black));
    EXPECT_EQ(tip.pixelColor(box.frame.right(), middle), QColor(Qt::black));
    EXPECT_EQ(tip.pixelColor(box.frame.center().x(), box.frame.top()), QColor(Qt::black));
    // Two pixels in is past the one-pixel frame and still short of the text, which starts five
    // pixels in.
    EXPECT_EQ(tip.pixelColor(box.frame.left() + 2, middle), QColor(0xFF, 0xFF, 0xCC));
    EXPECT_EQ(tip.pixelColor(box.frame.right() - 2, middle), QColor(0xFF, 0xFF, 0xCC));
    EXPECT_EQ(tip.pixelColor(box.frame.left() - 1, middle).alpha(), 0);
    // QRect's right() is the last column within the rectangle, so one more is the first outside
    // it; bottom() works the same way for rows.
    EXPECT_EQ(tip.pixelColor(box.frame.right() + 1, middle).alpha(), 0);
    EXPECT_EQ(tip.pixelColor(box.frame.center().x(), box.frame.bottom() + 1).alpha(), 0);
    // The text ends inside the frame, and is one line high within it.
    const QFontMetricsF metrics(tipFont(textSize));
    EXPECT_LE(box.text.x() + metrics.horizontalAdvance(text), box.frame.right());
    EXPECT_LE(metrics.height(), box.fill.height());
    // Some ink of the text lies between its left edge and the frame's right.
    bool ink = false;
    for (int x = box.text.x(); x < box.frame.right() && !ink; ++x) {
        // Scans a single row two pixels above the baseline, where letters have strokes. The fill's
        // lightness is about 230, so a value under 100 can only come from the text or its edges.
        ink = tip.pixelColor(x, box.text.y() + int(metrics.ascent()) - 2).lightness() < 100;
    }
    EXPECT_TRUE(ink);

    // Near the corner the box runs past the canvas and is cut off there.
    const QImage cut = paintTip(QSize(300, 120), QPoint(280, 110), text, textSize);
    EXPECT_EQ(cut.size(), QSize(300, 120));
    // The frame starts at (290, 110) and the canvas ends at (299, 119), so only a corner of 10 by
    // 10 pixels shows. The probes hit its top edge, its left edge and the fill left of the text,
    // which starts at x 295.
    EXPECT_EQ(cut.pixelColor(296, 110), QColor(Qt::black));
    EXPECT_EQ(cut.pixelColor(290, 116), QColor(Qt::black));
    EXPECT_EQ(cut.pixelColor(292, 116), QColor(0xFF, 0xFF, 0xCC));
}

TEST(HoverTipPainter, AWideTextIsMeasuredWrappedForItsHeight) {
    const QFont font = tipFont(14);
    const QString longText = QStringLiteral("Stroke length 1.2345 Stroke length 1.2345 Stroke");
    const QSize wide = tipTextSize(longText, font);
    const QSize narrow = tipTextSize(QStringLiteral("Speed 1.2"), font);
    // Without a text wider than the wrap width nothing would wrap, and the height comparison would
    // prove nothing. The width returned is beyond that limit, while the height is that of the
    // wrapped lines.
    ASSERT_GT(wide.width(), kTipWrapWidth);
    EXPECT_GT(wide.height(), narrow.height());
}

}  // namespace
}  // namespace lanewise::charts
