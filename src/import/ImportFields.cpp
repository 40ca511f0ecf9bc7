/*
 * Turns the text fields of a CSV row into times, numbers and dates. importFormat finds the order
 * of day, month and year, dateSeparator the character that splits a row's date, and rowDate joins
 * both into a checked date. Text that cannot be read yields a marker ("?" or "q") or nullopt, so
 * the caller decides what to do with the row.
 */
#include "import/ImportFields.h"

#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace lanewise::csvimport {

QString formattime(const QString& text) {
    QString copy = text;
    for (int turn = 0; turn < 2; ++turn) {
        const qsizetype dot = copy.indexOf(QLatin1Char('.'));
        if (dot < 0) {
            break;
        }
        copy[dot] = QLatin1Char(':');
    }
    return copy;
}

QString importFormat(const QString& sample) {
    QString separator;
    for (const char* candidate : {"/", "-", "."}) {
        if (sample.contains(QLatin1String(candidate))) {
            separator = QLatin1String(candidate);
            break;
        }
    }
    if (separator.isEmpty()) {
        return QStringLiteral("?");
    }
    // The text before the first separator decides: "21.02.1990" gives d/m/y, "1990-02-21" gives
    // y/m/d, and what is left, such as "2/21/1990", counts as m/d/y.
    const QString first = sample.left(sample.indexOf(separator));
    if (first == QLatin1String("1990")) {
        return QStringLiteral("y/m/d");
    }
    if (first == QLatin1String("21")) {
        return QStringLiteral("d/m/y");
    }
    return QStringLiteral("m/d/y");
}

QString importFormat() {
    // Day 21 cannot be mistaken for a month, which is why this date can tell the orders apart.
    return importFormat(shortDate(QDate(1990, 2, 21)));
}

bool knownDateOrder(const QString& order) {
    return order == QLatin1String("d/m/y") || order == QLatin1String("m/d/y") ||
           order == QLatin1String("y/m/d");
}

QString dateSeparator(const QString& dateText) {
    QString separator = QStringLiteral("q");
    for (const char* candidate : {"/", "-", "."}) {
        if (dateText.contains(QLatin1String(candidate))) {
            // There is no break, so a later candidate replaces an earlier one: "1-2.2014" gives
            // ".". importFormat stops at the first instead.
            separator = QLatin1String(candidate);
        }
    }
    return separator;
}

int fullYear(int written) {
    // 12 becomes 2012 and 99 becomes 2099, while 100 and negative years pass unchanged.
    return written >= 0 && written <= 99 ? 2000 + written : written;
}

std::optional<QDate> rowDate(const QString& dateText, const QString& separator,
                             const QString& order) {
    const QStringList parts = Split(dateText, separator);
    const auto part = [&parts](int n) { return toInt32(Val(field(parts, n))); };
    int day = 0;
    int month = 0;
    int year = 0;
    if (order == QLatin1String("d/m/y")) {
        day = part(1), month = part(2), year = part(3);
    } else if (order == QLatin1String("m/d/y")) {
        month = part(1), day = part(2), year = part(3);
    } else if (order == QLatin1String("y/m/d")) {
        year = part(1), month = part(2), day = part(3);
    } else {
        return std::nullopt;
    }
    // A part that is not there is no date, not the year 2000.
    if (parts.size() < 3 || field(parts, order == QLatin1String("y/m/d") ? 1 : 3).isEmpty()) {
        return std::nullopt;
    }
    year = fullYear(year);
    const QDate date = dateFromYMD(year, month, day);
    // Checked after fullYear, so the limits apply to the full year. 31/4/12 read as d/m/y becomes
    // 31 April 2012 and is turned down as no valid date.
    if (year < 1 || year > 2100 || !date.isValid()) {
        return std::nullopt;
    }
    return date;
}

double number(const QStringList& fields, int n) {
    return Val(field(fields, n));
}

}  // namespace lanewise::csvimport
