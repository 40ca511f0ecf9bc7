/*
 * Works out and paints the heart-rate zones picture in two passes. zonesLayout turns samples and
 * beats into boxes, curve points and measured texts for one language; zonesPicture then paints
 * that layout from back to front, adding a heart and a strip of zone colours at fixed places.
 * Texts are measured while the layout is built, so a QGuiApplication must exist before zonesLayout
 * is called.
 */
#include "ZonesPicture.h"

#include "UnitsPicture.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace lanewise::helppictures {

namespace {

const QColor kZoneColours[] = {QColor(120, 180, 240), QColor(110, 200, 140), QColor(250, 210, 90),
                               QColor(245, 150, 70), QColor(225, 80, 80)};
const QColor kCurveColour(200, 30, 40);
const QColor kStepGround(235, 240, 250);

// The samples of the test swim and the scale they are drawn on.
constexpr int kSamples = 240;
constexpr double kLow = 60;
constexpr double kHigh = 200;
// Six rising edges for five zones: Z1 runs from 60 to 108, Z5 from 162 to 180. Above 180 the chart
// stays white up to kHigh.
constexpr double kLimits[] = {kLow, 108, 126, 144, 162, 180};

// Measures with the same font, box and flags that drawText paints with, so ink tells where the
// glyphs land. It can reach past box when the text does not fit.
ZonesText textIn(const QString& text, const QFont& font, const QRectF& box, int flags) {
    ZonesText t;
    t.text = text;
    t.font = font;
    t.box = box;
    t.flags = flags;
    t.ink = QFontMetricsF(font).boundingRect(box, flags, text);
    return t;
}

// The heart rate of the test swim: a rise to a steady pace with small swings, then the
// slowing down after sample 200.
double heartRateAt(int i) {
    // Starts at 80 and closes in on 150; at sample 25 it is 150 - 70 / e, about 124. The slowing
    // down takes off 1.5 a sample and ends near 90 at sample 240, so the curve stays between kLow
    // and kHigh.
    const double rise = 150 - 70 * std::exp(-i / 25.0);
    return i < 200 ? rise + 3 * std::sin(i / 4.0) : rise - (i - 200) * 1.5;
}

void heart(QPainter& p, QPointF centre, double size) {
    // Two mirrored curves, from the lower tip up the left side to the notch and down the right
    // side again. With size 60 the tip lies 21 below the centre and the notch 21 above.
    QPainterPath path;
    path.moveTo(centre.x(), centre.y() + size * 0.35);
    path.cubicTo(centre.x() - size, centre.y() - size * 0.3, centre.x() - size * 0.4,
                 centre.y() - size * 0.9, centre.x(), centre.y() - size * 0.35);
    path.cubicTo(centre.x() + size * 0.4, centre.y() - size * 0.9, centre.x() + size,
                 centre.y() - size * 0.3, centre.x(), centre.y() + size * 0.35);
    p.fillPath(path, QColor(210, 40, 50));
}

void drawText(QPainter& p, const ZonesText& t) {
    p.setFont(t.font);
    p.drawText(t.box, t.flags, t.text);
}

}  // namespace

const std::vector<ZonesLanguage>& zonesLanguages() {
    static const std::vector<ZonesLanguage> languages = {
        {"en", QStringLiteral("}hrzones.png"), QStringLiteral("HR"), QStringLiteral("Log")},
        {"de", QStringLiteral("}hrzones-de.png"), QStringLiteral("HF"), QStringLiteral("Einheit")},
        {"fr", QStringLiteral("}hrzones-fr.png"), QStringLiteral("FC"), QStringLiteral("Séance")},
        {"es", QStringLiteral("}hrzones-es.png"), QStringLiteral("FC"), QStringLiteral("Sesión")},
    };
    return languages;
}

