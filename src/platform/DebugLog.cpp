#include "platform/DebugLog.h"

namespace lanewise {
Q_LOGGING_CATEGORY(lcLanewise, "lanewise")
}
