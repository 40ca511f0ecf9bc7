/*
 * Converts a log's place to a day and its digits, and rearranges date and time texts by splitting
 * them once and reading the parts by position.
 */
#include "export/workout/WorkoutDates.h"

#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QStringList>

namespace lanewise::workout {

namespace {

QStringList parts(const QString& text) {
    if (text.contains(QLatin1Char('/'))) {
        return Split(text, QStringLiteral("/"));
    }
    if (text.contains(QLatin1Char(':'))) {
        return Split(text, QStringLiteral(":"));
    }
    return {text};
}

// The size check lets callers ask for fixed positions in a short text: "7" read as a time has no
// part 1, so its minutes are 0.
std::int32_t partValue(const QStringList& parts, int index) {
    return index < parts.size() ? toInt32(Val(parts[index])) : 0;
}

}  // namespace

QString XMLDate(const QString& text) {
    const QStringList p = parts(text);
    return Str(partValue(p, 2)) + QLatin1Char('-') + Str(partValue(p, 1)) + QLatin1Char('-') +
           Str(partValue(p, 0));
}

QString XMLTime(const QString& text) {
    const QStringList p = parts(text);
    std::int32_t minutes = partValue(p, 1);
    std::int32_t hours = partValue(p, 0);
    if (minutes > 60) {
        // Added in 64 bits so that an hour at the 32-bit maximum cannot overflow; 7:75 becomes
        // hour 8, minute 15.
        hours = clampInt32(static_cast<std::int64_t>(hours) + 1);
        minutes -= 60;
    }
    return twoPlaces(hours) + QLatin1Char(':') + twoPlaces(minutes);
}

QDate logDay(const LogPlace& place) {
    return dateFromDaySlot(place.year, place.dayOfYear);
}

// Day first and "/" between: XMLDate picks its parts by that order.
QString dayMonthYear(const QDate& day) {
    return Str(day.day()) + QLatin1Char('/') + Str(day.month()) + QLatin1Char('/') +
           Str(day.year());
}

}  // namespace lanewise::workout
