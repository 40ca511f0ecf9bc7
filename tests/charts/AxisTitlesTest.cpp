// Every form of every chart in the four languages, on the canvases the main window gives its
// charts at 849 x 436 and 1500 x 950 (and on one of a size between): each axis title lies
// whole inside the picture, a space of its font clear of the other titles and of the frame,
// and is drawn below the readable size only where that size fits its room neither on one
// line nor on two; tick labels side by side stand a space of their font apart, no other two
// texts (tick labels, marks' names) come within a pixel of each other, and no text crosses an
// axis's line. The smoothing switch and the layer boxes change a chart's lines, never the
// words it reads in. PNGs kept for looking at.
#include "ChartCanvases.h"
#include "SessionFixtures.h"
#include "TrendFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetsChart.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/ViewPort.h"
#include "support/ChartProbe.h"
#include "support/ChartTextGaps.h"
#include "support/RectChecks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// The size below which a title is hard to read at the default window size.
constexpr double kReadable = 8;

bool onTop(const TitleLayout& t) {
    return t.alignment == kTopLeft2 || t.alignment == kTopRight2 || t.alignment == kTopCenter;
}

// Whether a text fits a room, along its lines and across them, with the slack to spare.
bool fitsWithSlack(const QFont& font, const QString& text, QSizeF room) {
    const QSizeF size = textSize(font, text);
    return size.width() <= room.width() - kRectSlack && size.height() <= room.height() - kRectSlack;
}

// The room about a title as what surrounds it leaves it: above the plot, from its
// neighbours' boxes (or the chart's edges) and up to the chart's top; beside an axis, the
// chart's height about the title's middle and the stretch from its axis's side to the next
// axis line; below the plot, the width about its middle and the height to the chart's foot.
QSizeF roomAbout(const ChartLayout& l, const ChartTexts& texts, std::size_t k) {
    const QRectF box = texts.titles[k].box;
    const QRectF chart(l.chart);
    if (onTop(l.titles[k])) {
        double left = chart.left();
        double right = chart.right();
        for (std::size_t j = 0; j < texts.titles.size(); ++j) {
            const QRectF other = texts.titles[j].box;
            if (j == k || !onTop(l.titles[j]) || texts.titles[j].text.isEmpty()) {
                continue;
            }
            if (other.center().x() < box.center().x()) {
                left = std::max(left, other.right() + kTitleGap);
            } else {
                right = std::min(right, other.left() - kTitleGap);
            }
        }
        return {right - left, box.bottom() - chart.top()};
    }
    if (!texts.titles[k].turned) {
        const double x = box.center().x();
        return {2 * std::min(x - chart.left(), chart.right() - x), chart.bottom() - box.top()};
    }
    const bool leftOfAxis = l.titles[k].alignment == kLeft;
    double limit = leftOfAxis ? chart.left() : chart.right();
    for (const AxisLayout& a : l.axes) {
        if (!a.shown || !a.vertical) {
            continue;
        }
        if (leftOfAxis && a.line < box.right()) {
            limit = std::max(limit, a.line);
        } else if (!leftOfAxis && a.line > box.left()) {
            limit = std::min(limit, a.line);
        }
    }
    const double y = box.center().y();
    return {2 * std::min(y - chart.top(), chart.bottom() - y),
            leftOfAxis ? box.right() - limit : limit - box.left()};
}

