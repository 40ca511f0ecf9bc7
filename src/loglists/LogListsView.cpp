#include "loglists/LogListsView.h"

#include "platform/widgets/ListBox.h"

#include <QWidget>

namespace lanewise::loglists {

void fillList(ListBox& list, const std::vector<QStringList>& rows) {
    list.deleteAllRows();
    for (const QStringList& row : rows) {
        list.addRow(row);
    }
}

void DrawLogs(Store& yeararray, const QString& filterText, const LogListInputs& in,
              LogListWindow& window) {
    const std::vector<ListRow> rows = DrawLogs(yeararray, filterText, in);
    if (ListBox* list = window.LogDetails()) {
        fillList(*list, rows);
        // A new list, shown from its first row: the last list's offset would open it on
        // another log than the one the charts and the set table show.
        list->scrollToTop();
    }
    for (QWidget* button : {window.SaveChanges(), window.Cancel()}) {
        if (button) {
            button->setEnabled(false);
            button->setVisible(false);
        }
    }
}

FindMaxResult FindMax(const Store& yeararray, std::int32_t UserNumber, bool Metric,
                      const QString& Units, const QDate& today, LogListWindow& window) {
    FindMaxResult result = FindMax(yeararray, UserNumber, Metric, today);
    if (ListBox* summary = window.Summary()) {
        fillList(*summary, SummaryRows(result, Units));
    }
    return result;
}

}  // namespace lanewise::loglists
