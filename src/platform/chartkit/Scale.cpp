#include "platform/chartkit/Scale.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace lanewise::chartkit {

namespace {

// No measure a chart shows is known to ten significant digits, so a span below a billionth of
// the values' size is arithmetic, not data.
constexpr double kRoundingSpan = 1e-9;

}  // namespace

bool lostInRounding(double lo, double hi) {
    const double span = std::abs(hi - lo);
    return std::isfinite(span) && span <= kRoundingSpan * std::max(std::abs(lo), std::abs(hi));
}

double niceStep(double range, int targetTicks, StepKind kind) {
    const double raw = range / std::max(1, targetTicks);
    if (!(raw > 0) || !std::isfinite(raw)) {
        return 1;
    }
    // A duration is labelled in whole seconds, so its step is at least one.
    if (kind == StepKind::Duration) {
        static constexpr std::array<double, 16> steps = {
            1, 2, 5, 10, 15, 20, 30, 60, 120, 300, 600, 900, 1200, 1800, 3600, 7200};
        for (double s : steps) {
            if (s >= raw) {
                return s;
            }
        }
        return 3600 * niceStep(raw / 3600, 1);
    }
    if (kind == StepKind::Date) {
        static constexpr std::array<double, 9> days = {1, 2, 7, 14, 28, 56, 91, 182, 364};
        for (double d : days) {
            if (d * 86400 >= raw) {
                return d * 86400;
            }
        }
        return 364 * 86400 * niceStep(raw / (364 * 86400), 1);
    }
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    const double f = raw / power;
    const double m = f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10;
    return m * power;
}

ScaleRange autoScale(double min, double max, int targetTicks, bool includeZero, StepKind kind) {
    if (!std::isfinite(min) || !std::isfinite(max) || min > max) {
        min = 0;
        max = 0;
    }
    if (min != max && lostInRounding(min, max)) {
        min = max = min + (max - min) / 2;
    }
    if (includeZero) {
        min = std::min(min, 0.0);
        max = std::max(max, 0.0);
    }
    if (min == max) {
        if (min == 0) {
            max = kind == StepKind::Date ? 86400 : 10;
        } else if (kind == StepKind::Date) {
            // A tenth of a date's seconds since 1970 would be years: a day on either side.
            min -= 86400;
            max += 86400;
        } else if (min > 0) {
            min = includeZero ? 0 : min - std::abs(min) * 0.1;
            max = max + std::abs(max) * 0.1;
        } else {
            min = min - std::abs(min) * 0.1;
            max = includeZero ? 0 : max + std::abs(max) * 0.1;
        }
    }
    const double step = niceStep(max - min, targetTicks, kind);
    ScaleRange r;
    r.step = step;
    r.lo = std::floor(min / step + 1e-9) * step;
    r.hi = std::ceil(max / step - 1e-9) * step;
    if (r.hi <= r.lo) {
        r.hi = r.lo + step;
    }
    return r;
}

std::vector<double> tickValues(double lo, double hi, double step) {
    std::vector<double> ticks;
    if (!(step > 0) || !(hi >= lo) || (hi - lo) / step > 10000) {
        return ticks;
    }
    const double first = std::ceil(lo / step - 1e-9) * step;
    for (int i = 0;; ++i) {
        const double v = first + i * step;
        if (v > hi + step * 1e-9) {
            break;
        }
        // Snap values that should be zero or whole steps.
        ticks.push_back(std::abs(v) < step * 1e-9 ? 0.0 : v);
    }
    return ticks;
}

}  // namespace lanewise::chartkit
