#pragma once
// The main window's user settings: everything the user settings file holds, and the current
// user's working copies that reading it fills. The main window's state derives from this,
// so it stays a plain aggregate with the starting values of a new main window.

#include <QString>
#include <cstdint>
#include <optional>

namespace lanewise {

struct UserFileFields {
    // Current watch user, 1 to 3.
    std::int32_t UserNumber = 1;
    // Metres and kilograms when on, yards and pounds when off.
    bool Metric = true;

    QString User1;
    QString User2;
    QString User3;
    // Weights in kilograms, whatever the display units.
    double mUser1m = 0.0;
    double mUser2m = 0.0;
    double mUser3m = 0.0;

    // Index into the stroke-type names; only the older settings file sets it.
    std::int32_t StrokeType = 1;
    std::int32_t U1Stroketype = 0;
    std::int32_t U2Stroketype = 0;
    std::int32_t U3Stroketype = 0;

    // The current user's age and zone upper limits (beats per minute).
    double Age = 0.0;
    double Zone5UpperLimit = 200.0;
    double Zone4UpperLimit = 180.0;
    double Zone3UpperLimit = 160.0;
    double Zone2UpperLimit = 140.0;
    double Zone1UpperLimit = 120.0;

    double AgeUser1 = 0.0;
    double AgeUser2 = 0.0;
    double AgeUser3 = 0.0;
    double Zone1User1 = 120.0;
    double Zone2User1 = 140.0;
    double Zone3User1 = 160.0;
    double Zone4User1 = 180.0;
    double Zone5User1 = 200.0;
    double Zone1User2 = 120.0;
    double Zone2User2 = 140.0;
    double Zone3User2 = 160.0;
    double Zone4User2 = 180.0;
    double Zone5User2 = 200.0;
    double Zone1User3 = 120.0;
    double Zone2User3 = 140.0;
    double Zone3User3 = 160.0;
    double Zone4User3 = 180.0;
    double Zone5User3 = 200.0;

    // Serial port chosen by hand; 9999 means none.
    std::int32_t COM = 9999;
    bool ManualCom = false;
    // Boot-loader request that only a hand-edited settings file can make.
    bool BootLoaderBoolean = false;

    // Online-service accounts; passwords are plain text in memory only.
    QString User1Email;
    QString User2Email;
    QString User3Email;
    QString UserEmail;
    QString User1Password;
    QString User2Password;
    QString User3Password;
    QString UserPassword;
    // Automatic upload after a download: 1 = on.
    std::int32_t AutoExport = 0;
    std::int32_t AutoExport1 = 0;
    std::int32_t AutoExport2 = 0;
    std::int32_t AutoExport3 = 0;

    bool operator==(const UserFileFields&) const = default;
};

// The distance unit shown with distances: "m" or "yds".
inline QString Units(bool metric) {
    return metric ? QStringLiteral("m") : QStringLiteral("yds");
}

// The main window's title for the current user; nullopt for a user number outside 1 to 3,
// when the title stays as it was.
std::optional<QString> userWindowTitle(const UserFileFields& fields);

// Makes the current user's age, zone limits, account and export flag the working ones.
// Does nothing for a user number outside 1 to 3 and returns false then.
bool copyCurrentUser(UserFileFields& fields);

}  // namespace lanewise
