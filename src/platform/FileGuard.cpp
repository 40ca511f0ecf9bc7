#include "platform/FileGuard.h"

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/FileHandles.h"
#include "platform/FileRecovery.h"
#include "platform/UntoldKept.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>

#include <fcntl.h>
#include <signal.h>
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

// Whether name in folder stands for the open file.
bool namesFile(int folder, const QByteArray& name, int file) {
    struct stat named {};
    struct stat held {};
    return file >= 0 && ::fstatat(folder, name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(file, &held) == 0 && named.st_ino == held.st_ino && named.st_dev == held.st_dev;
}

// The digest of what the name in folder stands for, while it has the stamp given; path is
// the file it came out of. Read through held where that is the file: on NFS a handle of its
// own, once closed, would let go of held's lock before the verdict, and another start's sweep
// could take the file meanwhile.
std::optional<QByteArray> digestAt(int folder, const QByteArray& name, const files::Fd& held,
                                   const FileStamp& stamp, const QString& path) {
    if (namesFile(folder, name, held.get())) {
        atFileMoment(FileMoment::Digesting, path);
        return files::contentDigest(held.get(), stamp);
    }
    // Not held locked: a link, or a file this process could not lock.
    const files::Fd file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        return std::nullopt;
    }
    atFileMoment(FileMoment::Digesting, path);
    return files::contentDigest(file.get(), stamp);
}

// Whether name in folder stands for the file held.
bool names(const files::Fd& folder, const QByteArray& name, const files::Fd& held) {
    return namesFile(folder.get(), name, held.get());
}

// What a replace moves out of a path or gives a second name is locked (files::openLocked)
// from just before that step until its verdict, so that another start's sweep passes over it
// under its hidden name. Where another file took the path meanwhile, that one is locked once
// it has the hidden name.
void lockAfter(files::Fd& held, const files::Fd& folder, const QByteArray& hidden) {
    if (!names(folder, hidden, held)) {
        held = files::openLocked(folder, hidden);
    }
}

// The new file as the hidden name of what it replaces carries it (recovery::outKind).
std::optional<recovery::OutFile> newFile(const std::optional<FileStamp>& made,
                                         const QByteArray& digest) {
    return made ? std::optional<recovery::OutFile>(recovery::OutFile{*made, digest}) : std::nullopt;
}

bool isRegular(const std::optional<struct stat>& info) {
    return info && S_ISREG(info->st_mode);
}

// Errors of a file system that has no such step: the earlier way is taken there.
bool unsupported(int error) {
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM ||
           error == EXDEV || error == ENOENT;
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
    std::optional<struct stat> came;  // what came out, now under outName
    // What the name stood for just before the exchange, which sets its change time.
    std::optional<struct stat> last;
    QByteArray outName;
    // outName is hidden, of kind outKind; else (a name too long for one) the kept name
    // keptNumber of keptBase.
    bool hidden = true;
    int keptNumber = 0;
    files::Fd held;  // what came out, locked until its verdict
};

