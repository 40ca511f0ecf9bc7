#pragma once
// The files of a folder that anything opened while the watch stood: the proof that a network
// path opened nothing local.

#include <QFile>
#include <QString>
#include <QStringList>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>

namespace lanewise::testing {

class InotifyWatch {
public:
    explicit InotifyWatch(const QString& folder) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (fd_ >= 0) {
            inotify_add_watch(fd_, QFile::encodeName(folder).constData(), IN_OPEN);
        }
    }
    ~InotifyWatch() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    InotifyWatch(const InotifyWatch&) = delete;
    InotifyWatch& operator=(const InotifyWatch&) = delete;

    bool isValid() const { return fd_ >= 0; }

    // The names opened so far (the folder itself as "."), each as often as it was opened.
    QStringList opened() const {
        QStringList names;
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0) {
                return names;
            }
            for (ssize_t at = 0; at < n;) {
                inotify_event event;
                std::memcpy(&event, buffer + at, sizeof event);
                names << (event.len > 0 ? QFile::decodeName(buffer + at + sizeof event)
                                        : QStringLiteral("."));
                at += ssize_t(sizeof event + event.len);
            }
        }
    }

private:
    int fd_ = -1;
};

}  // namespace lanewise::testing
