/*
 * Converts between dates, day numbers and text. Day lookups come in a strict form that rejects
 * days outside the year and a carrying one that rolls over; display text follows a replaceable
 * locale, while the digit forms ignore it.
 */
#include "platform/Dates.h"

namespace lanewise {

namespace {
std::optional<QLocale>& localeOverride() {
    static std::optional<QLocale> locale;
    return locale;
}
}  // namespace

QDate dateFromYMD(int year, int month, int day) {
    return QDate(year, month, day);  // QDate is invalid for impossible dates
}

int dayOfYear(const QDate& date) {
    return date.isValid() ? date.dayOfYear() : 0;
}

QDate dateFromDayOfYear(int year, int day) {
    const QDate first(year, 1, 1);
    // Day 366 passes for 2024 but gives an invalid date for 2023.
    if (!first.isValid() || day < 1 || day > first.daysInYear()) {
        return {};
    }
    return first.addDays(day - 1);
}

QDate dateFromDaySlot(int year, int slot) {
    return QDate(year, 1, 1).addDays(slot - 1);
}

void setDisplayLocale(const QLocale& locale) {
    localeOverride() = locale;
}

QLocale displayLocale() {
    return localeOverride().value_or(QLocale::system());
}

QString shortDate(const QDate& date) {
    return displayLocale().toString(date, QLocale::ShortFormat);
}

QString digits(int value, int width) {
    // Widened before negating, since the smallest int has no positive counterpart; the sign goes
    // on after padding, so -7 at width 3 becomes "-007".
    QString text = QString::number(value < 0 ? -static_cast<qint64>(value) : value);
    while (text.size() < width) {
        text.prepend(QLatin1Char('0'));
    }
    return value < 0 ? QLatin1Char('-') + text : text;
}

QString twoPlaces(int value) {
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

}  // namespace lanewise
