// Preloaded into the program (LD_PRELOAD): flock behaves as the NFS client makes it behave,
// emulated there by whole-file byte-range locks. An exclusive lock asked on a handle open for
// reading only fails with EBADF, and closing any handle of a file lets go of every lock this
// process holds on that file, through whichever of its handles the lock was taken. A handle
// that only names a file (O_PATH) holds no lock, and its close lets go of none. A child holds
// none of its parent's locks.

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct Held {
    pid_t process;
    int fd;
    dev_t device;
    ino_t node;
};

std::mutex heldMutex;
std::vector<Held>& held() {
    static std::vector<Held> locks;
    return locks;
}

using Flock = int (*)(int, int);
using Close = int (*)(int);

Flock realFlock() {
    static const auto real = reinterpret_cast<Flock>(::dlsym(RTLD_NEXT, "flock"));
    return real;
}

Close realClose() {
    static const auto real = reinterpret_cast<Close>(::dlsym(RTLD_NEXT, "close"));
    return real;
}

bool isFile(int fd, dev_t device, ino_t node) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 && info.st_dev == device && info.st_ino == node;
}

}  // namespace

extern "C" int flock(int fd, int operation) {
    const int kind = operation & (LOCK_SH | LOCK_EX | LOCK_UN);
    const int flags = ::fcntl(fd, F_GETFL);
    if (kind == LOCK_EX && flags != -1 && (flags & O_ACCMODE) == O_RDONLY) {
        errno = EBADF;
        return -1;
    }
    const int result = realFlock()(fd, operation);
    if (result != 0) {
        return result;
    }
    const int saved = errno;
    const pid_t self = ::getpid();
    const std::lock_guard<std::mutex> lock(heldMutex);
    std::erase_if(held(), [&](const Held& h) { return h.process != self || h.fd == fd; });
    struct stat info {};
    if (kind != LOCK_UN && ::fstat(fd, &info) == 0) {
        held().push_back({self, fd, info.st_dev, info.st_ino});
    }
    errno = saved;
    return result;
}

extern "C" int close(int fd) {
    const int saved = errno;
    {
        const std::lock_guard<std::mutex> lock(heldMutex);
        if (!held().empty()) {
            const int flags = ::fcntl(fd, F_GETFL);
            struct stat closing {};
            const bool file = flags != -1 && (flags & O_PATH) == 0 && ::fstat(fd, &closing) == 0;
            const pid_t self = ::getpid();
            std::erase_if(held(), [&](const Held& h) {
                if (h.process != self || h.fd == fd) {
                    return true;
                }
                if (!file || h.device != closing.st_dev || h.node != closing.st_ino) {
                    return false;
                }
                if (isFile(h.fd, h.device, h.node)) {
                    realFlock()(h.fd, LOCK_UN);
                }
                return true;
            });
        }
    }
    errno = saved;
    return realClose()(fd);
}
