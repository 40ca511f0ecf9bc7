/*
 * Writes hot spots as text, one line each, reads such text back, and finds the spot under a point.
 * Writer and parser share the key table and the percent encoding, so they must change together. In
 * the handler getHotSpot sets the current spot, and getKey and getValue answer for that one, so it
 * has to be called first.
 */
#include "charts/kit/ImageMap.h"

#include "charts/kit/LabelFormat.h"

#include <QStringList>
#include <QUrl>
#include <array>

namespace lanewise::chartkit {

namespace {

// The order is a contract: field, the values list in imageMapText and the parser's comparisons all
// use these positions.
const std::array<QString, 6> kKeys = {QStringLiteral("path"),   QStringLiteral("x"),
                                      QStringLiteral("xLabel"), QStringLiteral("dataSet"),
                                      QStringLiteral("name"),   QStringLiteral("value")};

// Escapes the separators inside a value, so "a&b" is written as "a%26b" and the parser can split
// on plain characters. The result is pure ASCII, so Latin-1 loses nothing.
QString encode(const QString& s) {
    return QString::fromLatin1(QUrl::toPercentEncoding(s));
}

QString decode(const QString& s) {
    return QUrl::fromPercentEncoding(s.toLatin1());
}

// 17 significant digits bring a finite double back unchanged; field shows 15 instead.
QString number(double v) {
    return QString::number(v, 'g', 17);
}

QString field(const HotSpot& h, int i) {
    switch (i) {
        case 0:
            return h.path;
        case 1:
            return numberText(h.x, 15);
        case 2:
            return h.xLabel;
        case 3:
            return QString::number(h.dataSet);
        case 4:
            return h.name;
        case 5:
            return numberText(h.value, 15);
        default:
            return {};
    }
}

}  // namespace

QString imageMapText(const std::vector<HotSpot>& spots) {
    QString out;
    for (const HotSpot& h : spots) {
        // QRect's right and bottom are the last pixels inside: a 30 by 40 area at (10, 20) is
        // written as 10,20,39,59, and the parser's two-point QRect restores the same size.
        out += QStringLiteral("rect:%1,%2,%3,%4;")
                   .arg(h.area.left())
                   .arg(h.area.top())
                   .arg(h.area.right())
                   .arg(h.area.bottom());
        const std::array<QString, 6> values = {
            h.path, number(h.x), h.xLabel, QString::number(h.dataSet), h.name, number(h.value)};
        for (int i = 0; i < 6; ++i) {
            out += (i ? QStringLiteral("&") : QString()) + encode(kKeys[i]) + QLatin1Char('=') +
                   encode(values[i]);
        }
        out += QLatin1Char('\n');
    }
    return out;
}

// A line with a malformed rectangle is skipped and the rest are still read. Unknown keys are
// ignored, a missing key leaves the HotSpot's default, and a number that does not parse becomes 0.
std::vector<HotSpot> parseImageMap(const QString& text) {
    std::vector<HotSpot> spots;
    for (const QString& line : text.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (!line.startsWith(QLatin1String("rect:"))) {
            continue;
        }
        const qsizetype semi = line.indexOf(QLatin1Char(';'));
        if (semi < 0) {
            continue;
        }
        const QStringList c = line.mid(5, semi - 5).split(QLatin1Char(','));
        if (c.size() != 4) {
            continue;
        }
        bool ok[4];
        const int l = c[0].toInt(&ok[0]);
        const int t = c[1].toInt(&ok[1]);
        const int r = c[2].toInt(&ok[2]);
        const int b = c[3].toInt(&ok[3]);
        if (!(ok[0] && ok[1] && ok[2] && ok[3])) {
            continue;
        }
        HotSpot h;
        h.area = QRect(QPoint(l, t), QPoint(r, b));
        for (const QString& pair : line.mid(semi + 1).split(QLatin1Char('&'))) {
            const qsizetype eq = pair.indexOf(QLatin1Char('='));
            if (eq < 0) {
                continue;
            }
            const QString key = decode(pair.left(eq));
            const QString value = decode(pair.mid(eq + 1));
            if (key == kKeys[0]) {
                h.path = value;
            } else if (key == kKeys[1]) {
                h.x = value.toDouble();
            } else if (key == kKeys[2]) {
                h.xLabel = value;
            } else if (key == kKeys[3]) {
                h.dataSet = value.toInt();
            } else if (key == kKeys[4]) {
                h.name = value;
            } else if (key == kKeys[5]) {
                h.value = value.toDouble();
            }
        }
        spots.push_back(std::move(h));
    }
    return spots;
}

// Returns the spot's place counted from 1, or 0 for none. Where areas overlap the first in the
// list wins, and a miss clears the earlier pick.
int ImageMapHandler::getHotSpot(int x, int y) {
    current_ = 0;
    for (std::size_t i = 0; i < spots_.size(); ++i) {
        if (spots_[i].area.contains(x, y)) {
            current_ = int(i) + 1;
            break;
        }
    }
    return current_;
}

// The range test guards the array access; getValue needs none, as field answers other indexes with
// an empty string.
QString ImageMapHandler::getKey(int i) const {
    return current() && i >= 0 && i < 6 ? kKeys[i] : QString();
}

QString ImageMapHandler::getValue(int i) const {
    return current() ? field(*current(), i) : QString();
}

}  // namespace lanewise::chartkit
