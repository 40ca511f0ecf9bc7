#pragma once
// The figures of a workout document's summary, in the form each writer of the document
// gives them. Each is built from the log as it is now and the units in force; nothing is
// kept between calls.

#include "export/workout/LogListCells.h"
#include "export/workout/WorkoutXml.h"
#include "model/Log.h"

#include <QString>

namespace lanewise::workout {

struct SummaryData {
    QString duration;
    QString totalRest;
    // The five figure elements of the summary's data, attributes in document order.
    Attributes hr;
    Attributes swolf;
    Attributes strokeCount;
    Attributes strokeRate;
    Attributes speed;
    QString strokeType;
    QString strokeTypeName;
    QString distance;
};

// The uploads' summary (after a download and of all logs): ranges and averages over the sets
// without laps and the laps of the others, speeds in display units per second. The log has a
// set 1.
SummaryData uploadSummary(const Log& log, bool metric);

// The selected log's summary: ranges and averages as the uploads', but only those averages
// the log list shows, the heart rate as average, max and min, its own stroke codes, distance
// and speeds in metres.
SummaryData selectedLogSummary(const Log& log, bool metric, const LogListCells& cells);

// The earlier file form: set means and length ranges as whole numbers, speeds as paces, the
// mixed stroke always. Any log, also one without sets.
SummaryData earlierSummary(const Log& log, bool metric);

}  // namespace lanewise::workout
