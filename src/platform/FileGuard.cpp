#include "platform/FileGuard.h"

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/FileHandles.h"

#include <QFile>
#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise {

namespace {

std::atomic<bool> exchangeRefused{false};

bool samePath(const QString& a, const QString& b) {
    return !a.isEmpty() && !b.isEmpty() &&
           QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// The file a path names through its links, as a replace by rename writes it (a link that
// leads nowhere names the file it would lead to). Each link is read in one step, which also
// tells that a name is none: a look at its type first could be answered by another file.
QString finalName(const QString& path) {
    QByteArray name = QFile::encodeName(path);
    constexpr int kDeepest = 128;
    for (int depth = 0; depth < kDeepest; ++depth) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(name.constData(), target, sizeof target);
        if (length < 0) {
            return QFile::decodeName(name);  // no link, or nothing there
        }
        if (std::size_t(length) == sizeof target) {
            return path;  // longer than any path
        }
        QByteArray next(target, length);
        if (!next.startsWith('/')) {
            const qsizetype slash = name.lastIndexOf('/');
            next.prepend(slash >= 0 ? name.left(slash + 1) : QByteArray());
        }
        name = next;
    }
    return path;
}

std::optional<FileStamp> stampOf(const std::optional<struct stat>& info) {
    return info ? std::optional<FileStamp>(files::stampOf(*info)) : std::nullopt;
}

// The same file with the same bytes; its change time aside, which the exchange itself sets.
bool sameFileAndBytes(const FileStamp& a, const FileStamp& b) {
    return a.node == b.node && a.device == b.device && a.size == b.size &&
           a.modifiedNs == b.modifiedNs;
}

// The digest of what the name in folder stands for, while it has the stamp given.
std::optional<QByteArray> digestAt(int folder, const QByteArray& name, const FileStamp& stamp) {
    const files::Fd file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    return file.valid() ? files::contentDigest(file.get(), stamp) : std::nullopt;
}

// A regular file kept aside under name in folder made its owner's alone, through a handle on
// the file itself: a link there is never followed, and nothing that takes the name after a
// look is changed instead.
void makeOwnerOnly(const files::Fd& folder, const QByteArray& name) {
    const files::Fd file(
        ::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (file.valid() && ::fstat(file.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        ::fchmod(file.get(), 0600);
    }
}

bool isRegular(const std::optional<struct stat>& info) {
    return info && S_ISREG(info->st_mode);
}

// Errors of a file system that has no such step: the earlier way is taken there.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM ||
           error == EXDEV || error == ENOENT;
}

void logKept(const QString& keptAside, bool replaced) {
    if (replaced) {
        qCWarning(lcLanewise) << "not the file last read or written; kept as" << keptAside;
    } else {
        qCDebug(lcLanewise) << "a file not read whole kept as" << keptAside;
    }
}

// Gives the new file, under its hidden name, the name only while nothing has it: by a link
// (the hidden name then goes), or where a file can have no second name by a rename that
// refuses a taken name. 0, EEXIST when something has the name, or another errno (unsupported:
// the file system has neither step).
int takeFreeName(const files::Fd& folder, const QByteArray& hidden, const QByteArray& name) {
    const int error = files::linkAt(folder, hidden, name);
    if (error == 0) {
        ::unlinkat(folder.get(), hidden.constData(), 0);
        return 0;
    }
    if (error == EEXIST) {
        return error;
    }
    return ::renameat2(folder.get(), hidden.constData(), folder.get(), name.constData(),
                       RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

enum class Swap {
    Done,         // the new file has the name; came tells what it took the name from
    Unsupported,  // the file system cannot: nothing changed
    Failed,       // nothing changed
};

struct Swapped {
    Swap swap = Swap::Failed;
    int error = 0;
    std::optional<struct stat> came;  // what came out, now under keptName
    // What the name stood for just before the exchange, which sets its change time.
    std::optional<struct stat> last;
    QByteArray keptName;
    int keptNumber = 0;
};

// Puts the unnamed file under name: taken only while free, or else exchanged in one step
// with what has it, which comes out under the first free kept name of keptBase.
Swapped swapIn(const files::Fd& file, const files::Fd& folder, const QByteArray& name,
               bool somethingThere, const QString& path, const QString& keptBase,
               const QDateTime& at) {
    Swapped result;
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (!somethingThere) {
            atFileMoment(FileMoment::Swapping, path);
            const int error = files::nameUnnamed(file, folder, name);
            if (error == 0) {
                result.swap = Swap::Done;
                return result;
            }
            if (error != EEXIST) {
                result.swap = unsupported(error) ? Swap::Unsupported : Swap::Failed;
                result.error = error;
                return result;
            }
        }
        // The new file's second name, where what it replaces will come out.
        const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& kept) {
            return files::nameUnnamed(file, folder, kept);
        });
        result.keptName = taken.name;
        result.keptNumber = taken.number;
        int error = taken.error;
        if (error != 0) {
            result.swap = unsupported(error) ? Swap::Unsupported : Swap::Failed;
            result.error = error;
            return result;
        }
        if (somethingThere) {
            atFileMoment(FileMoment::Swapping, path);
        }
        result.last = files::statAt(folder, name);
        atFileMoment(FileMoment::Exchanging, path);
        const bool swapped = ::renameat2(folder.get(), result.keptName.constData(), folder.get(),
                                         name.constData(), RENAME_EXCHANGE) == 0;
        if (swapped) {
            result.swap = Swap::Done;
            result.came = files::statAt(folder, result.keptName);
            return result;
        }
        error = errno;
        ::unlinkat(folder.get(), result.keptName.constData(), 0);
        result.keptName.clear();
        if (error == ENOENT) {
            // Gone meanwhile: the name is free again.
            somethingThere = false;
            continue;
        }
        result.swap = error == EINVAL || error == ENOSYS ? Swap::Unsupported : Swap::Failed;
        result.error = error;
        return result;
    }
    result.error = EBUSY;
    return result;
}

}  // namespace

