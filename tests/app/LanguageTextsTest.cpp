// Every named text of the program exists in the generated master language file, in every
// language, and is not empty; German sentences after a colon begin with a capital; each thing
// a swimmer meets by name, and each measure, goes by one word in a language.
#include "app/LanguageFile.h"
#include "app/TextIds.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace lanewise {
namespace {

TEST(LanguageTexts, EveryNamedTextExistsInEveryLanguage) {
    const QString path =
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) + "/master Language file import.csv";
    const auto header = languageHeader(path);
    ASSERT_TRUE(header) << path.toStdString();
    ASSERT_EQ(header->size(), kFirstLanguageColumn + texts::kLanguageCount);
    for (int column = kFirstLanguageColumn; column < header->size(); ++column) {
        const auto load = loadLanguageTable(path, column);
        ASSERT_TRUE(load);
        ASSERT_EQ(load->column, column);
        for (const auto& named : texts::kAll) {
            if (*named.name == '\0') {
                continue;
            }
            EXPECT_TRUE(hasLanguageText(load->tree, named.id))
                << named.name << " missing in " << header->at(column).toStdString();
            EXPECT_FALSE(languageText(load->tree, named.id).isEmpty())
                << named.name << " empty in " << header->at(column).toStdString();
        }
    }
}

// Every named text of the German table, with its name.
template <typename Check>
void forEachGermanText(Check check) {
    const QString path =
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) + "/master Language file import.csv";
    const auto load = loadLanguageTable(path, kFirstLanguageColumn + 1);
    ASSERT_TRUE(load);
    for (const auto& named : texts::kAll) {
        if (*named.name != '\0') {
            check(named.name, languageText(load->tree, named.id));
        }
    }
}

TEST(LanguageTexts, AGermanSentenceAfterAColonBeginsWithACapital) {
    // After a colon German begins a whole sentence with a capital; these two go on with an
    // instruction in the infinitive, which is no sentence.
    const char* const notSentences[] = {"HrConnectNoAccess", "UploadStoppedShort"};
    const QRegularExpression smallAfterColon(QStringLiteral(": \\p{Ll}"));
    forEachGermanText([&](const char* name, const QString& text) {
        if (std::none_of(std::begin(notSentences), std::end(notSentences),
                         [&](const char* n) { return std::strcmp(n, name) == 0; })) {
            EXPECT_FALSE(text.contains(smallAfterColon)) << name << ": " << text.toStdString();
        }
    });
}

// The things a swimmer meets by name, each with the texts of the tabs, tables, menus and
// windows that name it: the word a language gives a thing is the one these texts use.
struct Thing {
    const char* name;
    std::vector<TextId> namedBy;
};

const Thing kStroke{"stroke",
                    {texts::SetHeading10, texts::NewSessionHeadStroke, texts::GroupBox2Caption,
                     texts::SetUpStrokeLabel, texts::LogReportType}};
const Thing kSwim{
    "swim",
    {texts::LogPanelTab1, texts::MenuLogReport, texts::MenuSelectedLog,
     texts::MenuExportLogToLapcloud, texts::EditLogMenuDelete, texts::EditLogActionDelete,
     texts::SummaryLongestSession, texts::LogReportPlainTitle}};
const Thing kMasterLog{"master log",
                       {texts::MasterLogCannotOpen, texts::MasterLogRowsUnread,
                        texts::MasterLogNotSaved, texts::ImportNotSaved, texts::ClubHelpText}};
const Thing kLap{"lap",
                 {texts::GraphsTab4, texts::LogPanelTab3, texts::SetHeading6, texts::LogListLengths,
                  texts::NewSessionLengthsLabel, texts::EditLapMenuSplit, texts::EditLapMenuMerge,
                  texts::WatchModeLaps}};
const Thing kSet{
    "set",
    {texts::GraphsTab3, texts::LogPanelTab2, texts::SetHeading0, texts::NewSessionHeadSet,
     texts::ChartSetWord, texts::LogReportSet, texts::EditSetMenuAdd}};
const Thing kHeartRate{"heart rate",
                       {texts::ChartHeartRate, texts::WatchGroupHeartRate, texts::SetUpUser1Group,
                        texts::LogListAvgHeartRate, texts::LogListMaxHeartRate,
                        texts::LogListHrChronoAvgHeartRate, texts::LogListHrChronoMaxHeartRate}};
const Thing kPool{"pool",
                  {texts::LogPanelTab4, texts::NewSessionPoolLabel, texts::PoolDetailsPoolLength,
                   texts::WatchGroupPoolLength}};
