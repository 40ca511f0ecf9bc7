// Duration and rest texts as the store reads them: whatever text that reading takes is kept in
// every layout, read as the store reads it, and written back as it was. A text is bounded by
// the figures it reads as (a watch's) and by its row alone.
#include "ImportFixtures.h"

#include "import/ImportFields.h"
#include "model/Durations.h"
#include "store/MasterLogReader.h"
#include "store/MasterLogWriter.h"

#include <functional>
#include <optional>
#include <vector>

namespace lanewise::testing {
namespace {

// A row of the current layout with its log's duration, its set's, its log's original
// duration and its set's rest.
QByteArray masterRow(const QString& log, const QString& set, const QString& original,
                     const QString& rest, const QString& date = QStringLiteral("1/1/2012")) {
    return QStringLiteral(
               "1,%5,10:00:00,SwimHR,25,,%1,100,4,100,1,%2,12,2,0,0,0,Free,,,,,12,New,%3,"
               "n,STARTOFLAPDATA,0,0,0,0,%4,,-1,-1")
        .arg(log, set, original, rest, date)
        .toUtf8();
}

// The first set of the only log the import gave, as the master log, written in either unit,
// reads it back: whole, and the same the second time.
std::optional<Set> importedSet(const QByteArray& file, const std::string& name) {
    const Imported imported = importInto(file);
    EXPECT_FALSE(imported.result.refused()) << name;
    EXPECT_EQ(imported.result.ImportedCount, 1) << name;
    EXPECT_EQ(imported.result.skippedRows, 0) << name;
    std::optional<Set> set;
    for (const bool metric : {true, false}) {
        const masterlog::LoadResult read =
            masterlog::parse(masterlog::render(imported.store, metric));
        EXPECT_TRUE(read.readWhole()) << name;
        const QByteArray saved = masterlog::render(read.store, metric);
        EXPECT_EQ(masterlog::render(masterlog::parse(saved).store, metric), saved) << name;
        const Log* log = read.store.log({2012, 1, 0});
        if (!log || !log->set(1)) {
            return std::nullopt;
        }
        set = *log->set(1);
    }
    return set;
}

TEST(DurationTexts, TheReadingsOwnExamplesAreKeptInEveryLayout) {
    const struct {
        const char* text;
        std::int32_t seconds;
    } examples[] = {
        {"1:02:03", 3723},   {"01.02.03", 3723},
        {"1-2-3", 3723},     {"5/10:20:30", 19230},  // ":" wins, and 5/10 reads 5
        {"1.5:00:00", 5400}, {" 1:02:03 ", 3723},
    };
    // Each layout with the text in the log's duration and the set's; the legacy layout reads
    // its times with their first two points as colons.
    const struct {
        const char* name;
        std::function<QByteArray(const QString&)> file;
        bool legacyTimes;
    } layouts[] = {
        {"master", [](const QString& t) { return master(kMasterHeader, {masterRow(t, t, t, "")}); },
         false},
        {"older",
         [](const QString& t) {
             return master(kOlderHeader, {olderAt("1/1/2012")
                                              .replace(",0:40:00,", "," + t.toUtf8() + ",")
                                              .replace(",0:20:00,", "," + t.toUtf8() + ",")});
         },
         false},
        {"one field",
         [](const QString& t) {
             return oneField({oneFieldAt("01/01/2012", t.toUtf8().constData())
                                  .replace(",0:15:00,", "," + t.toUtf8() + ",")});
         },
         false},
        {"legacy",
         [](const QString& t) {
             const QByteArray text = t.toUtf8();
             return legacy(
                 {legacyRow("01/01/2012", text.constData(), "Set 1", text.constData(), 20, 18)});
         },
         true},
    };
    for (const auto& layout : layouts) {
        for (const auto& example : examples) {
            const std::string name = std::string(layout.name) + " " + example.text;
            const std::optional<Set> set =
                importedSet(layout.file(QString::fromLatin1(example.text)), name);
            if (!set) {
                ADD_FAILURE() << name << ": not imported";
                continue;
            }
            if (layout.legacyTimes) {
                EXPECT_EQ(set->Duration.text().trimmed(),
                          csvimport::formattime(QString::fromLatin1(example.text)).trimmed())
                    << name;
            } else {
                EXPECT_EQ(set->Duration.text().trimmed(),
                          QString::fromLatin1(example.text).trimmed())
                    << name;
                EXPECT_EQ(set->DurationSecs(), example.seconds) << name;
            }
        }
    }
}

// Each duration column of the master log's layout, and the rest, set to texts the store's
// reading takes, a download's rests among them: all are kept as they stand.
TEST(DurationTexts, EveryDurationAndRestTheReadingTakesIsKeptInTheMasterLogsLayout) {
    const char* durations[] = {"1:02:03.4", "0:59.9",    "59.9",       "",           "127:59:59",
                               "01.02.03",  "1-2-3",     "5/10:20:30", "1.5:00:00",  " 0:30:00 ",
                               "0:30",      "100:00:00", "1:02:03:04", "0:30:00.25", "2:3:4"};
    const char* rests[] = {"00:30", "1:30", "133:30", "255:127", "127:59", "0:05"};
    const QString usual = "0:10:00";
    for (const char* text : durations) {
        const QString t = QString::fromLatin1(text);
        for (const auto& [column, row] :
             {std::pair{"the log's duration", masterRow(t, usual, usual, "")},
              std::pair{"the set's duration", masterRow(usual, t, usual, "")},
              std::pair{"the log's original duration", masterRow(usual, usual, t, "")}}) {
            const std::string name = std::string(column) + " '" + text + "'";
            EXPECT_TRUE(importedSet(master(kMasterHeader, {row}), name)) << name;
        }
        const std::optional<Set> set =
            importedSet(master(kMasterHeader, {masterRow(usual, t, usual, "")}), text);
        if (set) {
            EXPECT_EQ(set->DurationSecs(), durations::setDurationSeconds(t)) << text;
        }
    }
    for (const char* text : rests) {
        const QString t = QString::fromLatin1(text);
        const std::optional<Set> set =
            importedSet(master(kMasterHeader, {masterRow(usual, usual, usual, t)}),
                        std::string("rest ") + text);
        if (!set) {
            ADD_FAILURE() << "rest " << text << ": not imported";
            continue;
        }
        EXPECT_EQ(set->RestTime, t) << text;
        EXPECT_EQ(set->RestSecs(), durations::restSeconds(t)) << text;
    }
}

// Every place a duration or rest stands in the four layouts, each with a text in a row of its
// own log on 2 January 2012 behind a good log on 1 January: a text no clock writes, or one
// whose seconds the store cannot hold there, leaves its row out and counted; a clock's text
// within its place's bounds is kept as the layout stores it.
TEST(DurationTexts, OnlyAClocksTextIsTakenWhereverADurationOrRestStands) {
    enum Kind { LogDuration = 1, SetDuration = 2, Rest = 4 };
    const QString usual = QStringLiteral("0:10:00");
    const struct {
        const char* name;
        Kind kind;
        // The file: the good row, then the row with the text.
        std::function<QByteArray(const QString&)> file;
        // The text as the day's log holds it.
        std::function<QString(const Log&)> stored;
        bool legacyTimes = false;
    } places[] = {
        {"master: the log's duration", LogDuration,
         [&](const QString& t) {
             return master(kMasterHeader, {masterRow(usual, usual, usual, ""),
                                           masterRow(t, usual, usual, "", "2/1/2012")});
         },
         [](const Log& log) { return log.TotalDuration.text(); }},
        {"master: the log's original duration", LogDuration,
         [&](const QString& t) {
             return master(kMasterHeader, {masterRow(usual, usual, usual, ""),
                                           masterRow(usual, usual, t, "", "2/1/2012")});
         },
         [](const Log& log) { return log.OriginalDuration; }},
        {"master: the set's duration", SetDuration,
         [&](const QString& t) {
             return master(kMasterHeader, {masterRow(usual, usual, usual, ""),
                                           masterRow(usual, t, usual, "", "2/1/2012")});
         },
         [](const Log& log) { return log.set(1) ? log.set(1)->Duration.text() : "no set"; }},
        {"master: the set's rest", Rest,
         [&](const QString& t) {
             return master(kMasterHeader, {masterRow(usual, usual, usual, ""),
                                           masterRow(usual, usual, usual, t, "2/1/2012")});
         },
         [](const Log& log) { return log.set(1) ? log.set(1)->RestTime.text() : "no set"; }},
        {"older: the log's duration", LogDuration,
         [](const QString& t) {
             return master(kOlderHeader,
                           {olderAt("1/1/2012"),
                            olderAt("2/1/2012").replace(",0:40:00,", "," + t.toUtf8() + ",")});
         },
         [](const Log& log) { return log.TotalDuration.text(); }},
        {"older: the set's duration", SetDuration,
         [](const QString& t) {
             return master(kOlderHeader,
                           {olderAt("1/1/2012"),
                            olderAt("2/1/2012").replace(",0:20:00,", "," + t.toUtf8() + ",")});
         },
         [](const Log& log) { return log.set(1) ? log.set(1)->Duration.text() : "no set"; }},
        {"one field: the log's key", LogDuration,
         [](const QString& t) {
             return oneField(
                 {oneFieldAt("01/01/2012"), oneFieldAt("02/01/2012", t.toUtf8().constData())});
         },
         [](const Log& log) { return log.OriginalDuration; }},
        {"one field: the set's duration", SetDuration,
         [](const QString& t) {
             return oneField(
                 {oneFieldAt("01/01/2012"),
                  oneFieldAt("02/01/2012").replace(",0:15:00,", "," + t.toUtf8() + ",")});
         },
         [](const Log& log) { return log.set(1) ? log.set(1)->Duration.text() : "no set"; }},
        {"legacy: the log's time", LogDuration,
         [](const QString& t) {
             const QByteArray text = t.toUtf8();
             return legacy({legacyAt("01/01/2012"),
                            legacyRow("02/01/2012", text.constData(), "Set 1", "0.20.00", 20, 18)});
         },
         [](const Log& log) { return log.TotalDuration.text(); }, true},
        {"legacy: the set's time", SetDuration,
         [](const QString& t) {
             const QByteArray text = t.toUtf8();
             return legacy({legacyAt("01/01/2012"),
                            legacyRow("02/01/2012", "0.45.10", "Set 1", text.constData(), 20, 18)});
         },
         [](const Log& log) { return log.set(1) ? log.set(1)->Duration.text() : "no set"; }, true},
    };
    constexpr int kAny = LogDuration | SetDuration | Rest;
    const struct {
        const char* text;
        int keptIn;  // the kinds of place that keep it; every other place leaves its row out
    } texts[] = {
        // What a clock writes, and what the store's reading takes; a rest reads two parts.
        {"1:02:03.4", kAny},
        {"0:59.9", kAny},
        {"59.9", kAny},
        {"", kAny},
        {"127:59:59", kAny},
        {"01.02.03", kAny},
        {"1-2-3", kAny},
        {"5/10:20:30", kAny},
        {"1.5:00:00", kAny},
        {" 0:30:00 ", kAny},
        {"0:30", kAny},
        {"100:00:00", kAny},
        {"1:02:03:04", kAny},
        {"0:30:00.25", kAny},
        {"2:3:4", kAny},
        {"143:59:54", LogDuration | Rest},
        {"00:30", kAny},
        {"1:30", kAny},
        {"133:30", LogDuration | Rest},
        {"255:127", LogDuration | Rest},
        {"127:59", kAny},
        {"0:05", kAny},
        // A log's own durations to what 255 sets of 127:59:59 add up to, and no further.
        {"32639:55:45", LogDuration},
        {"32639:55:46", 0},
        {"99999999999:00:00", 0},
        // Texts no clock writes.
        {"1e300:00:00", 0},
        {"-1:00:00", 0},
        {"1:-5:00", 0},
        {"abc", 0},
        {"half an hour", 0},
        {"1x30", 0},
        {"0:10:00 x", 0},
        {"0:10 :00", 0},
        {"\xEF\xBC\x91:00:00", 0},  // a full-width one
        {"O:10:00", 0},
        {"0:1O:00", 0},
        {"0:O5:00", 0},
        {"+1:00:00", 0},
    };
    for (const auto& place : places) {
        for (const auto& entry : texts) {
            const QString text = QString::fromUtf8(entry.text);
            const std::string name = std::string(place.name) + " '" + text.toStdString() + "'";
            const bool kept = (entry.keptIn & place.kind) != 0;
            const Imported imported = importInto(place.file(text));
            ASSERT_FALSE(imported.result.refused()) << name;
            EXPECT_EQ(imported.result.ImportedCount, kept ? 2 : 1) << name;
            EXPECT_EQ(imported.result.skippedRows, kept ? 0 : 1) << name;
            EXPECT_EQ(imported.store.logCount(), kept ? 2 : 1) << name;
            EXPECT_NE(imported.store.log({2012, 1, 0}), nullptr) << name << ": the good log";
            const Log* log = imported.store.log({2012, 2, 0});
            if (!kept) {
                EXPECT_EQ(log, nullptr) << name;
            } else if (log == nullptr) {
                ADD_FAILURE() << name << ": not imported";
            } else {
                const QString as = place.legacyTimes ? csvimport::formattime(text) : text;
                EXPECT_EQ(place.stored(*log).trimmed(), as.trimmed()) << name;
            }
        }
    }
}

// A legacy row whose log time holds commas moves every later column two places on: its set
// time is the set's name, and it is left out rather than stored as a log of no time.
TEST(DurationTexts, ALegacyRowWhoseTimeHoldsCommasIsLeftOut) {
    const Imported imported = importInto(legacy(
        {legacyAt("01/01/2012"), legacyRow("02/01/2012", "0,10,00", "Set 1", "0.20.00", 20, 18)}));
    ASSERT_FALSE(imported.result.refused());
    EXPECT_EQ(imported.result.ImportedCount, 1);
    EXPECT_EQ(imported.result.skippedRows, 1);
    EXPECT_EQ(imported.store.log({2012, 2, 0}), nullptr);
}

}  // namespace
}  // namespace lanewise::testing
