#pragma once
// The field helpers of the CSV import: the time form the store keeps, the date order of the
// user's short date, the separator of a row's date and the date a row names.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace lanewise::csvimport {

// The time with its first two "." turned into ":" (1.05.30 gives 1:05:30); nothing else
// changes.
QString formattime(const QString& text);

// The order of day, month and year in a short date text of 21 February 1990: "d/m/y",
// "m/d/y", "y/m/d", or "?" when it holds none of "/", "-" and ".".
QString importFormat(const QString& shortDateOf21February1990);
// The same for the short date of the display locale.
QString importFormat();
// Whether an order is one of the three a row's date can be read in.
bool knownDateOrder(const QString& order);

// The separator of a row's date: the last found of "/", "-" and "." in that order of
// tests, or "q" when the text holds none.
QString dateSeparator(const QString& dateText);

// A year as written in a file: 0 to 99 stand for 2000 to 2099. A short date may write its
// year in two digits (ImportFormat reads such forms too), and a swim filed in the year 12
// would be one no calendar of the program shows.
int fullYear(int written);

// The date of a row's date text split at its separator, its parts read in the given order;
// nullopt when the parts make no date, or a year outside 1..2100.
std::optional<QDate> rowDate(const QString& dateText, const QString& separator,
                             const QString& order);

// Field n of a line split at every "," (counted from 1); "" past the last field.
inline QString field(const QStringList& fields, int n) {
    return n >= 1 && n <= fields.size() ? fields[n - 1] : QString();
}
// The number a field begins with; 0 when it begins with none.
double number(const QStringList& fields, int n);

}  // namespace lanewise::csvimport
