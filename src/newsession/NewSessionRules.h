#pragma once
// The rules of a session entered by hand: the figures of a set row, the calories per length,
// the seconds of a duration text, the records of a save and their filing into the store. They
// work on texts and the store; the new-session window only moves the texts in and out.

#include "model/LogEntry.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace lanewise::newsession {

// The columns of a set row.
inline constexpr int kColumns = 12;
inline constexpr int kStrokeColumn = 10;

// The stroke menu of a set row, indexed by stroke-type number; the first entry is empty.
QStringList strokeList();

// Hours x 3600 + minutes x 60 + seconds of a text split at ":"; missing or non-numeric parts
// count as 0, parts beyond the third are ignored.
double TimeStringtoSeconds(const QString& text);

// What the calories per length are worked out from.
struct CalkInputs {
    int UserNumber = 1;
    std::array<double, 3> weights{};  // kilograms of users 1 to 3
    QString poolText;                 // the pool length as typed
    bool Met = true;
    bool Imp = false;
};
// Calories per length scaled by 512 for the user's weight class and the pool length; the
// length counts as yards only when the imperial button alone is on.
std::int32_t Calk(const CalkInputs& in);

// What a set row's figures are worked out from besides the row itself.
struct RowInputs {
    QString poolText;
    bool Met = true;
    std::int32_t calk = 0;
};

// The row that the add button appends: number, the duration as "hh:mm:ss", the lengths and
// strokes as typed, the figures as the set table shows them and the stroke type.
QStringList addedRow(int number, const QTime& duration, const QString& lengths,
                     const QString& strokes, const QString& stroke, const RowInputs& in);
// Recomputes an edited row; false, with the row unchanged, when its duration, lengths or
// strokes cell is empty.
bool recomputeRow(QStringList& row, const RowInputs& in);
// Whether a row has its lengths: a set without them is neither added nor saved.
bool hasLengths(const QStringList& row);

// The form as the save reads it.
struct SaveForm {
    int UserNumber = 1;
    QDate date;
    QTime time;
    QString poolText;
    bool Met = true;
    std::vector<QStringList> rows;
};
// Whether the store can file a session of this date.
bool acceptedDate(const QDate& date);
// One record per row, in row order, each with the session's totals.
std::vector<LogEntry> logEntriesOf(const SaveForm& form);
// The log the records of one save make.
Log logOf(const std::vector<LogEntry>& rows);
// Whether the store keeps the log the form's rows make: each set's duration, lengths and
// strokes, and the log's lengths, within what a watch records, in rows the master log reads
// back. Its date and time are not asked.
bool sessionFits(const SaveForm& form);

// Files the records of one save as a new log with status "New" at the end of its day and
// empties them; where it went, or nullopt when there was nothing to file or the date lies
// outside the store.
std::optional<LogPlace> fileEntry(Store& store, std::vector<LogEntry>& NewLog);

}  // namespace lanewise::newsession
