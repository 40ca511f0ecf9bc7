#pragma once
// Automatic axis scales: round ends and round tick steps.

#include <vector>

namespace lanewise::chartkit {

struct ScaleRange {
    double lo = 0;
    double hi = 0;
    double step = 0;
    bool operator==(const ScaleRange&) const = default;
};

enum class StepKind { Number, Duration, Date };

// A tick step near range / targetTicks: 1, 2 or 5 times a power of ten; for durations
// whole seconds, minutes or hours that read well; for dates whole days, weeks or months.
double niceStep(double range, int targetTicks, StepKind kind = StepKind::Number);

// Whether lo and hi are one value but for rounding: their span is lost in the last digits of
// their size (sums taken in another order, a smoothing's arithmetic), and no label could show
// it.
bool lostInRounding(double lo, double hi);

// The scale over values (min, max): ends on whole steps around them. Equal ends, and ends
// that are equal but for rounding, are widened (dates by a day); with includeZero 0 lies
// within the scale.
ScaleRange autoScale(double min, double max, int targetTicks, bool includeZero,
                     StepKind kind = StepKind::Number);

// The tick values from the first whole step at or above lo up to hi.
std::vector<double> tickValues(double lo, double hi, double step);

}  // namespace lanewise::chartkit
