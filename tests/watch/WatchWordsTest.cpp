// The 44 settings words: which field each address holds, both ways, and the ranges the
// records are held to before they go to the watch.
#include "ChangedRecords.h"

#include "device/PodCommands.h"
#include "watch/WatchWords.h"

#include <gtest/gtest.h>

using namespace lanewise;
using namespace lanewise::watch;

namespace {

AppState factory() {
    AppState app;
    defaultValues(app);
    return app;
}

TEST(WatchWords, TheFactoryRecordsGoOutInTheWatchsOrder) {
    const std::array<WatchWord, 5> alarm{
        {{0x0808000C, 0}, {0x08080010, 0}, {0x08080014, 0}, {0x08080018, 1024}, {0x0808001C, 1}}};
    // Gender first, then Units to Age in the record's order.
    const std::array<quint32, 13> user{1, 0, 65, 143, 0, 25, 1, 1, 4, 0, 1, 0, 30};
    const auto words = watchWords(factory());
    for (std::size_t i = 0; i < alarm.size(); ++i) {
        EXPECT_EQ(words[i], alarm[i]) << i;
    }
    for (int u = 0; u < 3; ++u) {
        const quint32 base = 0x0808003C + 60 * static_cast<quint32>(u);
        for (std::size_t k = 0; k < user.size(); ++k) {
            EXPECT_EQ(words[5 + 13 * static_cast<std::size_t>(u) + k],
                      (WatchWord{base + 4 * static_cast<quint32>(k), user[k]}))
                << "user " << u << " word " << k;
        }
    }
    EXPECT_EQ(words.back(), (WatchWord{0x080800E4, 30}));
    const auto addresses = watchWordAddresses();
    for (std::size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(addresses[i], words[i].address);
    }
}

TEST(WatchWords, EachFieldHasAWordOfItsOwn) {
    AppState app = factory();
    app.alarmLCD = lanewise::testing::changedAlarm(2);
    auto& u = app.Users[1];
    u = lanewise::testing::changedUser(-1, 999);
    const auto words = watchWords(app);
    const std::array<quint32, 5> alarm{1, 6, 45, 3072, 2};
    for (std::size_t i = 0; i < alarm.size(); ++i) {
        EXPECT_EQ(words[i].value, alarm[i]) << i;
    }
    const std::array<quint32, 13> second{0, 1, 80, 176, 1, 33, 0, 3, 7, 15, 2, 1, 0xFFFFFFFF};
    for (std::size_t k = 0; k < second.size(); ++k) {
        EXPECT_EQ(words[18 + k].value, second[k]) << k;
    }

    // Read back, the same words restore the records; the distance follows laps and pool.
    std::array<quint32, kWatchWordCount> values{};
    for (std::size_t i = 0; i < words.size(); ++i) {
        values[i] = words[i].value;
    }
    AppState back = factory();
    takeWatchWords(back, values);
    u.Distancem = 7 * 33;
    EXPECT_EQ(back.Users, app.Users);
    EXPECT_EQ(back.alarmLCD, app.alarmLCD);
}

TEST(WatchWords, OnlyTheWordOneIsTrue) {
    const std::pair<qint32, bool> cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    for (const auto& [word, value] : cases) {
        EXPECT_EQ(inttoBool(word), value) << word;
    }
    EXPECT_EQ(booltoInt(true), 1);
    EXPECT_EQ(booltoInt(false), 0);
}

TEST(WatchWords, RecordsOutsideTheFormsRangesAreNamedByPageAndField) {
    EXPECT_TRUE(outOfRange(factory()).empty());

    AppState app = factory();
    app.Users[2].Age = 200;  // as a file may hold it
    app.Users[0].PoolLength = 10;
    app.Users[0].Weightlbs = 1000;  // the other unit's weight goes to the watch too
    app.Users[1].Vibrate = 4;       // no row of the mode menu
    app.alarmLCD.LCD = 3;           // a plain step, not the watch's form
    app.alarmLCD.UserNo = 0;
    const std::vector<RangeFailure> expected{
        {0, WatchField::PoolLength, Verdict::Below}, {0, WatchField::Weightlbs, Verdict::Above},
        {1, WatchField::Vibrate, Verdict::Above},    {2, WatchField::Age, Verdict::Above},
        {3, WatchField::LCD, Verdict::Above},        {3, WatchField::UserNo, Verdict::Below},
    };
    EXPECT_EQ(outOfRange(app), expected);

    const std::pair<int, bool> contrast[] = {
        {0, true}, {7168, true}, {8192, false}, {-1024, false}, {1500, false}};
    for (const auto& [lcd, good] : contrast) {
        app = factory();
        app.alarmLCD.LCD = lcd;
        EXPECT_EQ(outOfRange(app).empty(), good) << lcd;
    }
}

}  // namespace
