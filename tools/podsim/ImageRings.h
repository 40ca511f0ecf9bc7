#pragma once
// Rings of the older pod's memory image built from descriptions of the logs they hold, and the
// written form of such a description for the command line:
//   "2012-05-17 07:30 swim 25m 564 00:20:16/20/18 00:25:00/40/275"
//   (date, start, kind, pool length in m or y, calories, then each set as duration/laps/strokes)
//   "2012-05-18 18:05 chrono 00:01:10 00:02:00"  (a stopwatch log: set durations only)
// The total duration is the sum of the sets' unless one is given.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace lanewise::podsim {

struct ImageSet {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int laps = 0;
    int strokes = 0;
};

struct ImageLog {
    QDate date;
    int hour = 0;
    int minute = 0;
    bool stopwatch = false;
    int pool = 25;
    bool yards = false;
    int calories = 0;
    std::vector<ImageSet> sets;
    // The header's total duration; empty: the sum of the sets.
    std::optional<ImageSet> total;
    // The header's year byte; empty: the date's year - 2000.
    std::optional<quint8> yearByte;
};

// The header and set records of one log.
QByteArray encodeLog(const ImageLog& log);
// A 4096-byte ring holding the logs one after another from ring offset start (a multiple of 8;
// a log that runs past the end continues at offset 0), the rest filled with fill.
QByteArray buildRing(const std::vector<ImageLog>& logs, int start = 0, char fill = '\0');

std::optional<ImageLog> parseImageLog(const QString& text, QString* error = nullptr);

}  // namespace lanewise::podsim
