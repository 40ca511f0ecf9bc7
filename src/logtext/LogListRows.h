#pragma once
// The rows of the log list (LogDetails) for the shown day under each swim-type filter.
//
// Every log that the filter shows takes one block of 14 rows, in the day's order, so that row
// r belongs to block r / 14 and block n is the n-th log that logfilter::counts() admits:
//
//   0 date   1 start time   2 total duration   3 lengths ("OWS" alone for open water)
//   4 distance   5 calories   6 stroke rate   7 speed   8 efficiency   9 stroke length
//   10 rest time   11 average heart rate   12 maximum heart rate   13 blank
//
// Pool swims show their figures; stopwatch logs show "N/A" in rows 3 to 9. What rows 11 and
// 12 hold depends on the filter and the kind (see HeartRateRows). Rows 0, 1, 2 and 10 are read
// back by the edits and the move of a log to another date.

#include "app/TextId.h"
#include "logtext/LogFilter.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

namespace lanewise::loglists {

// One list row: no cell (blank), one cell (the open-water mark) or label and value.
using ListRow = QStringList;

inline constexpr int kRowsPerLog = 14;

// What the painters read of the main window's state.
struct LogListInputs {
    QDate drawlogdate;
    std::int32_t UserNumber = 1;
    bool Metric = true;
    QString Units = QStringLiteral("m");  // the unit text of the labels, "m" or "yds"
    double Zone5UpperLimit = 200.0;
};

// Rows 11 and 12 of a stopwatch log.
enum class HeartRateRows {
    Blank,           // two blank rows
    Zero,            // the two labels with "0"
    LastSetAverage,  // avgHR of the last set holding an in-range sample, and the highest
                     // maxHR of the sets with samples; "0" twice without such a set
};

// One painter: which logs it lists, which labels it uses and what it shows of heart rate.
// Pool swims always show the mean of their in-range samples and the highest maxHR when they
// are "SwimHR", and two blank rows otherwise.
struct PainterConfig {
    logfilter::Key key;
    // The 13 labels, by the string number the rows use (0..12).
    const std::array<TextId, 13>* labels;
    HeartRateRows heartRateChrono;  // "HRChrono" logs
    HeartRateRows otherStopwatch;   // every other log that is not a pool swim
};

// The painter of a filter key.
const PainterConfig& painterConfig(logfilter::Key key);

// The rows of the shown day under a filter key. Empty when the store holds nothing for the
// day or no log of the day counts. While Metric is on, a pool swim's sets are measured with
// the log's pool length, as adoptLogPoolLengths() stores it.
std::vector<ListRow> logListRows(const Store& store, logfilter::Key key, const LogListInputs& in);

// While Metric is on, gives every set of each pool swim that the key lists the log's pool
// length, as drawing the list does; the master log is not written. Returns whether a set
// changed. With Metric off nothing changes.
bool adoptLogPoolLengths(Store& store, logfilter::Key key, const LogListInputs& in);

// DrawLogs without the window: the key chosen by the filter's text ("All", then the six
// item texts of the language table), the pool lengths adopted and the rows built. No key
// matches: no rows. Writes the one debug line the list always wrote.
std::vector<ListRow> DrawLogs(Store& store, const QString& filterText, const LogListInputs& in);

}  // namespace lanewise::loglists
