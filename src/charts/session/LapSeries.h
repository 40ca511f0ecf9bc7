#pragma once
// The heart-rate and lap series of a heart-rate log swum in a pool, with the sets' timeline.

#include "model/Log.h"

#include <cstdint>
#include <vector>

namespace lanewise::charts {

// Seconds from the log's start: where a set begins, where it ends, where its rest ends. A
// set's duration may be as long as an Int32 holds, so their sum runs in 64 bits.
struct SetTimeline {
    int number = 0;
    std::int64_t setStart = 0;
    std::int64_t setEnd = 0;
    std::int64_t restEnd = 0;
};

struct LapSeries {
    std::vector<double> HeartRateValues;
    std::vector<double> HeartRateTimeValues;
    std::vector<double> CumulativeLapTimes;
    std::vector<double> LapStrokes;
    std::vector<double> LapEfficiency;
    std::vector<double> LapStrokeRate;
    std::vector<double> LapStrokeLength;
    std::vector<double> LapSpeed;
    std::vector<SetTimeline> timeline;
};

// A heart-rate log swum in a pool (mPool above 1): the laps canvas draws it; the report's
// laps picture asks the log's type alone.
bool drawsLapsChart(const Log& log);

// The sets laid end to end from 0, each its duration and then its rest; nothing of the log
// changes.
std::vector<SetTimeline> buildSetTimeline(const Log& log);

// Every sample stands for 2 seconds; 14 and 15 are skipped but keep their time, 255 leaves
// no entry. Laps run on from their set's start, with one missing-value entry before the
// first lap of each later set. Each lap's AvgStrokes becomes its set's Strokes.
LapSeries buildLapSeries(Log& log, bool metric);
// The same of a log whose laps' AvgStrokes are their sets' Strokes already, which it leaves
// as they are (settledChartLog).
LapSeries buildSettledLapSeries(const Log& log, bool metric);

}  // namespace lanewise::charts
