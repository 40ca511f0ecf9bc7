// A master log read in pieces on several threads gives the store, the counts and the status
// that a reading line by line gives: rows that continue a log across a cut, skipped rows
// where a log seems to start, days that come in more than one run, lines too long for a row.

#include "StoreFixtures.h"
#include "support/LogCapture.h"

#include "platform/Files.h"
#include "store/MasterLogFormat.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <mutex>
#include <optional>
#include <string>

using namespace lanewise;
using namespace lanewise::testing;
using masterlog::LoadResult;
using masterlog::ReadPlan;

namespace {

// Laps and heart-rate samples, one of them a spike the reader repairs (with the draw).
const QString kSpikeTail =
    ",STARTOFLAPDATA,126,131,120,0,,,1,4,35.1,17,34.5,17,120,122,200,124,125";

// One run of odd rows for day k; the dates move on with k and come back to earlier days.
QStringList oddRows(int k) {
    const QString date =
        QString("%1/%2/%3").arg(k % 28 + 1).arg(k / 28 % 12 + 1).arg(2011 + k / 336);
    const QString earlier = QString("%1/%2/2009").arg(k % 28 + 1).arg(k / 28 % 12 + 1);
    auto row = [&](const char* number, auto&& change) {
        RowTexts spec;
        spec.date = date;
        spec.setNumber = number;
        change(spec);
        return rowText(spec);
    };
    auto plain = [](RowTexts&) {};
    // Rows of set 1 without their last fields: one too short to start a log, one too short
    // for a set in the current layout.
    const QString fields24 =
        row("1", plain).split(QLatin1Char(',')).mid(0, 24).join(QLatin1Char(','));
    const QString fields25 =
        row("1", plain).split(QLatin1Char(',')).mid(0, 25).join(QLatin1Char(','));
    return {
        row("1", [](RowTexts& r) { r.notes = "first"; }),
        "5/3",  // skipped: the log goes on after it
        row("2", [](RowTexts& r) { r.tail = kSpikeTail; }),
        fields24,  // each seems to start a log and is skipped
        fields25,
        row("3", plain),                                    // still the first log
        row("1", [](RowTexts& r) { r.notes = "second"; }),  // the same day and time: a new log
        row("2", [](RowTexts& r) { r.type = "SwimHR"; }),   // differs from its log
        row("2", [](RowTexts& r) { r.setDuration = "00:04:00"; }),  // replaces set 2
        row("0", [](RowTexts& r) { r.type = "Bike"; }),             // a log without sets
        row("2", plain),                                            // starts a log of its own
        row("1", [&](RowTexts& r) { r.date = earlier; }),           // a day read before
        row("2",
            [&](RowTexts& r) {
                r.date = earlier;
                r.tail = ",STARTOFLAPDATA,126,131";  // dropped
            }),
        row("4", [&](RowTexts& r) { r.date = earlier; }),
        "",
        row("1",
            [](RowTexts& r) {
                r.time = "18:00:00";
                r.user = "2";
            }),
    };
}

QByteArray oddFile(int runs, bool olderHeader) {
    QStringList rows;
    for (int k = 0; k < runs; ++k) {
        rows << oddRows(k);
        if (k == runs / 2) {
            rows << QString(int(masterlog::kLongestLine) + 10, QChar('x'));
        }
    }
    return fileOf(rows, olderHeader);
}

// streamed: the bytes come a block at a time, as from a file that cannot be mapped.
ReadPlan plan(int threads, qsizetype pieceBytes, bool streamed = false) {
    ReadPlan p;
    p.threads = threads;
    p.pieceBytes = pieceBytes;
    p.streamed = streamed;
    return p;
}

std::string how(bool streamed, int threads, qsizetype pieceBytes) {
    return std::string(streamed ? "streamed, " : "whole, ") + std::to_string(threads) +
           " threads, pieces of " + std::to_string(pieceBytes);
}

void expectSameLoad(const LoadResult& actual, const LoadResult& expected, const std::string& what) {
    EXPECT_EQ(actual.status, expected.status) << what;
    EXPECT_EQ(actual.layout, expected.layout) << what;
    EXPECT_EQ(actual.rowsRead, expected.rowsRead) << what;
    EXPECT_EQ(actual.skippedRows, expected.skippedRows) << what;
    EXPECT_EQ(actual.droppedTails, expected.droppedTails) << what;
    EXPECT_EQ(actual.differingRows, expected.differingRows) << what;
    EXPECT_EQ(actual.store.logCount(), expected.store.logCount()) << what;
    EXPECT_TRUE(actual.store == expected.store) << what;
}

}  // namespace

