/*
 * Decides before a rewrite whether the file on disk must be copied first. Loads and saves record a
 * path and a stamp, which the check compares with the file's present stamp. A save needs its
 * noteSaved call, or the next check takes the program's own write for a foreign change.
 */
#include "store/MasterLogGuard.h"

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "store/MasterLogReader.h"

#include <QFileInfo>

namespace lanewise {

namespace {

// Compares absolute paths, so a relative and a full spelling agree; an empty path matches nothing,
// so a new guard reports no replacement.
bool samePath(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

void MasterLogGuard::noteLoad(const masterlog::LoadResult& result) {
    unreadPath_ = result.readWhole() ? QString() : result.path;
    knownPath_ = result.path;
    knownStamp_ = result.stamp;
}

void MasterLogGuard::noteSaved(const QString& path, const std::optional<FileStamp>& stamp) {
    // A save to another path leaves the unread file marked.
    if (samePath(unreadPath_, path)) {
        unreadPath_.clear();
    }
    knownPath_ = path;
    knownStamp_ = stamp;
}

KeepAside MasterLogGuard::keepAsideBeforeWrite(const QString& path) {
    KeepAside result;
    const bool unread = samePath(unreadPath_, path);
    // Taken before the copy, so a change made during copying still differs from it at the next
    // check.
    const std::optional<FileStamp> there = fileStamp(path);
    // Another program's file in its place, or the file changed since: the store does not
    // hold what it holds.
    result.replaced = samePath(knownPath_, path) && there != knownStamp_;
    if (!unread && !result.replaced) {
        return result;
    }
    if (!QFileInfo::exists(path)) {
        // Nothing left on disk to protect.
        unreadPath_.clear();
        // With no stamp kept, a file that appears here later counts as replaced.
        knownStamp_.reset();
        result.replaced = false;
        return result;
    }
    const KeptCopy kept = keepCopyAside(path, clock_ ? clock_() : lanewise::now());
    if (!kept.ok()) {
        result.status = KeepAside::Status::Failed;
        result.error = kept.error;
        qCWarning(lcLanewise) << "cannot keep the master log aside:" << path << result.error;
        return result;
    }
    if (result.replaced) {
        qCWarning(lcLanewise) << "the master log is not the file last read or written; kept as"
                              << kept.path;
    } else {
        qCDebug(lcLanewise) << "unread master log kept as" << kept.path;
    }
    unreadPath_.clear();
    knownStamp_ = there;
    result.status = KeepAside::Status::Kept;
    result.keptPath = kept.path;
    return result;
}

}  // namespace lanewise
