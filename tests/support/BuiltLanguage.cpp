/*
 * Loads one language's column of the generated table and swaps it in and out of the program's
 * active table pointer, so nested objects must end in reverse order.
 */
#include "support/BuiltLanguage.h"

#include "app/LanguageFile.h"

namespace lanewise::testing {

LanguageTree builtLanguageTree(Language language) {
    const auto load = loadLanguageTable(
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"),
        kFirstLanguageColumn + static_cast<int>(language));
    return load ? load->tree : LanguageTree{};
}

ActiveLanguage::ActiveLanguage(Language language) : ActiveLanguage(builtLanguageTree(language)) {}

ActiveLanguage::ActiveLanguage(LanguageTree tree)
    : tree_(std::move(tree)), previous_(activeLanguageTree()) {
    // The program is handed the address of the member, which lives until the destructor restores
    // previous_.
    setActiveLanguageTree(&tree_);
}

ActiveLanguage::~ActiveLanguage() {
    setActiveLanguageTree(previous_);
}

}  // namespace lanewise::testing
