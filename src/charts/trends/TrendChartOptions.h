#pragma once
// What the progress, technique and monthly totals charts read of the main window: the layer
// boxes, the smoothing buttons, the stroke filter, the canvas sizes and the units; and the
// style records of the forms of each chart.

#include "charts/session/SessionChartOptions.h"

#include <QRect>
#include <QSize>
#include <QString>

namespace lanewise::charts {

struct TrendChartOptions {
    LayerBoxes boxes;
    bool RadioButton1 = false;  // smoothed
    bool RadioButton2 = true;   // raw values with a diamond at each day
    QString StrokeFilter2;      // "" counts every stroke
    QSize canvas{600, 400};     // the chart's own canvas
    QSize logGraph{600, 400};   // the plot area is sized from the sets canvas
    QString Units = QStringLiteral("m");
    bool operator==(const TrendChartOptions&) const = default;
};

// How a day chart draws its series: smoothed curves, raw lines with diamonds, or nothing
// when neither smoothing button is on.
enum class DayChartMode { Smoothed, Raw, None };
DayChartMode dayChartMode(const TrendChartOptions& options);

// The three forms of the monthly totals chart.
struct MonthChartStyle {
    enum class Texts { Language, English };
    enum class MonthLabels { Screen, PrintShort, English };

    QSize size;  // empty: the canvas's size
    QRect plot;  // null: the margins below
    PlotMargins margins{110, 40, 70, 20};
    bool titles = true;
    Texts texts = Texts::Language;
    MonthLabels labels = MonthLabels::Screen;
    MeasureColours colours;
    Colour hidden = 0xFFF9FF01;
    Colour background = 0xFFFFFF;
    Colour border = 0x828790;
    Colour grid = 0xC0C0C0;

    // The canvas chart with its tips.
    static MonthChartStyle screen() { return {}; }
    // The graph report's fixed picture.
    static MonthChartStyle print() {
        MonthChartStyle s;
        s.size = QSize(800, 350);
        s.plot = QRect(100, 10, 580, 300);
        s.titles = false;
        s.texts = Texts::English;
        s.labels = MonthLabels::PrintShort;
        return s;
    }
    // The report picture: the canvas chart in English.
    static MonthChartStyle report() {
        MonthChartStyle s;
        s.texts = Texts::English;
        s.labels = MonthLabels::English;
        return s;
    }
};

// What the progress and technique charts' forms share: the frame, the texts, the colours and
// the lines.
struct DayChartLook {
    enum class Texts { Screen, Zoomed, English };

    explicit DayChartLook(PlotMargins margins) : margins(margins) {}

    QSize size;  // empty: the canvas's size
    QRect plot;  // null: the margins below, on the LogGraph canvas
    PlotMargins margins;
    Texts texts = Texts::Screen;
    // Layers clipped to the plot area, for a zoomed view.
    bool clipping = false;
    MeasureColours colours;
    Colour background = 0xFFFFFF;
    Colour border = 0x828790;
    Colour grid = 0xC0C0C0;
    int lineWidth = 2;
    int symbolSize = 8;  // the raw lines' diamonds

    // The zoomed redraw: its own texts, and layers kept inside the plot area.
    DayChartLook zoomed() const {
        DayChartLook l = *this;
        l.texts = Texts::Zoomed;
        l.clipping = true;
        return l;
    }
};

// The forms of the progress chart: the canvas's, its zoomed redraw, the graph report's and
// the reports' picture.
struct ProgressChartStyle {
    DayChartLook look{PlotMargins{110, 40, 65, 20}};
    bool titles = true;
    int caloriesAxis = 55;

    static ProgressChartStyle screen() { return {}; }
    static ProgressChartStyle zoomed() {
        ProgressChartStyle s;
        s.look = s.look.zoomed();
        return s;
    }
    // The graph report's fixed picture.
    static ProgressChartStyle print() {
        ProgressChartStyle s;
        s.look.size = QSize(800, 350);
        s.look.plot = QRect(90, 10, 580, 300);
        s.look.texts = DayChartLook::Texts::English;
        s.titles = false;
        return s;
    }
    // The reports' picture (RptProgPic).
    static ProgressChartStyle report() {
        ProgressChartStyle s;
        s.look.size = QSize(1000, 780);
        s.look.plot = QRect(110, 40, 825, 720);
        s.look.texts = DayChartLook::Texts::English;
        return s;
    }
};

// The forms of the technique chart: the canvas's, its zoomed redraw, the graph report's and
// the reports' picture.
struct TechniqueChartStyle {
    // Which axes carry a title: all shown ones, or only the strokes axis of the raw lines.
    enum class Titles { All, RawStrokesOnly };

    DayChartLook look{PlotMargins{110, 40, 215, 20}};
    Titles titles = Titles::All;
    int strokesAxis = 55;       // left
    int strokeRateAxis = 140;   // right
    int strokeLengthAxis = 55;  // right

    static TechniqueChartStyle screen() { return {}; }
    static TechniqueChartStyle zoomed() {
        TechniqueChartStyle s;
        s.look = s.look.zoomed();
        return s;
    }
    // The graph report's fixed picture.
    static TechniqueChartStyle print() {
        TechniqueChartStyle s;
        s.look.size = QSize(800, 350);
        // Room above the plot for the strokes title.
        s.look.plot = QRect(70, 24, 540, 286);
        s.look.texts = DayChartLook::Texts::English;
        s.titles = Titles::RawStrokesOnly;
        s.strokesAxis = 35;
        s.strokeRateAxis = 80;
        s.strokeLengthAxis = 35;
        return s;
    }
    // The reports' picture (RptTechPic).
    static TechniqueChartStyle report() {
        TechniqueChartStyle s;
        s.look.size = QSize(1000, 780);
        s.look.plot = QRect(110, 40, 675, 720);
        s.look.texts = DayChartLook::Texts::English;
        return s;
    }
};

}  // namespace lanewise::charts
