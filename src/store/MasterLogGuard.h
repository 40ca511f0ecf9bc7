#pragma once
// Keeps a master log that was not read whole from being overwritten by a smaller store.
//
// After a load that skipped rows, refused the header or could not open the file, the file
// on disk holds sessions the store does not. The main window keeps one guard beside its
// store; the first rewrite after such a load first copies the unread file to
// "<file name>.unread-<yyyyMMddHHmmss>" in the same folder, and is refused when that copy
// cannot be made.

#include <QDateTime>
#include <QString>
#include <functional>

namespace lanewise {

namespace masterlog {
struct LoadResult;
}

struct KeepAside {
    enum class Status {
        NotNeeded,  // the file was read whole, or it is no longer there
        Kept,       // the unread file was copied to keptPath
        Failed,     // the copy could not be made; the file must not be replaced
    };
    Status status = Status::NotNeeded;
    QString keptPath;
    QString error;
};

class MasterLogGuard {
public:
    using Clock = std::function<QDateTime()>;

    MasterLogGuard() = default;
    // Tests pass their own clock for the name of the kept copy.
    explicit MasterLogGuard(Clock clock) : clock_(std::move(clock)) {}

    // Takes note of how a load went: remembers the file when it was not read whole,
    // forgets any earlier file when it was.
    void noteLoad(const masterlog::LoadResult& result);

    bool holdsUnreadFile() const { return !unreadPath_.isEmpty(); }
    const QString& unreadPath() const { return unreadPath_; }

    // Called before every rewrite of path: copies the unread file aside the first time and
    // then lets writes through. A failed copy keeps the guard armed.
    KeepAside keepAsideBeforeWrite(const QString& path);

private:
    QString unreadPath_;
    Clock clock_;
};

}  // namespace lanewise
