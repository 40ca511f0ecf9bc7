/*
 * Reads one language column of the build's CSV into a tree and keeps that tree installed as the
 * running program's table while an ActiveLanguage object lives. buildLanguageTree grows the nested
 * lists to fit each key as it comes, so rows need no order, and a file that cannot be opened gives
 * an empty tree.
 */
#include "LanguageFixture.h"

#include <QFile>
#include <QStringList>

namespace lanewise::testing {

LanguageTree buildLanguageTree(Language language) {
    LanguageTree tree;
    QFile file(QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"));
    if (!file.open(QIODevice::ReadOnly)) {
        return tree;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // English is read from field 7, Deutsch from field 8, and so on.
    const int column = 7 + static_cast<int>(language);
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList fields = lines[i].split(QLatin1Char(','));
        const QStringList key = fields.value(0).split(QLatin1Char('.'));
        // The empty text after a final newline has a one-part key and is dropped here.
        if (key.size() != 4 || fields.size() <= column) {
            continue;
        }
        const int w = key[0].toInt();
        const int c = key[1].toInt();
        const int e = key[2].toInt();
        const int k = key[3].toInt();
        if (static_cast<int>(tree.size()) <= w) {
            tree.resize(w + 1);
        }
        auto& controls = tree[w].ControlName;
        if (static_cast<int>(controls.size()) <= c) {
            controls.resize(c + 1);
        }
        auto& handlers = controls[c].EventHandler;
        if (static_cast<int>(handlers.size()) <= e) {
            handlers.resize(e + 1);
        }
        auto& strings = handlers[e].Strings;
        if (static_cast<int>(strings.size()) <= k) {
            strings.resize(k + 1);
        }
        strings[k] = fields[column];
    }
    return tree;
}

ActiveLanguage::ActiveLanguage(Language language) : tree_(buildLanguageTree(language)) {
    setActiveLanguageTree(&tree_);
}

ActiveLanguage::~ActiveLanguage() {
    setActiveLanguageTree(nullptr);
}

}  // namespace lanewise::testing
