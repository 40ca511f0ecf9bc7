#pragma once
// The program's files: where they live, how they are replaced and read.

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <functional>
#include <optional>
#include <vector>

namespace lanewise {

// The data folder, GenericDataLocation + "/LanewisePro" (~/.local/share/LanewisePro).
QString dataFolder();
// Creates the data folder when missing; false when it cannot be made.
bool ensureDataFolder();
// A file directly in the data folder.
QString dataFile(const QString& name);

// What tells one state of a file from another without reading it: its size, its last changes
// (to the nanosecond) and its node. A file rewritten in place or replaced has another stamp:
// one rewritten in place whose modification time is put back still has a new change time,
// which only the system sets.
struct FileStamp {
    qint64 size = -1;
    qint64 modifiedNs = 0;  // its bytes
    qint64 changedNs = 0;   // the file itself: bytes, mode, links, names
    quint64 node = 0;
    quint64 device = 0;
    bool operator==(const FileStamp&) const = default;
};
// The stamp of an open file, of a path; nullopt when there is none to be had.
std::optional<FileStamp> fileStamp(const QFileDevice& file);
std::optional<FileStamp> fileStamp(const QString& path);
std::optional<FileStamp> fileStamp(int fd);

enum class WriteStatus {
    Ok,
    CannotOpen,
    WriteFailed,
    CommitFailed,
    NameTaken,  // a new file's name has a file already (writeNewFile)
};

struct WriteResult {
    WriteStatus status = WriteStatus::Ok;
    QString error;  // the system's words, for the debug log
    bool ok() const { return status == WriteStatus::Ok; }
};

// Replaces a file whole: the new bytes go to a temporary file beside it, which then takes
// its name. A failed write leaves the old file as it was. New files are created readable
// by their owner only when ownerOnly is set. A file another program may replace is
// replaced through a FileGuard instead.
WriteResult replaceFile(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Writes a new file whole and gives it the name only while nothing has it, in one step: a
// file put there meanwhile, whoever's, stays as it is (NameTaken). A failed write leaves
// nothing under the name.
WriteResult writeNewFile(const QString& path, const QByteArray& bytes);

// Test seam: while set, every replaceFile, writeNewFile and FileGuard::replace first asks it; a
// returned status other than Ok fails that replace before anything is written.
using ReplaceFault = std::function<WriteStatus(const QString& path)>;
void setReplaceFault(ReplaceFault fault);
// The fault the seam gives for path (Ok without one).
WriteStatus injectedReplaceFault(const QString& path);

// Test seam: the moments at which another program's rename is the hardest to see. Called
// with the path concerned; tests rename files there.
enum class FileMoment {
    Compared,  // fileHoldsExactly has compared the file, just before it answers
    Swapping,  // a guarded replace's new file is whole on disk, just before it takes the name
    // Where the file system can exchange two files: a guarded replace has looked at what has
    // the name, just before the exchange; the exchange done, what came out not yet judged.
    Exchanging,
    Exchanged,
    // A guarded replace has opened what came out of the path, under its hidden name, to read
    // it whole for its digest; not yet read.
    Digesting,
    // A guarded replace or remove has judged what came out of the path (a users file's kept
    // one made its owner's alone), not yet removed it or given it its kept name.
    Judged,
    Copying,  // a copy kept aside has its first bytes written, not yet its name
    // Where the file system cannot exchange two files: a guarded replace has looked at what
    // stands at the path, not yet kept it aside; has given it a hidden second name, not yet
    // looked again; has renamed the new file over the path, what stood there not yet judged.
    Looked,
    Linked,
    Renamed,
    // A guarded remove has moved what stood at the path to its hidden name, not yet judged.
    MovedOut,
    // With the file's name in its folder, not a path:
    Locking,   // a file is made under its name (files::createLocked), not yet locked
    Sweeping,  // a sweep has opened a file (files::removeUnlocked), not yet locked it
    Moving,    // files::moveToFreeName holds the name with its empty file, not yet renamed
    // With the path:
    Keeping,  // a downloaded installer, whole and checked, just before it takes this name
    Kept,     // a file has taken this kept name (takeFreeKeptName), the user not yet told
};
using FileMomentSeam = std::function<void(FileMoment moment, const QString& path)>;
void setFileMomentSeam(FileMomentSeam seam);
void atFileMoment(FileMoment moment, const QString& path);

// Opens the file named by file for reading when it is a regular file (or a link to one).
// A FIFO, a device or a folder in its place is not opened, so nothing waits on it or
// stirs it. False when the file is not opened.
bool openRegularFile(QFile& file);

// Reads a whole regular file; nullopt when it cannot be opened (see openRegularFile) or,
// with maxBytes of 0 or more, when it holds more than maxBytes. When stamp is given, it gets
// the stamp of the file read, as it was opened.
std::optional<QByteArray> readFileBytes(const QString& path, qint64 maxBytes = -1,
                                        std::optional<FileStamp>* stamp = nullptr);

// The name a file at path is kept aside under for the moment given, the nth to take it:
// "<path>.unread-<yyyyMMddHHmmss>", then with "-2", "-3"...
QString keptAsideName(const QString& path, const QDateTime& at, int n = 1);
// Takes the first free one of those names: take is handed each name within path's folder in
// turn and answers 0 when it took it, EEXIST when the name is taken, or another errno, which
// ends the search. Returns take's last answer, with the number of the name it was given. Each
// name is noted as untold before take is handed it (platform/UntoldKept.h): the caller tells the
// user of the file kept, then untold::told.
struct KeptNameTaken {
    int error = EEXIST;
    int number = 0;
    QByteArray name;  // within the folder
};
KeptNameTaken takeFreeKeptName(const QString& path, const QDateTime& at,
                               const std::function<int(const QByteArray& name)>& take);

// Keeps a copy of a regular file beside it, under the first free keptAsideName, where a
// file system can neither exchange two files nor give one a second name. A copy, not a rename:
// should the replace then fail, the file is still where it was. The copy is written and synced
// before it takes its name, so that name never holds part of a file. Only a regular file is copied:
// a FIFO or a device in its place would hold the copy for ever. The copy has the file's mode, or is
// readable by its owner only when ownerOnly is set.
struct KeptCopy {
    QString path;   // the copy, once made
    QString error;  // why there is none, for the debug log
    bool ok() const { return error.isEmpty(); }
};
KeptCopy keepCopyAside(const QString& path, const QDateTime& at, bool ownerOnly = false);

// Whether path is a regular file (see openRegularFile) that holds exactly these bytes: it
// is read whole and compared byte for byte, a large file in pieces on up to threads threads
// at once (0: parallelThreads()). When it does and stamp is given, stamp gets the stamp of
// the file compared, from its handle: whatever the path names by then.
bool fileHoldsExactly(const QString& path, const QByteArray& bytes, int threads = 0,
                      std::optional<FileStamp>* stamp = nullptr);
// The same for bytes held in parts, one after another.
bool fileHoldsExactly(const QString& path, const std::vector<QByteArrayView>& parts,
                      int threads = 0, std::optional<FileStamp>* stamp = nullptr);

// Splits UTF-8 text into lines: a leading byte-order mark is dropped, lines end at LF, and
// a CR before the LF is dropped. A final line end does not give an extra empty line.
QStringList splitLines(const QByteArray& bytes);
// The lines of a file; nullopt when it cannot be opened.
std::optional<QStringList> readLines(const QString& path);

// The platform's line end for the files the program writes.
inline constexpr const char* kLineEnd = "\n";

}  // namespace lanewise
