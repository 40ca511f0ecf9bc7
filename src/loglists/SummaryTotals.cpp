#include "loglists/SummaryTotals.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "model/LogKinds.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <cmath>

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

}  // namespace

FindMaxResult FindMax(const Store& store, std::int32_t userNumber, bool metric,
                      const QDate& today) {
    FindMaxResult r;
    SummaryTotals& t = r.totals;
    SummaryBests& b = r.bests;
    b.MaxDistanceDate = b.MaxCaloriesDate = b.MaxSpeedDate = b.MaxEfficiencyDate = today;

    for (int y = kFirstSummaryYear; y <= Store::kUpperBound; ++y) {
        const lanewise::Year* year = store.year(y);
        if (!year) {
            continue;
        }
        for (int d = 0; d <= lanewise::Year::kUpperBound; ++d) {
            const lanewise::Day* day = year->day(d);
            if (!day) {
                continue;
            }
            for (const Log& log : day->logentry) {
                if (log.User != userNumber || log.isDeleted()) {
                    continue;
                }
                const double distance = log.TotalDistance(metric);
                if (static_cast<double>(t.MaxDistance) < distance) {
                    t.MaxDistance = toInt32(distance);
                    b.MaxDistanceDate = dateFromDaySlot(y, d);
                }
                if (t.MaxCalories < log.Calories) {
                    t.MaxCalories = log.Calories;
                    b.MaxCaloriesDate = dateFromDaySlot(y, d);
                }
                t.TotalDistance = addWhole(t.TotalDistance, distance);
                t.TotalCalories += log.Calories;
                const bool chrono = hasKind(log, LogKind::Chrono);
                for (auto [s, set] : log.storedSets()) {
                    const std::int32_t speed = set->Speed(metric);
                    if (speed < t.MaxSpeed && speed > 0) {
                        t.MaxSpeed = speed;
                        b.MaxSpeedDate = dateFromDaySlot(y, d);
                        b.SpeedBestFound = true;
                    }
                    if (chrono) {
                        continue;
                    }
                    const std::int32_t efficiency = set->Efficiency(metric);
                    if (efficiency < t.MaxEfficiency && efficiency > 20) {
                        t.MaxEfficiency = efficiency;
                        b.MaxEfficiencyDate = dateFromDaySlot(y, d);
                    }
                }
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
