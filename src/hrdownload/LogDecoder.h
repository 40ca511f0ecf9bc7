#pragma once
// The logs of a heart-rate watch, decoded from a flash image alone: every slot the bitmap
// marks is looked at in ascending order, its 20-byte header decoded, and a log the store does
// not hold yet (model/DuplicateRule.h) is added with status "New", its sets, laps and
// heart-rate samples read from its record stream. Raw data blocks go to a sink.
//
// A slot yields nothing when it holds no header, when its page count exceeds the ring or its
// log more than the store can keep (model/WatchLimits.h, the master log's longest row), when
// one of its pages was not read (its 0xFF would read as samples of 255), when its date is
// impossible or past the store's last year, or when it counts no sets.

#include "hrdownload/FlashImage.h"
#include "model/Store.h"

#include <QDate>
#include <QString>
#include <array>
#include <vector>

namespace lanewise::hrdownload {

// How a download reads the records; the defaults are the whole-flash download's.
struct DecodeStyle {
    // Lap times count this many steps a second.
    double lapTimeSteps = 8.0;
    // Each lap carries the pool length in whole metres.
    bool lapPoolLength = true;
    // A set's Strokes is its laps' average; otherwise their sum.
    bool averageStrokes = true;
    // The stroke sum starts afresh with every log; otherwise only set records clear it.
    bool strokeSumPerLog = true;
    // The set type texts of the codes 0x80 to 0x83; other codes keep the previous text.
    std::array<QString, 4> setTypes{QStringLiteral("SwimHR"), QStringLiteral("Drill"),
                                    QStringLiteral("HRChrono"), QStringLiteral("Raw")};
};

inline constexpr int kRawBlockBytes = 48;

// Where the raw data blocks of the new logs go, in stream order.
class RawBlockSink {
public:
    virtual ~RawBlockSink() = default;
    virtual void block(const LogPlace& log, const std::array<quint8, kRawBlockBytes>& bytes) = 0;
};

enum class SlotOutcome {
    Added,      // a new log of the store
    Duplicate,  // the store held it already
    NoSets,     // a header counting no sets: nothing to keep
    Unread,     // a page of it was not read
    NoHeader,   // the slot does not begin with a log header
    TooLong,    // its page count exceeds the ring, or it is more than the store keeps
    BadDate,    // an impossible date, or a year past the store's last
};

struct SlotResult {
    int slot = 0;
    int pages = 0;
    SlotOutcome outcome = SlotOutcome::NoHeader;
    // Added: the new log; Duplicate: the stored log it matched.
    LogPlace place;
};

struct DecodeResult {
    std::vector<SlotResult> entries;  // one per marked slot, ascending
    std::vector<LogPlace> newLogs;    // the added logs in slot order
    // The date of the last header decoded with sets, invalid when there was none.
    QDate lastDate;

    // What became of the log that begins in the slot; nullptr for an unmarked slot.
    const SlotResult* slot(int slot) const;
    // Whether the log of the slot is safe to erase once the store is on disk: it is there
    // (added now, or the stored log it matched) or it holds no sets.
    bool keptSafe(int slot) const;
};

DecodeResult decodeFlash(const FlashImage& image, Store& store, const DecodeStyle& style = {},
                         RawBlockSink* raw = nullptr);

// The type a downloaded log is stored with once its records are read: "SwimHR" when any of
// its sets is a pool set (the style's types of the codes 0x80 and 0x81), so that a pool swim
// ending with a drill keeps its lengths and strokes; otherwise the type its last set record
// gave it (log.LogType as the records left it).
QString downloadedLogType(const Log& log, const DecodeStyle& style = {});

}  // namespace lanewise::hrdownload
