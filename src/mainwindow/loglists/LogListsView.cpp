/*
 * Freshly computed rows replace the contents of the window's log and summary tables. DrawLogs and
 * FindMax each leave the calculation to an overload without controls, then touch just the controls
 * that are not null.
 */
#include "mainwindow/loglists/LogListsView.h"

#include "platform/widgets/ListBox.h"

#include <QWidget>

namespace lanewise::loglists {

// Replaces rather than appends, so repeated calls do not pile up rows; an empty vector leaves the
// table empty.
void fillList(ListBox& list, const std::vector<QStringList>& rows) {
    list.deleteAllRows();
    for (const QStringList& row : rows) {
        list.addRow(row);
    }
}

void DrawLogs(Store& yeararray, const QString& filterText, const LogListInputs& in,
              const LogListControls& controls) {
    const std::vector<ListRow> rows = DrawLogs(yeararray, filterText, in);
    if (controls.LogDetails) {
        fillList(*controls.LogDetails, rows);
    }
    for (QWidget* button : {controls.SaveChanges, controls.Cancel}) {
        if (button) {
            button->setEnabled(false);
            button->setVisible(false);
        }
    }
}

FindMaxResult FindMax(const Store& yeararray, std::int32_t UserNumber, bool Metric,
                      const QString& Units, const QDate& today, ListBox* Summary) {
    // Units affects just the row texts, so the result is the same with or without a table.
    FindMaxResult result = FindMax(yeararray, UserNumber, Metric, today);
    if (Summary) {
        fillList(*Summary, SummaryRows(result, Units));
    }
    return result;
}

}  // namespace lanewise::loglists