const Thing kWatch{"watch",
                   {texts::MenuWatchSetUp, texts::WatchTitle, texts::WatchSetWatch,
                    texts::WatchLoadWatch, texts::ChargeWatchConnected}};
const Thing kPod{"pod",
                 {texts::MenuPodDiagnostics, texts::DiagnosticsPodDiagnostics,
                  texts::QuickStartPodHeading, texts::PodRemoved}};
const Thing kUnits{"units",
                   {texts::MenuUnitsExplanation, texts::NewSessionUnitsLabel,
                    texts::SetUpUnitsLabel, texts::WatchGroupUnits}};
// The document a log is written to for a watch or a peer: the files the export writes, and the
// one sent over TCP.
const Thing kWorkoutFile{"workout file", {texts::WorkoutFilesBeyondWatch, texts::TcpSendComplete}};

// How a language names a thing: the word its naming texts hold, and the other words and
// spellings no text of the language calls it by (none where there is no likely one). The
// patterns ignore case.
struct Naming {
    const char* language;  // the header's name of the language column
    const Thing* thing;
    const char* word;
    const char* otherWords;
    // Texts the other words may stand in: the New Session command and its window keep their
    // given English names.
    std::vector<const char*> spared = {};
};

const Naming kNamings[] = {
    {"English", &kStroke, R"(\bstroke\b)", R"(\bstyles?\b)"},
    {"English", &kSwim, R"(\blogs?\b)", R"(\bsessions?\b)", {"MenuNewSession", "NewSessionTitle"}},
    {"English", &kMasterLog, R"(\bmaster log\b)", nullptr},
    // "Pool length" and "stroke length" are lengths; a length of the pool swum is a lap.
    {"English", &kLap, R"(\blaps?\b)", R"((?<!pool )(?<!stroke )\blengths?\b)"},
    {"English", &kSet, R"(\bsets?\b)", nullptr},
    {"English", &kHeartRate, R"(\bheart rate\b)", R"(\bheart-rate\b|\bheart zones?\b|\bpulse\b)"},
    {"English", &kPool, R"(\bpool\b)", nullptr},
    {"English", &kWatch, R"(\bwatch\b)", nullptr},
    {"English", &kPod, R"(\bpod\b)", R"(\bcradle\b)"},
    {"English", &kUnits, R"(\bunits\b)", nullptr},
    {"English", &kWorkoutFile, R"(\bworkout\b)", nullptr},

    {"Deutsch", &kStroke, "lage", R"(schwimmart|\bstil\b)"},
    {"Deutsch", &kSwim, "einheit", R"(\blogs?\b|sitzung)"},
    {"Deutsch", &kMasterLog, "hauptprotokoll", R"(master-?log)"},
    {"Deutsch", &kLap, "bahn", R"(\blängen?\b|\brunden?\b)"},
    {"Deutsch", &kSet, "serie", R"(\b(satz|satzes|sätze|sätzen)\b)"},
    {"Deutsch", &kHeartRate, "herzfrequenz", R"(\bpuls)"},
    {"Deutsch", &kPool, "becken", nullptr},
    {"Deutsch", &kWatch, "uhr", nullptr},
    {"Deutsch", &kPod, R"(\bpod\b)", nullptr},
    // "Einheit" is a swim, so the units are "Maßeinheiten".
    {"Deutsch", &kUnits, "maßeinheit", nullptr},
    {"Deutsch", &kWorkoutFile, "workout-datei", R"(\btrainings?\b)"},

    // "Nage" is the stroke; a swim is never "nage": not as the test swim, nor in the plural,
    // which no stroke text takes.
    {"Français", &kStroke, R"(\bnage\b)", R"(\bstyles?\b)"},
    {"Français", &kSwim, R"(\bséances?\b)",
     R"(\bjournaux\b|\bjournal\b(?! principal)|\bnages\b|\bnage test\b)"},
    {"Français", &kMasterLog, R"(\bjournal principal\b)", nullptr},
    {"Français", &kLap, R"(\blongueurs?\b)", R"(\bbassins\b)"},
    {"Français", &kSet, R"(\bséries?\b)", nullptr},
    {"Français", &kHeartRate, R"(\bfréquence cardiaque\b)",
     R"((?<!fréquence )\bcardiaques?\b|\bpouls\b)"},
    {"Français", &kPool, R"(\bbassin\b)", R"(\bpiscines?\b)"},
    {"Français", &kWatch, R"(\bmontre\b)", nullptr},
    {"Français", &kPod, R"(\bpod\b)", nullptr},
    {"Français", &kUnits, R"(\bunités\b)", nullptr},
    {"Français", &kWorkoutFile, R"(\bfichiers? d'entraînement\b)", nullptr},

    {"Español", &kStroke, R"(\bestilo\b)", nullptr},
    {"Español", &kSwim, R"(\bsesi(ón|ones)\b)", R"(\bnados?\b|\bregistros\b)"},
    {"Español", &kMasterLog, R"(\bregistro principal\b)", R"(\bregistro maestro\b)"},
    {"Español", &kLap, R"(\blargos?\b)", R"(\bvueltas?\b|\blongitudes\b)"},
    {"Español", &kSet, R"(\bseries?\b)", nullptr},
    // Spelled with its accent, and zones are the heart rate's.
    {"Español", &kHeartRate, R"(\bfrecuencia cardíaca\b)",
     R"(\bcardiacas?\b|(?<!frecuencia )\bcardíacas?\b|\bpulso\b)"},
    {"Español", &kPool, R"(\bpiscina\b)", nullptr},
    {"Español", &kWatch, R"(\breloj\b)", nullptr},
    {"Español", &kPod, R"(\bpod\b)", nullptr},
    {"Español", &kUnits, R"(\bunidades\b)", nullptr},
    {"Español", &kWorkoutFile, R"(\bentrenamiento\b)", nullptr},
};

