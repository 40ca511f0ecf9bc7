/*
 * Holds the rules for the values of the watch window: allowed ranges, laps against distance,
 * kilograms against pounds, and the contrast setting. A check returns the value to use together
 * with a verdict, and changes nothing itself. The note functions then record a bad result in the
 * program's state, and the message functions turn it into text. Most products are formed in 64
 * bits and clamped, so large input cannot wrap.
 */
#include "watch/WatchChecks.h"

#include "app/LanguageTable.h"
#include "app/TextIds.h"
#include "platform/Files.h"
#include "platform/Numbers.h"

#include <cmath>
#include <optional>

namespace lanewise::watch {

namespace {

// The three texts of a check's message: the opening, the middle one below and above the
// range, and the closing.
struct CheckTexts {
    TextId head;
    TextId below;
    TextId above;
    TextId advice;
};

std::optional<CheckTexts> textsOf(WatchField field) {
    switch (field) {
        case WatchField::Age:
            return CheckTexts{texts::WatchAgeHead, texts::WatchAgeBelow, texts::WatchAgeAbove,
                              texts::WatchAgeAdvice};
        case WatchField::PoolLength:
            return CheckTexts{texts::WatchPoolHead, texts::WatchPoolBelow, texts::WatchPoolAbove,
                              texts::WatchPoolAdvice};
        case WatchField::Weightkg:
            return CheckTexts{texts::WatchWeightkgHead, texts::WatchWeightkgBelow,
                              texts::WatchWeightkgAbove, texts::WatchWeightkgAdvice};
        case WatchField::Weightlbs:
            // One middle text serves both sides of the pound range.
            return CheckTexts{texts::WatchWeightlbsHead, texts::WatchWeightlbsRange,
                              texts::WatchWeightlbsRange, texts::WatchWeightlbsAdvice};
        case WatchField::LCD:
            return CheckTexts{texts::WatchContrastHead, texts::WatchContrastBelow,
                              texts::WatchContrastAbove, texts::WatchContrastAdvice};
        case WatchField::UserNo:
            return CheckTexts{texts::WatchUserNoHead, texts::WatchUserNoBelow,
                              texts::WatchUserNoAbove, texts::WatchUserNoAdvice};
        // Vibrate has a range but no texts, so a failed check of it is corrected without a
        // message.
        case WatchField::Vibrate:
            break;
    }
    return std::nullopt;
}

}  // namespace

// Both ends belong to the range. The switch has no default, which lets a compiler warn when a new
// field is left out.
FieldRange fieldRange(WatchField field) {
    switch (field) {
        case WatchField::Age:
            return {5, 105};
        case WatchField::PoolLength:
            return {18, 255};
        case WatchField::Weightkg:
            return {19, 190};
        case WatchField::Weightlbs:
            return {42, 419};
        case WatchField::LCD:
            return {0, 7};
        case WatchField::UserNo:
            return {1, 3};
        case WatchField::Vibrate:
            return {0, 3};
    }
    return {};
}

// A value outside is replaced by the nearest end: age 3 gives 5 with Below, age 200 gives 105 with
// Above, and 105 itself passes.
Checked checkField(WatchField field, int value) {
    const FieldRange range = fieldRange(field);
    if (value < range.low) {
        return {range.low, Verdict::Below};
    }
    if (value > range.high) {
        return {range.high, Verdict::Above};
    }
    return {value, Verdict::Pass};
}

Checked checkAge(int age) {
    return checkField(WatchField::Age, age);
}
Checked checkPoolLength(int poolLength) {
    return checkField(WatchField::PoolLength, poolLength);
}
Checked checkWeightkg(int kilograms) {
    return checkField(WatchField::Weightkg, kilograms);
}
Checked checkWeightlbs(int pounds) {
    return checkField(WatchField::Weightlbs, pounds);
}
Checked checkLCD(int step) {
    return checkField(WatchField::LCD, step);
}
Checked checkUserNo(int user) {
    return checkField(WatchField::UserNo, user);
}

void noteCheck(AppState& app, const Checked& checked) {
    // isCorrect tells of the latest check alone, while inValidVal is only ever set here: a later
    // good check does not clear an earlier bad one.
    app.isCorrect = checked.passed();
    if (!checked.passed()) {
        app.inValidVal = true;
    }
}

QString checkMessage(WatchField field, Verdict verdict) {
    const auto t = textsOf(field);
    // The missing texts are tested first, as t is dereferenced below.
    if (!t || verdict == Verdict::Pass) {
        return {};
    }
    const QString lineEnd = QString::fromLatin1(kLineEnd);
    return languageText(t->head) + lineEnd +
           languageText(verdict == Verdict::Below ? t->below : t->above) + lineEnd +
           languageText(t->advice);
}

int changeDistance(int laps, int poolLength) {
    return clampInt32(mul64(laps, poolLength));
}

// Brings laps and distance into agreement, so that the returned distance is the returned laps
// times the pool length, within 32 bits. The two flags choose which of the inputs leads.
VibrationLaps changeLaps(int distance, int laps, int poolLength, bool lapsEnabled,
                         bool distanceEnabled) {
    VibrationLaps result;
    const double quotient = static_cast<double>(distance) / static_cast<double>(poolLength);
    const int q = toInt32(quotient);
    // Fewer than two laps by either measure ends the work here. Laps 1 in a pool of 25 becomes 2
    // laps and 50 with a note; laps 5 with distance 30 stays 5, and the distance becomes 125
    // without one.
    if (laps < 2 || q < 2) {
        int kept = laps;
        if (laps < 2) {
            kept = 2;
            result.note = LapsNote::TooFewLaps;
        }
        result.distance = changeDistance(kept, poolLength);
        result.laps = kept;
        return result;
    }
    int n = q;
    if (lapsEnabled) {
        n = laps;
    }
    if (distanceEnabled) {
        // A distance that divides evenly wins even when laps are enabled: 1000 in a pool of 25
        // gives 40 laps whatever was entered. Testing the pool length first keeps the remainder
        // from dividing by zero.
        if (poolLength > 0 && distance % poolLength == 0) {
            n = q;
        } else if (quotient < 10.0) {
            // Adds a lap when the tenths digit is above 5. With both flags on, laps 4 and distance
            // 120 in a pool of 25 make 4.8, so 5 laps and 125.
            if (toInt32(quotient * 10.0) % 10 > 5) {
                ++n;
            }
        } else if (quotient < 100.0) {
            // From 10 laps up two decimals count, and they must exceed 50. From 100 up no lap is
            // added.
            if (toInt32(quotient * 100.0) % 100 > 50) {
                ++n;
            }
        }
    }
    result.distance = changeDistance(n, poolLength);
    result.laps = n;
    // The user is told only when both values moved; a change in one alone is silent.
    if (distance != result.distance && laps != result.laps) {
        result.note = LapsNote::BothChanged;
    }
    return result;
}

void noteLaps(AppState& app, const VibrationLaps& result) {
    // Raises the same lasting flag as a failed range check, and leaves isCorrect alone.
    if (result.note != LapsNote::None) {
        app.inValidVal = true;
    }
}

QString lapsMessage(LapsNote note) {
    switch (note) {
        case LapsNote::TooFewLaps:
            return languageText(texts::WatchLapsTooFew);
        case LapsNote::BothChanged:
            return languageText(texts::WatchLapsAndDistanceChanged);
        case LapsNote::None:
            break;
    }
    return {};
}

int poundsOf(int kilograms) {
    return toInt32(std::round(kilograms * kPoundsPerKilogram));
}

int kilogramsOf(int pounds) {
    return toInt32(std::round(pounds / kPoundsPerKilogram));
}

// Units decides which weight is the source: pounds when set, kilograms when not. Only the other
// one is rewritten, so repeated calls do not let the source drift through rounding.
void convertUnits(AppState::User& user) {
    if (user.Units) {
        user.Weightkg = kilogramsOf(user.Weightlbs);
    } else {
        user.Weightlbs = poundsOf(user.Weightkg);
    }
}

void convertUnits(AppState& app, int index) {
    // An index outside the list, such as -1, changes nothing.
    if (index >= 0 && index < static_cast<int>(app.Users.size())) {
        convertUnits(app.Users[static_cast<std::size_t>(index)]);
    }
}

// Takes either form of the contrast: a word of 1024 or more is divided, as 3072 to 3, and a
// smaller number counts as a step already. Steps run from 0 to 7, so the two forms cannot be
// confused.
int contrastStep(int lcd) {
    return lcd >= 1024 ? toInt32(lcd / 1024.0) : lcd;
}

int contrastWord(int step) {
    return clampInt32(mul64(step, 1024));
}

}  // namespace lanewise::watch
