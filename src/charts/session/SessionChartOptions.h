#pragma once
// What the session chart reads of the main window (the layer boxes, the smoothing switch,
// canvas and screen sizes, units, zone limits) and how it looks (its style record). The
// chart's variants are styles of the same builders.

#include "app/TextId.h"
#include "platform/chartkit/ChartConstants.h"

#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <array>
#include <vector>

namespace lanewise::charts {

using chartkit::Colour;

// The layer check boxes' states: 0 unchecked, 1 checked, 2 mixed; only 1 counts.
struct LayerBoxes {
    int Efficiency3 = 1;
    int Speed3 = 1;
    int StrokeR3 = 1;
    int Stroke3 = 1;
    int StrokeL3 = 1;
    int Distance3 = 1;
    int Duration3 = 1;
    int Calories3 = 1;
    bool operator==(const LayerBoxes&) const = default;
};

inline bool checked(int state) {
    return state == 1;
}

struct HeartRateZones {
    double Zone1UpperLimit = 120;
    double Zone2UpperLimit = 140;
    double Zone3UpperLimit = 160;
    double Zone4UpperLimit = 180;
    double Zone5UpperLimit = 200;

    double upper(int zone) const;  // zone 0 is 0
};

struct SessionChartOptions {
    LayerBoxes boxes;
    bool RadioButton1 = false;  // the lap measures drawn smoothed
    QSize logGraph{600, 400};
    QSize lapGraph{600, 400};
    int screenWidth = 1280;
    bool Metric = true;
    QString Units = QStringLiteral("m");
    HeartRateZones zones;
};

// Which log is charted: the day shown, the index among its logs and the current user.
struct ChartSelection {
    QDate drawlogdate;
    int reallog = 0;
    int UserNumber = 1;
};

// One colour per measure, used for its line or bars and its axis.
struct MeasureColours {
    Colour efficiency = 0x0AB014;
    Colour speed = 0xCC33FF;
    Colour strokeRate = 0x000000;
    Colour strokes = 0xF5B800;
    Colour strokeLength = 0xFF0000;
    Colour distance = 0x3366FF;
    Colour duration = 0xFF6633;
    Colour calories = 0x00F039;
    Colour heartRate = 0x3366FF;
};

// A text a chart draws: a text of the language table, or a fixed text that reads the same in
// every language.
struct ChartText {
    TextId id;
    const char* fixed = nullptr;

    QString text() const;
};

// The texts of a session chart form, by what they name.
struct SessionTexts {
    enum Role {
        SetWord,  // the word before a set's number
        Efficiency,
        Speed,
        StrokeRate,
        Strokes,
        StrokeLength,
        Distance,
        Duration,
        Calories,
        CaloriesLine,          // the calories of the all-bars chart's hidden line layer
        DistanceWithCalories,  // the distance bars beside calories alone
        StrokesSmoothed,
        StrokesAxisSmoothed,
        SpeedSmoothed,
        HeartRate,
        Zone1,
        Zone2,
        Zone3,
        Zone4,
        Zone5,
        kRoles
    };
    std::array<ChartText, kRoles> texts;

    QString operator()(Role role) const { return texts[role].text(); }
    // The sets and laps charts on their canvases.
    static SessionTexts screen();
    // The sets chart as the layer boxes redraw it.
    static SessionTexts second();
    // The graph report's pictures.
    static SessionTexts print();
    // The reports' pictures: fixed English texts.
    static SessionTexts report();
    // The lap chart within its view port.
    static SessionTexts zoomed();
    // The heart-rate zones charts: fixed English texts; the second view's zone names end in
    // " - ", its limits follow.
    static SessionTexts zones();
    static SessionTexts zones1();
};

// Space left around a plot area: left and top are where it starts, right and bottom what it
// leaves of the canvas.
struct PlotMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SetsChartStyle {
    // Which axes carry a title: every shown one, or in the report's picture only those of
    // the bar combinations that tell two measures apart.
    enum class Titles { All, CombinedBars };

    QSize size;          // empty: the LogGraph canvas
    QRect plot;          // null: the margins below, by log type
    QRect durationPlot;  // the sets' durations alone; null: as plot
    PlotMargins poolPlot{230, 40, 227, 20};
    PlotMargins otherPlot{60, 30, 40, 30};
    MeasureColours colours;
    Colour hidden = 0xFFF9FF01;
    Colour background = 0xFFFFFF;
    Colour border = 0x828790;
    Colour grid = 0xC0C0C0;
    double titleSize = 8;
    int symbolSize = 8;
    int measureLineWidth = 3;
    int barLineWidth = 2;
    double barGap = 0.01;
    // Offsets of the measure axes from the plot area.
    int efficiencyAxis = 165;
    int speedAxis = 55;
    int strokeRateAxis = 97;
    int strokesAxis = 95;
    int strokeLengthAxis = 145;
    int caloriesAxis = 50;
    // Thins the set labels on a crowded axis.
    bool labelStep = true;
    Titles titles = Titles::All;
    SessionTexts texts = SessionTexts::screen();

