#pragma once
// The chart canvases' mouse beside the zoom: a press on the progress or technique chart
// shows the day of the point under it, a press on a month bar moves the calendar to that
// month, a press on a set's mark selects the set's row, and a move over a chart keeps the
// pointer for the chart's hover tip and restarts its timer. Each chart's own hot spots say
// what lies under the pointer: a day chart's x is its day in day seconds, a bar or set
// chart's x its category's index.

#include "charts/ChartTabs.h"
#include "charts/zoom/ZoomCanvas.h"
#include "hub/Window1Steps.h"
#include "model/Store.h"
#include "platform/chartkit/ImageMap.h"

#include <QDate>
#include <QDateTime>
#include <optional>

namespace lanewise::charts {

// The log panel's tab of the set table.
inline constexpr int kSetDetailsTab = 2;

// The main window's properties the charts' mouse reads and writes.
struct ChartMouseState {
    const Store& yeararray;
    QDateTime& drawlogdate;
    int& Year;
    const int& reallog;
    const int& UserNumber;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerProg;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerTech;
    const chartkit::ImageMapText& ImageMapStringTech;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerLog;
    std::optional<chartkit::ImageMapHandler>& mImageMapHandlerTotal;
    int& HoverXProg;
    int& HoverYProg;
    int& HoverXTech;
    int& HoverYTech;
    int& HoverXLog;
    int& HoverYLog;
    int& HoverXTotal;
    int& HoverYTotal;
    int& HoverXLap;
    int& HoverYLap;
    const bool& ProgChartIsZoomed;
    const bool& TechChartIsZoomed;
    const bool& LapChartIsZoomed;
};

enum class HoverTimer { Prog, Tech, Log, Totals, Laps };

// The main window as the charts' mouse sees it: the zoomable canvases' controls and these.
class ChartMouseWindow : public ZoomCanvasWindow {
public:
    // Graphs: the tab shown.
    virtual int graphsTab() = 0;
    virtual void setGraphsTab(int tab) = 0;
    virtual void setLogPanelTab(int tab) = 0;
    // CalenderScrollBar: the month the calendar shows.
    virtual void setScrollValue(int month) = 0;
    virtual void refreshCalender(bool eraseBackground) = 0;
    virtual void refreshLogDetails() = 0;
    // SetDetails: its rows, and one row as the only one selected.
    virtual int setRowCount() = 0;
    virtual void selectOnlySetRow(int row) = 0;
    // Enables the chart's hover timer and starts its period anew.
    virtual void restartHoverTimer(HoverTimer timer) = 0;
    // The clock whose time of day a picked day takes.
    virtual QDateTime now() = 0;

protected:
    ~ChartMouseWindow() = default;
};

struct ChartMouse {
    ChartMouseState state;
    ChartMouseWindow& window;
    Window1Steps& steps;
};

// Whether the user has a swim for a day pick to show: a pool swim ("Swim", "SwimHR") that is
// not deleted, in the years from 1990 on, or in any year when the user has no log from 1990
// on that is not deleted. False when the store holds no year from 1990 on.
bool hasSwimToPick(const Store& store, int user);
// The day of the point under (x, y) on a day chart, from its x; none without a point there
// or for a day outside the store's years.
std::optional<QDate> dayAt(chartkit::ImageMapHandler& map, int x, int y);
// The category index of the bar or mark under (x, y); none without one there.
std::optional<int> categoryAt(chartkit::ImageMapHandler& map, int x, int y);

// The progress chart's pick: a press on a day's point shows that day (calendar month and
// year, the selected log at the same place, the log list) and the Sets tab; a press beside
// the points does nothing.
void pickProgressDay(ChartMouse& m, int x, int y);
// The technique chart's pick: as the progress chart's, but a press beside the points shows
// the shown day's displays and the Sets tab again.
void pickTechniqueDay(ChartMouse& m, int x, int y);

// The sets chart's press on a set's mark, at the pointer the last move kept: the set's row
// becomes the only one selected, on the log panel's Sets tab. Always false.
bool LogGraph_MouseDown(ChartMouse& m);
// The monthly chart's press on a bar, at the pointer the last move kept: the calendar shows
// the bar's month. Always false.
bool TotalsGraph_MouseDown(ChartMouse& m);

// The moves: on the chart's own tab each keeps the pointer and restarts the chart's hover
// timer (the laps chart for a SwimHR log of the user shown, the monthly chart for a year
// holding a log of the user); the zoomable canvases also show the cursor of their mode.
void ProgressGraph_MouseMove(ChartMouse& m, int x, int y);
void TechniqueGraph_MouseMove(ChartMouse& m, int x, int y);
void LapGraph_MouseMove(ChartMouse& m, int x, int y);
void LogGraph_MouseMove(ChartMouse& m, int x, int y);
void TotalsGraph_MouseMove(ChartMouse& m, int x, int y);

}  // namespace lanewise::charts
