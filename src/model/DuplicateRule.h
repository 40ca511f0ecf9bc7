#pragma once
// When a log read off the watch is one the store holds already. The watch keeps a log until
// its pages are erased, so every download meets the logs of earlier ones again; a log that is
// taken for a stored one is not stored, and may then be erased. Two different swims must
// therefore never match: the user, the date and the duration as first recorded must be the
// same, and the start time too, unless the stored log was edited (its start time may have
// been changed) or deleted (the user does not want it back).

#include "model/Store.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace lanewise {

// What the watch's log header says of a log, in the store's text forms.
struct WatchLogKey {
    std::int32_t user = 0;
    QString start;     // "hh:mm:ss", the log's LogTime
    QString duration;  // "hh:mm:ss", its OriginalDuration
};

// Whether the stored log is the watch log (the date is the caller's to match).
bool isStoredDuplicate(const Log& stored, const WatchLogKey& watch);

// The first log of the day, in its order, that the watch log duplicates; nullopt when the day
// holds none (or there is no such day).
std::optional<LogPlace> storedDuplicate(const Store& store, int year, int dayOfYear,
                                        const WatchLogKey& watch);

}  // namespace lanewise
