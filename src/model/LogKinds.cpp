/*
 * Ties the type and status enums to their stored words. Each test on a log goes through isWord to
 * word, so a spelling stands in one place for writing and comparing alike.
 */
#include "model/LogKinds.h"

#include "model/Log.h"
#include "platform/Text.h"

namespace lanewise {

QString word(LogKind kind) {
    switch (kind) {
        case LogKind::Swim:
            return QStringLiteral("Swim");
        case LogKind::SwimHR:
            return QStringLiteral("SwimHR");
        case LogKind::Chrono:
            return QStringLiteral("Chrono");
        case LogKind::HRChrono:
            return QStringLiteral("HRChrono");
    }
    // Reached only by a value outside the enumerators; without a default label, compilers can warn
    // when a new one has no word.
    return {};
}

QString word(LogStatus status) {
    switch (status) {
        case LogStatus::New:
            return QStringLiteral("New");
        case LogStatus::Edited:
            return QStringLiteral("Edited");
        case LogStatus::Deleted:
            return QStringLiteral("Deleted");
    }
    return {};
}

bool isWord(const QString& text, LogKind kind) {
    return textEquals(text, word(kind));
}

bool isWord(const QString& text, LogStatus status) {
    return textEquals(text, word(status));
}

bool hasKind(const Log& log, LogKind kind) {
    return isWord(log.LogType, kind);
}

bool hasStatus(const Log& log, LogStatus status) {
    return isWord(log.Edited, status);
}

bool isPoolSwim(const Log& log) {
    return hasKind(log, LogKind::Swim) || hasKind(log, LogKind::SwimHR);
}

bool isStopwatch(const Log& log) {
    return hasKind(log, LogKind::Chrono) || hasKind(log, LogKind::HRChrono);
}

// Overlaps the two groups above: "SwimHR" is also a pool swim and "HRChrono" also a stopwatch log.
// An unknown type is in none of the three, so not being a pool swim does not make a log a
// stopwatch one.
bool isHeartRateLog(const Log& log) {
    return hasKind(log, LogKind::SwimHR) || hasKind(log, LogKind::HRChrono);
}

}  // namespace lanewise
