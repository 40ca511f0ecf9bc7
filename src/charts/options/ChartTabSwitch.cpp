/*
 * Works out which option controls a chart tab enables and hands them to the window in one call.
 * Graphs_Change stops the hover timers first, then looks up a log only for the Laps tab; the
 * functions it calls for the log and the controls change nothing themselves.
 */
#include "charts/options/ChartTabSwitch.h"

#include "model/LogKinds.h"
#include "platform/DebugLog.h"

namespace lanewise::charts {

namespace {

std::optional<bool> lapsZoomButtons(const Log* log) {
    // Without a first set the lap chart cannot be drawn zoomed: nothing says whether it can.
    const Set* first = log && isHeartRateLog(*log) ? log->set(1) : nullptr;
    if (!first) {
        return std::nullopt;
    }
    // A first set exists only if log is not null, so log can be dereferenced here. A SwimHR log
    // passes without its samples being looked at.
    return hasKind(*log, LogKind::SwimHR) || !first->HeartRate.empty();
}

}  // namespace

ChartTabControls chartTabControls(int tab, const Log* lapsLog) {
    ChartTabControls c;
    // The Sets tab is in both groups. A tab number outside the five turns everything off, zoom
    // buttons included.
    const bool volume = tab == kProgressTab || tab == kTotalsTab || tab == kSetsTab;
    const bool technique = tab == kTechniqueTab || tab == kSetsTab || tab == kLapsTab;
    c.Distance3 = c.Duration3 = c.Calories3 = volume;
    c.Stroke3 = c.Speed3 = c.Efficiency3 = c.StrokeR3 = c.StrokeL3 = technique;
    c.GroupBox2 = tab == kProgressTab || tab == kTechniqueTab;
    c.GroupBox3 = tab == kProgressTab || tab == kTechniqueTab || tab == kLapsTab;
    if (tab == kLapsTab) {
        c.zoomButtons = lapsZoomButtons(lapsLog);
    } else {
        c.zoomButtons = tab == kProgressTab || tab == kTechniqueTab;
    }
    return c;
}

const Log* lapsTabLog(const ChartTabState& state, int logListRows) {
    // An empty list gives no log even if the date and reallog still point at one.
    if (logListRows <= 0 || !state.drawlogdate.isValid()) {
        return nullptr;
    }
    const Day* day = state.yeararray.day(state.drawlogdate.date());
    return day ? day->log(state.reallog) : nullptr;
}

void Graphs_Change(const ChartTabState& state, ChartTabWindow& window) {
    window.stopHoverTimers();
    const int tab = window.graphsTab();
    if (tab == kProgressTab) {
        qCDebug(lcLanewise) << "changing to progress";
    }
    const Log* log = tab == kLapsTab ? lapsTabLog(state, window.logListRows()) : nullptr;
    window.setOptionControls(chartTabControls(tab, log));
}

}  // namespace lanewise::charts
