/*
 * Keeps sessions by year, day of year and index, with a year allocated only when something is put
 * in it. Lookups pass from year to day to log and give nullptr at the first missing step; sessions
 * come in through addLog, which lets ensureDay create the slots. Non-const paths take a new
 * generation number even if nothing is then written, so code that only reads should go through a
 * const Store.
 */
#include "model/Store.h"

#include <atomic>

namespace lanewise {

// One counter serves all stores, so no two get the same number. The atomic step keeps that true
// across threads, and relaxed order is enough because only uniqueness counts.
std::uint64_t Store::newGeneration() {
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

Store::Store(const Store& other) {
    *this = other;
}

Store::Store(Store&& other) noexcept : years_(std::move(other.years_)) {
    // The source has lost its years, so it needs a new number; this store got its own from the
    // member's initializer.
    other.changed();
}

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        years_ = std::move(other.years_);
        changed();
        other.changed();
    }
    return *this;
}

Store& Store::operator=(const Store& other) {
    // Taken before the copying, so a copy that throws halfway does not leave changed contents
    // under the old number.
    changed();
    if (this != &other) {
        for (int y = 0; y <= kUpperBound; ++y) {
            years_[y] =
                other.years_[y] ? std::make_unique<lanewise::Year>(*other.years_[y]) : nullptr;
        }
    }
    return *this;
}

lanewise::Year* Store::year(int year) {
    // The number changes when the pointer is handed out, not when it is written through; fetch the
    // pointer anew for a later change.
    changed();
    return validYear(year) ? years_[year].get() : nullptr;
}

const lanewise::Year* Store::year(int year) const {
    return validYear(year) ? years_[year].get() : nullptr;
}

lanewise::Day* Store::day(int y, int dayOfYear) {
    lanewise::Year* slot = year(y);
    return slot ? slot->day(dayOfYear) : nullptr;
}

const lanewise::Day* Store::day(int y, int dayOfYear) const {
    const lanewise::Year* slot = year(y);
    return slot ? slot->day(dayOfYear) : nullptr;
}

lanewise::Day* Store::day(const QDate& date) {
    return date.isValid() ? day(date.year(), date.dayOfYear()) : nullptr;
}

const lanewise::Day* Store::day(const QDate& date) const {
    return date.isValid() ? day(date.year(), date.dayOfYear()) : nullptr;
}

lanewise::Log* Store::log(const LogPlace& place) {
    lanewise::Day* d = day(place.year, place.dayOfYear);
    return d ? d->log(place.index) : nullptr;
}

const lanewise::Log* Store::log(const LogPlace& place) const {
    const lanewise::Day* d = day(place.year, place.dayOfYear);
    return d ? d->log(place.index) : nullptr;
}

lanewise::Day* Store::ensureDay(int y, int dayOfYear) {
    changed();
    if (!validYear(y) || dayOfYear < 0 || dayOfYear > lanewise::Year::kUpperBound) {
        return nullptr;
    }
    if (!years_[y]) {
        years_[y] = std::make_unique<lanewise::Year>();
    }
    // The Day lies in its Year's fixed array, so adding other days does not move it.
    auto& slot = years_[y]->dayarray[dayOfYear];
    if (!slot) {
        slot.emplace();
    }
    return &*slot;
}

std::optional<LogPlace> Store::addLog(int y, int dayOfYear, lanewise::Log log) {
    lanewise::Day* d = ensureDay(y, dayOfYear);
    if (!d) {
        return std::nullopt;
    }
    d->logentry.push_back(std::move(log));
    return LogPlace{y, dayOfYear, static_cast<int>(d->logentry.size()) - 1};
}

std::optional<LogPlace> Store::addLog(const QDate& date, lanewise::Log log) {
    if (!date.isValid()) {
        return std::nullopt;
    }
    return addLog(date.year(), date.dayOfYear(), std::move(log));
}

void Store::forEachDay(
    const std::function<void(int year, int dayOfYear, const lanewise::Day&)>& visit) const {
    for (int y = 0; y <= kUpperBound; ++y) {
        const lanewise::Year* yr = years_[y].get();
        // A null yr ends the inner loop at once. visit must not clear or assign the store, as yr
        // would dangle.
        for (int d = 0; yr && d <= lanewise::Year::kUpperBound; ++d) {
            const lanewise::Day* dy = yr->day(d);
            if (dy && !dy->logentry.empty()) {
                visit(y, d, *dy);
            }
        }
    }
}

void Store::forEachDay(const std::function<void(int year, int dayOfYear, lanewise::Day&)>& visit) {
    // One new number covers the whole pass, even if no day is visited.
    changed();
    for (int y = 0; y <= kUpperBound; ++y) {
        lanewise::Year* yr = years_[y].get();
        for (int d = 0; yr && d <= lanewise::Year::kUpperBound; ++d) {
            lanewise::Day* dy = yr->day(d);
            if (dy && !dy->logentry.empty()) {
                visit(y, d, *dy);
            }
        }
    }
}

void Store::forEachLog(
    const std::function<void(const LogPlace&, const lanewise::Log&)>& visit) const {
    forEachDay([&visit](int y, int d, const lanewise::Day& day) {
        for (int i = 0; i < static_cast<int>(day.logentry.size()); ++i) {
            visit(LogPlace{y, d, i}, day.logentry[i]);
        }
    });
}

void Store::forEachLog(const std::function<void(const LogPlace&, lanewise::Log&)>& visit) {
    // The Day& parameter fits only the non-const forEachDay, which also takes the new generation
    // number.
    forEachDay([&visit](int y, int d, lanewise::Day& day) {
        for (int i = 0; i < static_cast<int>(day.logentry.size()); ++i) {
            visit(LogPlace{y, d, i}, day.logentry[i]);
        }
    });
}

int Store::logCount() const {
    int count = 0;
    forEachLog([&count](const LogPlace&, const lanewise::Log&) { ++count; });
    return count;
}

void Store::clear() {
    changed();
    for (auto& y : years_) {
        y.reset();
    }
}

bool Store::operator==(const Store& other) const {
    for (int y = 0; y <= kUpperBound; ++y) {
        // Generations are not compared. A year that exists but is empty differs from an absent
        // one.
        const bool a = static_cast<bool>(years_[y]);
        const bool b = static_cast<bool>(other.years_[y]);
        if (a != b || (a && !(*years_[y] == *other.years_[y]))) {
            return false;
        }
    }
    return true;
}

}  // namespace lanewise
