#include "export/online/OnlineSettings.h"

#include "app/userfile/PasswordKey.h"

#include <QSettings>
#include <algorithm>
#include <cmath>

namespace lanewise::online {

namespace {

QString setting(const char* name, const char* fallback) {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    const QString value =
        settings.value(QLatin1String(name), QString::fromLatin1(fallback)).toString().trimmed();
    return value.isEmpty() ? QString::fromLatin1(fallback) : value;
}

}  // namespace

QString uploadHost() {
    QString host = setting(kLapcloudHostName, kDefaultLapcloudHost);
    while (host.endsWith(QLatin1Char('/'))) {
        host.chop(1);
    }
    return host;
}

bool uploadHostSet() {
    const QString host = uploadUrl().host();
    return !host.isEmpty() &&
           host.compare(QString::fromLatin1(kDefaultLapcloudHost), Qt::CaseInsensitive) != 0;
}

QUrl uploadUrl() {
    // Only an authority is taken from the setting: a scheme, path or user part there would
    // change where the account is sent.
    const QString host = uploadHost();
    const QUrl url(host.contains(QStringLiteral("://")) ? host : QStringLiteral("https://") + host);
    QUrl clean;
    clean.setScheme(QStringLiteral("https"));
    clean.setHost(url.host());
    clean.setPort(url.port());
    clean.setPath(QString::fromLatin1(kUploadPath));
    return clean;
}

QUrl registrationUrl() {
    QString address = setting(kLapcloudRegistrationName, kDefaultLapcloudRegistration);
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    return QUrl(address + QString::fromLatin1(kRegistrationPath));
}

int requestTimeoutMs() {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    bool ok = false;
    const double seconds = settings.value(QLatin1String(kLapcloudTimeoutName)).toDouble(&ok);
    const double chosen =
        ok && std::isfinite(seconds) && seconds > 0.0 ? seconds : kDefaultLapcloudTimeoutSeconds;
    // A day is more than any answer needs, and keeps the milliseconds inside an int.
    return static_cast<int>(std::lround(std::min(chosen, 86400.0) * 1000.0));
}

}  // namespace lanewise::online
