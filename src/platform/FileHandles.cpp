#include "platform/FileHandles.h"

#include "platform/Parallel.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lanewise::files {

namespace {
std::atomic<bool> linksRefused{false};
std::atomic<bool> unnamedRefused{false};
std::atomic<LocksRefused> locksRefused{LocksRefused::None};

// Where an unnamed file is named through: linking a handle directly needs a privilege users
// do not have.
constexpr const char* kHandles = "/proc/self/fd/";
}  // namespace

void setLinksRefused(bool refused) {
    linksRefused = refused;
}

void setUnnamedRefused(bool refused) {
    unnamedRefused = refused;
}

namespace {

// Under the seam's NFS locks: the locks this process took, by the file they lock, so that
// closing another handle of that file lets them go, as there. A child's list is its parent's
// copy: it holds none of them.
struct HeldLock {
    pid_t process;
    int fd;
    dev_t device;
    ino_t node;
};
std::mutex heldLocksMutex;
std::vector<HeldLock> heldLocks;

bool isFile(int fd, dev_t device, ino_t node) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_dev == device && info.st_ino == node;
}

void noteLockHeld(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        const std::lock_guard<std::mutex> lock(heldLocksMutex);
        heldLocks.push_back({::getpid(), fd, info.st_dev, info.st_ino});
    }
}

// What the close of fd lets go under the seam's NFS locks: every lock of this process on its
// file. A handle that only names a file (O_PATH) holds nothing, and its close nothing.
void letGoLocksOnClose(int fd) {
    const int flags = ::fcntl(fd, F_GETFL);
    struct stat closing {};
    const bool file = flags != -1 && (flags & O_PATH) == 0 && ::fstat(fd, &closing) == 0;
    const pid_t self = ::getpid();
    const std::lock_guard<std::mutex> lock(heldLocksMutex);
    std::erase_if(heldLocks, [&](const HeldLock& held) {
        if (held.process != self || held.fd == fd) {
            return true;
        }
        if (!file || held.device != closing.st_dev || held.node != closing.st_ino) {
            return false;
        }
        if (isFile(held.fd, held.device, held.node)) {
            ::flock(held.fd, LOCK_UN);
        }
        return true;
    });
}

void closeHandle(int fd) {
    if (locksRefused == LocksRefused::OnReadOnlyHandles) {
        letGoLocksOnClose(fd);
    }
    ::close(fd);
}

}  // namespace

