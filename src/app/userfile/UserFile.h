#pragma once
// The user settings file "Users1.csv" (a club member's "Users1-<member>.csv"): its one writer
// and its one reader, used by every window, and the one-time take-over of the older
// "Users.csv".

#include "app/TextId.h"
#include "app/userfile/UserFileFields.h"
#include "platform/Files.h"
#include "platform/cipher/BlowfishCfb64.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace lanewise {

class FileGuard;

inline constexpr const char* kOlderUserFileName = "Users.csv";

// Whether a club member's name can stand inside a file name as one path component.
bool isSafeMemberName(const QString& member);
// "Users1.csv" outside club mode, else "Users1-" + member + ".csv"; nullopt when the member's
// name is not safe in a file name.
std::optional<QString> userFileName(const QString& clubMember);

// Standard Base64 with "=" padding, on one line.
QString encodePassword(const QByteArray& bytes);
// nullopt when the text is not Base64.
std::optional<QByteArray> decodePassword(const QString& text);

// The file's bytes for a state; passwords enciphered with the given cipher. nullopt when a
// password cannot be enciphered.
std::optional<QByteArray> userFileBytes(const UserFileFields& fields, const BlowfishCfb64& cipher);

// A settings file larger than this is refused as one that cannot be opened, and the writer
// writes none larger.
inline constexpr qint64 kLargestUserFile = 1024 * 1024;

enum class UserFileWriteStatus {
    Ok,
    UnsafeName,       // the club member's name cannot name a file
    NoCipher,         // the password key cannot be used
    TooLarge,         // the file would be larger than its reader reads: not written
    CannotOpen,       // the file cannot be created (missing folder, a directory in its place)
    WriteFailed,      // writing or committing failed; the previous file is kept
    KeepAsideFailed,  // another program's file in its place could not be kept: not replaced
};

struct UserFileWrite {
    UserFileWriteStatus status = UserFileWriteStatus::Ok;
    QString error;  // the system's words, for the debug log
    // Where the file found in its place was kept, when it was not the one last read or
    // written there (replaced: another program replaced or changed it since), or one the last
    // read could not open or read: the user is told.
    QString keptAside;
    bool replaced = false;
    bool ok() const { return status == UserFileWriteStatus::Ok; }
};

// Replaces the current user settings file whole from the state through the guard, readable
// by its owner only. Changes nothing in the state and shows nothing; a failure leaves the old
// file. A file at its place that is not the one last read or written there, or one that the
// last read could not open or read, is kept as "<file name>.unread-<yyyyMMddHHmmss>",
// owner-only; when it cannot be, nothing is written.
UserFileWrite CreateUserFile1(const UserFileFields& fields, const QString& clubMember,
                              FileGuard& guard);

enum class OlderUserFileStatus {
    Absent,
    Read,
    CannotOpen,
    NotInLayout,  // not the older layout: nothing was taken from it
};

struct OlderUserFileRead {
    OlderUserFileStatus status = OlderUserFileStatus::Absent;
    std::optional<QString> title;    // the main window's new title, when it changes
    std::optional<FileStamp> stamp;  // the file read, as it was opened
};

// Reads "Users.csv" into the state. Changes nothing unless it was read, and reads it only
// when it has the older file's layout.
OlderUserFileRead ImportUserData(UserFileFields& fields);

enum class UserFileStatus {
    Read,        // the current file was read
    Absent,      // there is no current file: nothing changed
    CannotOpen,  // the current file exists but cannot be read: nothing changed
    UnsafeName,  // the club member's name cannot name a file: nothing read or written
};

// Messages for the user, shown in the order given.
enum class UserFileMessage {
    CannotOpen,          // a settings file exists but cannot be opened
    NotSaved,            // the settings could not be written to the file
    OlderNotTakenOver,   // "Users.csv" is not in the older layout: kept, nothing written
    NotInCurrentLayout,  // the current file is not in the layout the writers write
    KeptAside,           // another program's file was kept aside before a write (%1: where)
    UnreadKeptAside,     // a file the read could not take was kept aside (%1: where)
    OlderKeptAside,      // another "Users.csv" put there during its take-over was kept (%1)
    // A write or a take-over killed before its verdict had moved another program's file out of
    // the current file's place, or out of "Users.csv": the read kept it aside; or a file kept
    // aside before was never told of (the program ended first). All the files of these two are
    // told in one message (keptAtStartText, app/KeptAtStart.h).
    KeptAtRead,
    OlderKeptAtRead,
};

// The message for a write's file kept aside, when one was.
std::optional<UserFileMessage> keptAsideMessage(const UserFileWrite& write);

// Where each message stands in the language table.
TextId userFileMessageText(UserFileMessage message);

struct UserFileLoad {
    UserFileStatus status = UserFileStatus::Absent;
    bool converted = false;        // "Users.csv" was taken over and deleted
    std::optional<QString> title;  // the main window's new title, when it changes
    bool redraw = false;           // the views that show the users' settings must be redrawn
    // The club member had no settings file yet: one was written from the present settings, and
    // the settings window is to be shown for the member to fill in (it stays open).
    bool newMemberFile = false;
    QList<UserFileMessage> messages;
    UserFileWrite write;  // the reader's own write (take-over, club member's file)
    // Where a "Users.csv" another program put in place of the one taken over was kept.
    QString olderKeptAside;
    // Where the files of the KeptAtRead and OlderKeptAtRead messages were kept, in their order.
    QStringList keptAtRead;
};

// Reads the current user settings file into the state, and takes note of it in the guard; its
// reads and the take-over's sweep what a write or a take-over killed before its verdict left
// there, and another program's file found so is kept aside and the user told. First takes over an
// older "Users.csv" (read, written as the current file, deleted; another file found in its place by
// then is kept aside instead, and the user told), and writes a club member's file from the present
// state when it has none yet. A file in neither layout is reported once in a run of the program,
// however often it is read. A file whose settings the writer would write larger than the reader
// reads is refused as one that cannot be opened: the next write keeps it aside.
UserFileLoad ImportUserData1(UserFileFields& fields, const QString& clubMember, FileGuard& guard);

// Forgets which files were reported (tests).
void forgetReportedUserFiles();

}  // namespace lanewise
