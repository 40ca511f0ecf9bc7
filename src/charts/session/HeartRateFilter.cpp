/*
 * Walks the values once, carrying a running rate that becomes each output entry and the yardstick
 * for the next value. The order therefore matters: one changed entry can alter those after it.
 */
#include "charts/session/HeartRateFilter.h"

#include "platform/Numbers.h"

#include <cmath>
#include <cstddef>

namespace lanewise::charts {

namespace {

constexpr double kNearRunningRate = 15;
constexpr double kLowestRate = 20;
constexpr double kHighestRate = 240;
constexpr std::size_t kLookAhead = 5;

bool plausible(double value, std::int32_t running) {
    return std::abs(value - double(running)) < kNearRunningRate && value > kLowestRate &&
           value < kHighestRate;
}

}  // namespace

std::vector<double> filterHeartRate(const std::vector<double>& values,
                                    const masterlog::RandomDraw& draw) {
    if (values.size() < 3) {
        return values;
    }
    // The last value stands in for those past the end, so the look-ahead never runs out.
    std::vector<double> ahead = values;
    const double last = values.back();
    ahead.resize(values.size() + kLookAhead, last);
    std::vector<double> filtered(values.size());
    // Whole beats, as the trace is drawn; conversions saturate, so no value can overflow.
    std::int32_t running = toInt32(values.front());
    // A first value of 0 is never plausible, as nothing within 15 of 0 exceeds 20, so the rate
    // climbs in steps from there.
    for (std::size_t j = 0; j < values.size(); ++j) {
        if (plausible(ahead[j], running)) {
            running = toInt32(ahead[j]);
        } else {
            bool found = false;
            for (std::size_t i = j + 1; i <= j + kLookAhead; ++i) {
                if (plausible(ahead[i], running)) {
                    // With a running rate of 100 and values 160, 108, the 160 gives way to 104,
                    // and 108 is then taken as it is.
                    running = toInt32((double(running) + ahead[i]) / 2);
                    found = true;
                    break;
                }
            }
            if (!found) {
                // Against a running rate of 100, an unsupported 60 gives 84 to 86 and an
                // unsupported 160 gives 113 to 115.
                const int r = draw(0, 2);
                running = ahead[j] < double(running) ? toInt32(double(running) - 16 + r)
                                                     : toInt32(double(running) + 13 + r);
            }
        }
        filtered[j] = running;
    }
    return filtered;
}

}  // namespace lanewise::charts
