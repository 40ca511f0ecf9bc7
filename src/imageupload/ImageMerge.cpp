#include "imageupload/ImageMerge.h"

#include "model/DuplicateRule.h"
#include "model/LogKinds.h"
#include "platform/DebugLog.h"
#include "platform/Text.h"
#include "store/StoreRule.h"

namespace lanewise::imageupload {

namespace {

const QString kStart = QStringLiteral("start");

enum class Twin { None, Stored, Deleted };

// The first stored log of the day that the row's log duplicates, by the rule a download from
// the watch uses: the user and the duration as first recorded, and the start time unless the
// stored log was edited or deleted.
Twin findTwin(const Store& store, int year, int dayOfYear, const LogEntry& row) {
    const std::optional<LogPlace> twin =
        storedDuplicate(store, year, dayOfYear, {row.User, row.LogTime, row.TotalDuration});
    if (!twin) {
        return Twin::None;
    }
    const Log& log = store.day(year, dayOfYear)->logentry[static_cast<std::size_t>(twin->index)];
    return log.isDeleted() ? Twin::Deleted : Twin::Stored;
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
    // A set the store would not keep in the log is left out, as one whose slot is filled.
    if (!storerule::keepsSet(set, storerule::Way::Taken) ||
        !storerule::keepsJoining(log, set, storerule::Way::Taken)) {
        return;
    }
    log.putSet(row.Nset, std::move(set));
    log.Edited = word(LogStatus::New);
}

}  // namespace

std::vector<LogPlace> ImportValidLogs(Store& store, const std::vector<LogEntry>& rows,
                                      const StrokeDefault& stroke) {
    std::vector<LogPlace> created;
    qCDebug(lcLanewise) << "import valid logs";
    // The log that takes the sets of the rows that continue it: the last row's duration, start
    // time, date and set number, and the log's index in that day (-1: none).
    QString previousKey;
    QString previousStart;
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
        const Twin twin = findTwin(store, year, dayOfYear, row);
        if (twin == Twin::Deleted) {
            continue;
        }
        const bool continues = key == previousKey && row.LogTime == previousStart &&
                               date == previousDate && row.Nset > previousSet;
        if (!continues) {
            current = -1;
        }
        bool justCreated = false;
        if (twin == Twin::None) {
            // A log the store would not keep is left out with its sets.
            Log log = newLogFrom(row, row.Calories);
            const std::optional<LogPlace> place =
                storerule::keeps(log, storerule::Way::Taken)
                    ? store.addLog(year, dayOfYear, std::move(log))
                    : std::nullopt;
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
        previousStart = row.LogTime;
        previousDate = date;
        previousSet = row.Nset;
    }
    return created;
}

}  // namespace lanewise::imageupload
