#pragma once
// What another program does to a file in its place, for the tests of the file guard and its
// callers.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lanewise::testing {

// Writes as many other bytes in place over a file and puts its modification time back, as a
// tool that restores times does: only the change time tells. False when that cannot be done.
// The same through a handle opened earlier, whatever name the file has now, or none.
inline bool rewriteInPlaceKeepingItsTime(int fd, const QByteArray& bytes) {
    struct stat before {};
    if (::fstat(fd, &before) != 0 || qint64(before.st_size) != bytes.size()) {
        return false;
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    return ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) == ssize_t(bytes.size()) &&
           ::futimens(fd, times) == 0;
}

inline bool rewriteInPlaceKeepingItsTime(const QString& path, const QByteArray& bytes) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const bool done = rewriteInPlaceKeepingItsTime(fd, bytes);
    ::close(fd);
    return done;
}

}  // namespace lanewise::testing
