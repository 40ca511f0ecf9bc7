// A session entered by hand: calories per length, set-row figures, duration seconds, the
// records of a save and their filing into the store.
#include "newsession/NewSessionRules.h"
#include "store/StoreRule.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it stands in the global namespace with
// QString, outside the namespaces below.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace lanewise::newsession {
namespace {

// The inputs of Calk and its result, which is calories per length times 512: with 3526, 20 lengths
// give 20 x 3526 / 512 = 137.7 calories.
struct CalkCase {
    int user;
    double kilograms;
    const char* pool;
    bool met;
    bool imp;
    std::int32_t calk;
};

TEST(CalkTest, WeightClassPoolAndUnits) {
    // The result follows the pool length: at 70 kg, 25 m gives 3526, 50 m gives 7052 and 33 m
    // gives 4654.3, cut to 4654. Yards scale it by 0.9144, from 3526 to 3224. Weight counts in
    // classes: 40, 46 and 54.99 kg share 5412, 55 kg already gets 6232, and 10 kg gets no less
    // than 28 kg. With neither unit flag set the pool is read as metres, and an empty or zero pool
    // gives 0.
    const CalkCase cases[] = {
        {2, 70, "25", true, false, 3526},    {2, 70, "25", false, true, 3224},
        {2, 70, "99", false, true, 12767},   {2, 70, "50", true, false, 7052},
        {2, 70, "33", true, false, 4654},    {2, 28, "50", true, false, 3772},
        {2, 37, "50", true, false, 4592},    {2, 46, "50", true, false, 5412},
        {2, 54.99, "50", true, false, 5412}, {2, 55, "50", true, false, 6232},
        {2, 40, "50", true, false, 5412},    {2, 30, "50", true, false, 4592},
        {2, 10, "50", true, false, 3772},    {2, 200, "50", true, false, 11972},
        {4, 200, "50", true, false, 5412},   {0, 200, "50", true, false, 5412},
        {2, 70, "", true, false, 0},         {2, 70, "0", false, true, 0},
        {2, 70, "25", false, false, 3526},   {2, 200, "99", true, false, 23704},
    };
    for (const CalkCase& c : cases) {
        CalkInputs in;
        in.UserNumber = c.user;
        in.weights = {1.0, 1.0, 1.0};
        // Users 0 and 4 have no weight slot, and the guard keeps the index inside the array. Both
        // get 5412, the figure of the 40 to 54.99 kg cases, although the slots hold 1.0, which
        // would fall in the lowest class.
        if (c.user >= 1 && c.user <= 3) {
            in.weights[static_cast<size_t>(c.user - 1)] = c.kilograms;
        }
        in.poolText = QString::fromLatin1(c.pool);
        in.Met = c.met;
        in.Imp = c.imp;
        EXPECT_EQ(Calk(in), c.calk) << c.kilograms << " kg, pool " << c.pool << " met " << c.met;
    }
}

TEST(CalkTest, OtherUsersWeightIsNotRead) {
    CalkInputs in;
    in.UserNumber = 1;
    // The neighbours fall in other weight classes, so reading a slot other than UserNumber - 1
    // would miss the 3526 of 70 kg in a 25 m pool.
    in.weights = {70.0, 200.0, 10.0};
    in.poolText = QStringLiteral("25");
    EXPECT_EQ(Calk(in), 3526);
}

// One added row: the texts as typed, with strokes counted per length, and the figures expected in
// the computed cells. The pool is in metres or yards as met says.
struct RowCase {
    const char* pool;
    bool met;
    QTime duration;
    const char* lengths;
    const char* strokes;
    std::int32_t calk;
    // distance, speed, efficiency, stroke rate, stroke length, calories
    const char* figures[6];
};

TEST(SetRowTest, AddedRowFigures) {
    // The first case worked through: 20 x 25 = 500 m in 600 s is 120 s per 100 m; 20 x 20 = 400
    // strokes in 10 minutes is 40 a minute at 1.25 m each; the efficiency is 120 / 4 + 20 = 50;
    // the calories are 137.7, cut to 137. With yards the pool number is used as typed, so 20 x 27
    // = 540.
    const RowCase cases[] = {
        {"25", true, QTime(0, 10), "20", "20", 3526, {"500", "120", "50", "40", "1.25", "137"}},
        // 500 m in 360 strokes: the stroke length as the set table shows it.
        {"25", true, QTime(0, 10), "20", "18", 3526, {"500", "120", "48", "36", "1.38", "137"}},
        {"27", false, QTime(0, 10), "20", "18", 0, {"540", "111", "47", "36", "1.5", "0"}},
        // No lengths: only the stroke term of the efficiency is left.
        {"25", true, QTime(0, 10), "", "20", 3526, {"0", "0", "20", "0", "0", "0"}},
        // No pool length: nothing divides by it.
        {"", true, QTime(0, 10), "20", "20", 0, {"0", "0", "0", "0", "0", "0"}},
        {"0", false, QTime(0, 10), "20", "20", 0, {"0", "0", "0", "0", "0", "0"}},
        // No strokes: no stroke rate or stroke length.
        {"25", true, QTime(0, 10), "20", "", 3526, {"500", "120", "30", "0", "0", "137"}},
    };
    for (const RowCase& c : cases) {
        const QStringList row =
            addedRow(3, c.duration, QString::fromLatin1(c.lengths), QString::fromLatin1(c.strokes),
                     QStringLiteral("Free"), {QString::fromLatin1(c.pool), c.met, c.calk});
        ASSERT_EQ(row.size(), kColumns);
        EXPECT_EQ(row[0], "3");
        EXPECT_EQ(row[1], "00:10:00");
        EXPECT_EQ(row[2], QString::fromLatin1(c.lengths));
        EXPECT_EQ(row[4], QString::fromLatin1(c.strokes));
        // Cells in the order of figures. Cell 4 is left out because it holds the typed strokes,
        // checked above.
        const int columns[6] = {3, 5, 6, 7, 8, 9};
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(row[columns[i]], QString::fromLatin1(c.figures[i]))
                << "pool " << c.pool << " lengths " << c.lengths << " column " << columns[i];
        }
        EXPECT_EQ(row[10], "Free");
        EXPECT_EQ(row[11], "");
    }
}