QRegularExpression wordPattern(const char* pattern) {
    return QRegularExpression(
        QString::fromUtf8(pattern),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
}

// The names a measure goes by wherever it is shown: charts' titles and legends, the option
// boxes, the tables' headings, New Session and the reports. A short form is where the room is
// tight (the set table's and the log report's columns, the graph report's legend). The log
// report's column of the sets' stroke rates (LogReportRate) is left out: it holds a short word
// and no short form of the measure's word fits it.
struct Measure {
    const char* name;
    std::vector<TextId> names;
    std::vector<TextId> shortForms;
};

const Measure kMeasures[] = {
    {"speed",
     {texts::ChartSpeed, texts::ChartSpeedSmoothed, texts::Chart1Speed, texts::Chart2Speed,
      texts::ChartPrintSpeed, texts::ChartPrintSpeedSmoothed, texts::ChartTechSpeedTitle,
      texts::ChartTechSpeed, texts::Technique1SpeedTitle, texts::Technique1Speed,
      texts::Speed1Caption, texts::Speed3Caption, texts::SetHeading3, texts::NewSessionHeadSpeed,
      texts::GraphKeySpeed},
     {texts::LogReportSpeed}},
    {"stroke rate",
     {texts::ChartStrokeRate, texts::Chart1StrokeRate, texts::Chart2StrokeRate,
      texts::ChartPrintStrokeRate, texts::ChartTechStrokeRate, texts::Technique1StrokeRate,
      texts::StrokeR1Caption, texts::StrokeR3Caption},
     {texts::SetHeading4, texts::NewSessionHeadStrokeRate, texts::LogReportStrokeRate,
      texts::GraphKeyStrokeRate}},
    {"stroke length",
     {texts::ChartStrokeLength, texts::Chart1StrokeLength, texts::Chart2StrokeLength,
      texts::ChartPrintStrokeLength, texts::ChartTechStrokeLength, texts::Technique1StrokeLength,
      texts::StrokeL1Caption, texts::StrokeL3Caption, texts::LogListStrokeLength,
      texts::LogListHrChronoStrokeLength, texts::NewSessionHeadStrokeLength},
     {texts::SetHeading8, texts::LogReportStrokeLength, texts::GraphKeyStrokeLength}},
    {"strokes",
     {texts::ChartStrokes, texts::ChartStrokesSmoothed, texts::ChartStrokesAxisSmoothed,
      texts::Chart1Strokes, texts::Chart2Strokes, texts::ChartPrintStrokes,
      texts::ChartPrintStrokesSmoothed, texts::ChartTechStrokesTitle, texts::ChartTechStrokes,
      texts::Technique1StrokesTitle, texts::Technique1Strokes, texts::Stroke1Caption,
      texts::Stroke3Caption, texts::SetHeading5, texts::NewSessionStrokesLabel,
      texts::NewSessionHeadStrokes, texts::GraphKeyStrokes},
     {texts::LogReportStrokes}},
    {"distance",
     {texts::ChartDistance, texts::ChartDistanceWithCalories, texts::Chart2Distance,
      texts::Chart2DistanceWithCalories, texts::ChartPrintDistance, texts::ChartTotalsDistance,
      texts::ChartTotalsDistanceWithCalories, texts::ChartProgressDistance,
      texts::Progress1Distance, texts::Distance1Caption, texts::Distance2Caption,
      texts::Distance3Caption, texts::SetHeading7, texts::LogListDistance,
      texts::LogListHrChronoDistance, texts::NewSessionHeadDistance, texts::GraphKeyDistance},
     {texts::LogReportDistance}},
    {"duration",
     {texts::ChartDuration, texts::Chart2Duration, texts::ChartPrintDuration,
      texts::ChartTotalsDuration, texts::ChartProgressDuration, texts::Progress1Duration,
      texts::LapsTipDurationSeries, texts::SetsTipDurationSeries, texts::ProgressTipDurationSeries,
      texts::TotalsTipDurationSeries, texts::Duration1Caption, texts::Duration2Caption,
      texts::Duration3Caption, texts::SetHeading1, texts::LogListDuration,
      texts::LogListHrChronoDuration, texts::NewSessionDurationLabel, texts::NewSessionHeadDuration,
      texts::GraphKeyDuration},
     {}},
    {"lengths",
     {texts::SetHeading6, texts::LogListLengths, texts::LogListHrChronoLengths,
      texts::NewSessionLengthsLabel, texts::NewSessionHeadLengths},
     {texts::LogReportLaps}},
    {"efficiency",
     {texts::ChartEfficiency, texts::Chart1Efficiency, texts::Chart2Efficiency,
      texts::ChartPrintEfficiency, texts::ChartTechEfficiency, texts::Technique1Efficiency,
      texts::Efficiency1Caption, texts::Efficiency3Caption, texts::SetHeading2,
      texts::NewSessionHeadEfficiency, texts::GraphKeyEfficiency, texts::LogReportEfficiency},
     {}},
    {"heart rate",
     {texts::ChartHeartRate, texts::Chart1HeartRate, texts::ChartPrintHeartRate,
      texts::GraphKeyHeartRate, texts::WatchGroupHeartRate},
     {}},
    {"calories",
     {texts::ChartCalories, texts::Chart2Calories, texts::Chart2CaloriesLine,
      texts::ChartPrintCalories, texts::ChartTotalsCalories, texts::ChartTotalsCaloriesScale,
      texts::ChartProgressCalories, texts::Progress1Calories, texts::Calories1Caption,
      texts::Calories2Caption, texts::Calories3Caption, texts::SetHeading9, texts::LogListCalories,
      texts::LogListHrChronoCalories, texts::NewSessionHeadCalories, texts::GraphKeyCalories,
      texts::LogReportCalories},
     {}},
};

// A text's name, for the messages.
const char* textName(const TextId& id) {
    for (const auto& named : texts::kAll) {
        if (named.id.w == id.w && named.id.c == id.c && named.id.e == id.e && named.id.k == id.k) {
            return named.name;
        }
    }
    return "?";
}

// A measure's word as a text names it: a qualifier in brackets ("(smoothed)") and the case of
// a heading set aside.
QString wordOf(const QString& text) {
    static const QRegularExpression qualifier(QStringLiteral("\\s*\\([^)]*\\)\\s*$"));
    return QString(text).remove(qualifier).trimmed().toLower();
}

// Whether a short form stands for the word: each of its parts, in order, a part of the word
// or letters of one in order with its first ("Long." for "Longitud", "mvt" for "mouvement"),
// where parts of the word may be left out ("de").
bool abbreviates(const QString& shortForm, const QString& word) {
    const QStringList shortParts = wordOf(shortForm).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QStringList parts = word.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const auto stands = [](QString part, const QString& whole) {
        if (part.endsWith(QLatin1Char('.'))) {
            part.chop(1);
        }
        if (part.isEmpty() || whole.isEmpty() || part[0] != whole[0]) {
            return false;
        }
        qsizetype at = 0;
        for (const QChar c : part) {
            at = whole.indexOf(c, at);
            if (at < 0) {
                return false;
            }
            ++at;
        }
        return true;
    };
    qsizetype next = 0;
    for (const QString& part : shortParts) {
        while (next < parts.size() && !stands(part, parts[next])) {
            ++next;
        }
        if (next == parts.size()) {
            return false;
        }
        ++next;
    }
    return !shortParts.isEmpty();
}

// In each language a measure goes by one word wherever it is shown, short forms standing for
// that word where the room is tight, and no two measures share a word or a short form.
TEST(LanguageTexts, EachMeasureHasOneWordOfItsOwnInEveryLanguage) {
    const QString path =
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) + "/master Language file import.csv";
    const auto header = languageHeader(path);
    ASSERT_TRUE(header) << path.toStdString();
    for (int column = kFirstLanguageColumn; column < header->size(); ++column) {
        const auto load = loadLanguageTable(path, column);
        ASSERT_TRUE(load);
        const std::string language = header->at(column).toStdString();
        // Every word and short form shown, with the measure it names.
        std::map<QString, const char*> named;
        const auto claim = [&](const QString& word, const Measure& measure) {
            const auto [at, added] = named.emplace(word, measure.name);
            EXPECT_TRUE(added || std::strcmp(at->second, measure.name) == 0)
                << language << ": \"" << word.toStdString() << "\" names both " << at->second
                << " and " << measure.name;
        };
        for (const Measure& measure : kMeasures) {
            const QString word = wordOf(languageText(load->tree, measure.names.front()));
            for (const TextId& id : measure.names) {
                const QString text = languageText(load->tree, id);
                EXPECT_EQ(wordOf(text), word)
                    << language << ": " << measure.name << " goes by \"" << word.toStdString()
                    << "\" and by \"" << text.toStdString() << "\" (" << textName(id) << ")";
                claim(wordOf(text), measure);
            }
            for (const TextId& id : measure.shortForms) {
                const QString text = languageText(load->tree, id);
                EXPECT_TRUE(abbreviates(text, word))
                    << language << ": \"" << text.toStdString() << "\" (" << textName(id)
                    << ") is no short form of " << measure.name << "'s \"" << word.toStdString()
                    << "\"";
                claim(wordOf(text), measure);
            }
        }
        // A short form reads as its own measure only: "Fréquence" would stand for the heart
        // rate's "fréquence cardiaque" as well as for the stroke rate.
        for (const Measure& measure : kMeasures) {
            for (const TextId& id : measure.shortForms) {
                const QString text = languageText(load->tree, id);
                for (const Measure& other : kMeasures) {
                    const QString otherWord = wordOf(languageText(load->tree, other.names.front()));
                    EXPECT_TRUE(&other == &measure || !abbreviates(text, otherWord))
                        << language << ": \"" << text.toStdString() << "\" (" << textName(id)
                        << ") for " << measure.name << " reads as " << other.name << "'s \""
                        << otherWord.toStdString() << "\" too";
                }
            }
        }
    }
}

