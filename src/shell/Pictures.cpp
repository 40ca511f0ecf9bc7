#include "shell/Pictures.h"

#include "app/LanguageFile.h"

namespace lanewise {

namespace {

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

QPixmap aboutscreen() {
    static QPixmap cache;
    return cached(cache, "aboutscreen.jpg");
}

QPixmap picMacCombo() {
    static QPixmap cache;
    return cached(cache, "picMacCombo.jpg");
}

QPixmap ZoomIn() {
    static QPixmap cache;
    return cached(cache, "ZoomIn.png");
}

QPixmap ZoomOut() {
    static QPixmap cache;
    return cached(cache, "ZoomOut.png");
}

}  // namespace lanewise