TEST(SetRowTest, RecomputeNormalisesTheDurationOnlyWithADistance) {
    QStringList row = addedRow(1, QTime(0, 10), "20", "20", "Fly", {"25", true, 3526});
    // Slashes are accepted between the parts and rewritten as colons. The speed is 3723 x 100 /
    // 500 = 744.6, cut to 744.
    row[1] = "01/02/03";
    ASSERT_TRUE(recomputeRow(row, {"25", true, 3526}));
    EXPECT_EQ(row[1], "01:02:03");
    EXPECT_EQ(row[5], "744");  // 3723 s over 500 m
    EXPECT_EQ(row[10], "Fly");

    row[1] = "01/02/03";
    // Zero lengths still count as filled in, so the call succeeds and writes zero figures, but it
    // leaves the duration text as typed.
    row[2] = "0";
    ASSERT_TRUE(recomputeRow(row, {"25", true, 3526}));
    EXPECT_EQ(row[1], "01/02/03");
    EXPECT_EQ(row[5], "0");
    EXPECT_EQ(row[9], "0");
}

TEST(SetRowTest, RecomputeRefusesARowWithAnEmptyInput) {
    for (int empty : {1, 2, 4}) {
        QStringList row = addedRow(1, QTime(0, 10), "20", "20", "Free", {"25", true, 3526});
        row[empty].clear();
        const QStringList before = row;
        // Pool and Calk differ from those the row was built with, so a figure written before the
        // refusal would show in the comparison with before.
        EXPECT_FALSE(recomputeRow(row, {"50", true, 7052})) << empty;
        EXPECT_EQ(row, before);
    }
    // This row has a single cell, so the number of cells has to be checked before cells 1, 2 and 4
    // are read.
    QStringList appended{"4"};  // a row appended from the context menu and never filled
    EXPECT_FALSE(recomputeRow(appended, {"25", true, 3526}));
}