void setExchangeRefused(bool refused) {
    exchangeRefused = refused;
}

void FileGuard::noteRead(const QString& path, const std::optional<FileStamp>& stamp, bool whole) {
    // What a save or a copy of this file left when the program was killed during it, where
    // the file system has no unnamed files: the read is the first step of every start.
    files::sweepHidden(finalName(path));
    unreadPath_ = whole ? QString() : path;
    if (whole) {
        know(path, stamp);
    } else {
        // Kept aside whatever it holds: no digest needed.
        knownPath_ = path;
        knownStamp_ = stamp;
        knownDigest_.reset();
    }
}

void FileGuard::noteHeld(const QString& path, const std::optional<FileStamp>& stamp) {
    if (samePath(knownPath_, path) && stamp && stamp == knownStamp_ && knownDigest_) {
        if (samePath(unreadPath_, path)) {
            unreadPath_.clear();
        }
        return;  // the file known, as it was
    }
    know(path, stamp);
}

void FileGuard::know(const QString& path, const std::optional<FileStamp>& stamp,
                     std::optional<QByteArray> digest) {
    if (samePath(unreadPath_, path)) {
        unreadPath_.clear();
    }
    knownPath_ = path;
    knownStamp_ = stamp;
    if (!digest && stamp) {
        // Taken of the file itself, while it is the one noted.
        QFile file(path);
        if (openRegularFile(file)) {
            digest = files::contentDigest(file.handle(), *stamp);
        }
    }
    knownDigest_ = stamp ? std::move(digest) : std::nullopt;
}

bool FileGuard::isLastKnown(const QString& path, const std::optional<FileStamp>& last,
                            const std::optional<FileStamp>& came, int folder,
                            const QByteArray& cameAs) const {
    if (!samePath(knownPath_, path) || !knownStamp_ || !last || !came ||
        !sameFileAndBytes(*last, *knownStamp_) || !sameFileAndBytes(*came, *knownStamp_)) {
        return false;
    }
    if (*last == *knownStamp_) {
        return true;
    }
    // Only its change time moved: a chmod or another link leaves its bytes as they were, a
    // rewrite in place with its time put back does not.
    return holdsLastKnown(path, came, folder, cameAs);
}

bool FileGuard::holdsLastKnown(const QString& path, const std::optional<FileStamp>& came,
                               int folder, const QByteArray& cameAs) const {
    return samePath(knownPath_, path) && knownStamp_ && came &&
           sameFileAndBytes(*came, *knownStamp_) && knownDigest_ &&
           digestAt(folder, cameAs, *came) == knownDigest_;
}

bool FileGuard::movedIsLastKnown(const QString& path, const std::optional<FileStamp>& last,
                                 const std::optional<FileStamp>& came, int folder,
                                 const QByteArray& cameAs) const {
    return samePath(unreadPath_, path) ? isLastKnown(path, last, came, folder, cameAs)
                                       : holdsLastKnown(path, came, folder, cameAs);
}

