// The process as the program's start prepares it: a write to a pipe whose reader has gone, or
// past the file-size limit, fails with an error and the process goes on; and a program started
// from it begins with those signals at their defaults, not ignored, as one started from a
// shell does. The child is started by the system's own spawn, with nothing in between that
// would put the defaults back for it.
#include "shell/Run.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QByteArray>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>

extern char** environ;

using namespace lanewise;

namespace {

struct Signal {
    const char* name;
    int number;
};
constexpr Signal kSignals[] = {{"SIGPIPE", SIGPIPE}, {"SIGXFSZ", SIGXFSZ}};

class PreparedProcess : public ::testing::Test {
protected:
    void SetUp() override {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i].number, nullptr, &saved_[i]);
        }
        prepareProcess();
    }
    void TearDown() override {
        for (std::size_t i = 0; i < std::size(kSignals); ++i) {
            ::sigaction(kSignals[i].number, &saved_[i], nullptr);
        }
    }

private:
    struct sigaction saved_[std::size(kSignals)]{};
};

// The signals a line "SigIgn:\t<hex mask>" of /proc/<pid>/status names; bit n - 1 is signal n.
std::uint64_t maskOf(const QByteArray& status, const QByteArray& field) {
    for (const QByteArray& line : status.split('\n')) {
        if (line.startsWith(field + ':')) {
            bool ok = false;
            const std::uint64_t mask = line.mid(field.size() + 1).trimmed().toULongLong(&ok, 16);
            EXPECT_TRUE(ok) << line.toStdString();
            return mask;
        }
    }
    ADD_FAILURE() << "no " << field.toStdString() << " in\n" << status.toStdString();
    return 0;
}

// What a program started from this process reads as its own /proc/self/status.
QByteArray childsStatus() {
    int out[2];
    if (::pipe(out) != 0) {
        ADD_FAILURE() << "pipe: " << errno;
        return {};
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    char cat[] = "cat";
    char path[] = "/proc/self/status";
    char* argv[] = {cat, path, nullptr};
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, cat, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    QByteArray status;
    if (spawned == 0) {
        char chunk[4096];
        for (ssize_t n; (n = ::read(out[0], chunk, sizeof chunk)) != 0;) {
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                break;
            }
            status.append(chunk, n);
        }
        int how = 0;
        ::waitpid(child, &how, 0);
        EXPECT_TRUE(WIFEXITED(how) && WEXITSTATUS(how) == 0) << "cat ended with " << how;
    } else {
        ADD_FAILURE() << "posix_spawnp: " << spawned;
    }
    ::close(out[0]);
    return status;
}

TEST_F(PreparedProcess, AProgramStartedFromItBeginsWithTheSignalsAtTheirDefaults) {
    const QByteArray status = childsStatus();
    const std::uint64_t ignored = maskOf(status, "SigIgn");
    const std::uint64_t caught = maskOf(status, "SigCgt");
    for (const Signal& s : kSignals) {
        const std::uint64_t bit = std::uint64_t(1) << (s.number - 1);
        EXPECT_EQ(ignored & bit, 0u) << s.name << " ignored in the program started";
        EXPECT_EQ(caught & bit, 0u) << s.name << " caught in the program started";
    }
}

// Each write in a process of its own, so that a signal that ends it ends only that one.
TEST_F(PreparedProcess, AFailedWriteIsAnErrorAndTheProcessGoesOn) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            int ends[2];
            if (::pipe(ends) != 0) {
                std::_Exit(2);
            }
            ::close(ends[0]);
            const bool failed = ::write(ends[1], "x", 1) < 0 && errno == EPIPE;
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "a write to a pipe without a reader";

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray file = (dir.path() + QStringLiteral("/limited")).toLocal8Bit();
    EXPECT_EXIT(
        {
            const int fd = ::open(file.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = 16;
            if (fd < 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                ::write(fd, "0123456789abcdef", 16) != 16) {
                std::_Exit(2);
            }
            const bool failed = ::write(fd, "x", 1) < 0 && errno == EFBIG;
            std::_Exit(failed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "")
        << "a write past the file-size limit";
}

}  // namespace
