// The progress and technique charts: one curve per checked measure against the date, each on
// its own coloured, titled axis; smoothed as splines or raw as lines with diamonds. A zoomed
// chart draws its raw lines over the days of its view port only, on scales cut to it.
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/trends/KeptSeries.h"
#include "charts/trends/TrendCharts.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"
#include "platform/chartkit/Array.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace lanewise::charts {

using namespace chartkit;

namespace {

constexpr double kScaleCeiling = 100000;

struct DayMeasure {
    int box;
    const std::vector<double>* values;  // the whole series
    Colour colour;
    QString title;
    int titleAlignment;
    QString name;
    // The axis: an added one on a side at an offset, or the chart's own y (0) or y2 (1).
    int side;
    int offset;
    bool titled;
    bool durationLabels;
};

constexpr int kOwnY = 0;
constexpr int kOwnY2 = 1;

std::unique_ptr<XYChart> dayChart(const TrendChartOptions& o, const DayChartLook& f) {
    const PlotMargins& m = f.margins;
    const QSize size = f.size.isEmpty() ? o.canvas : f.size;
    auto chart =
        std::make_unique<XYChart>(size.width(), size.height(), kBackgroundColor, kTransparent, 0);
    const QRect plot = f.plot.isNull() ? QRect(m.left, m.top, o.logGraph.width() - m.left - m.right,
                                               o.logGraph.height() - m.top - m.bottom)
                                       : f.plot;
    chart->setPlotArea(plot.x(), plot.y(), plot.width(), plot.height(), kTransparent, -1, -1,
                       f.grid, kTransparent);
    if (f.clipping) {
        chart->setClipping(0);
    }
    return chart;
}

Axis& axisOf(XYChart& chart, const DayMeasure& m) {
    if (m.side == kOwnY) {
        return chart.yAxis();
    }
    if (m.side == kOwnY2) {
        return chart.yAxis2();
    }
    return chart.addAxis(m.side, m.offset);
}

// A measure's axis, layer and data set; with a scale its axis is fixed to it. Smoothed, its
// curve is the one given.
void addMeasure(XYChart& chart, const DayMeasure& m, DayChartMode mode,
                const std::vector<QDate>& dates, const DayChartLook& look, const ValueScale* scale,
                const std::vector<double>* smoothed = nullptr) {
    Axis& axis = axisOf(chart, m);
    if (m.titled) {
        axis.setTitle(m.title, QString(), 8, kTextColor).setAlignment(m.titleAlignment);
    }
    axis.setColors(m.colour, m.colour, m.colour, -1);
    if (m.durationLabels) {
        axis.setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    if (scale) {
        axis.setLinearScale(scale->lo, scale->hi, 0, 0);
    }
    Layer* layer = nullptr;
    if (mode == DayChartMode::Smoothed) {
        layer = &chart.addSplineLayer();
        std::shared_ptr<const std::vector<double>> kept;
        if (!smoothed) {
            kept = keptSmoothedDays(*m.values);
            smoothed = kept.get();
        }
        DataSet& set = layer->addDataSet(*smoothed, m.colour, m.name);
        // A day alone, between days without a value or the only one, leaves the spline
        // nothing to draw of it: it stands as the plain form's symbol.
        if (hasLoneValue(*smoothed)) {
            set.setLonePointSymbol(kDiamondSymbol, look.symbolSize, -1, -1, 1);
        }
    } else {
        layer = &chart.addLineLayer(kSide, 0);
        layer->addDataSet(*m.values, m.colour, m.name)
            .setDataSymbol(kDiamondSymbol, look.symbolSize, -1, -1, 1);
    }
    layer->setXData(dates);
    if (m.side == kOwnY2) {
        layer->setUseYAxis2(true);
    } else if (m.side != kOwnY) {
        layer->setUseYAxis(axis);
    }
    layer->setLineWidth(look.lineWidth);
}

// The days within a view port's window of the whole span of dates, ends included.
std::vector<std::size_t> daysInView(const std::vector<QDate>& dates, const ViewPort& viewport) {
    std::vector<std::size_t> kept;
    if (dates.empty()) {
        return kept;
    }
    double first = daySeconds(dates.front());
    double last = first;
    for (const QDate& d : dates) {
        first = std::min(first, daySeconds(d));
        last = std::max(last, daySeconds(d));
    }
    const XWindow window = viewPortWindow(viewport, first, last);
    for (std::size_t i = 0; i < dates.size(); ++i) {
        if (window.contains(daySeconds(dates[i]))) {
            kept.push_back(i);
        }
    }
    return kept;
}

template <typename T>
std::vector<T> pick(const std::vector<T>& values, const std::vector<std::size_t>& kept) {
    std::vector<T> out;
    out.reserve(kept.size());
    for (std::size_t i : kept) {
        out.push_back(values[i]);
    }
    return out;
}

// A day chart of the checked measures. Zoomed (raw lines with a view port), each shows only
// the days in the view port, on a scale from its whole series so panning keeps it; with
// `logged` (the technique chart's strokes), each such day's value of it goes to the debug
// log, by the day's place in the whole series, and so do the strokes' scale and, before the
// stroke length's, whether a stroke filter is set.
std::unique_ptr<XYChart> drawDayChart(const TrendChartOptions& o, const DayChartLook& look,
                                      DayChartMode mode, const std::vector<QDate>& dates,
                                      std::span<const DayMeasure> measures,
                                      const ViewPort* viewport, bool filtered,
                                      const std::vector<double>* logged = nullptr) {
    auto chart = dayChart(o, look);
    if (mode != DayChartMode::None) {
        const bool zoomed = viewport && mode == DayChartMode::Raw;
        const std::vector<std::size_t> kept =
            zoomed ? daysInView(dates, *viewport) : std::vector<std::size_t>();
        if (logged) {
            for (std::size_t i : kept) {
                qCDebug(lcLanewise).noquote()
                    << QStringLiteral("strokes(%1): %2").arg(i).arg(Str((*logged)[i]));
            }
        }
        const std::vector<QDate> cutDates = zoomed ? pick(dates, kept) : std::vector<QDate>();
        // The checked measures' curves smoothed at once, a few milliseconds each over ten
        // years of days.
        std::vector<const std::vector<double>*> toSmooth;
        if (mode == DayChartMode::Smoothed) {
            for (const DayMeasure& m : measures) {
                if (checked(m.box)) {
                    toSmooth.push_back(m.values);
                }
            }
        }
        const std::vector<std::shared_ptr<const std::vector<double>>> smoothed =
            keptSmoothedCurves(toSmooth);
        std::size_t nextSmoothed = 0;
        for (const DayMeasure& m : measures) {
            if (!checked(m.box)) {
                continue;
            }
            if (!zoomed) {
                const std::vector<double>* curve =
                    nextSmoothed < smoothed.size() ? smoothed[nextSmoothed++].get() : nullptr;
                addMeasure(*chart, m, mode, dates, look, nullptr, curve);
                continue;
            }
            if (logged && &m == &measures.back()) {
                qCDebug(lcLanewise) << (filtered ? "StrokeFilter=not blank" : "StrokeFilter=blank");
            }
            const bool traced = logged && &m == &measures.front();
            const ValueScale scale = techniqueScale(*m.values, filtered, *viewport, traced);
            const std::vector<double> cut = pick(*m.values, kept);
            DayMeasure shown = m;
            shown.values = &cut;
            addMeasure(*chart, shown, mode, cutDates, look, &scale);
        }
    }
    chart->setBackground(look.background, kTransparent, 0);
    chart->setBorder(look.border);
    return chart;
}

QString progressText(DayChartLook::Texts texts, int k) {
    static const TextId screen[] = {texts::ChartProgressCalories, texts::ChartProgressDistance,
                                    texts::ChartProgressDuration};
    static const TextId zoomed[] = {texts::Progress1Calories, texts::Progress1Distance,
                                    texts::Progress1Duration};
    static const char* const english[] = {"Calories", "Distance", "Duration"};
    switch (texts) {
        case DayChartLook::Texts::English:
            return QString::fromLatin1(english[k]);
        case DayChartLook::Texts::Zoomed:
            return languageText(zoomed[k]);
        default:
            return languageText(screen[k]);
    }
}

// The technique chart's texts by what they name: the strokes title and name, the stroke
// rate, the speed title and name, the efficiency, the stroke length.
enum TechText { StrokesTitle, Strokes, StrokeRate, SpeedTitle, Speed, Efficiency, StrokeLength };

QString techniqueText(DayChartLook::Texts texts, TechText t) {
    static const TextId screen[] = {texts::ChartTechStrokesTitle, texts::ChartTechStrokes,
                                    texts::ChartTechStrokeRate,   texts::ChartTechSpeedTitle,
                                    texts::ChartTechSpeed,        texts::ChartTechEfficiency,
                                    texts::ChartTechStrokeLength};
    static const TextId zoomed[] = {texts::Technique1StrokesTitle, texts::Technique1Strokes,
                                    texts::Technique1StrokeRate,   texts::Technique1SpeedTitle,
                                    texts::Technique1Speed,        texts::Technique1Efficiency,
                                    texts::Technique1StrokeLength};
    static const char* const english[] = {"Strokes",      "Average Strokes", "Stroke Rate",
                                          "Speed",        "Average Speed",   "Efficiency",
                                          "Stroke Length"};
    switch (texts) {
        case DayChartLook::Texts::English:
            return QString::fromLatin1(english[t]);
        case DayChartLook::Texts::Zoomed:
            return languageText(zoomed[t]);
        default:
            return languageText(screen[t]);
    }
}

}  // namespace

DayChartMode dayChartMode(const TrendChartOptions& options) {
    if (options.RadioButton1) {
        return DayChartMode::Smoothed;
    }
    return options.RadioButton2 ? DayChartMode::Raw : DayChartMode::None;
}

ValueScale techniqueScale(const std::vector<double>& values, bool filtered,
                          const ViewPort& viewport, bool traced) {
    if (!filtered) {
        const double top = largestBelow(values, kScaleCeiling);
        return viewPortScale(viewport, 0, top + top * 0.1);
    }
    // No charted day leaves no smallest value: the scale starts at 0 then.
    double lowest = values.empty() ? 0 : values.front();
    double top = 0;
    for (double v : values) {
        if (top < v && v < kScaleCeiling) {
            top = v;
        }
        if (v < lowest) {
            lowest = v;
        }
    }
    // A first value that is no number has no place on a scale.
    if (!std::isfinite(lowest) || lowest >= kNoValue) {
        lowest = 0;
    }
    if (traced) {
        qCDebug(lcLanewise).noquote() << QStringLiteral("techchart1 max: ") + Str(top);
        qCDebug(lcLanewise).noquote()
            << QStringLiteral("viewport top: ") + Str(viewport.getViewPortTop()) +
                   QStringLiteral(" viewportheight: ") + Str(viewport.getViewPortHeight());
    }
    top += (top - lowest) * 0.1;
    return viewPortScale(viewport, lowest, top);
}

std::unique_ptr<XYChart> buildProgressChart(const DailyVolume& s, const TrendChartOptions& o,
                                            const ProgressChartStyle& st,
                                            const ViewPort* viewport) {
    const DayChartMode mode = dayChartMode(o);
    // The zoomable chart notes, under a stroke filter, each day earlier than every one before
    // it, in the seconds of the date axis.
    if (viewport && !o.StrokeFilter2.isEmpty() && lcLanewise().isDebugEnabled()) {
        double earliest = std::numeric_limits<double>::infinity();
        for (const QDate& day : s.dates) {
            const double seconds = daySeconds(day);
            if (seconds < earliest) {
                earliest = seconds;
                qCDebug(lcLanewise).noquote() << QStringLiteral("min: ") + Str(seconds);
            }
        }
    }
    const QString calories = progressText(st.look.texts, 0);
    const QString distance = progressText(st.look.texts, 1);
    const QString duration = progressText(st.look.texts, 2);
    const MeasureColours& c = st.look.colours;
    const DayMeasure measures[] = {
        {o.boxes.Calories3, &s.calories, c.calories, calories + QStringLiteral("\n(KCal)"),
         kTopLeft2, calories, kLeft, st.caloriesAxis, st.titles, false},
        {o.boxes.Distance3, &s.distance, c.distance,
         distance + QStringLiteral("\n(") + o.Units + QLatin1Char(')'), kTopLeft2, distance, kOwnY,
         0, st.titles, false},
        {o.boxes.Duration3, &s.duration, c.duration, duration, kTopRight2, duration, kOwnY2, 0,
         st.titles, true},
    };
    return drawDayChart(o, st.look, mode, s.dates, measures, viewport, false);
}

std::unique_ptr<XYChart> buildTechniqueChart(const DailyTechnique& s, const TrendChartOptions& o,
                                             const TechniqueChartStyle& st,
                                             const ViewPort* viewport) {
    const DayChartMode mode = dayChartMode(o);
    const auto text = [&st](TechText t) { return techniqueText(st.look.texts, t); };
    // The canvas's smoothed efficiency curve keeps one name in every language.
    const QString efficiencyName =
        mode == DayChartMode::Smoothed && st.look.texts == DayChartLook::Texts::Screen
            ? QStringLiteral("Efficiency")
            : text(Efficiency);
    const bool all = st.titles == TechniqueChartStyle::Titles::All;
    const bool strokesTitled = all || mode == DayChartMode::Raw;
    const MeasureColours& c = st.look.colours;
    const DayMeasure measures[] = {
        {o.boxes.Stroke3, &s.TechStrokes, c.strokes, text(StrokesTitle), kTopLeft2, text(Strokes),
         kLeft, st.strokesAxis, strokesTitled, false},
        {o.boxes.StrokeR3, &s.TechStrokeRate, c.strokeRate, text(StrokeRate), kTopRight2,
         text(StrokeRate), kRight, st.strokeRateAxis, all, false},
        {o.boxes.Speed3, &s.TechSpeed, c.speed, text(SpeedTitle), kTopRight2, text(Speed), kOwnY2,
         0, all, false},
        {o.boxes.Efficiency3, &s.TechEfficiency, c.efficiency, text(Efficiency), kTopLeft2,
         efficiencyName, kOwnY, 0, all, false},
        {o.boxes.StrokeL3, &s.TechStrokeLength, c.strokeLength, text(StrokeLength), kTopRight2,
         text(StrokeLength), kRight, st.strokeLengthAxis, all, false},
    };
    return drawDayChart(o, st.look, mode, s.TechDates, measures, viewport,
                        !o.StrokeFilter2.isEmpty(), &s.TechStrokes);
}

}  // namespace lanewise::charts
