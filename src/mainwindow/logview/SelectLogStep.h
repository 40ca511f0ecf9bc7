#pragma once
// Window1.SelectLog: shows the selected log in the main window's tables. The core decides
// (selectLog); this step empties the lap, set and pool tables, redraws the monthly chart,
// blanks the session charts, stores reallog, asks for the session chart of a found log,
// fills the set and pool tables, has the set table's columns fitted and, on every path, ends
// with Savechanges2 and Cancel disabled and hidden.

#include "mainwindow/logview/SelectedLog.h"

#include <functional>

class QWidget;

namespace lanewise {

class ListBox;

namespace logview {

// The main window's controls that the step fills or clears. Any may be null (a window that
// is being built or torn down); the step then leaves that control alone.
struct SelectLogControls {
    ListBox* LapDetails = nullptr;  // a ListBoxPopup in the window
    ListBox* SetDetails = nullptr;  // a ListBoxPopup: type 99 cells pop up their tag
    ListBox* PoolDetails = nullptr;
    QWidget* Savechanges2 = nullptr;
    QWidget* Cancel = nullptr;
};

// The main window's methods that the step calls; the charts and the column fitting belong
// to other parts of the window. An empty hook is skipped.
struct SelectLogHooks {
    std::function<void()> MonthChart;      // the monthly totals chart of the shown year
    std::function<void()> clearcanvas;     // blanks the session and lap chart canvases
    std::function<void()> Chart;           // the session chart of the log at reallog
    std::function<void()> setFinalWidths;  // fits the set table's columns to its texts
};

// Runs the whole display. reallog is the window's own property: it is 0 from the start and
// holds the found log's index before Chart runs, since the chart reads it.
SelectedLog SelectLog(const SelectLogInputs& inputs, int& reallog,
                      const SelectLogControls& controls, const SelectLogHooks& hooks);

}  // namespace logview
}  // namespace lanewise
