#pragma once
// The date and time forms of a workout document's start element, and the date of a log
// from its place in the store.

#include "model/Store.h"

#include <QDate>
#include <QString>

namespace lanewise::workout {

// A day/month/year text as year-month-day without leading zeros: "05/03/2014" gives
// "2014-3-5". The parts are split at "/" when the text holds one, else at ":"; a part that
// is missing or no number counts 0.
QString XMLDate(const QString& text);

// An hour:minute text, seconds dropped, as two-digit hour and minute: "7:05:00" gives
// "07:05". Minutes above 60 carry one hour, once. Split like XMLDate.
QString XMLTime(const QString& text);

// The day a log's place stands for: the day of year counted from 1 January of the year, so
// slot 0 is 31 December of the year before and a slot past the year's end runs into the next.
QDate logDay(const LogPlace& place);

// The day as plain day/month/year digits ("4/3/2012"), the form XMLDate reads whatever the
// system's short date looks like.
QString dayMonthYear(const QDate& day);

}  // namespace lanewise::workout
