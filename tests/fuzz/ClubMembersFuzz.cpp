// The club member list over any bytes: every name that passes the name check reads back as
// written, so no member loses their files to the list's own reading.
#include "FuzzSupport.h"

#include "settings/club/ClubMembers.h"

using namespace lanewise;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QStringList names = club::parseMemberList(bytes);
    QStringList kept;
    for (const QString& name : names) {
        if (club::namesFiles(name)) {
            kept.append(name);
        }
    }
    if (club::parseMemberList(club::memberListBytes(kept)) != kept) {
        fuzz::fail("a checked name does not read back as written", bytes);
    }
    return 0;
}
