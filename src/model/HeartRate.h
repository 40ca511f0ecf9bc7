#pragma once

#include <cstdint>

namespace lanewise {

// One heart-rate sample of a set.
struct HeartRate {
    std::int32_t HR = 0;  // beats per minute

    bool operator==(const HeartRate&) const = default;
};

}  // namespace lanewise
