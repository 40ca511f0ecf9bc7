// The watch's factory settings and the file types.
#include "app/AppState.h"
#include "app/FileTypes.h"

#include <gtest/gtest.h>

namespace lanewise {
namespace {

TEST(AppState, DefaultValuesGiveEveryUserTheFactorySettings) {
    AppState state;
    // A fresh state holds weight 0, so the 65 expected further down can only come from
    // defaultValues.
    EXPECT_EQ(state.UserLanguage, 7);
    EXPECT_EQ(state.Users[0].Weightkg, 0);
    // Users 1 and 2 and the alarm record are disturbed first, so the checks show that the call
    // overwrites them all and not just user 0.
    state.Users[1].Weightkg = 90;
    state.Users[2].Gender = false;
    state.alarmLCD.LCD = 5;
    defaultValues(state);
    for (const auto& user : state.Users) {
        EXPECT_EQ(user, state.Users[0]);
    }
    const AppState::User& u = state.Users[0];
    EXPECT_FALSE(u.Units);
    EXPECT_EQ(u.Weightkg, 65);
    EXPECT_EQ(u.Weightlbs, 143);
    EXPECT_FALSE(u.Arm);
    EXPECT_EQ(u.PoolLength, 25);
    EXPECT_TRUE(u.HR);
    EXPECT_EQ(u.Vibrate, 1);
    EXPECT_EQ(u.VibrateLaps, 4);
    EXPECT_EQ(u.VibrateSeconds, 0);
    EXPECT_EQ(u.VibrateMinutes, 1);
    EXPECT_EQ(u.VibrateHours, 0);
    EXPECT_EQ(u.Age, 30);
    // Agrees with the fields above: 4 laps of a 25 pool make 100.
    EXPECT_EQ(u.Distancem, 100);
    EXPECT_TRUE(u.Gender);
    EXPECT_FALSE(state.alarmLCD.Alarm);
    // Step 1 of the contrast, which is kept as the step times 1024.
    EXPECT_EQ(state.alarmLCD.LCD, 1024);
    EXPECT_EQ(state.alarmLCD.AlarmMinutes, 0);
    EXPECT_EQ(state.alarmLCD.AlarmHours, 0);
    EXPECT_EQ(state.alarmLCD.UserNo, 1);
}

TEST(FileTypes, ExtensionsStandAsRegistered) {
    EXPECT_EQ(FileTypes1::image().extension, "jpg");
    EXPECT_EQ(FileTypes1::TCXfiles().extension, "TCX");
    EXPECT_EQ(FileTypesCSV::CSV().extension, ".csv");
    // One extension is stored without a dot and the other with it, yet both filters show exactly
    // one.
    EXPECT_EQ(FileTypes1::TCXfiles().filter(), "TCXfiles (*.TCX)");
    EXPECT_EQ(FileTypesCSV::CSV().filter(), "CSV (*.csv)");
}

}  // namespace
}  // namespace lanewise
