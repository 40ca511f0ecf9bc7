/*
 * Loads each picture from the language folder when it is first asked for and hands out copies of
 * the kept pixmap.
 */
#include "shell/Pictures.h"

#include "app/LanguageFile.h"

namespace lanewise {

namespace {

// A QPixmap is implicitly shared, so returning it by value copies no pixels.
QPixmap cached(QPixmap& cache, const char* name) {
    if (cache.isNull()) {
        const QString path = fileInsideFolder(languageFolder(), QString::fromLatin1(name));
        if (!path.isEmpty()) {
            cache.load(path);
        }
    }
    return cache;
}

}  // namespace

QPixmap Pictures::aboutscreen() {
    return cached(aboutscreen_, "aboutscreen.jpg");
}

QPixmap Pictures::picMacCombo() {
    return cached(picMacCombo_, "picMacCombo.jpg");
}

QPixmap Pictures::ZoomIn() {
    return cached(zoomIn_, "ZoomIn.png");
}

QPixmap Pictures::ZoomOut() {
    return cached(zoomOut_, "ZoomOut.png");
}

}  // namespace lanewise