// Puts the unnamed file under name: taken only while free, or else exchanged in one step
// with what has it, which comes out under a hidden name of kind outKind (where a hidden name
// would be too long, the first free kept name of keptBase).
Swapped swapIn(const files::Fd& file, const files::Fd& folder, const QByteArray& name,
               bool somethingThere, const QString& path, const QByteArray& outKind,
               const QString& keptBase, const QDateTime& at) {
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
        // The new file's second name, where what it replaces will come out: hidden, locked
        // with the new file, so that a save killed before its verdict leaves nothing under a
        // name the user is not told of.
        int error = files::nameHidden(file, folder, name, outKind.constData(), &result.outName);
        result.hidden = error != ENAMETOOLONG;
        if (!result.hidden) {
            const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& kept) {
                return files::nameUnnamed(file, folder, kept);
            });
            result.outName = taken.name;
            result.keptNumber = taken.number;
            error = taken.error;
        }
        if (error != 0) {
            result.swap = unsupported(error) ? Swap::Unsupported : Swap::Failed;
            result.error = error;
            return result;
        }
        if (somethingThere) {
            atFileMoment(FileMoment::Swapping, path);
        }
        result.last = files::statAt(folder, name);
        result.held = files::openLocked(folder, name);
        atFileMoment(FileMoment::Exchanging, path);
        const bool swapped = ::renameat2(folder.get(), result.outName.constData(), folder.get(),
                                         name.constData(), RENAME_EXCHANGE) == 0;
        if (swapped) {
            result.swap = Swap::Done;
            result.came = files::statAt(folder, result.outName);
            if (result.hidden) {
                lockAfter(result.held, folder, result.outName);
            }
            return result;
        }
        error = errno;
        ::unlinkat(folder.get(), result.outName.constData(), 0);
        result.outName.clear();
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
    const QString target = finalName(path);
    recovery::sweepHidden(target);
    keptAtRead_ = recovery::sweepCameOut(target, [this] { return keptAt(); });
    // And what a program ended before it told the user of had kept (of a link itself, by remove).
    for (const QString& file : {target, QFileInfo(path).absoluteFilePath()}) {
        for (const QString& kept : untold::untoldKept(file)) {
            if (!keptAtRead_.contains(kept)) {
                keptAtRead_ << kept;
            }
        }
    }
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
                            const std::optional<FileStamp>& came, const CameOut& cameAs) const {
    if (!samePath(knownPath_, path) || !knownStamp_ || !last || !came ||
        !sameFileAndBytes(*last, *knownStamp_) || !sameFileAndBytes(*came, *knownStamp_)) {
        return false;
    }
    if (*last == *knownStamp_) {
        return true;
    }
    // Only its change time moved: a chmod or another link leaves its bytes as they were, a
    // rewrite in place with its time put back does not.
    return holdsLastKnown(path, came, cameAs);
}

bool FileGuard::holdsLastKnown(const QString& path, const std::optional<FileStamp>& came,
                               const CameOut& cameAs) const {
    return samePath(knownPath_, path) && knownStamp_ && came &&
           sameFileAndBytes(*came, *knownStamp_) && knownDigest_ &&
           digestAt(cameAs.folder, cameAs.name, cameAs.held, *came, path) == knownDigest_;
}

bool FileGuard::movedIsLastKnown(const QString& path, const std::optional<FileStamp>& last,
                                 const std::optional<FileStamp>& came,
                                 const CameOut& cameAs) const {
    return samePath(unreadPath_, path) ? isLastKnown(path, last, came, cameAs)
                                       : holdsLastKnown(path, came, cameAs);
}

bool FileGuard::guards(const QString& path) const {
    return samePath(unreadPath_, path) || samePath(knownPath_, path);
}

