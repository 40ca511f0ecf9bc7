#pragma once
// The three users' settings as members of UserFileFields, so that the writer, the readers
// and the current-user copy treat every user by one rule.

#include "app/userfile/UserFileFields.h"

#include <array>

namespace lanewise::userfile_detail {

struct UserMembers {
    QString UserFileFields::*name;
    double UserFileFields::*weight;
    std::int32_t UserFileFields::*strokeType;
    double UserFileFields::*age;
    // From zone 5, the highest, down to zone 1: the order of the file.
    std::array<double UserFileFields::*, 5> zones;
    QString UserFileFields::*email;
    QString UserFileFields::*password;
    std::int32_t UserFileFields::*autoExport;
};

inline constexpr std::array<UserMembers, 3> kUsers = {{
    {&UserFileFields::User1,
     &UserFileFields::mUser1m,
     &UserFileFields::U1Stroketype,
     &UserFileFields::AgeUser1,
     {&UserFileFields::Zone5User1, &UserFileFields::Zone4User1, &UserFileFields::Zone3User1,
      &UserFileFields::Zone2User1, &UserFileFields::Zone1User1},
     &UserFileFields::User1Email,
     &UserFileFields::User1Password,
     &UserFileFields::AutoExport1},
    {&UserFileFields::User2,
     &UserFileFields::mUser2m,
     &UserFileFields::U2Stroketype,
     &UserFileFields::AgeUser2,
     {&UserFileFields::Zone5User2, &UserFileFields::Zone4User2, &UserFileFields::Zone3User2,
      &UserFileFields::Zone2User2, &UserFileFields::Zone1User2},
     &UserFileFields::User2Email,
     &UserFileFields::User2Password,
     &UserFileFields::AutoExport2},
    {&UserFileFields::User3,
     &UserFileFields::mUser3m,
     &UserFileFields::U3Stroketype,
     &UserFileFields::AgeUser3,
     {&UserFileFields::Zone5User3, &UserFileFields::Zone4User3, &UserFileFields::Zone3User3,
      &UserFileFields::Zone2User3, &UserFileFields::Zone1User3},
     &UserFileFields::User3Email,
     &UserFileFields::User3Password,
     &UserFileFields::AutoExport3},
}};

// The current user's working limits, zone 5 down to zone 1.
inline constexpr std::array<double UserFileFields::*, 5> kCurrentZones = {
    &UserFileFields::Zone5UpperLimit, &UserFileFields::Zone4UpperLimit,
    &UserFileFields::Zone3UpperLimit, &UserFileFields::Zone2UpperLimit,
    &UserFileFields::Zone1UpperLimit};

// The users' members for a user number, nullptr outside 1 to 3.
inline const UserMembers* userMembers(std::int32_t userNumber) {
    if (userNumber < 1 || userNumber > 3) {
        return nullptr;
    }
    return &kUsers[static_cast<std::size_t>(userNumber - 1)];
}

}  // namespace lanewise::userfile_detail
