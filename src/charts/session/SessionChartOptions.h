#pragma once
// What the session chart reads of the main window (the layer boxes, the smoothing switch,
// canvas and screen sizes, units, zone limits) and how it looks (its style record). The
// chart's variants are styles of the same builders.

#include "platform/chartkit/ChartConstants.h"

#include <QDate>
#include <QSize>
#include <QString>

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

// Space left around a plot area: left and top are where it starts, right and bottom what it
// leaves of the canvas.
struct PlotMargins {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct SetsChartStyle {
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

    static SetsChartStyle screen() { return {}; }
};

struct LapsChartStyle {
    PlotMargins lapPlot{198, 40, 172, 20};
    PlotMargins heartRatePlot{65, 30, 25, 30};
    MeasureColours colours;
    Colour greyPlot = 0xAAB8B8B8;
    Colour background = 0xFFFFFF;
    Colour border = 0x828790;
    Colour grid = 0xC0C0C0;
    Colour zoneBand[5] = {0xEE001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
    Colour zoneText[5] = {0xFFFFFF, 0x80CDCDCD, 0xFFFFFF, 0x80CDCDCD, 0xFFFFFF};
    Colour zoneLabelLine = 0xFFFFFF;
    Colour restBand = 0x80FF9966;
    Colour setMark = 0x333399;
    Colour restMark = 0xD04040;
    int markLineWidth = 2;
    double markTextSize = 8;
    double titleSize = 8;
    int symbolSize = 8;
    int strokesAxis = 63;
    int strokeRateAxis = 42;
    int efficiencyAxis = 110;
    int strokeLengthAxis = 113;

    static LapsChartStyle screen() { return {}; }
};

struct SessionChartStyles {
    SetsChartStyle sets = SetsChartStyle::screen();
    LapsChartStyle laps = LapsChartStyle::screen();
};

}  // namespace lanewise::charts