QByteArray FileGuard::outKind(const QString& path, bool ownerOnly,
                              const std::optional<recovery::OutFile>& newFile) const {
    recovery::OutKnown known;
    if (!guards(path)) {
        known.kind = recovery::OutKnown::Kind::Unchecked;  // replaced with no check
    } else if (samePath(knownPath_, path) && !samePath(unreadPath_, path) && knownStamp_ &&
               knownDigest_) {
        known = {recovery::OutKnown::Kind::Known, *knownStamp_, *knownDigest_};
    }
    return recovery::outKind(ownerOnly, newFile, known);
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
    const std::optional<FileStamp> made = fileStamp(file.get());
    const QByteArray newDigest = files::contentDigest(bytes);
    Swapped swapped = swapIn(file, folder, name, before.has_value(), path,
                             outKind(path, ownerOnly, newFile(made, newDigest)), keptBase, at);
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
                                                {folder.get(), swapped.outName, swapped.held});
        // The file last read or written goes; any other takes its kept name.
        const Verdict what = verdict(path, lastKnown);
        if (what.keep && ownerOnly) {
            recovery::makeOwnerOnly(folder, swapped.outName, swapped.held);
        }
        atFileMoment(FileMoment::Judged, path);
        if (!what.keep) {
            ::unlinkat(folder.get(), swapped.outName.constData(), 0);
        } else {
            result.keptAside = swapped.hidden
                                   ? recovery::keepOut(folder, swapped.outName, keptBase, at)
                                   : keptAsideName(target, at, swapped.keptNumber);
            result.replaced = what.replaced;
            recovery::logKept(result.keptAside, result.replaced);
        }
    }
    know(path, written, newDigest);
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
    // What stands there is moved out in one step to a hidden name that tells the next read's
    // sweep what it may remove, should the process be killed before the verdict (outKind; no
    // new file comes in its place), and only a file judged another program's takes its kept
    // name. A regular file is locked from just before the move until then.
    files::Fd held = files::openLocked(folder, name);
    QByteArray out;
    int error = files::renameHidden(folder, name, name,
                                    outKind(path, ownerOnly, std::nullopt).constData(), &out);
    const bool hidden = error != ENAMETOOLONG;
    int number = 0;
    if (!hidden) {
        // A name too long for a hidden one: the kept name at once.
        const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& to) {
            return files::renameToFreeName(folder, name, to, 0600);
        });
        out = taken.name;
        number = taken.number;
        error = taken.error;
    }
    if (error == ENOENT) {
        result.ok = true;  // nothing there
    } else if (error != 0) {
        result.error = files::systemError(error);
        qCWarning(lcLanewise) << "cannot remove:" << path << result.error;
        return result;
    } else {
        if (hidden) {
            lockAfter(held, folder, out);
        }
        atFileMoment(FileMoment::MovedOut, path);
        // The rename sets the change time of the file it moves, but not of the one a link
        // moved names.
        struct stat came {};
        const bool regular =
            ::fstatat(folder.get(), out.constData(), &came, 0) == 0 && S_ISREG(came.st_mode);
        const std::optional<struct stat> moved = files::statAt(folder, out);
        const std::optional<FileStamp> stamp = files::stampOf(came);
        const std::optional<FileStamp> last =
            wasRegular ? std::optional<FileStamp>(files::stampOf(before)) : std::nullopt;
        const bool lastKnown =
            regular && (moved && S_ISLNK(moved->st_mode)
                            ? isLastKnown(path, stamp, stamp, {folder.get(), out, held})
                            : movedIsLastKnown(path, last, stamp, {folder.get(), out, held}));
        Verdict what = verdict(path, lastKnown);
        // Its owner's alone where it may hold passwords; a link keeps what it names as is.
        if (what.keep && ownerOnly) {
            recovery::makeOwnerOnly(folder, out, held);
        }
        atFileMoment(FileMoment::Judged, path);
        // A folder moved there cannot be removed as a file is: it is kept and told.
        if (!what.keep && ::unlinkat(folder.get(), out.constData(), 0) != 0 && errno != ENOENT) {
            what = {true, true};
        }
        if (what.keep) {
            result.keptAside = hidden ? recovery::keepOut(folder, out, keptBase, at)
                                      : keptAsideName(keptBase, at, number);
            result.replaced = what.replaced;
            recovery::logKept(result.keptAside, result.replaced);
        }
        result.ok = true;
    }
    know(path, std::nullopt);
    return result;
}

// What a replace by rename works with, from the new file's writing to the verdict on what
// stood at the path.
struct FileGuard::ByRename {
    const QString& path;
    const QString& target;
    bool ownerOnly;
    files::Fd folder;
    QByteArray name;
    QString keptBase;
    QDateTime at;
    files::Fd file;     // the new file
    QByteArray hidden;  // its hidden name
    QByteArray kind;    // the kind of hidden name what stands at the path is given (outKind)
    GuardedWrite result;

    GuardedWrite fail(GuardedWrite::Status status, const QString& error) {
        ::unlinkat(folder.get(), hidden.constData(), 0);
        result.status = status;
        result.error = error;
        qCWarning(lcLanewise) << "not replaced:" << path << error;
        return result;
    }
};

// What the look and the link at the path came to (linkWhatStands).
struct FileGuard::Linked {
    std::optional<struct stat> there;  // what stood at the path at the last look
    QByteArray linked;                 // its second name, while it has one
    bool linkedHidden = true;          // linked is hidden; else the kept name number
    int number = 0;
    files::Fd held;  // what linked names, locked until its verdict
    int error = EBUSY;
    bool named = false;        // the new file took the name while it was free
    bool plainRename = false;  // the file system cannot take a name only while it is free
};

