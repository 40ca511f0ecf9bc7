#pragma once
// The main window's log list and summary steps. The rows come from core; these put them
// into LogDetails and Summary and hide the edit buttons.

#include "loglists/SummaryTotals.h"
#include "logtext/LogListRows.h"

#include <QStringList>
#include <vector>

class QWidget;

namespace lanewise {

class ListBox;

namespace loglists {

// The main window as the log list and summary steps see it: the controls they fill or hide.
// Any may be null (a window that is being built or torn down); the step then leaves it alone.
class LogListWindow {
public:
    virtual ListBox* LogDetails() = 0;
    virtual QWidget* SaveChanges() = 0;
    virtual QWidget* Cancel() = 0;
    virtual ListBox* Summary() = 0;

protected:
    ~LogListWindow() = default;
};

// Empties the list, then appends the rows in order.
void fillList(ListBox& list, const std::vector<QStringList>& rows);

// Window1.DrawLogs: refills LogDetails through the painter of the filter's text (no painter,
// no rows), then disables and hides SaveChanges and Cancel, also while an edit is pending.
// The selection is left as it was.
void DrawLogs(Store& yeararray, const QString& filterText, const LogListInputs& in,
              LogListWindow& window);

// Window1.FindMax: recomputes the current user's summary and refills Summary. The result's
// totals are what the window keeps.
FindMaxResult FindMax(const Store& yeararray, std::int32_t UserNumber, bool Metric,
                      const QString& Units, const QDate& today, LogListWindow& window);

}  // namespace loglists
}  // namespace lanewise
