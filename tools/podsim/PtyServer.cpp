/*
 * Carries bytes between a pseudo-terminal and the simulated pod, in one loop on one thread. Each
 * round of run() writes out the pod's bytes that have fallen due, sleeps until the next event,
 * follows hang-ups to learn when the program opens or closes its side, and then hands over what
 * was read. open() must succeed before run(), because the loop polls the master and relies on the
 * hang-up state that open() leaves behind. The times given to the pod come from one steady clock,
 * so pacing and opening delays can be compared directly. Control lines are handled between rounds,
 * which is why the pod needs no lock here.
 */
#include "podsim/PtyServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>
#include <QStringList>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace lanewise::podsim {

namespace {
// The longest sleep of the loop, and so also the longest that a stop set without a signal waits to
// be noticed, apart from the work of a round.
constexpr qint64 kIdleMicros = 5000;
constexpr qint64 kHungUpNapMicros = 1000;
// The program sets speed and framing right after it opens the port; the pod looks at them
// this long after the opening, or as soon as the program sends.
constexpr qint64 kOpeningMicros = 2000;

// The steady clock does not jump when the system's time is set, which would stall or bunch the
// paced bytes.
qint64 steadyMicros() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Splits the time because tv_nsec must stay below one second: 1500000 us becomes 1 s and 500000000
// ns.
timespec spanOf(qint64 micros) {
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(micros / 1000000);
    ts.tv_nsec = static_cast<long>((micros % 1000000) * 1000);
    return ts;
}
}  // namespace

// "3=10,20" gives channel 3 and the values 10 and 20. A second "=", a channel outside 0 to 4 or an
// empty value, as in "3=" or "3=10,,20", is refused. The outputs may already be partly written
// when false is returned, so callers use them only after true.
bool parseAdcScript(const QString& text, int* channel, std::vector<qint32>* values) {
    const QStringList parts = text.split(QLatin1Char('='));
    if (parts.size() != 2) {
        return false;
    }
    bool ok = false;
    *channel = parts[0].trimmed().toInt(&ok);
    if (!ok || *channel < 0 || *channel > 4) {
        return false;
    }
    values->clear();
    for (const QString& v : parts[1].split(QLatin1Char(','))) {
        values->push_back(v.trimmed().toInt(&ok));
        if (!ok) {
            return false;
        }
    }
    return !values->empty();
}

// Keeps a reference, so the pod must outlive the server.
PtyServer::PtyServer(PodSimulator& pod) : pod_(pod) {
    // A pseudo-terminal carries no RTS line, so the pod cannot see it raised.
    pod_.setAnswerCheckWithRtsOff(true);
}

PtyServer::~PtyServer() {
    if (master_ >= 0) {
        ::close(master_);
    }
}

bool PtyServer::open(QString* error) {
    const auto fail = [&](const char* what) {
        if (error != nullptr) {
            *error = QStringLiteral("%1: %2").arg(QLatin1String(what),
                                                  QString::fromLocal8Bit(std::strerror(errno)));
        }
        return false;
    };
    // O_NOCTTY keeps the terminal from becoming this process's controlling terminal.
    master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0) {
        return fail("posix_openpt");
    }
    // The slave cannot be opened before it is unlocked, so this comes ahead of the open further
    // down.
    if (::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
        return fail("unlockpt");
    }
    char name[128] = {};
    if (::ptsname_r(master_, name, sizeof name) != 0) {
        return fail("ptsname");
    }
    slavePath_ = QString::fromLocal8Bit(name);
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Raw from the start, so that nothing is echoed or translated before the program has set
    // up its side; the termios of a pseudo-terminal pair is the slave's.
    termios t{};
    if (::tcgetattr(master_, &t) == 0) {
        ::cfmakeraw(&t);
        ::tcsetattr(master_, TCSANOW, &t);
    }
    // Opened and closed once, the slave reports a hang-up until the program opens it, which
    // is how an opening is seen.
    const int slave = ::open(name, O_RDWR | O_NOCTTY);
    if (slave < 0) {
        return fail("open slave");
    }
    ::close(slave);
    // Matches the state after the close above, so that run() takes the first missing POLLHUP as an
    // opening.
    hungUp_ = true;
    return true;
}

