// The master log's layouts: one row per set, the log's columns repeated on each. The
// current layout groups rows into logs by date, status and time and adds every log of the
// file that the store does not hold already (a deleted stored log holds nothing); the older one,
// without notes or tails, adds only logs the store does not hold by their date, user and duration.
#include "import/ImportRun.h"
#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"

#include <algorithm>
#include <cmath>

namespace lanewise::csvimport {

namespace col = masterlog::col;
using masterlog::intOf;
using masterlog::MasterLogRow;

namespace {

// After the tail marker: three heart rates, then the set's calorie factor.
constexpr int kTailCalk = 4;

bool sameFigures(const Set& a, const Set& b) {
    const auto sameLap = [](const LapTimes& x, const LapTimes& y) {
        return x.LapSecs == y.LapSecs && x.Strokes == y.Strokes;
    };
    const auto sameSample = [](const HeartRate& x, const HeartRate& y) { return x.HR == y.HR; };
    return a.Duration == b.Duration && a.Laps == b.Laps && a.Strokes == b.Strokes &&
           a.mPoolLength == b.mPoolLength && a.RestTime == b.RestTime && a.avgHR == b.avgHR &&
           a.maxHR == b.maxHR && a.minHR == b.minHR &&
           std::equal(a.LapDur.begin(), a.LapDur.end(), b.LapDur.begin(), b.LapDur.end(),
                      sameLap) &&
           std::equal(a.HeartRate.begin(), a.HeartRate.end(), b.HeartRate.begin(),
                      b.HeartRate.end(), sameSample);
}

}  // namespace

bool sameSwim(const Log& imported, const Log& stored) {
    // A log the user deleted is kept only to be left out of the views; a backup of it must be
    // able to bring the swim back.
    if (stored.isDeleted()) {
        return false;
    }
    if (imported.User != stored.User || imported.LogTime != stored.LogTime ||
        !textEquals(imported.LogType, stored.LogType)) {
        return false;
    }
    // The sets in their order; slot 0 holds none.
    const auto setsOf = [](const Log& log) {
        std::vector<const Set*> sets;
        for (int n = 1; n <= log.setUpperBound(); ++n) {
            if (const Set* set = log.set(n)) {
                sets.push_back(set);
            }
        }
        return sets;
    };
    const std::vector<const Set*> a = setsOf(imported);
    const std::vector<const Set*> b = setsOf(stored);
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Set* x, const Set* y) { return sameFigures(*x, *y); });
}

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
    // date, status and time; so does any row after a log without sets. Two logs of one date,
    // status and start time (two stopwatch logs started in one minute) are so kept apart,
    // rather than the second's sets written over the first's.
    const bool continues = current && state_.RowDate == state_.PreviousDate &&
                           textEquals(state_.RowKey, state_.PreviousKey) &&
                           textEquals(state_.RowTime, state_.PreviousTime) && number >= 2 &&
                           current->setUpperBound() >= 1;
    std::optional<RowSet> set;
    if (number > 0) {
        set = masterSet(false);
        if (!set) {
            // A row left out that would begin a log leaves no current log, so that the later
            // rows of its log do not join the log before it.
            if (!continues) {
                state_.LogIndex = -1;
            }
            skipRow();
            return;
        }
    }
    if (!continues) {
        Log log;
        row_.fillLog(log, state_.RowTime, state_.RowKey, true);
        if (!stageRowLog(std::move(log))) {
            // Likewise for a log left out.
            state_.LogIndex = -1;
            return;
        }
    }
    if (set && !placeSet(*staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex),
                         number, std::move(*set))) {
        skipRow();
    }
    state_.PreviousKey = state_.RowKey;
    state_.PreviousTime = state_.RowTime;
    state_.PreviousDate = state_.RowDate;
}

void ImportRun::olderLayoutRow() {
    const int number = row_.setNumber();
    // A later row of the log whose first set was left out: its date and duration, and no row
    // between that began another log.
    const bool ofLeftOutLog = state_.LeftOutLog && number > 1 &&
                              state_.RowDate == state_.LeftOutDate &&
                              textEquals(row_.duration(), state_.LeftOutKey);
    state_.LeftOutLog = ofLeftOutLog;
    std::optional<RowSet> set;
    if (number > 0) {
        set = masterSet(true);
        if (!set) {
            // A first set left out begins another log all the same: the later rows of its log
            // add nothing to the log before it.
            if (number == 1) {
                state_.LogIndex = -1;
                state_.LeftOutLog = true;
                state_.LeftOutKey = row_.duration();
                state_.LeftOutDate = state_.RowDate;
            }
            skipRow();
            return;
        }
    }
    state_.RowKey = row_.duration();
    const double user = masterlog::numberOf(masterlog::trimmed(row_.field(col::User)));

    // The day's first log of the row's user with this duration is the row's log. A set number
    // 1, or the row of a log without sets, begins another log, which the search has found or
    // not: a log found so adds nothing, rather than writing its sets over those of the log
    // the rows before it made.
    const RowLog found = findRowLog(user, state_.RowKey, number <= 1);
    if (found == RowLog::Deleted) {
        return;
    }
    if (found == RowLog::Missing) {
        Log log;
        row_.fillLog(log, row_.time(), row_.status(), false);
        if (!stageRowLog(std::move(log))) {
            return;
        }
    }
    if (rowInGroup() && set) {
        Log* log = staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex);
        if (log && !log->isDeleted() && !placeSet(*log, number, std::move(*set))) {
            skipRow();
        }
    } else if (ofLeftOutLog &&
               staging_.stagedLog(state_.RowYear, state_.RowDayOfYear, state_.FoundIndex)) {
        // Left out with its log. The log found is this run's, one the rows before made; rows of
        // a log the store held already pass as the log's do.
        skipRow();
    }
    state_.PreviousKey = state_.RowKey;
}

std::optional<ImportRun::RowSet> ImportRun::masterSet(bool older) {
    RowSet row;
    Set& set = row.set;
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
                // The set's own calories, as the writer keeps them in the tail: a downloaded
                // set's are its own, and the log's average in their place would change them in
                // every export that comes back.
                row.calk = masterlog::numberOf(masterlog::trimmed(row_.field(marker + kTailCalk)));
            } else {
                row.tailDropped = true;
            }
        }
    }
    set.Strokes = intOf(row_.field(col::Strokes));
    set.Laps = intOf(row_.field(col::Laps));
    set.mPoolLength = row_.pool();
    if (!setKept(set) || (row.calk && !std::isfinite(*row.calk))) {
        return std::nullopt;
    }
    return row;
}

bool ImportRun::placeSet(Log& log, int number, RowSet row) {
    // The log's average stands in where the row has no calories of the set's own.
    row.set.Calk = row.calk.value_or(log.CalK());
    if (!roomForSet(log, row.set)) {
        return false;
    }
    const int slot = MasterLogRow::setSlot(log, number);
    log.setno.resize(slot + 1);
    log.setno[slot].emplace(std::move(row.set));
    state_.SetIndex = slot;
    if (row.tailDropped) {
        ++result_.droppedTails;
    }
    return true;
}

}  // namespace lanewise::csvimport
