// The one-field layout: a first line of one field, the file's user number on line 2, then
// one row per set; the rows of one log follow each other with the same key in column 9.
#include "import/ImportFields.h"
#include "import/ImportRun.h"
#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace lanewise::csvimport {

namespace {

const QString kComma = QStringLiteral(",");
constexpr double kMetresPerYard = 0.9144;

// The pool length of a row in metres: column 7 in the unit column 8 names.
double poolMetres(const QStringList& fields) {
    const double length = number(fields, 7);
    return textEquals(field(fields, 8), QStringLiteral("m")) ? length : length * kMetresPerYard;
}

}  // namespace

void ImportRun::oneField() {
    const QString userText = NthField(readText(), kComma, 2);
    state_.FileUser = 0;
    for (int user = 1; user <= 3; ++user) {
        if (userText == QString::number(user)) {
            state_.FileUser = user;
        }
    }
    result_.fileUser = state_.FileUser;
    if (state_.FileUser != context_.UserNumber) {
        refuse(Refusal::OtherUser);
        return;
    }
    while (nextRowLine()) {
        // A blank line (an editor's extra line end, say) holds no row: it is left out and
        // counted, not taken for a date without a separator that refuses the whole file.
        if (state_.CurrentLine.trimmed().isEmpty()) {
            skipRow();
            continue;
        }
        oneFieldRow(Split(state_.CurrentLine, kComma));
    }
}

void ImportRun::oneFieldRow(const QStringList& fields) {
    bool skipped = false;
    if (!readRowDate(field(fields, 3), skipped)) {
        return;
    }
    // A set the store would not keep is left out as an unreadable row.
    Set set = oneFieldSetOf(fields);
    if (!setKept(set)) {
        skipRow();
        return;
    }
    state_.RowKey = field(fields, 9);

    const RowLog found = findRowLog(state_.FileUser, state_.RowKey);
    if (found == RowLog::Deleted) {
        return;
    }
    if (found == RowLog::Missing) {
        Log log;
        log.User = state_.FileUser;
        log.LogTime = field(fields, 5);
        log.LogType = field(fields, 6);
        log.TotalDuration = state_.RowKey;
        log.OriginalDuration = state_.RowKey;
        log.Version = 0;
        log.Edited = word(LogStatus::New);
        if (hasKind(log, LogKind::Swim)) {
            log.mPool = poolMetres(fields);
            log.Calories = toInt32(number(fields, 10));
            log.TotalLengths = toInt32(number(fields, 11));
        }
        if (!stageRowLog(std::move(log))) {
            return;
        }
    }
    if (rowInGroup()) {
        Log* log = staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex);
        if (log && hasStatus(*log, LogStatus::New)) {
            oneFieldSet(std::move(set), *log);
        }
    }
    state_.PreviousKey = state_.RowKey;
}

Set ImportRun::oneFieldSetOf(const QStringList& fields) const {
    Set set;
    set.Duration = field(fields, 14);
    set.Strokes = toInt32(number(fields, 15));
    set.Laps = toInt32(safeDiv(number(fields, 16), number(fields, 7)));
    set.mPoolLength = poolMetres(fields);
    const QString stroke = field(fields, 24);
    set.StrokeType = stroke.isEmpty() ? context_.defaultStroke : stroke;
    // The notes are the rest of the row after its 24th comma, commas and all.
    set.Notes = fields.size() >= 25 ? fields.mid(24).join(kComma) : QString();
    return set;
}

void ImportRun::oneFieldSet(Set set, Log& log) {
    set.Calk = log.CalK();
    set.dayofyear = state_.RowDayOfYear;
    set.year = state_.RowYear;
    if (!roomForSet(log, set)) {
        skipRow();
        return;
    }
    state_.SetIndex = log.setUpperBound() + 1 == 0 ? 1 : log.setUpperBound() + 1;
    log.addSet(std::move(set));
}

}  // namespace lanewise::csvimport
