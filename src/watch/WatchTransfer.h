#pragma once
// Moving the alarm record and the three users between the watch and the application's
// records, word by word over the device link.
//
// An answer of the watch carries no address, so nothing else may use the link between a
// request and its answer: each transfer holds the link's claim for all its words. A charge-loop
// tick or a second press that runs inside one of its waits finds the link busy and is left out.

#include "app/AppState.h"
#include "device/DeviceLink.h"
#include "watch/WatchWords.h"

#include <QString>
#include <vector>

namespace lanewise::watch {

// Tries of each word, reading and writing.
inline constexpr quint32 kWordTries = 4;

enum class ReadOutcome {
    Read,        // all 44 words arrived and are in the records
    NoAnswer,    // the first word failed: the watch did not answer at all
    Incomplete,  // a later word failed: the records are as they were
    Busy,        // another exchange holds the link: nothing was asked
};

// Reads the 44 words in transfer order. The records take them only when every word arrived; the
// read stops at the first word that fails, since what it read is then not taken.
ReadOutcome uploadWatch(DeviceLink& link, AppState& app);

enum class WriteOutcome {
    Written,     // every word was written
    NoAnswer,    // the first word failed: nothing was written
    Incomplete,  // a later word failed
    OutOfRange,  // a value of the records is outside the form's range: nothing was sent
    Busy,        // another exchange holds the link: nothing was sent
};

struct SetWatchResult {
    WriteOutcome outcome = WriteOutcome::Written;
    // With OutOfRange: every failing value, in page order (outOfRange).
    std::vector<RangeFailure> outOfRange;
};

// Writes the 44 words in transfer order after holding the records to the form's ranges. A word
// that fails ends its block: the rest of the alarm words, or the rest of that user's record;
// the next user's record is still written.
SetWatchResult set_Watch(DeviceLink& link, const AppState& app);

// The message the window shows after a transfer; empty where it shows none.
QString readMessage(ReadOutcome outcome);
QString writeMessage(WriteOutcome outcome);

}  // namespace lanewise::watch
