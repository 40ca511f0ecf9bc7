/*
 * Turns the logs in the store into chart points, one per day that counts, either as volume totals,
 * as technique averages, or as both from a single pass. Each collector supplies a visitor that
 * sums one day's matching sets into local accumulators and, if the day gives a point, appends one
 * entry to every list of its series. The days are visited in separate spans of years, and the
 * spans' lists are then joined end to end. A separate search finds the first and last matching
 * year without building a series. Both routes use the same tests for logs and sets, so they must
 * agree on what counts.
 */
#include "charts/trends/DaySeries.h"

#include "model/DaySpans.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/Text.h"
#include "platform/chartkit/ChartConstants.h"

#include <cstdint>
#include <vector>

namespace lanewise::charts {

namespace {

constexpr int kFirstScannedYear = 1990;

// An empty stroke type in the filter accepts every set, whatever its own type.
bool setMatches(const Set& set, const DayFilter& filter) {
    return filter.strokeType.isEmpty() || textEquals(set.StrokeType, filter.strokeType);
}

// Whether a log bounds the range: it counts, and, filtered, holds a set of the stroke type.
bool logMatches(const Log& log, const DayFilter& filter) {
    if (!countsForDaySeries(log, filter.UserNumber)) {
        return false;
    }
    // Unfiltered, a counted log matches even when it holds no sets, the same rule
    // forEachCountedSet follows when it decides on a point.
    if (filter.strokeType.isEmpty()) {
        return true;
    }
    for (auto [n, set] : log.storedSets()) {
        if (setMatches(*set, filter)) {
            return true;
        }
    }
    return false;
}

bool dayMatches(const Day& day, const DayFilter& filter) {
    for (const Log& log : day.logentry) {
        if (logMatches(log, filter)) {
            return true;
        }
    }
    return false;
}

// Stops at the first matching day. The upper bound is itself a slot, and a slot may hold no day,
// hence the null check.
bool yearMatches(const Year& year, const DayFilter& filter) {
    for (int d = 0; d <= Year::kUpperBound; ++d) {
        const Day* day = year.day(d);
        if (day && dayMatches(*day, filter)) {
            return true;
        }
    }
    return false;
}

// Tests the divisor first, so a day whose logs hold no sets gives a gap instead of the NaN of 0 /
// 0.
double quotient(double numerator, double denominator) {
    return denominator == 0 ? chartkit::kNoValue : numerator / denominator;
}

// The two must be different vectors, as insert may not take its range from the vector it grows.
template <typename T>
void append(std::vector<T>& to, const std::vector<T>& from) {
    to.insert(to.end(), from.begin(), from.end());
}

// Every list has to grow by the same span here, or an index would no longer mean the same day in
// all of them.
void append(DailyVolume& to, const DailyVolume& from) {
    append(to.dates, from.dates);
    append(to.distance, from.distance);
    append(to.duration, from.duration);
    append(to.calories, from.calories);
}

void append(DailyTechnique& to, const DailyTechnique& from) {
    append(to.TechDates, from.TechDates);
    append(to.TechStrokes, from.TechStrokes);
    append(to.TechStrokeRate, from.TechStrokeRate);
    append(to.TechSpeed, from.TechSpeed);
    append(to.TechEfficiency, from.TechEfficiency);
    append(to.TechStrokeLength, from.TechStrokeLength);
}

void append(DailySeries& to, const DailySeries& from) {
    append(to.volume, from.volume);
    append(to.technique, from.technique);
}

// A day's sums for the progress chart.
struct VolumeSums {
    double distance = 0;
    double duration = 0;
    double calories = 0;

    void add(const Set& set, const DayFilter& filter) {
        distance += set.Distance(filter.Metric);
        duration += set.DurationSecs();
        const std::int32_t kcal = set.Calories();
        // Without negativeCalories, sets of 300 and -50 give 300; with it they give 250. The set's
        // distance and duration count either way.
        if (kcal >= 0 || filter.negativeCalories) {
            calories += kcal;
        }
    }

    void addTo(DailyVolume& out, const QDate& date) const {
        out.distance.push_back(distance);
        out.duration.push_back(duration);
        out.calories.push_back(calories);
        out.dates.push_back(date);
    }
};

// A day's length-weighted sums for the technique chart.
struct TechniqueSums {
    // The weight shared by the averages: each set counts once per length swum. Only the stroke
    // length is divided by the strokes instead.
    double lengths = 0;
    double strokes = 0;
    double speed = 0;
    double efficiency = 0;
    double strokeRate = 0;
    double distance = 0;

    void add(const Set& set, const DayFilter& filter) {
        const bool m = filter.Metric;
        const Set::Rates rates = set.rates(m);
        // Widened before multiplying, so the product is formed in 64 bits. Sets of 10 lengths at
        // 16 strokes and 5 at 22 sum to 160 + 110 = 270 strokes over 15 lengths, an average of 18,
        // not the 19 of an unweighted mean.
        strokes += double(std::int64_t(set.Strokes) * set.Laps);
        speed += double(std::int64_t(rates.speed) * set.Laps);
        efficiency += double(std::int64_t(rates.efficiency) * set.Laps);
        strokeRate += double(std::int64_t(rates.strokeRate) * set.Laps);
        lengths += set.Laps;
        distance += set.Distance(m);
    }

