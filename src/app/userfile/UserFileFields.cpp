#include "app/userfile/UserFileFields.h"

#include "app/userfile/UserMembers.h"

namespace lanewise {

using userfile_detail::userMembers;

std::optional<QString> userWindowTitle(const UserFileFields& fields) {
    const auto* user = userMembers(fields.UserNumber);
    if (!user) {
        return std::nullopt;
    }
    return QStringLiteral("LanewisePro - ") + fields.*(user->name);
}

bool copyCurrentUser(UserFileFields& fields) {
    const auto* user = userMembers(fields.UserNumber);
    if (!user) {
        return false;
    }
    fields.Age = fields.*(user->age);
    for (std::size_t i = 0; i < user->zones.size(); ++i) {
        fields.*(userfile_detail::kCurrentZones[i]) = fields.*(user->zones[i]);
    }
    fields.UserEmail = fields.*(user->email);
    fields.UserPassword = fields.*(user->password);
    fields.AutoExport = fields.*(user->autoExport);
    return true;
}

}  // namespace lanewise
