#include "logview/SelectLogStep.h"

#include "platform/widgets/ListBox.h"
#include "platform/widgets/Shown.h"

#include <QVariant>
#include <QWidget>

namespace lanewise::logview {

namespace {

void fillSetTable(ListBox& table, const SelectedLog& shown, const QStringList& strokes) {
    for (const SetRow& row : shown.setRows) {
        table.addRow(row.texts);
        const int last = table.rowCount() - 1;
        table.setCellType(last, kStrokeColumn, row.strokeCellType);
        if (row.strokeMenu) {
            table.setCellTag(last, kStrokeColumn, QVariant(strokes));
        }
    }
}

void fillPoolTable(ListBox& table, const std::array<QString, 2>& row) {
    table.addRow({});
    table.setCell(0, 0, row[0]);
    table.setCell(0, 1, row[1]);
}

}  // namespace

SelectedLog SelectLog(const SelectLogInputs& inputs, int& reallog, SelectLogWindow& window,
                      Window1Steps& steps) {
    for (ListBox* table : {window.LapDetails(), window.SetDetails(), window.PoolDetails()}) {
        if (table) {
            table->deleteAllRows();
        }
    }
    steps.MonthChart();
    steps.clearcanvas();
    reallog = 0;

    const SelectedLog shown = selectLog(inputs);
    writeDebugLines(shown);
    if (shown.found) {
        reallog = shown.reallog;
        steps.Chart();
        if (ListBox* table = window.SetDetails()) {
            fillSetTable(*table, shown, inputs.s);
        }
        ListBox* pool = window.PoolDetails();
        if (pool && shown.poolRow) {
            fillPoolTable(*pool, *shown.poolRow);
        }
        window.setFinalWidths();
    }

    disableAndHide(window.Savechanges2());
    disableAndHide(window.Cancel());
    return shown;
}

}  // namespace lanewise::logview