// In each language a thing goes by one word, in messages as in the tabs and tables: its naming
// texts hold the word, and no named text calls it by another word or spelling.
TEST(LanguageTexts, EachThingGoesByOneWordInEveryText) {
    const QString path =
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR) + "/master Language file import.csv";
    const auto header = languageHeader(path);
    ASSERT_TRUE(header) << path.toStdString();
    std::map<int, LanguageTree> trees;
    for (const Naming& naming : kNamings) {
        const int column = static_cast<int>(header->indexOf(QString::fromUtf8(naming.language)));
        ASSERT_GE(column, kFirstLanguageColumn) << naming.language;
        if (!trees.count(column)) {
            auto load = loadLanguageTable(path, column);
            ASSERT_TRUE(load);
            trees.emplace(column, std::move(load->tree));
        }
        const LanguageTree& tree = trees.at(column);
        const QRegularExpression word = wordPattern(naming.word);
        ASSERT_TRUE(word.isValid()) << naming.word;
        for (const TextId& id : naming.thing->namedBy) {
            const QString text = languageText(tree, id);
            EXPECT_TRUE(text.contains(word))
                << naming.language << ": " << textName(id) << " names the " << naming.thing->name
                << " without \"" << naming.word << "\": " << text.toStdString();
        }
        if (naming.otherWords == nullptr) {
            continue;
        }
        const QRegularExpression other = wordPattern(naming.otherWords);
        ASSERT_TRUE(other.isValid()) << naming.otherWords;
        for (const auto& named : texts::kAll) {
            if (*named.name == '\0' ||
                std::any_of(naming.spared.begin(), naming.spared.end(), [&](const char* spared) {
                    return std::strcmp(spared, named.name) == 0;
                })) {
                continue;
            }
            const QString text = languageText(tree, named.id);
            const QRegularExpressionMatch match = other.match(text);
            EXPECT_FALSE(match.hasMatch())
                << naming.language << ": " << named.name << " calls the " << naming.thing->name
                << " \"" << match.captured().toStdString() << "\", not \"" << naming.word
                << "\": " << text.toStdString();
        }
    }
}

}  // namespace
}  // namespace lanewise
