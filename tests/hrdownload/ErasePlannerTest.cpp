// Which pages the erase stage removes, planned on flash images.
#include "WatchImage.h"

#include "hrdownload/ErasePlanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace lanewise::testing {
namespace {

using hrdownload::FlashImage;
using hrdownload::planErase;

// A ring whose every page holds data that is neither a header nor free, with headers and
// free pages put in where a case wants them.
class Ring {
public:
    Ring() { std::fill(image.ring.begin(), image.ring.end(), quint8{0x11}); }
    // Writes the first six bytes of the slot's page. The page count is 15 bits, low byte first:
    // 2000 is 0x07D0, stored as D0 07. Bytes 4 and 5 are both 0xFF on the log marked oldest and 0
    // on the others.
    Ring& header(int slot, int pages, bool oldest = false) {
        quint8* p = &image.ring[static_cast<std::size_t>(slot) * 256];
        p[0] = 0;
        p[1] = 0;
        p[2] = static_cast<quint8>(pages & 0xFF);
        p[3] = static_cast<quint8>((pages >> 8) & 0x7F);
        p[4] = oldest ? 0xFF : 0;
        p[5] = oldest ? 0xFF : 0;
        return *this;
    }
    // Both ends are included, so free(200, 200) blanks exactly one page. Calls apply in order, and
    // a later one overwrites an earlier one on the same page.
    Ring& free(int first, int last) {
        std::fill(image.ring.begin() + first * 256, image.ring.begin() + (last + 1) * 256,
                  quint8{0xFF});
        return *this;
    }
    FlashImage image;
};

bool always(int) {
    return true;
}

TEST(ErasePlanner, TheOldestLogsGo) {
    struct Case {
        const char* what;
        Ring ring;
        quint32 logs;
        std::vector<quint32> addresses;
    };
    // An address is the slot times 256, so slot 5 is 0x500. Nothing goes at 50 logs; from 51 on
    // the plan has up to logs - 49 passes, one log each: two for 51, three for 52. In the wrapping
    // case, slot 1022 with 4 pages takes 1022, 1023, 0 and 1, and the next pass starts at (1022 +
    // 4) % 1024 = 2.
    const Case cases[] = {
        {"50 logs: nothing", Ring().header(5, 3, true).header(8, 1), 50, {}},
        {"the marked log, then the one behind it",
         Ring().header(5, 3, true).header(8, 2),
         51,
         {0x500, 0x600, 0x700, 0x800, 0x900}},
        {"no mark: the first header after the first free page",
         Ring().free(200, 200).header(900, 1).header(950, 1).header(100, 1),
         51,
         {0x38400, 0x3B600}},
        {"a log wrapping past slot 1023 passes the mark to the copy of slot 2",
         Ring().header(1022, 4, true).header(2, 1),
         51,
         {0x3FE00, 0x3FF00, 0x00000, 0x00100, 0x00200}},
        {"a full ring without mark", Ring().header(0, 1).header(1, 1), 55, {}},
        {"the mark lands on a free page: the upper copy goes again",
         Ring().header(5, 3, true).free(8, 8).header(20, 1),
         52,
         {0x500, 0x600, 0x700, 0x500, 0x600, 0x700, 0x1400}},
        {"a page count of 1", Ring().header(5, 1, true).header(6, 1), 51, {0x500, 0x600}},
        {"a page count of 0 is chosen again and again",
         Ring().header(5, 0, true).header(6, 1),
         52,
         {0x500, 0x500, 0x500}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto plan = planErase(c.ring.image, c.logs, always);
        EXPECT_EQ(plan.addresses(), c.addresses);
        // -1 means that no log was held back, which also covers plans that are empty because there
        // was nothing to erase or no log was found.
        EXPECT_EQ(plan.heldSlot, -1);
    }
}

TEST(ErasePlanner, StopsAtTheFirstOldestLogThatMayNotGo) {
    struct Case {
        const char* what;
        Ring ring;
        std::function<bool(int)> mayErase;
        std::vector<quint32> addresses;
        int held;
    };
    // A held log ends the planning instead of being skipped, so no younger log goes before it;
    // passes already planned stay. With slot 6 held, 0x500 is still erased and slot 7 is not
    // reached. The 2000-page log is held although the callback would let it go, as the ring has
    // 1024 pages.
    const Case cases[] = {
        {"the oldest is held",
         Ring().header(5, 1, true).header(6, 1),
         [](int slot) { return slot != 5; },
         {},
         5},
        {"the second is held",
         Ring().header(5, 1, true).header(6, 1).header(7, 1),
         [](int slot) { return slot != 6; },
         {0x500},
         6},
        {"a page count past the ring is no log", Ring().header(5, 2000, true), always, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // 53 logs would allow four passes, so the stop in each case comes from the held log and
        // not from the count.
        const auto plan = planErase(c.ring.image, 53, c.mayErase);
        EXPECT_EQ(plan.addresses(), c.addresses);
        EXPECT_EQ(plan.heldSlot, c.held);
    }
}

TEST(ErasePlanner, AGeneratedWatchKeeps49) {
    podsim::Watch watch;
    // These 60 logs fill the ring exactly: 4 of 18 pages and 56 of 17 make 1024. Starting at slot
    // 1000 puts the wrap among the logs to be erased.
    const std::vector<int> firstSlots =
        podsim::hr::fillWatch(watch, {.count = 60, .firstSlot = 1000, .totalPages = 1024});
    const FlashImage image = imageOf(watch);
    const auto plan = planErase(image, static_cast<quint32>(firstSlots.size()), always);
    // 60 logs less 11 passes leaves the 49 of the test's name.
    ASSERT_EQ(plan.passes.size(), 11u);
    std::size_t pages = 0;
    for (std::size_t i = 0; i < plan.passes.size(); ++i) {
        EXPECT_EQ(plan.passes[i].slot, firstSlots[i]);
        EXPECT_EQ(plan.passes[i].addresses.front(), static_cast<quint32>(firstSlots[i]) * 256);
        pages += plan.passes[i].addresses.size();
    }
    // The first logs take 18 pages, the rest 17; the first pages wrap from 1023 to 0.
    EXPECT_EQ(pages, 4u * 18 + 7u * 17);
    // The remainder is taken before the multiplication: slot 1018, address 0x3FA00. Its 18 pages
    // are 1018 to 1023 and then 0 to 11, so this is the pass that wraps.
    EXPECT_EQ(plan.passes[1].addresses.front(), (1000u + 18) % 1024 * 256);
}

// What the decoder made of the watch's oldest log decides whether the erase may take it: only
// a log now in the store, or the stored log it is by the duplicate rule, goes.
TEST(ErasePlanner, TakesOnlyLogsTheStoreHolds) {
    // 51 is the smallest count that erases anything, and it plans two passes, the first of them
    // for the log under test.
    const podsim::hr::RingFill fill{.count = 51, .firstSlot = 1000};
    const auto oldest = podsim::hr::ringLog(0, fill, -1).header();
    const QDate day(2000 + oldest.yearByte, oldest.month, oldest.day);
    // Padded to two digits to match the text form in the store: 7, 5 and 9 give 07:05:09. An
    // unpadded start or duration would keep the twin from being recognised.
    const QString start = QStringLiteral("%1:%2:%3")
                              .arg(oldest.hour, 2, 10, QLatin1Char('0'))
                              .arg(oldest.minute, 2, 10, QLatin1Char('0'))
                              .arg(oldest.second, 2, 10, QLatin1Char('0'));
    const QString duration = QStringLiteral("00:%1:%2")
                                 .arg(oldest.durationMinutes, 2, 10, QLatin1Char('0'))
                                 .arg(oldest.durationSeconds, 2, 10, QLatin1Char('0'));
    struct Stored {
        int user;
        QString start;
    };
    struct Case {
        const char* what;
        std::optional<Stored> stored;
        std::function<void(FlashImage&, int slot)> spoil;
        bool erased;
        std::size_t logsOfTheDay = 0;
    };
    // The twin leaves one log on the day, because the decoder matches it to the stored one.
    // Another user or another start makes it a different swim, so it is added and the day holds
    // two. The user % 3 + 1 turns users 1, 2 and 3 into 2, 3 and 1, never the same one.
    const Case cases[] = {
        {"a new log", std::nullopt, {}, true, 1},
        {"its stored twin", Stored{oldest.user, start}, {}, true, 1},
        {"another user's swim of that date, start and duration",
         Stored{oldest.user % 3 + 1, start},
         {},
         true,
         2},
        {"the user's swim of that date and duration at another start",
         Stored{oldest.user, QStringLiteral("23:59:59")},
         {},
         true,
         2},
        {"an impossible date", std::nullopt,
         [](FlashImage& image, int slot) {
             // There is no month 13, so the header gives no valid day to store the log under.
             image.ring[static_cast<std::size_t>(slot) * 256 + 8] = 13;
         },
         false},
        {"a page not read", std::nullopt,
         [](FlashImage& image, int slot) { image.pageRead.reset(static_cast<std::size_t>(slot)); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        podsim::Watch watch;
        const std::vector<int> firstSlots = podsim::hr::fillWatch(watch, fill);
        FlashImage image = imageOf(watch);
        // Cases without damage carry an empty function, which would throw if called. The damage
        // has to be done before the image is decoded.
        if (c.spoil) {
            c.spoil(image, firstSlots[0]);
        }
        Store store;
        // The stored log goes in before decoding, so that the decoder meets it when it looks for
        // duplicates.
        if (c.stored) {
            Log log;
            log.User = c.stored->user;
            log.LogTime = c.stored->start;
            log.OriginalDuration = duration;
            log.TotalDuration = duration;
            log.Edited = QStringLiteral("New");
            store.addLog(day, log);
        }
        // Decoding comes first, as it puts new logs into the store; the planner then asks its
        // result, slot by slot, whether a log is kept.
        const auto decoded = hrdownload::decodeFlash(image, store);
        const auto plan = planErase(image, 51, [&](int slot) { return decoded.keptSafe(slot); });
        // A log that could not be stored blocks the whole plan, since it is the oldest: no passes
        // at all, and its slot is reported as held.
        if (!c.erased) {
            EXPECT_TRUE(plan.passes.empty());
            EXPECT_EQ(plan.heldSlot, firstSlots[0]);
            continue;
        }
        ASSERT_EQ(plan.passes.size(), 2u);
        EXPECT_EQ(plan.passes[0].slot, firstSlots[0]);
        // Whatever was stored before, the oldest watch log itself is in the store now.
        const Log* kept = store.log(decoded.slot(firstSlots[0])->place);
        ASSERT_NE(kept, nullptr);
        EXPECT_EQ(kept->User, oldest.user);
        EXPECT_EQ(kept->OriginalDuration, duration);
        EXPECT_EQ(kept->LogTime, start);
        // The count tells a match from an addition, which the fields of the kept log alone cannot
        // show.
        EXPECT_EQ(store.day(day)->logentry.size(), c.logsOfTheDay);
    }
}

}  // namespace
}  // namespace lanewise::testing
