/*
 * Keeps two texts from run to run in Qt's per-user settings store. The named getters and setters
 * go through one load and one save function, and each of those opens the store anew for its call.
 */
#include "updater/UpdaterPrefs.h"

#include <QSettings>
#include <memory>

namespace lanewise::updater {

namespace {

// The program's own domain, apart from its configuration file.
std::unique_ptr<QSettings> preferences() {
    // The native format means the registry on Windows and a property list on macOS.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("LanewisePro"),
                                       QStringLiteral("Preferences"));
}

}  // namespace

QString LoadPrefValue(const QString& key) {
    const QVariant value = preferences()->value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

void SavePrefValue(const QString& key, const QString& value) {
    auto settings = preferences();
    settings->setValue(key, value);
    settings->sync();
}

QString LastUpdateVersion() {
    return LoadPrefValue(QStringLiteral("LastUpdateVersion"));
}

void setLastUpdateVersion(const QString& version) {
    SavePrefValue(QStringLiteral("LastUpdateVersion"), version);
}

bool SecondLaunchFlag() {
    // A flag that was never stored loads as "" and so reads as false, as does any text but "true".
    return LoadPrefValue(QStringLiteral("SecondLaunchFlag"))
               .compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

void setSecondLaunchFlag(bool value) {
    SavePrefValue(QStringLiteral("SecondLaunchFlag"),
                  value ? QStringLiteral("true") : QStringLiteral("false"));
}

}  // namespace lanewise::updater