// Every title's box inside the picture, its glyphs clear of every other text's, and its size
// the readable one wherever that fits its room, on one line or on two. Returns the number of
// titles checked.
int expectTitlesWhole(const ChartLayout& l, const std::string& where) {
    const ChartTexts texts = placeTexts(l);
    std::vector<const PlacedText*> others;
    for (const std::vector<PlacedText>& labels : texts.labels) {
        for (const PlacedText& t : labels) {
            others.push_back(&t);
        }
    }
    for (const auto* marks : {&texts.marksBehind, &texts.marksOnTop}) {
        for (const std::optional<PlacedText>& t : *marks) {
            if (t && t->colour.visible()) {
                others.push_back(&*t);
            }
        }
    }
    for (const PlacedText& t : texts.titles) {
        others.push_back(&t);
    }
    int checked = 0;
    for (std::size_t k = 0; k < texts.titles.size(); ++k) {
        const PlacedText& title = texts.titles[k];
        if (title.text.isEmpty() || !title.colour.visible()) {
            continue;
        }
        ++checked;
        const std::string name = where + ": title \"" + title.text.toStdString() + "\"";
        EXPECT_TRUE(within(title.box, QRectF(l.chart)))
            << name << " runs out of the picture: " << rectText(title.box).toStdString();
        const QRectF ink = inkOf(title);
        for (const PlacedText* other : others) {
            if (other == &title) {
                continue;
            }
            const QRectF both = ink.intersected(inkOf(*other));
            EXPECT_FALSE(both.width() > kRectSlack && both.height() > kRectSlack)
                << name << " overlaps \"" << other->text.toStdString() << "\" at "
                << rectText(both).toStdString();
        }
        const double readable = std::min(kReadable, l.titles[k].box->size);
        if (title.font.pointSizeF() < readable) {
            QFont font = title.font;
            font.setPointSizeF(readable);
            const QString text = l.titles[k].box->text;
            const QString two = titleOnTwoLines(text);
            const QSizeF room = roomAbout(l, texts, k);
            EXPECT_FALSE(fitsWithSlack(font, text, room) ||
                         (!two.isEmpty() && fitsWithSlack(font, two, room)))
                << name << " is drawn at " << title.font.pointSizeF() << " pt, though at "
                << readable << " pt it fits its room of " << room.width() << " x " << room.height();
        }
    }
    return checked;
}

// No tick label's, mark's name's or title's glyphs on an axis line: the line of a vertical
// axis, or the x axis along the plot's foot.
void expectClearOfAxisLines(const ChartLayout& l, const std::string& where) {
    const ChartTexts texts = placeTexts(l);
    const std::vector<DrawnText> placed = drawnTexts(texts);
    for (const AxisLayout& a : l.axes) {
        if (!a.shown) {
            continue;
        }
        // A line of one pixel fills the column (or row) from its x (or y) to the next.
        const QRectF line = a.vertical ? QRectF(a.line, l.plot.top(), 1, l.plot.height())
                                       : QRectF(l.plot.left(), a.line, l.plot.width(), 1);
        for (const DrawnText& drawn : placed) {
            const PlacedText* t = drawn.text;
            const QRectF both = inkOf(*t).intersected(line);
            EXPECT_FALSE(a.vertical ? both.width() > 0 && both.height() > kRectSlack
                                    : both.height() > 0 && both.width() > kRectSlack)
                << where << ": \"" << oneLine(*t) << "\" crosses the axis line at "
                << (a.vertical ? "x " : "y ") << a.line << ", " << rectText(both).toStdString();
        }
    }
}

// Two titles' glyphs a space of the larger font apart, and a title's a space inside the
// frame; two labels side by side on a horizontal axis a space apart; any other two texts'
// glyphs (tick labels, marks' names, a title and a label) a pixel apart; every title found
// room.
void expectTextsApart(const ChartLayout& l, const std::string& where) {
    const ChartTexts texts = placeTexts(l);
    for (const PlacedText& title : texts.titles) {
        EXPECT_TRUE(title.fits) << where << ": title \"" << oneLine(title) << "\" finds no room";
    }
    for (const TooClose& c : textsTooClose(l, texts)) {
        ADD_FAILURE() << where << ": " << c.describe();
    }
}

// Every name across the plot (a zone's) within the plot's top and foot.
void expectNamesWithinPlot(const ChartLayout& l, const std::string& where) {
    for (const PlacedText* name : namesPastThePlot(l, placeTexts(l))) {
        ADD_FAILURE() << where << ": \"" << oneLine(*name) << "\" runs past the plot "
                      << rectText(QRectF(l.plot)).toStdString() << " to "
                      << rectText(inkOf(*name)).toStdString();
    }
}

// A swim of heart rate alone, without laps.
Log heartRateOnlyLog() {
    return chartLog("SwimHR",
                    {chartSet("0:05:00", 0, 0, {}, {100, 110, 120, 130, 140, 150, 160, 125})});
}

// An open-water swim of long sets: strokes in the thousands and stroke rates over a hundred,
// the widest labels the measure axes carry.
Log longSetsLog() {
    return chartLog("Swim",
                    {chartSet("0:10:00", 500, 1000, {}, {}, "2:00", 1),
                     chartSet("0:16:40", 1000, 2500, {}, {}, "2:00", 1),
                     chartSet("0:15:00", 800, 1800, {}, {}, "", 1)},
                    1, 1);
}

