// The monthly totals chart: one touching bar per checked measure and month, drawn against one
// axis, with invisible copies of the same totals on every other shown axis so that all of
// them share the totals' scale.
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/trends/TrendCharts.h"

#include <array>

namespace lanewise::charts {

using namespace chartkit;

namespace {

// Index 0 is January, as in MonthTotals, so the loop in monthLabels() can use its month counter
// directly. Reordering the entries would put a name under another month's bars.
constexpr std::array<TextId, 12> kScreenMonths = {
    texts::ChartMonthJanuary, texts::ChartMonthFebruary, texts::ChartMonthMarch,
    texts::ChartMonthApril,   texts::ChartMonthMay,      texts::ChartMonthJune,
    texts::ChartMonthJuly,    texts::ChartMonthAugust,   texts::ChartMonthSeptember,
    texts::ChartMonthOctober, texts::ChartMonthNovember, texts::ChartMonthDecember};
constexpr std::array<TextId, 12> kPrintMonths = {
    texts::ChartPrintMonthJanuary, texts::ChartPrintMonthFebruary, texts::ChartPrintMonthMarch,
    texts::ChartPrintMonthApril,   texts::ChartPrintMonthMay,      texts::ChartPrintMonthJune,
    texts::ChartPrintMonthJuly,    texts::ChartPrintMonthAugust,   texts::ChartPrintMonthSeptember,
    texts::ChartPrintMonthOctober, texts::ChartPrintMonthNovember, texts::ChartPrintMonthDecember};

// The enumerators index both text tables in name(), so their order must match those tables. The
// last two reuse totals shown elsewhere: totals() reads Calories for CaloriesScale and Distance
// for DistanceWithCalories, and only the legend name differs.
enum Name { Distance, Duration, Calories, CaloriesScale, DistanceWithCalories };

// Holds the totals, options and style by reference, so it must not outlive them; buildMonthChart()
// uses it as a temporary within one call. build() sets up the frame, then layout() adds the axes
// and layers for the checked boxes to the chart in c_.
class MonthBuilder {
public:
    MonthBuilder(const MonthTotals& t, const TrendChartOptions& o, const MonthChartStyle& st)
        : t_(t), o_(o), st_(st) {}

    std::unique_ptr<XYChart> build() {
        // A style with a size of its own gives a fixed picture; a default QSize counts as empty
        // and takes the canvas's size instead.
        const QSize size = st_.size.isEmpty() ? o_.canvas : st_.size;
        c_ = std::make_unique<XYChart>(size.width(), size.height(), kBackgroundColor, kTransparent,
                                       0);
        const PlotMargins& m = st_.margins;
        // Without a fixed plot the margins are taken off the size: on a 600 by 400 canvas the
        // default margins 110, 40, 70 and 20 leave a plot of 420 by 340 at (110, 40).
        const QRect plot = st_.plot.isNull() ? QRect(m.left, m.top, size.width() - m.left - m.right,
                                                     size.height() - m.top - m.bottom)
                                             : st_.plot;
        c_->setPlotArea(plot.x(), plot.y(), plot.width(), plot.height(), kTransparent, -1, -1,
                        st_.grid, kTransparent);
        layout(monthLayout(o_.boxes));
        c_->setBackground(st_.background, kTransparent, 0);
        c_->setBorder(st_.border);
        // c_ is a member, not a local, so the unique_ptr has to be moved out explicitly. The
        // builder holds no chart afterwards.
        return std::move(c_);
    }

private:
    QString name(Name n) const {
        if (st_.texts == MonthChartStyle::Texts::English) {
            static const char* const english[] = {"Distance", "Duration", "Calories",
                                                  "Average Strokes", "Laps"};
            return QString::fromLatin1(english[n]);
        }
        static constexpr TextId ids[] = {
            texts::ChartTotalsDistance, texts::ChartTotalsDuration, texts::ChartTotalsCalories,
            texts::ChartTotalsCaloriesScale, texts::ChartTotalsDistanceWithCalories};
        return languageText(ids[n]);
    }
    void axis(Axis& a, const QString& title, int alignment, Colour colour) {
        // A form without titles still gets the colours below, which then are what ties an axis to
        // its measure's bars.
        if (st_.titles) {
            a.setTitle(title, QString(), 8, kTextColor).setAlignment(alignment);
        }
        a.setColors(colour, colour, colour, -1);
    }
    void distanceAxis() {
        axis(c_->yAxis(), name(Distance) + QStringLiteral("\n(") + o_.Units + QLatin1Char(')'),
             kTopLeft2, st_.colours.distance);
    }
    void durationAxis() {
        axis(c_->yAxis2(), name(Duration), kTopRight2, st_.colours.duration);
        // The duration totals are plain seconds; the format makes the axis labels read as hours,
        // minutes and seconds.
        c_->yAxis2().setLabelFormat(QStringLiteral("{value|h:nn:ss}"));
    }
    void caloriesAxis(Axis& a) {
        axis(a, name(Calories) + QStringLiteral("\n(KCal)"), kTopLeft2, st_.colours.calories);
    }
    Axis& addedCaloriesAxis() {
        // The chart's own left axis is taken by distance where this is called, so calories get a
        // further one, 55 out on the same side.
        Axis& a = c_->addAxis(kLeft, 55);
        caloriesAxis(a);
        return a;
    }

