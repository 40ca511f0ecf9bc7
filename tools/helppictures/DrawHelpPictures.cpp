// Draws the pictures of the heart-rate zones and units explanation windows and the
// information window's backdrop into the given folder. Run by hand when a picture changes; the
// pictures ship in resources/pictures.
#include "UnitsPicture.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <cstdio>

namespace {

const QColor kZoneColours[] = {QColor(120, 180, 240), QColor(110, 200, 140), QColor(250, 210, 90),
                               QColor(245, 150, 70), QColor(225, 80, 80)};

QFont font(int pixels, bool bold = false) {
    return lanewise::helppictures::pictureFont(pixels, bold);
}

void heart(QPainter& p, QPointF centre, double size) {
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() + size * 0.35);
    path.cubicTo(centre.x() - size, centre.y() - size * 0.3, centre.x() - size * 0.4,
                 centre.y() - size * 0.9, centre.x(), centre.y() - size * 0.35);
    path.cubicTo(centre.x() + size * 0.4, centre.y() - size * 0.9, centre.x() + size,
                 centre.y() - size * 0.3, centre.x(), centre.y() + size * 0.35);
    p.fillPath(path, QColor(210, 40, 50));
}

// A test swim's heart rate over its samples, the band its averaged samples fall in and the
// five zones the band gives.
QImage zonesPicture() {
    QImage image(1000, 1400, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    heart(p, {90, 100}, 60);
    p.setPen(Qt::black);
    p.setFont(font(54, true));
    p.drawText(QRect(170, 50, 800, 90), Qt::AlignVCenter, QStringLiteral("HR  1 … 5"));

    // The chart: zone bands behind the curve of one test swim.
    const QRect chart(110, 220, 820, 560);
    const double low = 60;
    const double high = 200;
    auto yOf = [&](double hr) {
        return chart.bottom() - (hr - low) / (high - low) * chart.height();
    };
    const double limits[] = {low, 108, 126, 144, 162, 180};
    for (int z = 0; z < 5; ++z) {
        const QRectF band(chart.left(), yOf(limits[z + 1]), chart.width(),
                          yOf(limits[z]) - yOf(limits[z + 1]));
        p.fillRect(band, kZoneColours[z].lighter(130));
        p.setFont(font(30, true));
        p.drawText(QRectF(chart.right() - 80, band.top(), 70, band.height()), Qt::AlignCenter,
                   QStringLiteral("Z%1").arg(z + 1));
    }
    const double samples = 240;
    auto xOf = [&](double i) { return chart.left() + i / samples * chart.width(); };
    // The averaged samples, 101 to 120.
    p.fillRect(QRectF(xOf(101), chart.top(), xOf(121) - xOf(101), chart.height()),
               QColor(0, 0, 0, 40));
    QPainterPath curve;
    for (int i = 0; i <= samples; ++i) {
        const double rise = 150 - 70 * std::exp(-i / 25.0);
        const double hr = i < 200 ? rise + 3 * std::sin(i / 4.0) : rise - (i - 200) * 1.5;
        const QPointF point(xOf(i), yOf(hr));
        i == 0 ? curve.moveTo(point) : curve.lineTo(point);
    }
    p.setPen(QPen(QColor(200, 30, 40), 5));
    p.drawPath(curve);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(chart.bottomLeft(), chart.bottomRight());
    p.drawLine(chart.bottomLeft(), chart.topLeft());
    p.setFont(font(28));
    for (int hr = 80; hr <= 200; hr += 40) {
        p.drawText(QRectF(0, yOf(hr) - 20, chart.left() - 12, 40),
                   Qt::AlignRight | Qt::AlignVCenter, QString::number(hr));
    }
    for (int i : {0, 101, 120, 181}) {
        p.drawText(QRectF(xOf(i) - 40, chart.bottom() + 10, 80, 40), Qt::AlignCenter,
                   QString::number(i));
    }
    p.setFont(font(40, true));
    p.drawText(QRectF(xOf(101) - 100, chart.top() - 60, 200 + xOf(121) - xOf(101), 50),
               Qt::AlignCenter, QStringLiteral("⌀ 101–120"));

    // The steps: swim, select the log, calculate.
    const QString steps[] = {QStringLiteral("1   ≥ 181 ♥"), QStringLiteral("2   ▶ log"),
                             QStringLiteral("3   ▶ Z1 … Z5")};
    int top = 880;
    for (const QString& step : steps) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(235, 240, 250));
        p.drawRoundedRect(QRect(110, top, 820, 120), 20, 20);
        p.setPen(Qt::black);
        p.setFont(font(52, true));
        p.drawText(QRect(150, top, 760, 120), Qt::AlignVCenter, step);
        top += 160;
    }
    for (int z = 0; z < 5; ++z) {
        p.fillRect(QRect(110 + z * 166, 1360, 156, 24), kZoneColours[z]);
    }
    return image;
}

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
    const QString folder = QString::fromLocal8Bit(argv[1]);
    const bool ok =
        zonesPicture().save(folder + QStringLiteral("/}hrzones.png")) &&
        lanewise::helppictures::unitsPicture().save(folder + QStringLiteral("/}units.png")) &&
        aboutPicture().save(folder + QStringLiteral("/aboutscreen.jpg"), "JPG", 92);
    return ok ? 0 : 1;
}
