#include "LanguageFixture.h"

#include <QFile>
#include <QStringList>

namespace lanewise::fixtures {

namespace {

template <typename T>
T& at(std::vector<T>& items, int index) {
    if (static_cast<int>(items.size()) <= index) {
        items.resize(index + 1);
    }
    return items[index];
}

}  // namespace

LanguageTree loadBuildLanguageTree(int column) {
    LanguageTree tree;
    QFile file(QStringLiteral(LANEWISE_RESOURCE_BUILD_DIR "/master Language file import.csv"));
    if (!file.open(QIODevice::ReadOnly)) {
        return tree;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (int n = 1; n < lines.size(); ++n) {
        const QStringList fields = lines[n].split(QLatin1Char(','));
        const QStringList key = fields.value(0).split(QLatin1Char('.'));
        if (key.size() != 4 || fields.size() <= column) {
            continue;
        }
        EventHandlers& handler = at(
            at(at(tree, key[0].toInt()).ControlName, key[1].toInt()).EventHandler, key[2].toInt());
        at(handler.Strings, key[3].toInt()) = fields[column];
    }
    return tree;
}

ActiveLanguage::ActiveLanguage(LanguageTree tree)
    : tree_(std::move(tree)), previous_(activeLanguageTree()) {
    setActiveLanguageTree(&tree_);
}

ActiveLanguage::~ActiveLanguage() {
    setActiveLanguageTree(previous_);
}

}  // namespace lanewise::fixtures
