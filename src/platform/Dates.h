#pragma once
// Dates as the store and the files use them.

#include <QDate>
#include <QLocale>
#include <QString>
#include <optional>

namespace lanewise {

// A date from year, month and day in one step; an invalid combination gives an invalid date.
QDate dateFromYMD(int year, int month, int day);

// Day of the year, 1 for 1 January; 0 for an invalid date.
int dayOfYear(const QDate& date);
// The date of a day of the year; invalid when the day is outside the year.
QDate dateFromDayOfYear(int year, int day);
// The date of a day slot of the store's year, carried as dates carry: slot 0 is the last day of
// the year before, slot 366 of a common year the first of the next.
QDate dateFromDaySlot(int year, int slot);

// The locale whose short date form is shown to the user. Tests replace it.
void setDisplayLocale(const QLocale& locale);
QLocale displayLocale();
// The system's short date form of a date, for display only.
QString shortDate(const QDate& date);

// Fixed digit forms for files: the width is the least count of digits, zero-padded; a minus
// sign stands before them ("-05").
QString digits(int value, int width);
// Two places at least, zero-padded, a minus sign taking one of them ("-5", "07", "123"): the
// time texts of the edit rules, the new session and the workout documents.
QString twoPlaces(int value);

}  // namespace lanewise
