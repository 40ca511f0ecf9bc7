// The help windows' figures: a picture across a width, the scroll range and the wheel; and
// the maker's page addresses.
#include "app/userfile/PasswordKey.h"
#include "settings/HelpAddresses.h"
#include "settings/PictureScale.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace lanewise::settings {
namespace {

TEST(PictureScaleTest, APictureSpansTheWidthAtItsProportions) {
    struct Case {
        QSize picture;
        int width;
        QSize drawn;
    };
    const Case cases[] = {
        {{1000, 333}, 526, {526, 175}},  {{526, 800}, 526, {526, 800}},
        {{1052, 600}, 526, {526, 300}},  {{263, 100}, 526, {526, 200}},
        {{500, 1200}, 860, {860, 2064}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scaledPictureSize(c.picture, c.width), c.drawn) << c.picture.width();
    }
    EXPECT_EQ(scaledPictureSize({0, 100}, 526), std::nullopt);
    EXPECT_EQ(scaledPictureSize({100, 0}, 526), std::nullopt);
    EXPECT_EQ(scaledPictureSize({100, 100}, 0), std::nullopt);
    EXPECT_EQ(scaledPictureSize(QSize(), 526), std::nullopt);
}

TEST(PictureScaleTest, TheScrollRangeFollowsTheCanvasWidthAndTheWheelStaysInIt) {
    EXPECT_EQ(scrollMaximum(500), 100);
    EXPECT_EQ(scrollMaximum(503), 100);
    EXPECT_EQ(scrollMaximum(860), 172);
    EXPECT_EQ(scrollMaximum(0), 0);
    struct Case {
        int value;
        int steps;
        int maximum;
        int next;
    };
    const Case cases[] = {{0, 1, 100, 8},     {0, -1, 100, 0},   {96, 1, 100, 100},
                          {100, 1, 100, 100}, {50, -2, 100, 34}, {10, 1 << 30, 172, 172}};
    for (const Case& c : cases) {
        EXPECT_EQ(wheelScrollValue(c.value, c.steps, c.maximum), c.next)
            << c.value << " " << c.steps;
    }
}

TEST(HelpAddressesTest, PagesLieUnderTheMakersAddressWhichIsASetting) {
    EXPECT_EQ(helpPageText(HelpPage::Downloads), "https://lanewise.example/downloads/");
    EXPECT_EQ(helpPageText(HelpPage::Contact), "https://lanewise.example/contact-us/");
    EXPECT_EQ(helpPageText(HelpPage::BatteryReplacement),
              "https://lanewise.example/battery-replacement/");
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.setValue(kMakerAddressName, "https://maker.example.net/");
    }
    EXPECT_EQ(helpPageUrl(HelpPage::Contact), QUrl("https://maker.example.net/contact-us/"));
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.remove(kMakerAddressName);
    }
    EXPECT_EQ(helpPageText(HelpPage::Downloads), "https://lanewise.example/downloads/");
}

}  // namespace
}  // namespace lanewise::settings
