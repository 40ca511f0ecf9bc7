#include "app/userfile/UserFile.h"

#include "app/userfile/UserFileText.h"
#include "app/userfile/UserMembers.h"
#include "platform/Files.h"
#include "platform/Numbers.h"
#include "platform/Text.h"

#include <QFileInfo>

namespace lanewise {

using userfile_detail::pieceFields;
using userfile_detail::takeInt;
using userfile_detail::takeNumber;
using userfile_detail::takeText;
using userfile_detail::takeUserNumber;

// The older file: current user and units, three names and weights, then one set of stroke
// type, age and zone limits for the current user, and an optional port line.
OlderUserFileRead ImportUserData(UserFileFields& fields) {
    OlderUserFileRead read;
    const QString path = dataFile(QString::fromLatin1(kOlderUserFileName));
    if (!QFileInfo::exists(path)) {
        return read;
    }
    const auto bytes = readFileBytes(path, kLargestUserFile, &read.stamp);
    if (!bytes) {
        read.status = OlderUserFileStatus::CannotOpen;
        return read;
    }
    const QStringList pieces = userfile_detail::filePieces(*bytes);
    // Anything else (another program's file, another character set, a damaged one) would
    // be taken over as nonsense, and the file it came from deleted.
    if (!userfile_detail::hasOlderLayout(pieces)) {
        read.status = OlderUserFileStatus::NotInLayout;
        return read;
    }

    if (pieces.size() > 5) {
        const QStringList port = pieceFields(pieces, 6);
        // "NA" or an empty field names no port.
        if (!port.isEmpty() && !port.at(0).isEmpty() &&
            !textEquals(port.at(0), QStringLiteral("NA"))) {
            fields.COM = toInt32(Val(port.at(0)));
        }
        if (port.size() >= 2 && textEquals(port.at(1), QStringLiteral("BootLoader"))) {
            fields.BootLoaderBoolean = true;
        }
    }
    const QStringList first = pieceFields(pieces, 1);
    takeUserNumber(first, fields.UserNumber);
    if (first.size() >= 2) {
        fields.Metric = textEquals(first.at(1), QStringLiteral("Metric"));
    }
    for (std::size_t i = 0; i < userfile_detail::kUsers.size(); ++i) {
        const QStringList nameLine = pieceFields(pieces, static_cast<int>(i) + 2);
        takeText(nameLine, 1, fields.*(userfile_detail::kUsers[i].name));
        takeNumber(nameLine, 2, fields.*(userfile_detail::kUsers[i].weight));
    }
    read.title = userWindowTitle(fields);

    // These go to the current user's working values only, not to any one user.
    const QStringList details = pieceFields(pieces, 5);
    takeInt(details, 1, fields.StrokeType);
    if (details.size() > 1) {
        takeNumber(details, 2, fields.Age);
        for (std::size_t i = 0; i < userfile_detail::kCurrentZones.size(); ++i) {
            takeNumber(details, static_cast<int>(i) + 3,
                       fields.*(userfile_detail::kCurrentZones[i]));
        }
    }
    read.status = OlderUserFileStatus::Read;
    return read;
}

}  // namespace lanewise
