#include "edit/Commit.h"

#include "model/Durations.h"
#include "model/LogKinds.h"
#include "model/Units.h"
#include "platform/Dates.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <algorithm>
#include <cmath>

namespace lanewise::edit {

namespace {

std::int32_t whole(double value) {
    return toInt32(std::isfinite(value) ? value : 0.0);
}

std::int32_t secondsOf(const QString& hms) {
    const QStringList parts = Split(hms, QStringLiteral(":"));
    return whole(Val(parts.value(0)) * 3600 + Val(parts.value(1)) * 60 + Val(parts.value(2)));
}

// The log's calories per length, every set's factor; 0 for a log without lengths.
double caloriesPerLength(const Log& log) {
    return log.TotalLengths > 0 ? log.CalK() : 0.0;
}

void rebuildLaps(Set& set, const LapTableEdit& edit, double pool, bool poolGiven, bool metric) {
    std::vector<LapTimes> laps;
    for (const LapRow& row : edit.rows) {
        const bool stored = row.lap >= 0 && static_cast<size_t>(row.lap) < set.LapDur.size();
        LapTimes lap = stored ? set.LapDur[static_cast<size_t>(row.lap)] : LapTimes{};
        // An unchanged row keeps its stored time to the hundredth; a changed one takes its cells.
        const QString shownTime = displayText(std::floor(lap.LapSecs * 10) / 10);
        if (!stored || row.cells.value(2) != shownTime || row.cells.value(3) != Str(lap.Strokes)) {
            lap.LapSecs = Val(row.cells.value(2));
            lap.Strokes = whole(Val(row.cells.value(3)));
            if (!stored) {
                lap.AvgStrokes = lap.Strokes;
                if (poolGiven) {
                    lap.setPoolLength(pool, metric);
                } else {
                    lap.mPoolLength = whole(set.mPoolLength);
                }
            }
        }
        laps.push_back(lap);
    }
    set.LapDur = std::move(laps);
}

}  // namespace

bool isPlaceholder(const QString& cell) {
    const QString text = cell.trimmed();
    return text.isEmpty() || textEquals(text, QStringLiteral("N/A")) ||
           textEquals(text, QStringLiteral("OWS"));
}

void commitEdits(Log& log, const CommitInputs& in) {
    log.LogTime = timeOfDay(in.startTime);
    const double pool = Val(in.poolCell);
    // The pool cell is written back only when it was changed: the length it shows in yards,
    // read back through the setters, would floor the stored metres again at every save (25 m
    // shows as 27.34 yds, which stores 24.99 m and laps of 24 m).
    if (in.poolChanged) {
        log.setPool(pool, in.Metric);
    }
    log.Edited = word(LogStatus::Edited);
    const bool heartRateLaps = hasKind(log, LogKind::SwimHR);

    // A sorted table goes back to set order; an added row stays behind the row above it.
    std::vector<std::pair<int, size_t>> order;
    int key = 0;
    for (size_t r = 0; r < in.rows.size(); ++r) {
        if (in.rows[r].set) {
            key = *in.rows[r].set;
        }
        order.emplace_back(key, r);
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<std::optional<Set>> sets(1);
    // A log a master log holds may count sets of any lengths: added up wide, the log's count
    // saturates rather than running over.
    qint64 lengths = 0;
    qint64 seconds = 0;
    // A heart-rate pool log's own count is the watch's and need not be its sets' sum (a set may
    // count more lengths than it has lap records): it moves only by what an edited lap table
    // adds or takes away.
    qint64 lengthChange = 0;
    for (const auto& [unused, r] : order) {
        const SetRowEdit& row = in.rows[r];
        const Set* stored = row.set ? log.set(*row.set) : nullptr;
        Set set = stored ? *stored : Set{};
        if (!stored) {
            set.mPoolLength = log.mPool;
        }
        const QStringList& c = row.cells;
        if (!heartRateLaps) {
            if (!isPlaceholder(c.value(1))) {
                set.Duration = time(c.value(1));
            }
            if (!isPlaceholder(c.value(2))) {
                set.Laps = whole(Val(c.value(2)));
            }
            if (!isPlaceholder(c.value(4))) {
                set.Strokes = whole(Val(c.value(4)));
            }
        } else if (in.laps && row.set && *row.set == in.laps->set) {
            // The count the set table showed; a heart-rate log's lengths cell never opens.
            const std::int32_t shown = set.Laps;
            rebuildLaps(set, *in.laps, pool, in.poolChanged, in.Metric);
            set.Laps = clampInt32(static_cast<qint64>(set.LapDur.size()));
            lengthChange += static_cast<qint64>(set.Laps) - shown;
        }
        if (!textEquals(c.value(10), QStringLiteral("OWS"))) {
            set.StrokeType = c.value(10);
        }
        set.Notes = c.value(11);
        if (in.poolChanged) {
            if (heartRateLaps && in.heartRateSetPool == HeartRateSetPool::Unrounded) {
                set.mPoolLength = in.Metric ? pool : pool / units::kMetresToYards;
            } else {
                set.setPoolLength(pool, in.Metric);
            }
            // Whatever the log's kind, its laps swim the pool its sets do.
            for (LapTimes& lap : set.LapDur) {
                lap.setPoolLength(pool, in.Metric);
            }
        }
        lengths += set.Laps;
        seconds += secondsOf(set.Duration);
        sets.push_back(std::move(set));
    }
    const bool setsChanged = !heartRateLaps;
    log.setno = std::move(sets);
    log.TotalLengths =
        heartRateLaps ? clampInt32(log.TotalLengths + lengthChange) : clampInt32(lengths);
    for (std::optional<Set>& set : log.setno) {
        if (set) {
            set->Calk = caloriesPerLength(log);
        }
    }
    if (in.rows.empty()) {
        log.Edited = word(LogStatus::Deleted);
    }
    if (setsChanged) {
        log.setTotalDurationSecs(clampInt32(secondsOf(in.restTime) + seconds));
    }
}

std::optional<LogPlace> moveLog(Store& store, const LogPlace& from, const QDate& to,
                                const QString& startTime) {
    Log* old = store.log(from);
    if (!old || !to.isValid() || to.year() < 1 || to.year() > Store::kUpperBound) {
        return std::nullopt;
    }
    Log copy = *old;
    copy.LogTime = timeOfDay(startTime);
    copy.Edited = word(LogStatus::New);
    // Adding to the same day may move the day's logs: the old one is found again after.
    const std::optional<LogPlace> place = store.addLog(to, std::move(copy));
    if (place) {
        store.log(from)->Edited = word(LogStatus::Deleted);
    }
    return place;
}

}  // namespace lanewise::edit