bool FileGuard::guards(const QString& path) const {
    return samePath(unreadPath_, path) || samePath(knownPath_, path);
}

QDateTime FileGuard::keptAt() const {
    return clock_ ? clock_() : now();
}

FileGuard::Verdict FileGuard::verdict(const QString& path, bool lastKnown) const {
    const bool unread = samePath(unreadPath_, path);
    const bool known = samePath(knownPath_, path);
    // A file that could not be opened has no stamp to be compared with: it was announced.
    const bool replaced = known && !lastKnown && (knownStamp_ || !unread);
    return {unread || (known && !lastKnown), replaced};
}

GuardedWrite FileGuard::replace(const QString& path, const QByteArray& bytes, bool ownerOnly) {
    using Status = GuardedWrite::Status;
    GuardedWrite result;
    if (const WriteStatus injected = injectedReplaceFault(path); injected != WriteStatus::Ok) {
        result.status =
            injected == WriteStatus::CannotOpen ? Status::CannotOpen : Status::WriteFailed;
        result.error = QStringLiteral("injected failure");
        return result;
    }
    const QString target = finalName(path);
    const QFileInfo info(target);
    const files::Fd folder = files::openFolder(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!folder.valid()) {
        result.status = Status::CannotOpen;
        result.error = files::systemError(errno);
        return result;
    }
    // What the new file replaces: its type and its mode.
    const std::optional<struct stat> before = files::statAt(folder, name);
    if (before && !isRegular(before)) {
        result.status = guards(path) ? Status::NotReplaced : Status::CannotOpen;
        result.error = QStringLiteral("not a regular file");
        qCWarning(lcLanewise) << "not replaced, not a regular file:" << path;
        return result;
    }
    if (exchangeRefused) {
        return replaceByRename(path, target, bytes, ownerOnly);
    }
    // A replaced file's permissions carry over, as a rename over it would keep them.
    const bool carryMode = before && !ownerOnly;
    files::Fd file = files::openUnnamed(folder, ownerOnly || carryMode ? 0600 : 0666);
    if (!file.valid()) {
        return replaceByRename(path, target, bytes, ownerOnly);
    }
    if (carryMode) {
        ::fchmod(file.get(), before->st_mode & 07777);
    }
    if (const int error = files::writeWhole(file, bytes.constData(), bytes.size())) {
        result.status = Status::WriteFailed;
        result.error = files::systemError(error);
        qCWarning(lcLanewise) << "write failed:" << path << result.error;
        return result;
    }
    const QDateTime at = keptAt();
    const QString keptBase = info.absoluteFilePath();
    const Swapped swapped = swapIn(file, folder, name, before.has_value(), path, keptBase, at);
    if (swapped.swap == Swap::Unsupported) {
        qCDebug(lcLanewise) << "the file system cannot exchange files; replaced by a rename:"
                            << path;
        return replaceByRename(path, target, bytes, ownerOnly);
    }
    if (swapped.swap == Swap::Failed) {
        result.status = Status::WriteFailed;
        result.error = files::systemError(swapped.error);
        qCWarning(lcLanewise) << "cannot replace:" << path << result.error;
        return result;
    }
    // The change time the exchange gave the new file is part of what is known of it.
    const std::optional<FileStamp> written = fileStamp(file.get());
    if (swapped.came) {
        atFileMoment(FileMoment::Exchanged, path);
        // Judged by its bytes, as the link way judges the file it moved: a rewrite in place
        // with its size and time put back may land after the look before the exchange, or
        // through a handle opened before it, and leaves the stamps as they were.
        const bool lastKnown = movedIsLastKnown(path, stampOf(swapped.last), stampOf(swapped.came),
                                                folder.get(), swapped.keptName);
        // The file last read or written goes; any other stays where the exchange put it.
        const Verdict what = verdict(path, lastKnown);
        if (!what.keep) {
            ::unlinkat(folder.get(), swapped.keptName.constData(), 0);
        } else {
            if (ownerOnly) {
                makeOwnerOnly(folder, swapped.keptName);
            }
            result.keptAside = keptAsideName(target, at, swapped.keptNumber);
            result.replaced = what.replaced;
            logKept(result.keptAside, result.replaced);
        }
    }
    know(path, written, files::contentDigest(bytes));
    return result;
}

