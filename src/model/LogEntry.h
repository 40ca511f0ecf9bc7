#pragma once

#include <QDate>
#include <QString>
#include <cstdint>

namespace lanewise {

// One set row of a session before it enters the store; the session's fields repeat on
// each row.
struct LogEntry {
    std::int32_t User = 0;
    QDate LogDate;  // null when created
    QString LogTime;
    QString LogType;
    double Pool = 0.0;  // metres
    QString Units;
    QString TotalDuration;
    std::int32_t Calories = 0;
    std::int32_t TotalLengths = 0;
    std::int32_t Nset = 0;  // set number, from 1
    QString Duration;
    std::int32_t Strokes = 0;
    std::int32_t Version = 0;
    std::int32_t Laps = 0;
    QString StrokeType;
    QString Notes;

    bool operator==(const LogEntry&) const = default;
};

struct Log;

// A new log ("New") of a row's session fields, without sets; its duration is also its original
// duration. The calories are given: one row's own, or the sum over a session's rows.
Log newLogFrom(const LogEntry& row, std::int32_t calories);

struct Set;
// A set of a row's figures: duration, strokes, lengths and pool length. Its stroke type, notes
// and calories are the caller's.
Set newSetFrom(const LogEntry& row);

}  // namespace lanewise
