#pragma once
// One point per day on which the current user swam a pool log: the day's volume (distance,
// duration, calories) or its length-weighted technique averages, over the whole store or
// only over the sets of one stroke type.

#include "model/Store.h"

#include <QDate>
#include <QString>
#include <vector>

namespace lanewise::charts {

// Whose sets count: the user, and the stroke type ("" counts every set).
struct DayFilter {
    int UserNumber = 1;
    QString strokeType;
    bool Metric = true;
    // A set's negative calories lower its day's total rather than being left out.
    bool negativeCalories = false;
};

// A pool log of the user that is not deleted: "Swim" or "SwimHR", any case.
bool countsForDaySeries(const Log& log, int user);

// The range of years the series cover. A matching log dated 1990 or later starts the
// range at its year and leaves the earlier ones out; when every matching log is older,
// the range starts at year 0. Both ends are 0 when nothing matches.
struct YearRange {
    int first = 0;
    int last = 0;
};
YearRange daySeriesYears(const Store& store, const DayFilter& filter);

// Parallel lists, one entry per day with a counted log (or, filtered, a counted set).
struct DailyVolume {
    std::vector<QDate> dates;
    std::vector<double> distance;  // display units
    std::vector<double> duration;  // seconds
    std::vector<double> calories;  // negative set calories left out unless the filter counts them
};

DailyVolume collectDailyVolume(const Store& store, const DayFilter& filter);

// A measure that cannot be averaged (no lengths, or no strokes for the stroke length) is
// chartkit::kNoValue: a gap in the curve.
struct DailyTechnique {
    std::vector<QDate> TechDates;
    std::vector<double> TechStrokes;       // strokes per length
    std::vector<double> TechStrokeRate;    // strokes per minute
    std::vector<double> TechSpeed;         // seconds per 100 display units
    std::vector<double> TechEfficiency;    // efficiency score
    std::vector<double> TechStrokeLength;  // display units per stroke
};

DailyTechnique collectDailyTechnique(const Store& store, const DayFilter& filter);

// Both in one pass over the store, for drawing both charts at once.
struct DailySeries {
    DailyVolume volume;
    DailyTechnique technique;
};

DailySeries collectDailySeries(const Store& store, const DayFilter& filter);

}  // namespace lanewise::charts
