#pragma once
// The program's one debug-log category. Passwords and Authorization headers never go here.

#include <QLoggingCategory>

namespace lanewise {
Q_DECLARE_LOGGING_CATEGORY(lcLanewise)
}
