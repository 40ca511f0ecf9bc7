#pragma once
// Opening a web address in the user's browser, behind a seam so that tests record the
// addresses instead of starting a browser.

#include <QUrl>
#include <functional>

namespace lanewise {

using UrlOpener = std::function<bool(const QUrl&)>;

// Opens the address with the system's browser (or the seam's opener); whether it was taken.
bool openUrl(const QUrl& url);
// Replaces the opener; an empty one restores the system's. Returns the one before.
UrlOpener setUrlOpener(UrlOpener opener);

}  // namespace lanewise
