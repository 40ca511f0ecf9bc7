/*
 * Builds the log list's text rows for one day, one fixed-size block per counted log. DrawLogs maps
 * the filter text to a key, lets adoptLogPoolLengths update the stored sets and then calls
 * logListRows, which only reads the store. A BlockWriter appends each block to one shared vector,
 * taking swim figures from poolFigures and stopwatch heart rates from stopwatchHeartRate. The
 * painter table decides per key which labels and which heart-rate variant apply. Because a row's
 * meaning follows from its position, both paths through the writer must add the same number of
 * rows.
 */
#include "logtext/LogListRows.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "logtext/TimeText.h"
#include "model/LogKinds.h"
#include "model/Metrics.h"
#include "platform/Dates.h"
#include "platform/DebugLog.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <optional>
#include <utility>

namespace lanewise::loglists {

namespace {

using logfilter::Key;

// The position in this array is the number passed to labelled(), not the row number. Labels 10, 11
// and 12 are written first as rows 0 to 2, and labels 0 to 9 follow as rows 3 to 12.
// kHrChronoLabels must keep the same order.
constexpr std::array<TextId, 13> kLabels = {
    texts::LogListLengths,      texts::LogListDistance, texts::LogListCalories,
    texts::LogListStrokeRate,   texts::LogListSpeed,    texts::LogListEfficiency,
    texts::LogListStrokeLength, texts::LogListRestTime, texts::LogListAvgHeartRate,
    texts::LogListMaxHeartRate, texts::LogListDate,     texts::LogListStartTime,
    texts::LogListDuration,
};

// The heart-rate stopwatch list has labels of its own in the language table.
constexpr std::array<TextId, 13> kHrChronoLabels = {
    texts::LogListHrChronoLengths,      texts::LogListHrChronoDistance,
    texts::LogListHrChronoCalories,     texts::LogListHrChronoStrokeRate,
    texts::LogListHrChronoSpeed,        texts::LogListHrChronoEfficiency,
    texts::LogListHrChronoStrokeLength, texts::LogListHrChronoRestTime,
    texts::LogListHrChronoAvgHeartRate, texts::LogListHrChronoMaxHeartRate,
    texts::LogListHrChronoDate,         texts::LogListHrChronoStartTime,
    texts::LogListHrChronoDuration,
};

// The last two columns of kPainters are the choice for "HRChrono" logs and then the choice for
// other stopwatch logs. Under All, an "HRChrono" log shows figures while a "Chrono" log gets two
// blank rows.
constexpr HeartRateRows kBlank = HeartRateRows::Blank;
constexpr HeartRateRows kZero = HeartRateRows::Zero;
constexpr HeartRateRows kLast = HeartRateRows::LastSetAverage;

// Pool-swim painters never reach the stopwatch fields; they are set for completeness.
constexpr PainterConfig kPainters[] = {
    {Key::All, &kLabels, kLast, kBlank},
    {Key::PoolSwims, &kLabels, kBlank, kBlank},
    {Key::SwimsWithoutHeartRate, &kLabels, kBlank, kBlank},
    {Key::HeartRateSwims, &kLabels, kBlank, kBlank},
    {Key::Stopwatch, &kLabels, kLast, kLast},
    {Key::StopwatchWithoutHeartRate, &kLabels, kZero, kZero},
    {Key::HeartRateStopwatch, &kHrChronoLabels, kLast, kLast},
};

const QString kNA = QStringLiteral("N/A");
const QString kZeroText = QStringLiteral("0");

// Both limits are exclusive: with an upper limit of 200, samples of 16 and 199 pass, while 15 and
// 200 are left out.
bool inRange(const HeartRate& sample, double zone5UpperLimit) {
    return sample.HR > 15 && static_cast<double>(sample.HR) < zone5UpperLimit;
}

// A set as the list measures it: with Metric on it carries its log's pool length.
lanewise::Set measuredSet(const lanewise::Set& set, const Log& log, bool metric) {
    // Works on a copy, so the figures use the log's pool length even when the stored set has
    // another one, and the store stays unchanged.
    lanewise::Set copy = set;
    if (metric) {
        copy.mPoolLength = log.mPool;
    }
    return copy;
}

double setSecondsOf(const Log& log) {
    double sum = 0.0;
    forEachSet(log, [&sum](const lanewise::Set& set) { sum += set.DurationSecs(); });
    return sum;
}

// What a pool swim shows besides its stored values. The lap-weighted sums are 64-bit: a
// score times many lengths can pass the 32-bit range.
struct PoolFigures {
    // The zeros are what the list shows when no set supplies a figure.
    std::int32_t AvgStrokeRate = 0;
    std::int32_t AvgSpeed = 0;
    std::int32_t AvgEfficiency = 0;
    std::optional<double> AvgStrokeLength;  // none: an open-water log without set 1
    double LogRestSecs = 0.0;
    std::int32_t LogAvgHR = 0;
    std::int32_t LogMaxHR = 0;
};

// Gathers every sum in one pass over the sets and divides afterwards. Each set is measured through
// measuredSet(), so the result does not depend on adoptLogPoolLengths() having run first.
PoolFigures poolFigures(const Log& log, const LogListInputs& in) {
    // Weighted by the sets' lengths, each over the sets that have the figure: a drill set
    // without strokes or pace would pull the log's average below every set it has.
    metrics::LengthWeightedMean strokeRate;
    metrics::LengthWeightedMean speed;
    metrics::LengthWeightedMean efficiency;
    double strokeSum = 0.0;
    double setSecsSum = 0.0;
    std::int64_t hrSum = 0;
    std::int64_t hrCount = 0;
    PoolFigures f;
    forEachSet(log, [&](const lanewise::Set& stored) {
        const lanewise::Set set = measuredSet(stored, log, in.Metric);
        strokeRate.add(set.StrokeRate(in.Metric), set.Laps);
        speed.add(set.Speed(in.Metric), set.Laps);
        efficiency.add(set.Efficiency(in.Metric), set.Laps);
        if (set.Strokes > 0) {
            // Strokes is weighted by Laps to get the set's total: 18 strokes over 4 lengths add
            // 72. Sets with zero or negative strokes add nothing.
            strokeSum += static_cast<double>(mul64(set.Strokes, set.Laps));
        }
        if (!set.HeartRate.empty()) {
            // The maximum comes from the set's stored maxHR and is not checked against the range,
            // unlike the samples averaged below.
            if (f.LogMaxHR < set.maxHR) {
                f.LogMaxHR = set.maxHR;
            }
            for (const HeartRate& sample : set.HeartRate) {
                if (inRange(sample, in.Zone5UpperLimit)) {
                    // Samples of all sets go into one sum, so a set with 100 samples weighs ten
                    // times as much as one with 10. This is a mean over samples, not a mean of the
                    // sets' averages.
                    hrSum += sample.HR;
                    ++hrCount;
                }
            }
        }
        setSecsSum += set.DurationSecs();
    });
    // A log without lengths or strokes has no average: it shows 0, never NaN.
    if (log.TotalLengths > 0) {
        f.AvgStrokeRate = toInt32(strokeRate.mean());
        f.AvgSpeed = toInt32(speed.mean());
        f.AvgEfficiency = toInt32(efficiency.mean());
    }
    // Open water takes its stroke length from set 1 alone. A pool swim divides the log's whole
    // distance by all its strokes, so 100 m in 72 strokes gives about 1.39.
    if (logfilter::isOpenWater(log)) {
        if (const lanewise::Set* first = log.set(1)) {
            f.AvgStrokeLength = measuredSet(*first, log, in.Metric).StrokeLength(in.Metric);
        }
    } else {
        f.AvgStrokeLength = safeDiv(log.TotalDistance(in.Metric), strokeSum);
    }
    f.LogAvgHR = toInt32(safeDiv(static_cast<double>(hrSum), static_cast<double>(hrCount)));
    // Rest is what the log's total leaves after the sets: a total of 1800 s with 1500 s of sets
    // gives 300 s.
    f.LogRestSecs = static_cast<double>(log.TotalDurationSecs()) - setSecsSum;
    return f;
}

// The figures of a stopwatch log's heart-rate rows: the stored average of the last set with
// an in-range sample, and the highest stored maximum of the sets with any sample.
struct StopwatchHeartRate {
    std::int32_t LastSetAvgHR = 0;
    std::int32_t LogMaxHR = 0;
};

// One pass fills both figures. The average is overwritten by each later set that qualifies, while
// the maximum only grows. Sets with averages 120 and 135 and maxima 150 and 140, both with
// in-range samples, give 135 and 150. logSets affects only the debug output.
StopwatchHeartRate stopwatchHeartRate(const Log& log, double zone5UpperLimit, bool logSets) {
    StopwatchHeartRate hr;
    forEachSet(log, [&](const lanewise::Set& set) {
        if (set.HeartRate.empty()) {
            return;
        }
        if (logSets) {
            qCDebug(lcLanewise) << "HEARTRATE<>-1";
        }
        if (hr.LogMaxHR < set.maxHR) {
            hr.LogMaxHR = set.maxHR;
        }
        for (const HeartRate& sample : set.HeartRate) {
            if (inRange(sample, zone5UpperLimit)) {
                // The sample only decides whether the set qualifies; the value taken is the set's
                // stored avgHR, so further in-range samples assign the same number again.
                hr.LastSetAvgHR = set.avgHR;
            }
        }
    });
    return hr;
}

// Appends one log's block per call to write(). It holds references to the painter, the inputs and
// the rows, so all three must outlive it.
class BlockWriter {
public:
    BlockWriter(const PainterConfig& config, const LogListInputs& in, std::vector<ListRow>& rows)
        : config_(config), in_(in), rows_(rows) {}

