#pragma once
// The names of a log's export files. They come from the log's date in the system's short
// date form and its LogTime, which a CSV import can set to anything, so a name is always
// made one path component before it is used.

#include <QDate>
#include <QString>

namespace lanewise::exportnames {

// The short date of the log's day followed by its LogTime, with the first two "/" and then
// the first two ":" taken out: "14/02/2012" and "10:23:45" give "14022012102345". Other
// separators of the date form stay. The result is one path component (see oneComponent).
QString logFileStem(const QDate& date, const QString& logTime);

// The upload marker of the menu exports to the online service: the day, the month and the
// year of the log's day in plain digits run together, then its LogTime, with the first two
// "/", the first two ":" and the first two "." taken out. 5 March 2013 and "07:04:09" give
// "532013070409" whatever the system's date form. One path component.
QString uploadMarkerStem(const QDate& day, const QString& logTime);

// A text made fit to be one file name inside a folder: "/", "\" and control characters
// become "_", and a name that is only dots becomes underscores. Clean names are unchanged.
QString oneComponent(const QString& name);

}  // namespace lanewise::exportnames