    static SetsChartStyle screen() { return {}; }
    // The layer boxes' redraw of the sets canvas.
    static SetsChartStyle second();
    // The graph report's picture, 800 × 350 whatever the canvas.
    static SetsChartStyle print();
    // The reports' picture (RptLogPic), 1000 × 780, in English.
    static SetsChartStyle report();
};

struct LapsChartStyle {
    // The heart-rate zones behind the chart: the five coloured bands once, for a log with
    // samples in set 1; grey bands on zones 1, 3 and 5 with every set, samples or not; the
    // coloured bands once after the sets, whatever the samples; or the coloured bands with
    // every set of a log with heart-rate values.
    enum class ZoneBands { ColouredOnce, GreyPerSet, ColouredAlways, ColouredPerSet };
    // A fixed time mark of the zone test, in seconds from the log's start.
    struct TimeMark {
        int seconds = 0;
        bool dashed = false;
    };

    QSize size;           // empty: the LapGraph canvas
    QRect plot;           // null: lapPlot
    QRect heartRateOnly;  // null: heartRatePlot
    PlotMargins lapPlot{198, 40, 172, 20};
    PlotMargins heartRatePlot{65, 30, 25, 30};
    MeasureColours colours;
    Colour greyPlot = 0xAAB8B8B8;
    Colour background = 0xFFFFFF;
    Colour border = 0x828790;
    Colour grid = 0xC0C0C0;
    Colour zoneBand[5] = {0xEE001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
    Colour zoneText[5] = {0xFFFFFF, 0x80CDCDCD, 0xFFFFFF, 0x80CDCDCD, 0xFFFFFF};
    Colour zoneLabelLine[5] = {0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};
    Colour restBand = 0x80FF9966;
    Colour setMark = 0x333399;
    Colour restMark = 0xD04040;
    int markLineWidth = 2;
    bool setMarkOnTop = true;
    double markTextSize = 8;
    // The pixels zone 5's limit spans for the zone labels' size; 0: the lap canvas's height
    // less 60.
    int zoneLabelDivisor = 0;
    double titleSize = 8;
    int symbolSize = 8;
    int strokesAxis = 63;
    int strokeRateAxis = 42;
    int efficiencyAxis = 110;
    int strokeLengthAxis = 113;
    ZoneBands zoneBands = ZoneBands::ColouredOnce;
    Colour greyBand = 0x80CDCDCD;
    // Zone names with every set even without heart-rate values (zone 1's then empty);
    // otherwise only when there are values.
    bool zoneNamesAlways = false;
    // Without heart-rate values, one mark without text at zone 1's middle with every set.
    bool blankZoneMarkWithoutValues = false;
    // Each zone's name followed by its upper limit.
    bool zoneNamesWithLimits = false;
    // The zone labels' branch in the debug log, once a set.
    bool logZoneLabels = false;
    // The zone test's time marks, without text: once after the zone bands, or with every set
    // after its own marks.
    std::vector<TimeMark> timeMarks;
    Colour timeMarkColour = 0x777777;
    bool timeMarksPerSet = false;
    // The plot stays grey until the coloured bands replace it.
    bool greyPlotWithoutBands = true;
    // Axis titles on the heart-rate and measure axes of the laps layout.
    bool titles = true;
    int heartRateOnlyTitleAlignment = chartkit::kTopLeft2;
    // The chart's border also when the laps layout has no heart-rate values.
    bool borderWithoutHeartRate = true;
    // The laps layout with its heart-rate axis and trace whatever the log holds, laps,
    // samples or neither; otherwise a log without laps gets the heart-rate layout.
    bool lapsLayoutAlways = false;
    // The heart-rate scale runs to zone 5's limit rather than just above the highest sample.
    bool heartRateToZone5 = false;
    // Zone 1's name also without heart-rate values.
    bool lowestZoneNameAlways = false;
    // The laps layout's background and edge whether or not it has heart-rate values.
    bool backgroundWithoutHeartRate = false;
    Colour lapEdge = chartkit::kTransparent;
    // The top of the heart-rate scale: the largest sample below the ceiling, plus the
    // headroom; a zoomed chart's measure axes take the same rule.
    double heartRateHeadroom = 0.05;
    double heartRateCeiling = 10000000;
    // Measure lines as they are, whatever the smoothing switch says, in this width.
    bool rawMeasures = false;
    int measureLineWidth = 1;
    // Layers kept within the plot area.
    bool clipped = false;
    // Laps draw their measures; otherwise the chart is the heart-rate layout whatever the laps.
    bool lapMeasures = true;
    // The debug lines of a chart with lap measures: the last index of set 1's samples, and
    // the line of the heart-rate layout.
    bool logFirstSetSamples = true;
    const char* heartRateLayoutLine = "just hr";
    // A log with neither laps nor samples still gets its frame and marks drawn.
    bool drawnWithoutSeries = false;
    SessionTexts texts = SessionTexts::screen();

    static LapsChartStyle screen() { return {}; }
    // The lap canvas's chart within its view port, after a zoom or a drag there.
    static LapsChartStyle zoomed();
    // The graph report's picture, 800 × 350 whatever the canvas.
    static LapsChartStyle print();
    // The reports' picture (RptLapPic), 1000 × 780, in English.
    static LapsChartStyle report();
    // The heart-rate zones chart on the laps canvas: the bands once and the zone test's times.
    static LapsChartStyle zones();
    // Its second view: the bands, zone limits and a wider test grid with every set.
    static LapsChartStyle zones1();
    // Its print picture, 562 × 260 whatever the canvas.
    static LapsChartStyle zonesPrint();
};

struct SessionChartStyles {
    SetsChartStyle sets = SetsChartStyle::screen();
    LapsChartStyle laps = LapsChartStyle::screen();
};

}  // namespace lanewise::charts
