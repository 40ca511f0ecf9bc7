// The help windows' figures: a picture across a width, the scroll range and the wheel; and
// the maker's page addresses.
#include "app/userfile/PasswordKey.h"
#include "settings/HelpAddresses.h"
#include "settings/PictureScale.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace lanewise::settings {
namespace {

// Checks the scaling, scrolling and address functions by value, without opening a window. A
// picture is scaled to the canvas's width, the height that then overhangs sets the scroll range,
// and the wheel moves within that range. The address test stores a setting, reads it through the
// page functions and removes it again.
TEST(PictureScaleTest, APictureSpansTheWidthAtItsProportions) {
    struct Case {
        QSize picture;
        int width;
        QSize drawn;
    };
    // The height follows the width: 333 x 526 / 1000 is 175.158, drawn as 175. A picture narrower
    // than the width is enlarged, 263 x 100 to 526 x 200.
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
    // A default QSize is -1 by -1, so a negative side must give no size just as a zero does.
    EXPECT_EQ(scaledPictureSize(QSize(), 526), std::nullopt);
}

TEST(PictureScaleTest, TheScrollRangeReachesThePicturesFootAndTheWheelStaysInIt) {
    struct Range {
        QSize picture;
        QSize canvas;
        int maximum;
    };
    // A unit is 5 px and a part counts as a whole one: at width 503 the picture is 704 high, 274
    // px more than the canvas, and 274 / 5 = 54.8 gives 55.
    const Range ranges[] = {
        {{1000, 1400}, {500, 430}, 54},  // 270 px below the canvas
        {{1000, 1400}, {503, 430}, 55},  // 274 px: the last unit a part
        {{1000, 1400}, {860, 844}, 72},
        {{1000, 1400}, {860, 430}, 155},
        {{1000, 400}, {500, 430}, 0},  // shorter than the canvas
        {{1000, 860}, {500, 430}, 0},  // exactly its height
        {{}, {500, 430}, 0},
        {{1000, 1400}, {0, 430}, 0},
    };
    for (const Range& r : ranges) {
        EXPECT_EQ(scrollMaximum(r.picture, r.canvas), r.maximum)
            << r.picture.height() << " on " << r.canvas.width() << "x" << r.canvas.height();
    }
    struct Case {
        int value;
        int steps;
        int maximum;
        int next;
    };
    // A wheel step is 8 units, held between 0 and the maximum: 96 + 8 stops at 100. With 1 << 30
    // steps the product is 2^33, past a 32-bit int, and the result must still be the maximum.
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
        // The end of the block destroys the QSettings object, which writes the value out before
        // the address is read.
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.setValue(kMakerAddressName, "https://maker.example.net/");
    }
    // The stored address ends in a slash, and the page is joined to it with one slash, not two.
    EXPECT_EQ(helpPageUrl(HelpPage::Contact), QUrl("https://maker.example.net/contact-us/"));
    {
        QSettings settings(programSettingsPath(), QSettings::IniFormat);
        settings.remove(kMakerAddressName);
    }
    EXPECT_EQ(helpPageText(HelpPage::Downloads), "https://lanewise.example/downloads/");
}

}  // namespace
}  // namespace lanewise::settings
