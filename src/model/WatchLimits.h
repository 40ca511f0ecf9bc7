#pragma once
// What the watches' own records can hold, by the widths of their fields. A figure beyond
// these never came from a watch, and the exports count on them: the workout document writes
// one node per length, the TCX writer lap times in whole eighths of a second. The import,
// the edit tables and the new-session window refuse what lies beyond.

#include "model/Log.h"
#include "model/Set.h"

#include <QString>

namespace lanewise::watchlimits {

// A set's lengths: two bytes of the heart-rate watch's set record. A log counts its lengths
// in the same two bytes, so all its sets together hold no more.
inline constexpr double kMostSetLengths = 65535;
inline constexpr double kMostLogLengths = 65535;
// Strokes of a set or a lap: fifteen bits.
inline constexpr double kMostStrokes = 32767;
// Hours, minutes and seconds of a duration: seven bits each.
inline constexpr double kMostDurationPart = 127;
// A lap's time: fifteen bits of eighths of a second.
inline constexpr double kMostLapSeconds = 32767.0 / 8.0;

bool lengthsFit(double lengths);
bool logLengthsFit(double lengths);
// Whether a set of that many lengths can join the log's sets.
bool roomForLengths(const Log& log, double lengths);
bool strokesFit(double strokes);
bool lapSecondsFit(double seconds);
// An "h:m:s" duration text whose hours, minutes and seconds (as the store reads them) each
// fit; an empty text fits.
bool durationFits(const QString& text);
// The set's lengths, strokes and duration, and each lap's time and strokes.
bool setFits(const Set& set);

}  // namespace lanewise::watchlimits
