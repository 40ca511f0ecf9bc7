/*
 * Carries settings between the AppState records and a flat run of 44 words, using two tables that
 * pair an address or offset with a member pointer. Listing the addresses, reading the records out
 * and storing incoming words all go through forEachWord, so position n means the same field in
 * each of them. Moving a table row therefore changes the order for all three at once. The range
 * check stands apart from the tables and holds chosen fields against the form's limits.
 */
#include "watch/WatchWords.h"

#include "device/PodCommands.h"

#include <variant>

namespace lanewise::watch {

namespace {

using User = AppState::User;
using AlarmLCD = AppState::AlarmLCD;

// The variant's type picks the conversion in valueOf and store: bool members go through booltoInt
// and inttoBool, int members are cast.
template <typename Record>
struct Slot {
    quint32 offset;
    std::variant<bool Record::*, int Record::*> field;
};

// The alarm record's words from their own addresses: the hours come before the minutes, the
// contrast after the alarm time.
const std::array<Slot<AlarmLCD>, 5> kAlarmSlots{{
    {watchmap::Alarm, &AlarmLCD::Alarm},
    {watchmap::AlarmHours, &AlarmLCD::AlarmHours},
    {watchmap::AlarmMinutes, &AlarmLCD::AlarmMinutes},
    {watchmap::LCD, &AlarmLCD::LCD},
    {watchmap::UserNo, &AlarmLCD::UserNo},
}};

// A user record's words by offset from its base; Gender, the record's last field, comes first.
const std::array<Slot<User>, watchmap::UserWords> kUserSlots{{
    {watchmap::user::Gender, &User::Gender},
    {watchmap::user::Units, &User::Units},
    {watchmap::user::Weightkg, &User::Weightkg},
    {watchmap::user::Weightlbs, &User::Weightlbs},
    {watchmap::user::Arm, &User::Arm},
    {watchmap::user::PoolLength, &User::PoolLength},
    {watchmap::user::HR, &User::HR},
    {watchmap::user::Vibrate, &User::Vibrate},
    {watchmap::user::VibrateLaps, &User::VibrateLaps},
    {watchmap::user::VibrateSeconds, &User::VibrateSeconds},
    {watchmap::user::VibrateMinutes, &User::VibrateMinutes},
    {watchmap::user::VibrateHours, &User::VibrateHours},
    {watchmap::user::Age, &User::Age},
}};

// 5 + 3 * 13 = 44. The functions below fill or read their arrays with a bare n++, so this equality
// keeps them inside the bounds and leaves no element out.
static_assert(kAlarmSlots.size() + 3 * kUserSlots.size() == kWatchWordCount);

template <typename Record>
quint32 valueOf(const Slot<Record>& slot, const Record& record) {
    if (const auto* b = std::get_if<bool Record::*>(&slot.field)) {
        return static_cast<quint32>(booltoInt(record.**b));
    }
    // A negative field wraps, -1 becoming 0xFFFFFFFF; store casts the word back through qint32 and
    // gets -1 again.
    return static_cast<quint32>(record.*std::get<int Record::*>(slot.field));
}

template <typename Record>
void store(const Slot<Record>& slot, Record& record, quint32 word) {
    const auto value = static_cast<qint32>(word);
    if (const auto* b = std::get_if<bool Record::*>(&slot.field)) {
        record.** b = inttoBool(value);
    } else {
        record.*std::get<int Record::*>(slot.field) = value;
    }
}

// Calls f(address, slot, record) for the 44 words in transfer order.
template <typename App, typename F>
void forEachWord(App& app, F&& f) {
    for (const auto& slot : kAlarmSlots) {
        f(slot.offset, slot, app.alarmLCD);
    }
    for (int i = 0; i < 3; ++i) {
        // userRecord counts users from 1, Users from 0. User slots hold offsets and need this
        // base; alarm slots already hold full addresses.
        const quint32 base = watchmap::userRecord(i + 1);
        for (const auto& slot : kUserSlots) {
            f(base + slot.offset, slot, app.Users[static_cast<std::size_t>(i)]);
        }
    }
}

}  // namespace

bool inttoBool(qint32 value) {
    return value == 1;
}

qint32 booltoInt(bool value) {
    return value ? 1 : 0;
}

std::array<quint32, kWatchWordCount> watchWordAddresses() {
    std::array<quint32, kWatchWordCount> out{};
    std::size_t n = 0;
    // Only the addresses are used, so the values in this record don't matter.
    const AppState none;
    forEachWord(none, [&](quint32 address, const auto&, const auto&) { out[n++] = address; });
    return out;
}

std::array<WatchWord, kWatchWordCount> watchWords(const AppState& app) {
    std::array<WatchWord, kWatchWordCount> out{};
    std::size_t n = 0;
    forEachWord(app, [&](quint32 address, const auto& slot, const auto& record) {
        out[n++] = {address, valueOf(slot, record)};
    });
    return out;
}

void takeWatchWords(AppState& app, const std::array<quint32, kWatchWordCount>& values) {
    std::size_t n = 0;
    forEachWord(app,
                [&](quint32, const auto& slot, auto& record) { store(slot, record, values[n++]); });
    // Runs after the whole walk, since laps and pool length must both come from the new words.
    for (auto& user : app.Users) {
        user.Distancem = changeDistance(user.VibrateLaps, user.PoolLength);
    }
}

std::vector<RangeFailure> outOfRange(const AppState& app) {
    std::vector<RangeFailure> out;
    const auto hold = [&](int page, WatchField field, int value) {
        const Checked c = checkField(field, value);
        if (!c.passed()) {
            out.push_back({page, field, c.verdict});
        }
    };
    for (int i = 0; i < 3; ++i) {
        const User& u = app.Users[static_cast<std::size_t>(i)];
        hold(i, WatchField::Age, u.Age);
        hold(i, WatchField::PoolLength, u.PoolLength);
        hold(i, WatchField::Weightkg, u.Weightkg);
        hold(i, WatchField::Weightlbs, u.Weightlbs);
        hold(i, WatchField::Vibrate, u.Vibrate);
    }
    // The watch takes the contrast as a whole step times 1024; anything else is no step.
    const int lcd = app.alarmLCD.LCD;
    // Negatives must be caught first: -1024 divides evenly and gives step -1, which the
    // upper-limit test below would let through.
    if (lcd < 0) {
        out.push_back({3, WatchField::LCD, Verdict::Below});
    } else if (lcd % 1024 != 0 || lcd / 1024 > fieldRange(WatchField::LCD).high) {
        // A value between two steps counts as Above too: 1500 leaves 476 and fails, as does 8192,
        // which is step 8.
        out.push_back({3, WatchField::LCD, Verdict::Above});
    }
    hold(3, WatchField::UserNo, app.alarmLCD.UserNo);
    return out;
}

}  // namespace lanewise::watch
