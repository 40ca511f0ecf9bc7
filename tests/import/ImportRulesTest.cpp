// Which layout a first line chooses, whose files are taken, and how rows group into logs.
#include "ImportFixtures.h"

namespace lanewise::testing {
namespace {

using csvimport::Layout;
using csvimport::Refusal;

// The legacy header must match exactly, the master log's in any letter case, and the older one may
// have one extra comma but not two. Failing those, text in the first field with an empty or absent
// second field means the one-field layout. Each file ends after this line, so the two layouts that
// name an owner go on to be refused for lack of one, while the master log layouts, which name
// none, end without a refusal.
TEST(ImportDispatchTest, TheFirstLineChoosesTheLayout) {
    const struct {
        QByteArray first;
        Layout layout;
        Refusal refusal;
    } cases[] = {
        {kLegacyHeader, Layout::Legacy, Refusal::UnlistedOwner},
        {QByteArray(kLegacyHeader) + ",", Layout::None, Refusal::UnknownLayout},
        {QByteArray(kLegacyHeader) + " ", Layout::None, Refusal::UnknownLayout},
        {"Lanewise", Layout::OneField, Refusal::OtherUser},
        {"Lanewise,", Layout::OneField, Refusal::OtherUser},
        {"Lanewise,,more", Layout::OneField, Refusal::OtherUser},
        {",", Layout::None, Refusal::UnknownLayout},
        {",text", Layout::None, Refusal::UnknownLayout},
        {"", Layout::None, Refusal::UnknownLayout},
        {kMasterHeader, Layout::MasterLog, Refusal::None},
        {QByteArray(kMasterHeader).toLower(), Layout::MasterLog, Refusal::None},
        {QByteArray(kMasterHeader) + ",", Layout::None, Refusal::UnknownLayout},
        {kOlderHeader, Layout::OlderMasterLog, Refusal::None},
        {QByteArray(kOlderHeader) + ",", Layout::OlderMasterLog, Refusal::None},
        {QByteArray(kOlderHeader) + ",,", Layout::None, Refusal::UnknownLayout},
        {QByteArray(kOlderHeader) + " ", Layout::None, Refusal::UnknownLayout},
        // A byte-order mark and a CR line end are not part of the line.
        {"\xEF\xBB\xBF" + QByteArray(kMasterHeader) + "\r", Layout::MasterLog, Refusal::None},
    };
    for (const auto& c : cases) {
        // An empty first line is tested as a file of no bytes, not as one holding a lone line
        // feed.
        const Imported imported = importInto(c.first.isEmpty() ? QByteArray() : c.first + "\n");
        EXPECT_EQ(imported.result.layout, c.layout) << c.first.toStdString();
        EXPECT_EQ(imported.result.refusal, c.refusal) << c.first.toStdString();
        EXPECT_EQ(imported.store.logCount(), 0);
    }
}

// The name after the first comma of the second line is compared with the three users' names in any
// letter case but without trimming, so " Ann" is unlisted. When two users share a name the higher
// number wins: with Ann as users 1 and 3, the file is user 3's and is refused while user 1 is
// current. A line without a comma gives an empty name, which matches a user whose name is empty.
TEST(ImportOwnerTest, ALegacyFileIsTakenOnlyFromTheCurrentUser) {
    const struct {
        const char* names[3];
        int current;
        const char* ownerLine;  // nullptr: the file ends after its header
        Refusal refusal;
        int fileUser;
        const char* owner;
    } cases[] = {
        {{"Ann", "Ben", "Cat"}, 2, "x,Ben", Refusal::None, 2, "Ben"},
        {{"Ann", "Ben", "Cat"}, 2, "x,Ann", Refusal::OtherUser, 1, "Ann"},
        {{"Ann", "Ben", "Ann"}, 1, "x,Ann", Refusal::OtherUser, 3, "Ann"},
        {{"Ann", "Ben", "Ann"}, 3, "x,Ann", Refusal::None, 3, "Ann"},
        {{"Ann", "Ben", "Cat"}, 1, "x,ann", Refusal::None, 1, "ann"},
        {{"Ann", "Ben", "Cat"}, 1, "x, Ann", Refusal::UnlistedOwner, 0, " Ann"},
        {{"Ann", "Ben", "Cat"}, 1, "no comma", Refusal::UnlistedOwner, 0, ""},
        {{"Ann", "", ""}, 3, "no comma", Refusal::None, 3, ""},
        {{"Ann", "Ben", "Cat"}, 1, nullptr, Refusal::UnlistedOwner, 0, ""},
    };
    for (const auto& c : cases) {
        csvimport::ImportContext context = annContext();
        context.User1 = QString::fromLatin1(c.names[0]);
        context.User2 = QString::fromLatin1(c.names[1]);
        context.User3 = QString::fromLatin1(c.names[2]);
        context.UserNumber = c.current;
        const QByteArray text =
            c.ownerLine ? csv({kLegacyHeader, c.ownerLine}) : csv({kLegacyHeader});
        const Imported imported = importInto(text, {}, context);
        // A std::string must not be made from a null pointer, so the case without an owner line
        // gets a label of its own.
        const std::string label = c.ownerLine ? c.ownerLine : "(none)";
        EXPECT_EQ(imported.result.refusal, c.refusal) << label;
        // The user is compared for this refusal alone, so the fileUser values in the table's other
        // rows are not tested.
        if (c.refusal == Refusal::OtherUser) {
            EXPECT_EQ(imported.result.fileUser, c.fileUser) << label;
        }
        EXPECT_EQ(imported.result.ownerName, QString::fromLatin1(c.owner)) << label;
    }
}

// The number must be exactly 1, 2 or 3 as text: " 2" and "02" name nobody even though user 2 is
// current. Whatever is not a known number gives fileUser 0 and the refusal OtherUser; this layout
// does not report an unlisted owner. Fields after the number are ignored.
TEST(ImportOwnerTest, AOneFieldFileNamesItsUserByNumber) {
    const struct {
        const char* userLine;  // nullptr: the file ends after its first line
        int current;
        Refusal refusal;
        int fileUser;
    } cases[] = {
        {"x,2,y", 2, Refusal::None, 2},      {"x,3", 1, Refusal::OtherUser, 3},
        {"x, 2", 2, Refusal::OtherUser, 0},  {"x,02", 2, Refusal::OtherUser, 0},
        {"x,4", 1, Refusal::OtherUser, 0},   {"x,Ann", 1, Refusal::OtherUser, 0},
        {nullptr, 1, Refusal::OtherUser, 0},
    };
    for (const auto& c : cases) {
        csvimport::ImportContext context = annContext();
        context.UserNumber = c.current;
        const QByteArray text = c.userLine ? csv({"Export", c.userLine}) : csv({"Export"});
        const Imported imported = importInto(text, {}, context);
        EXPECT_EQ(imported.result.refusal, c.refusal) << (c.userLine ? c.userLine : "(none)");
        EXPECT_EQ(imported.result.fileUser, c.fileUser) << (c.userLine ? c.userLine : "(none)");
    }
}

// The sets of each log made, in store order.
std::vector<int> setCounts(const Store& store) {
    std::vector<int> counts;
    store.forEachLog([&counts](const LogPlace&, const Log& log) {
        int sets = 0;
        // A slot can be empty, so the size of setno is not the number of sets.
        for (const auto& s : log.setno) {
            sets += s ? 1 : 0;
        }
        counts.push_back(sets);
    });
    return counts;
}

// A line counts as a row when it contains "Set", even inside "Settings"; other lines are passed
// over without ending the group. Groups are formed by the time as written, so 0:45:10 after
// 0.45.10 begins a new one. Once the dots are turned into colons its duration equals that of the
// log just made, so it finds that log and adds nothing: one log with one set. Dates are compared
// as dates, which is why 12-05-2010 and 12.05.10 share a log.
TEST(LegacyGroupingTest, RowsOfOneTimeTextOnOneDateMakeOneLog) {
    const auto row = [](const char* date, const char* time, const char* set) {
        return legacyRow(date, time, set, "0.10.00", 10, 15);
    };
    const struct {
        const char* name;
        std::vector<QByteArray> rows;
        std::vector<int> sets;  // of each log made
    } cases[] = {
        {"three rows, one log",
         {row("12/05/2010", "0.45.10", "Set 1"), row("12/05/2010", "0.45.10", "Set 2"),
          row("12/05/2010", "0.45.10", "Set 3")},
         {3}},
        {"a line without the word between rows of one log",
         {row("12/05/2010", "0.45.10", "Set 1"), "12/05/2010,notes",
          row("12/05/2010", "0.45.10", "Set 2")},
         {2}},
        {"the word inside another word makes a row",
         {row("12/05/2010", "0.45.10", "Settings")},
         {1}},
        {"the same time written with colons begins a group and finds the log",
         {row("12/05/2010", "0.45.10", "Set 1"), row("12/05/2010", "0:45:10", "Set 2")},
         {1}},
        {"two times, two logs",
         {row("12/05/2010", "0.45.10", "Set 1"), row("12/05/2010", "0.30.00", "Set 1")},
         {1, 1}},
        // The group runs on to the next day: that day gets its own log, and nothing of it
        // goes to the first day's log.
        {"one time on two dates",
         {row("12/05/2010", "0.45.10", "Set 1"), row("13/05/2010", "0.45.10", "Set 2"),
          row("13/05/2010", "0.45.10", "Set 3")},
         {1, 2}},
        {"other date formats",
         {row("12-05-2010", "0.45.10", "Set 1"), row("12.05.10", "0.45.10", "Set 2")},
         {2}},
    };
    for (const auto& c : cases) {
        QByteArray text = csv({kLegacyHeader, "x,Ann"});
        for (const QByteArray& r : c.rows) {
            text += r + "\n";
        }
        const Imported imported = importInto(text);
        EXPECT_FALSE(imported.result.refused()) << c.name;
        EXPECT_EQ(setCounts(imported.store), c.sets) << c.name;
        // Logs are counted, not rows: the case of one time on two dates has three rows and gives
        // 2.
        EXPECT_EQ(imported.result.ImportedCount, static_cast<int>(c.sets.size())) << c.name;
    }
}

// This layout has no start time, so one is made up: midnight for the first log of a day and one
// o'clock for each later one. The third log gets 01:00:00 as well, so start times do not tell a
// day's legacy logs apart. The three time texts differ to keep the rows from joining one log.
TEST(LegacyGroupingTest, ADaysFirstLogStartsAtMidnightAndTheNextAtOne) {
    const Imported imported =
        importInto(csv({kLegacyHeader, "x,Ann"}) +
                   legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 20, 18) + "\n" +
                   legacyRow("12/05/2010", "0.30.00", "Set 1", "0.30.00", 20, 18) + "\n" +
                   legacyRow("12/05/2010", "0.20.00", "Set 1", "0.20.00", 20, 18) + "\n");
    EXPECT_EQ(imported.result.ImportedCount, 3);
    EXPECT_EQ(logAt(imported.store, 2010, 132, 0).LogTime, "00:00:00");
    EXPECT_EQ(logAt(imported.store, 2010, 132, 1).LogTime, "01:00:00");
    EXPECT_EQ(logAt(imported.store, 2010, 132, 2).LogTime, "01:00:00");
}

// A legacy row looks for a log of the same user, day and original duration; 0.45.10 in the file
// matches 0:45:10 in the store. Unlike in the master log layout, a deleted log also counts as
// held, so a swim the user deleted does not return.
TEST(LegacyGroupingTest, StoredLogsDecideWhatARowAdds) {
    Log mine;
    mine.User = 1;
    mine.OriginalDuration = "0:45:10";
    mine.Edited = "Edited";
    // Both variants are copied from mine after its duration is set, so each differs from it in one
    // field.
    Log deleted = mine;
    deleted.Edited = "Deleted";
    Log others = mine;
    others.User = 2;
    const struct {
        const char* name;
        std::vector<Log> stored;
        int made;
    } cases[] = {
        {"my log of that time", {mine}, 0},
        {"my deleted log of that time", {deleted}, 0},
        {"a deleted log before my log", {deleted, mine}, 0},
        {"another user's log of that time", {others}, 1},
    };
    for (const auto& c : cases) {
        Store store;
        for (const Log& log : c.stored) {
            store.addLog(2010, 132, log);
        }
        const Imported imported =
            importInto(csv({kLegacyHeader, "x,Ann"}) +
                           legacyRow("12/05/2010", "0.45.10", "Set 1", "0.20.00", 20, 18) + "\n",
                       store);
        EXPECT_EQ(imported.result.ImportedCount, c.made) << c.name;
        // The day's log count shows both outcomes: unchanged when the row found its log, one more
        // when it did not.
        EXPECT_EQ(imported.store.day(2010, 132)->logentry.size(), c.stored.size() + c.made)
            << c.name;
        if (c.made == 1) {
            // A log beside the day's stored logs starts at one o'clock.
            EXPECT_EQ(logAt(imported.store, 2010, 132, 1).LogTime, "01:00:00") << c.name;
        }
    }
}

QByteArray masterRow(const char* date, const char* time, const char* status, int set,
                     int user = 1) {
    // The args are chained because numbers and texts mix; each call fills the lowest numbers left:
    // user %1, date and time %2 and %3, set %4, status %5. The order of the calls therefore has to
    // follow the template.
    return QStringLiteral(
               "%1,%2,%3,Swim,25,,0:20:00,100,8,200,%4,0:05:00,10,2,0,0,0,Free,,,,,"
               "1,%5,0:20:00,")
        .arg(user)
        .arg(QLatin1String(date), QLatin1String(time))
        .arg(set)
        .arg(QLatin1String(status))
        .toUtf8();
}

// A change of date, status or start time begins a new log, and so does set number 1. Number 0
// stands for a log without sets; the next row then begins another log even if its number is 2,
// which gives 0, 1, 0, 1. Numbers order the sets but do not fix their slots: 7 after 1 becomes the
// second set. The two identical rows with set 0 are both kept, so logs made in the same run are
// not treated as duplicates of each other.
TEST(MasterLogGroupingTest, DateStatusTimeAndSetNumberDecideALogsRows) {
    const struct {
        const char* name;
        std::vector<QByteArray> rows;
        std::vector<int> sets;
    } cases[] = {
        {"one log",
         {masterRow("1/1/2012", "10:00:00", "New", 1), masterRow("1/1/2012", "10:00:00", "New", 2)},
         {2}},
        {"another time",
         {masterRow("1/1/2012", "10:00:00", "New", 1), masterRow("1/1/2012", "11:00:00", "New", 2)},
         {1, 1}},
        {"another status",
         {masterRow("1/1/2012", "10:00:00", "New", 1),
          masterRow("1/1/2012", "10:00:00", "Edited", 2)},
         {1, 1}},
        {"another date",
         {masterRow("1/1/2012", "10:00:00", "New", 1), masterRow("2/1/2012", "10:00:00", "New", 2)},
         {1, 1}},
        {"set 1 again is another log",
         {masterRow("1/1/2012", "10:00:00", "New", 1), masterRow("1/1/2012", "10:00:00", "New", 2),
          masterRow("1/1/2012", "10:00:00", "New", 1)},
         {2, 1}},
        {"a number past the next slot takes it",
         {masterRow("1/1/2012", "10:00:00", "New", 1), masterRow("1/1/2012", "10:00:00", "New", 7)},
         {2}},
        {"a log without sets",
         {masterRow("1/1/2012", "10:00:00", "New", 0), masterRow("1/1/2012", "10:00:00", "New", 1),
          masterRow("1/1/2012", "10:00:00", "New", 0), masterRow("1/1/2012", "10:00:00", "New", 2)},
         {0, 1, 0, 1}},
        {"a first row whose status is start", {masterRow("1/1/2012", "10:00:00", "start", 1)}, {1}},
    };
    for (const auto& c : cases) {
        QByteArray text = csv({kMasterHeader});
        for (const QByteArray& r : c.rows) {
            text += r + "\n";
        }
        const Imported imported = importInto(text);
        EXPECT_EQ(setCounts(imported.store), c.sets) << c.name;
        EXPECT_EQ(imported.result.skippedRows, 0) << c.name;
    }
}

// The numbers run 1, 2, 3, 2. The last row does not begin a new log, since its number is not 1; it
// goes back to slot 2, and set 3 is dropped. The highest set number left is 2.
TEST(MasterLogGroupingTest, ALowerSetNumberReplacesItsSetAndDropsTheOnesAfter) {
    QByteArray text = csv({kMasterHeader});
    for (int n : {1, 2, 3, 2}) {
        text += masterRow("1/1/2012", "10:00:00", "New", n) + "\n";
    }
    const Imported imported = importInto(text);
    EXPECT_EQ(logAt(imported.store, 2012, 1, 0).setUpperBound(), 2);
}

// The user is passed as text, not as a number, so that a test can write 1.0.
QByteArray olderRow(const char* user, const char* date, const char* duration, int set) {
    return QStringLiteral(
               "%1,%2,09:00:00,Swim,25,,%3,300,40,1000,%4,0:20:00,16,20,0,0,0,"
               "Free,,,,,3,New")
        .arg(QLatin1String(user), QLatin1String(date), QLatin1String(duration))
        .arg(set)
        .toUtf8();
}

// Each log's set durations, log by log.
std::vector<std::vector<std::string>> setDurations(const Store& store) {
    std::vector<std::vector<std::string>> logs;
    store.forEachLog([&logs](const LogPlace&, const Log& log) {
        // The log's list is added before its sets are visited, so a log without sets shows up as
        // an empty list and is not passed over.
        logs.emplace_back();
        forEachSet(log, [&logs](const Set& set) {
            logs.back().push_back(set.Duration.text().toStdString());
        });
    });
    return logs;
}

// The sets' durations tell which row each one came from, which a count could not. A log whose
// first row is dropped must still be kept apart from the one before it, although the remaining
// rows look just like a continuation: in the first case the 0:06:00 set has to form a log of its
// own and not replace the second 0:05:00.
TEST(MasterLogGroupingTest, ARowLeftOutAtALogsStartGivesNoneOfItsLogsSetsToTheLogBefore) {
    // Two logs of one date, status and start time (or, in the older layout, one user, date and
    // duration) follow each other; the second's first row is left out for a figure no watch
    // records. Every row that reaches no log is counted.
    const QByteArray a1 = masterRow("1/1/2012", "10:00:00", "New", 1);
    const QByteArray a2 = masterRow("1/1/2012", "10:00:00", "New", 2);
    const QByteArray a3 = masterRow("1/1/2012", "10:00:00", "New", 3);
    // The row is taken by value because replace changes it in place. The log's own duration is
    // 0:20:00, so ",0:05:00," is found in the set's field alone.
    const auto withSet = [](QByteArray row, const char* duration) {
        return row.replace(",0:05:00,", QByteArray(",") + duration + ",");
    };
    // This spoils a figure of the log and not of a set, so no row carrying it can make the log:
    // both are left out and two rows are counted.
    const auto countingLengths = [](QByteArray row) {
        return row.replace(",100,8,200,", ",100,9000000,200,");
    };
    // An older-layout row of user 1 on 1/2/2011: its log's duration, set number and set.
    const auto older = [](const char* duration, int set, const char* setDuration = "0:20:00") {
        // The stroke count 16 is part of the pattern so that the set's duration is replaced and
        // not a log duration of the same text.
        return olderRow("1", "1/2/2011", duration, set)
            .replace(",0:20:00,16,", QByteArray(",") + setDuration + ",16,");
    };
    // Same user, date and duration as the log before it, with set number 1 but a set of 200 hours.
    // The row is left out, and the rows after it then find the earlier log. In a first run they
    // are counted as skipped, giving 3 with this one; in a second run they belong to a log the
    // store held already, and this row alone is counted.
    const QByteArray pastAWatch = older("0:40:00", 1, "200:00:00");
    const struct {
        const char* name;
        QByteArray text;
        bool importedTwice;  // the counts are the second run's
        std::vector<std::vector<std::string>> logs;
        int skipped;
    } cases[] = {
        {"its first set past a watch's",
         master(kMasterHeader, {a1, a2, a3, withSet(a1, "200:00:00"), withSet(a2, "0:06:00")}),
         false,
         {{"0:05:00", "0:05:00", "0:05:00"}, {"0:06:00"}},
         1},
        {"the log past a watch's",
         master(kMasterHeader, {a1, a2, a3, countingLengths(a1), countingLengths(a2)}),
         false,
         {{"0:05:00", "0:05:00", "0:05:00"}},
         2},
        {"a set within a log left out, the next joining it",
         master(kMasterHeader, {a1, withSet(a2, "200:00:00"), withSet(a3, "0:06:00")}),
         false,
         {{"0:05:00", "0:06:00"}},
         1},
        {"older: its first set past a watch's, its log at the end of the file",
         master(kOlderHeader, {older("0:40:00", 1), older("0:40:00", 2), pastAWatch,
                               older("0:40:00", 2, "0:25:00"), older("0:40:00", 3, "0:25:00")}),
         false,
         {{"0:20:00", "0:20:00"}},
         3},
        {"older: its first set past a watch's, another log after it",
         master(kOlderHeader, {older("0:40:00", 1), older("0:40:00", 2), pastAWatch,
                               older("0:40:00", 2, "0:25:00"), older("0:40:00", 3, "0:25:00"),
                               older("0:30:00", 1, "0:15:00"), older("0:30:00", 2, "0:15:00")}),
         false,
         {{"0:20:00", "0:20:00"}, {"0:15:00", "0:15:00"}},
         3},
        // Its later rows find no log, so they make it.
        {"older: the first set past a watch's of a log of its own duration",
         master(kOlderHeader,
                {older("0:40:00", 1), older("0:40:00", 2), older("0:30:00", 1, "200:00:00"),
                 older("0:30:00", 2, "0:15:00"), older("0:30:00", 3, "0:15:00")}),
         false,
         {{"0:20:00", "0:20:00"}, {"0:15:00", "0:15:00"}},
         1},
        // The store holds the log its later rows find: they pass as a held log's rows do.
        {"older: the same file imported again",
         master(kOlderHeader, {older("0:40:00", 1), older("0:40:00", 2), pastAWatch,
                               older("0:40:00", 2, "0:25:00"), older("0:40:00", 3, "0:25:00")}),
         true,
         {{"0:20:00", "0:20:00"}},
         1},
    };
    for (const auto& c : cases) {
        // For the repeated case the store is filled by a first run of the same text; the counts of
        // that run are thrown away.
        const Store before = c.importedTwice ? importInto(c.text).store : Store();
        const Imported imported = importInto(c.text, before);
        EXPECT_EQ(setDurations(imported.store), c.logs) << c.name;
        EXPECT_EQ(imported.result.skippedRows, c.skipped) << c.name;
    }
}

// Here, unlike in the current layout, a log is also looked up among those the run has just made,
// by user, date and duration. In the first case the last row finds the log of the first two and
// adds nothing, so the counts stay 2 and 1. The user is compared as a number, which makes 1.0 the
// same as 1. A repeated set 1 starts a new search, not a new log: it finds the run's own log and
// leaves its two sets alone.
TEST(OlderMasterLogGroupingTest, DuplicatesAreFoundAmongStoredLogsAndTheRunsOwn) {
    const auto older = olderRow;
    const struct {
        const char* name;
        std::vector<QByteArray> rows;
        std::vector<int> sets;
    } cases[] = {
        {"a log repeated further down is not imported again",
         {older("1", "1/2/2011", "0:40:00", 1), older("1", "1/2/2011", "0:40:00", 2),
          older("1", "1/2/2011", "0:30:00", 1), older("1", "1/2/2011", "0:40:00", 1)},
         {2, 1}},
        {"a user number of 1.0 is user 1",
         {older("1", "1/2/2011", "0:40:00", 1), older("2", "1/2/2011", "0:30:00", 1),
          older("1.0", "1/2/2011", "0:40:00", 1)},
         {1, 1}},
        {"two users, one duration",
         {older("1", "1/2/2011", "0:40:00", 1), older("2", "1/2/2011", "0:40:00", 1)},
         {1, 1}},
        {"one duration on two dates",
         {older("1", "1/2/2011", "0:40:00", 1), older("1", "2/2/2011", "0:40:00", 2)},
         {1, 1}},
        {"set 1 again is another log, here the one the run made",
         {older("1", "1/2/2011", "0:40:00", 1), older("1", "1/2/2011", "0:40:00", 2),
          older("1", "1/2/2011", "0:40:00", 1)},
         {2}},
    };
    for (const auto& c : cases) {
        QByteArray text = csv({kOlderHeader});
        for (const QByteArray& r : c.rows) {
            text += r + "\n";
        }
        const Imported imported = importInto(text);
        EXPECT_EQ(setCounts(imported.store), c.sets) << c.name;
    }
}

}  // namespace
}  // namespace lanewise::testing
