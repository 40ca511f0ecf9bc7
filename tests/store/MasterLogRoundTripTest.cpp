// What the reader takes from a master log, the writer writes back so that it reads the same:
// load, write and load again give the same store, for files the writer made and for files
// it did not (hand-edited, damaged, hostile), and a second start changes no byte.

#include "StoreFixtures.h"

#include "platform/Files.h"
#include "platform/Text.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <random>
#include <vector>

using namespace lanewise;
using namespace lanewise::testing;
using masterlog::LoadStatus;

namespace {

// Loads bytes, writes the store and loads what was written: the two stores must be equal,
// and writing the second gives the bytes the first gave.
// The heart-rate repair draws from a seeded generator on the first load and always its
// lowest value on the second: what the first repaired must not move, whatever is drawn.
::testing::AssertionResult readsBackTheSame(const QByteArray& file, bool metric) {
    std::mt19937 random(static_cast<unsigned>(file.size()));
    const auto first = masterlog::parse(file, [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    });
    const QByteArray written = masterlog::render(first.store, metric);
    const auto second = masterlog::parse(written, fixedDraw(0));
    if (!(second.store == first.store)) {
        return ::testing::AssertionFailure() << "the store changed; written:\n"
                                             << written.toStdString();
    }
    if (second.unreadRows() != 0) {
        return ::testing::AssertionFailure()
               << second.unreadRows() << " rows of the written file unread:\n"
               << written.toStdString();
    }
    if (masterlog::render(second.store, metric) != written) {
        return ::testing::AssertionFailure() << "the bytes changed";
    }
    return ::testing::AssertionSuccess();
}

// Builds master logs of random rows: mostly what the writer writes, with every kind of
// damage and oddity the reader meets in files it did not write.
class HostileFiles {
public:
    explicit HostileFiles(unsigned seed) : random_(seed) {}