    std::vector<double> values(const std::array<double, 12>& a) const {
        return {a.begin(), a.end()};
    }
    const std::array<double, 12>& totals(Name n) const {
        switch (n) {
            case Duration:
                return t_.Duration;
            case Calories:
            case CaloriesScale:
                return t_.Calories;
            default:
                return t_.Distance;
        }
    }
    // Follows the same grouping as totals(), so a measure keeps its colour whichever of its names
    // it is drawn under.
    Colour colour(Name n) const {
        switch (n) {
            case Duration:
                return st_.colours.duration;
            case Calories:
            case CaloriesScale:
                return st_.colours.calories;
            default:
                return st_.colours.distance;
        }
    }
    // A bar layer of the measures in order; hidden ones only scale their axis.
    Layer& bars(std::initializer_list<Name> names, bool hidden) {
        Layer& layer = c_->addBarLayer(kSide, 0);
        for (Name n : names) {
            // Hidden sets carry the same values and name as the shown ones; only the colour
            // differs. The values must stay equal, since it is they that give the second axis the
            // same range.
            layer.addDataSet(values(totals(n)), hidden ? st_.hidden : colour(n), name(n))
                .setDataSymbol(kDiamondSymbol, 8, -1, -1, 1);
        }
        return layer;
    }
    void monthLabels() { c_->xAxis().setLabels(t_.Labels); }
    // Bars of one month touch, while the small gap keeps neighbouring months apart.
    static void touching(Layer& layer) { layer.setBarGap(0.01, kTouchBar); }

    // Each case takes one number from monthLayout(). In the cases with several measures the shown
    // bars all stand on one axis, and hidden copies stretch the others to the same range. A
    // duration bar of 3600 on the distance axis, for example, can then be read as one hour on the
    // right axis at the same height.
    void layout(int n) {
        switch (n) {
            case 1: {
                distanceAxis();
                durationAxis();
                Layer& shown = bars({Distance, Duration, Calories}, false);
                monthLabels();
                touching(shown);
                shown.setLineWidth(2);
                // The right axis has no shown layer of its own here, so without this copy it would
                // not follow the bars' range.
                Layer& scale = bars({Distance, Duration, Calories}, true);
                scale.setUseYAxis2(true);
                // Takes the outline off the copies as well; the hidden fill colour covers only the
                // inside of the bars.
                scale.setBorderColor(kTransparent, 0);
                scale.setLineWidth(2);
                Axis& added = addedCaloriesAxis();
                // The third axis gets its range from a line layer instead of a third set of bars.
                // It must hold all three measures, or the calories axis would fit only some of
                // them.
                Layer& line = c_->addLineLayer(kSide, 0);
                for (Name m : {CaloriesScale, Distance, Duration}) {
                    line.addDataSet(values(totals(m)), st_.hidden, name(m));
                }
                line.setUseYAxis(added);
                break;
            }
            case 2: {
                distanceAxis();
                durationAxis();
                Layer& shown = bars({Distance, Duration}, false);
                monthLabels();
                touching(shown);
                shown.setLineWidth(2);
                Layer& scale = bars({Distance, Duration}, true);
                scale.setUseYAxis2(true);
                scale.setBorderColor(kTransparent, 0);
                scale.setLineWidth(2);
                break;
            }
            case 3: {
                distanceAxis();
                touching(bars({DistanceWithCalories, Calories}, false));
                monthLabels();
                Axis& added = addedCaloriesAxis();
                // Here the copies scale the added calories axis, as the shown bars stand on the
                // distance axis.
                Layer& scale = bars({DistanceWithCalories, Calories}, true);
                touching(scale);
                scale.setUseYAxis(added);
                break;
            }
            case 4: {
                durationAxis();
                Layer& shown = bars({Duration, Calories}, false);
                // Distance is not shown, so the bars stand on the right, duration, axis and the
                // left one is free for calories.
                shown.setUseYAxis2(true);
                monthLabels();
                touching(shown);
                caloriesAxis(c_->yAxis());
                // The copies go to the default left axis, which caloriesAxis() has just titled and
                // coloured.
                touching(bars({Duration, Calories}, true));
                break;
            }
            case 5:
                caloriesAxis(c_->yAxis());
                touching(bars({Calories}, false));
                monthLabels();
                break;
            case 6:
                distanceAxis();
                touching(bars({Distance}, false));
                monthLabels();
                break;
            case 7: {
                durationAxis();
                Layer& shown = bars({Duration}, false);
                shown.setUseYAxis2(true);
                monthLabels();
                touching(shown);
                break;
            }
            // Layout 8, no box checked, leaves an empty frame without bars or month labels.
            default:
                break;
        }
    }