TEST(MasterLogPieces, PiecesOnThreadsReadAsOneReadingLineByLine) {
    for (const bool older : {false, true}) {
        const QByteArray bytes = oddFile(150, older);
        const LoadResult expected =
            masterlog::parse(bytes, fixedDraw(2), plan(1, bytes.size() + 1));
        ASSERT_EQ(expected.status, masterlog::LoadStatus::RowsSkipped);
        ASSERT_GT(expected.store.logCount(), 600);
        ASSERT_GT(expected.skippedRows, 450);
        if (!older) {
            ASSERT_EQ(expected.droppedTails, 150);
            ASSERT_EQ(expected.differingRows, 150);
        }
        for (const bool streamed : {false, true}) {
            for (const int threads : {1, 2, 3, 8}) {
                for (const qsizetype pieceBytes :
                     {qsizetype(1), qsizetype(700), qsizetype(20000)}) {
                    expectSameLoad(
                        masterlog::parse(bytes, fixedDraw(2), plan(threads, pieceBytes, streamed)),
                        expected,
                        (older ? "older layout, " : "") + how(streamed, threads, pieceBytes));
                }
            }
        }
    }
}

TEST(MasterLogPieces, TheDebugLogNamesTheLinesOfAReadingLineByLine) {
    const QByteArray bytes = oddFile(40, false);
    QStringList whole;
    {
        LogCapture log;
        masterlog::parse(bytes, fixedDraw(2), plan(1, bytes.size() + 1));
        whole = log.lines();
    }
    // The header is line 1, the first odd row line 2.
    ASSERT_GE(whole.size(), 4);
    EXPECT_EQ(whole[0], "master log line 3 skipped: blank or without fields");
    EXPECT_EQ(whole[1], "master log line 5 skipped: too few fields for a set");
    EXPECT_TRUE(whole.contains("master log line 9 differs from the first row of its log"));
    EXPECT_TRUE(
        whole.contains("master log line 14 kept without its tail: it does not fit the row"));
    for (const bool streamed : {false, true}) {
        for (const int threads : {1, 3}) {
            LogCapture log;
            masterlog::parse(bytes, fixedDraw(2), plan(threads, 700, streamed));
            EXPECT_EQ(log.lines(), whole) << how(streamed, threads, 700);
        }
    }
}

TEST(MasterLogPieces, ALineTooLongIsOneUnreadRowWhereverItStands) {
    auto row = [](const char* number, const char* time = "09:00:00") {
        RowTexts spec;
        spec.setNumber = number;
        spec.time = time;
        return rowText(spec);
    };
    const QString tooLong(int(masterlog::kLongestLine) + 10, QChar('x'));
    // Longer than a row may be, but short enough to be held on its way.
    const QString justTooLong(int(masterlog::kLongestLine) + 2, QChar('y'));
    const struct {
        const char* what;
        QByteArray bytes;
        int skipped;
        int rows;
        int logs;
    } cases[] = {
        {"inside a log", fileOf({row("1"), tooLong, row("2"), row("1", "10:00:00")}), 1, 3, 2},
        {"before a log's first row",
         fileOf({row("1"), row("2"), tooLong, row("1", "10:00:00"), row("2", "10:00:00")}), 1, 4,
         2},
        {"two in a row", fileOf({row("1"), tooLong, tooLong, row("2")}), 2, 2, 1},
        {"held, then found too long", fileOf({row("1"), justTooLong, row("2")}), 1, 2, 1},
        {"with a CR LF end", fileOf({row("1"), tooLong + "\r", row("2")}), 1, 2, 1},
        {"last, without an end", fileOf({row("1"), row("2")}) + tooLong.toLatin1(), 1, 2, 1},
        {"the first row", fileOf({tooLong, row("1"), row("2")}), 1, 2, 1},
    };
    for (const auto& c : cases) {
        for (const bool streamed : {false, true}) {
            for (const int threads : {1, 3}) {
                for (const qsizetype pieceBytes : {qsizetype(1), qsizetype(1 << 22)}) {
                    SCOPED_TRACE(c.what + (", " + how(streamed, threads, pieceBytes)));
                    const LoadResult result = masterlog::parse(c.bytes, fixedDraw(2),
                                                               plan(threads, pieceBytes, streamed));
                    EXPECT_EQ(result.status, masterlog::LoadStatus::RowsSkipped);
                    EXPECT_EQ(result.skippedRows, c.skipped);
                    EXPECT_EQ(result.rowsRead, c.rows);
                    EXPECT_EQ(result.store.logCount(), c.logs);
                }
            }
        }
    }
    // A first line too long is no header.
    for (const bool streamed : {false, true}) {
        EXPECT_EQ(masterlog::parse(tooLong.toLatin1() + "\n" + fileOf({row("1")}), fixedDraw(2),
                                   plan(1, 1 << 18, streamed))
                      .status,
                  masterlog::LoadStatus::HeaderRefused);
    }
}