TEST(SetRowTest, RecomputedFiguresShowAsTheSetTableShowsThem) {
    QStringList row = addedRow(1, QTime(0, 10), "20", "20", "Free", {"25", true, 3526});
    row[4] = "18";
    ASSERT_TRUE(recomputeRow(row, {"25", true, 3526}));
    EXPECT_EQ(row[8], "1.38");
    row[4] = "7";  // 500 m in 140 strokes
    ASSERT_TRUE(recomputeRow(row, {"25", true, 3526}));
    EXPECT_EQ(row[8], "3.57");
}

TEST(SetRowTest, ASetWithoutLengths) {
    // A typed 0 counts as lengths; blank text, or a row too short to have cell 2, does not.
    const std::pair<QStringList, bool> cases[] = {
        {{"1", "00:10:00", "20"}, true},
        {{"1", "00:10:00", "0"}, true},
        {{"1", "00:10:00", ""}, false},
        {{"1", "00:10:00", " "}, false},
        {{"4"}, false},  // appended from the context menu and never filled
    };
    for (const auto& [row, has] : cases) {
        EXPECT_EQ(hasLengths(row), has) << row.join('|').toStdString();
    }
}

TEST(TimeStringtoSecondsTest, PartsAndMissingParts) {
    // Parts are read from the hours down: "5" is 5 hours or 18000 s, "1:2" is 3600 + 120 s. A
    // fourth part is ignored, letters count as 0, and the hours may pass 24.
    const std::pair<const char*, double> cases[] = {
        {"00:10:00", 600}, {" 01:00:00", 3600}, {"25:01:01", 90061}, {"", 0},
        {"5", 18000},      {"1:2", 3720},       {"1:2:3:4", 3723},   {"ab:cd:ef", 0},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(TimeStringtoSeconds(QString::fromLatin1(text)), seconds) << text;
    }
}

QStringList row(const char* duration, const char* lengths, const char* strokes,
                const char* calories, const char* stroke = "Free", const char* notes = "") {
    // Cell 0 and the computed cells 3 and 5 to 8 stay empty, so the records expected below must
    // take their set numbers from the order of the rows.
    QStringList r(kColumns);
    r[1] = QString::fromLatin1(duration);
    r[2] = QString::fromLatin1(lengths);
    r[4] = QString::fromLatin1(strokes);
    r[9] = QString::fromLatin1(calories);
    r[10] = QString::fromLatin1(stroke);
    r[11] = QString::fromLatin1(notes);
    return r;
}

