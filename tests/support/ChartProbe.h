#pragma once
// Helpers for looking at rendered charts: the colour of a pixel, and a PNG kept for people to
// look at.

#include <QDir>
#include <QImage>
#include <QString>

namespace lanewise::testing {

inline QRgb pixelAt(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// Saves under the build folder's tests/charts/png, for looking at; never compared.
inline void keepPicture(const QImage& image, const QString& name) {
    const QString folder = QStringLiteral(LANEWISE_BINARY_DIR "/tests/charts/png");
    QDir().mkpath(folder);
    image.save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

}  // namespace lanewise::testing
