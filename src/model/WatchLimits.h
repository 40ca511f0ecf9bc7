#pragma once
// What the watches' own records can hold, by the widths of their fields and the size of the
// watch's log. A figure beyond these never came from a watch, and the exports count on them:
// the workout document writes one node per length or lap record, the TCX writer one point
// per lap record and per heart-rate sample, and lap times in whole eighths of a second. The
// import, the edit tables and the new-session window refuse what lies beyond.

#include "model/Log.h"
#include "model/Set.h"

#include <QString>
#include <cstddef>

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
// Lap records of a log, all its sets together, and so of any one set: a log fills at most
// the 1,024 pages of 256 bytes of the heart-rate watch's log flash, its records begin behind
// a 20-byte header, and a lap record takes six bytes, the last one begun before the log's
// end: 43,688.
inline constexpr std::size_t kMostLapRecords = (1024 * 256 - 20 + 6 - 1) / 6;
// Heart-rate samples of a log, all its sets together, and so of any one set: in the same
// log, a heart-rate record takes four bytes and carries four samples, the last one begun
// before the log's end: 262,124.
inline constexpr std::size_t kMostHeartRateSamples = (1024 * 256 - 20 + 4 - 1) / 4 * 4;

bool lengthsFit(double lengths);
bool logLengthsFit(double lengths);
// Whether a set of that many lengths can join the log's sets.
bool roomForLengths(const Log& log, double lengths);
bool strokesFit(double strokes);
bool lapSecondsFit(double seconds);
// Whether a set of that many lap records can join the log's sets.
bool roomForLapRecords(const Log& log, std::size_t records);
// Whether the log's sets hold no more lap records all told than a watch's log can.
bool lapRecordsFit(const Log& log);
// Whether a set of that many heart-rate samples can join the log's sets.
bool roomForHeartRateSamples(const Log& log, std::size_t samples);
// Whether the log's sets hold no more heart-rate samples all told than a watch's log can.
bool heartRateSamplesFit(const Log& log);
// Both: what a watch's log can hold of the log's records.
bool recordsFit(const Log& log);
// An "h:m:s" duration text whose hours, minutes and seconds (as the store reads them) each
// fit; an empty text fits.
bool durationFits(const QString& text);
// A duration text as a watch's clock gives it, for the duration columns of a file: empty, or
// at most three parts at its separator, each blank or digits with at most one point, that
// fits (durationFits). Bytes that are not a clock's are not read as one.
bool clockTextFits(const QString& text);
// The set's lengths, strokes and duration, its numbers of lap records and of heart-rate
// samples, and each lap's time and strokes.
bool setFits(const Set& set);

}  // namespace lanewise::watchlimits
