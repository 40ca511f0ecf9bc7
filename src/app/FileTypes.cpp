/*
 * Holds the known file types as shared constants, each built on its first call, and turns a type
 * into a dialog filter.
 */
#include "app/FileTypes.h"

namespace lanewise {

QString FileType::filter() const {
    QString suffix = extension;
    // Only one leading dot goes, so ".csv" gives "CSV (*.csv)"; left in, the pattern would read
    // "*..csv".
    if (suffix.startsWith(QLatin1Char('.'))) {
        suffix.remove(0, 1);
    }
    return QStringLiteral("%1 (*.%2)").arg(name, suffix);
}

namespace FileTypes1 {

const FileType& image() {
    static const FileType type{QStringLiteral("image"), QStringLiteral("jpg"), {}, {}};
    return type;
}

const FileType& TCXfiles() {
    static const FileType type{QStringLiteral("TCXfiles"), QStringLiteral("TCX"), {}, {}};
    return type;
}

}  // namespace FileTypes1

namespace FileTypesCSV {

const FileType& CSV() {
    static const FileType type{QStringLiteral("CSV"), QStringLiteral(".csv"), {}, {}};
    return type;
}

}  // namespace FileTypesCSV

}  // namespace lanewise
