#pragma once
// The automatic export after a download: every new log goes to the online service in turn
// while the export window counts up. Only a log the upload call posted is judged by the
// answer: accepted moves the bar, any other answer ends the export. A log that was not posted
// (the upload gate shut, open water, deleted) or was uploaded before neither moves the bar nor
// ends the export. Cancel in the export window ends it after the log in hand.

#include "model/Store.h"

#include <vector>

namespace lanewise::exports {

inline constexpr int kAccepted = 200;

// What the upload call did with one log.
struct UploadResult {
    enum class Kind { Posted, AlreadyUploaded, NotPosted };
    Kind kind = Kind::NotPosted;
    int status = 0;  // the service's HTTP status when posted

    static UploadResult posted(int status) { return {Kind::Posted, status}; }
    static UploadResult alreadyUploaded() { return {Kind::AlreadyUploaded, 0}; }
    static UploadResult notPosted() { return {Kind::NotPosted, 0}; }
};

// The main window's flags the export reads and writes.
struct AutoExportState {
    int& Exportcomp;       // 1 before the last log's upload
    bool& exitexportbool;  // Cancel was pressed
    bool& rIvarEmailTrue;  // the upload gate, open again after every export
};

// The upload call and the export window.
class AutoExportHooks {
public:
    virtual UploadResult upload(const LogPlace& log) = 0;
    // The export window's bar and label; the first call opens the window.
    virtual void showExportProgress(int percent) = 0;
    virtual void closeExportProgress() = 0;

protected:
    ~AutoExportHooks() = default;
};

struct AutoExportResult {
    int accepted = 0;
    // An answer other than accepted ended the export; the remaining logs were not uploaded.
    bool incomplete = false;
    int refusedStatus = 0;
    bool cancelled = false;
};

AutoExportResult autoExport(const std::vector<LogPlace>& logs, AutoExportState state,
                            AutoExportHooks& hooks);

}  // namespace lanewise::exports
