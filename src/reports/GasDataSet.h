#pragma once
// The log report's records: the rows of the main window's set table, one record a set, while
// the Log Report command has run in that window; the log's own values come from its block
// of fourteen rows in the log list, the pool length from the pool table. Every value is the
// text shown at the moment it is asked for.

#include "platform/reportengine/DataSource.h"
#include "reports/ReportTables.h"

#include <QStringList>

namespace lanewise::reports {

class GasDataSet : public reportengine::DataSource {
public:
    explicit GasDataSet(const ReportTables& tables) : tables_(tables) {}

    void Run() override;
    bool NextRecord() override;
    bool Eof() override;
    QVariant Field(const QString& name) override;
    QVariant Field(int index) override;
    int Type(const QString& name) override;

    int currentRecord() const { return mCurrentRecord; }

    // Every column is text.
    static constexpr int kTextType = 5;

private:
    const ReportTables& tables_;
    QStringList mData;
    int mCurrentRecord = 0;
};

}  // namespace lanewise::reports
