#include "support/PortLock.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStandardPaths>
#include <QStringList>

namespace lanewise::testing {

namespace {

// The folders the serial port may keep its lock files in; it takes the first one it may
// write to, and a lock in any of them is looked at, so the order does not matter here.
QStringList lockFolders() {
    return {QStringLiteral("/var/lock"),
            QStringLiteral("/etc/locks"),
            QStringLiteral("/var/spool/locks"),
            QStringLiteral("/var/spool/uucp"),
            QStringLiteral("/tmp"),
            QStringLiteral("/var/tmp"),
            QStringLiteral("/var/lock/lockdev"),
            QStringLiteral("/run/lock"),
            QStandardPaths::writableLocation(QStandardPaths::TempLocation)};
}

// "/dev/pts/3" locks as "LCK..pts_3", any other path with its slashes turned to underscores.
QString lockName(const QString& path) {
    QString name = path;
    if (name.startsWith(QLatin1String("/dev/"))) {
        name.remove(0, 5);
    }
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    return QStringLiteral("LCK..") + name;
}

}  // namespace

bool portLockHeld(const QString& path) {
    const QString name = lockName(path);
    for (const QString& folder : lockFolders()) {
        const QString file = folder + QLatin1Char('/') + name;
        if (!QFileInfo::exists(file)) {
            continue;
        }
        // Stale only when its process is gone, never by age: a lock of a live process is held.
        QLockFile lock(file);
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0)) {
            return true;
        }
        lock.unlock();
    }
    return false;
}

}  // namespace lanewise::testing
