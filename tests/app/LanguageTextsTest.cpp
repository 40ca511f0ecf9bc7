// Every named text of the program exists in the generated master language file, in every
// language, and is not empty; German sentences after a colon begin with a capital.
#include "app/LanguageFile.h"
#include "app/TextIds.h"

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <algorithm>
#include <cstring>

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

// A set is a "Serie" in the German tabs, tables and report: no message calls it otherwise.
TEST(LanguageTexts, GermanNamesASetOneWay) {
    const QRegularExpression otherWord(QStringLiteral("\\b(Satz|Satzes|Sätze|Sätzen)\\b"));
    forEachGermanText([&](const char* name, const QString& text) {
        EXPECT_FALSE(text.contains(otherWord)) << name << ": " << text.toStdString();
    });
}

}  // namespace
}  // namespace lanewise