GuardedWrite FileGuard::replaceByRename(const QString& path, const QString& target,
                                        const QByteArray& bytes, bool ownerOnly) {
    using Status = GuardedWrite::Status;
    const QFileInfo info(target);
    ByRename r{path,
               target,
               ownerOnly,
               files::openFolder(info.absolutePath()),
               QFile::encodeName(info.fileName()),
               QString(),
               QDateTime(),
               files::Fd(),
               QByteArray(),
               QByteArray(),
               GuardedWrite()};
    if (const std::optional<GuardedWrite> failed = writeForRename(r, bytes)) {
        return *failed;
    }
    // What stands there is given a hidden second name just before the rename: a file renamed
    // there since the look is the one the link takes. Whether it is kept is decided through
    // that name, and only a file kept takes its kept name: a save killed before the verdict
    // leaves it where the next read's sweep judges it (outKind).
    r.at = keptAt();
    r.keptBase = info.absoluteFilePath();
    const std::optional<FileStamp> made = fileStamp(r.file.get());
    const QByteArray newDigest = files::contentDigest(bytes);
    r.kind = outKind(path, ownerOnly, newFile(made, newDigest));
    Linked l = linkWhatStands(r);
    if (!r.result.ok()) {
        return r.result;
    }
    if (l.named) {
        know(path, fileStamp(r.file.get()), newDigest);
        return r.result;
    }
    if (l.error != 0) {
        l.linked.clear();
    }
    if (l.error == EBUSY) {
        return r.fail(Status::NotReplaced, QStringLiteral("the file there kept changing"));
    }
    if (!l.there && l.error != 0) {
        return r.fail(Status::WriteFailed, files::systemError(l.error));
    }
    if (l.there && l.error != 0) {
        // No second name for the file here (FAT, a file of another owner where links to such
        // are refused, one with all the links it may have): what must be kept is copied first.
        const Verdict what = verdict(path, isLastKnown(path, stampOf(l.there), stampOf(l.there),
                                                       {r.folder.get(), r.name, l.held}));
        if (what.keep) {
            const KeptCopy kept = keepCopyAside(target, r.at, ownerOnly);
            if (!kept.ok()) {
                return r.fail(Status::NotReplaced, kept.error);
            }
            r.result.keptAside = kept.path;
            r.result.replaced = what.replaced;
            recovery::logKept(r.result.keptAside, r.result.replaced);
        }
    }
    if (!l.plainRename) {
        atFileMoment(FileMoment::Swapping, path);
    }
    if (::renameat(r.folder.get(), r.hidden.constData(), r.folder.get(), r.name.constData()) != 0) {
        const int failed = errno;
        if (!l.linked.isEmpty()) {
            // A file still at the path needs no second name; any other keeps the one it has,
            // whoever's it is.
            const std::optional<struct stat> now = files::statAt(r.folder, r.name);
            const std::optional<struct stat> kept = files::statAt(r.folder, l.linked);
            if (now && kept && now->st_ino == kept->st_ino && now->st_dev == kept->st_dev) {
                ::unlinkat(r.folder.get(), l.linked.constData(), 0);
            } else {
                settleLinked(r, l, true);
            }
        }
        return r.fail(Status::WriteFailed, files::systemError(failed));
    }
    if (!l.linked.isEmpty()) {
        atFileMoment(FileMoment::Renamed, path);
        settleLinked(r, l, false);
    }
    know(path, fileStamp(r.file.get()), newDigest);
    return r.result;
}

std::optional<GuardedWrite> FileGuard::writeForRename(ByRename& r, const QByteArray& bytes) {
    using Status = GuardedWrite::Status;
    const std::optional<struct stat> first = files::statAt(r.folder, r.name);
    const mode_t mode = r.ownerOnly ? 0600 : first ? first->st_mode & 07777 : 0666;
    // Unnamed while it is written, where the file system allows; else under a hidden name.
    r.file = files::openUnnamed(r.folder, first ? 0600 : mode);
    const bool unnamed = r.file.valid();
    if (!unnamed && r.folder.valid()) {
        r.file = files::openHidden(r.folder, r.name, "new", mode, &r.hidden);
    }
    if (!r.file.valid()) {
        r.result.status = Status::CannotOpen;
        r.result.error = files::systemError(errno);
        return r.result;
    }
    if (first) {
        ::fchmod(r.file.get(), mode);
    }
    if (const int error = files::writeWhole(r.file, bytes.constData(), bytes.size())) {
        return r.fail(Status::WriteFailed, files::systemError(error));
    }
    // Named before the look, so that nothing but the rename comes after the link below.
    if (unnamed) {
        if (const int error = files::nameHidden(r.file, r.folder, r.name, "new", &r.hidden)) {
            return r.fail(Status::WriteFailed, files::systemError(error));
        }
    }
    return std::nullopt;
}

