/*
 * Passes addresses to the desktop, or to the opener set in its place. openWebLink checks the
 * scheme first and then goes through openUrl, so a replaced opener sees only the links that
 * passed.
 */
#include "platform/OpenUrl.h"

#include "platform/DebugLog.h"

#include <QDesktopServices>

namespace lanewise {

namespace {

UrlOpener& opener() {
    static UrlOpener current;
    return current;
}

}  // namespace

bool openUrl(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    if (opener()) {
        return opener()(url);
    }
    return QDesktopServices::openUrl(url);
}

bool isWebLink(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        // "http:page" has no host and is refused; mailto addresses have none by nature and are not
        // asked for one.
        return !url.host().isEmpty();
    }
    return scheme == QLatin1String("mailto");
}

bool openWebLink(const QUrl& url) {
    if (!isWebLink(url)) {
        qCDebug(lcLanewise).noquote()
            << "link not opened, not a web or mail address:" << url.toString();
        return false;
    }
    return openUrl(url);
}

UrlOpener setUrlOpener(UrlOpener next) {
    UrlOpener before = std::move(opener());
    opener() = std::move(next);
    return before;
}

}  // namespace lanewise
