// Every form of every chart in the four languages: each axis title lies whole inside the
// picture and clear of every other text, as the texts the painter draws are placed, and is
// drawn below the readable size only where that size fits its room neither on one line nor
// on two; no tick label or title crosses another axis's line. PNGs kept for looking at.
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
#include "support/RectChecks.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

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

// No tick label's or title's glyphs on the line of a vertical axis.
void expectClearOfAxisLines(const ChartLayout& l, const std::string& where) {
    const ChartTexts texts = placeTexts(l);
    std::vector<const PlacedText*> placed;
    for (const std::vector<PlacedText>& labels : texts.labels) {
        for (const PlacedText& t : labels) {
            placed.push_back(&t);
        }
    }
    for (const PlacedText& t : texts.titles) {
        if (!t.text.isEmpty() && t.colour.visible()) {
            placed.push_back(&t);
        }
    }
    for (const AxisLayout& a : l.axes) {
        if (!a.shown || !a.vertical) {
            continue;
        }
        // A line of one pixel fills the column from its x to the next.
        const QRectF line(a.line, l.plot.top(), 1, l.plot.height());
        for (const PlacedText* t : placed) {
            const QRectF both = inkOf(*t).intersected(line);
            EXPECT_FALSE(both.width() > 0 && both.height() > kRectSlack)
                << where << ": \"" << t->text.toStdString() << "\" crosses the axis line at x "
                << a.line << ", " << rectText(both).toStdString();
        }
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

Log stopwatchLog() {
    return chartLog("HRChrono", {chartSet("0:05:00", 0, 0), chartSet("0:02:30", 0, 0)});
}

SessionChartOptions sessionOptions(bool smooth = false, LayerBoxes boxes = {}) {
    SessionChartOptions o;
    o.logGraph = o.lapGraph = QSize(1000, 450);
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

MonthTotals totals() {
    MonthTotals t;
    for (int m = 0; m < 12; ++m) {
        t.Distance[m] = 20000 + 1500 * m;
        t.Duration[m] = 30000 * (0.5 + m / 24.0);
        t.Calories[m] = 3000 + 200 * m;
        t.Labels << QLocale::c().monthName(m + 1);
    }
    return t;
}

TrendChartOptions trendOptions(bool smooth = false) {
    TrendChartOptions o;
    o.canvas = o.logGraph = QSize(1000, 450);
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
Form setsForm(std::string name, const Log& log, const SetsChartStyle& style, int titles) {
    return {std::move(name),
            [log, style] {
                return buildSetsChart(buildSetSeries(log, true, style.texts), true,
                                      sessionOptions(), style);
            },
            titles};
}

// The sets chart's forms on the canvas, in its second view, in print and in the reports.
std::vector<Form> setsForms(const std::string& prefix, const Log& log) {
    return {setsForm(prefix, log, SetsChartStyle::screen(), 8),
            setsForm(prefix + "-second", log, SetsChartStyle::second(), 8),
            setsForm(prefix + "-print", log, SetsChartStyle::print(), 2),
            setsForm(prefix + "-report", log, SetsChartStyle::report(), 8)};
}

std::vector<Form> forms() {
    const Log pool = poolChartLog();
    static const ViewPort view = halfView();
    std::vector<Form> out = setsForms("sets", pool);
    const std::vector<Form> longSets = setsForms("long-sets", longSetsLog());
    out.insert(out.end(), longSets.begin(), longSets.end());
    const std::vector<Form> more = {
        {"sets-distance-calories",
         [pool] {
             return buildSetsChart(buildSetSeries(pool, true), true,
                                   sessionOptions(false, distanceAndCalories()),
                                   SetsChartStyle::screen());
         },
         7},
        {"sets-stopwatch",
         [] {
             return buildSetsChart(buildSetSeries(stopwatchLog(), false), false, sessionOptions(),
                                   SetsChartStyle::screen());
         },
         1},
        {"sets-print-stopwatch",
         [] {
             const SetsChartStyle style = SetsChartStyle::print();
             return buildSetsChart(buildSetSeries(stopwatchLog(), false, style.texts), false,
                                   sessionOptions(), style);
         },
         1},
        {"sets-report-durations",
         [] {
             const SetsChartStyle style = SetsChartStyle::report();
             return buildSetsChart(buildSetSeries(stopwatchLog(), false, style.texts), false,
                                   sessionOptions(), style);
         },
         1},
        {"laps",
         [pool] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::screen());
         },
         6},
        {"laps-smoothed",
         [pool] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(true),
                                   LapsChartStyle::screen());
         },
         6},
        {"laps-zoomed",
         [pool] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::zoomed(), &view);
         },
         6},
        {"laps-heart-rate-only",
         [] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::screen());
         },
         1},
        {"laps-print",
         [pool] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::print());
         },
         0},
        {"laps-print-heart-rate-only",
         [] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::print());
         },
         1},
        {"laps-report",
         [pool] {
             Log log = pool;
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::report());
         },
         6},
        {"zones",
         [] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::zones());
         },
         1},
        {"zones1",
         [] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::zones1());
         },
         1},
        {"zones-print",
         [] {
             Log log = heartRateOnlyLog();
             return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(),
                                   LapsChartStyle::zonesPrint());
         },
         1},
        {"progress", [] { return buildProgressChart(volume(), trendOptions()); }, 3},
        {"progress-smoothed", [] { return buildProgressChart(volume(), trendOptions(true)); }, 3},
        {"progress-zoomed",
         [] {
             return buildProgressChart(volume(), trendOptions(), ProgressChartStyle::zoomed(),
                                       &view);
         },
         3},
        {"progress-print",
         [] { return buildProgressChart(volume(), trendOptions(), ProgressChartStyle::print()); },
         0},
        {"progress-report",
         [] { return buildProgressChart(volume(), trendOptions(), ProgressChartStyle::report()); },
         3},
        {"technique", [] { return buildTechniqueChart(technique(), trendOptions()); }, 5},
        {"technique-smoothed", [] { return buildTechniqueChart(technique(), trendOptions(true)); },
         5},
        {"technique-zoomed",
         [] {
             return buildTechniqueChart(technique(), trendOptions(), TechniqueChartStyle::zoomed(),
                                        &view);
         },
         5},
        {"technique-print",
         [] {
             return buildTechniqueChart(technique(), trendOptions(), TechniqueChartStyle::print());
         },
         1},
        {"technique-report",
         [] {
             return buildTechniqueChart(technique(), trendOptions(), TechniqueChartStyle::report());
         },
         5},
        {"month",
         [] { return buildMonthChart(totals(), trendOptions(), MonthChartStyle::screen()); }, 3},
        {"month-print",
         [] { return buildMonthChart(totals(), trendOptions(), MonthChartStyle::print()); }, 0},
        {"month-report",
         [] { return buildMonthChart(totals(), trendOptions(), MonthChartStyle::report()); }, 3},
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

TEST(AxisTitles, EveryChartsTextsAreWholeAndReadableInEveryLanguage) {
    for (const LanguageCase& lang : kLanguages) {
        ActiveLanguage active(lang.language);
        ASSERT_TRUE(active.loaded());
        for (const Form& form : forms()) {
            const std::string where = form.name + " (" + lang.code + ")";
            SCOPED_TRACE(where);
            const auto chart = form.build();
            ASSERT_NE(chart, nullptr);
            const ChartLayout layout = chart->layout();
            EXPECT_EQ(expectTitlesWhole(layout, where), form.titles);
            expectClearOfAxisLines(layout, where);
            keepPicture(makeChartPicture(layout), QStringLiteral("titles-%1-%2")
                                                      .arg(QString::fromStdString(form.name),
                                                           QString::fromLatin1(lang.code)));
        }
    }
}

}  // namespace
}  // namespace lanewise::charts
