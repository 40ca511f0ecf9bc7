#pragma once
// The day marks of one calendar cell: a distance mark with the current user's distance of the
// day and a stopwatch mark per stopwatch log, chosen by the swim-type filter's key, and the
// rectangles they take in a cell once the painter has measured their texts.

#include "calendar/CalendarGrid.h"
#include "logtext/LogFilter.h"
#include "model/Store.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <optional>
#include <vector>

namespace lanewise::calendar {

struct DayMark {
    enum class Kind { Distance, Stopwatch };
    Kind kind = Kind::Distance;
    QString text;         // what is drawn: "1500m", or "Chrono"
    QString measureText;  // what places it: the label, or the log's own type
    bool operator==(const DayMark&) const = default;
};

struct DayMarksInput {
    std::optional<logfilter::Key> key;  // nullopt: the filter text matched nothing
    int userNumber = 1;
    bool metric = true;
    QString units;  // "m" or "yds"
    bool operator==(const DayMarksInput&) const = default;
};

// The marks of the day in drawing order, one per counted log. Drawing a distance mark sums
// the day's distance into Day::TotalDistance, which the store keeps as the calendar's cache.
std::vector<DayMark> dayMarks(Store& store, const QDate& date, const DayMarksInput& in);

// What the painter measured of a mark's placing text: its height wrapped at 200 pixels, its
// width and the font's ascent.
struct TextMetrics {
    int height = 0;
    int width = 0;
    int ascent = 0;
};

struct MarkPlacement {
    QRect border;     // black
    QRect inside;     // the mark's colour
    QPoint baseline;  // left end of the text on its baseline
    bool operator==(const MarkPlacement&) const = default;
};

MarkPlacement placeMark(DayMark::Kind kind, const QRect& cell, const TextMetrics& text);

}  // namespace lanewise::calendar
