#pragma once
// One run of the CSV import over a file's lines: the first-line dispatch and the four
// readers, which share the working state, the staged logs and the result.

#include "import/CsvImport.h"
#include "import/ImportState.h"
#include "store/MasterLogRow.h"

#include <QByteArrayView>
#include <QStringList>
#include <optional>
#include <vector>

namespace lanewise::csvimport {

// Whether an imported log is a stored one of the same day: the same user, start time and
// type, and every set with the same figures (duration, lengths, strokes, pool length, rest,
// heart-rate summary, laps and samples). A stored log the user deleted is never the same.
bool sameSwim(const Log& imported, const Log& stored);

struct ImportLine {
    QByteArrayView text;
    bool tooLong = false;
};

class ImportRun {
public:
    // The lines are read from the text as the run goes; it holds no copy of them.
    ImportRun(const Store& store, const ImportContext& context, QByteArrayView text)
        : context_(context), text_(text), staging_(store) {}

    // Reads every line; the staged logs are then the run's, to merge unless refused.
    ImportResult run();
    ImportStaging& staging() { return staging_; }

private:
    // The import stream: the next line, or an empty one at the end. A byte-order mark before
    // the first line and a CR before each LF are dropped, and a last line end gives no extra
    // empty line; a line longer than a master-log row can be is passed on as too long.
    bool atEnd() const { return next_ >= text_.size(); }
    ImportLine readLine();
    QString readText();

    void refuse(Refusal refusal, int line = 0);
    void skipRow() { ++result_.skippedRows; }

    // Legacy layout.
    void legacy();
    bool legacyOwner();
    void legacyRow(const QStringList& fields);
    // The row's set, its calorie factor aside, and its joining the row's log.
    Set legacySetOf(const QStringList& fields) const;
    void legacySet(Set set);

    // One-field layout.
    void oneField();
    void oneFieldRow(const QStringList& fields);
    Set oneFieldSetOf(const QStringList& fields) const;
    void oneFieldSet(Set set, Log& log);

    // The next line of the legacy and one-field layouts into CurrentLine; a line too long for
    // a row is skipped as one. False at the end or once the run is refused.
    bool nextRowLine();
    // Row date of the legacy and one-field layouts: false when the run is refused or the
    // row is skipped.
    bool readRowDate(const QString& dateText, bool& skipped);

    // The row's log of the layouts that group rows by a key: the first log of the row's date
    // whose user and first duration are the row's. A deleted one ends the row. Otherwise a key
    // other than the last row's, or a row that starts a log, begins a new group.
    enum class RowLog { Deleted, Found, Missing };
    RowLog findRowLog(double user, const QString& firstDuration, bool startsLog = false);
    // The new log of a row whose log is missing: staged on the row's date, current, counted.
    // False, the row skipped and nothing staged, when the store would not keep the log.
    bool stageRowLog(Log log);
    // Whether the store keeps the set's own figures, whatever log it joins: a row whose set it
    // would not is left out before its log is looked for.
    static bool setKept(const Set& set);
    // Whether the store keeps the set joining the log behind its sets.
    static bool roomForSet(const Log& log, const Set& set);
    // Whether the row is in the current log's group, with that log on the row's date.
    bool rowInGroup() const;

    // Master-log layouts.
    void masterLog(bool older);
    void masterRow(bool older);
    void currentLayoutRow();
    void olderLayoutRow();
    // The set of a master-log row: its own calorie factor when its tail gives one, and
    // whether a tail was dropped for not fitting the row.
    struct RowSet {
        Set set;
        std::optional<double> calk;
        bool tailDropped = false;
    };
    // Nullopt when the store would not keep the set's own figures (setKept), or its calorie
    // factor is no number.
    std::optional<RowSet> masterSet(bool older);
    // False, and nothing placed, when the log has no room for the set (roomForSet).
    bool placeSet(Log& log, int number, RowSet row);

    const ImportContext& context_;
    QByteArrayView text_;
    qsizetype next_ = 0;
    int linesRead_ = 0;
    ImportStaging staging_;
    ImportState state_;
    ImportResult result_;
    masterlog::MasterLogRow row_;
};

}  // namespace lanewise::csvimport