TEST(MasterLogPieces, AFileOnDiskReadsTheSameOnEveryThread) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile("MasterLog-pieces.csv");
    // Windows line ends and a byte-order mark, over more than one read block.
    QByteArray bytes = "\xEF\xBB\xBF" + oddFile(600, false);
    bytes.replace("\n", "\r\n");
    writeFile(path, bytes);
    const LoadResult expected = masterlog::loadFile(path, fixedDraw(2));
    EXPECT_EQ(expected.path, path);
    ASSERT_GT(expected.store.logCount(), 2400);
    expectSameLoad(masterlog::loadFile(path, fixedDraw(2), plan(0, 4096)), expected,
                   "every thread, pieces of 4096");
    expectSameLoad(masterlog::loadFile(path, fixedDraw(2), plan(8, 1)), expected,
                   "8 threads, a piece for every log");
    expectSameLoad(masterlog::loadFile(path, fixedDraw(2), plan(3, 4096, true)), expected,
                   "read a block at a time");
    QFile::remove(path);
}

// Another program changing the master log in place while it is read: the file takes the
// bytes given, and a modification time of its own each time, so that the change shows
// however quickly it follows the last one.
void changeInPlace(const QString& path, const QByteArray& bytes, qint64 cutTo, int change) {
    ASSERT_TRUE(QFile::resize(path, cutTo));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    if (!bytes.isEmpty()) {
        ASSERT_EQ(file.write(bytes), bytes.size());
    }
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600 + change),
                                 QFileDevice::FileModificationTime));
}

TEST(MasterLogPieces, AFileThatChangesWhileItIsReadIsReadAgainOrNotAtAll) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile("MasterLog-Cut.csv");
    // Logs whose second set has heart-rate drop-outs, which the repair fills with the draw:
    // the draw is where the file changes, once its first piece is being read.
    QString dropOuts = ",STARTOFLAPDATA,126,131,120,0,,,1,19,35.1,17,34.5,17,120";
    for (int k = 0; k < 19; ++k) {
        dropOuts += ",250";
    }
    auto fileWith = [&](const QString& firstNotes) {
        QStringList rows;
        for (int k = 0; k < 400; ++k) {
            RowTexts first;
            first.date = QString("%1/%2/2015").arg(k % 28 + 1).arg(k / 28 % 12 + 1);
            first.setNumber = "1";
            first.notes = k == 0 ? firstNotes : QString("notes %1").arg(k);
            RowTexts second = first;
            second.setNumber = "2";
            second.tail = dropOuts;
            rows << rowText(first) << rowText(second);
        }
        return fileOf(rows);
    };
    const QByteArray bytes = fileWith("aaaa");
    const QByteArray other = fileWith("bbbb");
    ASSERT_EQ(other.size(), bytes.size());
    ASSERT_GT(bytes.size(), 20 * 4096);
    // Within the last page, so that no read past the new end meets the end of the mapping.
    const qint64 inLastPage = bytes.size() % 4096;
    ASSERT_GT(inLastPage, 200);

    enum class Change { Once, EveryRead };
    enum class How { InPlace, RenamedOver };
    const struct {
        const char* what;
        qint64 cutTo;
        QByteArray written;  // after the cut, from the start; or the file renamed over it
        Change when;
        How how = How::InPlace;
    } cases[] = {
        {"emptied but for 100 bytes", 100, {}, Change::Once},
        {"cut in its last page", bytes.size() - inLastPage / 2, {}, Change::Once},
        {"cut and grown to its size again", bytes.size() / 2, other, Change::Once},
        {"changed at every read", bytes.size() / 2, other, Change::EveryRead},
        {"another file renamed over it", 0, other, Change::Once, How::RenamedOver},
        {"a file renamed over it at every read", 0, other, Change::EveryRead, How::RenamedOver},
    };
    const masterlog::RandomDraw lowest = [](int lo, int) { return lo; };
    for (const auto& c : cases) {
        for (const ReadPlan& how :
             {plan(1, 4096), plan(4, 4096), plan(0, 1024), plan(3, 4096, true)}) {
            SCOPED_TRACE(std::string(c.what) + ", " + std::to_string(how.threads) + " threads" +
                         (how.streamed ? ", streamed" : ""));
            writeFile(path, bytes);
            changeInPlace(path, bytes, 0, 0);
            std::mutex lock;
            int changes = 0;
            int draws = 0;
            // Each read draws thousands of times: every 200th draw changes the file again.
            const masterlog::RandomDraw changing = [&](int lo, int) {
                const std::lock_guard held(lock);
                const bool due = c.when == Change::Once ? draws == 0 : draws % 200 == 0;
                ++draws;
                if (due) {
                    ++changes;
                    if (c.how == How::RenamedOver) {
                        renameOver(path, c.written);
                    } else {
                        changeInPlace(path, c.written, c.cutTo, changes);
                    }
                }
                return lo;
            };
            const LoadResult result = masterlog::loadFile(path, changing, how);
            ASSERT_GT(changes, 0);
            if (c.when == Change::EveryRead) {
                EXPECT_GT(changes, 1) << "read again";
                EXPECT_EQ(result.status, masterlog::LoadStatus::CannotOpen);
                EXPECT_EQ(result.path, path);
                EXPECT_EQ(result.store.logCount(), 0);
                EXPECT_EQ(result.rowsRead, 0);
                EXPECT_EQ(result.skippedRows, 0);
                EXPECT_FALSE(result.readWhole());
                continue;
            }
            // Read again, the file gives what it holds now, nothing of what it held.
            const LoadResult now = masterlog::loadFile(path, lowest, plan(1, 1 << 30));
            expectSameLoad(result, now, "as the file is now");
            EXPECT_EQ(result.stamp, fileStamp(path));
            bool nul = false;
            result.store.forEachLog([&nul](const LogPlace&, const Log& log) {
                for (const auto& set : log.setno) {
                    nul = nul || (set && set->Notes.contains(QChar(0)));
                }
            });
            EXPECT_FALSE(nul);
        }
    }
    QFile::remove(path);
}

