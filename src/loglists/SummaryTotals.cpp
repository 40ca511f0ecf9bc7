#include "loglists/SummaryTotals.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "model/DaySpans.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace lanewise::loglists {

namespace {

// The running total keeps no fraction: each log adds its distance without it. A distance
// that is not a number adds nothing.
std::int64_t addWhole(std::int64_t total, double distance) {
    const double sum = static_cast<double>(total) + distance;
    if (!std::isfinite(sum)) {
        return total;
    }
    return static_cast<std::int64_t>(std::trunc(sum));
}

// What one log gives the summary. A best that none of its sets qualifies for is the
// largest value, which no start value exceeds.
struct LogDigest {
    int year = 0;
    int day = 0;
    double distance = 0;
    std::int32_t calories = 0;
    std::int32_t speed = std::numeric_limits<std::int32_t>::max();
    std::int32_t efficiency = std::numeric_limits<std::int32_t>::max();
};

}  // namespace

FindMaxResult FindMax(const Store& store, std::int32_t userNumber, bool metric,
                      const QDate& today) {
    // The sets' rates are the costly part: they are read for every log at once, then the
    // logs are weighed one after another in calendar order.
    const auto visit = [userNumber, metric](std::vector<LogDigest>& out, int y, int d,
                                            const lanewise::Day& day) {
        for (const Log& log : day.logentry) {
            if (log.User != userNumber || log.isDeleted()) {
                continue;
            }
            LogDigest digest{y, d, log.TotalDistance(metric), log.Calories};
            const bool chrono = hasKind(log, LogKind::Chrono);
            for (auto [s, set] : log.storedSets()) {
                if (chrono) {
                    const std::int32_t speed = set->Speed(metric);
                    if (speed > 0) {
                        digest.speed = std::min(digest.speed, speed);
                    }
                    continue;
                }
                const Set::Rates rates = set->rates(metric);
                if (rates.speed > 0) {
                    digest.speed = std::min(digest.speed, rates.speed);
                }
                if (rates.efficiency > 20) {
                    digest.efficiency = std::min(digest.efficiency, rates.efficiency);
                }
            }
            out.push_back(digest);
        }
    };

    FindMaxResult r;
    SummaryTotals& t = r.totals;
    SummaryBests& b = r.bests;
    b.MaxDistanceDate = b.MaxCaloriesDate = b.MaxSpeedDate = b.MaxEfficiencyDate = today;
    const auto spans = visitDaysAtOnce<std::vector<LogDigest>>(store, kFirstSummaryYear,
                                                               Store::kUpperBound, visit);
    for (const std::vector<LogDigest>& span : spans) {
        for (const LogDigest& log : span) {
            if (static_cast<double>(t.MaxDistance) < log.distance) {
                t.MaxDistance = toInt32(log.distance);
                b.MaxDistanceDate = dateFromDaySlot(log.year, log.day);
            }
            if (t.MaxCalories < log.calories) {
                t.MaxCalories = log.calories;
                b.MaxCaloriesDate = dateFromDaySlot(log.year, log.day);
            }
            t.TotalDistance = addWhole(t.TotalDistance, log.distance);
            t.TotalCalories += log.calories;
            // A log's fastest set is the one that may beat the best; its sets share its day.
            if (log.speed < t.MaxSpeed) {
                t.MaxSpeed = log.speed;
                b.MaxSpeedDate = dateFromDaySlot(log.year, log.day);
                b.SpeedBestFound = true;
            }
            if (log.efficiency < t.MaxEfficiency) {
                t.MaxEfficiency = log.efficiency;
                b.MaxEfficiencyDate = dateFromDaySlot(log.year, log.day);
            }
        }
    }
    return r;
}

std::vector<QStringList> SummaryRows(const FindMaxResult& result, const QString& units) {
    const SummaryTotals& t = result.totals;
    const SummaryBests& b = result.bests;
    const QString unitSuffix = QLatin1Char('(') + units + QLatin1Char(')');
    // A best with a date has three cells; without one the row has two and no date cell.
    const auto best = [](const QString& label, const QString& value, bool dated,
                         const QDate& date) {
        QStringList row{label, value};
        if (dated) {
            row << shortDate(date);
        }
        return row;
    };
    const QString na = QStringLiteral("N/A");
    std::vector<QStringList> rows;
    rows.push_back({languageText(texts::SummaryTotalDistance) + unitSuffix,
                    Str(qint64{t.TotalDistance}), QString()});
    rows.push_back(
        {languageText(texts::SummaryTotalCalories), Str(qint64{t.TotalCalories}), QString()});
    rows.push_back(best(languageText(texts::SummaryLongestSession) + unitSuffix, Str(t.MaxDistance),
                        t.MaxDistance > 0, b.MaxDistanceDate));
    rows.push_back(best(languageText(texts::SummaryMostCalories), Str(t.MaxCalories),
                        t.MaxCalories > 0, b.MaxCaloriesDate));
    const bool speedShown = t.MaxSpeed > 0 && b.SpeedBestFound;
    rows.push_back(best(languageText(texts::SummaryFastestSet), speedShown ? Str(t.MaxSpeed) : na,
                        speedShown, b.MaxSpeedDate));
    const bool efficiencyShown = t.MaxEfficiency < SummaryTotals::kNoEfficiency;
    rows.push_back(best(languageText(texts::SummaryMostEfficientSet),
                        efficiencyShown ? Str(t.MaxEfficiency) : na, efficiencyShown,
                        b.MaxEfficiencyDate));
    return rows;
}

}  // namespace lanewise::loglists
