#pragma once
// The swim-type filter: which of a day's logs the main window shows under each choice of
// SwimTypeFilter, and in which form the set table shows a log's sets.
//
// The filter's choices are "All" and six items whose captions are language texts
// (1, 38, 0, 0..5); the log list, the calendar and the selected-log display all read the
// filter's text through keyFromText. The log list and the selected-log display count a day's
// logs by the rules below, so that the n-th block of the log list (logselected) is the n-th
// counted log of the day. Every comparison uses textEquals (case-insensitive).
//
//   key                        counts (besides: its User is the current user, not "Deleted")
//   All                        every kind
//   PoolSwims            (0)   "Swim" or "SwimHR"
//   SwimsWithoutHeartRate(1)   "Swim" or "SwimHR", set 1 without heart-rate samples
//   HeartRateSwims       (2)   "SwimHR"
//   Stopwatch            (3)   "Chrono" or "HRChrono"
//   StopwatchWithoutHeartRate(4) "Chrono" or "HRChrono", set 1 without heart-rate samples
//   HeartRateStopwatch   (5)   "HRChrono" with heart-rate samples in set 1
//
// "Set 1 has samples" is Log::firstSetHasHeartRate(): a log without a set 1 has none, so it
// counts under items 1 and 4 and never under item 5.

#include "model/Day.h"
#include "model/Log.h"
#include "model/LogKinds.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace lanewise::logfilter {

enum class Key {
    All,
    PoolSwims,                  // item 0
    SwimsWithoutHeartRate,      // item 1
    HeartRateSwims,             // item 2
    Stopwatch,                  // item 3
    StopwatchWithoutHeartRate,  // item 4
    HeartRateStopwatch,         // item 5
};

inline constexpr int kItemCount = 6;

// The item number 0..5 of a key (its language text (1, 38, 0, item)); -1 for All.
int itemIndex(Key key);
// The key of item 0..5; nullopt outside.
std::optional<Key> keyOfItem(int item);

// The filter's captions in menu order: "All" in the chosen language, then the six item
// texts of the running program's language table. This is what SwimTypeFilter offers.
QStringList menuTexts();
// The running program's caption of item 0..5 ("" outside or before the table is loaded).
QString itemText(int item);

// The key that a filter text selects: "All" (the English word or the chosen language's) first,
// then the items in order, the first equal text winning. itemTexts holds the six item captions; an
// empty caption (a table without that text) never matches. nullopt when nothing matches: then no
// log is shown.
std::optional<Key> keyFromText(const QString& filterText, const QStringList& itemTexts);
// The same against the running program's language table.
std::optional<Key> keyFromText(const QString& filterText);

// Kinds of log, as the model names them.
using lanewise::isHeartRateLog;
using lanewise::isPoolSwim;
using lanewise::isStopwatch;
// Open water is decided on the stored metres: only a pool longer than 1 m is a pool, so
// exactly 1, less, and a NaN all count as open water.
bool isOpenWater(const Log& log);

// Whether the log's kind (and set 1, for the heart-rate items) passes the key, ignoring the
// user and the status.
bool kindPasses(Key key, const Log& log);
// Whether the log counts under the key for the current user: its User is userNumber, it is
// not "Deleted", and its kind passes.
bool counts(Key key, const Log& log, int userNumber);

// The indexes in day.logentry of the logs that count, in the day's order. The log list gives
// each of them one block; a null day has none.
std::vector<int> countedIndexes(Key key, const Day* day, int userNumber);
// The index in day.logentry of the counted log number logselected (from 0); nullopt for a
// null day, a negative logselected or one past the counted logs.
std::optional<int> shownIndex(Key key, const Day* day, int userNumber, int logselected);

// The form of a shown log's set rows.
enum class RowForm {
    None,                // no set rows (a found log whose kind the key's rows do not take)
    Pool,                // 15 texts, lengths and stroke pop-up cell
    OpenWater,           // 15 texts, "OWS" for lengths and stroke
    HeartRateStopwatch,  // 15 texts, "N/A" for the pool measures, heart rates
    Stopwatch,           // 12 texts, "N/A" for the pool measures
};

// The row form that a log gets when shown under the key (set 1 is not looked at here).
//   All: "Swim"/"SwimHR" pool or open water, "HRChrono" heart-rate stopwatch, any other
//        kind (also an empty or unknown one) stopwatch.
//   items 0-2: pool or open water for "Swim"/"SwimHR".
//   item 3: heart-rate stopwatch for "HRChrono", stopwatch for "Chrono".
//   item 4: stopwatch, also for an "HRChrono" log.
//   item 5: heart-rate stopwatch for "HRChrono".
// None for a kind that the key does not show.
RowForm rowForm(Key key, const Log& log);

}  // namespace lanewise::logfilter
