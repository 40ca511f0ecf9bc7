#pragma once
// The shown year's totals per calendar month for the current user: distance, swim time and
// calories, with the labels the chart form gives its months.

#include "model/Store.h"

#include <QStringList>
#include <array>

namespace lanewise::charts {

// Element 0 is January. Whole numbers: display units, seconds, calories.
struct MonthTotals {
    std::array<double, 12> Distance{};
    std::array<double, 12> Duration{};
    std::array<double, 12> Calories{};
    QStringList Labels;
    bool operator==(const MonthTotals&) const = default;
};

// Every log of the user that is not deleted and not a "Chrono" log counts; each log adds its
// distance with the fraction dropped. A year outside the store gives twelve zeros.
MonthTotals GatherMonthTotals(const Store& store, int year, int user, bool metric,
                              const QStringList& labels);

}  // namespace lanewise::charts
