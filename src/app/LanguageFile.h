#pragma once
// The master language file and the language choice: where they are, how the table is read
// into the tree of windows, controls, handlers and texts, and how the choice is kept.

#include "app/LanguageTable.h"
#include "platform/Files.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lanewise {

// The first language column of the master language file, counted from 0.
inline constexpr int kFirstLanguageColumn = 7;

// Points the program at another folder for the language file and the pictures (tests).
inline constexpr const char* kLanguageDirVariable = "LANEWISE_LANGUAGE_DIR";

// The folder named by LANEWISE_LANGUAGE_DIR when set; else the resources folder beside the
// running program (<bin>/../share/lanewisepro) when it holds the master language file;
// else the folder fixed at configure time.
QString languageFolder();
// The same choice from the variable's value and the program's folder.
QString languageFolderFor(const QString& overridden, const QString& programFolder);
// "master Language file import.csv" in that folder.
QString masterLanguageFile();
inline constexpr const char* kNoLanguageFileMessage =
    "No language files found, please reinstall the software";

// A file named by the language table, taken only from inside the folder: the name must be
// one plain path component and the file must not lead outside the folder. "" otherwise, or
// when the file is missing.
QString fileInsideFolder(const QString& folder, const QString& name);

struct LanguageLoad {
    LanguageTree tree;
    QStringList Fields;
    int FieldCount = 0;
    int column = 0;  // the column the texts were taken from
};

// The column to read: the stored one when it is a language column of the header, otherwise
// the first language column.
int usableLanguageColumn(int stored, int fieldCount);

// Reads the master language file in the given column. The step callback, when given, runs at
// each step of the load's progress (every 5 * (lines / 100) counted rows). nullopt when the
// file is missing or cannot be read.
std::optional<LanguageLoad> loadLanguageTable(const QString& path, int column,
                                              const std::function<void()>& step = {});

// The header fields of the master language file; nullopt when it cannot be read.
std::optional<QStringList> languageHeader(const QString& path);

// "Userlanguage.txt" in the data folder.
QString languageChoiceFile();
// The stored column: nullopt when the file is missing; the first language column when its
// first line is not a whole number.
std::optional<int> readLanguageChoice();
// Replaces the file with the column's digits and no line end.
WriteResult writeLanguageChoice(int column);

}  // namespace lanewise
