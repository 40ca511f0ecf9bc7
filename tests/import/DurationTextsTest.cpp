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

namespace lanewise::testing {
namespace {

// A row of the current layout with its log's duration, its set's, its log's original
// duration and its set's rest.
QByteArray masterRow(const QString& log, const QString& set, const QString& original,
                     const QString& rest) {
    return QStringLiteral(
               "1,1/1/2012,10:00:00,SwimHR,25,,%1,100,4,100,1,%2,12,2,0,0,0,Free,,,,,12,New,%3,"
               "n,STARTOFLAPDATA,0,0,0,0,%4,,-1,-1")
        .arg(log, set, original, rest)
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

}  // namespace
}  // namespace lanewise::testing
