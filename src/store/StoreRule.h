#pragma once
// What the store keeps: one rule, asked by every way into the store of what it adds, each of
// its bounds written once with the reason it holds. A log the program takes in or the user
// enters is held to what a watch's own records can hold (the widths of model/WatchLimits.h),
// which the exports count on, and to rows the master log reads back; a log the master log
// already holds is held to the rows alone, so that what a file holds is kept whole, whoever
// wrote it.

#include "model/Log.h"
#include "model/Set.h"

#include <cstdint>

namespace lanewise::storerule {

// The bounds of the rule.
enum class Bound : std::uint32_t {
    // A set's lengths: two bytes of the heart-rate watch's set record.
    SetLengths = 1U << 0,
    // A log's sets' lengths all told: a log counts them in the same two bytes, and the workout
    // document writes a node for each.
    LogLengths = 1U << 1,
    // A set's and a lap's strokes: fifteen bits, as a lap record and a pod's set record count
    // them. A set with lap records may count as many as they hold together, as the decoder's
    // style that sums a set's laps' strokes makes it.
    Strokes = 1U << 2,
    // A set's duration: hours, minutes and seconds of seven bits each, as the store reads
    // them; a text is otherwise bounded only by its row. A log's own durations are bounded by
    // its rows alone: an entered log's total is its sets' durations and rest added up, longer
    // than a watch's header can say, and its export must come back through the import.
    SetDuration = 1U << 3,
    // A set's rest: minutes of the whole rest-minutes byte (up to 255, as a download makes
    // them) and seconds of seven bits, as the store reads them.
    RestTime = 1U << 4,
    // A lap's time: fifteen bits of eighths of a second.
    LapTime = 1U << 5,
    // A log's lap records, all its sets together: what the watch's log holds. The TCX
    // document writes a point for each, the workout document a node.
    LapRecords = 1U << 6,
    // A log's heart-rate samples, all its sets together: what the watch's log holds. The TCX
    // document writes a point for each.
    HeartRateSamples = 1U << 7,
    // Every row the master log's writer makes of the log, in either unit, is one its reader
    // takes back: no longer than its longest row, and numbered within its set numbers (255
    // sets, as a watch's log counts them). The texts the writer puts down as UTF-8 are bounded
    // by it alone.
    Rows = 1U << 8,
    // Every duration and rest text (a log's total and original duration, a set's duration and
    // rest) is one a clock writes: blank, or an ASCII digit first and only ASCII digits and
    // the separators the store reads them by. The store reads any text as the numbers its
    // parts begin with, so another text is a figure no swim took, which the window, the
    // reports and the exports then show: a letter O reads as nothing ("0:1O:00" is one
    // minute), a full-width digit as 0, a sign as a time before the start, an exponent as 2^31
    // seconds. A log's own durations are also held to what its sets can add up to, 255 sets of
    // 127:59:59 (an entered log's total passes 127 hours, and its export must come back), and
    // none of their parts reads below 0. A set's duration and rest are held to their own
    // bounds above.
    ClockTexts = 1U << 9,
    // A log's own count of its lengths: no more than the program itself stores for one, so a
    // log a file brings is never shown with more lengths than a watch counts, and the export of
    // any log the program took in comes back. The most is an older pod's: its memory image
    // counts a log's lengths over all its set records, 255 of fifteen bits each (8,355,585),
    // and the image merge keeps that count whichever sets it leaves out. It is not compared
    // with its sets' lengths, and only the import holds it (see Way).
    LogCount = 1U << 10,
};

class Bounds {
public:
    constexpr Bounds() = default;
    constexpr Bounds(Bound bound) : bits_(static_cast<std::uint32_t>(bound)) {}
    constexpr bool has(Bound bound) const {
        return (bits_ & static_cast<std::uint32_t>(bound)) != 0;
    }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Bounds operator|(Bounds other) const { return Bounds(bits_ | other.bits_); }
    // These bounds without those of other.
    constexpr Bounds operator-(Bounds other) const { return Bounds(bits_ & ~other.bits_); }
    constexpr Bounds& operator|=(Bounds other) {
        bits_ |= other.bits_;
        return *this;
    }
    constexpr bool operator==(const Bounds&) const = default;

private:
    constexpr explicit Bounds(std::uint32_t bits) : bits_(bits) {}
    std::uint32_t bits_ = 0;
};

constexpr Bounds operator|(Bound a, Bound b) {
    return Bounds(a) | b;
}

// What a watch's own records hold, whichever way a log came in: the bounds the documents of a
// stored log are held to. A stored log's texts and its own count are not among them: the
// documents write the figures of its sets, lap records and samples.
inline constexpr Bounds kWatchBounds = Bound::SetLengths | Bound::LogLengths | Bound::Strokes |
                                       Bound::SetDuration | Bound::RestTime | Bound::LapTime |
                                       Bound::LapRecords | Bound::HeartRateSamples;

// The ways into the store, by the bounds they hold a log to: the one place they differ.
enum class Way {
    // What the program takes in or the user enters (a download, the image merge, New Session,
    // the edit tables): every bound but a log's own count. The image merge keeps a pod's count
    // of all its sets, those it leaves out included, which their fifteen-bit counts can add up
    // past two bytes; the other ways count a log's lengths from its sets.
    Taken,
    // The CSV import: every bound, a log's own count too, up to what the image merge can keep.
    // A file's count is a figure of its own, shown as the log's distance.
    Imported,
    // The master log's reader: Rows alone. A log a master log holds is kept whole past a
    // watch's bounds (written by hand, restored from elsewhere or imported by an earlier
    // build); only a row the next read could not take back is refused.
    Read,
};

constexpr Bounds boundsOf(Way way) {
    switch (way) {
        case Way::Taken:
            return kWatchBounds | Bound::ClockTexts | Bound::Rows;
        case Way::Imported:
            return kWatchBounds | Bound::ClockTexts | Bound::LogCount | Bound::Rows;
        case Way::Read:
            return Bound::Rows;
    }
    return kWatchBounds | Bound::ClockTexts | Bound::LogCount | Bound::Rows;
}

// Which of the bounds the log is past: none when it is within them all.
Bounds past(const Log& log, Bounds which);

// Whether the store keeps the log, come in the way.
bool keeps(const Log& log, Way way);

// A log built a set at a time (the import, the image merge): whether a set's own figures are
// within the way's bounds, asked before the log it joins is known, and then whether the log
// keeps the set joining it behind its sets (the log's totals with it, and the set's row).
// keeps() of the log, then keepsSet() and keepsJoining() of each set in turn, hold it to what
// keeps() of the whole log does.
bool keepsSet(const Set& set, Way way);
bool keepsJoining(const Log& log, const Set& set, Way way);

// Whether an edit of a stored log is kept: refused only where it brings the log past a bound of
// the ways in that it was within before, or makes a row the reader refuses. So a log a
// file held past a watch's bound can still be edited.
bool keepsEdit(const Log& before, const Log& edited);

// Whether the documents of a stored log (the upload, the workout file, the TCX export) are
// built: only while it is within the watch's bounds, since they write a node or a point for
// each of its lengths, lap records and samples.
bool withinWatch(const Log& log);

}  // namespace lanewise::storerule
