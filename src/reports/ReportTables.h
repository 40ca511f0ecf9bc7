#pragma once
// What the reports read of the main window: its report state and the texts of its log list,
// set table and pool table as they are shown. The open main window answers it; a test gives
// a table of its own.

#include <QString>

namespace lanewise::reports {

class ReportTables {
public:
    virtual ~ReportTables() = default;

    // 1 once the Log Report command has run in this main window, else 0.
    virtual int ReportType() const = 0;
    virtual int logselected() const = 0;
    // Cells outside a table's rows read as "".
    virtual QString logDetailsCell(int row, int column) const = 0;
    virtual QString setDetailsCell(int row, int column) const = 0;
    virtual int setDetailsRowCount() const = 0;
    virtual QString poolDetailsCell(int row, int column) const = 0;
};

}  // namespace lanewise::reports
