#pragma once
// Gives a test process its own empty home folders and the offscreen platform, before any
// application object exists, so no test touches a real home or needs a display.

#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

namespace lanewise::testing {

inline std::unique_ptr<QTemporaryDir> makeTestHome() {
    auto home = std::make_unique<QTemporaryDir>();
    if (!home->isValid()) {
        return nullptr;
    }
    const QByteArray root = home->path().toLocal8Bit();
    setenv("XDG_DATA_HOME", (root + "/data").constData(), 1);
    setenv("XDG_CONFIG_HOME", (root + "/config").constData(), 1);
    setenv("XDG_CACHE_HOME", (root + "/cache").constData(), 1);
    setenv("XDG_RUNTIME_DIR", root.constData(), 1);
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    return home;
}

}  // namespace lanewise::testing