void setLocksRefused(LocksRefused refused) {
    locksRefused = refused;
    const std::lock_guard<std::mutex> lock(heldLocksMutex);
    heldLocks.clear();
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            closeHandle(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) {
        closeHandle(fd_);
    }
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Fd openFolder(const QString& folder) {
    return Fd(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

Fd openUnnamed(const Fd& folder, mode_t mode) {
    // Without /proc (some chroots and sandboxes) an unnamed file could never take a name: the
    // callers write under hidden names instead.
    if (linksRefused || unnamedRefused || ::access(kHandles, X_OK) != 0) {
        errno = EOPNOTSUPP;
        return Fd();
    }
    return Fd(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
}

int nameUnnamed(const Fd& file, const Fd& folder, const QByteArray& name) {
    if (linksRefused) {
        return EPERM;
    }
    const QByteArray self = kHandles + QByteArray::number(file.get());
    return ::linkat(AT_FDCWD, self.constData(), folder.get(), name.constData(),
                    AT_SYMLINK_FOLLOW) == 0
               ? 0
               : errno;
}

namespace {

constexpr int kMostHiddenNames = 100;

// Whether the name in the folder stands for the file.
bool sameFile(const Fd& folder, const QByteArray& name, const Fd& file) {
    struct stat named {};
    struct stat held {};
    return ::fstatat(folder.get(), name.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           ::fstat(file.get(), &held) == 0 && named.st_dev == held.st_dev &&
           named.st_ino == held.st_ino;
}

// The first bytes of name, no more than most, cut where a character begins.
QByteArray leadingBytes(const QByteArray& name, qsizetype most) {
    qsizetype cut = std::min(most, name.size());
    while (cut > 0 && cut < name.size() && (uchar(name.at(cut)) & 0xC0) == 0x80) {
        --cut;
    }
    return name.left(cut);
}

QByteArray hiddenName(const QByteArray& base, const char* kind, int n) {
    return '.' + base + '.' + kind + '-' + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(n);
}

// Gives a hidden name of name's kind by take, the first one free: 0 or the errno, and hidden
// the name taken (empty when none was). Where the name itself would make one longer than a
// name may be, its shortened form stands for it.
template <typename Take>
int takeHiddenName(const QByteArray& name, const char* kind, QByteArray* hidden, Take take) {
    QByteArray base = name;
    if (hiddenName(name, kind, kMostHiddenNames).size() > NAME_MAX) {
        base = shortenedName(name);
    }
    int error = EEXIST;
    for (int n = 0; error == EEXIST && n < kMostHiddenNames; ++n) {
        *hidden = hiddenName(base, kind, n);
        error = take(*hidden);
        // A file system whose names are shorter than most (an encrypting one's).
        if (error == ENAMETOOLONG && base == name && name != shortenedName(name)) {
            base = shortenedName(name);
            error = EEXIST;
            --n;
        }
    }
    if (error != 0) {
        hidden->clear();
    }
    return error;
}

// The lock itself, as the test seam lets it be taken.
int flockNow(int fd) {
    const LocksRefused refused = locksRefused;
    if (refused == LocksRefused::All) {
        return ENOLCK;
    }
    if (refused == LocksRefused::OnReadOnlyHandles) {
        if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDONLY) {
            return EBADF;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            return errno;
        }
        noteLockHeld(fd);
        return 0;
    }
    return ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

}  // namespace

QByteArray shortenedName(const QByteArray& name) {
    // Leaves room for the longest kind and the process's number within NAME_MAX.
    constexpr qsizetype kLongestKept = 64;
    constexpr qsizetype kLeading = 40;
    if (name.size() <= kLongestKept) {
        return name;
    }
    return leadingBytes(name, kLeading) + '~' +
           QCryptographicHash::hash(name, QCryptographicHash::Sha256).toHex().left(16);
}

Fd createLocked(const Fd& folder, const QByteArray& name, mode_t mode) {
    Fd file(
        ::openat(folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!file.valid()) {
        return file;
    }
    atFileMoment(FileMoment::Locking, QFile::decodeName(name));
    // Where no lock can be had (a file system without locks), the file is written unlocked: a
    // sweep there judges it by the process that named it.
    if (lockExclusive(file) == EWOULDBLOCK) {
        errno = EEXIST;  // a sweep holds it, and removes it
        return Fd();
    }
    // A sweep may have taken the file between its making and its lock, and removed it: it is
    // ours only while the name still stands for it.
    if (sameFile(folder, name, file)) {
        return file;
    }
    errno = EEXIST;
    return Fd();
}

bool removeUnlocked(const Fd& folder, const QByteArray& name,
                    const std::function<bool()>& unlockable) {
    Fd file = openRegularAt(folder, name);
    if (!file.valid()) {
        return false;
    }
    atFileMoment(FileMoment::Sweeping, QFile::decodeName(name));
    // A file still written holds its lock; one whose writer was killed holds none. The name
    // is removed only while it stands for the file locked: another sweep may have removed
    // that one and a writer made a new one under the name.
    const int locked = lockExclusive(file);
    if (locked == EWOULDBLOCK || (locked != 0 && (!unlockable || !unlockable()))) {
        return false;
    }
    return sameFile(folder, name, file) && ::unlinkat(folder.get(), name.constData(), 0) == 0;
}

int moveToFreeName(const Fd& folder, const QByteArray& from, const QByteArray& name, mode_t mode) {
    const Fd taken(
        ::openat(folder.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (!taken.valid()) {
        return errno;
    }
    atFileMoment(FileMoment::Moving, QFile::decodeName(name));
    // Another program may have put a file of its own under the name since: the rename would
    // replace it, so the name is given up. Where the kernel can neither link nor rename only
    // to a free name, nothing closes the instant between this look and the rename.
    if (!sameFile(folder, name, taken)) {
        return EEXIST;
    }
    if (::renameat(folder.get(), from.constData(), folder.get(), name.constData()) != 0) {
        const int error = errno;
        if (sameFile(folder, name, taken)) {
            ::unlinkat(folder.get(), name.constData(), 0);
        }
        return error;
    }
    return 0;
}

int renameToFreeName(const Fd& folder, const QByteArray& from, const QByteArray& name,
                     mode_t mode) {
    if (::renameat2(folder.get(), from.constData(), folder.get(), name.constData(),
                    RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return errno;
    }
    return moveToFreeName(folder, from, name, mode);
}

Fd openHidden(const Fd& folder, const QByteArray& name, const char* kind, mode_t mode,
              QByteArray* hidden) {
    Fd file;
    const int error = takeHiddenName(name, kind, hidden, [&](const QByteArray& h) {
        file = createLocked(folder, h, mode);
        return file.valid() ? 0 : errno;
    });
    if (error != 0) {
        errno = error;
    }
    return file;
}

int nameHidden(const Fd& file, const Fd& folder, const QByteArray& name, const char* kind,
               QByteArray* hidden) {
    // The file is this process's own, unnamed and open for writing: only a file system
    // without locks refuses the lock, where the sweep judges it by the process that named it.
    flockNow(file.get());
    return takeHiddenName(name, kind, hidden,
                          [&](const QByteArray& h) { return nameUnnamed(file, folder, h); });
}

int linkHidden(const Fd& folder, const QByteArray& from, const QByteArray& name, const char* kind,
               QByteArray* hidden) {
    return takeHiddenName(name, kind, hidden,
                          [&](const QByteArray& h) { return linkAt(folder, from, h); });
}

int renameHidden(const Fd& folder, const QByteArray& from, const QByteArray& name, const char* kind,
                 QByteArray* hidden) {
    return takeHiddenName(name, kind, hidden, [&](const QByteArray& h) {
        return renameToFreeName(folder, from, h, 0600);
    });
}

Fd openRegularAt(const Fd& folder, const QByteArray& name) {
    Fd file(
        ::openat(folder.get(), name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat found {};
    if (!file.valid() || ::fstat(file.get(), &found) != 0 || !S_ISREG(found.st_mode)) {
        return Fd();
    }
    return file;
}

int lockExclusive(Fd& file) {
    const int error = flockNow(file.get());
    if (error != EBADF || (::fcntl(file.get(), F_GETFL) & O_ACCMODE) != O_RDONLY) {
        return error;
    }
    // NFS takes an exclusive lock only on a handle open for writing. The same file is opened
    // again through the handle (never a file renamed there since), and the read-only handle
    // closed before the lock: there closing any handle of a file lets go the process's locks.
    Fd writable(::open((kHandles + QByteArray::number(file.get())).constData(),
                       O_RDWR | O_NONBLOCK | O_CLOEXEC));
    struct stat was {};
    struct stat is {};
    if (!writable.valid() || ::fstat(file.get(), &was) != 0 || ::fstat(writable.get(), &is) != 0 ||
        was.st_ino != is.st_ino || was.st_dev != is.st_dev) {
        return error;  // not writable by this user, or no /proc: no lock here
    }
    file = std::move(writable);
    return flockNow(file.get());
}

Fd openLocked(const Fd& folder, const QByteArray& name) {
    Fd file = openRegularAt(folder, name);
    if (!file.valid() || lockExclusive(file) != 0 || !sameFile(folder, name, file)) {
        return Fd();
    }
    return file;
}

int linkAt(const Fd& folder, const QByteArray& from, const QByteArray& name) {
    if (linksRefused) {
        return EPERM;
    }
    return ::linkat(folder.get(), from.constData(), folder.get(), name.constData(), 0) == 0 ? 0
                                                                                            : errno;
}

int writeWhole(const Fd& file, const char* data, qint64 size) {
    while (size > 0) {
        const ssize_t wrote = ::write(file.get(), data, std::size_t(size));
        if (wrote < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += wrote;
        size -= wrote;
    }
    return ::fsync(file.get()) == 0 ? 0 : errno;
}

namespace {

// Pieces large enough that a file of a few MiB is one, small enough to spread a large one.
constexpr qint64 kDigestPiece = 4 * 1024 * 1024;
constexpr auto kDigest = QCryptographicHash::Blake2b_256;
std::atomic<qint64> bytesDigested{0};

QByteArray combined(const std::vector<QByteArray>& pieces, qint64 size) {
    QCryptographicHash all(kDigest);
    all.addData(QByteArray::number(size));
    for (const QByteArray& piece : pieces) {
        all.addData(piece);
    }
    return all.result();
}

int piecesOf(qint64 size) {
    return int((size + kDigestPiece - 1) / kDigestPiece);
}

}  // namespace

QByteArray contentDigest(QByteArrayView bytes) {
    std::vector<QByteArray> pieces(std::size_t(piecesOf(bytes.size())));
    runInParallel(int(pieces.size()), [&](int p) {
        pieces[std::size_t(p)] = QCryptographicHash::hash(
            bytes.sliced(p * kDigestPiece, std::min(kDigestPiece, bytes.size() - p * kDigestPiece)),
            kDigest);
    });
    return combined(pieces, bytes.size());
}

qint64 bytesDigestedFromFiles() {
    return bytesDigested;
}

std::optional<QByteArray> contentDigest(int file, const FileStamp& expected) {
    struct stat info {};
    if (::fstat(file, &info) != 0 || !S_ISREG(info.st_mode) || stampOf(info) != expected) {
        return std::nullopt;
    }
    std::vector<QByteArray> pieces(std::size_t(piecesOf(expected.size)));
    std::atomic<bool> failed{false};
    runInParallel(int(pieces.size()), [&](int p) {
        // Read in blocks that stay in the cache, not the piece at once.
        constexpr qint64 kBlock = 256 * 1024;
        QByteArray block(kBlock, Qt::Uninitialized);
        QCryptographicHash piece(kDigest);
        qint64 from = p * kDigestPiece;
        const qint64 end = std::min(from + kDigestPiece, expected.size);
        while (from < end && !failed) {
            const ssize_t read =
                ::pread(file, block.data(), std::size_t(std::min(kBlock, end - from)), from);
            if (read < 0 && errno == EINTR) {
                continue;
            }
            if (read <= 0) {
                failed = true;
                break;
            }
            piece.addData(QByteArrayView(block.constData(), read));
            bytesDigested += read;
            from += read;
        }
        pieces[std::size_t(p)] = piece.result();
    });
    // Changed while it was read, it may have held these bytes only in part.
    if (failed || ::fstat(file, &info) != 0 || stampOf(info) != expected) {
        return std::nullopt;
    }
    return combined(pieces, expected.size);
}

FileStamp stampOf(const struct stat& info) {
    const auto nanoseconds = [](const struct timespec& at) {
        return qint64(at.tv_sec) * 1'000'000'000 + at.tv_nsec;
    };
    FileStamp stamp;
    stamp.size = qint64(info.st_size);
    stamp.modifiedNs = nanoseconds(info.st_mtim);
    stamp.changedNs = nanoseconds(info.st_ctim);
    stamp.node = quint64(info.st_ino);
    stamp.device = quint64(info.st_dev);
    return stamp;
}

std::optional<struct stat> statAt(const Fd& folder, const QByteArray& name) {
    const Fd handle(::openat(folder.get(), name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (!handle.valid() || ::fstat(handle.get(), &info) != 0) {
        return std::nullopt;
    }
    return info;
}

}  // namespace lanewise::files