    // These three rows plus the eleven from poolRows() or stopwatchRows() make up kRowsPerLog. A
    // row added to or removed from one branch alone would shift every later block.
    void write(const Log& log) {
        labelled(10, QStringLiteral(":"), shortDate(in_.drawlogdate));
        labelled(11, QStringLiteral(":"), log.LogTime);
        labelled(12, QStringLiteral(":"), log.TotalDuration);
        if (logfilter::isPoolSwim(log)) {
            poolRows(log);
        } else {
            const bool hrChrono = hasKind(log, LogKind::HRChrono);
            stopwatchRows(log, hrChrono ? config_.heartRateChrono : config_.otherStopwatch);
        }
    }

private:
    QString label(int k) const { return languageText((*config_.labels)[k]); }
    void labelled(int k, const QString& suffix, const QString& value) {
        rows_.push_back({label(k) + suffix, value});
    }
    void blank() { rows_.push_back({}); }
    // Closes the bracket that the caller opens: with Units "m", " (" becomes " (m):". Label 6 is
    // passed "(" without the space, label 1 with it.
    QString withUnits(const char* opening) const {
        return QLatin1String(opening) + in_.Units + QStringLiteral("):");
    }
    void heartRateRows(std::int32_t average, std::int32_t maximum) {
        // The average decides for both rows. A maximum of 150 with an average of 0, as when no
        // sample is in range, is shown as "0".
        const bool shown = average > 0;
        labelled(8, QStringLiteral(":"), shown ? Str(average) : kZeroText);
        labelled(9, QStringLiteral(":"), shown ? Str(maximum) : kZeroText);
    }

