#pragma once
// What the export of the selected log takes from the log list rather than from the sets: its
// start time, and whether the list shows a distance and each average at all.

#include "logtext/LogFilter.h"
#include "logtext/LogListRows.h"
#include "model/Store.h"

#include <QString>
#include <optional>
#include <vector>

namespace lanewise::workout {

// Column 1 of rows of the selected log's block in LogDetails.
struct LogListCells {
    QString time;        // row 1: the start time as listed
    QString distance;    // row 4: tested for "N/A" only
    QString strokeRate;  // row 6
    QString speed;       // row 7, seconds per 100 metres (the document says meters)
    QString efficiency;  // row 8
};

// The cells of block logselected of the rows; nullopt when the rows hold no such block.
// metreRows are the same list measured in metres, the source of the speed; with Metric on
// they are the rows themselves.
std::optional<LogListCells> logListCells(const std::vector<loglists::ListRow>& rows,
                                         const std::vector<loglists::ListRow>& metreRows,
                                         int logselected);

// The cells of the selected log as the list shows them under a filter key.
std::optional<LogListCells> logListCells(const Store& store, logfilter::Key key,
                                         const loglists::LogListInputs& inputs, int logselected);

}  // namespace lanewise::workout
