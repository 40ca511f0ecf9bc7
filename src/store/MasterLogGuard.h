#pragma once
// Keeps a master log the store does not hold from being overwritten by the store.
//
// Two such files: one the last load did not read whole (it skipped rows, refused the header
// or could not open the file), which holds sessions the store does not; and one that is not
// the file the program last read or wrote (another program renamed a file over it or changed
// it since), which the store knows nothing of. The main window keeps one guard beside its
// store; before a rewrite replaces such a file, it is copied to
// "<file name>.unread-<yyyyMMddHHmmss>" in the same folder, and the rewrite is refused when that
// copy cannot be made.

#include "platform/Files.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

namespace lanewise {

namespace masterlog {
struct LoadResult;
}

struct KeepAside {
    enum class Status {
        NotNeeded,  // the file is the one read whole or written last, or no file is there
        Kept,       // the file was copied to keptPath
        Failed,     // the copy could not be made; the file must not be replaced
    };
    Status status = Status::NotNeeded;
    QString keptPath;
    // The file kept was not the one the program last read or wrote: the user is told.
    bool replaced = false;
    QString error;
};

class MasterLogGuard {
public:
    using Clock = std::function<QDateTime()>;

    MasterLogGuard() = default;
    // Tests pass their own clock for the name of the kept copy.
    explicit MasterLogGuard(Clock clock) : clock_(std::move(clock)) {}

    // Takes note of how a load went: the file it read, as it read it, and whether it read it
    // whole.
    void noteLoad(const masterlog::LoadResult& result);
    // Takes note of the file a save left at path: the one it wrote, or one that holds the
    // store already.
    void noteSaved(const QString& path, const std::optional<FileStamp>& stamp);

    bool holdsUnreadFile() const { return !unreadPath_.isEmpty(); }
    const QString& unreadPath() const { return unreadPath_; }

    // Called before every rewrite of path: copies aside the file there when it was not read
    // whole, or when it is not the file last read or written, and then lets writes through.
    // A failed copy keeps the guard armed.
    KeepAside keepAsideBeforeWrite(const QString& path);

private:
    QString unreadPath_;
    // The file the program last read or wrote, as it left it (no stamp: there was none); a
    // guard that has seen neither checks nothing.
    QString knownPath_;
    std::optional<FileStamp> knownStamp_;
    Clock clock_;
};

}  // namespace lanewise
