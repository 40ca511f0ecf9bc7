#pragma once
// The lapcloudWorkout document of one log, in the form of each command that sends or writes
// it: one writer, one style per caller. The text has no prologue and no whitespace between
// elements; every value is escaped, so a name, an account or a stroke text holding "<" or
// "&" cannot break the document or add elements to it.

#include "app/userfile/UserFileFields.h"
#include "export/workout/LogListCells.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <optional>

namespace lanewise::workout {

enum class WorkoutStyle {
    AfterDownload,  // the automatic upload of a new log after a download
    AllLogs,        // the menu command that uploads every log
    SelectedLog,    // the menu command that uploads the selected log
    EarlierFile,    // the workout XML files of the earlier form, written and not uploaded
};

struct WorkoutDocument {
    QString text;    // what is sent or written
    QString marker;  // the same with an empty password: what an accepted upload keeps
};

// The document of the log at the place. The account and the users' names come from the
// settings; metric is the main window's unit flag; the selected log's style needs the log
// list's cells. nullopt when there is no log at the place, when an upload's log has no set
// (the callers skip such a log), when the selected log's style has no cells, or when the log
// is past a watch's bounds (storerule::withinWatch: the callers refuse such a log first).
std::optional<WorkoutDocument> workoutDocument(const Store& store, const LogPlace& place,
                                               const UserFileFields& user, bool metric,
                                               WorkoutStyle style,
                                               const std::optional<LogListCells>& cells = {});

// The document's name of a log of that day in a style.
QString workoutName(const Log& log, const QDate& day, WorkoutStyle style);

}  // namespace lanewise::workout
