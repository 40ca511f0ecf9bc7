#include "platform/FileHandles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace lanewise::files {

namespace {
std::atomic<bool> linksRefused{false};
}  // namespace

void setLinksRefused(bool refused) {
    linksRefused = refused;
}

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Fd::~Fd() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

Fd openFolder(const QString& folder) {
    return Fd(::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

Fd openUnnamed(const Fd& folder, mode_t mode) {
    if (linksRefused) {
        errno = EOPNOTSUPP;
        return Fd();
    }
    return Fd(::openat(folder.get(), ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
}

int nameUnnamed(const Fd& file, const Fd& folder, const QByteArray& name) {
    if (linksRefused) {
        return EPERM;
    }
    // Through the process's own view of its handles: linking a handle directly needs a
    // privilege users do not have.
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(file.get());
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

QByteArray hiddenName(const QByteArray& name, const char* kind, int n) {
    return '.' + name + '.' + kind + '-' + QByteArray::number(::getpid()) + '-' +
           QByteArray::number(n);
}

}  // namespace

Fd openHidden(const Fd& folder, const QByteArray& name, const char* kind, mode_t mode,
              QByteArray* hidden) {
    for (int n = 0; n < kMostHiddenNames && folder.valid(); ++n) {
        *hidden = hiddenName(name, kind, n);
        Fd file(::openat(folder.get(), hidden->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                         mode));
        if (file.valid() && ::flock(file.get(), LOCK_EX | LOCK_NB) == 0) {
            // A sweep may have taken the file between its making and its lock, and removed
            // it: it is ours only while the name still stands for it.
            if (sameFile(folder, *hidden, file)) {
                return file;
            }
            continue;
        }
        if (file.valid() && errno == EWOULDBLOCK) {
            continue;  // a sweep holds it, and removes it
        }
        if (file.valid() || errno != EEXIST) {
            const int error = errno;
            if (file.valid()) {
                ::unlinkat(folder.get(), hidden->constData(), 0);
            }
            hidden->clear();
            errno = error;
            return Fd();
        }
    }
    hidden->clear();
    errno = EEXIST;
    return Fd();
}

int nameHidden(const Fd& file, const Fd& folder, const QByteArray& name, const char* kind,
               QByteArray* hidden) {
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) {
        return errno;
    }
    int error = EEXIST;
    for (int n = 0; error == EEXIST && n < kMostHiddenNames; ++n) {
        *hidden = hiddenName(name, kind, n);
        error = nameUnnamed(file, folder, *hidden);
    }
    if (error != 0) {
        hidden->clear();
    }
    return error;
}

void sweepHidden(const QString& path) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    const QDir dir(info.absolutePath());
    const Fd folder = openFolder(dir.path());
    // Exactly the names above: never another program's hidden file beside it (an editor's).
    const QRegularExpression ours(QLatin1Char('^') +
                                  QRegularExpression::escape(QLatin1Char('.') + name) +
                                  QStringLiteral("\\.(new|copy)-[0-9]+-[0-9]+$"));
    for (const QString& entry :
         dir.entryList({QLatin1Char('.') + name + QStringLiteral(".*")},
                       QDir::Files | QDir::Hidden | QDir::System | QDir::CaseSensitive)) {
        if (!folder.valid() || !ours.match(entry).hasMatch()) {
            continue;
        }
        const QByteArray hidden = QFile::encodeName(entry);
        const Fd file(::openat(folder.get(), hidden.constData(),
                               O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat found {};
        // A file still written holds its lock; one whose writer was killed holds none.
        // The name is removed only while it stands for the file locked: another sweep may
        // have removed that one and a save made a new one under the name.
        if (file.valid() && ::fstat(file.get(), &found) == 0 && S_ISREG(found.st_mode) &&
            ::flock(file.get(), LOCK_EX | LOCK_NB) == 0 && sameFile(folder, hidden, file)) {
            ::unlinkat(folder.get(), hidden.constData(), 0);
        }
    }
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
