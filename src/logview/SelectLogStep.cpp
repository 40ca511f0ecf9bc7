#include "logview/SelectLogStep.h"

#include "platform/widgets/ListBox.h"
#include "platform/widgets/Shown.h"

#include <QVariant>
#include <QWidget>
#include <cstddef>
#include <memory>
#include <vector>

namespace lanewise::logview {

namespace {

void fillSetTable(ListBox& table, const SelectedLog& shown, const QStringList& strokes) {
    // The rows are given at once, each row's texts made as it is shown: a row added alone
    // makes a cell of every column and lays the table out again. Only the stroke cells, whose
    // type and menu each row sets, have cells of their own from the start.
    const auto rows = std::make_shared<const std::vector<SetRow>>(shown.setRows);
    table.setRows(static_cast<int>(rows->size()),
                  [rows](int k) { return (*rows)[static_cast<std::size_t>(k)].texts; });
    for (int k = 0; k < static_cast<int>(rows->size()); ++k) {
        const SetRow& row = (*rows)[static_cast<std::size_t>(k)];
        table.setCellType(k, kStrokeColumn, row.strokeCellType);
        if (row.strokeMenu) {
            table.setCellTag(k, kStrokeColumn, QVariant(strokes));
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
