#pragma once
// The store's days visited at once over a few of the processors that stand idle (a click
// waits for them, and a helper behind a busy thread would hold it): every year of a range that
// holds days is cut into a few spans of day slots, each span is visited on whichever thread
// is free into a result of its own, and the results come back in calendar order. The
// visitor only reads the store; joining the results in order gives what one pass in
// calendar order gives.

#include "model/Store.h"
#include "platform/Parallel.h"

#include <cstddef>
#include <utility>
#include <vector>

namespace lanewise {

// Spans a year is cut into: enough that ten years keep eight threads busy to the end.
inline constexpr int kDaySpansPerYear = 4;

// Calls visit(result, year, dayOfYear, day) for every day of the years first..last that
// holds one, and returns the spans' results in calendar order. A range with one year or
// none is visited on the calling thread.
template <typename Result, typename Visit>
std::vector<Result> visitDaysAtOnce(const Store& store, int first, int last, Visit visit) {
    std::vector<std::pair<int, const Year*>> years;
    for (int y = first; y <= last; ++y) {
        if (const Year* year = store.year(y)) {
            years.emplace_back(y, year);
        }
    }
    constexpr int kSlots = Year::kUpperBound + 1;
    std::vector<Result> spans(years.size() * kDaySpansPerYear);
    runInParallel(
        int(spans.size()),
        [&](int i) {
            const auto [y, year] = years[std::size_t(i / kDaySpansPerYear)];
            const int span = i % kDaySpansPerYear;
            const int end = (span + 1) * kSlots / kDaySpansPerYear;
            for (int d = span * kSlots / kDaySpansPerYear; d < end; ++d) {
                if (const Day* day = year->day(d)) {
                    visit(spans[std::size_t(i)], y, d, *day);
                }
            }
        },
        years.size() > 1 ? fewIdleParallelThreads() : 1);
    return spans;
}

}  // namespace lanewise
