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
inline bool rewriteInPlaceKeepingItsTime(const QString& path, const QByteArray& bytes) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    if (::stat(name.constData(), &before) != 0 || qint64(before.st_size) != bytes.size()) {
        return false;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    const bool done =
        ::pwrite(fd, bytes.constData(), std::size_t(bytes.size()), 0) == ssize_t(bytes.size()) &&
        ::futimens(fd, times) == 0;
    ::close(fd);
    return done;
}

}  // namespace lanewise::testing
