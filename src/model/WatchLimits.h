#pragma once
// What the watches' own records can hold, by the widths of their fields and the size of the
// watch's log. A figure beyond these never came from a watch, and the exports count on them:
// the workout document writes one node per length or lap record, the TCX writer one point
// per lap record and per heart-rate sample, and lap times in whole eighths of a second. The
// store's rule (store/StoreRule.h) holds the ways into the store to them.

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
// Minutes of a rest: the whole rest-minutes byte of the set record; its seconds take seven
// bits, as a duration's do.
inline constexpr double kMostRestMinutes = 255;
// Seconds of a log's own duration: its sets' durations added up, 255 sets of 127:59:59, as an
// entered log's total is made of them.
inline constexpr double kMostLogSeconds = 255.0 * (127 * 3600 + 59 * 60 + 59);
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
bool strokesFit(double strokes);
// A set's strokes: what a set record counts, or, for a set with lap records, what they count
// together (as a download that sums a set's laps' strokes gives it).
bool setStrokesFit(double strokes, std::size_t lapRecords);
bool lapSecondsFit(double seconds);
// A duration or rest text as a clock writes it: blank, or, trimmed, an ASCII digit first and
// nothing but ASCII digits and the separators the store reads (":", ".", "-", "/").
bool clockText(const QString& text);
// A log's own duration text (its total or original duration): a clock's text, no part read
// below 0, and its seconds, as the store reads them, at most kMostLogSeconds.
bool logDurationFits(const QString& text);
// An "h:m:s" duration text whose hours, minutes and seconds (as the store reads them) each
// fit; an empty text fits.
bool durationFits(const QString& text);
// An "m:s" rest text whose minutes and seconds (as the store reads them) fit; an empty text
// fits.
bool restFits(const QString& text);

}  // namespace lanewise::watchlimits
