#pragma once
// The program's one debug-log category. Passwords and Authorization headers never go here.

#include <QLoggingCategory>
#include <QString>

namespace lanewise {
Q_DECLARE_LOGGING_CATEGORY(lcLanewise)

// A Boolean as the debug lines write it: "True" or "False".
inline QString debugBool(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}
}  // namespace lanewise
