#pragma once
// A club member's name names that member's files (master log, user settings), so it is
// checked once, here, before any file is named after it.

#include <QString>

namespace lanewise {

// Why a club member's name cannot name a file.
enum class MemberName {
    Ok,
    Blank,
    PathSeparator,
    DotDot,
    ControlCharacter,  // a control character, or half of a surrogate pair
    FormatCharacter,   // invisible: a byte-order mark, a zero-width or direction mark (the
                       // joiners and tags inside an emoji are part of what it shows)
    TooLong
};

// An empty name is no club mode and is fine; any other name must be one harmless piece of a
// single file name, short enough that every file named after it (and a kept-aside copy of
// it) stays within the file system's name limit.
MemberName checkMemberName(const QString& member);

}  // namespace lanewise
