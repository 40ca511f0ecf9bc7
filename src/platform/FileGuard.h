#pragma once
// Keeps the program from replacing a file it does not know: the master logs and the user
// settings files, which another program (a sync tool, a backup restore, an editor) may
// replace or change while this one holds what it read of them.
//
// Two such files: one a read did not take whole (rows skipped, a layout refused, a file that
// could not be opened), which holds what the program does not; and one that is not the file
// the program last read or wrote at its path. Such a file is kept aside beside it, as
// "<file name>.unread-<yyyyMMddHHmmss>", and the caller tells the user where.
//
// A replace writes and syncs the new file unnamed, then exchanges it with whatever the path
// names in one step, and only then looks, through its handle, at what came out: the file last
// read or written is removed, any other is given its kept name. No look at the path comes
// between the decision and the act, so another program's file renamed there at any moment is
// at the path or kept aside. Where the file system cannot exchange two files, what stands
// there is given a second name, looked at through it, and replaced by a rename, and where
// nothing stands there the new file takes the name only while it is free; only where a file
// can have no second name either is what stands there copied aside.
//
// Until its verdict, what came out (or its second name, or what a remove moved out) has a
// hidden name of this process's own, locked while the process holds it, that carries what the
// next read's sweep needs should the process be killed before the verdict: the new file and the
// file last read or written, each by its node, size, modification time and digest
// (platform/FileRecovery.h). Until the verdict it is read and its mode changed only through the
// handle that holds it locked: on NFS, closing any other handle of it would let go of the lock.
// The next read removes either of them, and a second name of the file still at the path (a
// link, by the file it names); any other it keeps aside and names (keptAtRead). A kill leaves no
// name the user is not told of. What cannot be locked (a link, a folder or a FIFO that a remove
// moved out, any file where the file system has no locks) is passed over while the process that
// named it runs.
//
// A file whose stamp differs from the one last read or written only in its change time (a
// chmod, another link to it, or its bytes rewritten in place with their time put back) is
// that file when it holds the bytes last read or written.

#include "platform/FileRecovery.h"
#include "platform/Files.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace lanewise {

struct GuardedWrite {
    enum class Status {
        Written,      // the path names the new file
        CannotOpen,   // the new file cannot be made there (no folder, a folder in its place)
        WriteFailed,  // writing, syncing or taking the name failed: the file there is as it was
        NotReplaced,  // the file there must be kept but cannot be (not a regular file): left
    };
    Status status = Status::Written;
    QString error;      // the system's words, for the debug log
    QString keptAside;  // where the file found at the path now is, when it was kept
    // The file kept is not the one last read or written there: the user is told. A file kept
    // only because the last read did not take it whole was announced with that read.
    bool replaced = false;
    bool ok() const { return status == Status::Written; }
};

struct GuardedRemove {
    bool ok = false;    // the path no longer names the file last read or written there
    QString error;      // the system's words, for the debug log
    QString keptAside;  // where the file found at the path now is, when it was kept
    // The file kept is not the one last read or written there: the user is told.
    bool replaced = false;
};

class FileGuard {
public:
    using Clock = std::function<QDateTime()>;

    FileGuard() = default;
    // Tests pass their own clock for the names of the files kept.
    explicit FileGuard(Clock clock) : clock_(std::move(clock)) {}

    // Takes note of a read of path: the stamp of the file read, from its handle (nullopt: no
    // file was there, or none could be opened), and whether the read took all of it.
    void noteRead(const QString& path, const std::optional<FileStamp>& stamp, bool whole);
    // Takes note of a file at path that holds what the program holds: one it wrote, or one
    // it compared (the stamp from the handle it compared through).
    void noteHeld(const QString& path, const std::optional<FileStamp>& stamp);

    bool holdsUnreadFile() const { return !unreadPath_.isEmpty(); }
    // Where the last noteRead kept files a save or a remove killed before its verdict left
    // beside the file (see outKind), which are not the one it replaced or removed, and the kept
    // files of the file that no one has told the user of yet (untold::untoldKept): the caller
    // tells the user, then untold::told.
    const QStringList& keptAtRead() const { return keptAtRead_; }
    // Whether path is the file this guard last saw read or written.
    bool hasSeen(const QString& path) const { return guards(path); }
    const QString& unreadPath() const { return unreadPath_; }

