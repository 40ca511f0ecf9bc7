// Reads a terminal's speed with termios2, which also reports rates such as 250000 baud. Kept
// apart: the kernel's termios2 header cannot share a file with the C library's <termios.h>.
#include "podsim/PtyServer.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace lanewise::podsim {

namespace {
// The B constants are codes rather than speeds, so each has to be translated. A code not listed
// here, B0 among them, gives 0, and the caller passes that on as the baud.
qint32 standardRate(unsigned int code) {
    switch (code) {
        case B9600:
            return 9600;
        case B19200:
            return 19200;
        case B38400:
            return 38400;
        case B57600:
            return 57600;
        case B115200:
            return 115200;
        case B230400:
            return 230400;
        case B460800:
            return 460800;
        case B500000:
            return 500000;
        case B921600:
            return 921600;
        case B1000000:
            return 1000000;
        default:
            return 0;
    }
}
}  // namespace

// Works on the master descriptor as well, since the pair shares one termios. When the ioctl fails,
// the caller gets a default LineSettings.
LineSettings lineSettingsOf(int fd) {
    LineSettings line;
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) {
        return line;
    }
    const unsigned int code = t.c_cflag & CBAUD;
    // With BOTHER the speed is a plain number in c_ospeed, which is how 250000 arrives; otherwise
    // the CBAUD bits hold one of the codes above.
    line.baud = code == BOTHER ? static_cast<qint32>(t.c_ospeed) : standardRate(code);
    // CSIZE covers several bits, so the masked value is compared as a whole; CS8 takes the default
    // branch.
    switch (t.c_cflag & CSIZE) {
        case CS5:
            line.dataBits = 5;
            break;
        case CS6:
            line.dataBits = 6;
            break;
        case CS7:
            line.dataBits = 7;
            break;
        default:
            line.dataBits = 8;
            break;
    }
    // PARODD has a meaning only while PARENB is set, so PARENB is tested first.
    line.parity = (t.c_cflag & PARENB) == 0   ? Parity::None
                  : (t.c_cflag & PARODD) != 0 ? Parity::Odd
                                              : Parity::Even;
    line.stopBits = (t.c_cflag & CSTOPB) != 0 ? 2 : 1;
    return line;
}

}  // namespace lanewise::podsim
