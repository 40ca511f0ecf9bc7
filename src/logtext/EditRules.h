#pragma once
// The rules behind editing the main window's tables: the time text a typed duration or start
// time becomes, the short date read back from a cell, the recompute of an edited set row, the
// lap rows of a set and the split, merge and delete of laps, the renumbering of set rows, the
// block of a log-list row and the order a column sorts by. They work on texts and the store;
// the window only moves the texts in and out of its tables.

#include "model/Log.h"
#include "model/Set.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lanewise::edit {

// A typed duration as hours, minutes and seconds of at least two digits, joined by ":". Parts
// are split at "/" when there is one, else at ":"; with three parts they are hours, minutes and
// seconds, otherwise hours and minutes (seconds 0). Missing parts count as 0. Seconds above 60
// carry one minute, then minutes above 60 carry one hour, once each.
QString time(const QString& text);
// The same reading for a start time of day: the carries go on until seconds and minutes are
// below 60, so the result is always a time of day's form ("0:59:75" gives 01:00:15).
QString timeOfDay(const QString& text);

// A short date as the display locale writes it, read back; a two-digit year is 2000 + n.
// An invalid date when the text is no such date.
QDate readShortDate(const QString& text);

// The entry mask for a date typed in the log table, as a Qt input mask: the year first or
// last as the display locale's short date has it, with room for two or four digits; empty
// when that date has none of the separators "/", "-" and ".".
QString SystemFormat();
// The date in the log table's date cell: day, month and year in the display locale's order,
// the year as typed (two digits are 2000 + n, four the year itself). Invalid when the text
// is no such date, so a typed date never silently becomes another. The locale's own short
// date of a day reads back as that day.
QDate readDateCell(const QString& text);
// A mask where "9" and "#" are digit places and every other character stands for itself,
// as a Qt input mask.
QString qtInputMask(const QString& mask);

// What the recompute of a set row needs besides the row.
struct RecomputeInputs {
    bool Metric = true;
    QString poolCell;  // the pool table's length cell: "25m", "25yds", or a blank
    int UserNumber = 1;
    std::array<double, 3> weights{};  // mUser1m..mUser3m, kilograms
    // Calories per length scaled by 512, when the caller has its own; otherwise it is worked
    // out from the current user's weight, the pool length and the units.
    std::optional<std::int32_t> calk;
};

// Writes the derived cells (distance, speed, efficiency, stroke rate, stroke length,
// calories) of a set row from its lengths and strokes cells and the duration in seconds,
// which is read only when the distance is positive. The row is widened to the cells it writes.
void writeSetFigures(QStringList& row, double seconds, const RecomputeInputs& in);

// Recomputes the derived cells of a set row (distance, speed, efficiency, stroke rate, stroke
// length, calories) from its duration, lengths and strokes, and writes the duration in time
// form when the distance is positive. False, with the row unchanged, when the duration,
// lengths or strokes cell is empty. The row is widened to the cells it writes.
bool recomputeSetRow(QStringList& row, const RecomputeInputs& in);

// The columns of the set table a double-click may open, and their masks (Qt input masks).
// Heart-rate pool logs whose set has laps open the notes only; a log with heart-rate samples
// in set 1 opens duration, lengths and strokes; other pool logs those and the notes. A
// "SwimHR" log's duration, lengths and strokes are never opened, even for a set without laps:
// its laps hold them and its commit reads none of those cells, so what was typed there would
// be dropped without a word.
bool columnOpens(const Log& log, bool selectedSetHasLaps, int column);
QString columnMask(int column);

// The lap table's rows of a set as it was when listed, each row's texts made when asked for:
// number, running distance, time, strokes, speed, efficiency, stroke rate, stroke length. A
// set of tens of thousands of laps is listed at once so, its rows written as they are shown.
class LapListing {
public:
    LapListing(const Set& set, bool Metric);
    int size() const { return static_cast<int>(laps_.size()); }
    // The row of lap k, from 0, and its cell at a column alone ("" beyond the row).
    QStringList row(int k) const;
    QString cell(int k, int column) const;

private:
    std::vector<LapTimes> laps_;
    std::vector<std::int32_t> distances_;  // running, after each lap
    bool metric_ = true;
};

// Every row of the lap table of a set.
std::vector<QStringList> lapRows(const Set& set, bool Metric);
// Whether a log's laps are listed: a "SwimHR" log swum in a pool.
bool listsLaps(const Log& log);

// A lap table row and the stored lap it stands for (-1 for a lap made by a split).
struct LapRow {
    QStringList cells;
    int lap = -1;
};

// Splits the lap at row selected into two halves. Nothing happens without such a row.
void splitLap(std::vector<LapRow>& rows, int selected, double pool);
// Merges the lap at row selected with the next one; nothing happens on the last row.
void mergeLap(std::vector<LapRow>& rows, int selected, double pool);
// Deletes the lap at row selected and renumbers those after it.
void deleteLap(std::vector<LapRow>& rows, int selected, double pool);

// The set numbers of column 0 after a row was removed at, or inserted at, index from: the
// numbering goes on from the row above from (or from 1) to the last row.
QStringList renumberedFrom(const QStringList& numbers, int from);

// The log block (14 rows per log) a log-list row belongs to; nullopt for a row in no block.
inline constexpr int kRowsPerLog = 14;
std::optional<int> logBlockOf(int row, int rowCount);
// The rows of a block whose column 1 the log table edits: the date and the start time.
inline int dateRowOf(int block) {
    return block * kRowsPerLog;
}
inline int startTimeRowOf(int block) {
    return block * kRowsPerLog + 1;
}

// The order two cells sort in: by the number each begins with; -1, 0 or 1.
int compareByNumber(const QString& a, const QString& b);

}  // namespace lanewise::edit
