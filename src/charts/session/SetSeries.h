#pragma once
// The selected log of a chart and one value per set of it.

#include "charts/session/SessionChartOptions.h"
#include "model/Log.h"
#include "model/Store.h"

#include <QStringList>
#include <vector>

namespace lanewise::charts {

// The selected log: the day's log at the index, of the current user and not deleted; null
// for a year or day without logs, an index past the day's logs or any other log. The store's
// way in for writing gives it a new generation, so what was worked out from its days (the
// trend charts' day series) is worked out again: a chart that only reads takes the const one.
Log* findChartLog(Store& store, const ChartSelection& selection);
const Log* findChartLog(const Store& store, const ChartSelection& selection);

// The selected log to chart its laps from, each lap's AvgStrokes its set's Strokes: written
// so where one is not, and only then through the way in for writing.
const Log* settledChartLog(Store& store, const ChartSelection& selection);

// A log whose sets follow the layer boxes: "Swim" or "SwimHR", any case.
bool isPoolSetLog(const Log& log);

// Element k belongs to set k + 1; a missing set slot gives zeros and still its label.
struct SetSeries {
    std::vector<double> SetDistances;
    std::vector<double> SetDurations;
    std::vector<double> SetEfficiencies;
    std::vector<double> SetSpeeds;
    std::vector<double> SetStrokeRates;
    std::vector<double> SetStrokes;
    std::vector<double> SetStrokeLengths;
    std::vector<double> SetCalories;
    QStringList SetLabels;
};

// An empty setno gives empty series.
SetSeries buildSetSeries(const Log& log, bool metric,
                         const SessionTexts& texts = SessionTexts::screen());

// The word before a set's number, a blank and the number.
QString setLabel(int number, const SessionTexts& texts = SessionTexts::screen());

}  // namespace lanewise::charts
