// Charts of measures that do not change: a swim whose laps all take 30 s, sets alike, days
// alike, months alike; and a single point, and two equal ones. Every axis labels its ticks
// apart, every line lies inside its plot, flat at its value, and a single point shows where
// it lies, smoothed or not. PNGs kept for looking at.
#include "ChartCanvases.h"
#include "SessionFixtures.h"
#include "TrendFixtures.h"
#include "charts/session/LapSeries.h"
#include "charts/session/LapsChart.h"
#include "charts/session/SetSeries.h"
#include "charts/session/SetsChart.h"
#include "charts/trends/TrendCharts.h"
#include "platform/chartkit/ChartLayout.h"
#include "platform/chartkit/ChartPainter.h"
#include "platform/chartkit/ChartTexts.h"
#include "platform/chartkit/ViewPort.h"
#include "support/ChartProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace lanewise::charts {
namespace {

using namespace chartkit;
using namespace lanewise::testing;

// What a pixel position may differ by and still be one place.
constexpr double kSamePixel = 1e-6;

// A heart-rate pool swim of sets of 25 m lengths, each of 30 s and 16 strokes (a speed of
// 120 s per 100 m), with a steady heart rate of 140.
Log evenSwim(int sets, int laps) {
    Log log;
    log.LogType = QStringLiteral("SwimHR");
    log.User = 1;
    log.Edited = QStringLiteral("New");
    log.mPool = 25;
    for (int s = 0; s < sets; ++s) {
        Set set;
        set.Duration = QStringLiteral("0:%1:%2")
                           .arg(laps * 30 / 60, 2, 10, QLatin1Char('0'))
                           .arg(laps * 30 % 60, 2, 10, QLatin1Char('0'));
        set.Laps = laps;
        set.Strokes = 16;
        set.mPoolLength = 25;
        set.Calk = 4096;
        set.RestTime = QStringLiteral("0:20");
        for (int l = 0; l < laps; ++l) {
            LapTimes lap;
            lap.LapSecs = 30;
            lap.Strokes = 16;
            lap.mPoolLength = 25;
            set.LapDur.push_back(lap);
            set.HeartRate.push_back({140});
        }
        log.addSet(set);
        log.TotalLengths += laps;
    }
    return log;
}

SessionChartOptions sessionOptions(QSize canvas, bool smooth) {
    SessionChartOptions o;
    o.logGraph = o.lapGraph = canvas;
    o.RadioButton1 = smooth;
    return o;
}

TrendChartOptions trendOptions(QSize canvas, bool smooth, const QString& filter = {}) {
    TrendChartOptions o;
    o.canvas = o.logGraph = canvas;
    o.RadioButton1 = smooth;
    o.RadioButton2 = !smooth;
    o.StrokeFilter2 = filter;
    return o;
}

const ViewPort& fullView() {
    static const ViewPort view = wholeRangeViewPort();
    return view;
}

std::size_t axisIndex(const ChartLayout& l, const AxisLayout* a) {
    return std::size_t(a - l.axes.data());
}

// Every axis's labels, as drawn, each a text of its own.
void expectLabelsApart(const ChartLayout& l, const std::string& where) {
    const ChartTexts texts = placeTexts(l);
    for (std::size_t k = 0; k < l.axes.size() && k < texts.labels.size(); ++k) {
        std::multiset<QString> seen;
        QStringList shown;
        for (const PlacedText& t : texts.labels[k]) {
            if (!t.text.isEmpty()) {
                seen.insert(t.text);
                shown << t.text;
            }
        }
        for (const QString& label : shown) {
            EXPECT_EQ(seen.count(label), 1u) << where << ": axis " << k << " reads "
                                             << shown.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

// Every shown line's points inside the plot, at one height where all its series' values are
// one; every bar inside the plot.
void expectInsideAndFlat(const ChartLayout& l, const std::string& where) {
    const QRectF plot = QRectF(l.plot).adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const DataSetLayout& d : l.dataSets) {
        if (!d.visible) {
            continue;
        }
        const bool bar = d.source->kind() == LayerKind::Bar;
        double top = 1e300;
        double foot = -1e300;
        for (const PointLayout& p : d.points) {
            if (!p.valid) {
                continue;
            }
            if (bar) {
                // A month without totals has no bar to draw.
                if (p.value == 0) {
                    continue;
                }
                EXPECT_TRUE(plot.contains(QRectF(p.bar)))
                    << where << ": a bar of " << d.data->name.toStdString();
                continue;
            }
            EXPECT_TRUE(plot.contains(p.at))
                << where << ": " << d.data->name.toStdString() << " at " << p.at.x() << ", "
                << p.at.y() << " outside the plot";
            top = std::min(top, p.at.y());
            foot = std::max(foot, p.at.y());
        }
        if (!bar && top <= foot) {
            EXPECT_LT(foot - top, kSamePixel) << where << ": " << d.data->name.toStdString()
                                              << " runs from y " << top << " to " << foot;
        }
    }
}

bool near(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance &&
           std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

// A measure's single point: its colour, its place and its axis's scale.
struct Single {
    QRgb colour;
    QPointF at;
    double lo;
    double hi;
};

// Every shown measure of a single point paints it: inside the plot, within two pixels of its
// place (a point at the plot's end has its edge and an axis over it), a pixel is of its
// colour, or of what is drawn over it later, another measure's point within a symbol of it or
// a bar. A line without symbols, the heart rate's, has nothing of a single point to show,
// smoothed or not. Gives the points it looked at.
std::vector<Single> expectSinglePointsPainted(const ChartLayout& l, const QImage& picture,
                                              const std::string& where) {
    struct Drawn {
        const DataSetLayout* d;
        std::optional<QPointF> single;
        QRectF area;  // what it paints over
    };
    constexpr double kCovers = 6;  // the raw diamonds' half and their edge
    std::vector<Drawn> drawn;
    for (const DataSetLayout& d : l.dataSets) {
        const LayerKind kind = d.source->kind();
        if (!d.visible || !d.colour.visible()) {
            continue;
        }
        if (kind == LayerKind::Bar) {
            for (const PointLayout& p : d.points) {
                if (p.valid) {
                    drawn.push_back({&d, std::nullopt, QRectF(p.bar)});
                }
            }
            continue;
        }
        const auto valid = [](const PointLayout& p) { return p.valid; };
        if ((kind != LayerKind::Line || d.data->symbol != kNoSymbol) &&
            std::count_if(d.points.begin(), d.points.end(), valid) == 1) {
            const QPointF at = std::find_if(d.points.begin(), d.points.end(), valid)->at;
            drawn.push_back(
                {&d, at, QRectF(at - QPointF(kCovers, kCovers), QSizeF(2, 2) * kCovers)});
        }
    }
    std::vector<Single> singles;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        if (!drawn[i].single) {
            continue;
        }
        const QPointF at = *drawn[i].single;
        std::vector<QRgb> colours{drawn[i].d->colour.argb() & 0xFFFFFF};
        const AxisLayout* axis = drawn[i].d->yAxis;
        singles.push_back({colours.front(), at, axis ? axis->lo : 0, axis ? axis->hi : 0});
        for (std::size_t k = i + 1; k < drawn.size(); ++k) {
            if (drawn[k].area.contains(at)) {
                colours.push_back(drawn[k].d->colour.argb() & 0xFFFFFF);
            }
        }
        const int x0 = int(std::floor(at.x()));
        const int y0 = int(std::floor(at.y()));
        bool painted = false;
        for (int y = y0 - 2; y <= y0 + 2; ++y) {
            for (int x = x0 - 2; x <= x0 + 2; ++x) {
                if (!l.plot.contains(x, y)) {
                    continue;
                }
                const QRgb shown = pixelAt(picture, x, y);
                painted = painted || std::any_of(colours.begin(), colours.end(),
                                                 [&](QRgb c) { return near(shown, c, 24); });
            }
        }
        EXPECT_TRUE(painted) << where << ": " << drawn[i].d->data->name.toStdString() << " at "
                             << x0 << ", " << y0 << " shows #" << std::hex
                             << pixelAt(picture, x0, y0);
    }
    return singles;
}

struct Shape {
    const char* name;
    int sets;                 // of the laps and sets charts
    int laps;                 // a set's
    int days;                 // of the trend charts
    std::vector<int> months;  // the months that have totals
};

const Shape kShapes[] = {
    {"constant", 3, 16, 40, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
    {"single point", 1, 1, 1, {4}},
    {"two equal values", 1, 2, 2, {2, 7}},
};

DailyVolume evenVolume(int days) {
    DailyVolume v;
    for (int i = 0; i < days; ++i) {
        v.dates.push_back(QDate(2024, 1, 2).addDays(3 * i));
        v.distance.push_back(1500);
        v.duration.push_back(3300);
        v.calories.push_back(310);
    }
    return v;
}

DailyTechnique evenTechnique(int days) {
    DailyTechnique t;
    for (int i = 0; i < days; ++i) {
        t.TechDates.push_back(QDate(2024, 1, 2).addDays(3 * i));
        t.TechStrokes.push_back(16);
        t.TechStrokeRate.push_back(32);
        t.TechSpeed.push_back(120);
        t.TechEfficiency.push_back(46);
        t.TechStrokeLength.push_back(1.7);
    }
    return t;
}

MonthTotals evenTotals(const std::vector<int>& months, const MonthChartStyle& style) {
    MonthTotals t;
    for (int m : months) {
        t.Distance[m] = 24000;
        t.Duration[m] = 36000;
        t.Calories[m] = 3100;
    }
    t.Labels = monthLabels(style.labels);
    return t;
}

struct Form {
    std::string name;
    std::function<std::unique_ptr<XYChart>(const Shape&, bool smooth)> build;
};

std::vector<Form> forms(QSize canvas) {
    const auto laps = [canvas](LapsChartStyle style, bool zoomed) {
        return [canvas, style, zoomed](const Shape& s, bool smooth) {
            Log log = evenSwim(s.sets, s.laps);
            return buildLapsChart(log, buildLapSeries(log, true), sessionOptions(canvas, smooth),
                                  style, zoomed ? &fullView() : nullptr);
        };
    };
    const auto sets = [canvas](SetsChartStyle style) {
        return [canvas, style](const Shape& s, bool smooth) {
            const Log log = evenSwim(s.sets, s.laps);
            return buildSetsChart(buildSetSeries(log, true, style.texts), true,
                                  sessionOptions(canvas, smooth), style);
        };
    };
    const auto progress = [canvas](ProgressChartStyle style, bool zoomed) {
        return [canvas, style, zoomed](const Shape& s, bool smooth) {
            return buildProgressChart(evenVolume(s.days), trendOptions(canvas, smooth), style,
                                      zoomed ? &fullView() : nullptr);
        };
    };
    const auto technique = [canvas](TechniqueChartStyle style, bool zoomed, QString filter = {}) {
        return [canvas, style, zoomed, filter](const Shape& s, bool smooth) {
            return buildTechniqueChart(evenTechnique(s.days), trendOptions(canvas, smooth, filter),
                                       style, zoomed ? &fullView() : nullptr);
        };
    };
    const auto month = [canvas](MonthChartStyle style) {
        return [canvas, style](const Shape& s, bool smooth) {
            return buildMonthChart(evenTotals(s.months, style), trendOptions(canvas, smooth),
                                   style);
        };
    };
    return {
        {"laps", laps(LapsChartStyle::screen(), false)},
        {"laps-zoomed", laps(LapsChartStyle::zoomed(), true)},
        {"laps-print", laps(LapsChartStyle::print(), false)},
        {"laps-report", laps(LapsChartStyle::report(), false)},
        {"zones", laps(LapsChartStyle::zones(), false)},
        {"zones1", laps(LapsChartStyle::zones1(), false)},
        {"zones-print", laps(LapsChartStyle::zonesPrint(), false)},
        {"sets", sets(SetsChartStyle::screen())},
        {"sets-second", sets(SetsChartStyle::second())},
        {"sets-print", sets(SetsChartStyle::print())},
        {"sets-report", sets(SetsChartStyle::report())},
        {"progress", progress(ProgressChartStyle::screen(), false)},
        {"progress-zoomed", progress(ProgressChartStyle::zoomed(), true)},
        {"progress-print", progress(ProgressChartStyle::print(), false)},
        {"progress-report", progress(ProgressChartStyle::report(), false)},
        {"technique", technique(TechniqueChartStyle::screen(), false)},
        {"technique-zoomed", technique(TechniqueChartStyle::zoomed(), true)},
        {"technique-zoomed-filtered",
         technique(TechniqueChartStyle::zoomed(), true, QStringLiteral("Free"))},
        {"technique-print", technique(TechniqueChartStyle::print(), false)},
        {"technique-report", technique(TechniqueChartStyle::report(), false)},
        {"month", month(MonthChartStyle::screen())},
        {"month-print", month(MonthChartStyle::print())},
        {"month-report", month(MonthChartStyle::report())},
    };
}

class FlatSeries : public WithLanguageTable {};

// The swim whose laps all take 30 s, smoothed, at the window's two sizes and in the graph
// report's forms: the speed axis counts up from below 120 to above it, and the speed line lies
// along 120, inside the plot, with nothing of it above the plot's top.
TEST_F(FlatSeries, TheSmoothedSpeedOfEvenLapsLiesFlatOnAScaleOfDistinctLabels) {
    struct Case {
        const char* name;
        QSize canvas;
        LapsChartStyle style;
    };
    const Case cases[] = {
        {"849x436", canvasIn(QSize(849, 436)), LapsChartStyle::screen()},
        {"1500x950", canvasIn(QSize(1500, 950)), LapsChartStyle::screen()},
        {"print", canvasIn(QSize(849, 436)), LapsChartStyle::print()},
        {"report", canvasIn(QSize(849, 436)), LapsChartStyle::report()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log log = evenSwim(12, 30);
        const auto chart =
            buildLapsChart(log, buildLapSeries(log, true), sessionOptions(c.canvas, true), c.style);
        ASSERT_NE(chart, nullptr);
        const ChartLayout l = chart->layout();
        const AxisLayout* speed = l.axisOf(&chart->yAxis2());
        ASSERT_NE(speed, nullptr);
        EXPECT_LT(speed->lo, 120);
        EXPECT_GT(speed->hi, 120);
        const ChartTexts texts = placeTexts(l);
        const std::vector<PlacedText>& labels = texts.labels[axisIndex(l, speed)];
        ASSERT_GE(labels.size(), 2u);
        for (std::size_t i = 1; i < labels.size(); ++i) {
            EXPECT_NE(labels[i].text, labels[i - 1].text) << labels[i].text.toStdString();
        }
        const auto line = std::find_if(l.dataSets.begin(), l.dataSets.end(),
                                       [&](const DataSetLayout& d) { return d.yAxis == speed; });
        ASSERT_NE(line, l.dataSets.end());
        int drawn = 0;
        for (const PointLayout& p : line->points) {
            if (p.valid) {
                ++drawn;
                EXPECT_NEAR(p.at.y(), speed->pixel(120), kSamePixel);
            }
        }
        EXPECT_EQ(drawn, 12 * 30);
        EXPECT_GT(speed->pixel(120), l.plot.top());
        EXPECT_LT(speed->pixel(120), l.plot.bottom());

        // Above the plot, outside the texts, no pixel of the speed line's colour.
        const QImage picture = makeChartPicture(l);
        keepPicture(picture, QStringLiteral("flat-speed-%1").arg(QLatin1String(c.name)));
        std::vector<QRectF> inks;
        for (const auto& axis : texts.labels) {
            for (const PlacedText& t : axis) {
                inks.push_back(inkOf(t).adjusted(-2, -2, 2, 2));
            }
        }
        for (const PlacedText& t : texts.titles) {
            inks.push_back(inkOf(t).adjusted(-2, -2, 2, 2));
        }
        int strays = 0;
        for (int y = 0; y < l.plot.top() - 1; ++y) {
            for (int x = l.plot.left(); x <= l.plot.right(); ++x) {
                const QPointF at(x + 0.5, y + 0.5);
                if (std::any_of(inks.begin(), inks.end(),
                                [&](const QRectF& r) { return r.contains(at); })) {
                    continue;
                }
                const QRgb p = pixelAt(picture, x, y);
                strays += qRed(p) > 150 && qGreen(p) < 120 && qBlue(p) > 200 ? 1 : 0;
            }
        }
        EXPECT_EQ(strays, 0);
    }
}

// Every form of every chart with a constant series, a single point and two equal values,
// smoothed and not, at the window's first size; a single point painted where it lies, smoothed
// where it stands raw.
TEST_F(FlatSeries, EveryChartLabelsItsAxesApartAndKeepsItsLinesFlatInsideThePlot) {
    const QSize canvas = canvasIn(QSize(849, 436));
    for (const Form& form : forms(canvas)) {
        for (const Shape& shape : kShapes) {
            std::vector<Single> raw;
            for (const bool smooth : {false, true}) {
                const std::string where =
                    form.name + ", " + shape.name + (smooth ? ", smoothed" : ", raw");
                SCOPED_TRACE(where);
                const auto chart = form.build(shape, smooth);
                ASSERT_NE(chart, nullptr);
                const ChartLayout l = chart->layout();
                expectLabelsApart(l, where);
                expectInsideAndFlat(l, where);
                const QImage picture = makeChartPicture(l);
                const std::vector<Single> singles = expectSinglePointsPainted(l, picture, where);
                if (!smooth) {
                    raw = singles;
                }
                // Where both forms scale a measure's axis alike (the zoomed forms cut only
                // the raw one's), its smoothed point stands where its raw one does.
                EXPECT_EQ(singles.size(), raw.size());
                for (const Single& one : singles) {
                    const auto plain = std::find_if(raw.begin(), raw.end(), [&](const Single& r) {
                        return r.colour == one.colour;
                    });
                    ASSERT_NE(plain, raw.end()) << where << ": #" << std::hex << one.colour;
                    if (plain->lo == one.lo && plain->hi == one.hi) {
                        EXPECT_NEAR(one.at.x(), plain->at.x(), kSamePixel) << where;
                        EXPECT_NEAR(one.at.y(), plain->at.y(), kSamePixel) << where;
                    }
                }
                keepPicture(picture,
                            QStringLiteral("flat-%1-%2-%3")
                                .arg(QString::fromStdString(form.name),
                                     QString::fromLatin1(shape.name)
                                         .replace(QLatin1Char(' '), QLatin1Char('-')),
                                     smooth ? QStringLiteral("smoothed") : QStringLiteral("raw")));
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::charts
