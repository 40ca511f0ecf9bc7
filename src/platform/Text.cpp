/*
 * Turns numbers into text and back and cuts texts into pieces, keeping no state between calls.
 * writeNumber holds the rules for a double's form; Str wraps it, and displayText rounds first and
 * then goes through Str. Val reads that form back, and Format works apart from them with its own
 * decimal rounding. The field functions all rest on Split, so they agree on what a field is.
 */
#include "platform/Text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace lanewise {

QString Str(int value) {
    return QString::number(value);
}

QString Str(qint64 value) {
    return QString::number(value);
}

char* writeNumber(char* at, double value) {
    if (!std::isfinite(value) || value == 0.0) {
        *at = '0';
        return at + 1;
    }
    // Beyond these bounds the exponent keeps the text short: 1e16 becomes "1e+16", and 5e-7
    // becomes "5e-07".
    const double magnitude = std::fabs(value);
    const bool ordinary = magnitude >= 1e-6 && magnitude < 1e16;
    const auto format = ordinary ? std::chars_format::fixed : std::chars_format::general;
    // The longest shortest form is 25 characters: a sign, "0.00000" and 17 digits.
    return std::to_chars(at, at + kNumberChars, value, format).ptr;
}

QString Str(double value) {
    char buffer[kNumberChars];
    // writeNumber puts no terminating zero, so the length comes from the end it returns.
    return QString::fromLatin1(buffer, static_cast<qsizetype>(writeNumber(buffer, value) - buffer));
}

QString displayText(double value) {
    if (!std::isfinite(value)) {
        return Str(value);
    }
    // Rounded to 15 significant digits, the most that every double holds exactly; Str then
    // writes the fewest digits that give the rounded value.
    char buffer[64];
    // One digit before the point and 14 after make the 15: 0.30000000000000004 is written as
    // 3.00000000000000e-01 and read back as 0.3.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    // Starts as value because from_chars leaves it untouched on overflow: the largest double,
    // rounded up to 15 digits, no longer fits.
    double rounded = value;
    std::from_chars(buffer, written.ptr, rounded);
    return Str(rounded);
}

// Marks out the number by hand before from_chars sees it, so words such as "inf" and "nan" give 0.
double Val(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    const char* p = bytes.constData();
    const char* end = p + bytes.size();
    while (p < end && (*p == ' ' || *p == '\t')) {
        ++p;
    }
    const char* start = p;
    if (p < end && (*p == '+' || *p == '-')) {
        ++p;
    }
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9') {
        ++p;
    }
    bool any = p > digits;
    if (p < end && *p == '.') {
        const char* frac = ++p;
        while (p < end && *p >= '0' && *p <= '9') {
            ++p;
        }
        // Digits on either side of the point are enough: "5." and ".5" are numbers, "." is not.
        any = any || p > frac;
    }
    if (!any) {
        return 0.0;
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        // The exponent is taken only once a digit is found in it; "2em" reads as 2.
        const char* q = p + 1;
        if (q < end && (*q == '+' || *q == '-')) {
            ++q;
        }
        const char* expDigits = q;
        while (q < end && *q >= '0' && *q <= '9') {
            ++q;
        }
        if (q > expDigits) {
            p = q;
        }
    }
    const std::string number(start, p);
    const char* s = number.c_str();
    // from_chars accepts a minus sign but no plus.
    if (*s == '+') {
        ++s;
    }
    double value = 0.0;
    auto r = std::from_chars(s, number.c_str() + number.size(), value);
    // A number out of a double's range, such as "1e999", gives 0 too.
    if (r.ec != std::errc() || !std::isfinite(value)) {
        return 0.0;
    }
    return value;
}

QString Format(double value, const QString& pattern) {
    if (!std::isfinite(value)) {
        value = 0.0;
    }
    const int dot = pattern.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? pattern : pattern.left(dot);
    const QString fracPattern = dot < 0 ? QString() : pattern.mid(dot + 1);
    const int minInt = static_cast<int>(intPattern.count(QLatin1Char('0')));
    const int minFrac = static_cast<int>(fracPattern.count(QLatin1Char('0')));
    // Every character after the point counts as a place. With "0.0#", 2.5 scales to 250, splits
    // into "2" and "50", and loses one zero: "2.5".
    const int maxFrac = static_cast<int>(fracPattern.size());

    const bool negative = value < 0;
    const double scale = std::pow(10.0, maxFrac);
    // Round half away from zero at the last fraction place the pattern holds.
    const double scaled = std::floor(std::fabs(value) * scale + 0.5);
    QString digits = QString::number(scaled, 'f', 0);
    // Leaves at least one digit before the fraction: 0.05 with "0.00" gives "5", padded to "005".
    while (digits.size() < maxFrac + 1) {
        digits.prepend(QLatin1Char('0'));
    }
    QString intPart = digits.left(digits.size() - maxFrac);
    QString fracPart = digits.right(maxFrac);
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0'))) {
        fracPart.chop(1);
    }
    // With "#.##", 0.5 is written ".5".
    if (intPart == QLatin1String("0") && minInt == 0 && !fracPart.isEmpty()) {
        intPart.clear();
    }
    while (intPart.size() < minInt) {
        intPart.prepend(QLatin1Char('0'));
    }
    QString out = intPart;
    if (!fracPart.isEmpty()) {
        out += QLatin1Char('.') + fracPart;
    }
    if (out.isEmpty()) {
        out = QStringLiteral("0");
    }
    // A negative value that rounds to nothing gets no sign: -0.004 with "0.00" is "0.00".
    const bool allZero = scaled == 0.0;
    if (negative && !allZero) {
        out.prepend(QLatin1Char('-'));
    }
    return out;
}

QStringList Split(const QString& text, const QString& separator) {
    // QString::split would cut between all characters at an empty separator; here the text stays
    // one field.
    if (separator.isEmpty()) {
        return {text};
    }
    return text.split(separator, Qt::KeepEmptyParts);
}

QString NthField(const QString& text, const QString& separator, int index) {
    if (index < 1) {
        return {};
    }
    const QStringList fields = Split(text, separator);
    return index <= fields.size() ? fields.at(index - 1) : QString();
}

int CountFields(const QString& text, const QString& separator) {
    // An empty text counts as one field, not none.
    return static_cast<int>(Split(text, separator).size());
}

bool textEquals(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString Left(const QString& text, int count) {
    // QString::left takes a negative count as the whole text, hence the check.
    return count < 1 ? QString() : text.left(count);
}

QString Right(const QString& text, int count) {
    return count < 1 ? QString() : text.right(count);
}

QString Mid(const QString& text, int start, int count) {
    if (start < 1) {
        // The count isn't shortened for the places skipped: Mid("abc", 0, 2) is "ab".
        start = 1;
    }
    if (start > text.size()) {
        return {};
    }
    return count < 0 ? text.mid(start - 1) : text.mid(start - 1, count);
}

QString replaceFirst(QString text, const QString& placeholder, const QString& value) {
    const int at = text.indexOf(placeholder);
    if (at >= 0) {
        // The inserted value isn't searched again, so it may itself hold the placeholder.
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

}  // namespace lanewise