    const MonthTotals& t_;
    const TrendChartOptions& o_;
    const MonthChartStyle& st_;
    std::unique_ptr<XYChart> c_;
};

}  // namespace

// The tests run from the largest combination down, because all three boxes checked would also pass
// the test for distance and duration. Past the pairs at most one box is still checked, so the
// single tests can come in any order.
int monthLayout(const LayerBoxes& b) {
    const bool distance = checked(b.Distance3);
    const bool duration = checked(b.Duration3);
    const bool calories = checked(b.Calories3);
    if (distance && duration && calories) {
        return 1;
    }
    if (distance && duration) {
        return 2;
    }
    if (distance && calories) {
        return 3;
    }
    if (duration && calories) {
        return 4;
    }
    if (calories) {
        return 5;
    }
    if (distance) {
        return 6;
    }
    return duration ? 7 : 8;
}

// Counts in characters but cuts in UTF-16 units: for a letter, a surrogate pair and another
// letter, a count of 2 ends at unit 3. A text shorter than count comes back whole, and a count of
// zero or less gives an empty text.
QString firstCharacters(const QString& text, int count) {
    qsizetype end = 0;
    for (int taken = 0; taken < count && end < text.size(); ++taken) {
        // Both halves are checked, with the bound first, so a lone surrogate, even at the end of
        // the text, counts as one character and nothing is read past the end.
        const bool pair = text.at(end).isHighSurrogate() && end + 1 < text.size() &&
                          text.at(end + 1).isLowSurrogate();
        end += pair ? 2 : 1;
    }
    return text.left(end);
}

QStringList monthLabels(MonthChartStyle::MonthLabels labels) {
    static const char* const english[] = {"January",   "February", "March",    "April",
                                          "May",       "June",     "July",     "August",
                                          "September", "October",  "November", "December"};
    QStringList out;
    for (int m = 0; m < 12; ++m) {
        switch (labels) {
            case MonthChartStyle::MonthLabels::Screen:
                out << languageText(kScreenMonths[m]);
                break;
            case MonthChartStyle::MonthLabels::PrintShort:
                // The short labels are cut from the language table's print names, so they follow
                // the chosen language even where the form's other texts are English. A name such
                // as "January" becomes "Jan".
                out << firstCharacters(languageText(kPrintMonths[m]), 3);
                break;
            case MonthChartStyle::MonthLabels::English:
                out << QString::fromLatin1(english[m]);
                break;
        }
    }
    return out;
}

std::unique_ptr<XYChart> buildMonthChart(const MonthTotals& totals,
                                         const TrendChartOptions& options,
                                         const MonthChartStyle& style) {
    return MonthBuilder(totals, options, style).build();
}

}  // namespace lanewise::charts
