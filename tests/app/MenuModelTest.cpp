// The menu bar as data: its items, their design-time captions and enabling.
#include "app/MenuModel.h"

#include <gtest/gtest.h>

namespace lanewise {
namespace {

// Each test builds a fresh MenuModel and reads it as named nodes: top-level menus in order, single
// nodes through find, and leaves through forEachItem. The last test also changes the model and
// counts its two signals, one for changed items and one for menus added or removed.
TEST(MenuModel, TheMenuBarHasItsSixMenusInOrder) {
    MenuModel model;
    QStringList titles;
    for (const auto& menu : model.menus()) {
        titles << menu.name;
    }
    EXPECT_EQ(titles,
              (QStringList{"FileMenu", "UploadMenu", "ReportMenu", "SetUpMenu", "Clubs", "Help"}));
}

TEST(MenuModel, ItemsCarryTheirDesignTimeCaptionsAndEnabling) {
    MenuModel model;
    struct Case {
        const char* name;
        const char* caption;
        bool enabled;
    };
    // Menus and items stand side by side because find reaches both by name. "UploadMenu" and
    // "Upload" share a caption, so only the name tells them apart.
    const Case cases[] = {
        {"FileMenu", "&File", true},
        {"Import", "Import Data", true},
        {"Export", "Export Data", true},
        {"ExportDataToFile", "To File", true},
        {"ExportDataTotcx", "To .tcx", true},
        {"ToTcxSelectedLog", "Selected Log", true},
        {"ToTcxAllnew", "", false},
        {"ExportDataLogtoLapcloud", "Export Log to lapcloud", true},
        {"ExportDataAlltoLapcloud", "", false},
        {"NewSess", "New Session", true},
        {"FileQuit", "&Quit", true},
        {"UploadMenu", "Upload", true},
        {"Upload", "Upload", true},
        {"HelpHeartRate", "HR and Live", true},
        {"UpdateWatch", "Firmware Update", true},
        {"HelpQuickStart", "Help", true},
        {"Info", "About", true},
    };
    for (const auto& c : cases) {
        const MenuNode* node = model.find(c.name);
        // Stops the test at an unknown name, before the null node is read.
        ASSERT_NE(node, nullptr) << c.name;
        EXPECT_EQ(node->caption, c.caption) << c.name;
        EXPECT_EQ(node->enabled, c.enabled) << c.name;
    }
    EXPECT_EQ(model.find("FileQuit")->role, MenuRole::Quit);
    EXPECT_EQ(model.find("FileQuit")->shortcut, "Ctrl+Q");
    // The table does not name every item, so the count catches one added or lost without a row
    // there.
    int leaves = 0;
    model.forEachItem([&leaves](const MenuNode&) { ++leaves; });
    EXPECT_EQ(leaves, 20);
}

TEST(MenuModel, ChangesAreAnnouncedAndMenusReplacedByName) {
    MenuModel model;
    int items = 0;
    int structure = 0;
    QObject::connect(&model, &MenuModel::itemChanged, [&items] { ++items; });
    QObject::connect(&model, &MenuModel::structureChanged, [&structure] { ++structure; });
    EXPECT_TRUE(model.setCaption("Upload", "Hochladen"));
    EXPECT_TRUE(model.setCaption("Upload", "Hochladen"));  // unchanged: no signal
    EXPECT_TRUE(model.setEnabled("Export", false));
    EXPECT_FALSE(model.setCaption("NoSuchItem", "x"));
    // Two of the four calls announce a change: the first caption and the disabling of "Export".
    // The repeated caption returns true but is silent, and the unknown name returns false.
    EXPECT_EQ(items, 2);
    // The menu keeps its caption although the item "Upload" was renamed: names are matched whole.
    EXPECT_EQ(model.find("UploadMenu")->caption, "Upload");

    MenuNode languages;
    languages.name = "LanguagesMenu";
    model.appendMenu(languages);
    EXPECT_EQ(model.menus().back().name, "LanguagesMenu");
    EXPECT_TRUE(model.removeMenu("LanguagesMenu"));
    EXPECT_FALSE(model.removeMenu("LanguagesMenu"));
    EXPECT_EQ(model.menus().size(), 6u);
    // One signal for the append and one for the first removal; the second removal finds nothing
    // and stays silent.
    EXPECT_EQ(structure, 2);
}

}  // namespace
}  // namespace lanewise
