// Which of a day's logs each swim-type filter choice counts, and the row form it gives them.
#include "logtext/LogFilter.h"
#include "support/BuiltLanguage.h"
#include "support/LogFixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace lanewise {
namespace {

using logfilter::Key;
using logfilter::RowForm;
using testing::makeLog;

// The order matters: position k in this list is item k, and the key is chosen by position rather
// than by wording. The list is passed explicitly to the two-argument keyFromText, so those cases
// do not depend on the active language.
const QStringList kItems = {"Swims",  "Swims no HR",  "Swims HR",
                            "Chrono", "Chrono no HR", "Chrono HR"};

// The text is compared without regard to letter case, first with "All" and then with the items
// from the front. In the "Same" row the match is at index 1, so the result is
// SwimsWithoutHeartRate, the key of item 1, whatever the caption says.
TEST(SwimTypeFilterText, SelectsAllThenTheFirstEqualItem) {
    struct Case {
        QString text;
        QStringList items;
        // Empty when the text matches nothing. That differs from Key::All: an unknown text must
        // not widen the selection to the whole day.
        std::optional<Key> key;
    };
    const std::vector<Case> cases = {
        {"All", kItems, Key::All},
        {"aLL", kItems, Key::All},
        {"Swims", kItems, Key::PoolSwims},
        {"swims no hr", kItems, Key::SwimsWithoutHeartRate},
        {"Swims HR", kItems, Key::HeartRateSwims},
        {"Chrono", kItems, Key::Stopwatch},
        {"Chrono no HR", kItems, Key::StopwatchWithoutHeartRate},
        {"Chrono HR", kItems, Key::HeartRateStopwatch},
        {"Something else", kItems, std::nullopt},
        // Two equal captions: the first one's filter wins.
        {"Same", {"A", "Same", "Same", "B", "C", "D"}, Key::SwimsWithoutHeartRate},
        // A caption equal to "All" can never be reached.
        {"All", {"All", "B", "C", "D", "E", "F"}, Key::All},
        // A table without the captions: an empty filter text selects nothing.
        {"", {"", "", "", "", "", ""}, std::nullopt},
        {"", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logfilter::keyFromText(c.text, c.items), c.key) << c.text.toStdString();
    }
}

// The menu's first row in the chosen language selects every log, and so does "All" itself.
TEST(SwimTypeFilterText, AllInTheChosenLanguageSelectsEveryLog) {
    for (const testing::Language language :
         {testing::Language::English, testing::Language::Deutsch, testing::Language::Francais,
          testing::Language::Espanol}) {
        // The one-argument keyFromText, menuTexts and itemText take no table and answer in the
        // active language, so this object has to live until the end of the loop body.
        const testing::ActiveLanguage active(language);
        // ASSERT leaves the test here, since captions read without a loaded language would prove
        // nothing.
        ASSERT_TRUE(active.loaded());
        // value(0) gives an empty string for an empty list, where operator[] would be out of
        // range; the next check then reports it.
        const QString all = logfilter::menuTexts().value(0);
        EXPECT_FALSE(all.isEmpty());
        EXPECT_EQ(logfilter::keyFromText(all), Key::All) << all.toStdString();
        EXPECT_EQ(logfilter::keyFromText(QStringLiteral("All")), Key::All);
        // Item numbers leave out the row for all logs: menu row 0 is the "All" caption, while item
        // 0 is already the pool swims.
        EXPECT_EQ(logfilter::keyFromText(logfilter::itemText(0)), Key::PoolSwims);
    }
    // The loop only feeds the menu's own text back in, so it would pass even if each language said
    // "All". A fixed German caption shows that the text really changes with the language.
    const testing::ActiveLanguage german(testing::Language::Deutsch);
    EXPECT_EQ(logfilter::menuTexts().value(0), QStringLiteral("Alle"));
}

TEST(SwimTypeFilterText, ItemsAndKeysCorrespond) {
    for (int k = 0; k < logfilter::kItemCount; ++k) {
        const auto key = logfilter::keyOfItem(k);
        // Must stop the test on failure, because the next line dereferences the optional.
        ASSERT_TRUE(key);
        EXPECT_EQ(logfilter::itemIndex(*key), k);
        EXPECT_EQ(logfilter::keyFromText(kItems[k], kItems), key);
    }
    // Key::All has no item, and its index -1 does not lead back to it: keyOfItem rejects -1 just
    // as it rejects 6, the first number past the end.
    EXPECT_EQ(logfilter::itemIndex(Key::All), -1);
    EXPECT_FALSE(logfilter::keyOfItem(6));
    EXPECT_FALSE(logfilter::keyOfItem(-1));
}

// The days below come from the selection cases: each row asks for the counted log number
// logselected under a key and expects its index in the day, or none.
struct ShownCase {
    const char* name;
    std::vector<Log> day;
    Key key;
    // Zero-based, and counts only the logs that the key lets through for the user.
    int logselected;
    // Position in the whole day, skipped logs included. In mixedSwimDay under Key::All the counted
    // logs sit at 1, 3 and 4, so number 1 gives index 3.
    std::optional<int> index;
};

// Pool swims are at 1 and 4: number 1 has to step over the Chrono at 3, and number 2 finds
// nothing.
std::vector<Log> mixedSwimDay() {
    // Swim of user 2, Swim, deleted Swim, Chrono, SwimHR (all user 1 but the first).
    return {
        makeLog({.user = 2, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
        makeLog(
            {.user = 1, .type = "Swim", .edited = "Deleted", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1, .type = "Chrono", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1, .type = "SwimHR", .sets = {{.duration = "00:01:00"}}})};
}

// The two heart rate filters overlap here. Without heart rate counts 2 and 4, judged by samples;
// heart rate swims counts 3 and 4, judged by kind alone, so log 4 is in both. The 30 samples are
// all zero, so it is their presence that counts, not their values.
std::vector<Log> heartRateSwimDay() {
    // Swim of user 2, deleted Swim, Swim without samples, SwimHR with samples, SwimHR without.
    return {
        makeLog({.user = 2, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
        makeLog(
            {.user = 1, .type = "Swim", .edited = "Deleted", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1,
                 .type = "SwimHR",
                 .sets = {{.duration = "00:01:00", .samples = std::vector<int>(30)}}}),
        makeLog({.user = 1, .type = "SwimHR", .sets = {{.duration = "00:01:00"}}})};
}

// Stopwatch counts 2 to 5, without heart rate 2 and 3, with heart rate only 4. Log 5 is a Chrono
// with samples, so it appears under Stopwatch alone. Log 3 also shows that the status "Edited"
// does not exclude a log as "Deleted" does.
std::vector<Log> stopwatchDay() {
    // Chrono of user 2, deleted Chrono, Chrono, HRChrono without samples in set 1 but in set 2,
    // HRChrono with samples, Chrono whose set 1 has samples.
    Log hrLater = makeLog({.user = 1,
                           .type = "HRChrono",
                           .edited = "Edited",
                           .sets = {{.duration = "00:01:00"}, {.duration = "00:01:00"}}});
    // Sets are numbered from 1, so this is the second set. It has to be filled before the return
    // statement copies the log into the day.
    hrLater.set(2)->HeartRate.resize(40);
    return {
        makeLog({.user = 2, .type = "Chrono", .sets = {{.duration = "00:01:00"}}}),
        makeLog(
            {.user = 1, .type = "Chrono", .edited = "Deleted", .sets = {{.duration = "00:01:00"}}}),
        makeLog({.user = 1, .type = "Chrono", .sets = {{.duration = "00:01:00"}}}),
        hrLater,
        makeLog({.user = 1,
                 .type = "HRChrono",
                 .sets = {{.duration = "00:01:00", .samples = std::vector<int>(12)}}}),
        makeLog({.user = 1,
                 .type = "Chrono",
                 .sets = {{.duration = "00:01:00", .samples = std::vector<int>(5)}}})};
}

// Asking for set 1 must cope with its absence. Both swims then count as without heart rate, as do
// both stopwatch logs, while the SwimHR at 1 still counts as a heart rate swim by its kind.
std::vector<Log> setlessDay() {
    // Logs without any set: no set 1, so no samples in it.
    return {makeLog({.user = 1, .type = "Swim", .sets = {}}),
            makeLog({.user = 1, .type = "SwimHR", .sets = {}}),
            makeLog({.user = 1, .type = "Chrono", .sets = {}}),
            makeLog({.user = 1, .type = "HRChrono", .sets = {}})};
}

TEST(SwimTypeFilterRules, CountTheSameLogsAsTheLogList) {
    const std::vector<ShownCase> cases = {
        {"all: other user first",
         {makeLog({.user = 2, .type = "Swim", .sets = {{.duration = "00:01:00"}}}),
          makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}})},
         Key::All,
         0,
         1},
        {"all: deleted first",
         {makeLog(
              {.user = 1, .type = "Swim", .edited = "Deleted", .sets = {{.duration = "00:01:00"}}}),
          makeLog({.user = 1, .type = "Swim", .sets = {{.duration = "00:01:00"}}})},
         Key::All,
         0,
         1},
        {"all: any kind", mixedSwimDay(), Key::All, 1, 3},
        {"all: past the end", mixedSwimDay(), Key::All, 3, std::nullopt},
        {"all: negative", mixedSwimDay(), Key::All, -1, std::nullopt},
        {"all: empty day", {}, Key::All, 0, std::nullopt},
        {"pool: first", mixedSwimDay(), Key::PoolSwims, 0, 1},
        {"pool: skips chrono", mixedSwimDay(), Key::PoolSwims, 1, 4},
        {"pool: none left", mixedSwimDay(), Key::PoolSwims, 2, std::nullopt},
        {"pool: open water counts",
         {makeLog({.user = 1,
                   .type = "Swim",
                   .pool = 1.0,
                   .sets = {{.duration = "00:01:00", .poolLength = 1.0}}})},
         Key::PoolSwims,
         0,
         0},
        {"no hr: first", heartRateSwimDay(), Key::SwimsWithoutHeartRate, 0, 2},
        {"no hr: swimhr without samples", heartRateSwimDay(), Key::SwimsWithoutHeartRate, 1, 4},
        {"hr swims: first", heartRateSwimDay(), Key::HeartRateSwims, 0, 3},
        {"hr swims: kind only", heartRateSwimDay(), Key::HeartRateSwims, 1, 4},
        {"stopwatch: no swims", heartRateSwimDay(), Key::Stopwatch, 0, std::nullopt},
        {"stopwatch: first", stopwatchDay(), Key::Stopwatch, 0, 2},
        {"stopwatch: all kinds", stopwatchDay(), Key::Stopwatch, 3, 5},
        {"chrono no hr: first", stopwatchDay(), Key::StopwatchWithoutHeartRate, 0, 2},
        {"chrono no hr: set 1 decides", stopwatchDay(), Key::StopwatchWithoutHeartRate, 1, 3},
        {"chrono no hr: samples exclude", stopwatchDay(), Key::StopwatchWithoutHeartRate, 2,
         std::nullopt},
        {"chrono hr: only hrchrono with samples", stopwatchDay(), Key::HeartRateStopwatch, 0, 4},
        {"chrono hr: chrono never", stopwatchDay(), Key::HeartRateStopwatch, 1, std::nullopt},
        {"no sets: swim counts without hr", setlessDay(), Key::SwimsWithoutHeartRate, 1, 1},
        {"no sets: chrono counts without hr", setlessDay(), Key::StopwatchWithoutHeartRate, 1, 3},
        {"no sets: never with hr", setlessDay(), Key::HeartRateStopwatch, 0, std::nullopt},
        {"no sets: hr swims by kind", setlessDay(), Key::HeartRateSwims, 0, 1},
    };
    for (const ShownCase& c : cases) {
        Day day;
        day.logentry = c.day;
        // The user asked for is 1, which makes the user 2 logs in the fixtures the foreign ones to
        // be skipped.
        EXPECT_EQ(logfilter::shownIndex(c.key, &day, 1, c.logselected), c.index) << c.name;
        // The log list's blocks are the same logs in the same order.
        const std::vector<int> listed = logfilter::countedIndexes(c.key, &day, 1);
        if (c.index) {
            // Guards the subscript below. The size is cast to int so that the comparison stays
            // signed.
            ASSERT_LT(c.logselected, static_cast<int>(listed.size())) << c.name;
            EXPECT_EQ(listed[c.logselected], *c.index) << c.name;
        } else {
            // With no index expected, the number must lie outside the list: -1 is below it, and 3
            // is past the end of the three logs that Key::All counts in mixedSwimDay.
            EXPECT_TRUE(c.logselected < 0 || c.logselected >= static_cast<int>(listed.size()))
                << c.name;
        }
    }
    // A null day behaves like a day without logs in both functions.
    EXPECT_FALSE(logfilter::shownIndex(Key::All, nullptr, 1, 0));
    EXPECT_TRUE(logfilter::countedIndexes(Key::All, nullptr, 1).empty());
}

// The form depends on key, kind and pool length, not on samples: the HRChrono built here has none
// and still gets the heart rate form under HeartRateStopwatch. The key can override the kind, as
// StopwatchWithoutHeartRate turns an HRChrono into a plain Stopwatch row. Under Key::All an
// unknown or empty kind falls back to Stopwatch.
TEST(SwimTypeFilterRules, RowFormFollowsTheKeyAndTheKind) {
    // Each comparison with NaN is false, so testing for a pool as "greater than 1" yields open
    // water, whereas testing for open water as "at most 1" would yield a pool. The rows 1.01 and
    // 1.0 pin the same limit from both sides.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        Key key;
        const char* type;
        double pool;
        // None is the answer for a kind the key does not cover, such as a Chrono under PoolSwims.
        RowForm form;
    };
    const std::vector<Case> cases = {
        {Key::All, "Swim", 25.0, RowForm::Pool},
        {Key::All, "SwimHR", 1.01, RowForm::Pool},
        {Key::All, "Swim", 1.0, RowForm::OpenWater},
        {Key::All, "SwimHR", 0.0, RowForm::OpenWater},
        {Key::All, "Swim", -4.0, RowForm::OpenWater},
        {Key::All, "Swim", nan, RowForm::OpenWater},
        {Key::All, "swim", 25.0, RowForm::Pool},
        {Key::All, "HRChrono", 25.0, RowForm::HeartRateStopwatch},
        {Key::All, "Chrono", 25.0, RowForm::Stopwatch},
        {Key::All, "", 25.0, RowForm::Stopwatch},
        {Key::All, "Drill", 25.0, RowForm::Stopwatch},
        {Key::PoolSwims, "Swim", 25.0, RowForm::Pool},
        {Key::PoolSwims, "Chrono", 25.0, RowForm::None},
        {Key::SwimsWithoutHeartRate, "SwimHR", 1.0, RowForm::OpenWater},
        {Key::HeartRateSwims, "SwimHR", 50.0, RowForm::Pool},
        {Key::Stopwatch, "HRChrono", 1.0, RowForm::HeartRateStopwatch},
        {Key::Stopwatch, "Chrono", 25.0, RowForm::Stopwatch},
        {Key::StopwatchWithoutHeartRate, "HRChrono", 25.0, RowForm::Stopwatch},
        {Key::StopwatchWithoutHeartRate, "Chrono", 25.0, RowForm::Stopwatch},
        {Key::HeartRateStopwatch, "HRChrono", 25.0, RowForm::HeartRateStopwatch},
    };
    for (const Case& c : cases) {
        // The log and its set get the same pool length, so the two never disagree within a case.
        const Log log = makeLog({.user = 1,
                                 .type = c.type,
                                 .pool = c.pool,
                                 .sets = {{.duration = "00:01:00", .poolLength = c.pool}}});
        EXPECT_EQ(logfilter::rowForm(c.key, log), c.form)
            << c.type << " pool " << c.pool << " key " << static_cast<int>(c.key);
    }
}

}  // namespace
}  // namespace lanewise
