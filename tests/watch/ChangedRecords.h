#pragma once
// A user record and an alarm record with every field off its factory value, for the tests that
// follow records through the watch's words and the users file.

#include "app/AppState.h"

namespace lanewise::testing {

// The age and the distance are left to the test: they are where out-of-range values go.
inline AppState::User changedUser(int age, int distancem) {
    return {.Units = true,
            .Weightkg = 80,
            .Weightlbs = 176,
            .Arm = true,
            .PoolLength = 33,
            .HR = false,
            .Vibrate = 3,
            .VibrateLaps = 7,
            .VibrateSeconds = 15,
            .VibrateMinutes = 2,
            .VibrateHours = 1,
            .Age = age,
            .Distancem = distancem,
            .Gender = false};
}

inline AppState::AlarmLCD changedAlarm(int userNo) {
    return {.Alarm = true, .LCD = 3072, .AlarmMinutes = 45, .AlarmHours = 6, .UserNo = userNo};
}

}  // namespace lanewise::testing
