#pragma once
// The file types the program knows by name. The system learns them from the desktop entry
// and the MIME types installed with the program; the save and open dialogs take their
// filters from here.

#include <QString>

namespace lanewise {

struct FileType {
    QString name;
    QString extension;  // as registered: "jpg" and "TCX" without a dot, ".csv" with one
    QString macType;
    QString macCreator;
    // A dialog filter, "TCXfiles (*.TCX)".
    QString filter() const;
};

namespace FileTypes1 {
const FileType& image();
const FileType& TCXfiles();
}  // namespace FileTypes1

namespace FileTypesCSV {
const FileType& CSV();
}  // namespace FileTypesCSV

}  // namespace lanewise
