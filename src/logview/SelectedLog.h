#pragma once
// What the main window shows for the selected log: which of the day's logs it is (reallog),
// the set table's rows, the pool details row and the debug lines of the search. Built from
// explicit inputs so that it can be worked out and checked without a window; the window's
// SelectLog step only empties its tables, applies this and calls the chart hooks.

#include "logtext/LogFilter.h"
#include "logtext/SetRows.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace lanewise::logview {

struct SelectLogInputs {
    const Store* yeararray = nullptr;
    QDate drawlogdate;
    int logselected = 0;
    int UserNumber = 1;
    bool Metric = true;
    QStringList s;              // the stroke-name list
    int StrokeType = 1;         // index of the default stroke in s
    QString filterText;         // the text of SwimTypeFilter
    QStringList filterItems;    // language texts (1, 38, 0, 0..5)
    QString poolLengthCaption;  // language text (1, 43, 21, 0)
};

// Fills the two language-table inputs from the running program's table.
void takeLanguageTexts(SelectLogInputs& inputs);

struct SelectedLog {
    std::optional<logfilter::Key> key;  // nullopt: the filter text matched nothing
    bool found = false;
    int reallog = 0;  // the shown log's index in the day's logentry; 0 when none is found
    std::optional<LogPlace> place;
    logfilter::RowForm form = logfilter::RowForm::None;
    std::vector<SetRow> setRows;
    std::optional<std::array<QString, 2>> poolRow;  // present exactly when found
    QStringList debugLines;  // in the order they are written; not shown to the user
};

// Never reads past the store: a date outside the store's years, a missing year or day, a
// logselected that names no counted log, a log without sets or with gaps in them all give a
// result that shows nothing or an empty row, never a failure.
SelectedLog selectLog(const SelectLogInputs& in);

// Writes the debug lines to the program's debug log.
void writeDebugLines(const SelectedLog& shown);

}  // namespace lanewise::logview
