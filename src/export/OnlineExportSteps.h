#pragma once
// Steps the online export commands share.

#include "app/TextId.h"
#include "export/OnlineExportCommands.h"

#include <QDate>
#include <QString>

namespace lanewise::exports {

// The Export submenu stays disabled for the life of the object, so that no second export
// starts while one waits on the service.
class ExportMenuOff {
public:
    explicit ExportMenuOff(OnlineExportWindow& window) : window_(window) {
        window_.setExportEnabled(false);
    }
    ~ExportMenuOff() { window_.setExportEnabled(true); }
    ExportMenuOff(const ExportMenuOff&) = delete;
    ExportMenuOff& operator=(const ExportMenuOff&) = delete;

private:
    OnlineExportWindow& window_;
};

inline bool hasAccount(const UserFileFields& account) {
    return !account.UserEmail.isEmpty() && !account.UserPassword.isEmpty();
}

// The upload marker of a log of the menu uploads, in the data folder.
QString uploadMarkerPath(const QDate& day, const QString& logTime);

// Writes an accepted upload's marker; false, and the user told with the text, when it
// could not be written.
bool writeUploadMarker(const QString& path, const QString& marker, TextId failed, QWidget* parent);

}  // namespace lanewise::exports
