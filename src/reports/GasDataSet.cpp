/*
 * Serves the report engine one record per row of the set table and looks values up by column name.
 * Run puts the record index at the first row, Eof tells whether a row is left and NextRecord moves
 * on, so Eof has to be asked before fields are read. Values of the log and the pool do not depend
 * on the index.
 */
#include "reports/GasDataSet.h"

#include "platform/DebugLog.h"

#include <array>

namespace lanewise::reports {

namespace {

enum class Table { Log, Pool, Set };

struct Column {
    const char* name;
    Table table;
    // The row offset in the log's block, or the column of the set or pool table.
    int place;
};

// The names in the order they are compared.
constexpr std::array<Column, 24> kColumns{{
    {"Date", Table::Log, 0},        {"Time", Table::Log, 1},     {"Pool", Table::Pool, 1},
    {"Duration", Table::Log, 2},    {"Calories", Table::Log, 5}, {"Lengths", Table::Log, 3},
    {"Distance", Table::Log, 4},    {"Set", Table::Set, 0},      {"Strokes", Table::Set, 4},
    {"SetDuration", Table::Set, 1}, {"Speed", Table::Set, 5},    {"Efficiency", Table::Set, 6},
    {"Rate", Table::Set, 7},        {"Rest", Table::Log, 10},    {"StrokeLength", Table::Set, 8},
    {"Type", Table::Set, 10},       {"Feel", Table::Set, 9},     {"Comment", Table::Set, 11},
    {"SetDistance", Table::Set, 3}, {"SetLaps", Table::Set, 2},  {"StrokeR", Table::Log, 6},
    {"AvSpeed", Table::Log, 7},     {"AvEff", Table::Log, 8},    {"StrokeL", Table::Log, 9},
}};

constexpr int kBlockRows = 14;

}  // namespace

void GasDataSet::Run() {
    if (tables_.ReportType() == 1) {
        mCurrentRecord = 0;
    }
}

// The result is always false; the end of the data is told by Eof alone.
bool GasDataSet::NextRecord() {
    ++mCurrentRecord;
    return false;
}

bool GasDataSet::Eof() {
    if (tables_.ReportType() != 1) {
        return true;
    }
    // With 3 set rows, records 0 to 2 pass and 3 ends the run; an empty table ends it at once,
    // since -1 < 0.
    if (tables_.setDetailsRowCount() - 1 < mCurrentRecord) {
        qCDebug(lcLanewise) << "EOF";
        return true;
    }
    return false;
}

QVariant GasDataSet::Field(const QString& name) {
    for (const Column& column : kColumns) {
        if (name != QLatin1String(column.name)) {
            continue;
        }
        switch (column.table) {
            case Table::Log:
                // Log values stand one per row in column 1: with log 2 selected, "Rest" is read
                // from row 2 * 14 + 10 = 38.
                return tables_.logDetailsCell(tables_.logselected() * kBlockRows + column.place, 1);
            case Table::Pool:
                return tables_.poolDetailsCell(0, column.place);
            case Table::Set:
                return tables_.setDetailsCell(mCurrentRecord, column.place);
        }
    }
    // A name outside kColumns gives this text, and the match is case-sensitive.
    return QStringLiteral("Default");
}

QVariant GasDataSet::Field(int) {
    return QString();
}

int GasDataSet::Type(const QString&) {
    return kTextType;
}

}  // namespace lanewise::reports
