#include "model/ClubMemberName.h"

namespace lanewise {

namespace {
// A file name may hold 255 bytes; the longest name built from a member is
// "MasterLog-" + member + ".csv", and a kept-aside copy adds ".unread-yyyyMMddHHmmss" and a
// counter, so 200 bytes of name keep every such file well inside the limit.
constexpr qsizetype kMaxMemberBytes = 200;
}  // namespace

MemberName checkMemberName(const QString& member) {
    if (member.isEmpty()) {
        return MemberName::Ok;
    }
    if (member.trimmed().isEmpty()) {
        return MemberName::Blank;
    }
    for (const QChar c : member) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) {
            return MemberName::PathSeparator;
        }
        if (c.category() == QChar::Other_Control || c.unicode() == 0 || c.isSurrogate()) {
            return MemberName::ControlCharacter;
        }
        // Invisible in the list, and a leading U+FEFF is dropped as a byte-order mark when
        // the member list is read: the member would lose their files.
        if (c.category() == QChar::Other_Format) {
            return MemberName::FormatCharacter;
        }
    }
    if (member == QLatin1String(".") || member.contains(QLatin1String(".."))) {
        return MemberName::DotDot;
    }
    if (member.toUtf8().size() > kMaxMemberBytes) {
        return MemberName::TooLong;
    }
    return MemberName::Ok;
}

}  // namespace lanewise
