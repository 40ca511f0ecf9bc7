// The texts and looks of the session chart's forms: the canvases, the layer boxes' redraw of
// the sets canvas, and the graph report's pictures.
#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "charts/session/SessionChartOptions.h"

namespace lanewise::charts {

// A fixed text wins and its id is never looked up, which is why those entries can carry an empty
// id. Otherwise the id is resolved on each call, so a stored SessionTexts holds ids rather than
// finished strings.
QString ChartText::text() const {
    return fixed ? QString::fromUtf8(fixed) : languageText(id);
}

SessionTexts SessionTexts::screen() {
    using namespace texts;
    // Entries are matched to Role by position alone: the eleventh, index 10, is
    // DistanceWithCalories. A role added or moved in the enum needs the same change here, in
    // print() and in report(); a short list still compiles and leaves the last roles with an empty
    // id.
    return {{{{ChartSetWord},
              {ChartEfficiency},
              {ChartSpeed},
              {ChartStrokeRate},
              {ChartStrokes},
              {ChartStrokeLength},
              {ChartDistance},
              {ChartDuration},
              {ChartCalories},
              {ChartStrokesSmoothed},
              {ChartDistanceWithCalories},
              {ChartStrokesSmoothed},
              {ChartStrokesAxisSmoothed},
              {ChartSpeedSmoothed},
              {ChartHeartRate},
              {ChartZone1},
              {ChartZone2},
              {ChartZone3},
              {ChartZone4},
              {ChartZone5}}}};
}

SessionTexts SessionTexts::second() {
    using namespace texts;
    // Roles not overridden below, such as the smoothed measures, the heart rate and the zones,
    // keep their screen texts.
    SessionTexts t = screen();
    // The sets are named as on the first view, so a layer box does not rename them.
    t.texts[Efficiency] = {Chart2Efficiency};
    t.texts[Speed] = {Chart2Speed};
    t.texts[StrokeRate] = {Chart2StrokeRate};
    t.texts[Strokes] = {Chart2Strokes};
    t.texts[StrokeLength] = {Chart2StrokeLength};
    t.texts[Distance] = {Chart2Distance};
    t.texts[Duration] = {Chart2Duration};
    t.texts[Calories] = {Chart2Calories};
    t.texts[CaloriesLine] = {Chart2CaloriesLine};
    t.texts[DistanceWithCalories] = {Chart2DistanceWithCalories};
    return t;
}

// Lists every role itself instead of starting from screen(). Several roles share a text: the
// calories line reads as the calories, and the distance beside calories as the plain distance.
SessionTexts SessionTexts::print() {
    using namespace texts;
    return {{{{ChartPrintSetWord},         {ChartPrintEfficiency},    {ChartPrintSpeed},
              {ChartPrintStrokeRate},      {ChartPrintStrokes},       {ChartPrintStrokeLength},
              {ChartPrintDistance},        {ChartPrintDuration},      {ChartPrintCalories},
              {ChartPrintCalories},        {ChartPrintDistance},      {ChartPrintStrokesSmoothed},
              {ChartPrintStrokesSmoothed}, {ChartPrintSpeedSmoothed}, {ChartPrintHeartRate},
              {ChartPrintZone1},           {ChartPrintZone2},         {ChartPrintZone3},
              {ChartPrintZone4},           {ChartPrintZone5}}}};
}

SessionTexts SessionTexts::report() {
    return {{{{{}, "Set"},      {{}, "Efficiency"},    {{}, "Speed"},      {{}, "Stroke Rate"},
              {{}, "Strokes"},  {{}, "Stroke Length"}, {{}, "Distance"},   {{}, "Duration"},
              {{}, "Calories"}, {{}, "Calories"},      {{}, "Distance"},   {{}, "Average Strokes"},
              {{}, "Strokes"},  {{}, "Average Speed"}, {{}, "Heart Rate"}, {{}, "Zone 1"},
              {{}, "Zone 2"},   {{}, "Zone 3"},        {{}, "Zone 4"},     {{}, "Zone 5"}}}};
}

SessionTexts SessionTexts::zoomed() {
    using namespace texts;
    // Distance, duration, calories and the smoothed names stay as on the screen; only the roles
    // assigned below differ.
    SessionTexts t = screen();
    t.texts[SetWord] = {Chart1SetWord};
    t.texts[Zone1] = {Chart1Zone1};
    t.texts[Zone2] = {Chart1Zone2};
    t.texts[Zone3] = {Chart1Zone3};
    t.texts[Zone4] = {Chart1Zone4};
    t.texts[Zone5] = {Chart1Zone5};
    t.texts[HeartRate] = {Chart1HeartRate};
    t.texts[Strokes] = {Chart1Strokes};
    t.texts[Efficiency] = {Chart1Efficiency};
    t.texts[Speed] = {Chart1Speed};
    t.texts[StrokeRate] = {Chart1StrokeRate};
    t.texts[StrokeLength] = {Chart1StrokeLength};
    return t;
}

SessionTexts SessionTexts::zones() {
    // The zones charts name their zones, sets and heart rate alike in every language.
    SessionTexts t = screen();
    // Assigning the pair replaces both the id and the fixed text, so nothing of the screen entry
    // remains.
    t.texts[SetWord] = {{}, "Set"};
    t.texts[HeartRate] = {{}, "Heart Rate"};
    t.texts[Zone1] = {{}, "Zone 1"};
    t.texts[Zone2] = {{}, "Zone 2"};
    t.texts[Zone3] = {{}, "Zone 3"};
    t.texts[Zone4] = {{}, "Zone 4"};
    t.texts[Zone5] = {{}, "Zone 5"};
    return t;
}

SessionTexts SessionTexts::zones1() {
    SessionTexts t = zones();
    t.texts[Zone1] = {{}, "Zone 1 - "};
    t.texts[Zone2] = {{}, "Zone 2 - "};
    t.texts[Zone3] = {{}, "Zone 3 - "};
    t.texts[Zone4] = {{}, "Zone 4 - "};
    t.texts[Zone5] = {{}, "Zone 5 - "};
    return t;
}

SetsChartStyle SetsChartStyle::second() {
    SetsChartStyle s;
    s.colours.calories = 0x00E639;
    s.texts = SessionTexts::second();
    return s;
}

SetsChartStyle SetsChartStyle::print() {
    SetsChartStyle s;
    // A set size makes the picture independent of the canvas. The plot ends at 150 + 480 = 630
    // across and 36 + 274 = 310 down, leaving 170 pixels on the right and 40 below.
    s.size = QSize(800, 350);
    // Room above the plot for the two-line distance title.
    s.plot = QRect(150, 36, 480, 274);
    // The axis offsets have to fit the narrower space beside this plot: the default 165 is more
    // than the 150 pixels to its left.
    s.efficiencyAxis = 118;
    s.speedAxis = 55;
    s.strokeRateAxis = 95;
    s.strokesAxis = 80;
    s.strokeLengthAxis = 110;
    s.caloriesAxis = 40;
    s.titles = Titles::CombinedBars;
    s.texts = SessionTexts::print();
    return s;
}

SetsChartStyle SetsChartStyle::report() {
    SetsChartStyle s;
    s.size = QSize(1000, 780);
    // The default pool margins applied to this size: 1000 - 230 - 227 = 543 wide and 780 - 40 - 20
    // = 720 high.
    s.plot = QRect(230, 40, 543, 720);
    s.durationPlot = QRect(60, 30, 600, 486);
    s.strokeRateAxis = 95;
    s.texts = SessionTexts::report();
    return s;
}

LapsChartStyle LapsChartStyle::print() {
    LapsChartStyle s;
    s.size = QSize(800, 350);
    // Spans the same columns as the plot of the printed sets chart and ends at the same height, 10
    // + 300 = 310.
    s.plot = QRect(150, 10, 480, 300);
    s.heartRateOnly = QRect(130, 10, 670, 300);
    s.strokesAxis = 50;
    s.strokeRateAxis = 42;
    s.efficiencyAxis = 80;
    s.strokeLengthAxis = 90;
    s.zoneBands = ZoneBands::GreyPerSet;
    s.zoneNamesAlways = true;
    s.greyPlotWithoutBands = false;
    s.titles = false;
    s.heartRateOnlyTitleAlignment = chartkit::kLeft;
    s.borderWithoutHeartRate = false;
    s.texts = SessionTexts::print();
    return s;
}

LapsChartStyle LapsChartStyle::report() {
    LapsChartStyle s;
    s.size = QSize(1000, 780);
    // The same rectangle as the report's sets plot, so the two pictures line up.
    s.plot = QRect(230, 40, 543, 720);
    s.zoneBands = ZoneBands::GreyPerSet;
    s.zoneNamesAlways = true;
    s.lowestZoneNameAlways = true;
    s.greyPlotWithoutBands = false;
    // A log without laps keeps the laps layout here, so no heartRateOnly rectangle is set.
    s.lapsLayoutAlways = true;
    s.heartRateToZone5 = true;
    s.logFirstSetSamples = false;
    s.texts = SessionTexts::report();
    return s;
}

LapsChartStyle LapsChartStyle::zoomed() {
    LapsChartStyle s;
    // Gives zone 1 the same leading byte as the other four bands.
    s.zoneBand[0] = 0xCC001EFF;
    s.backgroundWithoutHeartRate = true;
    s.lapEdge = 0xFFFFFF;
    s.heartRateHeadroom = 0.10;
    // Samples of 100000 or more do not count towards the top of the scale.
    s.heartRateCeiling = 100000;
    s.rawMeasures = true;
    s.measureLineWidth = 3;
    // A zoomed view covers part of the log, so lines can run past its edges; clipping keeps them
    // off the axes and labels.
    s.clipped = true;
    s.logFirstSetSamples = false;
    s.heartRateLayoutLine = "chart drawing just hr";
    s.texts = SessionTexts::zoomed();
    return s;
}

LapsChartStyle LapsChartStyle::zones() {
    LapsChartStyle s;
    s.zoneBands = ZoneBands::ColouredAlways;
    // A local array, because an array member cannot be assigned a braced list after construction.
    const Colour bands[5] = {0xCC001EFF, 0xCC15C238, 0xCCFFF700, 0xCCFF9966, 0xCCFF2A00};
    for (int z = 0; z < 5; ++z) {
        s.zoneBand[z] = bands[z];
        s.zoneText[z] = 0x55777777;
        // Zone 1's label line is white; the others draw none.
        s.zoneLabelLine[z] = z == 0 ? 0xFFFFFF : 0xFFFFFFFF;
    }
    s.blankZoneMarkWithoutValues = true;
    s.logZoneLabels = true;
    s.greyPlotWithoutBands = false;
    s.markLineWidth = 1;
    // Five 40-second intervals 20 seconds apart, and the end of the test at six minutes.
    s.timeMarks = {{20, true},  {60, false},  {80, true},  {120, false}, {140, true}, {180, false},
                   {200, true}, {240, false}, {260, true}, {300, false}, {360, false}};
    s.timeMarkColour = 0x777777;
    // Forces the heart-rate layout even for a log with laps.
    s.lapMeasures = false;
    s.texts = SessionTexts::zones();
    return s;
}

LapsChartStyle LapsChartStyle::zones1() {
    LapsChartStyle s = zones();
    s.zoneBands = ZoneBands::ColouredPerSet;
    for (Colour& text : s.zoneText) {
        text = 0x55AAAAAA;
    }
    // Belongs with the zone names of SessionTexts::zones1(), whose trailing dash expects a limit
    // after it.
    s.zoneNamesWithLimits = true;
    s.logZoneLabels = false;
    s.setMarkOnTop = false;
    // Replaces the inherited marks with five 60-second intervals 30 seconds apart, each from a
    // dashed mark to a solid one (30 to 90, 120 to 180), and a last mark at 510.
    s.timeMarks = {{30, true},  {90, false},  {120, true}, {180, false}, {210, true}, {270, false},
                   {300, true}, {360, false}, {390, true}, {450, false}, {510, false}};
    s.timeMarkColour = 0xAAAAAA;
    s.timeMarksPerSet = true;
    s.drawnWithoutSeries = true;
    s.texts = SessionTexts::zones1();
    return s;
}

LapsChartStyle LapsChartStyle::zonesPrint() {
    // Builds on zones(), not zones1(), so bands and time marks are drawn once and zone names carry
    // no limits.
    LapsChartStyle s = zones();
    s.size = QSize(562, 260);
    s.heartRateOnly = QRect(30, 20, 497, 218);
    // The picture's own height less 60, 260 - 60 = 200. Left at 0, the label size would follow the
    // lap canvas, for example 340 for one 400 pixels high.
    s.zoneLabelDivisor = 200;
    for (Colour& line : s.zoneLabelLine) {
        line = 0xFFFFFFFF;
    }
    s.heartRateOnlyTitleAlignment = chartkit::kTopCenter;
    return s;
}

}  // namespace lanewise::charts
