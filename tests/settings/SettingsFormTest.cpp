// The settings window's form: what its opening shows, what the units switch refills and what
// OK stores, without a window.
#include "settings/SetUpForm.h"

#include "platform/Text.h"

#include <gtest/gtest.h>

namespace lanewise::settings {
namespace {

// Row 0 is the empty name, so a stored stroke type is also its row number: type 3 selects row 3.
Window1State stateWithStrokes() {
    Window1State state;
    state.s = QStringList{"", "Free", "Fly", "Back", "Breast", "Drill"};
    return state;
}

TEST(SetUpFormTest, OpeningShowsTheMainWindowsValuesInTheUnitsInForce) {
    Window1State state = stateWithStrokes();
    state.Metric = false;
    // Weights are held in kilograms whatever the units. With Metric off, 70 times ptok (about
    // 2.2046) gives the 154.32 expected below, unrounded.
    state.mUser1m = 70;
    state.AgeUser2 = 35.5;
    // The form lists zones downwards: zones[0] is zone 5 and zones[4] is zone 1.
    state.Zone5User3 = 171;
    state.UserNumber = 2;
    state.U1Stroketype = 3;
    const SetUpForm form = formFrom(state);
    EXPECT_EQ(form.users[0].weight, "154.3235835294143");
    EXPECT_EQ(form.users[1].age, "35.5");
    EXPECT_EQ(form.users[2].zones[0], "171");
    EXPECT_EQ(form.users[0].zones, (std::array<QString, 5>{"200", "180", "160", "140", "120"}));
    // selectedUser counts from 1 and keeps 0 for no selection, while users is indexed from 0, so
    // user 2 is users[1].
    EXPECT_EQ(form.selectedUser, 2);
    EXPECT_EQ(form.users[0].strokeRow, 3);
    state.Metric = true;
    EXPECT_EQ(formFrom(state).users[0].weight, "70");
}

TEST(SetUpFormTest, UserNumbersOutsideTheRowsSelectNone) {
    for (const int number : {0, 4, -1}) {
        Window1State state = stateWithStrokes();
        state.UserNumber = number;
        EXPECT_EQ(formFrom(state).selectedUser, 0) << number;
    }
}

TEST(SetUpFormTest, StrokeTypesSelectTheirRowAndTheEmptyRowGivesWay) {
    // strokeRowFor yields row, and guardStrokeRow turns that into kept: the empty row 0 becomes 1,
    // while -1 passes through. With 6 rows the last valid type is 5, so 6 already gives -1.
    struct Case {
        int stored;
        int row;
        int kept;
    };
    const Case cases[] = {{0, 0, 1},   {1, 1, 1},    {3, 3, 3},   {5, 5, 5},
                          {6, -1, -1}, {-1, -1, -1}, {99, -1, -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(strokeRowFor(c.stored, 6), c.row) << c.stored;
        EXPECT_EQ(guardStrokeRow(strokeRowFor(c.stored, 6)), c.kept) << c.stored;
    }
    // Before the set table has filled the names there is no row to select.
    EXPECT_EQ(strokeRowFor(1, 0), -1);
}

// The texts come from the stored kilograms, not from the text on show, so switching back and forth
// adds up no conversion error.
TEST(SetUpFormTest, TheUnitsSwitchShowsTheStoredKilogramsInEitherUnit) {
    Window1State state;
    state.mUser1m = 65;
    state.mUser2m = 80;
    state.mUser3m = 0;
    state.Metric = false;
    EXPECT_EQ(weightTexts(state),
              (std::array<QString, 3>{"143.30047042017043", "176.36980974790205", "0"}));
    state.Metric = true;
    EXPECT_EQ(weightTexts(state), (std::array<QString, 3>{"65", "80", "0"}));
}

TEST(SetUpFormTest, OkStoresEveryFieldReadLeniently) {
    // The leading number counts and the rest is ignored; text without one gives 0. Units affect
    // only the weight: 143 is divided by ptok as a weight but stays 143 as an age or zone limit.
    struct Case {
        const char* text;
        bool metric;
        double kilograms;
        double number;
    };
    const Case cases[] = {
        {"143", false, 143 / Window1State::ptok, 143},
        {"65", true, 65, 65},
        {"72abc", true, 72, 72},
        {"", true, 0, 0},
        {"abc", false, 0, 0},
    };
    for (const Case& c : cases) {
        Window1State state = stateWithStrokes();
        state.Metric = c.metric;
        SetUpForm form = formFrom(state);
        form.users[0].weight = c.text;
        form.users[2].age = c.text;
        form.users[1].zones[4] = c.text;
        storeForm(form, state);
        EXPECT_DOUBLE_EQ(state.mUser1m, c.kilograms) << c.text;
        EXPECT_DOUBLE_EQ(state.AgeUser3, c.number) << c.text;
        EXPECT_DOUBLE_EQ(state.Zone1User2, c.number) << c.text;
    }
    // The table above divides by ptok itself and would agree with a wrong constant, so this result
    // is written out as a number.
    Window1State state;
    state.Metric = false;
    SetUpForm form = formFrom(state);
    form.users[0].weight = "143";
    storeForm(form, state);
    EXPECT_NEAR(state.mUser1m, 64.86370891, 1e-8);
}

TEST(SetUpFormTest, OkMakesTheChosenUserCurrentAndKeepsTheOthersOwnValues) {
    Window1State state = stateWithStrokes();
    // The test sets these on the state alone, so storeForm has to carry them from user 2's own
    // fields to the current user's.
    state.User2Email = "two@example.org";
    state.User2Password = "secret2";
    state.AutoExport2 = 1;
    SetUpForm form = formFrom(state);
    form.selectedUser = 2;
    form.users[1].name = "Bea";
    form.users[1].age = "41";
    form.users[1].zones = {"190", "171", "152", "133", "114"};
    form.users[1].strokeRow = 4;
    // User 3 is not the chosen one, so this edit must reach Zone5User3 without touching
    // Zone5UpperLimit.
    form.users[2].zones[0] = "222";
    const QString title = storeForm(form, state);
    EXPECT_EQ(title, "LanewisePro - Bea");
    EXPECT_EQ(state.UserNumber, 2);
    EXPECT_EQ(state.Zone5UpperLimit, 190);
    EXPECT_EQ(state.Zone1UpperLimit, 114);
    EXPECT_EQ(state.Age, 41);
    EXPECT_EQ(state.StrokeType, 4);
    EXPECT_EQ(state.UserEmail, "two@example.org");
    EXPECT_EQ(state.UserPassword, "secret2");
    EXPECT_EQ(state.AutoExport, 1);
    EXPECT_EQ(state.Zone5User3, 222);
    EXPECT_EQ(state.Zone5User1, 200);
}

TEST(SetUpFormTest, OkWithNoUserRowOrNoStrokeRowKeepsTheUserAndStoresMinusOne) {
    Window1State state = stateWithStrokes();
    state.UserNumber = 3;
    state.User3 = "";
    SetUpForm form = formFrom(state);
    // With 0 selected, UserNumber stays 3 and the title is built from user 3's empty name.
    form.selectedUser = 0;
    form.users[0].strokeRow = -1;
    EXPECT_EQ(storeForm(form, state), "LanewisePro - ");
    EXPECT_EQ(state.UserNumber, 3);
    EXPECT_EQ(state.U1Stroketype, -1);

    // No user has number 7: the title comes back empty and the current limit stays 200, yet user
    // 1's own fields are still stored.
    state.UserNumber = 7;
    form = formFrom(state);
    form.users[0].zones[0] = "150";
    EXPECT_EQ(storeForm(form, state), "");
    EXPECT_EQ(state.Zone5User1, 150);
    EXPECT_EQ(state.Zone5UpperLimit, 200);
}

}  // namespace
}  // namespace lanewise::settings
