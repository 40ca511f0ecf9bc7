// The heart-rate zones picture of each language: the zones' names and every other text keep
// clear of the test swim's curve, in the layout's boxes and in the pixels of the picture that
// ships, and step 2 names the log in the picture's own language.
#include "ZonesPicture.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QString>
#include <string>

namespace lanewise::helppictures {
namespace {

// What a text keeps from the curve's edge, in pixels of the picture.
constexpr double kClear = 4;

QPainterPath curveOf(const ZonesLayout& layout) {
    QPainterPath path;
    for (std::size_t i = 0; i < layout.curve.size(); ++i) {
        i == 0 ? path.moveTo(layout.curve[i]) : path.lineTo(layout.curve[i]);
    }
    return path;
}

// The area the curve's pen covers, widened by the room a text keeps from it.
QPainterPath curveReach(const ZonesLayout& layout) {
    QPainterPathStroker stroker;
    stroker.setWidth(layout.curveWidth + 2 * kClear);
    return stroker.createStroke(curveOf(layout));
}

std::vector<ZonesText> allTexts(const ZonesLayout& layout) {
    std::vector<ZonesText> texts = layout.texts;
    for (const ZonesBand& band : layout.bands) {
        texts.push_back(band.name);
    }
    return texts;
}

TEST(ZonesPicture, EveryTextStandsClearOfTheCurveAndEachNameBesideItsBand) {
    for (const ZonesLanguage& language : zonesLanguages()) {
        SCOPED_TRACE(language.code);
        const ZonesLayout layout = zonesLayout(language);
        ASSERT_EQ(layout.bands.size(), 5u);
        const QPainterPath reach = curveReach(layout);
        for (const ZonesText& text : allTexts(layout)) {
            EXPECT_FALSE(reach.intersects(text.ink)) << text.text.toStdString();
            EXPECT_TRUE(QRectF(QPointF(0, 0), QSizeF(layout.size)).contains(text.ink))
                << text.text.toStdString();
        }
        for (const ZonesBand& band : layout.bands) {
            EXPECT_TRUE(band.tab.contains(band.name.ink)) << band.name.text.toStdString();
            EXPECT_EQ(band.tab.top(), band.band.top());
            EXPECT_EQ(band.tab.bottom(), band.band.bottom());
        }
        EXPECT_TRUE(layout.texts.front().text.startsWith(language.heartRate));
        ASSERT_EQ(layout.stepBoxes.size(), 3u);
        EXPECT_TRUE(layout.texts.back().text.startsWith(QStringLiteral("3")));
        const ZonesText& second = layout.texts[layout.texts.size() - 2];
        EXPECT_TRUE(second.text.endsWith(language.log)) << second.text.toStdString();
    }
}

QImage shipped(const ZonesLanguage& language) {
    return QImage(QStringLiteral(LANEWISE_SOURCE_DIR "/resources/pictures/") + language.file);
}

// The curve's deep red: the bands' pale red, and black glyphs smoothed into it, hold far more
// green and blue beside their red.
bool curveRed(QRgb c) {
    return qRed(c) > 120 && 3 * qGreen(c) < qRed(c) && 3 * qBlue(c) < qRed(c);
}

TEST(ZonesPicture, TheShippedPicturesShowNoCurveUnderAText) {
    for (const ZonesLanguage& language : zonesLanguages()) {
        SCOPED_TRACE(language.code);
        const ZonesLayout layout = zonesLayout(language);
        const QImage image = shipped(language);
        ASSERT_EQ(image.size(), layout.size) << language.file.toStdString();
        for (const ZonesText& text : allTexts(layout)) {
            const QRect ink = text.ink.toAlignedRect();
            int red = 0;
            for (int y = ink.top(); y <= ink.bottom(); ++y) {
                for (int x = ink.left(); x <= ink.right(); ++x) {
                    red += curveRed(image.pixel(x, y)) ? 1 : 0;
                }
            }
            EXPECT_EQ(red, 0) << "\"" << text.text.toStdString() << "\"";
        }
    }
}

TEST(ZonesPicture, EachLanguagesPictureShowsItsOwnWords) {
    const std::vector<ZonesLanguage>& languages = zonesLanguages();
    ASSERT_EQ(languages.size(), 4u);
    const QRect step2 = zonesLayout(languages.front()).stepBoxes[1].toAlignedRect();
    const QRect heading = zonesLayout(languages.front()).texts.front().box.toAlignedRect();
    for (std::size_t i = 0; i < languages.size(); ++i) {
        for (std::size_t j = i + 1; j < languages.size(); ++j) {
            SCOPED_TRACE(std::string(languages[i].code) + " and " + languages[j].code);
            EXPECT_NE(languages[i].file, languages[j].file);
            EXPECT_NE(shipped(languages[i]).copy(step2), shipped(languages[j]).copy(step2));
            if (languages[i].heartRate != languages[j].heartRate) {
                EXPECT_NE(shipped(languages[i]).copy(heading), shipped(languages[j]).copy(heading));
            }
        }
    }
}

}  // namespace
}  // namespace lanewise::helppictures
