#pragma once
// The menu commands that put workout documents out: every log of the current user, and the
// selected log, uploaded to the online service, and every log written as a workout file of
// the earlier form. They ask and report through the program's message boxes and show their
// progress in the online export windows. One runs at a time: the Export submenu stays
// disabled while one runs.

#include "app/userfile/UserFileFields.h"
#include "export/ExportCommands.h"
#include "export/online/Socket1.h"

class QWidget;

namespace lanewise {

class ListBox;

namespace exports {

// The main window's properties the online exports read and write besides ExportState.
struct OnlineExportState {
    // The current user's account and the watch users' names.
    const UserFileFields& account;
    const int& logselected;
    int& PageReceived;
    int& Exportcomp;
};

// Posts a workout document with the current user's account and waits for that post's own
// answer. The answer or the error has been reported to the user when post returns.
class WorkoutPoster {
public:
    // lastOfExport marks the post of an export's last log.
    virtual online::Outcome post(const QString& document, bool lastOfExport) = 0;
    // Gives up the post in flight, whose wait then ends as given up.
    virtual void abandon() = 0;

protected:
    ~WorkoutPoster() = default;
};

// The main window as the online exports see it.
class OnlineExportWindow {
public:
    virtual QWidget* dialogParent() = 0;
    // The log list, whose selection the selected-log upload reads and sets.
    virtual ListBox* LogDetails() = 0;
    // The swim-type filter's text, which decides the log list's blocks.
    virtual QString filterText() = 0;
    // CalenderScrollBar: the month shown.
    virtual void setScrollValue(int month) = 0;
    // The Export submenu of the File menu.
    virtual void setExportEnabled(bool enabled) = 0;
    // Closes the settings window when it is open; its unconfirmed form is dropped.
    virtual void closeSetUpWindow() = 0;

protected:
    ~OnlineExportWindow() = default;
};

struct OnlineExports {
    ExportState state;
    OnlineExportState online;
    OnlineExportWindow& window;
    Window1Steps& steps;
    WorkoutPoster& poster;
};

// Uploads every log of the current user that has no upload marker yet, in store order,
// after the user's OK, and marks each accepted one. Stops at the first upload not accepted
// and, at the next log, when the progress window has been closed. True when the walk ended.
bool ExportDataAlltoLapcloud(OnlineExports& x);

// Uploads the log the main window shows and marks it once accepted; a log marked before is
// uploaded again only after the user's OK. True after an accepted upload and after the
// refusals that only tell the user why; false when the user declined or the upload was not
// accepted.
bool ExportDataLogtoLapcloud(OnlineExports& x);

// The workout files of the earlier form: one file per log of the current user in the data
// folder's WorkoutXML folder, where they are never taken for upload markers (named as the
// automatic upload's markers once were, a file beside them would count a log never sent as
// uploaded, and replace the marker of one that was). True at every end but a cancel and a
// failed write.
bool ExportDataToLapcloud(OnlineExports& x);

// The folder of those files, in the data folder.
inline constexpr const char* kWorkoutFileFolder = "WorkoutXML";

// The system's fixed texts of the online exports; the service's own messages are with its
// answers (export/online/OnlineAnswers.h).
inline constexpr const char* kNoLogsToExport = "There are no logs to export";
inline constexpr const char* kOpenWaterNotSupported = "Lapcloud doesn't support Open water swims";

}  // namespace exports
}  // namespace lanewise
