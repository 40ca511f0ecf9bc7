/*
 * Starts one offscreen Qt application for the process and loads four language trees from a single
 * table, one column each. startGui must run before useLanguage, which only points the active
 * language at a tree already loaded.
 */
#include "FuzzGui.h"

#include "FuzzSupport.h"
#include "app/LanguageFile.h"
#include "app/LanguageTable.h"

#include <QApplication>
#include <array>

namespace lanewise::fuzz {

namespace {

constexpr int kLanguages = 4;

// The active language is a pointer into this array, so it has to live as long as the process.
std::array<LanguageTree, kLanguages>& languageTrees() {
    static std::array<LanguageTree, kLanguages> trees;
    return trees;
}

}  // namespace

void startGui(int* argc, char*** argv) {
    // Never deleted: the run ends in exit(), after which the statics the application's
    // destructor reaches may be gone.
    static QApplication* app = nullptr;
    if (app) {
        return;
    }
    // Qt reads this while constructing the application, so it must be set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    useOwnFolders();
    app = new QApplication(*argc, *argv);
    const QString file =
        QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv");
    for (int l = 0; l < kLanguages; ++l) {
        const auto load = loadLanguageTable(file, kFirstLanguageColumn + l);
        if (!load) {
            fail("the language table cannot be read", file.toUtf8());
        }
        languageTrees()[std::size_t(l)] = load->tree;
    }
    useLanguage(0);
}

void useLanguage(unsigned language) {
    // The remainder accepts any number: 6 selects tree 2.
    setActiveLanguageTree(&languageTrees()[language % kLanguages]);
}

}  // namespace lanewise::fuzz
