#include "platform/widgets/SystemFont.h"

#include <QApplication>

namespace lanewise {

namespace {

// Liberation Sans (Debian's fonts-liberation2) has the widths of the face the design was
// drawn in; where it is missing, fontconfig's substitutes for the same metrics are tried.
const QStringList kFamilies = {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                               QStringLiteral("Arial"), QStringLiteral("Helvetica")};
constexpr int kPixelSize = 12;

}  // namespace

QFont systemFont() {
    QFont font(kFamilies.first());
    font.setFamilies(kFamilies);
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kPixelSize);
    return font;
}

void useSystemFont() {
    QApplication::setFont(systemFont());
}

}  // namespace lanewise
