#pragma once
// The automatic upload of one new log after a download: the checks that let it go, its
// marker (a log uploaded once is skipped), the main window moved to the log's day, the post
// and its own answer, and the marker kept once the service has accepted the log.

#include "app/userfile/UserFileFields.h"
#include "export/AutoExport.h"
#include "export/online/Socket1.h"
#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QDate>
#include <QDateTime>
#include <QString>

namespace lanewise::online {

// The main window's state the upload reads and writes.
struct LapcloudUploadState {
    const Store& yeararray;
    const UserFileFields& user;  // UserNumber, Metric, the account and the users' names
    int& Year;
    QDateTime& drawlogdate;
    int& PageReceived;
    const int& Exportcomp;  // 1: this is the export's last post
    bool& rIvarEmailTrue;
};

// The main window as the upload sees it.
class LapcloudUploadWindow {
public:
    virtual void showOpenWaterMessage() = 0;
    virtual void setCalendarMonth(int month) = 0;
    // The File menu's Export submenu, off while the upload waits for its answer.
    virtual void setExportEnabled(bool enabled) = 0;
    // Closes the settings window when it is open; its unconfirmed form is dropped.
    virtual void closeSetUpWindow() = 0;
    // The service took the log but its marker could not be kept.
    virtual void tellMarkerNotWritten(const QString& markerName) = 0;
    // The window's close has begun: nothing more is posted.
    virtual bool closing() = 0;

protected:
    ~LapcloudUploadWindow() = default;
};

exports::UploadResult ExportLapcloudMethod(LapcloudUploadState state, LapcloudUploadWindow& window,
                                           Window1Steps& steps, Socket1& socket,
                                           const LogPlace& place);

}  // namespace lanewise::online