TEST(SaveTest, EveryRecordCarriesTheSessionAndItsOwnSet) {
    SaveForm form;
    form.UserNumber = 2;
    form.date = QDate(2026, 3, 4);
    form.time = QTime(7, 5, 9);
    form.poolText = "27";
    // The pool is then in yards, and 27 x 0.9144 = 24.6888 m goes into the records without being
    // cut to two decimals.
    form.Met = false;
    // Each record repeats the session totals: 10:00 + 5:30 + 1:00:00 = 1:15:30, and 20 + 10 + 40 =
    // 70 lengths. The first duration keeps its leading space, and 68.9 calories are cut to 68.
    form.rows = {row(" 00:10:00", "20", "18", "137", "Free", "warm"),
                 row("00:05:30", "10", "20", "68.9", "Back"), row("01:00:00", "40", "16", "275")};
    const std::vector<LogEntry> entries = logEntriesOf(form);
    ASSERT_EQ(entries.size(), 3u);
    const struct {
        const char* duration;
        std::int32_t laps, strokes, calories;
        const char* stroke;
        const char* notes;
    } sets[] = {{" 00:10:00", 20, 18, 137, "Free", "warm"},
                {"00:05:30", 10, 20, 68, "Back", ""},
                {"01:00:00", 40, 16, 275, "Free", ""}};
    for (size_t i = 0; i < entries.size(); ++i) {
        const LogEntry& e = entries[i];
        EXPECT_EQ(e.User, 2);
        EXPECT_EQ(e.LogDate, QDate(2026, 3, 4));
        EXPECT_EQ(e.LogTime, "07:05:09");
        EXPECT_EQ(e.LogType, "Swim");
        EXPECT_DOUBLE_EQ(e.Pool, 27 * 0.9144);
        EXPECT_EQ(e.Units, "");
        EXPECT_EQ(e.TotalDuration, "01:15:30");
        EXPECT_EQ(e.TotalLengths, 70);
        EXPECT_EQ(e.Nset, static_cast<int>(i + 1));
        EXPECT_EQ(e.Version, 0);
        EXPECT_EQ(e.Duration, sets[i].duration);
        EXPECT_EQ(e.Laps, sets[i].laps);
        EXPECT_EQ(e.Strokes, sets[i].strokes);
        EXPECT_EQ(e.Calories, sets[i].calories);
        EXPECT_EQ(e.StrokeType, sets[i].stroke);
        EXPECT_EQ(e.Notes, sets[i].notes);
    }
}

TEST(SaveTest, TotalsPastADayAndRowsWithoutFigures) {
    SaveForm form;
    form.date = QDate(2026, 3, 4);
    form.poolText = "25";
    // 90,061 seconds in all; a row never filled in and one with letters for lengths.
    form.rows = {row("24:00:00", "10", "20", "1"), row("01:01:01", "xx", "20", "2"),
                 row("", "", "", "")};
    const std::vector<LogEntry> entries = logEntriesOf(form);
    ASSERT_EQ(entries.size(), 3u);
    // The hours run on past 24 instead of wrapping: 90,061 = 25 x 3600 + 61.
    EXPECT_EQ(entries[0].TotalDuration, "25:01:01");
    EXPECT_EQ(entries[0].TotalLengths, 10);
    EXPECT_EQ(entries[1].Laps, 0);
    EXPECT_EQ(entries[2].Duration, "");
    EXPECT_DOUBLE_EQ(entries[2].Pool, 25.0);
    EXPECT_TRUE(logEntriesOf(SaveForm{}).empty());
}

TEST(SaveTest, DatesOutsideTheStoreAreRefused) {
    EXPECT_TRUE(acceptedDate(QDate(1, 1, 1)));
    // The same last year as the store's. A later date has to be refused before filing, because
    // fileEntry would empty the records without storing them.
    EXPECT_TRUE(acceptedDate(QDate(2100, 12, 31)));
    EXPECT_FALSE(acceptedDate(QDate(2101, 1, 1)));
    EXPECT_FALSE(acceptedDate(QDate(-5, 1, 1)));
    EXPECT_FALSE(acceptedDate(QDate()));
}

