#pragma once
// The summary of the current watch user's swimming (FindMax) and the rows of the summary
// list (Summary): two totals and four bests, each best with the day it was swum.

#include "model/Store.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace lanewise::loglists {

// The six summary values the main window keeps between recomputations. Distances are in the
// display unit of the recomputation; speeds are seconds per 100 display units. MaxSpeed and
// MaxEfficiency are minima whose start values mean that no set qualified.
struct SummaryTotals {
    static constexpr std::int32_t kNoSpeed = 10000;
    static constexpr std::int32_t kNoEfficiency = 1000;

    // The two sums are 64-bit so that many or corrupt logs cannot wrap them.
    std::int64_t TotalDistance = 0;
    std::int64_t TotalCalories = 0;
    std::int32_t MaxDistance = 0;
    std::int32_t MaxCalories = 0;
    std::int32_t MaxSpeed = kNoSpeed;
    std::int32_t MaxEfficiency = kNoEfficiency;

    bool operator==(const SummaryTotals&) const = default;
};

// The days of the bests, for the rows only. A best that was never set keeps the day of the
// recomputation.
struct SummaryBests {
    QDate MaxDistanceDate;
    QDate MaxCaloriesDate;
    QDate MaxSpeedDate;
    QDate MaxEfficiencyDate;
    bool SpeedBestFound = false;

    bool operator==(const SummaryBests&) const = default;
};

struct FindMaxResult {
    SummaryTotals totals;
    SummaryBests bests;
};

// The first year the summary counts; earlier logs count in nothing.
inline constexpr int kFirstSummaryYear = 1990;

// Recomputes the summary over the store's logs of userNumber that are not "Deleted", from
// 1990 on, in calendar order; among equal candidates the first keeps the best. today dates
// the bests that are never set.
FindMaxResult FindMax(const Store& store, std::int32_t userNumber, bool metric, const QDate& today);

// The six rows of the summary list: label, value and, for a best that has one, its short
// date. The distance labels carry the unit text in brackets.
std::vector<QStringList> SummaryRows(const FindMaxResult& result, const QString& units);

}  // namespace lanewise::loglists
