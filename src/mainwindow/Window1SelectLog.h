#pragma once
// Window1.SelectLog on the main window's own state and controls: the selection, the store
// and the settings from Window1State, the swim-type filter's text and the tables from
// Window1Controls, the texts from the running program's language table, the charts from the
// window's steps.

#include "logview/SelectLogStep.h"

namespace lanewise {

struct Window1State;
class Window1Controls;

namespace logview {

// The inputs of the display from the window's state and the filter's text (language texts
// not yet taken).
SelectLogInputs inputsOf(const Window1State& state, const QString& filterText);

// The whole display; the set table's columns are fitted by the controls' own setFinalWidths.
SelectedLog SelectLog(Window1State& state, Window1Controls& controls, Window1Steps& steps);

}  // namespace logview
}  // namespace lanewise