// The pool swim with a last set whose heart rate reaches 185: the scale runs to 194, so
// the top zone's middle at 190 lies just below the plot's top.
Log highHeartRateLog() {
    Log log = poolChartLog();
    Set& last = *log.set(3);
    for (HeartRate& sample : last.HeartRate) {
        sample.HR += 6;
    }
    last.HeartRate.push_back(HeartRate{185});
    return log;
}

Log stopwatchLog() {
    return chartLog("HRChrono", {chartSet("0:05:00", 0, 0), chartSet("0:02:30", 0, 0)});
}

SessionChartOptions sessionOptions(QSize canvas, bool smooth = false, LayerBoxes boxes = {}) {
    SessionChartOptions o;
    o.logGraph = o.lapGraph = canvas;
    o.RadioButton1 = smooth;
    o.boxes = boxes;
    return o;
}

LayerBoxes distanceAndCalories() {
    LayerBoxes b;
    b.Duration3 = 0;
    return b;
}

DailyVolume volume() {
    return steadyVolume(QDate(2023, 1, 2), 40, 4);
}

DailyTechnique technique() {
    return steadyTechnique(QDate(2023, 1, 2), 40, 3);
}

// Strokes round 16 with every fifth day at 350, whose smoothed curve dips below 0: the
// strokes axis runs from -200 to 400.
DailyTechnique outlyingTechnique() {
    DailyTechnique t = steadyTechnique(QDate(2023, 1, 2), 30, 3);
    for (std::size_t i = 0; i < t.TechStrokes.size(); ++i) {
        t.TechStrokes[i] = i % 5 == 0 ? 350 : 15 + i % 3;
    }
    return t;
}

// A year's totals, with the month names the style labels its months by.
MonthTotals totals(const MonthChartStyle& style) {
    MonthTotals t;
    for (int m = 0; m < 12; ++m) {
        t.Distance[m] = 20000 + 1500 * m;
        t.Duration[m] = 30000 * (0.5 + m / 24.0);
        t.Calories[m] = 3000 + 200 * m;
    }
    t.Labels = monthLabels(style.labels);
    return t;
}

TrendChartOptions trendOptions(QSize canvas, bool smooth = false) {
    TrendChartOptions o;
    o.canvas = o.logGraph = canvas;
    o.RadioButton1 = smooth;
    o.RadioButton2 = !smooth;
    return o;
}

ViewPort halfView() {
    ViewPort v;
    v.setViewPortLeft(0.25);
    v.setViewPortWidth(0.5);
    v.setViewPortTop(0.2);
    v.setViewPortHeight(0.6);
    return v;
}

struct Form {
    std::string name;
    std::function<std::unique_ptr<XYChart>()> build;
    int titles;  // how many axis titles the form shows
};

// The sets chart of a swim in one of its styles, with its set labels in the style's texts.
Form setsForm(std::string name, const Log& log, const SetsChartStyle& style, int titles,
              QSize canvas) {
    return {std::move(name),
            [log, style, canvas] {
                return buildSetsChart(buildSetSeries(log, true, style.texts), true,
                                      sessionOptions(canvas), style);
            },
            titles};
}

// The sets chart's forms on the canvas, in its second view, in print and in the reports.
std::vector<Form> setsForms(const std::string& prefix, const Log& log, QSize canvas) {
    return {setsForm(prefix, log, SetsChartStyle::screen(), 8, canvas),
            setsForm(prefix + "-second", log, SetsChartStyle::second(), 8, canvas),
            setsForm(prefix + "-print", log, SetsChartStyle::print(), 2, canvas),
            setsForm(prefix + "-report", log, SetsChartStyle::report(), 8, canvas)};
}

