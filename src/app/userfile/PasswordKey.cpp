#include "app/userfile/PasswordKey.h"

#include "platform/DebugLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <memory>

namespace lanewise {

namespace {

std::unique_ptr<QSettings> openProgramSettings() {
    // Named explicitly: the application object sets no organisation name.
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("LanewisePro"),
                                       QStringLiteral("LanewisePro"));
}

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Creates the file empty and owner-only before anything secret is written to it; the
// settings writer keeps the permissions of a file that exists.
void prepareOwnerOnly(const QString& path) {
    if (QFileInfo::exists(path)) {
        return;
    }
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        file.setPermissions(kOwnerOnly);
    }
}

}  // namespace

QString programSettingsPath() {
    return openProgramSettings()->fileName();
}

QByteArray UserFilePasswordKey() {
    auto settings = openProgramSettings();
    const QString path = settings->fileName();
    prepareOwnerOnly(path);
    const QString name = QString::fromLatin1(kUserFilePasswordKeyName);
    if (!settings->contains(name)) {
        settings->setValue(name, QString::fromLatin1(kDefaultUserFilePasswordKey));
        settings->sync();
        if (settings->status() != QSettings::NoError) {
            qCWarning(lcLanewise) << "cannot store the password key setting in" << path;
        }
    }
    if (QFileInfo::exists(path)) {
        QFile::setPermissions(path, kOwnerOnly);
    }
    return settings->value(name).toString().toUtf8();
}

}  // namespace lanewise
