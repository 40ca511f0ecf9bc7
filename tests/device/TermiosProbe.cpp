// Kept apart: the kernel's termios2 header cannot share a file with the C library's termios.
#include "TermiosProbe.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

TermiosProbe probeTermios(int fd) {
    TermiosProbe probe;
    struct termios2 t {};
    if (::ioctl(fd, TCGETS2, &t) != 0) {
        return probe;
    }
    probe.ok = true;
    probe.customRate = (t.c_cflag & CBAUD) == BOTHER;
    probe.outputRate = t.c_ospeed;
    probe.inputRate = t.c_ispeed;
    probe.dataBits = (t.c_cflag & CSIZE) == CS8 ? 8 : (t.c_cflag & CSIZE) == CS7 ? 7 : 0;
    probe.twoStopBits = (t.c_cflag & CSTOPB) != 0;
    probe.parity = (t.c_cflag & PARENB) != 0;
    return probe;
}