    void poolRows(const Log& log) {
        const PoolFigures f = poolFigures(log, in_);
        if (logfilter::isOpenWater(log)) {
            // A single cell without a label, standing in for the lengths row so that the block
            // keeps its size.
            rows_.push_back({QStringLiteral("OWS")});
        } else {
            labelled(0, QStringLiteral(":"), Str(log.TotalLengths));
        }
        labelled(1, withUnits(" ("), displayText(log.TotalDistance(in_.Metric)));
        labelled(2, QStringLiteral(":"), Str(log.Calories));
        labelled(3, QStringLiteral(":"), Str(f.AvgStrokeRate));
        labelled(4, QStringLiteral(":"), Str(f.AvgSpeed));
        labelled(5, QStringLiteral(":"), Str(f.AvgEfficiency));
        labelled(6, withUnits("("),
                 f.AvgStrokeLength ? Left(displayText(*f.AvgStrokeLength), 4) : kNA);
        labelled(7, QStringLiteral(":"), SecondsToTimeString(f.LogRestSecs));
        if (hasKind(log, LogKind::SwimHR)) {
            heartRateRows(f.LogAvgHR, f.LogMaxHR);
        } else {
            // Two blanks take the place of the two heart-rate rows, keeping the block's closing
            // blank at row 13.
            blank();
            blank();
        }
        blank();
    }

