/*
 * Stores an accepted upload's document as its UTF-8 marker file, and on failure both logs the
 * error and tells the user, so the caller needs only the returned bool.
 */
#include "export/OnlineExportSteps.h"

#include "app/LanguageTable.h"
#include "platform/DebugLog.h"
#include "platform/Files.h"
#include "platform/MessageBox.h"

#include <QDir>

namespace lanewise::exports {

bool writeUploadMarker(const QString& path, const QString& marker, TextId failed, QWidget* parent) {
    const WriteResult written = replaceFile(path, marker.toUtf8());
    if (written.ok()) {
        qCDebug(lcLanewise) << "upload marker written";
        return true;
    }
    qCWarning(lcLanewise) << "upload marker not written:" << path << written.error;
    MsgBox(languageText(failed).arg(QDir::toNativeSeparators(path)), parent);
    return false;
}

}  // namespace lanewise::exports