    void addTo(DailyTechnique& out, const QDate& date) const {
        out.TechStrokes.push_back(quotient(strokes, lengths));
        out.TechStrokeRate.push_back(quotient(strokeRate, lengths));
        out.TechSpeed.push_back(quotient(speed, lengths));
        out.TechEfficiency.push_back(quotient(efficiency, lengths));
        // Total distance over total strokes: 375 units swum in 270 strokes give about 1.39 per
        // stroke.
        out.TechStrokeLength.push_back(quotient(distance, strokes));
        out.TechDates.push_back(date);
    }
};

bool noPoints(const DailyVolume& s) {
    return s.dates.empty();
}

bool noPoints(const DailyTechnique& s) {
    return s.TechDates.empty();
}

// Looking at the volume is enough, since collectDailySeries adds a day to both halves or to
// neither.
bool noPoints(const DailySeries& s) {
    return s.volume.dates.empty();
}

// The days of the years daySeriesYears bounds, visited at once in spans whose series join in
// date order; visit(series, year, slot, day) adds the day's point, if any. Those years are not
// looked for first, one at a time: the years from 1990 on beyond them give no point, and the
// earlier years count only when those give none.
template <typename Series, typename Visit>
Series collectDays(const Store& store, Visit visit) {
    const auto over = [&](int first, int last) {
        Series out;
        // Joined in the order the spans are returned, which is what keeps the dates ascending.
        for (const Series& span : visitDaysAtOnce<Series>(store, first, last, visit)) {
            append(out, span);
        }
        return out;
    };
    Series out = over(kFirstScannedYear, Store::kUpperBound);
    return noPoints(out) ? over(0, kFirstScannedYear - 1) : out;
}

// Calls add for every counted set of the day; true when the day gives a point. Unfiltered,
// a counted log gives a point even without sets.
template <typename Add>
bool forEachCountedSet(const Day& day, const DayFilter& filter, Add add) {
    bool point = false;
    for (const Log& log : day.logentry) {
        if (!countsForDaySeries(log, filter.UserNumber)) {
            continue;
        }
        // A log without sets still makes its day a point: zeros in the volume, gaps in the
        // technique.
        if (filter.strokeType.isEmpty()) {
            point = true;
        }
        for (auto [n, set] : log.storedSets()) {
            if (setMatches(*set, filter)) {
                point = true;
                add(*set);
            }
        }
    }
    return point;
}

}  // namespace

bool countsForDaySeries(const Log& log, int user) {
    return log.User == user && !log.isDeleted() && isPoolSwim(log);
}

YearRange daySeriesYears(const Store& store, const DayFilter& filter) {
    YearRange range;
    for (int y = kFirstScannedYear; y <= Store::kUpperBound; ++y) {
        const Year* year = store.year(y);
        if (year && yearMatches(*year, filter)) {
            range.first = y;
            break;
        }
    }
    // If the first loop found nothing, range.first is still 0 and this one goes on down through
    // the years before 1990. Logs in 1985 and 1987 alone give 0 to 1987; logs in 1987 and 2005
    // give 2005 to 2005.
    for (int y = Store::kUpperBound; y >= range.first; --y) {
        const Year* year = store.year(y);
        if (year && yearMatches(*year, filter)) {
            range.last = y;
            break;
        }
    }
    return range;
}

DailyVolume collectDailyVolume(const Store& store, const DayFilter& filter) {
    const auto visit = [&filter](DailyVolume& out, int y, int d, const Day& day) {
        // The sums are local to the call, so days visited at the same time share nothing but the
        // filter, which is only read.
        VolumeSums sums;
        if (forEachCountedSet(day, filter, [&](const Set& set) { sums.add(set, filter); })) {
            sums.addTo(out, dateFromDaySlot(y, d));
        }
    };
    return collectDays<DailyVolume>(store, visit);
}

DailyTechnique collectDailyTechnique(const Store& store, const DayFilter& filter) {
    const auto visit = [&filter](DailyTechnique& out, int y, int d, const Day& day) {
        TechniqueSums sums;
        if (forEachCountedSet(day, filter, [&](const Set& set) { sums.add(set, filter); })) {
            sums.addTo(out, dateFromDaySlot(y, d));
        }
    };
    return collectDays<DailyTechnique>(store, visit);
}

DailySeries collectDailySeries(const Store& store, const DayFilter& filter) {
    const auto visit = [&filter](DailySeries& out, int y, int d, const Day& day) {
        VolumeSums volume;
        TechniqueSums technique;
        // One walk over the sets feeds both sums, so the two series always hold the same dates in
        // the same order.
        if (forEachCountedSet(day, filter, [&](const Set& set) {
                volume.add(set, filter);
                technique.add(set, filter);
            })) {
            const QDate date = dateFromDaySlot(y, d);
            volume.addTo(out.volume, date);
            technique.addTo(out.technique, date);
        }
    };
    return collectDays<DailySeries>(store, visit);
}

}  // namespace lanewise::charts
