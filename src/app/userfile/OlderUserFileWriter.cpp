#include "app/userfile/OlderUserFileWriter.h"

#include "app/userfile/UserFile.h"
#include "app/userfile/UserMembers.h"
#include "platform/Text.h"

namespace lanewise::settings {

namespace {

QByteArray line(const QStringList& fields) {
    return fields.join(QLatin1Char(',')).toUtf8() + '\n';
}

}  // namespace

QByteArray olderUserFileBytes(const UserFileFields& fields, int strokeRow,
                              const ZoneGroupTexts& user1) {
    QByteArray out = line({Str(fields.UserNumber),
                           fields.Metric ? QStringLiteral("Metric") : QStringLiteral("Imperial")});
    for (const auto& user : userfile_detail::kUsers) {
        out += line({fields.*(user.name), Str(fields.*(user.weight))});
    }
    QStringList details{Str(strokeRow), user1.age};
    for (const QString& zone : user1.zones) {
        details << zone;
    }
    out += line(details);
    // Taking the file over reads this line as the port, "NA" naming none.
    out += line({fields.COM != 9999 ? Str(fields.COM) : QStringLiteral("NA")});
    return out;
}

WriteResult CreateUserFile(const UserFileFields& fields, int strokeRow,
                           const ZoneGroupTexts& user1) {
    return replaceFile(dataFile(QString::fromLatin1(kOlderUserFileName)),
                       olderUserFileBytes(fields, strokeRow, user1), true);
}

}  // namespace lanewise::settings
