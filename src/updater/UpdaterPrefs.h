#pragma once
// The updater's two values kept from one run to the next, in the program's own preferences.

#include <QString>

namespace lanewise::updater {

// The stored text under the key; a missing key or a value that is not text gives "".
QString LoadPrefValue(const QString& key);
// Stores the text and makes it permanent at once.
void SavePrefValue(const QString& key, const QString& value);

QString LastUpdateVersion();
void setLastUpdateVersion(const QString& version);
// True when the stored text equals "true", case ignored.
bool SecondLaunchFlag();
void setSecondLaunchFlag(bool value);

}  // namespace lanewise::updater
