// Preloaded into the program (LD_PRELOAD): just before the program's new file takes the name
// GUARD_SHIM_NAME, by exchange or by link, renames the file GUARD_SHIM_FILE over that name,
// once, as another program might in that very moment. Says so on standard error.

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::atomic<bool> done{false};

const char* baseName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void renameInFirst(int dirfd, const char* name) {
    const char* target = std::getenv("GUARD_SHIM_NAME");
    const char* file = std::getenv("GUARD_SHIM_FILE");
    if (!target || !file || std::strcmp(baseName(name), target) != 0 || done.exchange(true)) {
        return;
    }
    const int saved = errno;
    const int renamed = ::renameat(AT_FDCWD, file, dirfd, name);
    std::fprintf(stderr, "shim: renamed %s over %s just before the swap: %s\n", file, name,
                 renamed == 0 ? "done" : std::strerror(errno));
    errno = saved;
}

}  // namespace

extern "C" int renameat2(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                         unsigned int flags) {
    using Real = int (*)(int, const char*, int, const char*, unsigned int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "renameat2"));
    if (flags & RENAME_EXCHANGE) {
        renameInFirst(newdirfd, newpath);
    }
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}

extern "C" int linkat(int olddirfd, const char* oldpath, int newdirfd, const char* newpath,
                      int flags) {
    using Real = int (*)(int, const char*, int, const char*, int);
    static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "linkat"));
    renameInFirst(newdirfd, newpath);
    return real(olddirfd, oldpath, newdirfd, newpath, flags);
}