GuardedRemove FileGuard::remove(const QString& path, bool ownerOnly) {
    GuardedRemove result;
    const QFileInfo info(path);
    const files::Fd folder = files::openFolder(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!folder.valid()) {
        result.error = files::systemError(errno);
        return result;
    }
    const QDateTime at = keptAt();
    const QString keptBase = info.absoluteFilePath();
    // Through a link, the file it names, as the read took it.
    struct stat before {};
    const bool wasRegular =
        ::fstatat(folder.get(), name.constData(), &before, 0) == 0 && S_ISREG(before.st_mode);
    const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& to) {
        return files::renameToFreeName(folder, name, to, 0600);
    });
    const QByteArray& kept = taken.name;
    const int number = taken.number;
    const int error = taken.error;
    if (error == ENOENT) {
        result.ok = true;  // nothing there
    } else if (error != 0) {
        result.error = files::systemError(error);
        qCWarning(lcLanewise) << "cannot remove:" << path << result.error;
        return result;
    } else {
        // The rename sets the change time of the file it moves, but not of the one a link
        // moved names.
        struct stat came {};
        const bool regular =
            ::fstatat(folder.get(), kept.constData(), &came, 0) == 0 && S_ISREG(came.st_mode);
        const std::optional<struct stat> moved = files::statAt(folder, kept);
        const std::optional<FileStamp> stamp = files::stampOf(came);
        const std::optional<FileStamp> last =
            wasRegular ? std::optional<FileStamp>(files::stampOf(before)) : std::nullopt;
        const bool lastKnown =
            regular && (moved && S_ISLNK(moved->st_mode)
                            ? isLastKnown(path, stamp, stamp, folder.get(), kept)
                            : movedIsLastKnown(path, last, stamp, folder.get(), kept));
        const Verdict what = verdict(path, lastKnown);
        if (what.keep) {
            // Its owner's alone where it may hold passwords; a link keeps what it names as is.
            if (ownerOnly) {
                makeOwnerOnly(folder, kept);
            }
            result.keptAside = keptAsideName(keptBase, at, number);
            result.replaced = what.replaced;
            logKept(result.keptAside, result.replaced);
        } else {
            ::unlinkat(folder.get(), kept.constData(), 0);
        }
        result.ok = true;
    }
    know(path, std::nullopt);
    return result;
}

