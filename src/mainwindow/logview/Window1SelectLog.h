#pragma once
// Window1.SelectLog on the main window's own state and controls: the selection, the store
// and the settings from Window1State, the swim-type filter's text and the tables from
// Window1Controls, the texts from the running program's language table. Window1::SelectLog
// calls this with its chart methods:
//
//   logview::SelectLog(state, controls, {[this] { MonthChart(); }, [this] { clearcanvas(); },
//                                        [this] { Chart(); }});

#include "mainwindow/logview/SelectLogStep.h"

namespace lanewise {

struct Window1State;
class Window1Controls;

namespace logview {

// The inputs of the display from the window's state and the filter's text (language texts
// not yet taken).
SelectLogInputs inputsOf(const Window1State& state, const QString& filterText);

// The whole display. Where hooks.setFinalWidths is empty, the set table's columns are fitted
// by the controls' own setFinalWidths.
SelectedLog SelectLog(Window1State& state, Window1Controls& controls, SelectLogHooks hooks);

}  // namespace logview
}  // namespace lanewise