// A blank line is accepted and changes nothing. A fault or adc line is parsed completely before
// the pod is touched, so a refused line leaves the simulation as it was.
bool PtyServer::control(const QString& line, QString* error) {
    const QString text = line.trimmed();
    const auto fail = [&](const QString& why) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    };
    if (text == QLatin1String("seat")) {
        pod_.setSeated(true);
    } else if (text == QLatin1String("unseat")) {
        pod_.setSeated(false);
    } else if (text == QLatin1String("image")) {
        pod_.setMode(PodMode::MemoryImage);
    } else if (text == QLatin1String("command")) {
        pod_.setMode(PodMode::Command);
    } else if (text.startsWith(QLatin1String("fault "))) {
        QString why;
        const std::optional<Fault> fault = parseFault(text.mid(6), &why);
        if (!fault) {
            return fail(why);
        }
        pod_.addFault(*fault);
    } else if (text.startsWith(QLatin1String("adc "))) {
        int channel = 0;
        std::vector<qint32> values;
        if (!parseAdcScript(text.mid(4), &channel, &values)) {
            return fail(QStringLiteral("bad adc line \"%1\"").arg(text));
        }
        pod_.scriptAdc(channel, values);
    } else if (!text.isEmpty()) {
        return fail(QStringLiteral("unknown control \"%1\"").arg(text));
    }
    return true;
}

void PtyServer::deliverDue(qint64 now) {
    quint8 byte = 0;
    qint64 at = 0;
    // Bytes leave the pod's queue when their time comes, even if the terminal cannot take them
    // yet; unsent_ holds them in order until it can.
    while (pod_.peekOutgoing(&byte, &at) && at <= now) {
        unsent_.append(static_cast<char>(byte));
        pod_.popOutgoing();
    }
    if (unsent_.isEmpty() || hungUp_) {
        return;
    }
    // The master is non-blocking, so the write may take a part or nothing. What was not taken
    // stays at the front of unsent_ for the next round.
    const ssize_t n = ::write(master_, unsent_.constData(), static_cast<size_t>(unsent_.size()));
    if (n > 0) {
        unsent_.remove(0, n);
    }
}

// Reached from the opening timer and from the first read, whichever comes first; clearing opening_
// makes the second call do nothing, so the pod hears of each opening at most once.
void PtyServer::completeOpening(qint64 now) {
    if (opening_) {
        opening_ = false;
        // The line starts out free; wire time left over from the previous session must not delay
        // the first request.
        rxFreeAt_ = now;
        pod_.portOpened(lineSettingsOf(master_), now);
    }
}

// Reads until nothing is left, which ends the loop because the master is non-blocking.
void PtyServer::readRequests(qint64 now) {
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            return;
        }
        // The pod must know the port is open, and with which settings, before it receives the
        // first bytes.
        completeOpening(now);
        // The bytes are here at once; on a real line they would have taken their wire time.
        const LineSettings line = lineSettingsOf(master_);
        // A chunk read while the previous one would still be on the wire starts behind it. At
        // 250000 baud 8N2 a byte is 11 bits, or 44 us, so ten bytes keep the line busy for about
        // 440 us.
        const qint64 start = std::max(now, rxFreeAt_);
        rxFreeAt_ = start + line.byteDoneMicros(n - 1);
        pod_.receive(QByteArray(buffer, static_cast<int>(n)), line, start);
    }
}

