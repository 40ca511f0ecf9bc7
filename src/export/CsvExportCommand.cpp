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
    // The file holds the master log's rows, but for the stroke type as stored, so that the
    // import reads it back as the start reads the master log: a set keeps its tail wherever
    // the tail holds a value of it (its rest, set type, heart-rate figures or a calorie factor
    // of its own), a log whose set slots are all empty keeps its one row rather than leaving
    // the file, an empty slot among the sets is passed over and the sets after it numbered on,
    // and a piece of the notes that reads as the tail marker keeps a blank before it. It is
    // written whole and renamed: a failed export leaves the file that was there, and is told.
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
