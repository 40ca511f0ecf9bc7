#include "newsession/NewSessionRules.h"

#include "logtext/EditRules.h"
#include "logtext/SetRows.h"
#include "logtext/TimeText.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"
#include "store/StoreRule.h"

#include <algorithm>

namespace lanewise::newsession {

namespace {

edit::RecomputeInputs recomputeInputs(const RowInputs& in) {
    edit::RecomputeInputs r;
    r.Metric = in.Met;
    r.poolCell = in.poolText;
    r.calk = in.calk;
    return r;
}

// The stroke length as the main window's set table shows it, not every digit of the quotient.
void showAsSetTable(QStringList& row) {
    if (row.size() > 8 && !row[8].isEmpty()) {
        row[8] = logview::strokeLengthCell(Val(row[8]));
    }
}

}  // namespace

QStringList strokeList() {
    return {QString(),
            QStringLiteral("Free"),
            QStringLiteral("Fly"),
            QStringLiteral("Back"),
            QStringLiteral("Breast"),
            QStringLiteral("Drill")};
}

double TimeStringtoSeconds(const QString& text) {
    const QStringList parts = text.split(QLatin1Char(':'));
    return toInt32(Val(parts.value(0)) * 3600 + Val(parts.value(1)) * 60 + Val(parts.value(2)));
}

std::int32_t Calk(const CalkInputs& in) {
    int k = 0;
    if (in.UserNumber >= 1 && in.UserNumber <= 3) {
        k = toInt32((in.weights[static_cast<size_t>(in.UserNumber - 1)] - 46.0) / 9.0);
    }
    k = std::clamp(k, -2, 8);
    const std::int32_t factor = 328 * (33 + 5 * k);
    double x = static_cast<double>(factor) * Val(in.poolText) / 100.0;
    if (!in.Met && in.Imp) {
        x = static_cast<double>(toUInt64(x * 29963.0) >> 15);
    }
    return toInt32(x);
}

QStringList addedRow(int number, const QTime& duration, const QString& lengths,
                     const QString& strokes, const QString& stroke, const RowInputs& in) {
    const QTime t = duration.isValid() ? duration : QTime(0, 0);
    QStringList row(kColumns);
    row[0] = Str(number);
    // Without a blank before the hours: the duration is stored as it stands, and a stored
    // duration begins with its digits.
    row[1] = t.toString(QStringLiteral("HH:mm:ss"));
    row[2] = lengths;
    row[4] = strokes;
    const double seconds = t.hour() * 3600.0 + t.minute() * 60.0 + t.second();
    edit::writeSetFigures(row, seconds, recomputeInputs(in));
    showAsSetTable(row);
    row[kStrokeColumn] = stroke;
    return row;
}

bool recomputeRow(QStringList& row, const RowInputs& in) {
    while (row.size() < kColumns) {
        row.append(QString());
    }
    if (!edit::recomputeSetRow(row, recomputeInputs(in))) {
        return false;
    }
    showAsSetTable(row);
    return true;
}

bool hasLengths(const QStringList& row) {
    return !row.value(2).trimmed().isEmpty();
}

bool acceptedDate(const QDate& date) {
    return date.isValid() && date.year() >= 1 && date.year() <= Store::kUpperBound;
}

std::vector<LogEntry> logEntriesOf(const SaveForm& form) {
    std::int32_t seconds = 0;
    std::int32_t lengths = 0;
    for (const QStringList& row : form.rows) {
        seconds = toInt32(seconds + TimeStringtoSeconds(row.value(1)));
        lengths = toInt32(lengths + Val(row.value(2)));
    }
    // The start time in the one fixed form the store and its files keep times in, as the
    // downloads write them; the system's long time, with its own order and marks, is for display.
    const QTime start = form.time.isValid() ? form.time : QTime(0, 0);
    const QString logTime = twoPlaces(start.hour()) + QLatin1Char(':') + twoPlaces(start.minute()) +
                            QLatin1Char(':') + twoPlaces(start.second());
    const double pool = form.Met ? Val(form.poolText) : Val(form.poolText) * 0.9144;

    std::vector<LogEntry> entries;
    for (size_t r = 0; r < form.rows.size(); ++r) {
        const QStringList& row = form.rows[r];
        LogEntry e;
        e.User = form.UserNumber;
        e.LogDate = form.date;
        e.LogTime = logTime;
        e.LogType = word(LogKind::Swim);
        e.Pool = pool;
        e.TotalDuration = SecondsToTimeString(seconds);
        e.Calories = toInt32(Val(row.value(9)));
        e.TotalLengths = lengths;
        e.Nset = static_cast<std::int32_t>(r + 1);
        e.Duration = row.value(1);
        e.Strokes = toInt32(Val(row.value(4)));
        e.Version = 0;
        e.Laps = toInt32(Val(row.value(2)));
        e.StrokeType = row.value(kStrokeColumn);
        e.Notes = row.value(11);
        entries.push_back(e);
    }
    return entries;
}

Log logOf(const std::vector<LogEntry>& rows) {
    if (rows.empty()) {
        return {};
    }
    std::int32_t calories = 0;
    for (const LogEntry& row : rows) {
        calories = toInt32(static_cast<double>(calories) + row.Calories);
    }
    Log log = newLogFrom(rows.front(), calories);
    for (const LogEntry& row : rows) {
        Set set = newSetFrom(row);
        set.StrokeType = row.StrokeType;
        set.Notes = row.Notes;
        // Each set keeps its own calories per length, whether or not its day held logs before;
        // a set without lengths has none.
        set.Calk = safeDiv(static_cast<double>(mul64(row.Calories, 512)), row.Laps);
        log.putSet(std::max(row.Nset, 1), set);
    }
    return log;
}

bool sessionFits(const SaveForm& form) {
    return storerule::keeps(logOf(logEntriesOf(form)), storerule::Way::Taken);
}

std::optional<LogPlace> fileEntry(Store& store, std::vector<LogEntry>& NewLog) {
    std::vector<LogEntry> rows;
    rows.swap(NewLog);
    if (rows.empty() || !acceptedDate(rows.front().LogDate)) {
        return std::nullopt;
    }
    // An entered session always becomes a log of its own, even when the day already holds one
    // of the same duration: the user typed it in and expects to find it. So no day's logs are
    // compared with it, and no line tells of such a comparison.
    Log log = logOf(rows);
    if (!store.day(rows.front().LogDate)) {
        qCDebug(lcLanewise) << "day doesnt exist yet";
        qCDebug(lcLanewise) << "log calories:" << log.Calories;
    }
    qCDebug(lcLanewise) << "entered session filed, calories:" << log.Calories;
    return store.addLog(rows.front().LogDate, std::move(log));
}

}  // namespace lanewise::newsession
