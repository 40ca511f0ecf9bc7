#pragma once

#include "model/Log.h"

#include <cstdint>
#include <vector>

namespace lanewise {

// One date of the store: its sessions in the order they were added.
struct Day {
    std::vector<lanewise::Log> logentry;
    std::int32_t TotalDistance = 0;  // cache of the calendar drawing

    lanewise::Log* log(int index) {
        return index >= 0 && index < static_cast<int>(logentry.size()) ? &logentry[index] : nullptr;
    }
    const lanewise::Log* log(int index) const {
        return index >= 0 && index < static_cast<int>(logentry.size()) ? &logentry[index] : nullptr;
    }

    bool operator==(const Day&) const = default;
};

}  // namespace lanewise