// Every form of every chart, on canvases of a size.
std::vector<Form> forms(QSize canvas) {
    const Log pool = poolChartLog();
    static const ViewPort view = halfView();
    std::vector<Form> out = setsForms("sets", pool, canvas);
    const std::vector<Form> longSets = setsForms("long-sets", longSetsLog(), canvas);
    out.insert(out.end(), longSets.begin(), longSets.end());
    const std::vector<Form> more = {
        {"sets-distance-calories",
         [pool, canvas] {
             return buildSetsChart(buildSetSeries(pool, true), true,
                                   sessionOptions(canvas, false, distanceAndCalories()),
                                   SetsChartStyle::screen());
         },
         7},
        {"sets-stopwatch",
         [canvas] {
             return buildSetsChart(buildSetSeries(stopwatchLog(), false), false,
                                   sessionOptions(canvas), SetsChartStyle::screen());
         },
         1},
        {"sets-print-stopwatch",
         [canvas] {
             const SetsChartStyle style = SetsChartStyle::print();
             return buildSetsChart(buildSetSeries(stopwatchLog(), false, style.texts), false,
                                   sessionOptions(canvas), style);
         },
         1},
        {"sets-report-durations",
         [canvas] {
             const SetsChartStyle style = SetsChartStyle::report();
             return buildSetsChart(buildSetSeries(stopwatchLog(), false, style.texts), false,
                                   sessionOptions(canvas), style);
         },
         1},
        {"laps",
         [pool, canvas] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::screen());
         },
         6},
        {"laps-smoothed",
         [pool, canvas] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas, true),
                                   LapsChartStyle::screen());
         },
         6},
        {"laps-zoomed",
         [pool, canvas] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::zoomed(), &view);
         },
         6},
        {"laps-high-heart-rate",
         [canvas] {
             Log log = highHeartRateLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::screen());
         },
         6},
        {"laps-heart-rate-only",
         [canvas] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::screen());
         },
         1},
        {"laps-print",
         [pool, canvas] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::print());
         },
         0},
        {"laps-print-heart-rate-only",
         [canvas] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::print());
         },
         1},
        {"laps-report",
         [pool, canvas] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::report());
         },
         6},
        {"zones",
         [canvas] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::zones());
         },
         1},
        {"zones1",
         [canvas] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::zones1());
         },
         1},
        {"zones-print",
         [canvas] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                   LapsChartStyle::zonesPrint());
         },
         1},
        {"progress", [canvas] { return buildProgressChart(volume(), trendOptions(canvas)); }, 3},
        {"progress-smoothed",
         [canvas] { return buildProgressChart(volume(), trendOptions(canvas, true)); }, 3},
        {"progress-zoomed",
         [canvas] {
             return buildProgressChart(volume(), trendOptions(canvas), ProgressChartStyle::zoomed(),
                                       &view);
         },
         3},
        {"progress-print",
         [canvas] {
             return buildProgressChart(volume(), trendOptions(canvas), ProgressChartStyle::print());
         },
         0},
        {"progress-report",
         [canvas] {
             return buildProgressChart(volume(), trendOptions(canvas),
                                       ProgressChartStyle::report());
         },
         3},
        {"technique", [canvas] { return buildTechniqueChart(technique(), trendOptions(canvas)); },
         5},
        {"technique-smoothed",
         [canvas] { return buildTechniqueChart(technique(), trendOptions(canvas, true)); }, 5},
        {"technique-smoothed-outlier",
         [canvas] { return buildTechniqueChart(outlyingTechnique(), trendOptions(canvas, true)); },
         5},
        {"technique-zoomed",
         [canvas] {
             return buildTechniqueChart(technique(), trendOptions(canvas),
                                        TechniqueChartStyle::zoomed(), &view);
         },
         5},
        {"technique-print",
         [canvas] {
             return buildTechniqueChart(technique(), trendOptions(canvas),
                                        TechniqueChartStyle::print());
         },
         1},
        {"technique-report",
         [canvas] {
             return buildTechniqueChart(technique(), trendOptions(canvas),
                                        TechniqueChartStyle::report());
         },
         5},
        {"month",
         [canvas] {
             return buildMonthChart(totals(MonthChartStyle::screen()), trendOptions(canvas),
                                    MonthChartStyle::screen());
         },
         3},
        {"month-print",
         [canvas] {
             return buildMonthChart(totals(MonthChartStyle::print()), trendOptions(canvas),
                                    MonthChartStyle::print());
         },
         0},
        {"month-report",
         [canvas] {
             return buildMonthChart(totals(MonthChartStyle::report()), trendOptions(canvas),
                                    MonthChartStyle::report());
         },
         3},
    };
    out.insert(out.end(), more.begin(), more.end());
    return out;
}

struct LanguageCase {
    Language language;
    const char* code;
};

