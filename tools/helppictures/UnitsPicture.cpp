#include "UnitsPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace lanewise::helppictures {

namespace {

constexpr double kBarLeft = 80;
constexpr double kBarHeight = 70;
constexpr double kLongBar = 820;
// A text's distance from the bar's left end, or from a marker it would otherwise meet.
constexpr double kTextIndent = 20;
const QColor kMarkerColour(60, 60, 60);

}  // namespace

QFont pictureFont(int pixels, bool bold) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

UnitsLayout unitsLayout() {
    UnitsLayout layout;
    layout.size = QSize(1052, 836);
    layout.markerWidth = 4;
    layout.barFont = pictureFont(40, true);
    const double yardBar = kLongBar / 1.0936133;
    const double poundBar = kLongBar / 2.2046226;
    const struct {
        double top;
        double length;
        QColor colour;
        const char* text;
    } bars[] = {
        {80, kLongBar, QColor(120, 180, 240), "25 m = 27.34 yd"},
        {180, yardBar, QColor(170, 210, 250), "25 yd = 22.86 m"},
        {420, kLongBar, QColor(245, 150, 70), "1 kg = 2.2046 lb"},
        {520, poundBar, QColor(250, 200, 150), "1 lb"},
    };
    // Each pair's marker runs down both its bars, where the shorter one ends (and, for the
    // lengths, where the longer one does).
    layout.markers = {QLineF(kBarLeft + yardBar, 60, kBarLeft + yardBar, 270),
                      QLineF(kBarLeft + kLongBar, 60, kBarLeft + kLongBar, 270),
                      QLineF(kBarLeft + poundBar, 400, kBarLeft + poundBar, 610)};

    const QFontMetricsF metrics(layout.barFont);
    for (const auto& b : bars) {
        UnitsBar bar;
        bar.bar = QRectF(kBarLeft, b.top, b.length, kBarHeight);
        bar.colour = b.colour;
        bar.text = QString::fromUtf8(b.text);
        const double width = metrics.horizontalAdvance(bar.text);
        // A text starts at the bar's end unless a marker would run through it; then it
        // starts past that marker, so the line never crosses a word.
        double left = kBarLeft + kTextIndent;
        for (const QLineF& marker : layout.markers) {
            const bool crossesBar = std::min(marker.y1(), marker.y2()) < bar.bar.bottom() &&
                                    std::max(marker.y1(), marker.y2()) > bar.bar.top();
            const double clear = layout.markerWidth / 2 + kTextIndent;
            if (crossesBar && marker.x1() + clear > left && marker.x1() - clear < left + width) {
                left = marker.x1() + clear;
            }
        }
        bar.textBox = QRectF(left, bar.bar.top(), bar.bar.right() - left, kBarHeight);
        const QRectF glyphs = metrics.boundingRect(bar.textBox, Qt::AlignVCenter, bar.text);
        const QRectF tight = metrics.tightBoundingRect(bar.text);
        bar.ink =
            QRectF(glyphs.left() + tight.left(), glyphs.top(), tight.width(), glyphs.height());
        layout.bars.push_back(bar);
    }
    return layout;
}

QImage unitsPicture(const UnitsLayout& layout) {
    QImage image(layout.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (const UnitsBar& bar : layout.bars) {
        p.fillRect(bar.bar, bar.colour);
        p.setPen(Qt::black);
        p.setFont(layout.barFont);
        p.drawText(bar.textBox, Qt::AlignVCenter, bar.text);
    }
    p.setPen(QPen(kMarkerColour, layout.markerWidth, Qt::DashLine));
    for (const QLineF& marker : layout.markers) {
        p.drawLine(marker);
    }

    p.setPen(Qt::black);
    p.setFont(pictureFont(46, true));
    p.drawText(QRect(80, 680, 900, 120), Qt::AlignCenter, QStringLiteral("m · kg   ⇄   yd · lb"));
    return image;
}

}  // namespace lanewise::helppictures
