#pragma once
// One line of the pod's handlers in the debug log, word for word.

#include "platform/DebugLog.h"

#include <QString>

namespace lanewise {

inline void podDebug(const QString& line) {
    qCDebug(lcLanewise).noquote() << line;
}

}  // namespace lanewise