const LanguageCase kLanguages[] = {{Language::English, "en"},
                                   {Language::Deutsch, "de"},
                                   {Language::Francais, "fr"},
                                   {Language::Espanol, "es"}};

struct Shown {
    const char* size;
    QSize window;  // empty: a canvas of the size below
    QSize canvas;
    LanguageCase language;
};

std::vector<Shown> shownCases() {
    struct Size {
        const char* name;
        QSize window;
        QSize canvas;
    };
    const Size sizes[] = {{"849x436", QSize(849, 436), {}},
                          {"1500x950", QSize(1500, 950), {}},
                          {"canvas1000x450", {}, QSize(1000, 450)}};
    std::vector<Shown> out;
    for (const Size& size : sizes) {
        for (const LanguageCase& lang : kLanguages) {
            out.push_back({size.name, size.window, size.canvas, lang});
        }
    }
    return out;
}

void PrintTo(const Shown& shown, std::ostream* os) {
    *os << shown.size << " " << shown.language.code;
}

class AxisTitles : public ::testing::TestWithParam<Shown> {};

// Every form of every chart at the window's sizes (and on a canvas of a size between), each
// language a case of its own.
TEST_P(AxisTitles, EveryChartsTextsAreWholeReadableAndApart) {
    const Shown& shown = GetParam();
    ActiveLanguage active(shown.language.language);
    ASSERT_TRUE(active.loaded());
    const QSize canvas = shown.window.isEmpty() ? shown.canvas : canvasIn(shown.window);
    for (const Form& form : forms(canvas)) {
        const std::string where = form.name + " (" + shown.language.code + ", " + shown.size + ")";
        SCOPED_TRACE(where);
        const auto chart = form.build();
        ASSERT_NE(chart, nullptr);
        const ChartLayout layout = chart->layout();
        EXPECT_EQ(expectTitlesWhole(layout, where), form.titles);
        expectClearOfAxisLines(layout, where);
        expectTextsApart(layout, where);
        expectNamesWithinPlot(layout, where);
        keepPicture(makeChartPicture(layout), QStringLiteral("titles-%1-%2-%3")
                                                  .arg(QString::fromStdString(form.name),
                                                       QString::fromLatin1(shown.language.code),
                                                       QString::fromLatin1(shown.size)));
    }
}

// The axes' titles of a chart, sorted, as one text.
std::string titlesOf(const XYChart& chart) {
    QStringList titles;
    for (const TitleLayout& t : chart.layout().titles) {
        titles << t.box->text;
    }
    titles.sort();
    return titles.join(QStringLiteral(" | ")).toStdString();
}

// The smoothing switch changes the laps chart's lines, and a layer box redraws the sets chart
// in its second view: in every language the axes keep their titles and the sets their names.
TEST(ChartWords, ASwitchOrABoxChangesTheLinesNotTheWordsOfTheChart) {
    const QSize canvas(1000, 450);
    for (const LanguageCase& lang : kLanguages) {
        SCOPED_TRACE(lang.code);
        ActiveLanguage active(lang.language);
        ASSERT_TRUE(active.loaded());
        const Log pool = poolChartLog();
        Log log = pool;
        const auto laps = buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas),
                                         LapsChartStyle::screen());
        const auto smoothed = buildLapsChart(
            log, buildLapSeries(log, true), sessionOptions(canvas, true), LapsChartStyle::screen());
        ASSERT_TRUE(laps && smoothed);
        EXPECT_EQ(titlesOf(*smoothed), titlesOf(*laps));

        const auto sets = buildSetsChart(buildSetSeries(pool, true), true, sessionOptions(canvas),
                                         SetsChartStyle::screen());
        const SetsChartStyle second = SetsChartStyle::second();
        const auto redrawn = buildSetsChart(buildSetSeries(pool, true, second.texts), true,
                                            sessionOptions(canvas), second);
        ASSERT_TRUE(sets && redrawn);
        EXPECT_EQ(redrawn->xAxis().labels().join(QStringLiteral(" | ")).toStdString(),
                  sets->xAxis().labels().join(QStringLiteral(" | ")).toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(SizesAndLanguages, AxisTitles, ::testing::ValuesIn(shownCases()),
                         [](const ::testing::TestParamInfo<Shown>& info) {
                             return std::string(info.param.size) + "_" + info.param.language.code;
                         });

}  // namespace
}  // namespace lanewise::charts
