#include "export/workout/WorkoutSummary.h"

#include "model/LogKinds.h"
#include "model/Metrics.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <optional>

namespace lanewise::workout {

namespace {

const QString kMin = QStringLiteral("min");
const QString kMax = QStringLiteral("max");
const QString kAverage = QStringLiteral("average");
const QString kNotAvailable = QStringLiteral("N/A");

std::int32_t setCount(const Log& log) {
    std::int32_t count = 0;
    forEachSet(log, [&count](const Set&) { ++count; });
    return count;
}

// A heart-rate pool swim lasts as long as its laps; every other log its stored total time.
QString durationText(const Log& log) {
    if (!hasKind(log, LogKind::SwimHR)) {
        return Str(log.TotalDurationSecs());
    }
    double total = 0.0;
    forEachSet(log, [&total](const Set& set) {
        for (const LapTimes& lap : set.LapDur) {
            total += lap.LapSecs;
        }
    });
    return Str(floorHundredths(total));
}

QString restTotalText(const Log& log) {
    std::int64_t total = 0;
    forEachSet(log, [&total](const Set& set) { total += set.RestSecs(); });
    return Str(clampInt32(total));
}

// Set 1's stroke when every set shares it (letter case aside), else "mixed".
QString workoutStroke(const Log& log) {
    const Set* first = log.set(1);
    QString stroke = first ? first->StrokeType : QString();
    forEachSet(log, [&stroke](const Set& set) {
        if (!textEquals(set.StrokeType, stroke)) {
            stroke = QStringLiteral("mixed");
        }
    });
    return stroke;
}

struct StrokeCode {
    const char* text;
    std::int32_t code;
};

// The stroke's code and name by a table; a stroke outside it is 7, "Unknown".
void strokeTypeOf(const QString& stroke, const StrokeCode (&table)[6], SummaryData& out) {
    for (const StrokeCode& row : table) {
        if (textEquals(stroke, QLatin1String(row.text))) {
            out.strokeType = Str(row.code);
            out.strokeTypeName = stroke;
            return;
        }
    }
    out.strokeType = Str(7);
    out.strokeTypeName = QStringLiteral("Unknown");
}

// Lowest and highest of the sets' stored heart rates and the mean of their averages, when
// set 1 has samples and the averages add up to more than 0.
struct HeartRateFigures {
    std::int32_t minimum = 0;
    std::int32_t maximum = 0;
    std::int32_t average = 0;
};

// Traced (the selected log's upload), each set's turn and the count of sets go to the debug
// log.
std::optional<HeartRateFigures> heartRateFigures(const Log& log, bool traced = false) {
    if (!log.firstSetHasHeartRate()) {
        return std::nullopt;
    }
    const Set& first = *log.set(1);
    HeartRateFigures hr{first.minHR, first.maxHR, 0};
    std::int64_t sum = 0;
    std::int32_t count = 0;
    for (auto [n, set] : log.storedSets()) {
        sum += set->avgHR;
        if (set->minHR < hr.minimum) {
            hr.minimum = set->minHR;
        }
        if (hr.maximum < set->maxHR) {
            hr.maximum = set->maxHR;
        }
        ++count;
        if (traced) {
            qCDebug(lcLanewise) << "i1:" << n;
        }
    }
    if (sum <= 0) {
        return std::nullopt;
    }
    if (traced) {
        qCDebug(lcLanewise) << "i2:" << count;
    }
    hr.average = toInt32(safeDiv(static_cast<double>(sum), count));
    return hr;
}

// Ranges and means over the log's items: each set without laps, and each lap of the other
// sets. An item takes part in a figure only when it has the figure (no strokes, no pace: 0) and
// lengths to weigh it by; each mean is weighted by the lengths over the very items of its range,
// so it lies within that range.
struct Extremes {
    std::int32_t largestEfficiency = -1;
    std::int32_t smallestEfficiency = 100000;
    std::int32_t largestStrokes = -1;
    std::int32_t smallestStrokes = 100000;
    std::int32_t largestStrokeRate = -1;
    std::int32_t smallestStrokeRate = 100000;
    double largestSpeed = -1.0;
    double smallestSpeed = 300000.0;
    metrics::LengthWeightedMean efficiency;
    metrics::LengthWeightedMean strokes;
    metrics::LengthWeightedMean strokeRate;
    metrics::LengthWeightedMean pace;

    // lengths: 1 for a lap, the set's lengths for a set without laps.
    void take(std::int32_t efficiencyScore, std::int32_t strokeCount, std::int32_t rate,
              std::int32_t speed, std::int32_t lengths) {
        if (lengths <= 0) {
            return;
        }
        keepPositive(largestEfficiency, smallestEfficiency, efficiencyScore);
        efficiency.add(efficiencyScore, lengths);
        keepPositive(largestStrokes, smallestStrokes, strokeCount);
        strokes.add(strokeCount, lengths);
        keepPositive(largestStrokeRate, smallestStrokeRate, rate);
        strokeRate.add(rate, lengths);
        // An item without a pace has no speed: it would stand for an infinite one.
        keepPositive(largestSpeed, smallestSpeed, static_cast<double>(speed));
        pace.add(speed, lengths);
    }

