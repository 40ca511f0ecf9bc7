#include "platform/OpenUrl.h"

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

UrlOpener setUrlOpener(UrlOpener next) {
    UrlOpener before = std::move(opener());
    opener() = std::move(next);
    return before;
}

}  // namespace lanewise
