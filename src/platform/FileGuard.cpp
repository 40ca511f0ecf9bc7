#include "platform/FileGuard.h"

#include "platform/Clock.h"
#include "platform/DebugLog.h"
#include "platform/FileHandles.h"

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

// The digest of what the name in folder stands for, while it has the stamp given; path is
// the file it came out of.
std::optional<QByteArray> digestAt(int folder, const QByteArray& name, const FileStamp& stamp,
                                   const QString& path) {
    const files::Fd file(
        ::openat(folder, name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.valid()) {
        return std::nullopt;
    }
    atFileMoment(FileMoment::Digesting, path);
    return files::contentDigest(file.get(), stamp);
}

// The part of a digest a hidden name carries (outKind): enough to tell one file's bytes from
// another's.
QByteArray digestInName(const QByteArray& digest) {
    return digest.left(16).toHex();
}

QByteArray hex(quint64 value) {
    return QByteArray::number(value, 16);
}

// The hidden names what comes out of path has until its verdict: "out-<o|p>-<new>-<known>",
// o where a file kept is its owner's alone, new the new file's node, known what the next
// read's sweep may remove, should the save be killed before its verdict (see outKind).
QString outNamePattern(const QString& name) {
    return QLatin1Char('^') + QRegularExpression::escape(QLatin1Char('.') + name) +
           QStringLiteral(
               "\\.out-([op])-([0-9a-f]+)-(x|y|([0-9a-f]+)\\.([0-9a-f]+)\\.([0-9a-f]{32}))"
               "-([0-9]+)-[0-9]+$");
}

// Gives what came out under the hidden name out in folder the first free kept name of
// keptBase, once judged another program's: the kept file's path (the hidden one when no kept
// name could be taken, where the next read's sweep tries again).
QString keepOut(const files::Fd& folder, const QByteArray& out, const QString& keptBase,
                const QDateTime& at) {
    const KeptNameTaken taken = takeFreeKeptName(keptBase, at, [&](const QByteArray& kept) {
        return files::renameToFreeName(folder, out, kept, 0600);
    });
    if (taken.error != 0) {
        qCWarning(lcLanewise) << "cannot give a file kept aside its name:"
                              << files::systemError(taken.error);
        return QFileInfo(keptBase).absolutePath() + QLatin1Char('/') + QFile::decodeName(out);
    }
    return keptAsideName(keptBase, at, taken.number);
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

// Whether name in folder stands for the file held.
bool names(const files::Fd& folder, const QByteArray& name, const files::Fd& held) {
    struct stat file {};
    const std::optional<struct stat> named = files::statAt(folder, name);
    return held.valid() && named && ::fstat(held.get(), &file) == 0 &&
           named->st_ino == file.st_ino && named->st_dev == file.st_dev;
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

// Whether the process id a hidden name carries is that of another process still running: the
// process that named it, or one that has taken its number since.
bool namedByAnotherLiveProcess(const QString& pid) {
    bool number = false;
    const pid_t named = pid_t(pid.toInt(&number));
    return number && named > 0 && named != ::getpid() && (::kill(named, 0) == 0 || errno == EPERM);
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
    files::sweepHidden(target);
    sweepCameOut(target);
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
           digestAt(folder, cameAs, *came, path) == knownDigest_;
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

QByteArray FileGuard::outKind(const QString& path, bool ownerOnly, quint64 newNode) const {
    QByteArray known;
    if (!guards(path)) {
        known = "y";  // never read or written here: replaced with no check
    } else if (samePath(knownPath_, path) && !samePath(unreadPath_, path) && knownStamp_ &&
               knownDigest_) {
        known = hex(knownStamp_->node) + '.' + hex(quint64(knownStamp_->modifiedNs)) + '.' +
                digestInName(*knownDigest_);
    } else {
        known = "x";  // kept whatever it is
    }
    return QByteArrayLiteral("out-") + (ownerOnly ? 'o' : 'p') + '-' + hex(newNode) + '-' + known;
}

void FileGuard::sweepCameOut(const QString& target) {
    keptAtRead_.clear();
    const QFileInfo info(target);
    const QDir dir(info.absolutePath());
    const files::Fd folder = files::openFolder(dir.path());
    if (!folder.valid()) {
        return;
    }
    const QRegularExpression pattern(outNamePattern(info.fileName()));
    const QString keptBase = info.absoluteFilePath();
    for (const QString& entry :
         dir.entryList({QLatin1Char('.') + info.fileName() + QStringLiteral(".out-*")},
                       QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden |
                           QDir::System | QDir::CaseSensitive)) {
        const QRegularExpressionMatch match = pattern.match(entry);
        if (!match.hasMatch()) {
            continue;
        }
        const QByteArray name = QFile::encodeName(entry);
        const std::optional<struct stat> itself = files::statAt(folder, name);
        if (!itself) {
            continue;
        }
        const bool regular = S_ISREG(itself->st_mode);
        const bool link = S_ISLNK(itself->st_mode);
        files::Fd file;
        if (regular) {
            // A save under way holds what it moved out locked until its verdict.
            file = files::openLocked(folder, name);
            if (!file.valid()) {
                continue;
            }
        } else if (namedByAnotherLiveProcess(match.captured(7))) {
            // Only a regular file can be locked: what a remove under way moved out (a link, a
            // folder, a FIFO) is judged by the process that named it while it lives.
            continue;
        } else if (link) {
            // A link is judged by the regular file it names, as the remove judges it.
            struct stat named {};
            if (::fstatat(folder.get(), name.constData(), &named, 0) == 0 &&
                S_ISREG(named.st_mode)) {
                file = files::Fd(
                    ::openat(folder.get(), name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            }
        }
        const bool asItStands = match.captured(3) == QStringLiteral("y");
        // What is neither a regular file nor a link (a folder, a FIFO) is kept whatever it is,
        // but where it was to be removed as it stood and can be.
        bool ours = asItStands && !S_ISDIR(itself->st_mode);
        struct stat found {};
        if (!ours && file.valid() && ::fstat(file.get(), &found) == 0) {
            const FileStamp stamp = files::stampOf(found);
            const auto node = [&](int field) {
                return match.captured(field).toULongLong(nullptr, 16);
            };
            // Another name of the file still at the path (a save killed before it renamed its
            // new file there) goes as well: that file stays.
            const std::optional<struct stat> atPath =
                files::statAt(folder, QFile::encodeName(info.fileName()));
            ours = regular && (stamp.node == node(2) || (atPath && atPath->st_ino == found.st_ino &&
                                                         atPath->st_dev == found.st_dev));
            if (!ours && !match.captured(4).isEmpty() && stamp.node == node(4) &&
                quint64(stamp.modifiedNs) == node(5)) {
                const std::optional<QByteArray> digest = files::contentDigest(file.get(), stamp);
                ours = digest && digestInName(*digest) == match.captured(6).toLatin1();
            }
        }
        if (ours) {
            // The new file the save never gave the path, or the file it replaced or removed.
            ::unlinkat(folder.get(), name.constData(), 0);
            continue;
        }
        if (match.captured(1) == QStringLiteral("o") && regular) {
            ::fchmod(file.get(), 0600);
        }
        keptAtRead_ << keepOut(folder, name, keptBase, keptAt());
        logKept(keptAtRead_.last(), true);
    }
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
    Swapped swapped = swapIn(file, folder, name, before.has_value(), path,
                             outKind(path, ownerOnly, made ? made->node : 0), keptBase, at);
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
                                                folder.get(), swapped.outName);
        // The file last read or written goes; any other takes its kept name.
        const Verdict what = verdict(path, lastKnown);
        if (!what.keep) {
            ::unlinkat(folder.get(), swapped.outName.constData(), 0);
        } else {
            if (ownerOnly) {
                makeOwnerOnly(folder, swapped.outName);
            }
            result.keptAside = swapped.hidden ? keepOut(folder, swapped.outName, keptBase, at)
                                              : keptAsideName(target, at, swapped.keptNumber);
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
    // What stands there is moved out in one step to a hidden name that tells the next read's
    // sweep what it may remove, should the process be killed before the verdict (outKind; no
    // new file comes in its place), and only a file judged another program's takes its kept
    // name. A regular file is locked from just before the move until then.
    files::Fd held = files::openLocked(folder, name);
    QByteArray out;
    int error =
        files::renameHidden(folder, name, name, outKind(path, ownerOnly, 0).constData(), &out);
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
                            ? isLastKnown(path, stamp, stamp, folder.get(), out)
                            : movedIsLastKnown(path, last, stamp, folder.get(), out));
        Verdict what = verdict(path, lastKnown);
        // A folder moved there cannot be removed as a file is: it is kept and told.
        if (!what.keep && ::unlinkat(folder.get(), out.constData(), 0) != 0 && errno != ENOENT) {
            what = {true, true};
        }
        if (what.keep) {
            // Its owner's alone where it may hold passwords; a link keeps what it names as is.
            if (ownerOnly) {
                makeOwnerOnly(folder, out);
            }
            result.keptAside =
                hidden ? keepOut(folder, out, keptBase, at) : keptAsideName(keptBase, at, number);
            result.replaced = what.replaced;
            logKept(result.keptAside, result.replaced);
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
    // What stands there is given a hidden second name just before the rename: a file renamed
    // there since the look is the one the link takes. Whether it is kept is decided through
    // that name, and only a file kept takes its kept name: a save killed before the verdict
    // leaves it where the next read's sweep judges it (outKind).
    const QDateTime at = keptAt();
    const QString keptBase = info.absoluteFilePath();
    const std::optional<FileStamp> made = fileStamp(file.get());
    const QByteArray kind = outKind(path, ownerOnly, made ? made->node : 0);
    // hidden: kept has the hidden name; else (a name too long for one) it is already the kept
    // name number.
    const auto settle = [&](const QByteArray& kept, bool hidden, int number,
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
        result.keptAside =
            hidden ? keepOut(folder, kept, keptBase, at) : keptAsideName(target, at, number);
        result.replaced = result.replaced || what.replaced;
        logKept(result.keptAside, result.replaced);
    };
    std::optional<struct stat> there;
    QByteArray linked;
    bool linkedHidden = true;
    files::Fd held;  // what linked names, locked until its verdict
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
        held = files::openLocked(folder, name);
        error = files::linkHidden(folder, name, name, kind.constData(), &linked);
        linkedHidden = error != ENAMETOOLONG;
        if (!linkedHidden) {
            const KeptNameTaken taken = takeFreeKeptName(target, at, [&](const QByteArray& kept) {
                return files::linkAt(folder, name, kept);
            });
            linked = taken.name;
            number = taken.number;
            error = taken.error;
        }
        if (error == 0 && linkedHidden) {
            lockAfter(held, folder, linked);
        }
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
        settle(linked, linkedHidden, number, there, false);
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
                settle(linked, linkedHidden, number, there, true);
            }
        }
        return fail(Status::WriteFailed, files::systemError(failed));
    }
    if (!linked.isEmpty()) {
        atFileMoment(FileMoment::Renamed, path);
        settle(linked, linkedHidden, number, there, false);
    }
    know(path, fileStamp(file.get()), files::contentDigest(bytes));
    return result;
}

}  // namespace lanewise
