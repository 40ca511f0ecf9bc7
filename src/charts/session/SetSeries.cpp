/*
 * Finds the log a chart selection points to and turns its sets into parallel series for drawing.
 * The const lookup applies the tests of date, user and deletion. The writable lookup and the
 * settling one both run it first, so a selection that misses never reaches the store's writable
 * path. The series builder then walks the set slots of a log in order and gives one element per
 * slot to each series.
 */
#include "charts/session/SetSeries.h"

#include "model/LogKinds.h"
#include "platform/Text.h"

#include <utility>

namespace lanewise::charts {

// Zones count from 1; a number outside 1 to 5 gives 0 instead of failing.
double HeartRateZones::upper(int zone) const {
    switch (zone) {
        case 1:
            return Zone1UpperLimit;
        case 2:
            return Zone2UpperLimit;
        case 3:
            return Zone3UpperLimit;
        case 4:
            return Zone4UpperLimit;
        case 5:
            return Zone5UpperLimit;
        default:
            return 0;
    }
}

Log* findChartLog(Store& store, const ChartSelection& selection) {
    // Past this test the date is valid, so the year and day of year below belong to a real day.
    if (!findChartLog(std::as_const(store), selection)) {
        return nullptr;
    }
    Year* year = store.year(selection.drawlogdate.year());
    if (!year) {
        return nullptr;
    }
    Day* day = year->day(selection.drawlogdate.dayOfYear());
    if (!day) {
        return nullptr;
    }
    Log* log = day->log(selection.reallog);
    if (!log || log->User != selection.UserNumber || log->isDeleted()) {
        return nullptr;
    }
    return log;
}

const Log* findChartLog(const Store& store, const ChartSelection& selection) {
    if (!selection.drawlogdate.isValid()) {
        return nullptr;
    }
    const Day* day = store.day(selection.drawlogdate);
    const Log* log = day ? day->log(selection.reallog) : nullptr;
    if (!log || log->User != selection.UserNumber || log->isDeleted()) {
        return nullptr;
    }
    return log;
}

const Log* settledChartLog(Store& store, const ChartSelection& selection) {
    const Log* log = findChartLog(std::as_const(store), selection);
    if (!log) {
        return nullptr;
    }
    for (auto [n, set] : log->storedSets()) {
        for (const LapTimes& lap : set->LapDur) {
            if (lap.AvgStrokes != set->Strokes) {
                // The first mismatch is enough: the whole log is settled in one call and the loops
                // end here, so they never go on over laps that have just been written.
                Log* written = findChartLog(store, selection);
                written->settleLapAvgStrokes();
                return written;
            }
        }
    }
    return log;
}

bool isPoolSetLog(const Log& log) {
    return isPoolSwim(log);
}

QString setLabel(int number, const SessionTexts& texts) {
    return texts(SessionTexts::SetWord) + QLatin1Char(' ') + QString::number(number);
}

SetSeries buildSetSeries(const Log& log, bool metric, const SessionTexts& texts) {
    SetSeries s;
    // A negative bound counts as 0 and leaves the loop unrun. Sets count from 1 and the vectors
    // from 0, so a bound of 3 fills elements 0 to 2 from sets 1 to 3.
    const int n = std::max(0, log.setUpperBound());
    for (int k = 1; k <= n; ++k) {
        const Set* set = log.set(k);
        s.SetDistances.push_back(set ? set->Distance(metric) : 0);
        s.SetDurations.push_back(set ? set->DurationSecs() : 0);
        s.SetEfficiencies.push_back(set ? set->Efficiency(metric) : 0);
        s.SetSpeeds.push_back(set ? set->Speed(metric) : 0);
        s.SetStrokeRates.push_back(set ? set->StrokeRate(metric) : 0);
        s.SetStrokes.push_back(set ? set->Strokes : 0);
        s.SetStrokeLengths.push_back(set ? set->StrokeLength(metric) : 0);
        s.SetCalories.push_back(set ? set->Calories() : 0);
        s.SetLabels << setLabel(k, texts);
    }
    return s;
}

}  // namespace lanewise::charts
