// Draws the pictures of the heart-rate zones (one for each language) and units explanation
// windows and the information window's backdrop into the given folder. Run by hand when a
// picture changes; the pictures ship in resources/pictures.
#include "UnitsPicture.h"
#include "ZonesPicture.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cstdio>

namespace {

// The information window's backdrop, the window's own size: the emblem stands left of the
// text column and nothing but a pale ground lies behind the texts, so they read in black
// and the link in blue.
QImage aboutPicture() {
    QImage image(325, 254, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ground(0, 0, 0, 254);
    ground.setColorAt(0, QColor(244, 249, 253));
    ground.setColorAt(1, QColor(226, 238, 249));
    p.fillRect(image.rect(), ground);

    // The emblem: a blue tile with three waves, left of the texts (which begin at x 145).
    const QRectF tile(22, 45, 104, 104);
    QLinearGradient blue(tile.topLeft(), tile.bottomLeft());
    blue.setColorAt(0, QColor(46, 132, 214));
    blue.setColorAt(1, QColor(18, 84, 160));
    p.setPen(Qt::NoPen);
    p.setBrush(blue);
    p.drawRoundedRect(tile, 18, 18);
    p.setPen(QPen(Qt::white, 6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (int wave = 0; wave < 3; ++wave) {
        const double y = tile.top() + 34 + wave * 20;
        QPainterPath path;
        path.moveTo(tile.left() + 16, y);
        for (int k = 0; k < 3; ++k) {
            const double x = tile.left() + 16 + k * 24;
            path.cubicTo(x + 6, y - 8, x + 18, y - 8, x + 24, y);
        }
        p.drawPath(path);
    }
    // A thin line under the emblem and the text column, above the support lines.
    p.setPen(QPen(QColor(160, 196, 230), 2));
    p.drawLine(QPointF(22, 186), QPointF(303, 186));
    return image;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    using namespace lanewise::helppictures;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    bool ok = unitsPicture().save(folder + QStringLiteral("/}units.png")) &&
              aboutPicture().save(folder + QStringLiteral("/aboutscreen.jpg"), "JPG", 92);
    for (const ZonesLanguage& language : zonesLanguages()) {
        ok = ok &&
             zonesPicture(zonesLayout(language)).save(folder + QLatin1Char('/') + language.file);
    }
    return ok ? 0 : 1;
}