    QByteArray file() {
        QByteArray bytes;
        if (chance(5)) {
            bytes += "\xEF\xBB\xBF";
        }
        const bool older = chance(10);
        bytes += older ? masterlog::kOlderHeader : masterlog::kHeader;
        bytes += lineEnd();
        const int rows = pick(0, 30);
        for (int i = 0; i < rows; ++i) {
            bytes += row(older).toUtf8();
            if (i + 1 < rows || chance(80)) {
                bytes += lineEnd();
            }
        }
        return bytes;
    }

private:
    int pick(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    bool chance(int percent) { return pick(1, 100) <= percent; }
    template <typename T>
    const T& oneOf(std::initializer_list<T> items) {
        return items.begin()[pick(0, static_cast<int>(items.size()) - 1)];
    }

    QByteArray lineEnd() { return chance(20) ? "\r\n" : "\n"; }

    QString blanks(const QString& text) {
        switch (pick(0, 5)) {
            case 0:
                return " " + text;
            case 1:
                return text + "\t";
            case 2:
                return " " + text + " ";
            default:
                return text;
        }
    }

    QString number() {
        return oneOf<QString>({"0", "1", "25", "25.0", " 50 ", "22.86", "-3", "1e3", "0.5", "abc",
                               "", "99999999999", "-0", "1.5e-3", "7"});
    }

    QString text() {
        return blanks(oneOf<QString>({"Swim", "SwimHR", "Chrono", "", "Zoë", "a\rb", "New",
                                      "Edited", "Deleted", "\u00A0x\u00A0", "\xFF"}));
    }

    QString notes() {
        const QString word = QString(masterlog::kTailMarker);
        switch (pick(0, 9)) {
            case 0:
                return "kick, then pull";
            case 1:
                return "see, " + word;
            case 2:
                return "see,\t" + word;
            case 3:
                return "see," + word + "\r";
            case 4:
                return "see," + word;
            case 5:
                return word;
            case 6:
                return "word,";
            case 7:
                return ",,";
            default:
                return oneOf<QString>({"", "easy", " warm up "});
        }
    }

    QString date() {
        if (chance(5)) {
            return oneOf<QString>({"31/2/2011", "5/3", "", "1/1/0", "1/1/2101", "x/y/z"});
        }
        // Few dates, so that rows meet their neighbours' logs.
        return oneOf<QString>(
            {"5/3/2011", "05/03/2011", "6/3/2011", "29/2/2012", "31/12/2100", "5/3/2011/extra"});
    }

    QString tail() {
        if (chance(50)) {
            return {};
        }
        const int laps = chance(10) ? pick(-3, 3) : pick(-1, 4);
        const int samples = chance(10) ? pick(-3, 3) : pick(-1, 8);
        QStringList fields{"",
                           QString(masterlog::kTailMarker),
                           oneOf<QString>({"0", "15", "130"}),
                           number(),
                           number(),
                           number(),
                           text(),
                           text(),
                           QString::number(laps),
                           QString::number(samples)};
        for (int l = 0; l <= laps; ++l) {
            fields << oneOf<QString>({"31.75", "30", "0.1", "1e2", ""})
                   << oneOf<QString>({"17", "0", "x"});
        }
        for (int m = 0; m <= samples; ++m) {
            fields << oneOf<QString>({"120", "124", "0", "250", "-7", "130", "2147483647"});
        }
        // Too few or too many fields for the counts the tail gives.
        if (chance(10)) {
            fields.removeLast();
        } else if (chance(10)) {
            fields << "121";
        }
        return fields.join(',');
    }

    QString row(bool older) {
        if (chance(3)) {
            return oneOf<QString>({"", ",", "garbage", "1,5/3/2011,09:00"});
        }
        QStringList fields{
            oneOf<QString>({"1", "1", "2", " 3 "}),
            date(),
            blanks(oneOf<QString>({"09:00:00", "09:00:00", "9:00:00", "17:30:00", ""})),
            text(),
            number(),
            "",
            blanks(oneOf<QString>({"00:30:00", "1:02:03", ""})),
            number(),
            number(),
            number(),
            oneOf<QString>({"1", "2", "3", "2", "", "0", "5", "-1", "256", "1.5"}),
            blanks(oneOf<QString>({"00:05:00", "", "12:30"})),
            number(),
            number(),
            number(),
            number(),
            number(),
            oneOf<QString>({"Free", "", " Back ", "IM"}),
            older ? notes().replace(',', ' ') : QString(),
            "",
            "",
            "",
            number(),
            blanks(oneOf<QString>({"New", "new", "Edited", "Deleted"})),
            blanks(oneOf<QString>({"00:30:00", ""})),
        };
        if (!older) {
            fields << notes();
        }
        // A row with fewer fields: one that starts a log without sets needs 25.
        if (chance(8)) {
            fields = fields.mid(0, pick(23, 25));
        }
        QString text = fields.join(',');
        if (!older) {
            text += tail();
        }
        return text;
    }

    std::mt19937 random_;
};

}  // namespace

TEST(MasterLogRoundTrip, OddRowsReadBackTheSame) {
    const QString word = masterlog::kTailMarker;
    struct Case {
        const char* what;
        RowTexts row;
        std::function<void(QStringList&)> edit;  // of the row's fields, when given
    };
    auto noteOf = [](const QString& notes) {
        RowTexts spec;
        spec.notes = notes;
        return spec;
    };
    RowTexts tailed;
    tailed.tail = ",STARTOFLAPDATA,130,140,120,0,0:30,Interval,0,2,31.5,16,120,0,125";
    RowTexts summaryOnly;
    summaryOnly.tail = ",STARTOFLAPDATA,130,140,120,0,0:30,Interval,-1,-1";
    RowTexts freeStroke;
    freeStroke.stroke = "";
    const Case cases[] = {
        {"the marker's word with a blank before it in the notes", noteOf("see, " + word), {}},
        {"with a tab after it", noteOf("see," + word + "\t"), {}},
        {"with a CR after it", noteOf("see," + word + "\r,more"), {}},
        {"the marker's word alone in column 25", noteOf(word), {}},
        {"and notes with a blank marker before a real tail",
         [&] {
             RowTexts spec = tailed;
             spec.notes = "a, " + word + ",b";
             return spec;
         }(),
         {}},
        {"a tail with laps and a drop-out", tailed, {}},
        {"a tail without laps or samples", summaryOnly, {}},
        {"an empty stroke type", freeStroke, {}},
        {"a row of 25 fields starting a log without sets",
         {},
         [](QStringList& fields) {
             fields = fields.mid(0, 25);
             fields[10] = "";
         }},
        {"a later row of the log with other log columns",
         {},
         [](QStringList& fields) {
             fields[3] = "Chrono";
             fields[4] = "50";
             fields[7] = "999";
         }},
    };
    for (const Case& c : cases) {
        // The case's row between two plain rows of the same log.
        RowTexts second = c.row;
        second.setNumber = "2";
        QStringList fields = Split(rowText(second), ",");
        if (c.edit) {
            c.edit(fields);
        }
        RowTexts third = c.row;
        third.setNumber = "3";
        const QByteArray file = fileOf({rowText(c.row), fields.join(','), rowText(third)});
        for (bool metric : {true, false}) {
            EXPECT_TRUE(readsBackTheSame(file, metric)) << c.what;
        }
    }

    // What the notes read as, and that the first read is no worse than the second.
    const auto blank = masterlog::parse(fileOf({rowText(noteOf("see, " + word))}));
    EXPECT_EQ(blank.status, LoadStatus::Loaded);
    EXPECT_EQ(blank.store.log({2011, 64, 0})->set(1)->Notes, "see," + word);

    QStringList short25 = Split(rowText({}), ",").mid(0, 25);
    short25[10] = "";
    const auto setless = masterlog::parse(fileOf({short25.join(',')}));
    EXPECT_EQ(setless.status, LoadStatus::Loaded);
    ASSERT_EQ(setless.store.logCount(), 1);
    EXPECT_EQ(setless.store.log({2011, 64, 0})->set(1), nullptr);
    // With a set number, column 25 is needed.
    short25[10] = "1";
    EXPECT_EQ(masterlog::parse(fileOf({short25.join(',')})).skippedRows, 1);

    const auto summary = masterlog::parse(fileOf({rowText(summaryOnly)}));
    const Set* set = summary.store.log({2011, 64, 0})->set(1);
    EXPECT_EQ(set->RestTime, "0:30");
    EXPECT_EQ(set->avgHR, 130);
    EXPECT_EQ(masterlog::parse(fileOf({rowText(freeStroke)}))
                  .store.log({2011, 64, 0})
                  ->set(1)
                  ->StrokeType,
              "Free");
}

TEST(MasterLogRoundTrip, GeneratedAndHostileFilesReadBackTheSame) {
    HostileFiles files(20261219);
    for (int i = 0; i < 3000; ++i) {
        const QByteArray file = files.file();
        ASSERT_TRUE(readsBackTheSame(file, i % 2 == 0)) << "file " << i << ":\n"
                                                        << file.toStdString();
    }
}

TEST(MasterLogRoundTrip, ARowTheWriterWouldWriteLongerThanARowIsUnreadWithItsLog) {
    // Rows the reader takes whole that the writer would put down longer than a row can be:
    // read again after a save they would be lost, so their log is not read and the file is
    // kept aside before it is written.
    const qsizetype half = masterlog::kLongestLine / 2;
    // Each byte that is not UTF-8 becomes a character of three.
    QByteArray notes = rowText({}).toUtf8() + QByteArray(half, '\xFF');
    // Each "1e9" of a lap's seconds becomes ten digits.
    RowTexts laps;
    const int count = int(half / 6);
    laps.tail = QStringLiteral(",STARTOFLAPDATA,0,0,0,0,,,%1,-1").arg(count - 1) +
                QString(",1e9,1").repeated(count);
    struct Case {
        const char* what;
        QByteArray row;
    };
    const Case cases[] = {{"notes not UTF-8", notes},
                          {"laps of 1e9 seconds", rowText(laps).toUtf8()}};
    RowTexts next;
    next.time = "11:00:00";
    for (const Case& c : cases) {
        ASSERT_LT(c.row.size(), masterlog::kLongestLine) << c.what;
        const QByteArray file = fileOf({}) + c.row + "\n" + rowText(next).toUtf8() + "\n";
        const auto read = masterlog::parse(file, fixedDraw(0));
        EXPECT_EQ(read.status, LoadStatus::RowsSkipped) << c.what;
        EXPECT_EQ(read.skippedRows, 1) << c.what;
        EXPECT_EQ(read.rowsRead, 1) << c.what;
        EXPECT_EQ(read.store.logCount(), 1) << c.what;
        for (bool metric : {true, false}) {
            const auto again =
                masterlog::parse(masterlog::render(read.store, metric), fixedDraw(0));
            EXPECT_TRUE(again.store == read.store) << c.what;
            EXPECT_EQ(again.unreadRows(), 0) << c.what;
        }
    }
}

TEST(MasterLogRoundTrip, TwoStartsInARowLeaveTheSameBytes) {
    // A start loads the master log (repairing heart rates with the system's random draw)
    // and rewrites it. Drop-outs long enough to need the random step, and a refused first
    // sample, must not move again at the next start.
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile("MasterLog-Drift.csv");
    RowTexts spec;
    spec.tail =
        ",STARTOFLAPDATA,130,140,120,0,0:30,Interval,-1,12,120,0,0,0,0,0,0,0,0,121,250,0,"
        "119";
    RowTexts next = spec;
    next.setNumber = "2";
    next.tail = ",STARTOFLAPDATA,0,0,0,0,,,-1,4,0,118,117,0,250";
    const QByteArray original = fileOf({rowText(spec), rowText(next)});
    auto start = [&path] {
        const auto loaded = masterlog::loadFile(path);
        EXPECT_EQ(loaded.status, LoadStatus::Loaded);
        EXPECT_TRUE(masterlog::writeTo(path, loaded.store, true).ok());
        return *readFileBytes(path);
    };
    for (int attempt = 0; attempt < 20; ++attempt) {
        {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(original);
        }
        const QByteArray once = start();
        EXPECT_NE(once, original) << "the samples were repaired";
        EXPECT_EQ(start(), once);
        EXPECT_EQ(start(), once);
    }
    QFile::remove(path);
}

TEST(MasterLogCalories, ASetsOwnFactorReadsBackAsWritten) {
    // A log of 350 kcal over 6 lengths, as the watch sends it: 300 kcal over 4 and 50 over 2.
    // Read with the log's factor alone its sets would come back with 233 and 116.67 kcal.
    const double average = 350 * 512 / 6.0;
    const double own300 = 300 * 512 / 4.0;
    const double own50 = 50 * 512 / 2.0;
    struct Case {
        const char* what;
        std::vector<LapFigures> laps;  // of the first set
        std::vector<int> samples;      // of the first set
        double firstCalk;
        double secondCalk;
        double firstRead;  // the factors read back
        double secondRead;
        bool tails;  // whether the rows carry tails
    };
    const std::vector<Case> cases = {
        {"sets without laps or samples", {}, {}, own300, own50, own300, own50, true},
        {"a set with laps and samples",
         {{30.5, 12}, {31, 13}, {30, 12}, {32.25, 14}},
         {120, 121, 122},
         own300,
         own50,
         own300,
         own50,
         true},
        {"factors of the log's", {}, {}, average, average, average, average, false},
    };
    for (const Case& c : cases) {
        Log log = fixtureLog({.time = "07:00:00",
                              .lengths = 6,
                              .calories = 350,
                              .sets = {{.laps = 4,
                                        .duration = "00:04:00",
                                        .strokes = 12,
                                        .samples = c.samples,
                                        .lapTimes = c.laps},
                                       {.laps = 2, .duration = "00:02:00", .strokes = 12}}});
        log.set(1)->Calk = c.firstCalk;
        log.set(2)->Calk = c.secondCalk;
        Store store;
        store.addLog(2024, 200, log);

        const QByteArray written = masterlog::render(store, true);
        const QStringList rows = splitLines(written);
        ASSERT_EQ(rows.size(), 3) << c.what;
        EXPECT_EQ(rows[1].contains(masterlog::kTailMarker), c.tails || !c.laps.empty()) << c.what;
        EXPECT_EQ(rows[2].contains(masterlog::kTailMarker), c.tails) << c.what;

        const auto once = masterlog::parse(written, fixedDraw(0));
        ASSERT_EQ(once.status, LoadStatus::Loaded) << c.what;
        const Log* read = once.store.log({2024, 200, 0});
        ASSERT_NE(read, nullptr) << c.what;
        EXPECT_EQ(read->set(1)->Calk, c.firstRead) << c.what;
        EXPECT_EQ(read->set(2)->Calk, c.secondRead) << c.what;
        EXPECT_EQ(read->set(1)->LapDur.size(), c.laps.size()) << c.what;
        if (c.tails) {
            EXPECT_EQ(read->set(1)->Calories(), 300) << c.what;
            EXPECT_EQ(read->set(2)->Calories(), 50) << c.what;
        }
        EXPECT_EQ(masterlog::render(once.store, true), written) << c.what;
    }
}