    // Replaces path whole with bytes (through a link, the file it names), keeping aside what
    // stood there when it is not the file last read or written there, or was not read whole.
    // A path this guard has seen neither read nor written is replaced without a check. A folder,
    // a FIFO or a device at the path is never replaced. New files are readable by their owner
    // only when ownerOnly is set, and so is a file kept aside then; otherwise a replaced
    // file's permissions carry over.
    GuardedWrite replace(const QString& path, const QByteArray& bytes, bool ownerOnly = false);
    // Removes the name path (a link itself, not what it names) when it stands for the file last
    // read or written there, read whole; any other file found there is kept aside. What stands
    // there is moved to a hidden name (as above) in one step and looked at there, and only then
    // removed or given its kept name, so that a file another program renames there at any moment
    // is at the path or kept, never removed unseen, and a kill before the verdict leaves it where
    // the next read's sweep judges it. A path this guard has seen neither read nor written is
    // removed without a check. With ownerOnly, a regular file kept aside is chmod 0600 there,
    // whatever mode it came with (the users files hold passwords).
    GuardedRemove remove(const QString& path, bool ownerOnly = false);

private:
    struct Verdict {
        bool keep = false;
        bool replaced = false;
    };
    // What came out of a path until its verdict: its name in folder, and the handle that holds
    // it locked (invalid where none does). Whatever is read of it is read through that handle:
    // on NFS, closing another handle of the file lets go of the lock.
    struct CameOut {
        int folder;
        const QByteArray& name;
        const files::Fd& held;
    };
    // What to do with the file that stood at path; lastKnown: it is the file last read or
    // written there.
    Verdict verdict(const QString& path, bool lastKnown) const;
    // Whether the file that came out of path is the one last read or written there: last is
    // what the path stood for just before it was replaced or given a second name, came the
    // file as it came out (both of which set the change time), cameAs where it is.
    bool isLastKnown(const QString& path, const std::optional<FileStamp>& last,
                     const std::optional<FileStamp>& came, const CameOut& cameAs) const;
    // Whether the file that came out of path as cameAs is the one last read or written there,
    // by its bytes: where what it came out by set its change time and nothing tells that only
    // that moved it.
    bool holdsLastKnown(const QString& path, const std::optional<FileStamp>& came,
                        const CameOut& cameAs) const;
    // The same, where what moved the file out set its change time (last: as it stood just
    // before): a file read whole is known by its bytes, since the change time cannot tell a
    // rewrite in place with its time put back from the move. One not read whole is kept
    // whatever it holds and has no digest: only whether the user is told it changed hangs
    // on this, by its stamp before the move.
    bool movedIsLastKnown(const QString& path, const std::optional<FileStamp>& last,
                          const std::optional<FileStamp>& came, const CameOut& cameAs) const;
    // The file at path is the one known now, read whole or written, with the bytes of that
    // digest (nullopt: a digest of it is taken, when it can be).
    void know(const QString& path, const std::optional<FileStamp>& stamp,
              std::optional<QByteArray> digest = std::nullopt);
    bool guards(const QString& path) const;
    // The kind of hidden name what stands at path has until the verdict of a replace or a
    // remove (recovery::outKind), by what this guard knows of the file there.
    QByteArray outKind(const QString& path, bool ownerOnly,
                       const std::optional<recovery::OutFile>& newFile) const;
    QDateTime keptAt() const;
    // Where the file system cannot exchange two files: the new file written under a hidden
    // name, what stands at the path given a hidden second name, the new file renamed over the
    // path, and only then the verdict on what the second name holds.
    GuardedWrite replaceByRename(const QString& path, const QString& target,
                                 const QByteArray& bytes, bool ownerOnly);
    struct ByRename;
    struct Linked;
    // Writes the new file and gives it its hidden name; what the replace gives back when that
    // failed.
    std::optional<GuardedWrite> writeForRename(ByRename& r, const QByteArray& bytes);
    // Gives what stands at the path a hidden second name, looking again until the path still
    // names it just before the rename (a file renamed there meanwhile is settled and the
    // newcomer linked in turn), or gives the new file the name while nothing has it.
    Linked linkWhatStands(ByRename& r);
    // The verdict on what the second name holds: removed, or given its kept name and told.
    void settleLinked(ByRename& r, const Linked& l, bool keepAnyway);

    QString unreadPath_;
    QStringList keptAtRead_;
    // The file the program last read or wrote, as it left it (no stamp: there was none); a
    // guard that has seen neither checks nothing.
    QString knownPath_;
    std::optional<FileStamp> knownStamp_;
    // Its bytes' digest, when one could be taken.
    std::optional<QByteArray> knownDigest_;
    Clock clock_;
};

// Test seam: while set, guarded replaces take the way of a file system that cannot exchange
// two files.
void setExchangeRefused(bool refused);

}  // namespace lanewise