TEST(MasterLogPieces, HeadersAndEmptySourcesAreTheirsAlone) {
    const struct {
        const char* what;
        QByteArray bytes;
        masterlog::LoadStatus status;
    } cases[] = {
        {"empty", "", masterlog::LoadStatus::Missing},
        {"a header only", masterlog::kHeader, masterlog::LoadStatus::Loaded},
        {"a refused header", "User,Date\n" + oddFile(5, false).mid(300),
         masterlog::LoadStatus::HeaderRefused},
    };
    for (const auto& c : cases) {
        for (const bool streamed : {false, true}) {
            for (const int threads : {1, 4}) {
                SCOPED_TRACE(c.what + (", " + how(streamed, threads, 1)));
                const LoadResult result =
                    masterlog::parse(c.bytes, fixedDraw(2), plan(threads, 1, streamed));
                EXPECT_EQ(result.status, c.status);
                EXPECT_EQ(result.store.logCount(), 0);
                EXPECT_EQ(result.rowsRead, 0);
            }
        }
    }
}

TEST(MasterLogPieces, ALoadLaterReadsForItsMemberWhatALoadNowReads) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile("MasterLog-Later.csv");
    writeFile(path, oddFile(40, false));
    masterlog::PendingLoad pending = masterlog::loadLater("Later");
    EXPECT_TRUE(pending.isFor("Later"));
    EXPECT_FALSE(pending.isFor(QString()));
    const LoadResult now = masterlog::load("Later");
    const LoadResult later = pending.result.get();
    EXPECT_EQ(later.path, path);
    EXPECT_EQ(later.skippedRows, now.skippedRows);
    EXPECT_EQ(later.store.logCount(), now.store.logCount());
    EXPECT_FALSE(pending.isFor("Later")) << "a result is taken once";
    EXPECT_EQ(masterlog::loadLater("../x").result.get().status,
              masterlog::LoadStatus::BadMemberName);
    QFile::remove(path);
}

namespace {

// Many days of the logs of every kind, in the form the reader gives them back.
QByteArray writersFile(bool metric) {
    const Store kinds = everyKindStore();
    Store store;
    for (int d = 0; d < 90; ++d) {
        kinds.forEachLog([&](const LogPlace&, const Log& log) {
            store.addLog(2012 + d / 45, 1 + (d % 45) * 8, log);
        });
    }
    return masterlog::render(store, metric);
}

ReadPlan formPlan(int threads, qsizetype pieceBytes, std::optional<bool> metric,
                  bool streamed = false) {
    ReadPlan p = plan(threads, pieceBytes, streamed);
    p.writersFormIn = metric;
    return p;
}

}  // namespace

