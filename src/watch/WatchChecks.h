#pragma once
// The rules of the watch set-up form: the six field checks, the vibration laps and distance,
// the two weights and the two forms of the display contrast. Pure functions on numbers and on
// AppState; the window shows what they decide (labels, flags, focus, its one message a press).

#include "app/AppState.h"
#include "app/TextId.h"

#include <QString>

namespace lanewise::watch {

// The checked fields of the form, and the vibration mode, which the write also holds to the
// rows of its menu.
enum class WatchField { Age, PoolLength, Weightkg, Weightlbs, LCD, UserNo, Vibrate };

enum class Verdict { Pass, Below, Above };

struct FieldRange {
    int low = 0;
    int high = 0;
};

// Age 5-105, pool length 18-255, 19-190 kg, 42-419 lb, contrast step 0-7, user 1-3, mode 0-3.
FieldRange fieldRange(WatchField field);

// A check's answer: the value to keep (the entry itself, or the nearer bound) and whether the
// entry passed.
struct Checked {
    int value = 0;
    Verdict verdict = Verdict::Pass;
    bool passed() const { return verdict == Verdict::Pass; }
    bool operator==(const Checked&) const = default;
};

Checked checkField(WatchField field, int value);
Checked checkAge(int age);
Checked checkPoolLength(int poolLength);
Checked checkWeightkg(int kilograms);
Checked checkWeightlbs(int pounds);
Checked checkLCD(int step);  // the plain step, never the step times 1024
Checked checkUserNo(int user);

// What every check leaves in the application's flags: isCorrect tells whether it passed, a
// failure sets inValidVal. Nothing here clears inValidVal.
void noteCheck(AppState& app, const Checked& checked);

// The message a failing check shows on the first failure of a Save or SetWatch press: three
// texts of the language table joined by line ends. Empty for a pass and for the mode, which
// has no message.
QString checkMessage(WatchField field, Verdict verdict);

// Laps times pool length, saturating at the Int32 limits.
int changeDistance(int laps, int poolLength);

// Why changeLaps changed what was entered, when the user is to be told.
enum class LapsNote {
    None,
    TooFewLaps,   // fewer than 2 laps: 2 are kept
    BothChanged,  // the distance and the lap count were both changed
};

struct VibrationLaps {
    int distance = 0;
    int laps = 0;
    LapsNote note = LapsNote::None;
    bool operator==(const VibrationLaps&) const = default;
};

// The distance and lap count to keep for a vibration alert, always laps times the pool length.
// Which entry leads follows the enabled state of the two fields: an enabled lap field keeps the
// lap count, an enabled distance field derives it from the distance (a quotient rounds up above
// .5 in its first decimal below 10 laps, above .50 in its first two from 10 to 99 laps).
VibrationLaps changeLaps(int distance, int laps, int poolLength, bool lapsEnabled,
                         bool distanceEnabled);
// A note other than None sets inValidVal, which stops the press that read the form.
void noteLaps(AppState& app, const VibrationLaps& result);
// The message of a note; empty for None.
QString lapsMessage(LapsNote note);

// The two weights of a user kept in step, with the factor 2.20462 and rounding to the nearest
// whole number: the weight of the user's units gives the other one.
inline constexpr double kPoundsPerKilogram = 2.20462;
int poundsOf(int kilograms);
int kilogramsOf(int pounds);
void convertUnits(AppState::User& user);
// The same for user index 0 to 2; any other index (the alarm page, 3) leaves the users alone.
void convertUnits(AppState& app, int index);

// The contrast as the watch and the file hold it (the step times 1024) and as the form shows it
// (the step). A word of 1024 or more shows as the quotient with its fraction dropped; a smaller
// one is taken as a step already.
int contrastStep(int lcd);
int contrastWord(int step);

}  // namespace lanewise::watch
