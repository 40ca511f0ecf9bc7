#include "export/ExportCommands.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/DebugLog.h"
#include "platform/FileDialogs.h"
#include "platform/MessageBox.h"
#include "store/MasterLogWriter.h"

#include <QDir>

namespace lanewise::exports {

bool ExportDataToFile(Exports& x) {
    // A file type made for this dialog alone.
    const QString filter = QStringLiteral("Comma Separated Varible (*.csv *.CSV)");
    const auto path =
        GetSaveFile(filter, QStringLiteral("LanewiseProExport.csv"), x.window.dialogParent());
    if (!path) {
        return true;
    }
    const WriteResult written = masterlog::writeTo(*path, x.state.yeararray, x.state.Metric,
                                                   masterlog::StrokeColumn::AsStored);
    if (!written.ok()) {
        qCWarning(lcLanewise) << "CSV export not written:" << *path << written.error;
        MsgBox(languageText(texts::CsvExportWriteFailed).arg(QDir::toNativeSeparators(*path)),
               x.window.dialogParent());
    }
    return true;
}

}  // namespace lanewise::exports
