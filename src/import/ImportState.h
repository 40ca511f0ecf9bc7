#pragma once
// The working state of one run of the CSV import, and the logs it has made so far.

#include "model/Store.h"

#include <QDate>
#include <QString>
#include <cstdint>
#include <map>
#include <vector>

namespace lanewise::csvimport {

// The logs a run has made, per day, behind the logs the store holds on that day: a log's
// index counts the stored logs first, as it will once the run's logs are merged.
class ImportStaging {
public:
    explicit ImportStaging(const Store& store) : store_(store) {}

    // Whether the day is there, in the store or made by this run.
    bool hasDay(int year, int dayOfYear) const;
    int logCount(int year, int dayOfYear) const;
    const Log* log(int year, int dayOfYear, int index) const;
    // A log this run made; nullptr for a stored log or an index past the day's logs.
    Log* stagedLog(int year, int dayOfYear, int index);
    // Adds a log at the end of the day's logs and returns its index.
    int add(int year, int dayOfYear, Log log);
    // Drops each log of the run that equals a log the store holds on its day, and returns
    // how many it dropped.
    template <typename Same>
    int dropStoredCopies(Same same) {
        int dropped = 0;
        for (auto& [dayKey, logs] : days_) {
            const Day* day = store_.day(dayKey / 400, dayKey % 400);
            if (!day) {
                continue;
            }
            const auto copies = std::erase_if(logs, [&](const Log& log) {
                for (const Log& stored : day->logentry) {
                    if (same(log, stored)) {
                        return true;
                    }
                }
                return false;
            });
            dropped += static_cast<int>(copies);
        }
        return dropped;
    }
    // Moves the run's logs into the store, each after its day's logs.
    void mergeInto(Store& store);

private:
    static int key(int year, int dayOfYear) { return year * 400 + dayOfYear; }
    int storedCount(int year, int dayOfYear) const;

    const Store& store_;
    std::map<int, std::vector<Log>> days_;
};

// The run's working record. The current log is held by its date and index, so a row of
// another date never reaches it.
struct ImportState {
    QString CurrentLine;
    int lineNumber = 0;
    QString DateText;
    QString DateSeparator;
    QDate RowDate;
    QDate PreviousDate;
    int RowDayOfYear = 0;
    int RowYear = 0;
    QString RowKey;
    QString PreviousKey = QStringLiteral("start");
    QString RowTime;
    QString PreviousTime;
    int LogIndex = -1;
    int LogYear = 0;
    int LogDayOfYear = 0;
    int ImportedCount = 0;
    int FileUser = 0;
    bool KeyFound = false;
    int FoundIndex = -1;  // the log the last search found, on the row's date
    // The older layout's log whose first set was left out, by its date and duration; its
    // later rows are left out with it.
    bool LeftOutLog = false;
    QString LeftOutKey;
    QDate LeftOutDate;
    int SetIndex = 0;

    bool hasCurrentLog() const { return LogIndex >= 0; }
    bool currentLogOnRowDate() const {
        return hasCurrentLog() && LogYear == RowYear && LogDayOfYear == RowDayOfYear;
    }
    void setCurrentLog(int index) {
        LogIndex = index;
        LogYear = RowYear;
        LogDayOfYear = RowDayOfYear;
    }
};

}  // namespace lanewise::csvimport