TEST(MasterLogPieces, AFileInTheWritersFormIsToldSoAndNoOtherIs) {
    const QByteArray bytes = writersFile(true);
    const qsizetype headerEnd = bytes.indexOf('\n') + 1;
    const qsizetype firstDayEnd = bytes.lastIndexOf('\n', bytes.indexOf(",9/1/2012,")) + 1;
    ASSERT_GT(firstDayEnd, headerEnd);
    // The first day's rows moved to the end: every log reads alone as the writer's, but the
    // days do not follow one another.
    const QByteArray unsorted = bytes.first(headerEnd) + bytes.sliced(firstDayEnd) +
                                bytes.sliced(headerEnd, firstDayEnd - headerEnd);
    QByteArray withCr = bytes;
    withCr.replace("\n", "\r\n");
    QByteArray older = bytes;
    older.replace(0, headerEnd - 1, masterlog::kOlderHeader);
    // A log's last set's row again: it takes its own place once more, so the store is as
    // before and the writer's rows of a piece that ends with it are all but that row.
    QByteArray setTwice;
    {
        const QList<QByteArray> lines = bytes.split('\n');
        const auto setNumber = [](const QByteArray& line) {
            return line.split(',').value(masterlog::col::SetNumber).toInt();
        };
        for (qsizetype i = 1; i + 1 < lines.size() && setTwice.isEmpty(); ++i) {
            if (setNumber(lines[i]) >= 2 && setNumber(lines[i + 1]) <= 1) {
                const qsizetype after = bytes.indexOf(lines[i + 1], headerEnd);
                setTwice = bytes.first(after) + lines[i] + '\n' + bytes.sliced(after);
            }
        }
        ASSERT_FALSE(setTwice.isEmpty());
    }
    const struct {
        const char* what;
        QByteArray bytes;
        std::optional<bool> asked;
        std::optional<bool> told;
    } cases[] = {
        {"the writer's bytes", bytes, true, true},
        {"the writer's bytes, not asked", bytes, std::nullopt, std::nullopt},
        {"the writer's bytes, asked in yards", bytes, false, std::nullopt},
        {"the writer's yards", writersFile(false), false, false},
        {"CR LF line ends", withCr, true, std::nullopt},
        {"a byte-order mark", "\xEF\xBB\xBF" + bytes, true, std::nullopt},
        {"no end to the last line", bytes.chopped(1), true, std::nullopt},
        {"an empty line at the end", bytes + "\n", true, std::nullopt},
        {"days out of order", unsorted, true, std::nullopt},
        {"a log's last set's row twice", setTwice, true, std::nullopt},
        {"the older header", older, true, std::nullopt},
        {"the header alone", masterlog::kHeader + QByteArray("\n"), true, true},
    };
    for (const auto& c : cases) {
        for (const bool streamed : {false, true}) {
            for (const int threads : {1, 4}) {
                for (const qsizetype pieceBytes :
                     {qsizetype(1), qsizetype(4096), qsizetype(1 << 20)}) {
                    SCOPED_TRACE(c.what + (", " + how(streamed, threads, pieceBytes)));
                    const LoadResult result = masterlog::parse(
                        c.bytes, fixedDraw(2), formPlan(threads, pieceBytes, c.asked, streamed));
                    EXPECT_EQ(result.writersFormIn, c.told);
                }
            }
        }
    }
}

TEST(MasterLogPieces, AFileReadGivesItsStamp) {
    ASSERT_TRUE(ensureDataFolder());
    const QString path = dataFile("MasterLog-Stamp.csv");
    writeFile(path, writersFile(true));
    const LoadResult result = masterlog::loadFile(path, fixedDraw(2), formPlan(4, 4096, true));
    EXPECT_EQ(result.writersFormIn, true);
    ASSERT_TRUE(result.stamp);
    EXPECT_EQ(result.stamp, fileStamp(path));
    EXPECT_EQ(result.stamp->size, QFileInfo(path).size());
    // Written again, the file has another stamp even with the same bytes.
    ASSERT_TRUE(replaceFile(path, writersFile(true)).ok());
    EXPECT_NE(result.stamp, fileStamp(path));
    QFile::remove(path);
}
