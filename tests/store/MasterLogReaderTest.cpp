// Reading the master log: both layouts, the grouping of rows into days and logs, the
// fields of a log, and the round trip through the writer.

#include "StoreFixtures.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>

using namespace lanewise;
using namespace lanewise::testing;
using masterlog::LoadStatus;

namespace {

// Feeds master logs made of row texts, golden files and files in the data folder to the reader,
// and checks the store, status and row counts that come back. Most tests build rows with rowText,
// parse them from memory through parseRows or masterlog::parse, and look up a log by year, day of
// the year and place within the day. Where the grouping of rows matters, logsOf flattens the store
// into strings that can be compared as a list. The round-trip tests also render the store and
// parse it again. FilesOnDisk empties the shared data folder before it writes its own files there.
masterlog::LoadResult parseRows(const QStringList& rows, bool olderHeader = false) {
    return masterlog::parse(fileOf(rows, olderHeader), fixedDraw(1));
}

// The logs of the store in file order, as "year/day user time status [set durations]".
QStringList logsOf(const Store& store) {
    QStringList logs;
    // The logs come out day by day, not in the order of the rows: a log read after a later date
    // still stands with the others of its own day.
    store.forEachLog([&logs](const LogPlace& place, const Log& log) {
        QStringList sets;
        // Sets count from 1 and the upper bound is included; a log without sets skips the loop and
        // prints as "[]".
        for (int n = 1; n <= log.setUpperBound(); ++n) {
            // A slot without a set is written as "gap", so a hole in the numbering shows up in the
            // comparison instead of a null pointer being followed.
            sets << (log.set(n) ? log.set(n)->Duration.text() : QString("gap"));
        }
        logs << QString("%1/%2 u%3 %4 %5 [%6]")
                    .arg(place.year)
                    .arg(place.dayOfYear)
                    .arg(log.User)
                    .arg(log.LogTime, log.Edited, sets.join(' '));
    });
    return logs;
}

}  // namespace

TEST(MasterLogRoundTrip, TheWritersFormReadsBackAndRewritesToTheSameBytes) {
    const Store expected = everyKindStore();
    // Both golden files must give the same store, so the unit belongs to the file's text and not
    // to what is kept in memory.
    for (bool metric : {true, false}) {
        const QString name = metric ? "every-kind.csv" : "every-kind-yards.csv";
        const auto result = masterlog::parse(golden(name), fixedDraw(1));
        ASSERT_EQ(result.status, LoadStatus::Loaded) << name.toStdString();
        EXPECT_EQ(result.unreadRows(), 0);
        // The count covers data rows only; the header line is not among them.
        EXPECT_EQ(result.rowsRead, 18);
        EXPECT_TRUE(result.store == expected) << name.toStdString();
        // Rendering starts from the store just read, not from the expected one, so this closes the
        // circle from bytes to store to the same bytes.
        EXPECT_TRUE(matchesGolden(masterlog::render(result.store, metric), name));
    }
}

TEST(MasterLogRoundTrip, AStoreReadOnceComesBackTheSame) {
    // A store as other code may leave it: blanks around texts and at the commas of notes,
    // an empty stroke type, the watch's 15 for "no heart rate", a calorie factor of its own.
    const Log log = fixtureLog({.type = " Swim",
                                .edited = "New ",
                                .time = " 09:00:00 ",
                                .lengths = 40,
                                .sets = {{.laps = 20,
                                          .duration = " 00:05:00",
                                          .strokes = 16,
                                          .samples = {120, 121, 122},
                                          .maxHR = 15,
                                          .avgHR = 15,
                                          .stroke = "",
                                          .notes = "kick, then pull ",
                                          .calk = 99.5}}});
    Store store;
    store.addLog(2014, 100, log);

    // This first pass through the file may change the texts, so its result is checked field by
    // field below and not compared with the store it came from.
    const Store once = masterlog::parse(masterlog::render(store, true), fixedDraw(1)).store;
    const Log* read = once.log({2014, 100, 0});
    // The checks that follow use the pointer, so the test has to stop here if the log is not
    // found.
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->LogTime, "09:00:00");
    EXPECT_EQ(read->LogType, "Swim");
    EXPECT_EQ(read->Edited, "New");
    EXPECT_EQ(read->set(1)->Duration, "00:05:00");
    EXPECT_EQ(read->set(1)->Notes, "kick,then pull") << "blanks at the commas of notes go";
    EXPECT_EQ(read->set(1)->StrokeType, "Free");
    EXPECT_EQ(read->set(1)->avgHR, 0);
    EXPECT_EQ(read->set(1)->maxHR, 0);
    // A factor worked out from the log's calories and lengths would replace this one if the tail
    // did not carry it.
    EXPECT_EQ(read->set(1)->Calk, 99.5) << "its own, as its tail holds it";

    const QByteArray written = masterlog::render(once, true);
    const Store twice = masterlog::parse(written, fixedDraw(1)).store;
    // After one pass nothing is left to tidy: a second pass must change neither the store nor,
    // below, the bytes.
    EXPECT_TRUE(twice == once);
    EXPECT_EQ(masterlog::render(twice, true), written);
}