TEST(SaveTest, RowsBeyondWhatAWatchRecordsAreRefused) {
    // Duration, lengths and strokes in cells 1, 2 and 4.
    const auto row = [](const char* duration, const char* lengths, const char* strokes) {
        // Only five cells, so the check has to cope with rows that lack the stroke and notes.
        return QStringList{"1", duration, lengths, "", strokes};
    };
    // The limits are tried at their edges. Lengths count over the whole session: 20 + 65515 =
    // 65535 pass and one more fails. Strokes pass at 32767 and fail at 32768; hours pass at 127
    // and fail at 128.
    const struct {
        const char* name;
        QStringList row;
        bool fits;
    } cases[] = {
        {"an ordinary set", row(" 00:20:00", "40", "18"), true},
        // Beside the other set's 20 lengths, the most a log holds.
        {"the most of each", row(" 127:127:127", "65515", "32767"), true},
        {"one length more than a log holds", row(" 00:20:00", "65516", "18"), false},
        {"128 hours", row(" 128:00:00", "40", "18"), false},
        {"65536 lengths", row(" 00:20:00", "65536", "18"), false},
        {"32768 strokes", row(" 00:20:00", "40", "32768"), false},
        {"negative lengths", row(" 00:20:00", "-1", "18"), false},
    };
    for (const auto& c : cases) {
        SaveForm form;
        form.rows = {row(" 00:10:00", "20", "15"), c.row};
        EXPECT_EQ(sessionFits(form), c.fits) << c.name;
    }
    EXPECT_TRUE(sessionFits(SaveForm{}));
}

TEST(SaveTest, ASessionWhoseRowsTheMasterLogCouldNotReadBackIsRefused) {
    // Notes and stroke in cells 11 and 10, of characters of three bytes each once written.
    const auto row = [](qsizetype notes, qsizetype stroke) {
        QStringList cells{"1", " 00:20:00", "40", "", "18"};
        while (cells.size() < kColumns) {
            cells.append(QString());
        }
        cells[kStrokeColumn] = QString(stroke, QChar(0xFFFD));
        cells[11] = QString(notes, QChar(0xFFFD));
        return cells;
    };
    // At three bytes each, 1,000,000 characters make 3.0 million bytes and fit, while 1,400,000
    // make 4.2 million and do not. In the last case each text alone is 2.1 million bytes, so only
    // a check of the row as a whole refuses it.
    const struct {
        const char* name;
        QStringList row;
        bool fits;
    } cases[] = {
        {"long notes", row(1'000'000, 0), true},
        {"notes no row of the master log holds", row(1'400'000, 0), false},
        {"a stroke and notes no row holds together", row(700'000, 700'000), false},
    };
    for (const auto& c : cases) {
        SaveForm form;
        form.date = QDate(2024, 5, 1);
        form.poolText = "25";
        form.rows = {c.row};
        EXPECT_EQ(sessionFits(form), c.fits) << c.name;
        // Refused for its rows alone.
        EXPECT_TRUE(storerule::withinWatch(logOf(logEntriesOf(form)))) << c.name;
    }
}

// Builds the records through logEntriesOf, so the filing tests start from what a save produces.
std::vector<LogEntry> entryOf(const QDate& date, const std::vector<QStringList>& rows) {
    SaveForm form;
    form.UserNumber = 1;
    form.date = date;
    form.time = QTime(18, 30);
    form.poolText = "25";
    form.rows = rows;
    return logEntriesOf(form);
}

TEST(FileEntryTest, ANewDayGetsOneLogWithEverySetsOwnCalories) {
    Store store;
    std::vector<LogEntry> NewLog = entryOf(
        QDate(2030, 2, 1), {row("00:10:00", "20", "20", "137"), row("00:05:00", "10", "20", "100"),
                            row("00:01:00", "0", "", "0")});
    const auto place = fileEntry(store, NewLog);
    EXPECT_TRUE(NewLog.empty());
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(*place, (LogPlace{2030, 32, 0}));
    const Log& log = *store.log(*place);
    EXPECT_EQ(log.Edited, "New");
    EXPECT_EQ(log.Calories, 237);
    EXPECT_EQ(log.TotalLengths, 30);
    EXPECT_EQ(log.TotalDuration, "00:16:00");
    EXPECT_EQ(log.OriginalDuration, "00:16:00");
    EXPECT_EQ(log.LogTime, "18:30:00");
    EXPECT_DOUBLE_EQ(log.mPool, 25.0);
    ASSERT_EQ(log.setUpperBound(), 3);
    EXPECT_FALSE(log.setno[0].has_value());
    // Calk is worked back from the row's calories, which are already cut: 137 x 512 / 20 = 3507.2,
    // not the 3526 that gives 137 in the row tests. Each set uses its own calories and lengths.
    EXPECT_DOUBLE_EQ(log.set(1)->Calk, 137.0 * 512 / 20);
    EXPECT_DOUBLE_EQ(log.set(2)->Calk, 100.0 * 512 / 10);
    EXPECT_EQ(log.set(3)->Calk, 0.0);  // no lengths, no calories per length
    EXPECT_EQ(log.set(2)->Duration, "00:05:00");
    EXPECT_DOUBLE_EQ(log.set(2)->mPoolLength, 25.0);
}