FileGuard::Linked FileGuard::linkWhatStands(ByRename& r) {
    Linked l;
    constexpr int kTries = 8;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        // Looked at once the bytes are on disk.
        l.there = files::statAt(r.folder, r.name);
        if (l.there && !isRegular(l.there)) {
            r.fail(guards(r.path) ? GuardedWrite::Status::NotReplaced
                                  : GuardedWrite::Status::CannotOpen,
                   QStringLiteral("not a regular file"));
            l.error = -1;
            return l;
        }
        if (attempt == 0) {
            atFileMoment(FileMoment::Looked, r.path);
        }
        if (!l.there) {
            // A file renamed there since the look makes this fail: it is linked and judged
            // in turn.
            atFileMoment(FileMoment::Swapping, r.path);
            l.error = takeFreeName(r.folder, r.hidden, r.name);
            if (l.error == 0) {
                l.named = true;
            } else if (l.error == EEXIST) {
                l.error = EBUSY;
                continue;
            } else if (unsupported(l.error)) {
                l.error = 0;
                l.plainRename = true;
            }
            return l;
        }
        l.held = files::openLocked(r.folder, r.name);
        l.error = files::linkHidden(r.folder, r.name, r.name, r.kind.constData(), &l.linked);
        l.linkedHidden = l.error != ENAMETOOLONG;
        if (!l.linkedHidden) {
            const KeptNameTaken taken = takeFreeKeptName(
                r.target, r.at,
                [&](const QByteArray& kept) { return files::linkAt(r.folder, r.name, kept); });
            l.linked = taken.name;
            l.number = taken.number;
            l.error = taken.error;
        }
        if (l.error == 0 && l.linkedHidden) {
            lockAfter(l.held, r.folder, l.linked);
        }
        // A link to a file whose last name has just gone fails so: the file looked at was
        // removed or replaced meanwhile, and another program's may stand there now.
        if (l.error == ENOENT) {
            l.error = EBUSY;
            continue;
        }
        if (l.error != 0) {
            return l;
        }
        // Looked at again just before the rename: making the link may wait on the file
        // system's journal, and a file renamed there meanwhile has the name now. The one
        // linked is settled, and the newcomer linked in turn.
        const std::optional<struct stat> kept = files::statAt(r.folder, l.linked);
        atFileMoment(FileMoment::Linked, r.path);
        // One call, as close to the rename as can be.
        struct stat now {};
        if (kept && ::fstatat(r.folder.get(), r.name.constData(), &now, AT_SYMLINK_NOFOLLOW) == 0 &&
            now.st_ino == kept->st_ino && now.st_dev == kept->st_dev) {
            return l;
        }
        settleLinked(r, l, false);
        l.error = EBUSY;
    }
    return l;
}

void FileGuard::settleLinked(ByRename& r, const Linked& l, bool keepAnyway) {
    // The link itself sets the file's change time, so a rewrite in place with its time put
    // back since the look reads as the link alone.
    const Verdict what =
        keepAnyway ? Verdict{true, false}
                   : verdict(r.path, movedIsLastKnown(r.path, stampOf(l.there),
                                                      stampOf(files::statAt(r.folder, l.linked)),
                                                      {r.folder.get(), l.linked, l.held}));
    if (what.keep && r.ownerOnly) {
        recovery::makeOwnerOnly(r.folder, l.linked, l.held);
    }
    atFileMoment(FileMoment::Judged, r.path);
    if (!what.keep) {
        ::unlinkat(r.folder.get(), l.linked.constData(), 0);
        return;
    }
    r.result.keptAside = l.linkedHidden ? recovery::keepOut(r.folder, l.linked, r.keptBase, r.at)
                                        : keptAsideName(r.target, r.at, l.number);
    r.result.replaced = r.result.replaced || what.replaced;
    recovery::logKept(r.result.keptAside, r.result.replaced);
}

}  // namespace lanewise
