#pragma once
// A virtual X server of the benchmark's own, for the benchmarks that time an action to its
// pixels on the screen (ScreenWatch.h): Xvfb on a display it picks itself, with DAMAGE, a
// 24-bit screen large enough for the main window at 1500 x 950, and no network. Started
// before the application object, so that the program's windows go to it (the xcb platform);
// ended with the benchmark. Also how long a thread, the program's or the server's, has run
// and has waited for a processor, as the kernel counts it, to tell a slow step's own work
// from a busy machine.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace lanewise::bench {

// A thread's time on a processor and its time waiting for one, in nanoseconds, from
// /proc/.../schedstat; both 0 where the kernel does not give them.
struct ThreadTimes {
    std::int64_t ran = 0;
    std::int64_t waited = 0;
};

// The two figures read from an open schedstat, from its start; both 0 where it gives no two.
inline ThreadTimes schedstatAt(int fd) {
    char text[96];
    const ssize_t n = fd >= 0 ? ::pread(fd, text, sizeof text - 1, 0) : -1;
    if (n <= 0) {
        return {};
    }
    text[n] = 0;
    char* ranEnd = nullptr;
    char* waitedEnd = nullptr;
    ThreadTimes t;
    t.ran = std::strtoll(text, &ranEnd, 10);
    t.waited = std::strtoll(ranEnd, &waitedEnd, 10);
    return ranEnd != text && waitedEnd != ranEnd ? t : ThreadTimes{};
}

inline ThreadTimes threadTimes(const std::string& schedstat) {
    const int fd = ::open(schedstat.c_str(), O_RDONLY | O_CLOEXEC);
    const ThreadTimes t = schedstatAt(fd);
    if (fd >= 0) {
        ::close(fd);
    }
    return t;
}

// Every thread's of a process, summed, from /proc/<pid>/task/*/schedstat (`pid` "self" for the
// benchmark's own), but the threads `except`. A thread that ends between two readings
// takes its time with it, one that starts brings all of its own: the program's pool and
// pictures' threads live on from action to action, so a span's sum is theirs.
inline ThreadTimes processTimes(const std::string& pid, const std::vector<long>& except = {}) {
    const std::string tasks = "/proc/" + pid + "/task";
    ThreadTimes sum;
    DIR* dir = ::opendir(tasks.c_str());
    if (!dir) {
        return sum;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const long tid = std::strtol(entry->d_name, nullptr, 10);
        if (tid <= 0 || std::find(except.begin(), except.end(), tid) != except.end()) {
            continue;
        }
        const ThreadTimes t = threadTimes(tasks + "/" + entry->d_name + "/schedstat");
        sum.ran += t.ran;
        sum.waited += t.waited;
    }
    ::closedir(dir);
    return sum;
}

// The calling thread's; its time on a processor from the thread's clock, which, unlike the
// figure in schedstat, includes the time since the last scheduler tick. Taken within the
// thread's own event handling, at each of its paints, so its cost counts in the thread's
// time: its schedstat stays open from the thread's first call (a file opened each time cost
// 7 to 10 us, a read of the open one about 2).
inline ThreadTimes ownThreadTimes() {
    struct Own {
        int fd = ::open("/proc/thread-self/schedstat", O_RDONLY | O_CLOEXEC);
        ~Own() {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    };
    thread_local const Own own;
    ThreadTimes t = schedstatAt(own.fd);
    timespec cpu{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0) {
        t.ran = std::int64_t(cpu.tv_sec) * 1000000000 + cpu.tv_nsec;
    }
    return t;
}

class XvfbServer {
public:
    // Starts the server and points DISPLAY and QT_QPA_PLATFORM at it; ok() is false when it
    // could not be started (no Xvfb) or gave no display within a few seconds.
    XvfbServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",       "-displayfd",   fd.c_str(),  "-screen",
                              "0",          "1920x1200x24", "-nolisten", "tcp",
                              "+extension", "DAMAGE",       nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", 0, 0);
        const int spawned =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char* const*>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (spawned != 0) {
            pid_ = -1;
            close(fds[0]);
            return;
        }
        // The server writes its display number once it takes connections.
        std::string display;
        pollfd ready{fds[0], POLLIN, 0};
        char c = 0;
        while (poll(&ready, 1, 5000) == 1 && read(fds[0], &c, 1) == 1 && c != '\n') {
            display += c;
        }
        close(fds[0]);
        if (display.empty()) {
            return;
        }
        setenv("DISPLAY", (":" + display).c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        display_ = ":" + display;
    }

    ~XvfbServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    bool ok() const { return !display_.empty(); }
    const std::string& display() const { return display_; }

    // The server's main thread, which carries out every request.
    ThreadTimes times() const {
        return pid_ > 0 ? threadTimes("/proc/" + std::to_string(pid_) + "/schedstat")
                        : ThreadTimes{};
    }

private:
    pid_t pid_ = -1;
    std::string display_;
};

}  // namespace lanewise::bench
