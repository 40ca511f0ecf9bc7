#pragma once
// The names of a log's export files. They come from the log's date in the system's short
// date form and its LogTime, which a CSV import can set to anything, so a name is always
// made one path component before it is used.

#include <QDate>
#include <QString>

namespace lanewise::exportnames {

// The name a log's upload marker and its TCX file of the export of all logs take: the log's
// day as ddMMyyyy and its start time as HHmmss, whatever the system's date form, so no two
// logs share it unless they share day and start: 4 March 2012 and "10:00:00" give
// "04032012100000". A LogTime that is no clock text (h:mm or h:mm:ss) follows the day with
// its ":" and "." taken out. One path component.
QString logStem(const QDate& day, const QString& logTime);

// The name of the older automatic upload markers and of the selected log's TCX file: the
// short date of the log's day followed by its LogTime, with the first two "/" and then
// the first two ":" taken out: "14/02/2012" and "10:23:45" give "14022012102345". Other
// separators of the date form stay. The result is one path component (see oneComponent).
QString logFileStem(const QDate& date, const QString& logTime);

// The older upload marker of the menu exports to the online service: the day, the month and the
// year of the log's day in plain digits run together, then its LogTime, with the first two
// "/", the first two ":" and the first two "." taken out. 5 March 2013 and "07:04:09" give
// "532013070409" whatever the system's date form. One path component.
QString uploadMarkerStem(const QDate& day, const QString& logTime);

// A text made fit to be one file name inside a folder: "/", "\" and control characters
// become "_", and a name that is only dots becomes underscores. Clean names are unchanged.
QString oneComponent(const QString& name);

}  // namespace lanewise::exportnames
