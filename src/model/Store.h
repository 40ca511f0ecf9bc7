#pragma once
// The in-memory log store: years 0..2100 by the calendar year itself, then days by day of
// year, then the day's sessions. A session is named by (year, day of year, index).

#include "model/Year.h"

#include <QDate>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace lanewise {

struct LogPlace {
    int year = 0;
    int dayOfYear = 0;
    int index = 0;
    bool operator==(const LogPlace&) const = default;
};

class Store {
public:
    static constexpr int kUpperBound = 2100;

    Store() = default;
    Store(const Store& other);
    Store& operator=(const Store& other);
    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;

    static bool validYear(int year) { return year >= 0 && year <= kUpperBound; }

    // nullptr when the year is outside the store or holds nothing.
    lanewise::Year* year(int year);
    const lanewise::Year* year(int year) const;
    lanewise::Day* day(int year, int dayOfYear);
    const lanewise::Day* day(int year, int dayOfYear) const;
    lanewise::Day* day(const QDate& date);
    const lanewise::Day* day(const QDate& date) const;
    lanewise::Log* log(const LogPlace& place);
    const lanewise::Log* log(const LogPlace& place) const;

    // Creates the year and the day when missing; nullptr for a date outside the store.
    lanewise::Day* ensureDay(int year, int dayOfYear);
    // Adds a session at the end of the day's list; nullopt for a date outside the store.
    std::optional<LogPlace> addLog(int year, int dayOfYear, lanewise::Log log);
    std::optional<LogPlace> addLog(const QDate& date, lanewise::Log log);

    // Every day that holds a session, in calendar order (years, then days of year).
    void forEachDay(
        const std::function<void(int year, int dayOfYear, const lanewise::Day&)>& visit) const;
    void forEachDay(const std::function<void(int year, int dayOfYear, lanewise::Day&)>& visit);
    // Every session in calendar order (years, days, then the day's order).
    void forEachLog(const std::function<void(const LogPlace&, const lanewise::Log&)>& visit) const;
    void forEachLog(const std::function<void(const LogPlace&, lanewise::Log&)>& visit);
    int logCount() const;

    void clear();
    bool operator==(const Store& other) const;

    // Which contents the store holds: a number that no other store and no earlier contents
    // of this one ever had. Every way in that can change the contents (each non-const
    // accessor, clear, an assignment, a move) takes a new one, so what was worked out from
    // the store under one generation holds while the generation stands.
    std::uint64_t generation() const { return generation_; }

private:
    static std::uint64_t newGeneration();
    void changed() { generation_ = newGeneration(); }

    std::array<std::unique_ptr<lanewise::Year>, kUpperBound + 1> years_;
    std::uint64_t generation_ = newGeneration();
};

}  // namespace lanewise
