#pragma once
// The older settings file "Users.csv" as the settings window would write it: units, the
// three names and weights, user 1's stroke row and zone group as typed, and the port line
// that taking the file over reads.

#include "app/userfile/UserFileFields.h"
#include "app/userfile/ZoneGroupTexts.h"
#include "platform/Files.h"

#include <QByteArray>

namespace lanewise::settings {

// The file's bytes: line 6 is the hand-chosen port, or "NA" for none.
QByteArray olderUserFileBytes(const UserFileFields& fields, int strokeRow,
                              const ZoneGroupTexts& user1);

// Replaces "Users.csv" in the data folder whole.
WriteResult CreateUserFile(const UserFileFields& fields, int strokeRow,
                           const ZoneGroupTexts& user1);

}  // namespace lanewise::settings
