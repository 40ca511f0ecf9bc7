#pragma once
// One log as a Training Center Database v2 (TCX) document: one line of UTF-8 that the TCX v2
// schema accepts. The export of all logs and the export of the selected log write it in two
// styles that differ in a few figures and identities.
//
// Times are true UTC, as their "Z" tells every reader: a local clock written with it would
// put the swim hours off wherever the clocks are not at UTC. The log's local start is
// converted once and every later stamp adds seconds to it, so a daylight-saving change
// during a session does not bend its laps. Stamps are yyyy-MM-ddTHH:mm:ssZ, whatever the
// system's time form.

#include "model/Log.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

namespace lanewise::tcx {

enum class Style {
    AllLogs,      // the export of all logs into a folder
    SelectedLog,  // the export of the selected log
};

struct ProgramVersion {
    int major = 0;
    int minor = 0;
};

// The running program's version, as the build sets it.
ProgramVersion programVersion();

enum class Status {
    Written,      // text holds the document
    NoSets,       // the log has no set: a document needs at least one lap
    UnknownType,  // the log's type is none of Swim, SwimHR, Chrono, HRChrono
    OpenWater,    // the selected-log style refuses open-water swims
    BeyondWatch,  // the log is past a watch's bounds (storerule::withinWatch)
};

struct Document {
    Status status = Status::Written;
    QByteArray text;  // empty unless written
    bool ok() const { return status == Status::Written; }
};

struct Request {
    const Log* log = nullptr;
    QDate date;  // the day of the log's place in the store
    Style style = Style::AllLogs;
    bool metric = true;  // display units: the lengths' cadence follows them
    ProgramVersion version;
};

// The date of a place in the store: 1 January of the year moved forward by day - 1 days, so
// day 0 is the last day of the year before.
QDate placeDate(int year, int dayOfYear);

// The log's start as UTC: its date with the hours, minutes and seconds of LogTime (characters
// 1-2, 4-5 and 7-8, each read as a number), taken as local time. Fields past their range
// carry over (a minute of 75 is an hour and 15 minutes).
QDateTime logStart(const QDate& date, const QString& logTime);

// Whether the style refuses the log as an open-water swim (pool length of 1 m or less).
bool refusesOpenWater(Style style, const Log& log);

// The document, or the reason there is none. Nothing is read past any list of the log.
Document write(const Request& request);

// The namespaces the documents name.
inline constexpr const char* kTcxNamespace =
    "http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2";
inline constexpr const char* kActivityExtensionNamespace =
    "http://www.garmin.com/xmlschemas/ActivityExtension/v2";

}  // namespace lanewise::tcx
