#include "charts/session/LapSeries.h"

#include "model/LogKinds.h"
#include "platform/Parallel.h"
#include "platform/Text.h"
#include "platform/chartkit/ChartConstants.h"

#include <algorithm>
#include <vector>

namespace lanewise::charts {

namespace {

constexpr int kNoSample = 255;
constexpr int kSkippedLow = 14;
constexpr int kSkippedHigh = 15;
constexpr double kSampleSeconds = 2.0;

void heartRate(const Log& log, LapSeries& s) {
    // A watch's log holds a quarter of a million samples: written in place, then cut to the
    // samples that take time.
    std::size_t samples = 0;
    for (auto [n, set] : log.storedSets()) {
        samples += set->HeartRate.size();
    }
    std::vector<double>& values = s.HeartRateValues;
    std::vector<double>& times = s.HeartRateTimeValues;
    values.resize(samples);
    times.resize(samples);
    std::size_t count = 0;
    int pending = 0;
    for (auto [n, set] : log.storedSets()) {
        // A no-sample mark is overwritten by the next valid sample, so it never takes time;
        // one left at a set's end is dropped.
        for (const HeartRate& sample : set->HeartRate) {
            if (sample.HR == kNoSample) {
                values[count] = chartkit::kNoValue;
            } else if (sample.HR == kSkippedLow || sample.HR == kSkippedHigh) {
                pending = pending == 0 ? 4 : pending + 2;
            } else {
                values[count] = sample.HR;
                double time = 0;
                if (count > 0) {
                    time = times[count - 1] + (pending > 0 ? pending : kSampleSeconds);
                    pending = 0;
                }
                times[count++] = time;
            }
        }
    }
    values.resize(count);
    times.resize(count);
}

void laps(const Log& log, bool metric, LapSeries& s) {
    s.timeline = buildSetTimeline(log);
    // Each set's laps and the gap before it: their times in order, then each lap's figures,
    // which are its own alone, on the pool's threads (the largest log holds 43,688 laps).
    std::size_t entries = 0;
    for (auto [n, set] : log.storedSets()) {
        entries += set->LapDur.size() + 1;
    }
    std::vector<const LapTimes*> lapOf;
    lapOf.reserve(entries);
    s.CumulativeLapTimes.reserve(entries);
    auto t = s.timeline.begin();
    for (auto stored : log.storedSets()) {
        const Set* set = stored.second;
        const std::int64_t setStart = (t++)->setStart;
        bool firstOfSet = true;
        for (const LapTimes& lap : set->LapDur) {
            double time = 0;
            if (firstOfSet) {
                // Laps start at their set's start; a gap entry parts them from earlier laps.
                if (!s.CumulativeLapTimes.empty()) {
                    s.CumulativeLapTimes.push_back(chartkit::kNoValue);
                    lapOf.push_back(nullptr);
                }
                time = double(setStart) + lap.LapSecs;
                firstOfSet = false;
            } else {
                time = s.CumulativeLapTimes.back() + lap.LapSecs;
            }
            s.CumulativeLapTimes.push_back(time);
            lapOf.push_back(&lap);
        }
    }
    const std::size_t count = lapOf.size();
    for (std::vector<double>* series :
         {&s.LapStrokes, &s.LapEfficiency, &s.LapStrokeRate, &s.LapStrokeLength, &s.LapSpeed}) {
        series->resize(count);
    }
    constexpr std::size_t kLapsAPiece = 4096;
    runInParallel(int((count + kLapsAPiece - 1) / kLapsAPiece), [&](int piece) {
        const std::size_t from = std::size_t(piece) * kLapsAPiece;
        for (std::size_t i = from; i < std::min(count, from + kLapsAPiece); ++i) {
            const LapTimes* lap = lapOf[i];
            s.LapStrokes[i] = lap ? lap->Strokes : chartkit::kNoValue;
            s.LapEfficiency[i] = lap ? lap->Efficiency(metric) : chartkit::kNoValue;
            s.LapStrokeRate[i] = lap ? lap->StrokeRate(metric) : chartkit::kNoValue;
            s.LapStrokeLength[i] = lap ? lap->StrokeLength(metric) : chartkit::kNoValue;
            s.LapSpeed[i] = lap ? lap->Speed(metric) : chartkit::kNoValue;
        }
    });
}

}  // namespace

bool drawsLapsChart(const Log& log) {
    return log.mPool > 1.0 && isHeartRateLog(log);
}

std::vector<SetTimeline> buildSetTimeline(const Log& log) {
    std::vector<SetTimeline> timeline;
    std::int64_t setStart = 0;
    for (auto [n, set] : log.storedSets()) {
        SetTimeline t;
        t.number = n;
        t.setStart = setStart;
        t.setEnd = setStart + std::int64_t{set->DurationSecs()};
        t.restEnd = t.setEnd + std::int64_t{set->RestSecs()};
        timeline.push_back(t);
        setStart = t.restEnd;
    }
    return timeline;
}

LapSeries buildLapSeries(Log& log, bool metric) {
    log.settleLapAvgStrokes();
    return buildSettledLapSeries(log, metric);
}

LapSeries buildSettledLapSeries(const Log& log, bool metric) {
    LapSeries s;
    heartRate(log, s);
    laps(log, metric, s);
    return s;
}

}  // namespace lanewise::charts
