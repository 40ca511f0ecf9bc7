#pragma once
// The system's file handles, for the steps that must act on a file itself rather than on a
// name another program may take meanwhile: open handles that close themselves, unnamed files
// that take a name only once whole, and whole writes.

#include "platform/Files.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <utility>

namespace lanewise::files {

// A handle that closes itself.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd_(fd) {}
    Fd(Fd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd& operator=(Fd&& other) noexcept;
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd();
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    // Hands the handle over to the caller, who closes it.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_ = -1;
};

// The system's words for errno.
QString systemError(int error);

// The folder that holds path, as a handle for the steps below; invalid when it cannot be
// opened.
Fd openFolder(const QString& folder);

// A new file in folder with no name yet (mode as for open, under the umask); invalid when
// the file system has none such, or the folder cannot take one, and invalid with EOPNOTSUPP
// where the process has no view of its handles to name one through (/proc not mounted).
Fd openUnnamed(const Fd& folder, mode_t mode);

// Gives an unnamed file (openUnnamed) the name in folder; fails with EEXIST when the name is
// taken, whatever takes it. Returns 0 or the errno.
int nameUnnamed(const Fd& file, const Fd& folder, const QByteArray& name);

// A new file under name in folder, locked while this process holds it open, so that a sweep
// (removeUnlocked) passes over it; where the file system has no locks, unlocked. It is made,
// then locked: a sweep between the two may take it, so it is the caller's only while the name
// still stands for it once locked. Invalid with EEXIST when the name is taken, or the file was
// so taken (the caller tries another name), else with the errno.
Fd createLocked(const Fd& folder, const QByteArray& name, mode_t mode);
// Removes the name in folder when it stands for a regular file that no process holds locked:
// one whose writer (createLocked) was killed. Where the file cannot be locked for another
// reason than another's lock (a file system without locks), it is removed only when
// unlockable answers true. Whether it was removed.
bool removeUnlocked(const Fd& folder, const QByteArray& name,
                    const std::function<bool()>& unlockable = {});

// Moves the file named from to name when nothing has that name, on any file system (for where
// a file can be given no second name, nor renamed only to a free name): the name is first
// taken by an empty file of this program's own, which the whole file then replaces. 0 or the
// errno: EEXIST when the name is taken, or another program's file has replaced the empty one
// (whose file then stays as it is).
int moveToFreeName(const Fd& folder, const QByteArray& from, const QByteArray& name, mode_t mode);
// Renames the file named from to name only while nothing has that name, in one step where
// the file system can, else as moveToFreeName (mode for its empty file). 0 or the errno,
// EEXIST when the name is taken.
int renameToFreeName(const Fd& folder, const QByteArray& from, const QByteArray& name, mode_t mode);

// A new file in folder under a hidden name of this process's own, ".<name>.<kind>-<pid>-<n>",
// where the file system has no unnamed files (kind: what it is for, "new" or "copy"); hidden
// gets the name. Where that would be longer than a name may be, shortenedName(name) stands for
// name. Made as createLocked makes it, so that recovery::sweepHidden passes over it.
Fd openHidden(const Fd& folder, const QByteArray& name, const char* kind, mode_t mode,
              QByteArray* hidden);
// Gives an unnamed file (openUnnamed) such a hidden name, locked as above; 0 or the errno.
int nameHidden(const Fd& file, const Fd& folder, const QByteArray& name, const char* kind,
               QByteArray* hidden);
// Gives the file named from in folder a second name of the same kind, hidden as above; 0 or the
// errno. Not locked: the file is not this process's own.
int linkHidden(const Fd& folder, const QByteArray& from, const QByteArray& name, const char* kind,
               QByteArray* hidden);
// Moves what is named from in folder, whatever it is, to a free hidden name of the same kind in
// one step (renameToFreeName); 0 or the errno (ENOENT: nothing is named from). Not locked:
// what moved may be no regular file.
int renameHidden(const Fd& folder, const QByteArray& from, const QByteArray& name, const char* kind,
                 QByteArray* hidden);
// The form of a name that hidden names take where the name itself would make them too long:
// its first bytes and part of a digest of it all (the name itself when it is short enough).
QByteArray shortenedName(const QByteArray& name);
// The regular file under name in folder, opened for reading, never through a link; invalid
// when it is none.
Fd openRegularAt(const Fd& folder, const QByteArray& name);
// Takes an exclusive lock on the open file without waiting: 0, EWOULDBLOCK when another holds
// one, or the errno where none can be had (a file system without locks). Where locks are taken
// only on handles that can write (NFS), a read-only handle is replaced by one that can, to the
// same file, when this user may write it.
int lockExclusive(Fd& file);
// The regular file under name in folder, opened (never through a link) and locked, when no
// process holds it locked and a lock can be had; invalid otherwise.
Fd openLocked(const Fd& folder, const QByteArray& name);

// Gives the file named from in folder a second name; fails with EEXIST when the name is taken.
// Returns 0 or the errno.
int linkAt(const Fd& folder, const QByteArray& from, const QByteArray& name);

// Test seam: while set, openUnnamed, nameUnnamed and linkAt fail as on a file system that
// has neither unnamed files nor a second name for a file (FAT, exFAT).
void setLinksRefused(bool refused);
// Test seam: while set, openUnnamed fails as on a file system that gives a file a second name
// but has no unnamed files (NFS).
void setUnnamedRefused(bool refused);

// Test seam: while set, exclusive locks are refused as on NFS (EBADF on a handle open for
// reading only) or as on a file system with no locks at all (ENOLCK). As on NFS, closing any
// handle of a file (an Fd's) then lets go every lock this process holds on that file.
enum class LocksRefused { None, OnReadOnlyHandles, All };
void setLocksRefused(LocksRefused refused);

// Writes every byte and puts them on disk; 0 or the errno.
int writeWhole(const Fd& file, const char* data, qint64 size);

// A digest of bytes, the same whether they are held or read from a file: a large file is
// digested in pieces at once.
QByteArray contentDigest(QByteArrayView bytes);
// The digest of what the open regular file holds, when its stamp is expected before and after
// it is read (nullopt otherwise, or when it cannot be read).
std::optional<QByteArray> contentDigest(int file, const FileStamp& expected);
// How many bytes of files contentDigest has read in this process, for tests.
qint64 bytesDigestedFromFiles();

// The stamp of what a stat gave.
FileStamp stampOf(const struct stat& info);

// What a name in folder stands for, not following a link there; nullopt when nothing does.
std::optional<struct stat> statAt(const Fd& folder, const QByteArray& name);

}  // namespace lanewise::files
