/*
 * Binds the display step to the main window: state and filter text become the inputs, language
 * texts are added, and the step then runs on the window's own tables.
 */
#include "mainwindow/logview/Window1SelectLog.h"

#include "mainwindow/hub/Window1State.h"
#include "mainwindow/layout/Window1Controls.h"
#include "platform/widgets/ListBoxPopup.h"

#include <QComboBox>
#include <QPushButton>

namespace lanewise::logview {

SelectLogInputs inputsOf(const Window1State& state, const QString& filterText) {
    SelectLogInputs in;
    // Only the address is stored, so the state must outlive the returned inputs.
    in.yeararray = &state.yeararray;
    in.drawlogdate = state.drawlogdate.date();
    in.logselected = state.logselected;
    in.UserNumber = state.UserNumber;
    in.Metric = state.Metric;
    in.s = state.s;
    in.StrokeType = state.StrokeType;
    in.filterText = filterText;
    return in;
}

SelectedLog SelectLog(Window1State& state, Window1Controls& controls, SelectLogHooks hooks) {
    SelectLogInputs in = inputsOf(
        state, controls.SwimTypeFilter ? controls.SwimTypeFilter->currentText() : QString());
    takeLanguageTexts(in);
    // hooks is this function's own copy, so filling the gap leaves the caller's object unchanged.
    if (!hooks.setFinalWidths) {
        hooks.setFinalWidths = [&controls] { controls.setFinalWidths(); };
    }
    const SelectLogControls tables{controls.LapDetails, controls.SetDetails, controls.PoolDetails,
                                   controls.Savechanges2, controls.Cancel};
    // reallog goes in by reference, so the Chart hook already sees the new index in the state.
    return SelectLog(in, state.reallog, tables, hooks);
}

}  // namespace lanewise::logview
