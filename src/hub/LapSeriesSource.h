#pragma once
// What the laps chart's series in the window's state were built from.

#include <QDate>
#include <cstdint>

namespace lanewise {

// The store as it stood (its generation), the log charted and the unit.
struct LapSeriesSource {
    std::uint64_t generation = 0;
    QDate day;
    int log = 0;
    int user = 0;
    bool metric = false;

    bool operator==(const LapSeriesSource&) const = default;
};

}  // namespace lanewise
