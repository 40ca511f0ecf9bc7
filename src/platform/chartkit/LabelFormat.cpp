/*
 * Turns numbers into label text, either as hours, minutes and seconds or as a plain decimal.
 * formatLabel scans a format from left to right, copies its literal text and hands each value
 * field to durationText or numberText by the pattern after the bar. A value that is not finite
 * becomes an empty text in both.
 */
#include "platform/chartkit/LabelFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace lanewise::chartkit {

QString durationText(double seconds) {
    if (!std::isfinite(seconds)) {
        return {};
    }
    const bool negative = seconds < 0;
    // Rounded before it is split, so a carry reaches every field: 3599.6 becomes 3600 and reads
    // "1:00:00".
    const long long total = std::llround(std::abs(seconds));
    const long long h = total / 3600;
    const int m = int(total / 60 % 60);
    const int s = int(total % 60);
    // Written out digit by digit: a hot spot of every lap is labelled so.
    char text[32];
    char* end = text;
    // The sign depends on the rounded total, so -0.4 reads "0:00:00" without a minus.
    if (negative && total > 0) {
        *end++ = '-';
    }
    // The six characters held back are for the ":nn:ss" that follows.
    end = std::to_chars(end, text + sizeof text - 6, h).ptr;
    for (const int part : {m, s}) {
        *end++ = ':';
        *end++ = char('0' + part / 10);
        *end++ = char('0' + part % 10);
    }
    return QString::fromLatin1(text, end - text);
}

QString numberText(double value, int decimals) {
    if (!std::isfinite(value)) {
        return {};
    }
    // At most 15 significant digits, so arithmetic noise never shows.
    const double magnitude = std::abs(value);
    // 1234.5 has 4 integer digits, leaving up to 11 places; below 1 counts as one digit, which
    // also keeps zero away from log10.
    const int intDigits = magnitude >= 1 ? int(std::floor(std::log10(magnitude))) + 1 : 1;
    const int places = std::clamp(15 - intDigits, 0, std::max(0, decimals));
    QString text = QString::number(value, 'f', places);
    // Without a point the zeros are significant: "100" must stay.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
        }
        if (text.endsWith(QLatin1Char('.'))) {
            text.chop(1);
        }
    }
    // Tested after trimming, since -0.0000001 at 6 places is first "-0.000000".
    if (text == QLatin1String("-0")) {
        text = QStringLiteral("0");
    }
    return text;
}

QString formatLabel(const QString& format, double value, int decimals) {
    if (format.isEmpty()) {
        return numberText(value, decimals);
    }
    static const QString open = QStringLiteral("{value");
    QString out;
    qsizetype at = 0;
    for (;;) {
        const qsizetype start = format.indexOf(open, at);
        // A field with no closing brace ends the scan, and the text from there on is copied
        // literally.
        const qsizetype close = start < 0 ? -1 : format.indexOf(QLatin1Char('}'), start);
        if (close < 0) {
            break;
        }
        const QStringView inner =
            QStringView(format).mid(start + open.size(), close - start - open.size());
        if (!inner.isEmpty() && inner.front() != QLatin1Char('|')) {
            // Not a value field ("{values}"): kept unchanged.
            out += QStringView(format).mid(at, close + 1 - at);
            at = close + 1;
            continue;
        }
        out += QStringView(format).mid(at, start - at);
        const QStringView pattern = inner.isEmpty() ? QStringView() : inner.mid(1);
        if (pattern == QLatin1String("h:nn:ss")) {
            out += durationText(value);
        } else if (!pattern.isEmpty() && pattern.front().isDigit()) {
            out += numberText(value, pattern.toInt());
        } else {
            // Reached by a bare "{value}" and by any pattern not recognised above.
            out += numberText(value, decimals);
        }
        at = close + 1;
    }
    out += QStringView(format).mid(at);
    return out;
}

}  // namespace lanewise::chartkit
