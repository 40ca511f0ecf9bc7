#pragma once
// What a report reads its records through. The engine calls Run once, then for each record
// Eof, the fields of the bands it places (Type and Field by name, and Field for each group's
// key), and NextRecord.

#include <QString>
#include <QVariant>

namespace lanewise::reportengine {

class DataSource {
public:
    virtual ~DataSource() = default;
    virtual void Run() = 0;
    // The engine does not read the result.
    virtual bool NextRecord() = 0;
    // True once no current record is left.
    virtual bool Eof() = 0;
    virtual QVariant Field(const QString& name) = 0;
    virtual QVariant Field(int index) = 0;
    // The column's type code; numeric codes format with a field's output format.
    virtual int Type(const QString& name) = 0;
};

}  // namespace lanewise::reportengine
