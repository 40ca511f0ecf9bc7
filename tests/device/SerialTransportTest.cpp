// The serial transport on a pseudo-terminal: line settings as the kernel holds them, bytes both
// ways, and a port without modem lines.
#include "TermiosProbe.h"
#include "platform/Waits.h"
#include "platform/serial/SerialTransport.h"
#include "support/PortLock.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>
#include <cstdlib>
#include <utility>
#include <vector>

using namespace lanewise;

namespace {

// A pseudo-terminal whose slave side the test holds open too, to look at its settings. One
// whose port lock another process still holds is kept open while the next one is opened, so
// that the next gets another number, and closed after.
class PtyPair {
public:
    PtyPair() {
        std::vector<std::pair<int, int>> passedOver;
        for (int attempt = 0; openOne() && attempt < kLockedTerminals; ++attempt) {
            if (!lanewise::testing::portLockHeld(path_)) {
                break;
            }
            passedOver.emplace_back(master_, slave_);
        }
        for (const auto& [master, slave] : passedOver) {
            ::close(slave);
            ::close(master);
        }
    }
    ~PtyPair() {
        if (slave_ >= 0) {
            ::close(slave_);
        }
        if (master_ >= 0) {
            ::close(master_);
        }
    }
    bool ok() const { return slave_ >= 0; }
    // Names the port after this terminal and gives it the line settings, before its opening.
    void aim(SerialTransport& port, const LineSettings& settings) const {
        port.setPortName(path_);
        port.configure(settings);
    }
    QString path() const { return path_; }
    int slave() const { return slave_; }
    QByteArray readMaster() {
        char buffer[256];
        const ssize_t n = ::read(master_, buffer, sizeof buffer);
        return n > 0 ? QByteArray(buffer, static_cast<int>(n)) : QByteArray();
    }
    void writeMaster(const QByteArray& bytes) {
        ASSERT_EQ(::write(master_, bytes.constData(), static_cast<size_t>(bytes.size())),
                  bytes.size());
    }

private:
    static constexpr int kLockedTerminals = 8;

    bool openOne() {
        master_ = ::posix_openpt(O_RDWR | O_NOCTTY);
        slave_ = -1;
        path_.clear();
        if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0) {
            return false;
        }
        char name[128] = {};
        if (::ptsname_r(master_, name, sizeof name) != 0) {
            return false;
        }
        path_ = QString::fromLocal8Bit(name);
        slave_ = ::open(name, O_RDWR | O_NOCTTY);
        termios t{};
        if (slave_ >= 0 && ::tcgetattr(slave_, &t) == 0) {
            ::cfmakeraw(&t);
            ::tcsetattr(slave_, TCSANOW, &t);
        }
        ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
        return slave_ >= 0;
    }

    int master_ = -1;
    int slave_ = -1;
    QString path_;
};

struct LineCase {
    const char* name;
    LineSettings settings;
    unsigned int rate;
    bool twoStopBits;
};

TEST(SerialTransport, LineSettingsReachTheTerminal) {
    const LineCase cases[] = {
        {"command mode", kCommandLine, 250000, true},
        {"memory-image mode", kImageLine, 115200, false},
    };
    for (const LineCase& c : cases) {
        PtyPair pty;
        ASSERT_TRUE(pty.ok());
        SerialTransport port;
        pty.aim(port, c.settings);
        ASSERT_EQ(port.open(), TransportStatus::Ok) << c.name;
        const TermiosProbe probe = probeTermios(pty.slave());
        ASSERT_TRUE(probe.ok);
        EXPECT_EQ(probe.outputRate, c.rate) << c.name;
        EXPECT_EQ(probe.inputRate, c.rate) << c.name;
        EXPECT_EQ(probe.dataBits, 8) << c.name;
        EXPECT_EQ(probe.twoStopBits, c.twoStopBits) << c.name;
        EXPECT_FALSE(probe.parity) << c.name;
    }
}

TEST(SerialTransport, RateSetAsANumberAndChangedWhileOpen) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialTransport port;
    pty.aim(port, kImageLine);
    ASSERT_EQ(port.open(), TransportStatus::Ok);
    EXPECT_EQ(port.configure(kCommandLine), TransportStatus::Ok);
    const TermiosProbe probe = probeTermios(pty.slave());
    EXPECT_TRUE(probe.customRate);  // 250000 has no fixed code
    EXPECT_EQ(probe.outputRate, 250000u);
    EXPECT_TRUE(probe.twoStopBits);
}

TEST(SerialTransport, WorksOnAPortWithoutModemLines) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    SerialTransport port;
    pty.aim(port, kCommandLine);
    port.setDtr(true);  // kept for the opening, where the pseudo-terminal ignores it
    ASSERT_EQ(port.open(), TransportStatus::Ok);
    EXPECT_EQ(port.setDtr(false), TransportStatus::Unsupported);
    EXPECT_EQ(port.setRts(true), TransportStatus::Unsupported);
    ASSERT_TRUE(port.isOpen());

    EXPECT_EQ(port.write("frame"), 5);
    EXPECT_TRUE(port.drain(1000000));
    QByteArray out;
    waitUntil(
        [&] {
            out += pty.readMaster();
            return out.size() >= 5;
        },
        1000000);
    EXPECT_EQ(out, QByteArray("frame"));

    pty.writeMaster("echo!");
    EXPECT_TRUE(waitUntil([&] { return port.bytesAvailable() >= 5; }, 1000000));
    char in[8] = {};
    EXPECT_EQ(port.read(in, sizeof in), 5);
    EXPECT_EQ(QByteArray(in, 5), QByteArray("echo!"));

    pty.writeMaster("stale");
    EXPECT_TRUE(waitUntil([&] { return port.bytesAvailable() >= 5; }, 1000000));
    port.flush();
    EXPECT_EQ(port.bytesAvailable(), 0);
    EXPECT_EQ(port.open(), TransportStatus::Ok);  // already open
}

// The port's lock keeps a second opening out while the first holds the port, and goes with the
// close; the test support's look at the lock sees the same file the port takes.
TEST(SerialTransport, AnOpenPortIsLockedAgainstASecondOpening) {
    using lanewise::testing::portLockHeld;
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    EXPECT_FALSE(portLockHeld(pty.path()));
    {
        SerialTransport first;
        pty.aim(first, kCommandLine);
        ASSERT_EQ(first.open(), TransportStatus::Ok);
        EXPECT_TRUE(portLockHeld(pty.path()));
        SerialTransport second;
        pty.aim(second, kCommandLine);
        EXPECT_EQ(second.open(), TransportStatus::NoAccess);
        EXPECT_FALSE(second.isOpen());
    }
    EXPECT_FALSE(portLockHeld(pty.path()));
}

TEST(SerialTransport, MissingPort) {
    SerialTransport port;
    EXPECT_EQ(port.open(), TransportStatus::NoDevice);
    // The port's lock file is named after it: a name shared with this test running in
    // another process at the same moment could find it locked instead of missing.
    port.setPortName(
        QStringLiteral("/dev/lanewise-no-such-port-%1").arg(QCoreApplication::applicationPid()));
    EXPECT_EQ(port.open(), TransportStatus::NoDevice);
    EXPECT_FALSE(port.isOpen());
    EXPECT_EQ(port.write("x"), -1);
    EXPECT_EQ(port.bytesAvailable(), 0);
}

}  // namespace
