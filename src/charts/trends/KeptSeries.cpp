#include "charts/trends/KeptSeries.h"

#include "platform/Parallel.h"
#include "platform/chartkit/Array.h"

#include <cstring>
#include <deque>
#include <mutex>

namespace lanewise::charts {

namespace {

// A handful each: the window's filter under every stroke the filter offers, so that going
// through the strokes collects each once, the reports' one that counts negative calories, and
// the one just left by a switch of user or unit. The curves likewise: the three progress and
// the five technique measures under every stroke (six), so that the smoothing turned on after
// any of them smooths nothing it smoothed before; some 2,000 days a curve, 35 kB with its
// values.
constexpr std::size_t kKeptDaySeries = 8;
constexpr std::size_t kKeptCurves = 48;
// The laps chart's five measures, of the whole log and of one view into it: the largest log's
// are 43,688 laps, some 700 kB a curve with its values.
constexpr std::size_t kKeptLapCurves = 10;

struct KeptDays {
    std::uint64_t generation;
    DayFilter filter;
    std::shared_ptr<const DailySeries> series;
};

struct KeptCurve {
    std::vector<double> values;
    std::shared_ptr<const std::vector<double>> smoothed;
};

struct Kept {
    std::mutex mutex;
    std::deque<KeptDays> days;     // the last asked for first
    std::deque<KeptCurve> curves;  // likewise
    std::deque<KeptCurve> lapCurves;
};

Kept& kept() {
    static Kept k;
    return k;
}

bool sameFilter(const DayFilter& a, const DayFilter& b) {
    return a.UserNumber == b.UserNumber && a.strokeType == b.strokeType && a.Metric == b.Metric &&
           a.negativeCalories == b.negativeCalories;
}

// Bit for bit, so that a gap's value matches itself whatever it is.
bool sameValues(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

template <typename Entry>
void keepFirst(std::deque<Entry>& list, typename std::deque<Entry>::iterator it) {
    if (it != list.begin()) {
        Entry entry = std::move(*it);
        list.erase(it);
        list.push_front(std::move(entry));
    }
}

}  // namespace

std::shared_ptr<const DailySeries> keptDailySeries(const Store& store, const DayFilter& filter) {
    Kept& k = kept();
    {
        const std::lock_guard lock(k.mutex);
        for (auto it = k.days.begin(); it != k.days.end(); ++it) {
            if (it->generation == store.generation() && sameFilter(it->filter, filter)) {
                std::shared_ptr<const DailySeries> series = it->series;
                keepFirst(k.days, it);
                return series;
            }
        }
    }
    // Collected outside the lock: another thread may ask for other days meanwhile.
    auto series = std::make_shared<const DailySeries>(collectDailySeries(store, filter));
    const std::lock_guard lock(k.mutex);
    k.days.push_front({store.generation(), filter, series});
    if (k.days.size() > kKeptDaySeries) {
        k.days.pop_back();
    }
    return series;
}

namespace {

using Curve = std::shared_ptr<const std::vector<double>>;

// The curve of the values from the list, put first in it; null when it holds none.
Curve keptCurve(std::deque<KeptCurve> Kept::*list, const std::vector<double>& values) {
    Kept& k = kept();
    std::deque<KeptCurve>& curves = k.*list;
    const std::lock_guard lock(k.mutex);
    for (auto it = curves.begin(); it != curves.end(); ++it) {
        if (sameValues(it->values, values)) {
            Curve smoothed = it->smoothed;
            keepFirst(curves, it);
            return smoothed;
        }
    }
    return nullptr;
}

// The values smoothed, outside the lock, and put first in the list.
Curve smoothedAndKept(std::deque<KeptCurve> Kept::*list, std::size_t most,
                      const std::vector<double>& values, int threads) {
    chartkit::Array curve(values);
    curve.lowess(0.25, 0, threads);
    auto smoothed = std::make_shared<const std::vector<double>>(std::move(curve).released());
    Kept& k = kept();
    std::deque<KeptCurve>& curves = k.*list;
    const std::lock_guard lock(k.mutex);
    curves.push_front({values, smoothed});
    if (curves.size() > most) {
        curves.pop_back();
    }
    return smoothed;
}

}  // namespace

std::shared_ptr<const std::vector<double>> keptSmoothedDays(const std::vector<double>& values) {
    if (Curve kept = keptCurve(&Kept::curves, values)) {
        return kept;
    }
    return smoothedAndKept(&Kept::curves, kKeptCurves, values, parallelThreads());
}

namespace {

// Each of the values' curves from the list, in their order (null for a null series), those
// not kept smoothed at once, each on up to `threads` threads. Those kept are looked up here: a
// helper woken for one would only copy a pointer, and might wait behind another program's
// thread before it did.
std::vector<Curve> keptSmoothedEach(std::deque<KeptCurve> Kept::*list, std::size_t most,
                                    std::span<const std::vector<double>* const> values,
                                    int threads) {
    std::vector<Curve> smoothed(values.size());
    std::vector<std::size_t> missing;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] && !(smoothed[i] = keptCurve(list, *values[i]))) {
            missing.push_back(i);
        }
    }
    runInParallel(
        int(missing.size()),
        [&](int j) {
            const std::size_t i = missing[std::size_t(j)];
            smoothed[i] = smoothedAndKept(list, most, *values[i], threads);
        },
        threads);
    return smoothed;
}

}  // namespace

std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedLaps(
    std::span<const std::vector<double>* const> values, int threads) {
    return keptSmoothedEach(&Kept::lapCurves, kKeptLapCurves, values, threads);
}

std::vector<std::shared_ptr<const std::vector<double>>> keptSmoothedCurves(
    std::span<const std::vector<double>* const> values) {
    return keptSmoothedEach(&Kept::curves, kKeptCurves, values, parallelThreads());
}

void forgetKeptSeries() {
    Kept& k = kept();
    const std::lock_guard lock(k.mutex);
    k.days.clear();
    k.curves.clear();
    k.lapCurves.clear();
}

}  // namespace lanewise::charts
