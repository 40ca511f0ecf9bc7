#pragma once
// Window1.SelectLog: shows the selected log in the main window's tables. The core decides
// (selectLog); this step empties the lap, set and pool tables, redraws the monthly chart,
// blanks the session charts, stores reallog, asks for the session chart of a found log,
// fills the set and pool tables, has the set table's columns fitted and, on every path, ends
// with Savechanges2 and Cancel disabled and hidden.

#include "hub/Window1Steps.h"
#include "logview/SelectedLog.h"

class QWidget;

namespace lanewise {

class ListBox;

namespace logview {

// The main window as the step sees it: the controls it fills or clears and the fitting of
// the set table's columns. A control may be null (a window that is being built or torn
// down); the step then leaves it alone.
class SelectLogWindow {
public:
    virtual ListBox* LapDetails() = 0;  // a ListBoxPopup in the window
    virtual ListBox* SetDetails() = 0;  // a ListBoxPopup: type 99 cells pop up their tag
    virtual ListBox* PoolDetails() = 0;
    virtual QWidget* Savechanges2() = 0;
    virtual QWidget* Cancel() = 0;
    // Fits the set table's columns to its texts.
    virtual void setFinalWidths() = 0;

protected:
    ~SelectLogWindow() = default;
};

// Runs the whole display; the charts are the window's steps. reallog is the window's own
// property: it is 0 from the start and holds the found log's index before Chart runs, since
// the chart reads it.
SelectedLog SelectLog(const SelectLogInputs& inputs, int& reallog, SelectLogWindow& window,
                      Window1Steps& steps);

}  // namespace logview
}  // namespace lanewise