    bool hasSpeed() const { return smallestSpeed != 300000.0; }

    template <typename T>
    static void keepPositive(T& largest, T& smallest, T value) {
        if (value > T(0)) {
            keep(largest, smallest, value);
        }
    }

    template <typename T>
    static void keep(T& largest, T& smallest, T value) {
        if (largest < value) {
            largest = value;
        }
        if (value < smallest) {
            smallest = value;
        }
    }

    // Whole figures drop the mean's fraction, as the items' own figures did theirs.
    std::int32_t efficiencyAverage() const { return toInt32(efficiency.mean()); }
    std::int32_t strokeAverage() const { return toInt32(strokes.mean()); }
    std::int32_t strokeRateAverage() const { return toInt32(strokeRate.mean()); }
    // The mean pace as a speed, cut to hundredths as the range's speeds are; 0 without one.
    double speedAverage() const { return pace.empty() ? 0.0 : paceToSpeed(pace.mean()); }

    // Figures that no item reached are written as 0.
    void clearSeeds() {
        if (smallestEfficiency == 100000) {
            smallestEfficiency = 0;
        }
        if (largestEfficiency <= -1) {
            largestEfficiency = 0;
        }
        if (largestStrokes <= -1) {
            largestStrokes = 0;
        }
        if (smallestStrokes == 100000) {
            smallestStrokes = 0;
        }
        if (largestStrokeRate <= -1) {
            largestStrokeRate = 0;
        }
        if (smallestStrokeRate == 100000 || smallestStrokeRate < 0) {
            smallestStrokeRate = 0;
        }
        if (!(largestSpeed > -1.0)) {
            largestSpeed = 0.0;
        }
    }
};

// speedMetric measures the paces in metres whatever the display units.
Extremes extremes(const Log& log, bool metric, bool speedMetric) {
    Extremes x;
    forEachSet(log, [&](const Set& set) {
        if (set.LapDur.empty()) {
            x.take(set.Efficiency(metric), set.Strokes, set.StrokeRate(metric),
                   set.Speed(speedMetric), set.Laps);
            return;
        }
        for (const LapTimes& lap : set.LapDur) {
            x.take(lap.Efficiency(metric), lap.Strokes, lap.StrokeRate(metric),
                   lap.Speed(speedMetric), 1);
        }
    });
    return x;
}

// The speeds of the items that have a pace: the slowest pace is the lowest speed, the
// fastest the highest. Without any such item both are 0.
double lowestSpeed(const Extremes& x) {
    return x.hasSpeed() ? paceToSpeed(x.largestSpeed) : 0.0;
}
double highestSpeed(const Extremes& x) {
    return x.hasSpeed() ? paceToSpeed(x.smallestSpeed) : 0.0;
}

void addAverage(Attributes& attributes, std::int32_t average) {
    if (average > 0) {
        attributes.emplace_back(kAverage, Str(average));
    }
}

}  // namespace

SummaryData uploadSummary(const Log& log, bool metric) {
    SummaryData out;
    out.duration = durationText(log);
    out.totalRest = restTotalText(log);

    if (const auto hr = heartRateFigures(log)) {
        out.hr = {{kMin, Str(hr->minimum)}, {kMax, Str(hr->maximum)}, {kAverage, Str(hr->average)}};
    }

    static const StrokeCode kCodes[6] = {{"Free", 1},   {"Fly", 4},   {"Back", 2},
                                         {"Breast", 3}, {"Drill", 5}, {"Mixed", 6}};
    strokeTypeOf(workoutStroke(log), kCodes, out);

    Extremes x = extremes(log, metric, metric);
    const double speedAverage = x.speedAverage();
    x.clearSeeds();

    out.swolf = {{kMin, Str(x.smallestEfficiency)}, {kMax, Str(x.largestEfficiency)}};
    addAverage(out.swolf, x.efficiencyAverage());
    out.strokeCount = {{kMin, Str(x.smallestStrokes)}, {kMax, Str(x.largestStrokes)}};
    addAverage(out.strokeCount, x.strokeAverage());
    out.strokeRate = {{kMin, Str(x.smallestStrokeRate)}, {kMax, Str(x.largestStrokeRate)}};
    addAverage(out.strokeRate, x.strokeRateAverage());
    // A lowest speed is named only beside a highest one above 0: a log without a pace, or
    // whose every pace is slower than 10000 s per 100 units, has the highest speed 0 alone.
    // The mean speed is left out where it is 0, as the other means are.
    const double highest = highestSpeed(x);
    if (highest > 0.0) {
        out.speed.emplace_back(kMin, Str(lowestSpeed(x)));
    }
    out.speed.emplace_back(kMax, Str(highest));
    if (speedAverage > 0.0) {
        out.speed.emplace_back(kAverage, Str(speedAverage));
    }

    out.distance = Str(log.TotalDistance(metric));
    return out;
}

SummaryData selectedLogSummary(const Log& log, bool metric, const LogListCells& cells) {
    SummaryData out;
    out.duration = durationText(log);
    out.totalRest = restTotalText(log);

    if (const auto hr = heartRateFigures(log, true)) {
        out.hr = {{kAverage, Str(hr->average)}, {kMax, Str(hr->maximum)}, {kMin, Str(hr->minimum)}};
    }

    static const StrokeCode kCodes[6] = {{"Free", 0},   {"Fly", 3},   {"Back", 1},
                                         {"Breast", 2}, {"Drill", 4}, {"Mixed", 5}};
    strokeTypeOf(workoutStroke(log), kCodes, out);

    // The document says meters, so the paces are measured in metres also with yards shown.
    Extremes x = extremes(log, metric, true);
    const double speedAverage = x.speedAverage();
    x.clearSeeds();

    // The averages are those of the ranges' own items: the list's, over the sets' own
    // figures, can lie outside them. The list still says which averages a log has at all.
    out.swolf = {{kMin, Str(x.smallestEfficiency)}, {kMax, Str(x.largestEfficiency)}};
    if (!textEquals(cells.efficiency, kNotAvailable)) {
        out.swolf.emplace_back(kAverage, Str(x.efficiencyAverage()));
    }
    out.strokeCount = {{kMin, Str(x.smallestStrokes)}, {kMax, Str(x.largestStrokes)}};
    addAverage(out.strokeCount, x.strokeAverage());
    out.strokeRate = {{kMin, Str(x.smallestStrokeRate)}, {kMax, Str(x.largestStrokeRate)}};
    if (!textEquals(cells.strokeRate, kNotAvailable)) {
        out.strokeRate.emplace_back(kAverage, Str(x.strokeRateAverage()));
    }
    // Both speeds always; a log without a pace has no mean speed, as a list showing 0 has none.
    out.speed = {{kMin, Str(lowestSpeed(x))}, {kMax, Str(highestSpeed(x))}};
    if (!textEquals(cells.speed, kNotAvailable) && cells.speed != QStringLiteral("0") &&
        speedAverage > 0.0) {
        out.speed.emplace_back(kAverage, Str(speedAverage));
    }

    if (!textEquals(cells.distance, kNotAvailable)) {
        out.distance = Str(log.mPool * log.TotalLengths);
    }
    return out;
}

SummaryData earlierSummary(const Log& log, bool metric) {
    SummaryData out;
    out.duration = Str(log.TotalDurationSecs());
    out.totalRest = restTotalText(log);

    // Plain means of the sets; a log without sets has 0 for each.
    const std::int32_t sets = setCount(log);
    std::int64_t efficiencySum = 0;
    std::int64_t strokeRateSum = 0;
    std::int64_t speedSum = 0;
    forEachSet(log, [&](const Set& set) {
        efficiencySum += set.Efficiency(metric);
        strokeRateSum += set.StrokeRate(metric);
        speedSum += set.Speed(metric);
    });
    const auto mean = [sets](std::int64_t sum) {
        return toInt32(safeDiv(static_cast<double>(sum), sets));
    };

    // Ranges over the lengths alone, from seeds that a real value can reach.
    std::int32_t swolfMax = -1, swolfMin = 100, strokesMax = -1, strokesMin = 100;
    std::int32_t rateMax = -1, rateMin = 100, speedMax = -1, speedMin = 300;
    std::int64_t strokeTotal = 0;
    std::int32_t lengths = 0;
    forEachSet(log, [&](const Set& set) {
        for (const LapTimes& lap : set.LapDur) {
            strokeTotal += lap.Strokes;
            ++lengths;
            Extremes::keep(swolfMax, swolfMin, lap.Efficiency(metric));
            Extremes::keep(strokesMax, strokesMin, lap.Strokes);
            Extremes::keep(rateMax, rateMin, lap.StrokeRate(metric));
            Extremes::keep(speedMax, speedMin, lap.Speed(metric));
        }
    });
    const std::int32_t strokeAverage = toInt32(safeDiv(static_cast<double>(strokeTotal), lengths));
    for (std::int32_t* maximum : {&swolfMax, &strokesMax, &rateMax, &speedMax}) {
        if (*maximum == -1) {
            *maximum = 0;
        }
    }
    for (std::int32_t* minimum : {&swolfMin, &strokesMin, &rateMin}) {
        if (*minimum == 100) {
            *minimum = 0;
        }
    }
    if (speedMin == 300) {
        speedMin = 0;
    }
    if (rateMin < 0) {
        rateMin = 0;
    }

    const auto range = [](std::int32_t minimum, std::int32_t maximum, std::int32_t average) {
        return Attributes{{kMin, Str(minimum)}, {kMax, Str(maximum)}, {kAverage, Str(average)}};
    };
    out.swolf = range(swolfMin, swolfMax, mean(efficiencySum));
    out.strokeCount = range(strokesMin, strokesMax, strokeAverage);
    out.strokeRate = range(rateMin, rateMax, mean(strokeRateSum));
    out.speed = range(speedMin, speedMax, mean(speedSum));
    out.strokeType = Str(5);
    out.strokeTypeName = QStringLiteral("MIXED");
    out.distance = Str(log.TotalDistance(metric));
    return out;
}

}  // namespace lanewise::workout
