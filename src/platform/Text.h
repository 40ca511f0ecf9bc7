#pragma once
// Text helpers shared by every reader and writer of the program's files.

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>

namespace lanewise {

// Decimal text of an integer: "-" when negative, no grouping, no leading zeros.
QString Str(int value);
QString Str(qint64 value);
// The program's one form of a double in its files: the shortest digits that read back to the
// same double, "." as decimal point, no grouping, whole values without a fraction, fixed for
// 1e-6 <= |value| < 1e16 and with an exponent beyond. Zero, negative zero, NaN and infinities
// are written as "0" so that they can never reach a file or a screen. Put down at `at`, which
// has kNumberChars bytes of room; returns its end.
inline constexpr std::size_t kNumberChars = 32;
char* writeNumber(char* at, double value);
// The same as a text.
QString Str(double value);
// A double as the user sees it, on screen, in reports and messages: at most 15 significant
// digits, so that arithmetic noise never shows ("1635", not "1635.0000000000002"), otherwise
// written as Str writes it. Files keep Str.
QString displayText(double value);

// The number a text begins with: leading blanks skipped, an optional sign, digits with an
// optional fraction and exponent. A text that begins with no number gives 0.
double Val(const QString& text);

// Formats a number by a digit pattern: "0" is a digit that is always written, "#" a digit
// written only when needed; an optional "." starts the fraction part. Rounds half away from
// zero. A non-finite value formats as 0.
QString Format(double value, const QString& pattern);

// Fields of a separated text, 1-based; a field past the end gives "".
QString NthField(const QString& text, const QString& separator, int index);
int CountFields(const QString& text, const QString& separator);
// Splits at every separator and keeps empty fields ("a,,b" gives three fields).
QStringList Split(const QString& text, const QString& separator);

// The one case-insensitive equality used for stored words ("Swim", "Deleted", "Metric"...).
bool textEquals(const QString& a, const QString& b);

// The first count characters; the whole text when shorter, "" for a count below 1.
QString Left(const QString& text, int count);
// The text with the first occurrence of placeholder replaced by value; unchanged without one.
QString replaceFirst(QString text, const QString& placeholder, const QString& value);
QString Right(const QString& text, int count);
// Characters from a 1-based start, count of them (all to the end when count < 0).
QString Mid(const QString& text, int start, int count = -1);

}  // namespace lanewise
