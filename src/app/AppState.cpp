/*
 * Fills the three watch users and the alarm record with fixed starting values, leaving the rest of
 * the state as it was.
 */
#include "app/AppState.h"

namespace lanewise {

AppState::User factoryUser() {
    AppState::User u;
    u.Units = false;
    // Nothing here converts between the two weights, so the pair must agree: 65 kg is 143.3 lb,
    // kept as 143.
    u.Weightkg = 65;
    u.Weightlbs = 143;
    u.Arm = false;
    u.PoolLength = 25;
    u.HR = true;
    u.Vibrate = 1;
    u.VibrateLaps = 4;
    u.VibrateSeconds = 0;
    u.VibrateMinutes = 1;
    u.VibrateHours = 0;
    u.Age = 30;
    u.Distancem = 100;
    u.Gender = true;
    return u;
}

AppState::AlarmLCD factoryAlarmLCD() {
    AppState::AlarmLCD a;
    a.Alarm = false;
    a.LCD = 1024;
    a.AlarmMinutes = 0;
    a.AlarmHours = 0;
    a.UserNo = 1;
    return a;
}

void defaultValues(AppState& state) {
    for (auto& user : state.Users) {
        user = factoryUser();
    }
    state.alarmLCD = factoryAlarmLCD();
}

}  // namespace lanewise
