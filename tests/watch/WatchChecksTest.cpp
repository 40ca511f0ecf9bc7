// The set-up form's rules: the six checks at their bounds, the vibration laps and distance,
// the two weights and the contrast's two forms.
#include "support/BuiltLanguage.h"

#include "app/TextIds.h"
#include "watch/WatchChecks.h"

#include <gtest/gtest.h>

#include <limits>

using namespace lanewise;
using namespace lanewise::watch;

namespace {

// Entered values go through checkField or changeLaps, which return a corrected value with a
// verdict or a note. noteCheck and noteLaps carry that result into the flags of AppState, while
// checkMessage and lapsMessage turn it into text. The weight and contrast functions are plain
// conversions between two forms of one setting. Tests that compare texts first create an
// ActiveLanguage, and the others need no language.
constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// On a Pass the expected value is the entered one; otherwise it is the bound that was crossed.
struct CheckCase {
    WatchField field;
    int entered;
    Checked expected;
};

TEST(WatchChecks, EachCheckKeepsItsRangeAndGivesTheNearerBound) {
    // Each bound stands beside its first value outside: 255 passes for the pool, 256 comes back as
    // 255 and Above. LCD is checked as a step from 0 to 7, not as the stored multiple of 1024.
    // UserNo runs from 1 to 3, while Users is indexed from 0.
    const CheckCase cases[] = {
        {WatchField::PoolLength, 17, {18, Verdict::Below}},
        {WatchField::PoolLength, 18, {18, Verdict::Pass}},
        {WatchField::PoolLength, 255, {255, Verdict::Pass}},
        {WatchField::PoolLength, 256, {255, Verdict::Above}},
        {WatchField::PoolLength, 0, {18, Verdict::Below}},
        {WatchField::PoolLength, -40, {18, Verdict::Below}},
        {WatchField::PoolLength, kMax, {255, Verdict::Above}},
        {WatchField::Age, 4, {5, Verdict::Below}},
        {WatchField::Age, -1, {5, Verdict::Below}},
        {WatchField::Age, 5, {5, Verdict::Pass}},
        {WatchField::Age, 105, {105, Verdict::Pass}},
        {WatchField::Age, 106, {105, Verdict::Above}},
        {WatchField::Weightkg, 18, {19, Verdict::Below}},
        {WatchField::Weightkg, 19, {19, Verdict::Pass}},
        {WatchField::Weightkg, 190, {190, Verdict::Pass}},
        {WatchField::Weightkg, 191, {190, Verdict::Above}},
        {WatchField::Weightlbs, 41, {42, Verdict::Below}},
        {WatchField::Weightlbs, 42, {42, Verdict::Pass}},
        {WatchField::Weightlbs, 419, {419, Verdict::Pass}},
        {WatchField::Weightlbs, 420, {419, Verdict::Above}},
        {WatchField::LCD, -1, {0, Verdict::Below}},
        {WatchField::LCD, 0, {0, Verdict::Pass}},
        {WatchField::LCD, 7, {7, Verdict::Pass}},
        {WatchField::LCD, 8, {7, Verdict::Above}},
        {WatchField::UserNo, 0, {1, Verdict::Below}},
        {WatchField::UserNo, 1, {1, Verdict::Pass}},
        {WatchField::UserNo, 3, {3, Verdict::Pass}},
        {WatchField::UserNo, 4, {3, Verdict::Above}},
        {WatchField::UserNo, kMin, {1, Verdict::Below}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(checkField(c.field, c.entered), c.expected)
            << "field " << static_cast<int>(c.field) << " value " << c.entered;
    }
    // The named checks are the same checks.
    EXPECT_EQ(checkAge(106), (Checked{105, Verdict::Above}));
    EXPECT_EQ(checkPoolLength(17), (Checked{18, Verdict::Below}));
    EXPECT_EQ(checkWeightkg(191), (Checked{190, Verdict::Above}));
    EXPECT_EQ(checkWeightlbs(41), (Checked{42, Verdict::Below}));
    EXPECT_EQ(checkLCD(8), (Checked{7, Verdict::Above}));
    EXPECT_EQ(checkUserNo(0), (Checked{1, Verdict::Below}));
}

// isCorrect tells only about the latest check, while inValidVal stays set once a check has failed.
// Code asking whether any field failed has to read inValidVal.
TEST(WatchChecks, APassAfterAFailureLeavesTheFormMarked) {
    AppState app;
    noteCheck(app, checkAge(3));
    EXPECT_FALSE(app.isCorrect);
    EXPECT_TRUE(app.inValidVal);
    noteCheck(app, checkPoolLength(25));
    EXPECT_TRUE(app.isCorrect);
    EXPECT_TRUE(app.inValidVal);
}

TEST(WatchChecks, AFailureMessageJoinsItsThreeTexts) {
    const lanewise::testing::ActiveLanguage english;
    // The test stops here if the language did not load, since comparing texts would then prove
    // little.
    ASSERT_TRUE(english.loaded());
    const auto joined = [](TextId a, TextId b, TextId c) {
        return languageText(a) + "\n" + languageText(b) + "\n" + languageText(c);
    };
    EXPECT_EQ(checkMessage(WatchField::PoolLength, Verdict::Below),
              joined(texts::WatchPoolHead, texts::WatchPoolBelow, texts::WatchPoolAdvice));
    EXPECT_EQ(checkMessage(WatchField::Age, Verdict::Above),
              joined(texts::WatchAgeHead, texts::WatchAgeAbove, texts::WatchAgeAdvice));
    // The pound check says the same on both sides of its range.
    EXPECT_EQ(checkMessage(WatchField::Weightlbs, Verdict::Above),
              checkMessage(WatchField::Weightlbs, Verdict::Below));
    EXPECT_NE(checkMessage(WatchField::Weightkg, Verdict::Above),
              checkMessage(WatchField::Weightkg, Verdict::Below));
    EXPECT_TRUE(checkMessage(WatchField::Age, Verdict::Pass).isEmpty());
    // Two empty texts would compare equal, so one of the parts is shown to hold words.
    EXPECT_FALSE(languageText(texts::WatchPoolBelow).isEmpty());
}

TEST(WatchChecks, ChangeDistanceIsLapsTimesPoolLength) {
    EXPECT_EQ(changeDistance(4, 25), 100);
    EXPECT_EQ(changeDistance(0, 25), 0);
    // The product is 3000000000, above the int maximum of 2147483647.
    EXPECT_EQ(changeDistance(3000000, 1000), kMax);  // saturates instead of wrapping
}

// Names the two flags changeLaps takes: Laps sets the first, Distance the second, and Time
// neither.
enum class Mode { Laps, Distance, Time };

struct LapsCase {
    Mode mode;
    int distance, laps, pool;
    VibrationLaps expected;
};

// Two laps are the least allowed. Fewer entered laps give two laps and TooFewLaps whatever the
// distance, as with 90 m and 1 lap. In Laps mode the laps stand and the distance follows;
// otherwise the laps come from distance divided by pool length. BothChanged appears when neither
// entered value survives: 1000 m and 4 laps in a 33 pool become 990 and 30. If only one moves, the
// note is None. Below ten lengths only the first decimal counts, so 4.55 gives 4 where ordinary
// rounding gives 5, yet 12.55 gives 13.
TEST(WatchChecks, ChangeLapsKeepsDistanceAndLapsInStepWithThePool) {
    using N = LapsNote;
    const LapsCase cases[] = {
        {Mode::Distance, 100, 4, 25, {100, 4, N::None}},
        {Mode::Distance, 150, 4, 25, {150, 6, N::None}},  // the distance stands
        {Mode::Distance, 112, 4, 25, {100, 4, N::None}},  // 4.48: only the distance moves
        {Mode::Distance, 1000, 4, 33, {990, 30, N::BothChanged}},
        {Mode::Distance, 2510, 4, 25, {2500, 100, N::BothChanged}},  // no rounding from 100 on
        {Mode::Distance, 90, 1, 25, {50, 2, N::TooFewLaps}},
        {Mode::Laps, 300, 0, 25, {50, 2, N::TooFewLaps}},
        {Mode::Time, 100, -3, 25, {50, 2, N::TooFewLaps}},
        {Mode::Distance, 30, 4, 25, {100, 4, N::None}},  // one length: the laps stand
        {Mode::Laps, 130, 6, 25, {150, 6, N::None}},
        {Mode::Time, 130, 6, 25, {125, 5, N::BothChanged}},
        {Mode::Distance, 30, 3, 25, {75, 3, N::None}},
        // Rounding up above .5 below ten lengths, above .50 from ten to 99.
        {Mode::Distance, 91, 4, 20, {80, 4, N::None}},             // 4.55
        {Mode::Distance, 95, 4, 20, {100, 5, N::BothChanged}},     // 4.75
        {Mode::Distance, 110, 5, 20, {100, 5, N::None}},           // 5.5
        {Mode::Distance, 250, 12, 20, {240, 12, N::None}},         // 12.50
        {Mode::Distance, 251, 12, 20, {260, 13, N::BothChanged}},  // 12.55
        {Mode::Distance, 192, 5, 20, {200, 10, N::BothChanged}},   // 9.6 gives 9, then 10
    };
    for (const auto& c : cases) {
        const auto r =
            changeLaps(c.distance, c.laps, c.pool, c.mode == Mode::Laps, c.mode == Mode::Distance);
        EXPECT_EQ(r, c.expected) << c.distance << ", " << c.laps << ", " << c.pool << " gave "
                                 << r.distance << ", " << r.laps << ", "
                                 << static_cast<int>(r.note);
    }
}

// A pool length of 0 would divide by zero, and kMin divided by -1 does not fit an int. The exact
// result is left open: only the two-lap minimum and a distance that matches the laps are required.
TEST(WatchChecks, ChangeLapsWithoutAPoolLengthStaysDefined) {
    for (const auto& [distance, pool] : {std::pair{100, 0}, std::pair{0, 0}, std::pair{kMin, -1}}) {
        const auto r = changeLaps(distance, 4, pool, false, true);
        EXPECT_EQ(r.distance, changeDistance(r.laps, pool));
        EXPECT_GE(r.laps, 2);
    }
}

TEST(WatchChecks, ALapsNoteStopsThePressAndHasItsMessage) {
    const lanewise::testing::ActiveLanguage english;
    AppState app;
    noteLaps(app, {100, 4, LapsNote::None});
    EXPECT_FALSE(app.inValidVal);
    EXPECT_TRUE(lapsMessage(LapsNote::None).isEmpty());
    noteLaps(app, {50, 2, LapsNote::TooFewLaps});
    EXPECT_TRUE(app.inValidVal);
    EXPECT_EQ(lapsMessage(LapsNote::TooFewLaps), languageText(texts::WatchLapsTooFew));
    // This message is compared with its English words instead of a text id, so it depends on the
    // language object above.
    EXPECT_EQ(lapsMessage(LapsNote::BothChanged),
              QStringLiteral("The values of laps and distance have been changed"));
}

// Units picks the leading weight: false converts kilograms to pounds, true pounds to kilograms.
// One overload takes the record, the other the state and an index from 0.
TEST(WatchChecks, TheWeightOfTheUsersUnitsGivesTheOther) {
    AppState app;
    defaultValues(app);
    // A reference into app, so what convertUnits(app, 1) writes can be read through u.
    auto& u = app.Users[1];
    u.Weightkg = 80;
    convertUnits(app, 1);
    EXPECT_EQ(u.Weightlbs, 176);  // 176.3696
    u.Weightkg = 70;
    convertUnits(u);
    EXPECT_EQ(u.Weightlbs, 154);

    // A pound page: 10 lb is held to 42 lb, which is 19 kg.
    u.Units = true;
    // The check comes before the conversion, so the kilograms are worked out from the 42 lb that
    // are kept, not from the 10 entered.
    u.Weightlbs = checkWeightlbs(10).value;
    convertUnits(app, 1);
    EXPECT_EQ(u.Weightlbs, 42);
    EXPECT_EQ(u.Weightkg, 19);
    u.Weightlbs = 100;
    convertUnits(u);
    EXPECT_EQ(u.Weightkg, 45);

    // The two ranges are the same weights.
    EXPECT_EQ(poundsOf(19), 42);
    // Results are rounded, not cut off: 190 kg is about 418.9 lb and gives 419. With plain
    // truncation the ends of the two ranges would not meet.
    EXPECT_EQ(poundsOf(190), 419);
    EXPECT_EQ(kilogramsOf(42), 19);
    EXPECT_EQ(kilogramsOf(419), 190);
    // More than twice kMax does not fit an int, so the result is held at kMax.
    EXPECT_EQ(poundsOf(kMax), kMax);

    // The alarm page's index names no user.
    const auto before = app.Users;
    // The new weight makes a wrong conversion visible: if either index reached user 0, the pounds
    // would go from 143 to 198.
    app.Users[0].Weightkg = 90;
    convertUnits(app, 3);
    convertUnits(app, -1);
    EXPECT_EQ(app.Users[0].Weightlbs, before[0].Weightlbs);
}

TEST(WatchChecks, TheContrastShowsAsItsStepAndGoesBackTimes1024) {
    // From 1024 up the word is divided by 1024 and the remainder dropped, so 3000 gives 2. The
    // smaller values here come back unchanged, as 512 does.
    const std::pair<int, int> shown[] = {{1024, 1}, {2048, 2},  {3072, 3}, {7168, 7},
                                         {3000, 2}, {512, 512}, {3, 3},    {0, 0}};
    for (const auto& [lcd, step] : shown) {
        EXPECT_EQ(contrastStep(lcd), step) << lcd;
    }
    EXPECT_EQ(contrastWord(3), 3072);
    // checkLCD has to stand between the two conversions: it holds 512 to 7, and 7 times 1024 is
    // 7168. Without it the word would be 524288.
    EXPECT_EQ(contrastWord(checkLCD(contrastStep(512)).value), 7168);  // 512 is no step
    // The first call gives 3, which is below 1024, so the second leaves it alone.
    EXPECT_EQ(contrastStep(contrastStep(3072)), 3);  // shown twice without a read-back
}

}  // namespace