    void stopwatchRows(const Log& log, HeartRateRows heartRate) {
        // Uses the same rule as LogRestSecs in poolFigures(); this is the one measured figure a
        // stopwatch log shows in rows 3 to 10.
        const double rest = static_cast<double>(log.TotalDurationSecs()) - setSecondsOf(log);
        labelled(0, QStringLiteral(":"), kNA);
        labelled(1, withUnits(" ("), kNA);
        for (int k = 2; k <= 5; ++k) {
            labelled(k, QStringLiteral(":"), kNA);
        }
        labelled(6, withUnits("("), kNA);
        labelled(7, QStringLiteral(":"), SecondsToTimeString(rest));
        // Each case must add exactly two rows.
        switch (heartRate) {
            case HeartRateRows::Blank:
                blank();
                blank();
                break;
            case HeartRateRows::Zero:
                heartRateRows(0, 0);
                break;
            case HeartRateRows::LastSetAverage: {
                const bool logSets = config_.key == Key::HeartRateStopwatch;
                const StopwatchHeartRate hr = stopwatchHeartRate(log, in_.Zone5UpperLimit, logSets);
                heartRateRows(hr.LastSetAvgHR, hr.LogMaxHR);
                break;
            }
        }
        blank();
    }

    const PainterConfig& config_;
    const LogListInputs& in_;
    std::vector<ListRow>& rows_;
};

}  // namespace

// The reference points into the constant table, so callers may keep it. A key without an entry
// falls back to the first painter, that of All.
const PainterConfig& painterConfig(Key key) {
    for (const PainterConfig& config : kPainters) {
        if (config.key == key) {
            return config;
        }
    }
    return kPainters[0];
}

std::vector<ListRow> logListRows(const Store& store, Key key, const LogListInputs& in) {
    std::vector<ListRow> rows;
    // The day may be null. countedIndexes() then returns an empty list, so the loop that
    // dereferences day does not run.
    const Day* day = store.day(in.drawlogdate);
    const std::vector<int> shown = logfilter::countedIndexes(key, day, in.UserNumber);
    // Three shown logs reserve 42 rows, which spares the vector from growing while the blocks are
    // written.
    rows.reserve(shown.size() * kRowsPerLog);
    BlockWriter writer(painterConfig(key), in, rows);
    for (const int index : shown) {
        writer.write(day->logentry[index]);
    }
    return rows;
}

bool adoptLogPoolLengths(Store& store, Key key, const LogListInputs& in) {
    if (!in.Metric) {
        return false;
    }
    // Looked at through the store's const way in, which keeps its generation (and so what
    // the charts worked out from its days): a log is written only where a set differs.
    const Day* day = std::as_const(store).day(in.drawlogdate);
    bool changed = false;
    for (const int index : logfilter::countedIndexes(key, day, in.UserNumber)) {
        const Log& log = day->logentry[index];
        if (!logfilter::isPoolSwim(log)) {
            continue;
        }
        for (auto [s, set] : log.storedSets()) {
            if (set->mPoolLength != log.mPool) {
                // Only here is the store entered through its non-const way in, after a difference
                // has been found; a day whose sets already match is left unwritten.
                Log& written = store.day(in.drawlogdate)->logentry[index];
                for (auto [n, each] : written.storedSets()) {
                    each->mPoolLength = written.mPool;
                }
                changed = true;
                // All stored sets of the log have just been given the pool length, so checking the
                // rest would find nothing new to do.
                break;
            }
        }
    }
    return changed;
}

std::vector<ListRow> DrawLogs(Store& store, const QString& filterText, const LogListInputs& in) {
    qCDebug(lcLanewise).noquote() << "Swimfilter text = " + filterText + " language array= " +
                                         languageText(texts::SwimTypeFilterPoolSwims);
    const std::optional<Key> key = logfilter::keyFromText(filterText);
    if (!key) {
        return {};
    }
    // Runs only for a recognised filter text, and only touches swims listed under that key. The
    // rows would read the same without it, since poolFigures() measures copies; the call is what
    // leaves the new lengths in the store.
    adoptLogPoolLengths(store, *key, in);
    return logListRows(store, *key, in);
}

}  // namespace lanewise::loglists
