// Every named text of the program exists in the generated master language file, in every
// language, and is not empty.
#include "app/LanguageFile.h"
#include "app/TextIds.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace lanewise
