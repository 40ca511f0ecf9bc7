#pragma once
// The application's own state: the language in use and its table, the club member and the
// watch's users and alarm as the watch set-up window edits them. Held by the application
// object; plain data so core code and tests can hold one without an application.

#include "app/LanguageFile.h"
#include "app/LanguageTable.h"

#include <QString>
#include <QStringList>
#include <array>

namespace lanewise {

struct AppState {
    // One watch user's settings, in the watch's field order.
    struct User {
        bool Units = false;  // off: kilograms and metres
        int Weightkg = 0;
        int Weightlbs = 0;
        bool Arm = false;  // on: right arm
        int PoolLength = 0;
        bool HR = false;
        int Vibrate = 0;
        int VibrateLaps = 0;
        int VibrateSeconds = 0;
        int VibrateMinutes = 0;
        int VibrateHours = 0;
        int Age = 0;
        int Distancem = 0;
        bool Gender = false;  // on: male
        bool operator==(const User&) const = default;
    };

    struct AlarmLCD {
        bool Alarm = false;
        int LCD = 0;  // contrast times 1024
        int AlarmMinutes = 0;
        int AlarmHours = 0;
        int UserNo = 0;
        bool operator==(const AlarmLCD&) const = default;
    };

    QString ClubMember;
    QString PrintSettings;
    int UserLanguage = kFirstLanguageColumn;
    LanguageTree LanguageArray;
    QStringList Fields;
    int FieldCount = 0;
    bool menubaradded = false;
    std::array<User, 3> Users{};
    AlarmLCD alarmLCD;
    int alarmPanel = 0;
    QString f;  // the watch users file while the watch set-up window saves it
    bool inValidVal = false;
    bool isCorrect = false;
    int previous = 0;
    int prevPanel = 0;
    bool NoLanguage = false;
    bool LanguageChanged = false;
};

// The watch's factory settings: the same for all three users, alarm off, contrast 1, user 1.
AppState::User factoryUser();
AppState::AlarmLCD factoryAlarmLCD();
// Overwrites the three users and the alarm record with the factory settings.
void defaultValues(AppState& state);

}  // namespace lanewise