GuardedWrite FileGuard::replaceByRename(const QString& path, const QString& target,
                                        const QByteArray& bytes, bool ownerOnly) {
    using Status = GuardedWrite::Status;
    GuardedWrite result;
    const QFileInfo info(target);
    const files::Fd folder = files::openFolder(info.absolutePath());
    const QByteArray name = QFile::encodeName(info.fileName());
    const std::optional<struct stat> first = files::statAt(folder, name);
    const mode_t mode = ownerOnly ? 0600 : first ? first->st_mode & 07777 : 0666;
    // Unnamed while it is written, where the file system allows; else under a hidden name.
    QByteArray hidden;
    files::Fd file = files::openUnnamed(folder, first ? 0600 : mode);
    const bool unnamed = file.valid();
    if (!unnamed && folder.valid()) {
        file = files::openHidden(folder, name, "new", mode, &hidden);
    }
    if (!file.valid()) {
        result.status = Status::CannotOpen;
        result.error = files::systemError(errno);
        return result;
    }
    auto fail = [&](Status status, const QString& error) {
        ::unlinkat(folder.get(), hidden.constData(), 0);
        result.status = status;
        result.error = error;
        qCWarning(lcLanewise) << "not replaced:" << path << error;
        return result;
    };
    if (first) {
        ::fchmod(file.get(), mode);
    }
    if (const int error = files::writeWhole(file, bytes.constData(), bytes.size())) {
        return fail(Status::WriteFailed, files::systemError(error));
    }
    // Named before the look, so that nothing but the rename comes after the link below.
    if (unnamed) {
        if (const int error = files::nameHidden(file, folder, name, "new", &hidden)) {
            return fail(Status::WriteFailed, files::systemError(error));
        }
    }
    // What stands there is given the kept name as a second name just before the rename: a
    // file renamed there since the look is the one the link takes. Whether it is kept is
    // decided through the kept name.
    const QDateTime at = keptAt();
    const auto settle = [&](const QByteArray& kept, int number,
                            const std::optional<struct stat>& last, bool keepAnyway) {
        // The link itself sets the file's change time, so a rewrite in place with its time
        // put back since the look reads as the link alone.
        const Verdict what =
            keepAnyway ? Verdict{true, false}
                       : verdict(path, movedIsLastKnown(path, stampOf(last),
                                                        stampOf(files::statAt(folder, kept)),
                                                        folder.get(), kept));
        if (!what.keep) {
            ::unlinkat(folder.get(), kept.constData(), 0);
            return;
        }
        if (ownerOnly) {
            makeOwnerOnly(folder, kept);
        }
        result.keptAside = keptAsideName(target, at, number);
        result.replaced = result.replaced || what.replaced;
        logKept(result.keptAside, result.replaced);
    };
    std::optional<struct stat> there;
    QByteArray linked;
    int number = 0;
    int error = EBUSY;
    bool named = false;        // the new file took the name while it was free
    bool plainRename = false;  // the file system cannot take a name only while it is free
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Looked at once the bytes are on disk.
        there = files::statAt(folder, name);
        if (there && !isRegular(there)) {
            return fail(guards(path) ? Status::NotReplaced : Status::CannotOpen,
                        QStringLiteral("not a regular file"));
        }
        if (attempt == 0) {
            atFileMoment(FileMoment::Looked, path);
        }
        if (!there) {
            // A file renamed there since the look makes this fail: it is linked and judged
            // in turn.
            atFileMoment(FileMoment::Swapping, path);
            error = takeFreeName(folder, hidden, name);
            if (error == 0) {
                named = true;
            } else if (error == EEXIST) {
                error = EBUSY;
                continue;
            } else if (unsupported(error)) {
                error = 0;
                plainRename = true;
            }
            break;
        }
        const KeptNameTaken taken = takeFreeKeptName(
            target, at, [&](const QByteArray& kept) { return files::linkAt(folder, name, kept); });
        linked = taken.name;
        number = taken.number;
        error = taken.error;
        // A link to a file whose last name has just gone fails so: the file looked at was
        // removed or replaced meanwhile, and another program's may stand there now.
        if (error == ENOENT) {
            error = EBUSY;
            continue;
        }
        if (error != 0) {
            break;
        }
        // Looked at again just before the rename: making the link may wait on the file
        // system's journal, and a file renamed there meanwhile has the name now. The one
        // linked is settled, and the newcomer linked in turn.
        const std::optional<struct stat> kept = files::statAt(folder, linked);
        atFileMoment(FileMoment::Linked, path);
        // One call, as close to the rename as can be.
        struct stat now {};
        if (kept && ::fstatat(folder.get(), name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            now.st_ino == kept->st_ino && now.st_dev == kept->st_dev) {
            break;
        }
        settle(linked, number, there, false);
        error = EBUSY;
    }
    if (named) {
        know(path, fileStamp(file.get()), files::contentDigest(bytes));
        return result;
    }
    if (error != 0) {
        linked.clear();
    }
    if (error == EBUSY) {
        return fail(Status::NotReplaced, QStringLiteral("the file there kept changing"));
    }
    if (!there && error != 0) {
        return fail(Status::WriteFailed, files::systemError(error));
    }
    if (there && error != 0) {
        // No second name for the file here (FAT, a file of another owner where links to such
        // are refused, one with all the links it may have): what must be kept is copied first.
        const Verdict what =
            verdict(path, isLastKnown(path, stampOf(there), stampOf(there), folder.get(), name));
        if (what.keep) {
            const KeptCopy kept = keepCopyAside(target, at, ownerOnly);
            if (!kept.ok()) {
                return fail(Status::NotReplaced, kept.error);
            }
            result.keptAside = kept.path;
            result.replaced = what.replaced;
            logKept(result.keptAside, result.replaced);
        }
    }
    if (!plainRename) {
        atFileMoment(FileMoment::Swapping, path);
    }
    if (::renameat(folder.get(), hidden.constData(), folder.get(), name.constData()) != 0) {
        const int failed = errno;
        if (!linked.isEmpty()) {
            // A file still at the path needs no second name; any other keeps the one it has,
            // whoever's it is.
            const std::optional<struct stat> now = files::statAt(folder, name);
            const std::optional<struct stat> kept = files::statAt(folder, linked);
            if (now && kept && now->st_ino == kept->st_ino && now->st_dev == kept->st_dev) {
                ::unlinkat(folder.get(), linked.constData(), 0);
            } else {
                settle(linked, number, there, true);
            }
        }
        return fail(Status::WriteFailed, files::systemError(failed));
    }
    if (!linked.isEmpty()) {
        settle(linked, number, there, false);
    }
    know(path, fileStamp(file.get()), files::contentDigest(bytes));
    return result;
}

}  // namespace lanewise