// Returns false when the input has ended or failed, which makes run() stop polling it; an
// interrupted read counts as still open.
bool PtyServer::readControl(int fd, int ackFd) {
    char buffer[512];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) {
        return n < 0 && errno == EINTR;
    }
    controlBuffer_.append(buffer, static_cast<int>(n));
    qsizetype end = 0;
    // One read can bring several lines or a piece of one. Complete lines are taken in order, and
    // the rest waits in controlBuffer_ for its newline.
    while ((end = controlBuffer_.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(controlBuffer_.left(end));
        controlBuffer_.remove(0, end + 1);
        QString why;
        const bool done = control(line, &why);
        if (!done) {
            const QByteArray message = why.toUtf8() + '\n';
            [[maybe_unused]] const ssize_t ignored =
                ::write(STDERR_FILENO, message.constData(), static_cast<size_t>(message.size()));
        }
        if (ackFd >= 0) {
            const QByteArray ack =
                done ? QByteArray("ok\n") : QByteArray("refused: ") + why.toUtf8() + '\n';
            [[maybe_unused]] const ssize_t ignored =
                ::write(ackFd, ack.constData(), static_cast<size_t>(ack.size()));
        }
    }
    return true;
}

// Returns once stop is seen at the top of a round. controlFd is a local copy, set to -1 when the
// control input ends.
void PtyServer::run(const std::atomic<bool>& stop, int controlFd, int ackFd) {
    // Wake-ups on time to the microsecond: the wire is paced in steps of 44 us.
    ::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    while (!stop.load()) {
        qint64 now = steadyMicros();
        deliverDue(now);

        qint64 wait = kIdleMicros;
        quint8 byte = 0;
        qint64 at = 0;
        // Bytes still unsent after deliverDue() are tried again shortly, since POLLIN says nothing
        // about room for writing.
        if (!unsent_.isEmpty()) {
            wait = 100;
        } else if (pod_.peekOutgoing(&byte, &at)) {
            // A byte due in 30 us gives a wait of 30, an overdue one gives 0, and one due in 2 s
            // gives the idle limit of 5000.
            wait = std::clamp<qint64>(at - now, 0, kIdleMicros);
        }
        if (hungUp_) {
            wait = std::min(wait, kHungUpNapMicros);
        }
        // The wait also ends when the opening delay does: 500 us after an opening, at most 1500 us
        // remain.
        if (opening_) {
            wait = std::clamp<qint64>(openedAt_ + kOpeningMicros - now, 0, wait);
        }
        pollfd fds[2] = {{master_, POLLIN, 0}, {controlFd, POLLIN, 0}};
        const timespec span = spanOf(wait);
        // ppoll takes a timespec; poll counts in whole milliseconds, far too coarse for bytes 44
        // us apart.
        const int ready = ::ppoll(fds, controlFd >= 0 ? 2 : 1, &span, nullptr);
        now = steadyMicros();
        // A signal cuts the wait short; revents is not valid then, so the loop goes straight back
        // to test stop.
        if (ready < 0) {
            continue;
        }
        const bool hangUp = (fds[0].revents & POLLHUP) != 0;
        // Only changes of the hang-up state matter. Bytes not yet written are dropped, so the next
        // program to open the port does not read the answers meant for the last one.
        if (hangUp && !hungUp_) {
            hungUp_ = true;
            unsent_.clear();
            // An opening that ended before completeOpening() was never reported to the pod, so its
            // closing is not reported either.
            if (!opening_) {
                pod_.portClosed(now);
            }
            opening_ = false;
        } else if (!hangUp && hungUp_) {
            hungUp_ = false;
            opening_ = true;
            openedAt_ = now;
        }
        if (opening_ && now >= openedAt_ + kOpeningMicros) {
            completeOpening(now);
        }
        // While the slave is closed, ppoll returns at once with POLLHUP whatever its timeout;
        // without this sleep the loop would spin.
        if (hungUp_) {
            const timespec nap = spanOf(kHungUpNapMicros);
            ::nanosleep(&nap, nullptr);
        } else if ((fds[0].revents & POLLIN) != 0) {
            readRequests(now);
        }
        // POLLHUP counts too, because a closed pipe may report it without POLLIN; the read then
        // finds the end of the input.
        if (controlFd >= 0 && (fds[1].revents & (POLLIN | POLLHUP)) != 0) {
            if (!readControl(controlFd, ackFd)) {
                controlFd = -1;  // the control input has ended; the pod goes on
            }
        }
    }
}

}  // namespace lanewise::podsim
