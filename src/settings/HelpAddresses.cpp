/*
 * Builds each help page's address from a configured base address and a fixed path. The setting is
 * read anew on every call.
 */
#include "settings/HelpAddresses.h"

#include "app/userfile/PasswordKey.h"

#include <QSettings>

namespace lanewise::settings {

namespace {

QString pagePath(HelpPage page) {
    switch (page) {
        case HelpPage::Downloads:
            return QStringLiteral("/downloads/");
        case HelpPage::Contact:
            return QStringLiteral("/contact-us/");
        case HelpPage::BatteryReplacement:
            break;
    }
    // BatteryReplacement breaks out to this return, so the function ends with a value on every
    // path.
    return QStringLiteral("/battery-replacement/");
}

}  // namespace

QString makerAddress() {
    QSettings settings(programSettingsPath(), QSettings::IniFormat);
    QString address =
        settings.value(QLatin1String(kMakerAddressName), QString::fromLatin1(kDefaultMakerAddress))
            .toString()
            .trimmed();
    // The page paths bring their own leading slash, so "site//" is cut to "site". An entry of only
    // blanks or slashes ends empty and yields the default.
    while (address.endsWith(QLatin1Char('/'))) {
        address.chop(1);
    }
    return address.isEmpty() ? QString::fromLatin1(kDefaultMakerAddress) : address;
}

QString helpPageText(HelpPage page) {
    return makerAddress() + pagePath(page);
}

QUrl helpPageUrl(HelpPage page) {
    return QUrl(helpPageText(page));
}

}  // namespace lanewise::settings
