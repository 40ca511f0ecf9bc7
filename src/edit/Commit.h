#pragma once
// Writing the edited tables of a log into the store, and moving a log to another date. Each
// row names the stored set or lap it stands for, so a sorted table writes every edit to its
// own set; what no cell carries, and a cell that still shows a placeholder ("N/A", "OWS", a
// blank), keeps the stored value, since a placeholder shows no figure of the set to read back.

#include "logtext/EditRules.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lanewise::edit {

// A set-table row: its cells and the stored set (from 1) it stands for, nullopt for a row the
// user added.
struct SetRowEdit {
    std::optional<int> set;
    QStringList cells;
};

// The lap table of one set, when the user split, merged or deleted its laps.
struct LapTableEdit {
    int set = 0;  // the stored set whose laps the table shows
    std::vector<LapRow> rows;
};

// How a changed pool cell reaches the sets of a heart-rate pool log: through the set's pool
// setter (yards floored to hundredths of a metre), or divided by the yard factor unrounded.
enum class HeartRateSetPool { Setter, Unrounded };

struct CommitInputs {
    bool Metric = true;
    HeartRateSetPool heartRateSetPool = HeartRateSetPool::Setter;
    QString poolCell;          // the pool table's length cell as it reads now
    bool poolChanged = false;  // whether its text differs from what was shown
    QString startTime;         // the log table's start-time cell
    QString restTime;          // the log table's rest-time cell
    std::vector<SetRowEdit> rows;
    std::optional<LapTableEdit> laps;
};

// Whether a cell still shows a stand-in rather than a value: blank, "N/A" or "OWS".
bool isPlaceholder(const QString& cell);

// Writes the tables into the log: start time, pool length (only when its cell changed),
// status "Edited" ("Deleted" for a table without rows), and its sets. A heart-rate pool log
// ("SwimHR") keeps its sets' times, lengths and strokes, which its laps hold, and takes the
// edited laps of one set, its own count of lengths moving by as many as that set gained or lost,
// and takes a changed pool length as heartRateSetPool says; other logs take their sets'
// durations, lengths and strokes from the rows, and count the lengths of their sets. Every set's
// calorie factor is the log's calories per length, 0 for a log without lengths. The sets stand in
// set order whatever order the rows were sorted in; a row the user added becomes a set behind the
// row above it.
void commitEdits(Log& log, const CommitInputs& in);

// Moves a log to another date: a copy of the stored log, with the start time of the cell and
// status "New", is added to that date, and the log left behind is marked "Deleted". nullopt,
// with nothing changed, for a date whose year lies outside 1 to 2100 or a log not in the store.
// The copy is whole because a move changes the date alone: built again from what the tables
// show, the log would lose its laps' hundredths and average strokes, a yard pool's exact
// metres, its own count of lengths, calories lost to each set's rounding, its watch version
// and first duration, and a heart-rate swim whose last set has no laps would become a pool
// swim.
std::optional<LogPlace> moveLog(Store& store, const LogPlace& from, const QDate& to,
                                const QString& startTime);

}  // namespace lanewise::edit
