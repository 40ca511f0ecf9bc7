/*
 * Picks the five cells that the export needs out of the flat row list, in which each log takes up
 * a block of kRowsPerLog rows. The overload with a Store builds the rows first and passes them to
 * the other one. When the list is not metric, it builds a second, metric list just for the speed.
 */
#include "export/workout/LogListCells.h"

namespace lanewise::workout {

namespace {

std::optional<QString> cell(const std::vector<loglists::ListRow>& rows, int block, int row) {
    // A negative block wraps round to a huge number here, which is harmless: the test below
    // rejects it before any row is read.
    const std::size_t index = static_cast<std::size_t>(block) * loglists::kRowsPerLog + row;
    if (block < 0 || index >= rows.size() || rows[index].size() < 2) {
        return std::nullopt;
    }
    return rows[index][1];
}

}  // namespace

std::optional<LogListCells> logListCells(const std::vector<loglists::ListRow>& rows,
                                         const std::vector<loglists::ListRow>& metreRows,
                                         int logselected) {
    const auto time = cell(rows, logselected, 1);
    const auto distance = cell(rows, logselected, 4);
    const auto strokeRate = cell(rows, logselected, 6);
    const auto speed = cell(metreRows, logselected, 7);
    const auto efficiency = cell(rows, logselected, 8);
    // All or nothing: a single missing cell means no result.
    if (!time || !distance || !strokeRate || !speed || !efficiency) {
        return std::nullopt;
    }
    return LogListCells{*time, *distance, *strokeRate, *speed, *efficiency};
}

std::optional<LogListCells> logListCells(const Store& store, logfilter::Key key,
                                         const loglists::LogListInputs& inputs, int logselected) {
    const std::vector<loglists::ListRow> rows = loglists::logListRows(store, key, inputs);
    if (inputs.Metric) {
        return logListCells(rows, rows, logselected);
    }
    loglists::LogListInputs metres = inputs;
    metres.Metric = true;
    metres.Units = QStringLiteral("m");
    return logListCells(rows, loglists::logListRows(store, key, metres), logselected);
}

}  // namespace lanewise::workout
