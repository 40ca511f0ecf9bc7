#pragma once

#include "model/Day.h"

#include <array>
#include <optional>

namespace lanewise {

// One calendar year: days by day of year, slot 0 never used, 366 for a leap year's last day.
struct Year {
    static constexpr int kUpperBound = 366;
    std::array<std::optional<lanewise::Day>, kUpperBound + 1> dayarray;

    lanewise::Day* day(int dayOfYear) {
        return dayOfYear >= 0 && dayOfYear <= kUpperBound && dayarray[dayOfYear]
                   ? &*dayarray[dayOfYear]
                   : nullptr;
    }
    const lanewise::Day* day(int dayOfYear) const {
        return dayOfYear >= 0 && dayOfYear <= kUpperBound && dayarray[dayOfYear]
                   ? &*dayarray[dayOfYear]
                   : nullptr;
    }

    bool operator==(const Year&) const = default;
};

}  // namespace lanewise
