#pragma once
// The chart tab switch: which of the option controls below the chart tabs a tab can use.
// A change of tab cancels the pending tips of the sets, progress and laps charts and
// enables that tab's controls; it ticks, selects, shows and redraws nothing.

#include "charts/ChartTabs.h"
#include "model/Store.h"

#include <QDateTime>
#include <optional>

namespace lanewise::charts {

// The enabled state of each shared option control on a tab.
struct ChartTabControls {
    bool Distance3 = false;
    bool Duration3 = false;
    bool Calories3 = false;
    bool Stroke3 = false;
    bool Speed3 = false;
    bool Efficiency3 = false;
    bool StrokeR3 = false;
    bool StrokeL3 = false;
    bool GroupBox2 = false;  // the stroke filter
    bool GroupBox3 = false;  // the smoothing switch
    // Both zoom buttons; nullopt leaves them as they are.
    std::optional<bool> zoomButtons;
    bool operator==(const ChartTabControls&) const = default;
};

// The controls of a tab. On the Laps tab the zoom buttons follow the log the lap chart shows:
// on for a heart-rate swim, on or off for a heart-rate stopwatch log as its first set has
// samples or not, left as they are for a log without heart rate, for no log and for a log
// without a first set, which the zoomed lap chart cannot draw.
ChartTabControls chartTabControls(int tab, const Log* lapsLog);

// The main window's properties the switch reads.
struct ChartTabState {
    const Store& yeararray;
    const QDateTime& drawlogdate;
    const int& reallog;
};

// The main window as the switch sees it.
class ChartTabWindow {
public:
    virtual int graphsTab() = 0;
    // The rows of the log list: none means no log of the day is shown.
    virtual int logListRows() = 0;
    // Disables HoverTimerLog, HoverTimerProg and HoverTimerLaps.
    virtual void stopHoverTimers() = 0;
    virtual void setOptionControls(const ChartTabControls& controls) = 0;

protected:
    ~ChartTabWindow() = default;
};

// The log the Laps tab shows: the one at reallog of the shown day, while the log list has
// rows; nullptr otherwise.
const Log* lapsTabLog(const ChartTabState& state, int logListRows);

void Graphs_Change(const ChartTabState& state, ChartTabWindow& window);

}  // namespace lanewise::charts