TEST(MasterLogLoad, HeaderLinesChooseTheLayoutOrRefuseTheFile) {
    const QString base = masterlog::kHeader;
    // The header has to match to the letter: one blank at the end, one more column or lower case
    // is enough to refuse the file. The last entry is an empty first line, which is refused too,
    // unlike a file without bytes, which counts as missing.
    const QByteArray refused[] = {(base + " ").toUtf8(), (base + ",Notes").toUtf8(),
                                  base.toLower().toUtf8(), QByteArray("Date,Name,Dist(M)"),
                                  QByteArray()};
    for (const QByteArray& header : refused) {
        // A good row follows each header, so a log in the store would mean that rows were read in
        // spite of the refusal.
        const auto result = masterlog::parse(header + "\n" + rowText({}).toUtf8() + "\n");
        EXPECT_EQ(result.status, LoadStatus::HeaderRefused) << header.toStdString();
        EXPECT_EQ(result.store.logCount(), 0);
        EXPECT_FALSE(result.readWhole());
    }

    // The older layout: notes in column 18, column 24 the original duration, no tail. A
    // row that starts a log needs column 24, one that continues it column 23.
    QStringList older = Split(rowText({}), ",").mid(0, 25);
    older[18] = " old notes ";
    older[24] = "00:31:00";
    // This leaves columns 0 to 23, without the original duration: enough for set 2 of a log
    // already begun.
    QStringList next = older.mid(0, 24);
    next[10] = "2";
    // As short as the row before, but its other time means it cannot continue that log. It would
    // have to start one, lacks column 24 for that, and is the one skipped row.
    QStringList alone = next;
    alone[2] = "10:00:00";
    const auto result = parseRows({older.join(','), next.join(','), alone.join(',')}, true);
    EXPECT_EQ(result.status, LoadStatus::RowsSkipped);
    EXPECT_EQ(result.skippedRows, 1);
    EXPECT_EQ(result.layout, masterlog::Layout::Older);
    // Dates are day first: 5/3/2011 is 5 March, day 31 + 28 + 5 = 64. The last number is the log's
    // place within the day, from 0.
    const Log* log = result.store.log({2011, 64, 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(result.store.logCount(), 1);
    EXPECT_EQ(log->OriginalDuration, "00:31:00");
    EXPECT_EQ(log->setUpperBound(), 2);
    EXPECT_EQ(log->set(1)->Notes, "old notes");
    EXPECT_TRUE(log->set(1)->LapDur.empty());

    // Rewritten, it is the current layout.
    const QByteArray rewritten = masterlog::render(result.store, true);
    EXPECT_TRUE(rewritten.startsWith(QByteArray(masterlog::kHeader) + "\n"));
    // The second parse sees the current header and must still give the store that came from the
    // older layout.
    EXPECT_TRUE(masterlog::parse(rewritten).store == result.store);
}

TEST(MasterLogLoad, LineEndsByteOrderMarkAndEmptyFiles) {
    const QByteArray crlf = fileOf({rowText({})}).replace("\n", "\r\n");
    // Since the header must match exactly, the byte-order mark and the carriage return have to be
    // gone before it is compared.
    const auto withCr = masterlog::parse("\xEF\xBB\xBF" + crlf);
    EXPECT_EQ(withCr.status, LoadStatus::Loaded);
    EXPECT_EQ(withCr.store.logCount(), 1);
    EXPECT_EQ(withCr.store.log({2011, 64, 0})->set(1)->Notes, "");

    // The last line needs no line end.
    QByteArray noEnd = fileOf({rowText({})});
    // Takes off the line feed that ends the only row; the row must still count.
    noEnd.chop(1);
    EXPECT_EQ(masterlog::parse(noEnd).store.logCount(), 1);

    EXPECT_EQ(masterlog::parse(QByteArray()).status, LoadStatus::Missing);
    const auto headerOnly = masterlog::parse(fileOf({}));
    // A header without rows is a log that is present and empty, so it is Loaded, not Missing.
    EXPECT_EQ(headerOnly.status, LoadStatus::Loaded);
    EXPECT_EQ(headerOnly.store.logCount(), 0);
}

TEST(MasterLogLoad, FilesOnDisk) {
    ASSERT_TRUE(ensureDataFolder());
    // Files left by other tests would spoil the check for a missing log, so the folder is removed
    // with all it holds and made again.
    QDir(dataFolder()).removeRecursively();
    ASSERT_TRUE(ensureDataFolder());

    // An empty member name stands for MasterLog.csv; a named member has the name after a hyphen,
    // as in MasterLog-Ann.csv.
    const auto missing = masterlog::load(QString());
    EXPECT_EQ(missing.status, LoadStatus::Missing);
    EXPECT_EQ(missing.path, dataFile("MasterLog.csv"));
    // With no file there is nothing that was left unread, so this counts as read whole, in
    // contrast to the file that cannot be opened below.
    EXPECT_TRUE(missing.readWhole());

    writeFile(dataFile("MasterLog.csv"), QByteArray());
    EXPECT_EQ(masterlog::load(QString()).status, LoadStatus::Missing) << "zero bytes";

    writeFile(dataFile("MasterLog-Ann.csv"), golden("every-kind.csv"));
    const auto ann = masterlog::load("Ann", fixedDraw(1));
    EXPECT_EQ(ann.status, LoadStatus::Loaded);
    EXPECT_EQ(ann.path, dataFile("MasterLog-Ann.csv"));
    EXPECT_TRUE(ann.store == everyKindStore());

    // A folder under the log's name exists but cannot be read as a file, which must be told apart
    // from a log that is missing.
    QDir(dataFolder()).mkdir("MasterLog-Bo.csv");
    const auto blocked = masterlog::load("Bo");
    EXPECT_EQ(blocked.status, LoadStatus::CannotOpen);
    EXPECT_FALSE(blocked.readWhole());

    // This name would lead out of the data folder; it is refused as a name, before the question
    // whether such a file exists.
    const auto bad = masterlog::load("../Ann");
    EXPECT_EQ(bad.status, LoadStatus::BadMemberName);
    EXPECT_EQ(bad.store.logCount(), 0);

    // Larger than one read block: lines cut at block ends join up again.
    QStringList rows;
    // Gives 20 logs of 200 sets each: row 199 is set 200 at time t0, row 200 is set 1 at time t1.
    for (int i = 0; i < 4000; ++i) {
        RowTexts spec;
        spec.setNumber = QString::number(i % 200 + 1);
        spec.time = QString("t%1").arg(i / 200);
        // Lengths from 60 to 66 keep the rows from being all of one size, and the changing letter
        // makes a lost or doubled stretch of text visible in the notes.
        spec.notes = QString(60 + i % 7, QChar('a' + i % 26));
        rows << rowText(spec);
    }
    writeFile(dataFile("MasterLog.csv"), fileOf(rows));
    const auto big = masterlog::load(QString());
    EXPECT_EQ(big.status, LoadStatus::Loaded);
    EXPECT_EQ(big.rowsRead, 4000);
    EXPECT_TRUE(big.store == parseRows(rows).store);
}

TEST(MasterLogLoad, RowsIntoDaysAndLogs) {
    struct Case {
        const char* what;
        std::vector<RowTexts> rows;
        QStringList logs;
    };
    // The set's duration serves as a label here: logsOf prints it, so each expected list shows
    // which row ended up in which slot.
    auto r = [](const char* date, const char* time, const char* status, const char* set,
                const char* duration, const char* user = "1") {
        RowTexts spec;
        spec.date = date;
        spec.time = time;
        spec.status = status;
        spec.setNumber = set;
        spec.setDuration = duration;
        spec.user = user;
        return spec;
    };
    // In the case of numbers beyond the next slot, the first row's 4 becomes set 1 (a) and 9
    // becomes set 2 (b); the last row's 2 then names a slot in use and replaces b, which leaves [a
    // c]. In the case of repeated numbers, g replaces e as set 2, and f, the old set 3, goes with
    // it: [d g]. The dates of 2012 count the leap day, so 5 March is day 65 and 31 December day
    // 366.
    const Case cases[] = {
        {"dates land in their slots, leading zeros or not",
         {r("5/3/2011", "9", "New", "1", "a"), r("05/03/2012", "9", "New", "1", "b"),
          r("31/12/2012", "9", "New", "1", "c"), r("1/1/2100", "9", "New", "1", "d")},
         {"2011/64 u1 9 New [a]", "2012/65 u1 9 New [b]", "2012/366 u1 9 New [c]",
          "2100/1 u1 9 New [d]"}},
        {"a change of time or status starts the next log of the day",
         {r("5/3/2011", "09:00", "New", "1", "a"), r("5/3/2011", "09:00", "New", "2", "b"),
          r("5/3/2011", "17:30", "New", "1", "c"), r("5/3/2011", "9:00", "New", "1", "d"),
          r("5/3/2011", "9:00", "Edited", "1", "e")},
         {"2011/64 u1 09:00 New [a b]", "2011/64 u1 17:30 New [c]", "2011/64 u1 9:00 New [d]",
          "2011/64 u1 9:00 Edited [e]"}},
        {"rows of one date in two runs add to the day instead of replacing it",
         {r("5/3/2011", "09:00", "New", "1", "a"), r("6/3/2011", "09:00", "New", "1", "b"),
          r("5/3/2011", "18:00", "New", "1", "c"), r("5/3/2011", "18:00", "New", "2", "d")},
         {"2011/64 u1 09:00 New [a]", "2011/64 u1 18:00 New [c d]", "2011/65 u1 09:00 New [b]"}},
        {"set 1 again, another user, or a log without sets start a log",
         {r("5/3/2011", "9", "New", "1", "a"), r("5/3/2011", "9", "New", "2", "b"),
          r("5/3/2011", "9", "New", "1", "c"), r("5/3/2011", "9", "New", "2", "d", "2"),
          r("5/3/2011", "9", "New", "", ""), r("5/3/2011", "9", "New", "0", ""),
          r("5/3/2011", "9", "New", "2", "e")},
         {"2011/64 u1 9 New [a b]", "2011/64 u1 9 New [c]", "2011/64 u2 9 New [d]",
          "2011/64 u1 9 New []", "2011/64 u1 9 New []", "2011/64 u1 9 New [e]"}},
        {"a repeated set number replaces it and drops the sets after it",
         {r("5/3/2011", "9", "New", "1", "a"), r("5/3/2011", "9", "New", "2", "b"),
          r("5/3/2011", "9", "New", "2", "c"), r("6/3/2011", "9", "New", "1", "d"),
          r("6/3/2011", "9", "New", "2", "e"), r("6/3/2011", "9", "New", "3", "f"),
          r("6/3/2011", "9", "New", "2", "g")},
         {"2011/64 u1 9 New [a c]", "2011/65 u1 9 New [d g]"}},
        {"a set number beyond the next free slot takes that slot",
         {r("5/3/2011", "9", "New", "4", "a"), r("5/3/2011", "9", "New", "9", "b"),
          r("5/3/2011", "9", "New", "2", "c")},
         {"2011/64 u1 9 New [a c]"}},
        {"blanks go from status and time",
         {r("5/3/2011", " 9 ", "New", "1", "a"), r("5/3/2011", "9", " New ", "2", "b")},
         {"2011/64 u1 9 New [a b]"}},
    };
    for (const Case& c : cases) {
        QStringList rows;
        for (const RowTexts& spec : c.rows) {
            rows << rowText(spec);
        }
        const auto result = parseRows(rows);
        // Rows whose sets were replaced or dropped by a later row do not count as skipped: these
        // cases end as Loaded too.
        EXPECT_EQ(result.status, LoadStatus::Loaded) << c.what;
        EXPECT_EQ(logsOf(result.store), c.logs) << c.what;
    }
}

TEST(MasterLogLoad, LogFieldsComeFromTheFirstRowOfALog) {
    QStringList first = Split(rowText({}), ",");
    first[0] = " 2 ";
    first[3] = " SwimHR ";
    first[4] = " 22.86 ";
    first[6] = "00:40:00";
    first[7] = "333";
    first[8] = "48";
    first[22] = "12";
    first[24] = "00:41:00";
    QStringList second = Split(rowText({}), ",");
    // Without the first row's user, which is read without its blanks, this row would start a log
    // of its own.
    second[0] = "2";
    second[10] = "2";
    second[3] = "Chrono";
    second[7] = "999";
    const auto result = parseRows({first.join(','), second.join(',')});
    const Log* log = result.store.log({2011, 64, 0});
    ASSERT_NE(log, nullptr);
    EXPECT_EQ(result.store.logCount(), 1);
    EXPECT_EQ(log->User, 2);
    EXPECT_EQ(log->LogType, "SwimHR");
    EXPECT_EQ(log->mPool, 22.86);
    EXPECT_EQ(log->TotalDuration, "00:40:00");
    EXPECT_EQ(log->Calories, 333);
    EXPECT_EQ(log->TotalLengths, 48);
    EXPECT_EQ(log->Version, 12);
    EXPECT_EQ(log->OriginalDuration, "00:41:00");
    // Every set takes its log's pool length and calorie factor, as the file repeats them.
    for (int n : {1, 2}) {
        EXPECT_EQ(log->set(n)->mPoolLength, 22.86);
        // Worked out for these values, 333 * 512 / 48 is 3552.
        EXPECT_EQ(log->set(n)->Calk, 333 * 512 / 48.0);
    }
    // The second row's own type, pool and calories are not kept: the file holds more than
    // the store, so the load says so and the file is kept aside before it is rewritten.
    EXPECT_EQ(result.status, LoadStatus::RowsSkipped);
    // The second row differs in several fields but counts once: the number is of rows, not of
    // fields.
    EXPECT_EQ(result.differingRows, 1);
    EXPECT_EQ(result.unreadRows(), 1);
}

TEST(MasterLogLoad, LaterRowsOfALogAreCountedWhereTheyDifferFromItsFirst) {
    struct Case {
        const char* what;
        int column;
        const char* value;
        bool counted;
    };
    // The columns are indexes from 0 into the split row. Values are compared as they are read, so
    // 25.0 matches the pool length of the first row and blanks do not matter. A status in other
    // letters still belongs to the same log, yet counts as a difference because its own spelling
    // is not kept.
    const Case cases[] = {
        {"the type", 3, "Chrono", true},
        {"the pool length", 4, "50", true},
        {"the same pool length written otherwise", 4, "25.0", false},
        {"the duration", 6, "00:31:00", true},
        {"the calories", 7, "251", true},
        {"the total laps", 8, "41", true},
        {"the total distance, which no one reads", 9, "9999", false},
        {"the speed, which no one reads", 14, "1", false},
        {"the watch version", 22, "8", true},
        {"the original duration", 24, "00:29:00", true},
        {"the status in other letters", 23, "NEW", true},
        {"blanks around a value", 3, " Swim ", false},
    };
    for (const Case& c : cases) {
        // Each case starts again from the default row, so besides the set number only the column
        // under test can differ.
        QStringList second = Split(rowText({}), ",");
        second[10] = "2";
        second[c.column] = c.value;
        const auto result = parseRows({rowText({}), second.join(',')});
        // One log shows that the changed row joined the first; had it started its own, a count of
        // no differences would prove nothing.
        EXPECT_EQ(result.store.logCount(), 1) << c.what;
        EXPECT_EQ(result.differingRows, c.counted ? 1 : 0) << c.what;
        EXPECT_EQ(result.readWhole(), !c.counted) << c.what;
    }
}
