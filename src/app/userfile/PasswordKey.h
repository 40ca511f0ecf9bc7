#pragma once
// The Blowfish key of the passwords in the user settings file. It is a setting of the
// program's configuration file, not part of the code, so an installation that must read
// files written elsewhere can be given the key they were written under.

#include <QByteArray>
#include <QString>

namespace lanewise {

inline constexpr const char* kUserFilePasswordKeyName = "UserFilePasswordKey";
inline constexpr const char* kDefaultUserFilePasswordKey = "Kv7mTq2ZxLr9WbH";

// The program's configuration file (user scope), where the key setting lives.
QString programSettingsPath();

// The key's bytes. A missing setting is stored with its default first. The configuration
// file is kept readable by its owner only.
QByteArray UserFilePasswordKey();

}  // namespace lanewise
