#include "imageupload/ImageMerge.h"

#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"

namespace lanewise::imageupload {

namespace {

const QString kStart = QStringLiteral("start");

enum class Twin { None, Stored, Deleted };

// The first log of the day with the row's user and its duration as first recorded.
Twin findTwin(const Day* day, const LogEntry& row) {
    if (day == nullptr) {
        return Twin::None;
    }
    for (const Log& log : day->logentry) {
        if (log.User == row.User && log.OriginalDuration == row.TotalDuration) {
            return log.isDeleted() ? Twin::Deleted : Twin::Stored;
        }
    }
    return Twin::None;
}

void addSet(Log& log, const LogEntry& row, const StrokeDefault& stroke) {
    if (row.Nset < 1) {
        return;
    }
    if (const Set* filled = log.set(row.Nset); filled != nullptr) {
        return;
    }
    Set set = newSetFrom(row);
    if (stroke.StrokeType >= 0 && stroke.StrokeType < stroke.s.size()) {
        set.StrokeType = stroke.s[stroke.StrokeType];
    }
    set.Calk = log.CalK();
    log.putSet(row.Nset, std::move(set));
    log.Edited = word(LogStatus::New);
}

}  // namespace

std::vector<LogPlace> ImportValidLogs(Store& store, const std::vector<LogEntry>& rows,
                                      const StrokeDefault& stroke) {
    std::vector<LogPlace> created;
    qCDebug(lcLanewise) << "import valid logs";
    // The log that takes the sets of the rows that continue it: the last row's key, date and
    // set number, and the log's index in that day (-1: none).
    QString previousKey;
    QDate previousDate;
    int previousSet = 0;
    int current = 0;
    for (const LogEntry& row : rows) {
        const QDate& date = row.LogDate;
        if (!date.isValid() || date.year() < 1 || !Store::validYear(date.year())) {
            continue;
        }
        const int year = date.year();
        const int dayOfYear = date.dayOfYear();
        const QString& key = row.TotalDuration;
        const Twin twin = findTwin(store.day(year, dayOfYear), row);
        if (twin == Twin::Deleted) {
            continue;
        }
        const bool continues = key == previousKey && date == previousDate && row.Nset > previousSet;
        if (!continues) {
            current = -1;
        }
        bool justCreated = false;
        if (twin == Twin::None) {
            const std::optional<LogPlace> place =
                store.addLog(year, dayOfYear, newLogFrom(row, row.Calories));
            if (place) {
                current = place->index;
                created.push_back(*place);
                justCreated = true;
            }
        }
        if ((continues || justCreated) && current >= 0) {
            Day* day = store.day(year, dayOfYear);
            Log* log = day != nullptr ? day->log(current) : nullptr;
            if (log != nullptr && hasStatus(*log, LogStatus::New)) {
                addSet(*log, row, stroke);
            }
        }
        previousKey = key;
        previousDate = date;
        previousSet = row.Nset;
    }
    return created;
}

}  // namespace lanewise::imageupload
