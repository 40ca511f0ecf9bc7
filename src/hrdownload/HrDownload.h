#pragma once
// The heart-rate download from start to end: the watch's log flash read into an image inside
// the communication bracket, the new logs decoded into the store, the master log written,
// and only when it was written the oldest logs erased from the watch; then the bracket
// closes, the automatic export runs, the store is read back from the master log and the main
// window is redrawn. A log leaves the watch only once it is safe in the master log.
//
// The main window gives the download its slice of its state, the window as the download sees
// it and its steps; the download window shows what the download tells it.

#include "device/DeviceLink.h"
#include "export/AutoExport.h"
#include "hrdownload/ErasePlanner.h"
#include "hrdownload/FlashReading.h"
#include "hrdownload/LogDecoder.h"
#include "hub/Window1Steps.h"
#include "model/Store.h"

#include <QString>
#include <cstdint>

namespace lanewise::downloads {

// The main window's properties the download reads and writes.
struct HrDownloadState {
    Store& yeararray;
    DeviceLink& link;
    const std::int32_t& AutoExport;
    int& Exportcomp;
    bool& exitexportbool;
    bool& rIvarEmailTrue;
};

// The main window as the download sees it.
class HrDownloadWindow {
public:
    // CreateMasterLog: writes the master log from the store; false when it was not written,
    // which the window has told the user.
    virtual bool writeMasterLog() = 0;
    // The logs the master log holds when read back from disk (none when it cannot be read):
    // a log leaves the watch only when they hold it.
    virtual Store readMasterLogBack() = 0;
    virtual void LoadCSV() = 0;
    virtual void FindMax() = 0;
    virtual void refreshCalender(bool eraseBackground) = 0;
    virtual void setGraphsTab(int tab) = 0;
    virtual exports::UploadResult ExportLapcloudMethod(int year, int dayOfYear, int index) = 0;

protected:
    ~HrDownloadWindow() = default;
};

struct HrDownload {
    HrDownloadState state;
    HrDownloadWindow& window;
    Window1Steps& steps;
};

// What the download window shows while the download runs, and the export window.
class HrUploadView {
public:
    virtual void showLogCount(quint32 logs) = 0;
    virtual void showProgress(int percent) = 0;
    virtual void showReadError() = 0;
    // The user closed the download window: the reading ends as a failed one.
    virtual bool closeRequested() = 0;
    virtual void showUploadIncomplete() = 0;
    virtual void showExportProgress(int percent) = 0;
    virtual void closeExportProgress() = 0;

protected:
    ~HrUploadView() = default;
};

// The chart tabs the download ends on.
inline constexpr int kSetsTab = 3;
inline constexpr int kLapsTab = 4;

// What a download did, stage by stage.
struct HrUploadResult {
    hrdownload::FlashReading reading;
    hrdownload::DecodeResult decoded;
    bool masterLogWritten = false;
    hrdownload::ErasePlan erase;
    int unconfirmedPages = 0;
    bool exported = false;
    exports::AutoExportResult exportResult;
    int tab = kSetsTab;
};

// The download; rawFolder is where the raw log file goes (the data folder).
HrUploadResult HRUPLOAD(HrDownload& part, HrUploadView& view, const QString& rawFolder);

}  // namespace lanewise::downloads
