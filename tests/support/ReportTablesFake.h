#pragma once
// The main window's tables as the reports read them, filled by a test or a fuzz target.

#include "reports/ReportTables.h"

#include <QStringList>
#include <vector>

namespace lanewise::reports::testing {

class FakeTables : public ReportTables {
public:
    int ReportType() const override { return reportType; }
    int logselected() const override { return selected; }
    QString logDetailsCell(int row, int column) const override {
        return cellOf(logRows, row, column);
    }
    QString setDetailsCell(int row, int column) const override {
        return cellOf(setRows, row, column);
    }
    int setDetailsRowCount() const override { return static_cast<int>(setRows.size()); }
    QString poolDetailsCell(int row, int column) const override {
        return cellOf(poolRows, row, column);
    }

    // A log list of `blocks` logs; block b's row r reads "b:r" in its value column.
    void fillLogBlocks(int blocks) {
        logRows.clear();
        for (int b = 0; b < blocks; ++b) {
            for (int r = 0; r < 14; ++r) {
                logRows.push_back({QStringLiteral("label"), QStringLiteral("%1:%2").arg(b).arg(r)});
            }
        }
    }
    // n set lines; set i's column c reads "s<i>c<c>", its number i.
    void fillSets(int n) {
        setRows.clear();
        for (int i = 1; i <= n; ++i) {
            QStringList row{QString::number(i)};
            for (int c = 1; c < 12; ++c) {
                row << QStringLiteral("s%1c%2").arg(i).arg(c);
            }
            setRows.push_back(row);
        }
    }

    int reportType = 1;
    int selected = 0;
    std::vector<QStringList> logRows;
    std::vector<QStringList> setRows;
    std::vector<QStringList> poolRows;

private:
    static QString cellOf(const std::vector<QStringList>& rows, int row, int column) {
        if (row < 0 || row >= static_cast<int>(rows.size())) {
            return {};
        }
        return rows[static_cast<size_t>(row)].value(column);
    }
};

}  // namespace lanewise::reports::testing
