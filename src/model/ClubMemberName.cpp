#include "model/ClubMemberName.h"

#include <QStringView>
#include <optional>
#include <string>

namespace lanewise {

namespace {
// A file name may hold 255 bytes; the longest name built from a member is
// "MasterLog-" + member + ".csv", and a kept-aside copy adds ".unread-yyyyMMddHHmmss" and a
// counter, so 200 bytes of name keep every such file well inside the limit.
constexpr qsizetype kMaxMemberBytes = 200;

constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kEmojiPresentation = 0xFE0F;
constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kFirstTag = 0xE0020;
constexpr char32_t kLastTag = 0xE007E;
constexpr char32_t kCancelTag = 0xE007F;

// The pictures a joiner joins: emoji, skin tones, and the arrows some emoji end with (a head
// shaking from side to side is a face, a joiner and U+2194, a mathematical symbol).
bool isSymbol(char32_t c) {
    const QChar::Category category = QChar::category(c);
    return category == QChar::Symbol_Other || category == QChar::Symbol_Modifier ||
           category == QChar::Symbol_Math;
}

// The code points of the name; nothing when it holds half of a surrogate pair, which has no
// UTF-8 form and would name another file than the one the list shows.
std::optional<std::u32string> codePoints(QStringView name) {
    std::u32string points;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        if (!c.isSurrogate()) {
            points.push_back(c.unicode());
            continue;
        }
        if (!c.isHighSurrogate() || i + 1 == name.size() || !name[i + 1].isLowSurrogate()) {
            return std::nullopt;
        }
        points.push_back(QChar::surrogateToUcs4(c, name[i + 1]));
        ++i;
    }
    return points;
}

// Format characters that are part of an emoji, seen: the joiner between two pictures
// (a family, a swimmer of a skin tone with a gender) and the tags of a regional flag after a
// black flag. Any other is invisible in the list and would make two names look alike.
bool joinsEmoji(const std::u32string& points, std::size_t at) {
    const char32_t c = points[at];
    if (c == kZeroWidthJoiner) {
        if (at == 0 || at + 1 == points.size()) {
            return false;
        }
        const char32_t before = points[at - 1];
        return (isSymbol(before) || before == kEmojiPresentation) && isSymbol(points[at + 1]);
    }
    if ((c >= kFirstTag && c <= kLastTag) || c == kCancelTag) {
        std::size_t start = at;
        while (start > 0 && points[start - 1] >= kFirstTag && points[start - 1] <= kLastTag) {
            --start;
        }
        if (start == 0 || points[start - 1] != kBlackFlag) {
            return false;
        }
        // A flag's tags run up to one cancel tag, which ends them.
        std::size_t end = at;
        while (end < points.size() && points[end] != kCancelTag) {
            if (points[end] < kFirstTag || points[end] > kLastTag) {
                return false;
            }
            ++end;
        }
        return end < points.size() && end > start;
    }
    return false;
}

}  // namespace

MemberName checkMemberName(const QString& member) {
    if (member.isEmpty()) {
        return MemberName::Ok;
    }
    if (member.trimmed().isEmpty()) {
        return MemberName::Blank;
    }
    // First, so that the look at each character below is over a short name.
    if (member.toUtf8().size() > kMaxMemberBytes) {
        return MemberName::TooLong;
    }
    const std::optional<std::u32string> points = codePoints(member);
    if (!points) {
        return MemberName::ControlCharacter;
    }
    for (std::size_t i = 0; i < points->size(); ++i) {
        const char32_t c = (*points)[i];
        if (c == U'/' || c == U'\\') {
            return MemberName::PathSeparator;
        }
        if (QChar::category(c) == QChar::Other_Control || c == 0) {
            return MemberName::ControlCharacter;
        }
        // Invisible in the list, and a leading U+FEFF is dropped as a byte-order mark when
        // the member list is read: the member would lose their files.
        if (QChar::category(c) == QChar::Other_Format && !joinsEmoji(*points, i)) {
            return MemberName::FormatCharacter;
        }
    }
    if (member == QLatin1String(".") || member.contains(QLatin1String(".."))) {
        return MemberName::DotDot;
    }
    return MemberName::Ok;
}

}  // namespace lanewise
