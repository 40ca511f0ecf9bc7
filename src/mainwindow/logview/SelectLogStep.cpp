/*
 * Carries out one log selection on the window's controls in a fixed order: empty the tables, reset
 * the charts and the index, look the log up, then fill and draw if it was found. The lookup itself
 * is left to selectLog, whose result both drives the filling and goes back to the caller.
 */
#include "mainwindow/logview/SelectLogStep.h"

#include "platform/widgets/ListBox.h"

#include <QVariant>
#include <QWidget>

namespace lanewise::logview {

namespace {

void call(const std::function<void()>& hook) {
    if (hook) {
        hook();
    }
}

void fillSetTable(ListBox& table, const SelectedLog& shown, const QStringList& strokes) {
    for (const SetRow& row : shown.setRows) {
        table.addRow(row.texts);
        // The row just added is the last one, so after the third addRow its index is 2.
        const int last = table.rowCount() - 1;
        table.setCellType(last, kStrokeColumn, row.strokeCellType);
        if (row.strokeMenu) {
            table.setCellTag(last, kStrokeColumn, QVariant(strokes));
        }
    }
}

void fillPoolTable(ListBox& table, const std::array<QString, 2>& row) {
    // The blank row gives the two setCell calls a row to write to. Index 0 is the new row only
    // because SelectLog emptied the table beforehand.
    table.addRow({});
    table.setCell(0, 0, row[0]);
    table.setCell(0, 1, row[1]);
}

void disableAndHide(QWidget* button) {
    if (button) {
        button->setEnabled(false);
        button->setVisible(false);
    }
}

}  // namespace

SelectedLog SelectLog(const SelectLogInputs& inputs, int& reallog,
                      const SelectLogControls& controls, const SelectLogHooks& hooks) {
    if (controls.LapDetails) {
        controls.LapDetails->deleteAllRows();
    }
    if (controls.SetDetails) {
        controls.SetDetails->deleteAllRows();
    }
    if (controls.PoolDetails) {
        controls.PoolDetails->deleteAllRows();
    }
    call(hooks.MonthChart);
    call(hooks.clearcanvas);
    // When no log is found this 0 stays, so the caller must test found to tell that from a log at
    // index 0.
    reallog = 0;

    const SelectedLog shown = selectLog(inputs);
    writeDebugLines(shown);
    if (shown.found) {
        reallog = shown.reallog;
        call(hooks.Chart);
        if (controls.SetDetails) {
            fillSetTable(*controls.SetDetails, shown, inputs.s);
        }
        if (controls.PoolDetails && shown.poolRow) {
            fillPoolTable(*controls.PoolDetails, *shown.poolRow);
        }
        // Runs after the set rows are in, because the fitting measures the texts the table holds.
        call(hooks.setFinalWidths);
    }

    disableAndHide(controls.Savechanges2);
    disableAndHide(controls.Cancel);
    return shown;
}

}  // namespace lanewise::logview
