#include "platform/DebugLog.h"

namespace lanewise {
// Debug lines (the pod's hex trace, the list painters' lines) are for whoever looks into a
// fault: off until QT_LOGGING_RULES="lanewise.debug=true" turns them on. Warnings show.
Q_LOGGING_CATEGORY(lcLanewise, "lanewise", QtWarningMsg)
}  // namespace lanewise
