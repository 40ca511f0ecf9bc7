#pragma once
// The merge of uploaded rows into the log store. An uploaded log is a stored log's duplicate
// by the rule a download from the watch uses (DuplicateRule): same user, date and total
// duration as first recorded (OriginalDuration), and same start time unless the stored log
// was edited or deleted. One whose first such twin is "Deleted" is ignored whole, one whose
// twin is stored otherwise adds nothing, and every other becomes a "New" log at the end of its
// day with the sets of its rows.
//
// Rows of one uploaded log follow one another with one date, start time and duration, their
// set numbers counting up from 1; a set number that does not count up starts another log. A
// set already in a slot is never replaced and a log's sets are never dropped; a set whose row
// the master log could not read back is not added.

#include "model/LogEntry.h"
#include "model/Store.h"

#include <QStringList>
#include <vector>

namespace lanewise::imageupload {

struct StrokeDefault {
    QStringList s;       // the stroke-name list of the set table
    int StrokeType = 1;  // index into s; outside it a set keeps "Free"
};

// Merges the rows in order; returns the places of the logs it created, in creation order.
std::vector<LogPlace> ImportValidLogs(Store& store, const std::vector<LogEntry>& rows,
                                      const StrokeDefault& stroke);

}  // namespace lanewise::imageupload
