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

// Whether a link may be handed to the desktop: a web page (http or https, with a host) or an
// e-mail address (mailto). The desktop would open any other scheme too (file:, a program's
// own handler, a script), and a bare path as a local file.
bool isWebLink(const QUrl& url);
// Opens a link whose address comes from a setting: a web link as openUrl does; any other
// is not opened (false).
bool openWebLink(const QUrl& url);

}  // namespace lanewise
