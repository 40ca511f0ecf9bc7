/*
 * Finds the language folder, reads its comma-separated table into a tree of windows, controls,
 * handlers and texts, and keeps the chosen column in a small file. A load takes one column,
 * settled by usableLanguageColumn, and each row extends the tree at the window, control and
 * handler last opened, so the order of the rows decides every text's position. Picture names among
 * the texts become paths through fileInsideFolder, looked up in the table's own folder.
 */
#include "app/LanguageFile.h"

#include "platform/DebugLog.h"
#include "platform/Text.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace lanewise {

namespace {
constexpr const char* kMasterLanguageFileName = "/master Language file import.csv";
}  // namespace

// The overriding folder is returned unchecked, while the one beside the program is chosen only if
// it holds the master file.
QString languageFolderFor(const QString& overridden, const QString& programFolder) {
    if (!overridden.isEmpty()) {
        return overridden;
    }
    if (!programFolder.isEmpty()) {
        const QString beside = QDir::cleanPath(programFolder + QLatin1Char('/') +
                                               QStringLiteral(LANEWISE_DATA_DIR_FROM_BIN));
        if (QFileInfo(beside + QLatin1String(kMasterLanguageFileName)).isFile()) {
            return beside;
        }
    }
    return QStringLiteral(LANEWISE_DATA_DIR);
}

QString languageFolder() {
    // applicationDirPath needs the application object; without one, the empty folder makes
    // languageFolderFor skip the place beside the program.
    const QString programFolder =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return languageFolderFor(QString::fromLocal8Bit(qgetenv(kLanguageDirVariable)), programFolder);
}

QString masterLanguageFile() {
    return languageFolder() + QLatin1String(kMasterLanguageFileName);
}

QString fileInsideFolder(const QString& folder, const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
        name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name.contains(QChar(0))) {
        qCDebug(lcLanewise) << "refused picture name" << name;
        return {};
    }
    // Both paths are resolved through links before they are compared; a missing one resolves to an
    // empty text. The slash after the root keeps a sibling folder out: "/data/pics2/a" starts with
    // "/data/pics" but not with "/data/pics/".
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QFileInfo file(folder + QLatin1Char('/') + name);
    const QString real = file.canonicalFilePath();
    // A link inside the folder must not lead out of it.
    if (root.isEmpty() || real.isEmpty() || !file.isFile() ||
        !real.startsWith(root + QLatin1Char('/'))) {
        return {};
    }
    return real;
}

int usableLanguageColumn(int stored, int fieldCount) {
    // fieldCount is the index of the last field: a header of 10 fields gives 9, so 7 to 9 pass,
    // while 0 and 10 fall back to 7.
    if (stored < kFirstLanguageColumn || stored > fieldCount) {
        return kFirstLanguageColumn;
    }
    return stored;
}

std::optional<QStringList> languageHeader(const QString& path) {
    auto lines = readLines(path);
    if (!lines) {
        return std::nullopt;
    }
    if (lines->isEmpty()) {
        return QStringList();
    }
    return Split(lines->first(), QStringLiteral(","));
}

std::optional<LanguageLoad> loadLanguageTable(const QString& path, int column,
                                              const std::function<void()>& step) {
    if (!QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    const auto lines = readLines(path);
    if (!lines) {
        return std::nullopt;
    }
    LanguageLoad load;
    // The progress steps are sized from the count of lines, the header included.
    const int s = static_cast<int>(lines->size() / 100);
    if (!lines->isEmpty()) {
        load.Fields = Split(lines->first(), QStringLiteral(","));
    }
    load.FieldCount = static_cast<int>(load.Fields.size()) - 1;
    load.column = usableLanguageColumn(column, load.FieldCount);
    const QString folder = QFileInfo(path).absolutePath();

    // Indexes of the window, control, handler and text last opened, -1 for none. A new window
    // clears c and e, and a new control clears e, so that a row cannot attach to a parent from an
    // earlier branch.
    int w = -1;
    int c = -1;
    int e = -1;
    int k = -1;
    int n = 0;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QString& line = lines->at(i);
        if (line.isEmpty()) {
            qCDebug(lcLanewise) << "language table: blank line" << i + 1 << "skipped";
            continue;
        }
        const QStringList cols = Split(line, QStringLiteral(","));
        // A row may be shorter than the header: its absent cells read as empty, and an empty text
        // still takes its position.
        auto col = [&cols](int index) { return index < cols.size() ? cols[index] : QString(); };
        if (!col(1).isEmpty()) {
            qCDebug(lcLanewise).noquote() << "line(0) " + col(1);
            ++w;
            load.tree.emplace_back();
            load.tree.back().Name = col(1);
            c = -1;
            e = -1;
        }
        if (!col(3).isEmpty() && w >= 0) {
            ++c;
            load.tree[w].ControlName.emplace_back();
            load.tree[w].ControlName.back().Name = col(3);
            e = -1;
        }
        if (!col(5).isEmpty() && c >= 0) {
            ++e;
            load.tree[w].ControlName[c].EventHandler.emplace_back();
            load.tree[w].ControlName[c].EventHandler.back().Name = col(5);
            k = -1;
        }
        if (w < 0 || c < 0 || e < 0) {
            // A text with no handler to hold it has no position any lookup could name.
            qCDebug(lcLanewise) << "language table: line" << i + 1 << "belongs to no handler";
            continue;
        }
        EventHandlers& handler = load.tree[w].ControlName[c].EventHandler[e];
        ++k;
        const QString text = col(load.column);
        // A closing brace marks a picture's name. It is stored at the same k in both lists, and
        // growing Pictures to k + 1 leaves empty entries for the plain texts before it.
        if (text.contains(QLatin1Char('}'))) {
            handler.Pictures.resize(k + 1);
            handler.Pictures[k] = fileInsideFolder(folder, text);
            ++n;
        }
        handler.Strings.resize(k + 1);
        handler.Strings[k] = text;
        ++n;
        // A picture row counts twice, so n can jump past the mark. With 1000 lines s is 10 and the
        // step comes about every 50 counts; under 100 lines s is 0 and it comes after each stored
        // text.
        if (step && n >= 5 * s) {
            step();
            n = 0;
        }
    }
    return load;
}

QString languageChoiceFile() {
    return dataFile(QStringLiteral("Userlanguage.txt"));
}

std::optional<int> readLanguageChoice() {
    const QString path = languageChoiceFile();
    if (!QFileInfo::exists(path)) {
        return std::nullopt;
    }
    const auto lines = readLines(path);
    if (!lines || lines->isEmpty()) {
        return kFirstLanguageColumn;
    }
    bool ok = false;
    // The number is not held to a range here; loadLanguageTable does that through
    // usableLanguageColumn.
    const int value = lines->first().trimmed().toInt(&ok);
    return ok ? value : kFirstLanguageColumn;
}

WriteResult writeLanguageChoice(int column) {
    ensureDataFolder();
    return replaceFile(languageChoiceFile(), Str(column).toUtf8());
}

}  // namespace lanewise
