#pragma once

#include <QProcessEnvironment>
#include <QString>

namespace lanewise::testing {

// The environment of the installed program started in a home folder of its own: its data,
// settings and runtime folders there, no screen, and its debug lines on.
inline QProcessEnvironment installedProgramEnvironment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_DATA_HOME"), home + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("lanewise.debug=true"));
    return env;
}

}  // namespace lanewise::testing
