#pragma once
// Club mode's member list and the steps that change it. A member's name names that member's
// master log and user settings file, so every step here takes a name for files only after the
// one name check, and reports what it did for the window to show.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lanewise::club {

inline constexpr const char* kMemberListFileName = "ClubMembers.csv";
// A rename under way: the old name, the new name, the list after and before it, one a line.
inline constexpr const char* kRenameRecordFileName = "ClubRename.csv";

// The list file's text split at every ","; a byte-order mark and one final line end are
// dropped, nothing else is trimmed. An empty text is an empty list.
QStringList parseMemberList(const QByteArray& bytes);
// The names joined by ",", UTF-8, no line end.
QByteArray memberListBytes(const QStringList& names);

// The member list as read from the data folder. A missing file is an empty, readable list;
// a file that is there but cannot be read is not readable, and nothing may write over it.
struct MemberList {
    QStringList names;
    bool readable = true;
};
MemberList readMemberList();
bool writeMemberList(const QStringList& names);

// Whether a listed or typed name may name the member's files: not empty, no ",", and passed
// by the name check.
bool namesFiles(const QString& name);
// The index of the member whose name equals name ignoring case, or -1.
int findMember(const QStringList& names, const QString& name);

enum class AddResult { Added, Empty, Refused, Duplicate, ListUnreadable, WriteFailed };
// Appends name to the list and writes the file.
AddResult addMember(MemberList& list, const QString& name);

struct DeleteResult {
    bool done = false;            // the list was changed and written
    bool listUnreadable = false;  // refused: the file could not be read
    bool writeFailed = false;
    bool currentDeleted = false;  // the current member was among them
};
// Deletes each named member's files (when its name names files) and drops it from the list.
DeleteResult deleteMembers(MemberList& list, const QStringList& doomed, const QString& current);

enum class SelectKind { Switch, Stay, NothingSelected, Refused, ListUnreadable };
struct SelectResult {
    SelectKind kind = SelectKind::Stay;
    QString member;                      // the member to switch to
    AddResult added = AddResult::Empty;  // for a typed name: what adding it did
};
// A typed name: added when new; an existing member ignoring case is taken in its stored
// spelling, so one member never has two sets of files.
SelectResult selectTyped(MemberList& list, const QString& typed);
// A row of the list: no change when it is the current member ignoring case.
SelectResult selectListed(const QString* rowName, const QString& current);

enum class RenameKind {
    Unchanged,   // same name ignoring case, or nothing to rename
    Empty,       // the new name is empty
    Duplicate,   // another member has it
    Refused,     // the old or the new name cannot name files
    FileExists,  // a file under the new name is already there
    ListUnreadable,
    Failed,  // a file could not be renamed or the list not written; all put back
    Renamed,
    Interrupted  // ended midway by the test seam, as a program that was killed there
};
struct RenameResult {
    RenameKind kind = RenameKind::Unchanged;
    bool currentRenamed = false;  // the current member: the caller switches to the new name
};
// The main window's title after it has opened on member's files: the member's name when
// the settings file names none of the three watch users, else nullopt (the title the
// settings reader set stays).
std::optional<QString> memberTitle(const QStringList& userNames, const QString& member);

// Renames row `row` of rows (the list's texts on screen, the edited row still holding
// oldName) to newName: a record of the rename first, then the member's files, then the list
// file in the rows' order, and the record removed last. A program ended anywhere in between
// leaves the record, from which the next start finishes the rename.
RenameResult renameMember(MemberList& list, const QStringList& rows, int row,
                          const QString& oldName, const QString& newName, const QString& current);

// The steps of a rename, each followed by the test seam.
enum class RenameStep { RecordWritten, SettingsRenamed, MasterLogRenamed, ListWritten };
// Test seam: while set, asked after each step; true ends the rename there, as if the program
// had been killed.
void setRenameInterruption(std::function<bool(RenameStep)> stop);

enum class RecoveryResult { NothingToDo, Finished, Undone, RecordDropped };
// At start: finishes a rename that a record shows was under way, so the member is listed
// with both files under the new name; when a file cannot be moved, the rename is undone and
// the member keeps the old name. A record that cannot be read is dropped.
RecoveryResult finishInterruptedRename();

}  // namespace lanewise::club
