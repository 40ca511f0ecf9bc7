/*
 * Adds up a user's logs month by month by walking the days of one year in the store. The labels
 * are filled in first, so a year without data still gives twelve labelled zeros.
 */
#include "charts/trends/MonthTotals.h"

#include "model/LogKinds.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QDate>
#include <cstdint>

namespace lanewise::charts {

namespace {

bool countsForMonth(const Log& log, int user) {
    return log.User == user && !log.isDeleted() && !hasKind(log, LogKind::Chrono);
}

}  // namespace

MonthTotals GatherMonthTotals(const Store& store, int year, int user, bool metric,
                              const QStringList& labels) {
    MonthTotals out;
    for (int m = 0; m < 12; ++m) {
        // value() gives an empty text past the end of the list, so there are twelve labels even if
        // fewer were passed.
        out.Labels << labels.value(m);
    }
    if (!Store::validYear(year)) {
        return out;
    }
    const Year* slot = store.year(year);
    for (int m = 0; m < 12 && slot; ++m) {
        std::int64_t distance = 0;
        std::int64_t duration = 0;
        std::int64_t calories = 0;
        const QDate first(year, m + 1, 1);
        for (int d = 0; d < first.daysInMonth(); ++d) {
            // Days are looked up by day of the year, counted from 1: 1 March of a leap year is day
            // 61, so that month covers 61 to 91.
            const Day* day = slot->day(first.dayOfYear() + d);
            if (!day) {
                continue;
            }
            for (const Log& log : day->logentry) {
                if (!countsForMonth(log, user)) {
                    continue;
                }
                // The running total stays whole: each log adds its distance less its fraction.
                distance = std::int64_t(double(distance) + log.TotalDistance(metric));
                duration += log.TotalDurationSecs();
                calories += log.Calories;
            }
        }
        out.Distance[m] = double(distance);
        out.Duration[m] = double(duration);
        out.Calories[m] = double(calories);
    }
    return out;
}

}  // namespace lanewise::charts
