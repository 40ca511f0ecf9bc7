#pragma once
// Steps the online export commands share.

#include "app/TextId.h"
#include "export/ExportMenuOff.h"
#include "export/OnlineExportCommands.h"
#include "export/UploadMarkers.h"

#include <QDate>
#include <QString>

namespace lanewise::exports {

inline bool hasAccount(const UserFileFields& account) {
    return !account.UserEmail.isEmpty() && !account.UserPassword.isEmpty();
}

// Writes an accepted upload's marker; false, and the user told with the text, when it
// could not be written.
bool writeUploadMarker(const QString& path, const QString& marker, TextId failed, QWidget* parent);

}  // namespace lanewise::exports
