#pragma once

#include "model/Set.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace lanewise {

// One session. Its date is its place in the store, not a field.
struct Log {
    std::int32_t Calories = 0;
    QString LogTime;
    QString LogType;  // "Swim", "SwimHR", "Chrono", "HRChrono"
    QString TotalDuration;
    std::int32_t TotalLengths = 0;
    std::int32_t User = 0;
    std::int32_t Version = 0;
    // Sets by number: slot 0 stays empty, sets are in slots 1..n; any slot may be absent.
    std::vector<std::optional<lanewise::Set>> setno;
    QString Edited;  // "New", "Edited", "Deleted"
    double mPool = 0.0;
    QString OriginalDuration;

    // Set n, or nullptr when n is outside the array or the slot is empty.
    lanewise::Set* set(int n);
    const lanewise::Set* set(int n) const;
    // The last valid set index (-1 when setno is empty), as the array's upper bound.
    int setUpperBound() const { return static_cast<int>(setno.size()) - 1; }
    // Appends a set after the last slot (slot 0 is kept empty) and returns it.
    lanewise::Set& addSet(lanewise::Set set = {});
    // Puts a set into slot n, growing the array with empty slots.
    lanewise::Set& putSet(int n, lanewise::Set set);
    // Whether set 1 exists and carries heart-rate samples.
    bool firstSetHasHeartRate() const;
    bool isDeleted() const;

    double Pool(bool metric) const;
    void setPool(double value, bool metric);
    double TotalDistance(bool metric) const;
    std::int32_t TotalDurationSecs() const;
    void setTotalDurationSecs(std::int32_t seconds);
    double CalK() const;

    bool operator==(const Log&) const = default;
};

}  // namespace lanewise
