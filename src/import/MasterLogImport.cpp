// The master log's layouts: one row per set, the log's columns repeated on each. The
// current layout groups rows into logs by date, status and time and adds every log of the
// file; the older one, without notes or tails, adds only logs the store does not hold.
#include "import/ImportRun.h"
#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"

namespace lanewise::csvimport {

namespace col = masterlog::col;
using masterlog::intOf;
using masterlog::MasterLogRow;

void ImportRun::masterLog(bool older) {
    while (!atEnd()) {
        const ImportLine line = readLine();
        if (line.tooLong) {
            skipRow();
            continue;
        }
        row_.split(line.text);
        masterRow(older);
    }
}

void ImportRun::masterRow(bool older) {
    if (row_.count() <= col::Status) {
        skipRow();
        return;
    }
    if (isWord(row_.status(), LogStatus::Deleted)) {
        return;
    }
    const std::optional<QDate> date = row_.date();
    const int number = row_.setNumber();
    // The current layout's log needs its original duration, and a set its notes.
    const bool tooShort = !older && (row_.count() <= col::OriginalDuration ||
                                     (number > 0 && row_.count() < masterlog::kRowFields));
    if (!date || number < 0 || number > masterlog::kHighestSetNumber || tooShort) {
        skipRow();
        return;
    }
    state_.RowDate = *date;
    state_.RowYear = date->year();
    state_.RowDayOfYear = date->dayOfYear();
    if (older) {
        olderLayoutRow();
    } else {
        currentLayoutRow();
    }
}

void ImportRun::currentLayoutRow() {
    const int number = row_.setNumber();
    state_.RowKey = row_.status();
    state_.RowTime = row_.time();
    const Log* current = state_.currentLogOnRowDate()
                             ? staging_.log(state_.LogYear, state_.LogDayOfYear, state_.LogIndex)
                             : nullptr;
    // A set number 1, or the row of a log without sets, begins another log whatever its
    // date, status and time; so does any row after a log without sets.
    const bool continues = current && state_.RowDate == state_.PreviousDate &&
                           textEquals(state_.RowKey, state_.PreviousKey) &&
                           textEquals(state_.RowTime, state_.PreviousTime) && number >= 2 &&
                           current->setUpperBound() >= 1;
    if (!continues) {
        Log log;
        row_.fillLog(log, state_.RowTime, state_.RowKey, true);
        stageRowLog(std::move(log));
    }
    if (number > 0) {
        masterSet(*staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex), number,
                  false);
    }
    state_.PreviousKey = state_.RowKey;
    state_.PreviousTime = state_.RowTime;
    state_.PreviousDate = state_.RowDate;
}

void ImportRun::olderLayoutRow() {
    const int number = row_.setNumber();
    state_.RowKey = row_.duration();
    const double user = masterlog::numberOf(masterlog::trimmed(row_.field(col::User)));

    // The day's first log of the row's user with this duration is the row's log. A set number
    // 1, or the row of a log without sets, begins another log, which the search has found or
    // not.
    const RowLog found = findRowLog(user, state_.RowKey, number <= 1);
    if (found == RowLog::Deleted) {
        return;
    }
    if (found == RowLog::Missing) {
        Log log;
        row_.fillLog(log, row_.time(), row_.status(), false);
        stageRowLog(std::move(log));
    }
    if (rowInGroup() && number > 0) {
        Log* log = staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex);
        if (log && !log->isDeleted()) {
            masterSet(*log, number, true);
        }
    }
    state_.PreviousKey = state_.RowKey;
}

void ImportRun::masterSet(Log& log, int number, bool older) {
    const int slot = MasterLogRow::setSlot(log, number);
    log.setno.resize(slot + 1);
    Set& set = log.setno[slot].emplace();
    state_.SetIndex = slot;
    row_.fillSetColumns(set);
    if (older) {
        set.Notes = row_.olderNotes();
    } else {
        const int marker = row_.findMarker();
        set.Notes = row_.joinNotes(marker < 0 ? row_.count() : marker);
        if (marker >= 0) {
            if (row_.tailFits(marker, false)) {
                // The samples as written: no repair here.
                row_.readTail(set, marker, toInt32(row_.pool()));
            } else {
                ++result_.droppedTails;
            }
        }
    }
    set.Strokes = intOf(row_.field(col::Strokes));
    set.Laps = intOf(row_.field(col::Laps));
    set.mPoolLength = row_.pool();
    set.Calk = log.CalK();
}

}  // namespace lanewise::csvimport