TEST(FileEntryTest, ALogOfTheSameDurationNeverSwallowsOrDropsTheEntry) {
    for (const char* status : {"New", "Edited", "Deleted"}) {
        Store store;
        Log stored;
        // Equal to the entry's total of 10:00 + 5:00, so filing that matched logs by duration
        // would pick this one.
        stored.OriginalDuration = "00:15:00";
        stored.TotalDuration = "00:15:00";
        stored.Edited = QString::fromLatin1(status);
        stored.putSet(1, Set{});
        const QDate day(2030, 2, 1);
        store.addLog(day, stored);
        store.addLog(day, Log{});

        std::vector<LogEntry> NewLog =
            entryOf(day, {row("00:10:00", "20", "20", "137"), row("00:05:00", "10", "20", "100")});
        const auto place = fileEntry(store, NewLog);
        ASSERT_TRUE(place.has_value()) << status;
        // The day already held indexes 0 and 1, so 2 shows that the entry became a log of its own.
        EXPECT_EQ(place->index, 2) << status;
        EXPECT_EQ(store.log({2030, 32, 0})->setUpperBound(), 1) << status;
        const Log& log = *store.log(*place);
        EXPECT_EQ(log.setUpperBound(), 2);
        // Set 1 keeps its own figure on a day that already held logs.
        EXPECT_DOUBLE_EQ(log.set(1)->Calk, 137.0 * 512 / 20);
    }
}

// A day made for the entry is noted with the new log's calories; a day that held logs is not.
TEST(FileEntryTest, ADayMadeForTheEntryIsNoted) {
    const QDate day(2030, 2, 1);
    struct Case {
        const char* name;
        bool dayHeldALog;
        QStringList lines;
    };
    const Case cases[] = {
        {"a new day", false, {"day doesnt exist yet", "log calories: 237"}},
        {"a day with a log", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Store store;
        if (c.dayHeldALog) {
            store.addLog(day, Log{});
        }
        std::vector<LogEntry> NewLog =
            entryOf(day, {row("00:10:00", "20", "20", "137"), row("00:05:00", "10", "20", "100")});
        // Starts after the day is prepared and before the filing, so what it catches comes from
        // fileEntry.
        lanewise::testing::LogCapture capture;
        ASSERT_TRUE(fileEntry(store, NewLog).has_value());
        QStringList lines;
        for (const QString& line : capture.lines()) {
            if (line.startsWith(QStringLiteral("day ")) ||
                line.startsWith(QStringLiteral("log "))) {
                lines << line;
            }
        }
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(FileEntryTest, NothingToFileOrNoPlaceForIt) {
    Store store;
    std::vector<LogEntry> none;
    EXPECT_FALSE(fileEntry(store, none).has_value());
    // 2101 lies past the store's last year. The call fails but still empties the vector, so a
    // caller cannot try again with the same records.
    std::vector<LogEntry> late = entryOf(QDate(2101, 1, 1), {row("00:10:00", "20", "20", "1")});
    EXPECT_FALSE(fileEntry(store, late).has_value());
    EXPECT_TRUE(late.empty());
    EXPECT_EQ(store.logCount(), 0);
}

}  // namespace
}  // namespace lanewise::newsession
