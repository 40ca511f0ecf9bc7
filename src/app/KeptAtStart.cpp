#include "app/KeptAtStart.h"

#include "app/LanguageTable.h"

#include <QFileInfo>

#include <algorithm>

namespace lanewise {

QString keptAtStartText(const QStringList& kept, const KeptAtStartTexts& texts) {
    if (kept.isEmpty()) {
        return {};
    }
    if (kept.size() == 1) {
        return languageText(texts.one).arg(kept.first());
    }
    const qsizetype named = std::min(kept.size(), kKeptNamed);
    // Each folder on a line of its own, the names kept there under it: a path in full would
    // wrap within the names.
    QString list;
    QString lastFolder;
    for (qsizetype i = 0; i < named; ++i) {
        const QFileInfo file(kept[i]);
        if (i == 0 || file.absolutePath() != lastFolder) {
            lastFolder = file.absolutePath();
            list += QLatin1Char('\n') + lastFolder + QLatin1Char('/');
        }
        list += QLatin1Char('\n') + file.fileName();
    }
    if (named < kept.size()) {
        QStringList folders;
        for (qsizetype i = named; i < kept.size(); ++i) {
            const QString folder = QFileInfo(kept[i]).absolutePath();
            if (!folders.contains(folder)) {
                folders << folder;
            }
        }
        // In one step: a path may hold what looks like a place for an argument.
        list += QLatin1Char('\n') +
                languageText(texts.more)
                    .arg(QString::number(kept.size() - named), folders.join(QLatin1Char('\n')));
    }
    return languageText(texts.many).arg(QString::number(kept.size()), list);
}

}  // namespace lanewise
