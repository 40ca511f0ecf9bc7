#pragma once
// Axis label and value texts.

#include <QString>

namespace lanewise::chartkit {

// Seconds as hours, minutes and seconds, "h:nn:ss": whole hours without a leading zero and
// without wrapping at a day (90000 gives "25:00:00"); rounded to the second.
QString durationText(double seconds);

// A number as a label: at most `decimals` places, trailing zeros dropped, no exponent, at most
// 15 significant digits.
QString numberText(double value, int decimals = 6);

// A format with "{value}" or "{value|h:nn:ss}" in it, the value put in its place; an empty
// format gives the plain number.
QString formatLabel(const QString& format, double value, int decimals = 6);

}  // namespace lanewise::chartkit
