/*
 * Reads one language column into a tree and installs a tree for an object's life. The previous
 * table is noted before the new one is set and put back at the end, so nested objects must end in
 * reverse order.
 */
#include "LanguageFixture.h"

#include "app/LanguageFile.h"

namespace lanewise::fixtures {

LanguageTree loadBuildLanguageTree(int language) {
    const auto load = loadLanguageTable(
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"),
        kFirstLanguageColumn + language);
    return load ? load->tree : LanguageTree{};
}

ActiveLanguage::ActiveLanguage(LanguageTree tree)
    : tree_(std::move(tree)), previous_(activeLanguageTree()) {
    setActiveLanguageTree(&tree_);
}

ActiveLanguage::~ActiveLanguage() {
    setActiveLanguageTree(previous_);
}

}  // namespace lanewise::fixtures
