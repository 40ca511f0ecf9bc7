#include "charts/session/LapSeries.h"

#include "model/LogKinds.h"
#include "platform/Text.h"
#include "platform/chartkit/ChartConstants.h"

namespace lanewise::charts {

namespace {

constexpr int kNoSample = 255;
constexpr int kSkippedLow = 14;
constexpr int kSkippedHigh = 15;
constexpr double kSampleSeconds = 2.0;

void heartRate(const Log& log, LapSeries& s) {
    // A watch's log holds a quarter of a million samples.
    std::size_t samples = 0;
    for (auto [n, set] : log.storedSets()) {
        samples += set->HeartRate.size();
    }
    s.HeartRateValues.reserve(samples);
    s.HeartRateTimeValues.reserve(samples);
    int pending = 0;
    for (auto [n, set] : log.storedSets()) {
        // A no-sample mark is overwritten by the next valid sample, so it never takes time;
        // one left at a set's end would leave the two series unequal, and is dropped.
        for (const HeartRate& sample : set->HeartRate) {
            const std::size_t index = s.HeartRateTimeValues.size();
            if (sample.HR == kNoSample) {
                s.HeartRateValues.resize(index + 1);
                s.HeartRateValues[index] = chartkit::kNoValue;
            } else if (sample.HR == kSkippedLow || sample.HR == kSkippedHigh) {
                pending = pending == 0 ? 4 : pending + 2;
            } else {
                s.HeartRateValues.resize(index + 1);
                s.HeartRateValues[index] = sample.HR;
                double time = 0;
                if (index > 0) {
                    time =
                        s.HeartRateTimeValues[index - 1] + (pending > 0 ? pending : kSampleSeconds);
                    pending = 0;
                }
                s.HeartRateTimeValues.push_back(time);
            }
        }
        s.HeartRateValues.resize(s.HeartRateTimeValues.size());
    }
}

void laps(Log& log, bool metric, LapSeries& s) {
    const auto push = [&s](double time, const LapTimes* lap, bool metric) {
        s.CumulativeLapTimes.push_back(time);
        s.LapStrokes.push_back(lap ? lap->Strokes : chartkit::kNoValue);
        s.LapEfficiency.push_back(lap ? lap->Efficiency(metric) : chartkit::kNoValue);
        s.LapStrokeRate.push_back(lap ? lap->StrokeRate(metric) : chartkit::kNoValue);
        s.LapStrokeLength.push_back(lap ? lap->StrokeLength(metric) : chartkit::kNoValue);
        s.LapSpeed.push_back(lap ? lap->Speed(metric) : chartkit::kNoValue);
    };
    s.timeline = buildSetTimeline(log);
    // Each set's laps and the gap before it.
    std::size_t entries = 0;
    for (auto [n, set] : log.storedSets()) {
        entries += set->LapDur.size() + 1;
    }
    for (std::vector<double>* series : {&s.CumulativeLapTimes, &s.LapStrokes, &s.LapEfficiency,
                                        &s.LapStrokeRate, &s.LapStrokeLength, &s.LapSpeed}) {
        series->reserve(entries);
    }
    auto t = s.timeline.begin();
    for (auto stored : log.storedSets()) {
        Set* set = stored.second;
        const std::int64_t setStart = (t++)->setStart;
        bool firstOfSet = true;
        for (LapTimes& lap : set->LapDur) {
            lap.AvgStrokes = set->Strokes;
            double time = 0;
            if (firstOfSet) {
                // Laps start at their set's start; a gap entry parts them from earlier laps.
                if (!s.CumulativeLapTimes.empty()) {
                    push(chartkit::kNoValue, nullptr, metric);
                }
                time = double(setStart) + lap.LapSecs;
                firstOfSet = false;
            } else {
                time = s.CumulativeLapTimes.back() + lap.LapSecs;
            }
            push(time, &lap, metric);
        }
    }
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
    LapSeries s;
    heartRate(log, s);
    laps(log, metric, s);
    return s;
}

}  // namespace lanewise::charts
