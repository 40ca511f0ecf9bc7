#pragma once
// The stored words of a log's type and status, and the questions asked of them. The words are
// written as they stand and compared ignoring case, as every stored word is.

#include <QString>

namespace lanewise {

struct Log;

enum class LogKind {
    Swim,      // a pool or open-water swim of a watch without heart rate
    SwimHR,    // a swim of a heart-rate watch; also the set type of its pool sets
    Chrono,    // a stopwatch log
    HRChrono,  // a stopwatch log of a heart-rate watch
};

enum class LogStatus {
    New,      // entered by a download, by hand or by a move to another date
    Edited,   // its sets, laps or pool length were changed
    Deleted,  // hidden everywhere, still stored
};

QString word(LogKind kind);
QString word(LogStatus status);

// Whether a stored word is this kind's or status's, ignoring case.
bool isWord(const QString& text, LogKind kind);
bool isWord(const QString& text, LogStatus status);

bool hasKind(const Log& log, LogKind kind);
bool hasStatus(const Log& log, LogStatus status);

bool isPoolSwim(const Log& log);      // "Swim" or "SwimHR"
bool isStopwatch(const Log& log);     // "Chrono" or "HRChrono"
bool isHeartRateLog(const Log& log);  // "SwimHR" or "HRChrono"

}  // namespace lanewise
