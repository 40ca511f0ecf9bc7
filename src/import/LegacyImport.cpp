// The legacy layout: a header, the owner's name on line 2, then one row per set with its
// log's values repeated; the rows of one log follow each other with the same time text.
#include "import/ImportFields.h"
#include "import/ImportRun.h"
#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace lanewise::csvimport {

namespace {

const QString kComma = QStringLiteral(",");

}  // namespace

bool ImportRun::legacyOwner() {
    const QString owner = NthField(readText(), kComma, 2);
    result_.ownerName = owner;
    int user = 0;
    if (textEquals(owner, context_.User1)) {
        user = 1;
    }
    if (textEquals(owner, context_.User2)) {
        user = 2;
    }
    if (textEquals(owner, context_.User3)) {
        user = 3;
    }
    if (user == 0) {
        refuse(Refusal::UnlistedOwner);
        return false;
    }
    state_.FileUser = user;
    result_.fileUser = user;
    if (user != context_.UserNumber) {
        refuse(Refusal::OtherUser);
        return false;
    }
    return true;
}

void ImportRun::legacy() {
    if (!legacyOwner()) {
        return;
    }
    while (nextRowLine()) {
        if (!state_.CurrentLine.contains(QLatin1String("Set"), Qt::CaseInsensitive)) {
            continue;
        }
        legacyRow(Split(state_.CurrentLine, kComma));
    }
}

void ImportRun::legacyRow(const QStringList& fields) {
    bool skipped = false;
    if (!readRowDate(field(fields, 1), skipped)) {
        return;
    }
    // A set the store would not keep is left out as an unreadable row.
    Set set = legacySetOf(fields);
    if (!setKept(set)) {
        skipRow();
        return;
    }
    const QString time = formattime(field(fields, 6));
    state_.RowKey = field(fields, 6);

    // The day's first log of the file's user with this time is the row's log.
    const RowLog found = findRowLog(state_.FileUser, time);
    if (found == RowLog::Deleted) {
        return;
    }
    if (found == RowLog::Missing) {
        Log log;
        log.User = state_.FileUser;
        log.LogTime = staging_.hasDay(state_.RowYear, state_.RowDayOfYear)
                          ? QStringLiteral("01:00:00")
                          : QStringLiteral("00:00:00");
        log.LogType = word(LogKind::Swim);
        log.mPool = safeDiv(number(fields, 3), number(fields, 5));
        log.TotalDuration = time;
        log.OriginalDuration = time;
        log.Calories = toInt32(number(fields, 7));
        log.TotalLengths = toInt32(number(fields, 5));
        log.Version = 0;
        log.Edited = word(LogStatus::New);
        if (!stageRowLog(std::move(log))) {
            return;
        }
    }
    if (rowInGroup()) {
        legacySet(std::move(set));
    }
    state_.PreviousKey = state_.RowKey;
}

void ImportRun::legacySet(Set set) {
    Log* log = staging_.stagedLog(state_.LogYear, state_.LogDayOfYear, state_.LogIndex);
    if (!log || !hasStatus(*log, LogStatus::New)) {
        return;
    }
    set.Calk = log->CalK();
    if (!roomForSet(*log, set)) {
        skipRow();
        return;
    }
    log->addSet(std::move(set));
}

Set ImportRun::legacySetOf(const QStringList& fields) const {
    Set set;
    set.Duration = formattime(field(fields, 14));
    set.Strokes = toInt32(number(fields, 18));
    set.Laps = toInt32(number(fields, 15));
    // A log of no lengths has no pool length: 0, as its log's, since no figure without a
    // finite number is stored.
    set.mPoolLength = safeDiv(number(fields, 3), number(fields, 5));
    set.StrokeType = context_.defaultStroke;
    return set;
}

}  // namespace lanewise::csvimport
