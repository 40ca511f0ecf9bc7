#pragma once
// The watch's settings words: which word of the watch's settings memory holds which field of
// the alarm record and of the three user records, in the order the transfer moves them (the
// alarm record's five words, then for each user its thirteen). Booleans are the words 1 and 0;
// the vibration distance is not on the watch and follows from the laps and the pool length.

#include "app/AppState.h"
#include "watch/WatchChecks.h"

#include <QtGlobal>
#include <array>
#include <vector>

namespace lanewise::watch {

inline constexpr int kWatchWordCount = 44;

struct WatchWord {
    quint32 address = 0;
    quint32 value = 0;
    bool operator==(const WatchWord&) const = default;
};

// True for the word 1 only.
bool inttoBool(qint32 value);
qint32 booltoInt(bool value);

// The 44 addresses in transfer order.
std::array<quint32, kWatchWordCount> watchWordAddresses();
// The 44 (address, value) pairs the records give, in transfer order.
std::array<WatchWord, kWatchWordCount> watchWords(const AppState& app);
// Puts 44 words read in transfer order into the records, then derives each user's vibration
// distance from its laps and pool length.
void takeWatchWords(AppState& app, const std::array<quint32, kWatchWordCount>& values);

// A value of the records outside the range the form holds it to: the page that shows it (0 to 2
// a user, 3 the alarm and display page), the field and on which side it lies.
struct RangeFailure {
    int page = 0;
    WatchField field = WatchField::Age;
    Verdict verdict = Verdict::Below;
    bool operator==(const RangeFailure&) const = default;
};

// Every value of the three users and the alarm record that the form would not let through, in
// page order: age, pool length, both weights, the vibration mode (a row of its menu); the
// contrast (a step 0 to 7 times 1024) and the current user. Empty when all are in range.
std::vector<RangeFailure> outOfRange(const AppState& app);

}  // namespace lanewise::watch
