/*
 * Formats the report's numbers without regard to the user's locale, so the decimal separator is a
 * point everywhere.
 */
#include "diagnostics/RunReport.h"

#include <charconv>
#include <cmath>

namespace lanewise::diagnostics {

QString singleText(float value) {
    if (!std::isfinite(value)) {
        // No reading gives one; the report never shows "nan".
        return QStringLiteral("0");
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // Should the buffer be too short, nine significant digits still tell any two floats apart.
    if (result.ec != std::errc()) {
        return QString::number(static_cast<double>(value), 'g', 9);
    }
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

QString hexText(quint32 value) {
    return QString::number(value, 16).toUpper();
}

// Rounds to the millisecond: 12,345,678 gives "12.346".
QString secondsText(qint64 micros) {
    return QString::number(static_cast<double>(micros) / 1e6, 'f', 3);
}

}  // namespace lanewise::diagnostics