ZonesLayout zonesLayout(const ZonesLanguage& language) {
    ZonesLayout l;
    l.size = QSize(1000, 1400);
    // The zones' names stand in a column right of the chart, where the curve never goes.
    l.chart = QRectF(110, 220, 760, 560);
    l.curveWidth = 5;
    const QRectF& chart = l.chart;
    // A higher rate gives a smaller y. 140 beats over 560 pixels make 4 pixels a beat, so 60 lands
    // on 780 and 180 on 300.
    const auto yOf = [&](double hr) {
        return chart.bottom() - (hr - kLow) / (kHigh - kLow) * chart.height();
    };
    // i must be a double: divided as whole numbers, every sample before the last would land on the
    // left edge.
    const auto xOf = [&](double i) { return chart.left() + i / kSamples * chart.width(); };

    const QFont name = pictureFont(30, true);
    for (int z = 0; z < 5; ++z) {
        ZonesBand b;
        b.band = QRectF(chart.left(), yOf(kLimits[z + 1]), chart.width(),
                        yOf(kLimits[z]) - yOf(kLimits[z + 1]));
        b.colour = kZoneColours[z].lighter(130);
        b.tab = QRectF(chart.right() + 12, b.band.top(), 96, b.band.height());
        b.name = textIn(QStringLiteral("Z%1").arg(z + 1), name, b.tab, Qt::AlignCenter);
        l.bands.push_back(b);
    }
    // The averaged samples, 101 to 120.
    l.averaged = QRectF(xOf(101), chart.top(), xOf(121) - xOf(101), chart.height());
    // One point more than kSamples, so the curve ends on the chart's right edge.
    for (int i = 0; i <= kSamples; ++i) {
        l.curve.emplace_back(xOf(i), yOf(heartRateAt(i)));
    }

    l.texts.push_back(textIn(language.heartRate + QStringLiteral("  1 … 5"), pictureFont(54, true),
                             QRectF(170, 50, 800, 90), Qt::AlignVCenter));
    const QFont numbers = pictureFont(28);
    for (int hr = 80; hr <= 200; hr += 40) {
        l.texts.push_back(textIn(QString::number(hr), numbers,
                                 QRectF(0, yOf(hr) - 20, chart.left() - 12, 40),
                                 Qt::AlignRight | Qt::AlignVCenter));
    }
    for (int i : {0, 101, 120, 181}) {
        l.texts.push_back(textIn(QString::number(i), numbers,
                                 QRectF(xOf(i) - 40, chart.bottom() + 10, 80, 40),
                                 Qt::AlignCenter));
    }
    l.texts.push_back(textIn(QStringLiteral("⌀ 101–120"), pictureFont(40, true),
                             QRectF(xOf(101) - 100, chart.top() - 60, 200 + l.averaged.width(), 50),
                             Qt::AlignCenter));

    // The steps: swim, select the log, calculate.
    const QString steps[] = {QStringLiteral("1   ≥ 181 ♥"), QStringLiteral("2   ▶ ") + language.log,
                             QStringLiteral("3   ▶ Z1 … Z5")};
    // The boxes start at 880, 1040 and 1200. The last ends at 1320, above the colour strip at
    // 1360, so a fourth step would run into the strip.
    double top = 880;
    for (const QString& step : steps) {
        l.stepBoxes.emplace_back(110, top, 820, 120);
        l.texts.push_back(
            textIn(step, pictureFont(52, true), QRectF(150, top, 760, 120), Qt::AlignVCenter));
        top += 160;
    }
    return l;
}

QImage zonesPicture(const ZonesLayout& l) {
    QImage image(l.size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    heart(p, {90, 100}, 60);
    p.setPen(Qt::black);
    for (const ZonesBand& b : l.bands) {
        p.fillRect(b.band, b.colour);
        p.fillRect(b.tab, b.colour);
        drawText(p, b.name);
    }
    // Translucent, and laid between the bands and the curve: the zones show through it and the
    // line keeps its own colour.
    p.fillRect(l.averaged, QColor(0, 0, 0, 40));
    QPainterPath curve;
    for (std::size_t i = 0; i < l.curve.size(); ++i) {
        i == 0 ? curve.moveTo(l.curve[i]) : curve.lineTo(l.curve[i]);
    }
    // The painter has no brush yet; one set before drawPath would fill the open curve.
    p.setPen(QPen(kCurveColour, l.curveWidth));
    p.drawPath(curve);
    p.setPen(QPen(Qt::black, 3));
    p.drawLine(l.chart.bottomLeft(), l.chart.bottomRight());
    p.drawLine(l.chart.bottomLeft(), l.chart.topLeft());
    for (const QRectF& box : l.stepBoxes) {
        p.setPen(Qt::NoPen);
        p.setBrush(kStepGround);
        p.drawRoundedRect(box, 20, 20);
    }
    // The step boxes left the painter without a pen, and text is not drawn without one.
    p.setPen(Qt::black);
    for (const ZonesText& t : l.texts) {
        drawText(p, t);
    }
    // Five pieces of 156 with gaps of 10 reach from 110 to 930, as wide as the step boxes.
    for (int z = 0; z < 5; ++z) {
        p.fillRect(QRect(110 + z * 166, 1360, 156, 24), kZoneColours[z]);
    }
    return image;
}

}  // namespace lanewise::helppictures
