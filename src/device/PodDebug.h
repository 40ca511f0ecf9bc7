#pragma once
// One line of the pod's handlers in the debug log, word for word.

#include "platform/DebugLog.h"

#include <QString>

namespace lanewise {

inline void podDebug(const QString& line) {
    qCDebug(lcLanewise).noquote() << line;
}

// A Boolean as the debug lines write it.
inline QString boolText(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace lanewise
