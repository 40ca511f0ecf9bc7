#pragma once
// The watch users file "UserData.csv" in the data folder: a header and one row per user, each
// row with the user's fields and the alarm record's. One file serves every club member.

#include "app/AppState.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace lanewise::watch {

inline const QString kUserFileName = QStringLiteral("UserData.csv");
// The header line, without its line end.
extern const QString kUserFileHeader;

QString userFilePath();
bool userFileExists();

// The file's bytes for the records as they stand: the header, then the rows of users 0, 1 and
// 2, each line ending with the platform's line end. Nothing is checked or converted.
QByteArray userFileText(const AppState& app);

// The window asks before it replaces a file that is there.
QString replaceQuestion();

enum class SaveOutcome { Saved, Failed };
// Replaces the file whole; a failed write leaves the old file as it was. The folder is never
// created here.
SaveOutcome saveUserFile(const AppState& app);
// Shown after a failed save; empty after a good one.
QString saveMessage(SaveOutcome outcome);

// True only for "true" in any letter case.
bool strtoBool(const QString& text);

// Takes the user rows among the first four lines (rows whose first field is "0", "1" or "2"),
// filling users 0, 1 and 2 in the order the rows come, and the alarm record from each such
// row in turn. A row with fewer than 20 fields, a number cell that is no whole number and a
// row past the third user are skipped whole. Gives the count of rows taken.
int takeUserRows(AppState& app, const QStringList& lines);

enum class LoadOutcome { Loaded, NoFile };
// Reads the file into the records; with no file that can be read they stay as they were.
LoadOutcome readUserFile(AppState& app);
QString loadMessage(LoadOutcome outcome);

}  // namespace lanewise::watch
