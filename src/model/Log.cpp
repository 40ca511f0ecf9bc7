/*
 * Reaches a log's sets by number and converts its pool length and duration between stored and
 * displayed forms. Adding a set keeps slot 0 free, because the walk over stored sets starts at
 * slot 1 and would miss one placed there.
 */
#include "model/Log.h"

#include "model/Durations.h"
#include "model/LogKinds.h"
#include "model/Units.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

namespace lanewise {

lanewise::Set* Log::set(int n) {
    if (n < 0 || n >= static_cast<int>(setno.size()) || !setno[n]) {
        return nullptr;
    }
    return &*setno[n];
}

const lanewise::Set* Log::set(int n) const {
    if (n < 0 || n >= static_cast<int>(setno.size()) || !setno[n]) {
        return nullptr;
    }
    return &*setno[n];
}

// The returned reference lasts only until the slots next grow, since growing may move every set.
lanewise::Set& Log::addSet(lanewise::Set s) {
    if (setno.empty()) {
        setno.emplace_back();  // slot 0 stays empty
    }
    setno.emplace_back(std::move(s));
    return *setno.back();
}

lanewise::Set& Log::putSet(int n, lanewise::Set s) {
    if (n < 1) {
        n = 1;
    }
    if (static_cast<int>(setno.size()) <= n) {
        // Only ever grows, as resizing to a lower number would drop later sets. With two slots, n
        // = 4 makes five and leaves 2 and 3 empty.
        setno.resize(n + 1);
    }
    setno[n] = std::move(s);
    return *setno[n];
}

bool Log::firstSetHasHeartRate() const {
    const lanewise::Set* first = set(1);
    return first && !first->HeartRate.empty();
}

bool Log::hasSets() const {
    return storedSets().begin() != storedSets().end();
}

// Laps hold a copy, so a later change to a set's Strokes reaches them only when this runs again.
void Log::settleLapAvgStrokes() {
    for (auto [n, set] : storedSets()) {
        for (LapTimes& lap : set->LapDur) {
            lap.AvgStrokes = set->Strokes;
        }
    }
}

bool Log::isDeleted() const {
    return isWord(Edited, LogStatus::Deleted);
}

double Log::Pool(bool metric) const {
    return units::toDisplay(mPool, metric);
}

void Log::setPool(double value, bool metric) {
    mPool = units::fromDisplay(value, metric);
}

double Log::TotalDistance(bool metric) const {
    return Pool(metric) * TotalLengths;
}

std::int32_t Log::TotalDurationSecs() const {
    return TotalDuration.seconds();
}

void Log::setTotalDurationSecs(std::int32_t seconds) {
    // Assigning the text also renews its cached seconds. OriginalDuration stays as it was, so the
    // log still matches its copy on the watch.
    TotalDuration = durations::hmsText(seconds);
}

double Log::CalK() const {
    return safeDiv(static_cast<double>(mul64(Calories, 512)), static_cast<double>(TotalLengths));
}

}  // namespace lanewise
