/*
 * Tests figures and clock texts against the limits declared in the header. Single numbers go
 * through within, and duration and rest texts through partsWithin, which applies within to each
 * part it reads.
 */
#include "model/WatchLimits.h"

#include "model/Durations.h"
#include "platform/Text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>

namespace lanewise::watchlimits {

namespace {

// Zero and the limit itself fit; NaN and infinities do not.
bool within(double value, double most) {
    return std::isfinite(value) && value >= 0 && value <= most;
}

// The parts of a duration text as the store reads them: split at its separator, blanks around
// it dropped, each read as the number it begins with; those past count are not read.
template <std::size_t Count>
bool partsWithin(const QString& text, const std::array<double, Count>& most) {
    const QString trimmed = text.trimmed();
    const QStringList parts = Split(trimmed, durations::separatorOf(trimmed));
    // Missing parts pass, so "45" is judged by its first part alone, and a fourth part of a
    // duration is ignored.
    for (std::size_t i = 0; i < Count && i < std::size_t(parts.size()); ++i) {
        if (!within(Val(parts.at(qsizetype(i))), most[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool lengthsFit(double lengths) {
    return within(lengths, kMostSetLengths);
}

bool logLengthsFit(double lengths) {
    return within(lengths, kMostLogLengths);
}

bool strokesFit(double strokes) {
    return within(strokes, kMostStrokes);
}

bool setStrokesFit(double strokes, std::size_t lapRecords) {
    // Each lap record may hold a full count, so 3 records allow 98301 strokes; a set without
    // records still gets one.
    return within(strokes, kMostStrokes * double(std::max<std::size_t>(lapRecords, 1)));
}

bool lapSecondsFit(double seconds) {
    return within(seconds, kMostLapSeconds);
}

bool clockText(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return true;
    }
    const auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (!digit(trimmed.front())) {
        return false;
    }
    return std::all_of(trimmed.begin(), trimmed.end(), [&digit](QChar c) {
        return digit(c) || c == QLatin1Char(':') || c == QLatin1Char('.') ||
               c == QLatin1Char('-') || c == QLatin1Char('/');
    });
}

bool logDurationFits(const QString& text) {
    // No part has an upper limit of its own, since the hours of a total may pass 127. partsWithin
    // serves to refuse negative parts here, and the sum is what is capped.
    constexpr double kAny = std::numeric_limits<double>::max();
    const std::int32_t seconds = durations::hmsSeconds(text, false);
    return clockText(text) && partsWithin<3>(text, {kAny, kAny, kAny}) && seconds >= 0 &&
           seconds <= kMostLogSeconds;
}

bool durationFits(const QString& text) {
    return partsWithin<3>(text, {kMostDurationPart, kMostDurationPart, kMostDurationPart});
}

bool restFits(const QString& text) {
    // "255:127" fits and "256:00" does not.
    return partsWithin<2>(text, {kMostRestMinutes, kMostDurationPart});
}

}  // namespace lanewise::watchlimits
