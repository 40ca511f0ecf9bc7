#pragma once
// The automatic export after a download: every new log goes to the online service in turn
// while the export window counts up. Only a log the upload call posted is judged by the
// answer: accepted moves the bar, any other answer ends the export. A log that was not posted
// (the upload gate shut, open water, deleted) or was uploaded before neither moves the bar nor
// ends the export: the client's last answer belongs to an earlier post and says nothing of
// it. Cancel in the export window ends it after the log in hand.

#include "model/Store.h"

#include <vector>

namespace lanewise::exports {

inline constexpr int kAccepted = 200;

// What the upload call did with one log.
struct UploadResult {
    enum class Kind { Posted, AlreadyUploaded, NotPosted };
    // Why a log was not posted.
    enum class Check {
        None,
        GateClosed,    // a refused account closed the upload gate
        NoLog,         // no year, day or log at the place
        OtherUser,     // the log is another watch user's
        Deleted,       // the log is marked deleted
        OpenWater,     // open-water swims are not taken by the service
        NoSets,        // the log has no set to build a workout from
        UploadBusy,    // another upload was waiting for its answer
        WindowClosing  // the main window began closing
    };
    // How a post ended.
    enum class Answer { Page, Error, TimedOut, Aborted };

    Kind kind = Kind::NotPosted;
    int status = 0;                // Posted with a page: the service's HTTP status
    Answer answer = Answer::Page;  // Posted: how the post ended
    int errorCode = 0;             // Posted with an error: its code
    Check check = Check::None;     // NotPosted: which check stopped it
    bool markerWritten = false;    // Posted and accepted: the log's marker is kept

    // The service took the log and its marker is kept: the log counts as uploaded.
    bool accepted() const {
        return kind == Kind::Posted && answer == Answer::Page && status == kAccepted &&
               markerWritten;
    }

    static UploadResult posted(int status) {
        UploadResult r;
        r.kind = Kind::Posted;
        r.status = status;
        r.markerWritten = status == kAccepted;
        return r;
    }
    static UploadResult failed(Answer answer, int errorCode = 0) {
        UploadResult r;
        r.kind = Kind::Posted;
        r.answer = answer;
        r.errorCode = errorCode;
        return r;
    }
    static UploadResult alreadyUploaded() {
        UploadResult r;
        r.kind = Kind::AlreadyUploaded;
        return r;
    }
    static UploadResult notPosted(Check check = Check::None) {
        UploadResult r;
        r.check = check;
        return r;
    }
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
